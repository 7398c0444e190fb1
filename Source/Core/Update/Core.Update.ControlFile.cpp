/*
 * Checks and parses the text of an update control file into a TUpdateInfo. parseUpdateControlFile
 * splits the text into lines, skips blank and "#" lines, and hands each "version" line to
 * parseReleaseVersion and each "file" line to parseFileLine, which checks fields with
 * isPlainUpdateFileName and isSha256Hex. The first problem found stops the loop and becomes the
 * only reason reported. A control file with any problem gives no result at all, not a partial one.
 */
#include "Source/Core/Update/Core.Update.ControlFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

// The first character cannot be '.', '+' or '-', so hidden names and option-like names fail. Names
// are 1 to 128 characters. Single dots may appear later, but ".." anywhere is refused, so "a..b"
// fails.
bool isPlainUpdateFileName(const QString& name) {
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_][A-Za-z0-9_.+-]{0,127}")));
    return plain.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

bool isSha256Hex(const QString& text) {
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    return hex.match(text).hasMatch();
}

namespace {

// fields[0] is "file", as the caller checked. The name is checked first, then the size, then the
// hash, and the first failure is the reason. The size must be a whole number from 0 to
// kMaxUpdateFile, so "-1" or "1e3" fails.
std::optional<TUpdateFile> parseFileLine(const QStringList& fields, QString* error) {
    if (fields.size() != 4) {
        *error = QStringLiteral("a file line needs a name, a size and a SHA-256");
        return std::nullopt;
    }
    TUpdateFile file;
    file.name = fields[1];
    bool ok = false;
    file.size = fields[2].toLongLong(&ok);
    // Lowered before isSha256Hex, so upper-case hex in the file is accepted.
    file.sha256 = fields[3].toLatin1().toLower();
    if (!isPlainUpdateFileName(file.name))
        *error = QStringLiteral("the file name \"%1\" is not a plain file name").arg(file.name);
    else if (!ok || file.size < 0 || file.size > kMaxUpdateFile)
        *error = QStringLiteral("the size of \"%1\" is not valid").arg(file.name);
    else if (!isSha256Hex(QString::fromLatin1(file.sha256)))
        *error = QStringLiteral("the SHA-256 of \"%1\" is not valid").arg(file.name);
    else
        return file;
    return std::nullopt;
}

} // namespace

std::optional<QVersionNumber> parseReleaseVersion(const QString& text) {
    // Nine digits at most, so that every number fits the version's int. Anchored at the very end: "$"
    // would also match before a final newline.
    static const QRegularExpression release(QRegularExpression::anchoredPattern(
        QStringLiteral("(0|[1-9][0-9]{0,8})\\.(0|[1-9][0-9]{0,8})\\.(0|[1-9][0-9]{0,8})")));
    const QRegularExpressionMatch match = release.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return QVersionNumber(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

std::optional<TUpdateInfo> parseUpdateControlFile(const QByteArray& text, QString* error) {
    QString reason;
    TUpdateInfo info;
    // Splits only on '\n'. trimmed() then drops a trailing '\r', so CRLF files parse, and a final
    // newline only adds an empty line that is skipped.
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && reason.isEmpty(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A second version line, or one with more or fewer than two fields, falls through to
        // "unexpected line".
        if (fields[0] == QLatin1String("version") && fields.size() == 2 && info.version.isNull()) {
            if (const auto version = parseReleaseVersion(fields[1]))
                info.version = *version;
            else
                reason =
                    QStringLiteral("the version \"%1\" is not three numbers such as 1.2.0").arg(fields[1]);
        } else if (fields[0] == QLatin1String("file")) {
            // Checked before the line is parsed, so a 65th file line fails even when it is valid.
            if (info.files.size() >= kMaxUpdateFiles)
                reason = QStringLiteral("too many files");
            else if (auto file = parseFileLine(fields, &reason)) {
                // Names are plain ASCII; some file systems ignore their case.
                if (std::any_of(info.files.cbegin(), info.files.cend(), [&](const TUpdateFile& other) {
                        // "Quillstat" and "quillstat" count as the same name.
                        return other.name.compare(file->name, Qt::CaseInsensitive) == 0;
                    }))
                    reason = QStringLiteral("the file \"%1\" is named twice").arg(file->name);
                else
                    info.files << *file;
            }
        } else {
            // Only the first 40 characters are quoted, to keep the message short.
            reason = QStringLiteral("unexpected line \"%1\"").arg(line.left(40));
        }
        if (!reason.isEmpty()) reason = QStringLiteral("line %1: %2").arg(i + 1).arg(reason);
    }
    // Empty text, or text with only comments, ends here.
    if (reason.isEmpty() && info.version.isNull()) reason = QStringLiteral("no version line");
    if (!reason.isEmpty()) {
        // error may be null here, but parseFileLine above always writes through &reason.
        if (error) *error = QStringLiteral("the update control file is not valid (%1)").arg(reason);
        return std::nullopt;
    }
    return info;
}
