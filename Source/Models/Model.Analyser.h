// The counting engine: reads one document file, lists its styles and counts the words of its parts.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Core.Logger.h"
#include "component/common/UString.h"

class TDocxFileVcl;

enum class TWordAnalyserStatus { wasIdle = 0, wasRunning = 1, wasFinished = 2 };

struct TWordResult {
    QString Name;
    int32_t Words;
};
// Parts in the order their names first appeared; names are unique without regard to ASCII case.
using TWordResults = std::vector<TWordResult>;

class TWordAnalyser {
public:
    // Stores the path and creates the document component; reads nothing yet.
    explicit TWordAnalyser(const QString& aFileName);
    ~TWordAnalyser();
    TWordAnalyser(const TWordAnalyser&) = delete;
    TWordAnalyser& operator=(const TWordAnalyser&) = delete;

    // Reads the file and lists its style IDs. Errors of the document component propagate (status stays
    // wasRunning).
    void process();
    // Splits the loaded body at paragraphs whose style ID equals aStyle (ASCII case ignored) or whose style
    // name, upper-cased without spaces, equals aStyle upper-cased, and counts words. An empty aStyle does
    // nothing.
    void count(const QString& aStyle);

    bool Cancelled() const { return fCancelled; }
    const QStringList& Styles() const { return fStyles; }
    const TWordResults& Results() const { return fResults; }
    TWordAnalyserStatus Status() const { return fStatus; }
    const QString& FileName() const { return fFilename; }
    const ILoggerRef& Logger() const { return fLogger; }
    // A null logger is ignored.
    void SetLogger(ILoggerRef aLogger);

    TDocxFileVcl& DocxFile() { return *fDocxFile; }

private:
    bool fCancelled = false;
    std::unique_ptr<TDocxFileVcl> fDocxFile;
    ILoggerRef fLogger;
    QString fFilename;
    QStringList fStyles;
    TWordResults fResults;
    TWordAnalyserStatus fStatus = TWordAnalyserStatus::wasIdle;
};
