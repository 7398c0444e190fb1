// The positions of a selection list followed through the edit of one of its ranges: noted before the
// edit, moved after it, so that none of them keeps a paragraph the edit removed.
#pragma once

#include <cstdint>
#include <vector>

#include "component/model/flow/DvkLogPos.h"

class TDvkRangeEdit {
public:
    // The range lies in AList (both ends in it or in its cells); APositions are the other positions of
    // the list, of which those in the items the range covers are noted: with AWholeItems all of them
    // (an edit that may empty whole cells), else those from the range's first position on.
    TDvkRangeEdit(const TDvkLogPos& AFirst, const TDvkLogPos& ALast, TDvkLogParas& AList,
                  const std::vector<TDvkLogPos*>& APositions, bool AWholeItems = false);
    // After the range was deleted and its paragraphs joined: where its first position is now, or an
    // unassigned position when the list holds no paragraph there.
    TDvkLogPos FirstAfterDeletion() const;
    // Moves the noted positions after a deletion that AAdded characters then replaced at AAt: those inside
    // the range go to AAt, those behind it follow the text that stood behind it, those before it stay
    // (within their paragraph's end) while their paragraph does.
    void MoveAfterReplacement(const TDvkLogPos& AAt, int32_t AAdded);
    // After an edit that may have kept the text (marked as deleted) or emptied whole cells: positions in
    // paragraphs that are still there stay within them, the others go to the first paragraph left.
    void KeepWithinLimits();

private:
    enum class TPlace : uint8_t { Before, Inside, Behind };
    struct TNoted {
        TDvkLogPos* Pos;
        TPlace Place;
        int32_t Offset; // behind the range: characters after its last position
    };
    // Where the text that stood behind the range starts now.
    TDvkLogPos RestAfterDeletion() const;

    TDvkLogParas& FList;
    TDvkLogPara* FFirstPara; // compared, never read after the edit: it may be gone
    TDvkLogPara* FLastPara;
    int32_t FFirstCP;
    int32_t FFirstItem; // item indexes of the two ends in the list
    int32_t FLastItem;
    std::vector<TNoted> FNoted;
};
