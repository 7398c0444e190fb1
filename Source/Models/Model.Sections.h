// One part of a document as the program sees it, and the stored JSON of a list of parts.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TInternalSection {
public:
    TInternalSection() = default;
    TInternalSection(bool aChecked, uint64_t aCount, const QString& aName)
        : fChecked(aChecked), fCount(aCount), fName(aName) {}

    // The part counts as selected.
    bool Checked() const { return fChecked; }
    void SetChecked(bool aValue) { fChecked = aValue; }
    uint64_t Count() const { return fCount; }
    void SetCount(uint64_t aValue) { fCount = aValue; }
    // Text of the heading that opened the part; empty for the text before the first heading.
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue) { fName = aValue; }

    bool operator==(const TInternalSection&) const = default;

private:
    bool fChecked = false;
    uint64_t fCount = 0;
    QString fName;
};

// An ordered list owning its parts.
using TInternalSections = std::vector<TInternalSection>;

// The laid-out JSON text of the parts ("Checked", "Count", "Name" in that order).
QString SectionsToJson(const TInternalSections& aList);
// That text as UTF-16 little-endian without byte-order mark: the stored form of a history entry.
QByteArray SectionsToStored(const TInternalSections& aList);
// Any text in the stored form.
QByteArray TextToStored(const QString& aText);
// Parses a stored entry (any JSON layout; keys without regard to case), in array order. Raises
// EUnreadableData when the text is not a JSON array.
TInternalSections SectionsFromStored(const QByteArray& aStored);
