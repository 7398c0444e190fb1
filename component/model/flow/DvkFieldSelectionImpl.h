// The range of a bookmark, comment, permission or complex field, held by its marker runs.
#pragma once

#include "component/model/doc/DvkFieldSelection.h"

class TDvkCharRunLinked;
class TDvkLinkedObject;
class TDvkLogPara;

class TDvkFieldSelectionImpl : public TDvkFieldSelection {
public:
    UString GetPlainText() const override;
    void SetPlainText(const UString& AText) override;
    bool IsRange() const override;
    bool SamePara() const override { return FFirstPara == FLastPara; }
    // The paragraphs follow the marker runs after the runs moved to other paragraphs.
    void Resync();
    // ARun goes: an end that is ARun moves to its chain neighbour (ANext for the first end, APrev for
    // the last), or is cleared when there is none.
    void ForgetRun(const TDvkCharRunLinked* ARun, TDvkCharRunLinked* ANext, TDvkCharRunLinked* APrev);

    // Marker runs and their paragraphs; the range object that owns this selection is owned by the first
    // marker, so all four live at least as long as the selection while the flow is intact.
    TDvkCharRunLinked* FFirstRun = nullptr;
    TDvkLogPara* FFirstPara = nullptr;
    TDvkCharRunLinked* FLastRun = nullptr;
    TDvkLogPara* FLastPara = nullptr;

private:
    // Across paragraphs of one list: deletes what lies between the markers, so they end in one paragraph.
    void JoinEnds();
};

// The run selection of a range object (bookmark, comment, permission, complex field), or null.
TDvkFieldSelectionImpl* RunSelectionOf(TDvkLinkedObject* AObject);
