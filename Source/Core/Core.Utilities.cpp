/*
 * Converts between local date-times and the stored seconds form by reading wall-clock fields as if
 * they were UTC. It formats stored times with the locale's time separator and splits and joins
 * paths separated by slashes.
 */
#include "Core/Core.Utilities.h"

#include <QLocale>
#include <QUuid>

namespace {

// The wall-clock fields of a local time read as if they were UTC: seconds since 1970 "of the same clock".
qint64 WallClockMSecs(const QDateTime& aLocal) {
    return QDateTime(aLocal.date(), aLocal.time(), Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

uint32_t DateTimeToUnix(const QDateTime& aLocal) {
    // Division truncates toward zero, so -1500 ms gives -1 second, which the cast turns into
    // 4294967295.
    const qint64 seconds = WallClockMSecs(aLocal) / 1000; // truncates toward zero
    return static_cast<uint32_t>(seconds);
}

QDateTime UnixToDateTime(uint32_t aStored) {
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(aStored), Qt::UTC);
    // The UTC fields are put back as local time, which undoes the reading made in DateTimeToUnix.
    return QDateTime(utc.date(), utc.time());
}

uint32_t NowUnix() {
    return DateTimeToUnix(QDateTime::currentDateTime());
}

QString FormatDateTime(const QDateTime& aLocal) {
    return aLocal.toString(QStringLiteral("yyyy-MM-dd HH")) + LocaleTimeSeparator(QLocale::system()) +
           aLocal.toString(QStringLiteral("mm"));
}

QString FormatSeparator(const QString& aFormat, const QString& aFallback) {
    bool inField = false;
    // Non-letters before the first letter are skipped, and quotes never count, so for "h.mm" the
    // result is ".".
    for (const QChar c : aFormat) {
        if (c.isLetter())
            inField = true;
        else if (inField && c != QLatin1Char('\''))
            return QString(c);
    }
    return aFallback;
}

QString LocaleTimeSeparator(const QLocale& aLocale) {
    return FormatSeparator(aLocale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

QString FormatStoredTime(uint32_t aStored) {
    return FormatDateTime(UnixToDateTime(aStored));
}

QString ExtractFileDir(const QString& aFullPath) {
    const qsizetype slash = aFullPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    // A path such as "/x" keeps its root "/" rather than becoming empty.
    if (slash == 0) return QStringLiteral("/");
    return aFullPath.left(slash);
}

QString ExtractFileName(const QString& aFullPath) {
    // Without a slash, lastIndexOf gives -1, so mid(0) returns the whole path.
    return aFullPath.mid(aFullPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString JoinPath(const QString& aFolder, const QString& aFilename) {
    if (aFolder.isEmpty()) return aFilename;
    if (aFolder.endsWith(QLatin1Char('/'))) return aFolder + aFilename;
    return aFolder + QLatin1Char('/') + aFilename;
}

QString GuidToString(const QUuid& aGuid) {
    return aGuid.toString(QUuid::WithBraces).toUpper();
}

QString FormatCount(double aValue) {
    return QLocale::system().toString(aValue, 'f', 0);
}

QString AsSentence(const QString& aText) {
    const QString text = aText.trimmed();
    // Empty text stays empty instead of becoming a lone full stop.
    if (text.isEmpty() || QStringLiteral(".?!").contains(text.back())) return text;
    return text + QLatin1Char('.');
}
