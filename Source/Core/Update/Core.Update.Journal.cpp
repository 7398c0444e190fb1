/*
 * Writes and reads the update journal as line-based text. toText writes the header, the version,
 * the from version, the state, the file count, one line per file and the end line. fromText checks
 * that same shape in the same order, parses each file line, and then applies rules to the journal
 * as a whole: no name given twice, and steps that agree with the state. The two tables below
 * translate the enums to their words in both directions.
 */
#include "Source/Core/Update/Core.Update.Journal.h"

#include "Source/Core/Update/Core.Update.ControlFile.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

namespace {

const char* const kHeader = "Quillstat update journal";
const char* const kEnd = "end";

// These tables are the only link between enum values and their words. A word not listed here gives
// nothing from valueOf, so fromText rejects the journal.
constexpr std::array<std::pair<TUpdateJournal::TState, const char*>, 3> kStates{{
    {TUpdateJournal::TState::Installing, "installing"},
    {TUpdateJournal::TState::Undoing, "undoing"},
    {TUpdateJournal::TState::Installed, "installed"},
}};

constexpr std::array<std::pair<TUpdateJournal::TStep, const char*>, 4> kSteps{{
    {TUpdateJournal::TStep::Pending, "pending"},
    {TUpdateJournal::TStep::Placing, "placing"},
    {TUpdateJournal::TStep::Placed, "placed"},
    {TUpdateJournal::TStep::Restoring, "restoring"},
}};

// Returns an empty string for a value missing from the table. toText would write that empty string
// as it is.
template <typename TTable, typename TValue> QString nameOf(const TTable& aTable, TValue aValue) {
    for (const auto& [value, name] : aTable)
        if (value == aValue) return QLatin1String(name);
    return QString();
}

template <typename TValue, typename TTable>
std::optional<TValue> valueOf(const TTable& aTable, const QString& aName) {
    for (const auto& [value, name] : aTable)
        if (aName == QLatin1String(name)) return value;
    return std::nullopt;
}

// The value of the line "<aKey> <value>", or nothing when the line is another.
std::optional<QString> keyed(const QString& aLine, const char* aKey) {
    // Requires exactly one space after the key. "version 1.1.0" gives "1.1.0", while "version"
    // alone or "versions 1" gives nothing.
    const QString prefix = QLatin1String(aKey) + QLatin1Char(' ');
    if (!aLine.startsWith(prefix)) return std::nullopt;
    return aLine.mid(prefix.size());
}

std::optional<TUpdateJournal::TEntry> fileFromLine(const QString& aLine) {
    // The split is on single spaces, so a name containing a space gives more than four fields and
    // is rejected. A double space gives an empty field.
    const QStringList fields = aLine.split(QLatin1Char(' '));
    if (fields.size() != 4 || (fields[0] != QLatin1String("replace") && fields[0] != QLatin1String("add")))
        return std::nullopt;
    const auto step = valueOf<TUpdateJournal::TStep>(kSteps, fields[1]);
    if (!step || !isSha256Hex(fields[2]) || !isPlainUpdateFileName(fields[3])) return std::nullopt;
    return TUpdateJournal::TEntry{fields[3], fields[0] == QLatin1String("replace"), fields[2].toLatin1(),
                                  *step};
}

// Whether the steps are ones an install takes: one file at a time, forward while installing, every file in
// place once installed.
bool stepsAgree(const TUpdateJournal& aJournal) {
    // Counts the files that are in the middle of a rename (Placing or Restoring). A journal with
    // one placing file and one restoring file counts 2 and fails.
    qsizetype moving = 0;
    for (const TUpdateJournal::TEntry& file : aJournal.files) {
        switch (file.step) {
        case TUpdateJournal::TStep::Pending:
            if (aJournal.state == TUpdateJournal::TState::Installed) return false;
            break;
        case TUpdateJournal::TStep::Placed:
            break;
        case TUpdateJournal::TStep::Placing:
            if (aJournal.state == TUpdateJournal::TState::Installed) return false;
            ++moving;
            break;
        case TUpdateJournal::TStep::Restoring:
            if (aJournal.state != TUpdateJournal::TState::Undoing) return false;
            ++moving;
            break;
        }
    }
    return moving <= 1;
}

bool namedTwice(const QList<TUpdateJournal::TEntry>& aFiles) {
    // The comparison ignores case, so "Help" and "help" count as one name.
    for (qsizetype i = 0; i < aFiles.size(); ++i)
        for (qsizetype j = i + 1; j < aFiles.size(); ++j)
            if (aFiles[i].name.compare(aFiles[j].name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QByteArray TUpdateJournal::toText() const {
    QString text = QLatin1String(kHeader) + QStringLiteral("\nversion ") + version +
                   QStringLiteral("\nfrom ") + from + QStringLiteral("\nstate ") + nameOf(kStates, state) +
                   QStringLiteral("\nfiles %1\n").arg(files.size());
    for (const TEntry& file : files)
        text += (file.replaces ? QStringLiteral("replace ") : QStringLiteral("add ")) +
                nameOf(kSteps, file.step) + QLatin1Char(' ') + QString::fromLatin1(file.sha256) +
                QLatin1Char(' ') + file.name + QLatin1Char('\n');
    return (text + QLatin1String(kEnd) + QLatin1Char('\n')).toUtf8();
}

std::optional<TUpdateJournal> TUpdateJournal::fromText(const QByteArray& aText) {
    // The last newline leaves an empty final element after the split.
    QStringList lines = QString::fromUtf8(aText).split(QLatin1Char('\n'));
    // Header, version, from, state, count, at least one file, the end line, and nothing after its newline.
    constexpr qsizetype kFixedLines = 7;
    // A one-file journal splits into 8 elements: header, version, from, state, files, the file
    // line, end, and the empty element. The checks run left to right and stop at the first
    // failure, so the removals happen in a fixed order: the empty element, then end, then the
    // header from the front.
    if (lines.size() < kFixedLines + 1 || lines.takeLast() != QString() ||
        lines.takeLast() != QLatin1String(kEnd) || lines.takeFirst() != QLatin1String(kHeader))
        return std::nullopt;
    TUpdateJournal journal;
    const auto version = keyed(lines.takeFirst(), "version");
    const auto from = keyed(lines.takeFirst(), "from");
    const auto state = keyed(lines.takeFirst(), "state");
    const auto count = keyed(lines.takeFirst(), "files");
    // After the four keyed lines are taken, only file lines remain. Their number must equal the
    // count as decimal text, so "files 2" with two lines passes and "files 02" fails.
    if (!version || !parseReleaseVersion(*version) || !from || !parseReleaseVersion(*from) || !state ||
        !count || *count != QString::number(lines.size()) || lines.size() > kMaxUpdateFiles)
        return std::nullopt;
    const auto stateValue = valueOf<TState>(kStates, *state);
    if (!stateValue) return std::nullopt;
    journal.version = *version;
    journal.from = *from;
    journal.state = *stateValue;
    for (const QString& line : std::as_const(lines)) {
        const auto file = fileFromLine(line);
        if (!file) return std::nullopt;
        journal.files << *file;
    }
    // These checks need every line parsed first, so they run after the loop.
    if (namedTwice(journal.files) || !stepsAgree(journal)) return std::nullopt;
    return journal;
}
