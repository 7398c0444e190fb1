// The user settings and their JSON file.
#pragma once

#include <QString>
#include <cstdint>

class TConfig {
public:
    // Sets the defaults; reads nothing yet.
    explicit TConfig(const QString& aFileName);

    // Missing file: writes the defaults first. Then reads the file; keys match without regard to case and a
    // missing key keeps its default. Raises ESettingsError with the underlying reason when the file cannot be
    // read or parsed.
    void Load();
    // Writes the four settings, laid out, CR LF line ends. Raises ESettingsError when it cannot be written.
    void Save() const;
    void DefaultValues();

    const QString& FileName() const { return fFileName; }

    bool CheckUpdatesAtStartup() const { return fCheckUpdatesAtStartup; }
    void SetCheckUpdatesAtStartup(bool aValue) { fCheckUpdatesAtStartup = aValue; }
    bool MonitorDocFiles() const { return fMonitorDocFiles; }
    void SetMonitorDocFiles(bool aValue) { fMonitorDocFiles = aValue; }
    uint32_t KeepHistoryPerDay() const { return fKeepHistoryPerDay; }
    void SetKeepHistoryPerDay(uint32_t aValue) { fKeepHistoryPerDay = aValue; }
    // Stored and kept; nothing acts on it.
    bool MinimiseToTray() const { return fMinimiseToTray; }
    void SetMinimiseToTray(bool aValue) { fMinimiseToTray = aValue; }

    // The exact text Save writes.
    QString ToJson() const;

private:
    QString fFileName;
    bool fCheckUpdatesAtStartup = true;
    bool fMonitorDocFiles = false;
    uint32_t fKeepHistoryPerDay = 0;
    bool fMinimiseToTray = true;
};
