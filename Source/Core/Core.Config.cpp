/*
 * Keeps four user settings in memory and moves them to and from a JSON file. The constructor and
 * DefaultValues set the defaults. ToJson builds the text, and Save writes it through QSaveFile, so
 * the file is replaced only when the commit succeeds. Load writes the defaults first when the file
 * is absent. It then parses the file, reads matching keys into a fresh TConfig and copies that
 * over this one only after every value has passed its check. Every failure is raised as
 * ESettingsError carrying the file name and the reason.
 */
#include "Core/Core.Config.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <cmath>

#include "Core/Core.Errors.h"
#include "Core/Core.Json.h"

namespace {

// The key names Save writes. Load matches them without regard to case and passes them to the
// readers, so error messages use this spelling rather than the file's.
const QString kCheckUpdates = QStringLiteral("CheckUpdatesAtStartup");
const QString kMonitor = QStringLiteral("MonitorDocFiles");
const QString kKeepPerDay = QStringLiteral("KeepHistoryPerDay");
const QString kMinimise = QStringLiteral("MinimiseToTray");

// ToJson formats the text itself, so booleans need their JSON literals.
QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("true") : QStringLiteral("false");
}

// Being noreturn lets the readers below use it as an early exit with no return value after the
// call.
[[noreturn]] void Fail(const QString& aFileName, const QString& aReason) {
    throw ESettingsError(QStringLiteral("Cannot read the settings file \"%1\": %2").arg(aFileName, aReason));
}

bool ReadBool(const QString& aFileName, const QString& aKey, const QJsonValue& aValue) {
    if (!aValue.isBool()) Fail(aFileName, QStringLiteral("\"%1\" is not true or false").arg(aKey));
    return aValue.toBool();
}

uint32_t ReadCount(const QString& aFileName, const QString& aKey, const QJsonValue& aValue) {
    // The isDouble test rejects non-numbers, and -1 keeps number out of range for them. Examples:
    // 12 passes and gives 12; 3.5 fails the floor test; 4294967296 and -1 fail the range test.
    const double number = aValue.toDouble(-1);
    if (!aValue.isDouble() || number < 0 || number > 4294967295.0 || std::floor(number) != number)
        Fail(aFileName, QStringLiteral("\"%1\" is not a whole number from 0 to 4294967295").arg(aKey));
    return static_cast<uint32_t>(number);
}

} // namespace

TConfig::TConfig(const QString& aFileName) : fFileName(aFileName) {
    DefaultValues();
}

void TConfig::DefaultValues() {
    fCheckUpdatesAtStartup = true;
    fMonitorDocFiles = false;
    fKeepHistoryPerDay = 0;
    fMinimiseToTray = true;
}

QString TConfig::ToJson() const {
    const QString compact =
        QStringLiteral("{\"%1\":%2,\"%3\":%4,\"%5\":%6,\"%7\":%8}")
            .arg(kCheckUpdates, BoolText(fCheckUpdatesAtStartup), kMonitor, BoolText(fMonitorDocFiles),
                 kKeepPerDay, QString::number(fKeepHistoryPerDay), kMinimise, BoolText(fMinimiseToTray));
    // The compact text goes through JsonLayout; its result is both what Save writes and what Load
    // later reads back.
    return JsonLayout(compact);
}

void TConfig::Save() const {
    QSaveFile file(fFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ESettingsError(
            QStringLiteral("Cannot write the settings file \"%1\": %2").arg(fFileName, file.errorString()));
    file.write(ToJson().toUtf8());
    // A QSaveFile write error also makes commit return false, so a failed write is reported here
    // and the old file stays in place.
    if (!file.commit())
        throw ESettingsError(
            QStringLiteral("Cannot write the settings file \"%1\": %2").arg(fFileName, file.errorString()));
}

void TConfig::Load() {
    // The defaults overwrite whatever this object held, and a failing Save throws out of Load
    // before any read.
    if (!QFile::exists(fFileName)) {
        DefaultValues();
        Save();
    }
    QFile file(fFileName);
    if (!file.open(QIODevice::ReadOnly)) Fail(fFileName, file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) Fail(fFileName, error.errorString());
    // Valid JSON that is not an object, such as [1], gets past the parse check and is refused
    // here.
    if (!document.isObject()) Fail(fFileName, QStringLiteral("the text is not a JSON object"));
    // Read into a fresh object so that a failure leaves this one unchanged and missing keys get defaults.
    TConfig loaded(fFileName);
    const QJsonObject object = document.object();
    // Unknown keys are skipped. If two keys differ only in case, both match, and the one visited
    // last decides the value.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString& key = it.key();
        if (key.compare(kCheckUpdates, Qt::CaseInsensitive) == 0)
            loaded.fCheckUpdatesAtStartup = ReadBool(fFileName, kCheckUpdates, it.value());
        else if (key.compare(kMonitor, Qt::CaseInsensitive) == 0)
            loaded.fMonitorDocFiles = ReadBool(fFileName, kMonitor, it.value());
        else if (key.compare(kKeepPerDay, Qt::CaseInsensitive) == 0)
            loaded.fKeepHistoryPerDay = ReadCount(fFileName, kKeepPerDay, it.value());
        else if (key.compare(kMinimise, Qt::CaseInsensitive) == 0)
            loaded.fMinimiseToTray = ReadBool(fFileName, kMinimise, it.value());
    }
    *this = loaded;
}
