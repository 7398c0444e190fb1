// The range of a bookmark, comment, permission or complex field, held by its marker runs.
#pragma once

#include "component/model/doc/DvkFieldSelection.h"

class TDvkCharRunLinked;
class TDvkLogPara;

class TDvkFieldSelectionImpl : public TDvkFieldSelection {
public:
    UString GetPlainText() const override;
    void SetPlainText(const UString& AText) override;
    bool IsRange() const override;
    bool SamePara() const override { return FFirstPara == FLastPara; }

    // Marker runs and their paragraphs; the range object that owns this selection is owned by the first
    // marker, so all four live at least as long as the selection while the flow is intact.
    TDvkCharRunLinked* FFirstRun = nullptr;
    TDvkLogPara* FFirstPara = nullptr;
    TDvkCharRunLinked* FLastRun = nullptr;
    TDvkLogPara* FLastPara = nullptr;
};
