/*
 * Converts an update journal to and from UTF-8 text: a fixed header line, a version line, a state
 * line, then one "replace NAME" or "add NAME" line per file, every line ending in a newline.
 * fromText is strict and gives nothing when any line is out of shape, so recover() treats a
 * damaged journal as unreadable instead of acting on part of it.
 */
#include "Source/Views/View.UpdateJournal.h"

#include "Source/Views/View.UpdateControlFile.h"

#include <QStringList>

namespace {

const char* const kHeader = "Quillstat update journal";

QString stateText(TUpdateJournal::TState aState) {
    switch (aState) {
    case TUpdateJournal::TState::Installing:
        return QStringLiteral("installing");
    case TUpdateJournal::TState::Undoing:
        return QStringLiteral("undoing");
    case TUpdateJournal::TState::Installed:
        return QStringLiteral("installed");
    }
    // Unreachable for the three states; gives an empty text.
    return QString();
}

// The inverse of stateText, found by trying each state; nullopt for any other text.
std::optional<TUpdateJournal::TState> stateFromText(const QString& aText) {
    for (auto state : {TUpdateJournal::TState::Installing, TUpdateJournal::TState::Undoing,
                       TUpdateJournal::TState::Installed})
        if (stateText(state) == aText) return state;
    return std::nullopt;
}

} // namespace

QByteArray TUpdateJournal::toText() const {
    QString text = QLatin1String(kHeader) + QStringLiteral("\nversion ") + version +
                   QStringLiteral("\nstate ") + stateText(state) + QLatin1Char('\n');
    for (const TEntry& file : files)
        text += (file.replaces ? QStringLiteral("replace ") : QStringLiteral("add ")) + file.name +
                QLatin1Char('\n');
    return text.toUtf8();
}

std::optional<TUpdateJournal> TUpdateJournal::fromText(const QByteArray& aText) {
    QStringList lines = QString::fromUtf8(aText).split(QLatin1Char('\n'));
    // A journal with no files, "header\nversion 1.1.0\nstate installing\n", splits into four
    // pieces, the last one empty. A text not ending in a newline has a non-empty last piece and is
    // refused.
    if (lines.size() < 4 || lines.takeFirst() != QLatin1String(kHeader) || !lines.takeLast().isEmpty())
        return std::nullopt;
    TUpdateJournal journal;
    const QString versionLine = lines.takeFirst();
    const QString stateLine = lines.takeFirst();
    // mid(6) skips "state "; the prefix itself is checked in the next condition.
    const auto state = stateFromText(stateLine.mid(6));
    // mid(8) skips "version "; the rest must be accepted by parseReleaseVersion.
    if (!versionLine.startsWith(QLatin1String("version ")) || !parseReleaseVersion(versionLine.mid(8)) ||
        !stateLine.startsWith(QLatin1String("state ")) || !state)
        return std::nullopt;
    journal.version = versionLine.mid(8);
    journal.state = *state;
    for (const QString& line : std::as_const(lines)) {
        // Splitting on single spaces means a name that holds a space, or a doubled space, gives
        // other than two fields and is refused.
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() != 2 || !isPlainUpdateFileName(fields[1]) ||
            (fields[0] != QLatin1String("replace") && fields[0] != QLatin1String("add")))
            return std::nullopt;
        journal.files << TEntry{fields[1], fields[0] == QLatin1String("replace")};
    }
    return journal;
}
