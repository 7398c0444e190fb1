// The words of a stored history entry, selected and unselected, without building its parts: what the
// statistics need of every entry of a long history.
#pragma once

#include <QByteArray>
#include <cstdint>

struct TSectionTotals {
    uint64_t Selected = 0;   // sum of Count over the parts with Checked true
    uint64_t Unselected = 0; // sum of Count over the other parts

    bool operator==(const TSectionTotals&) const = default;
};

// Always the sums over SectionsFromStored(aStored), and raises as it does. Text in the form the program
// writes (any layout) is scanned in place; anything else goes through the full parser.
TSectionTotals SectionTotalsFromStored(const QByteArray& aStored);
