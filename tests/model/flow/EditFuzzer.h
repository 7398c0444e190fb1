// Random edits of a document (fixed seeds): the operations of paragraphs, lists, selections, selection
// lists, revisions, fields and notes, at random places of every flow, each followed by the checks of
// EditFuzzChecks.
#pragma once

#include <cstdint>
#include <random>

#include "component/model/flow/DvkLogDocument.h"

namespace edit_fuzz {

class TEditFuzzer {
public:
    TEditFuzzer(TDvkLogDocEditor& ADoc, uint32_t ASeed) : FDoc(ADoc), FRandom(ASeed) {}
    // Runs ASteps edits, checking after each; stops at the first failure, saying which edit it followed.
    void Run(int ASteps);

private:
    int32_t Pick(int32_t AFrom, int32_t ATo);
    // A paragraph of any flow (body, cells, notes, headers, footers, text boxes); FEditDoc becomes its root.
    TDvkLogPara* AnyPara();
    TDvkLogPara* AnyParaOf(TDvkLogDocEditor& ADoc);
    TDvkLogPos AnyPos(TDvkLogPara* APara);
    // A second position after APos in the same list, up to three paragraphs on.
    TDvkLogPos PosAfter(const TDvkLogPos& APos);
    // The revision manager a revision is made with: the flow's own, or the main document's (as readers do).
    TDvkRevision* AnyRevision();
    void Step();
    void Paste(const TDvkLogSelection& ASelection);
    void EditSelections(TDvkLogPara* APara);
    void AddFieldOfSeveralRuns(TDvkLogPara* APara, int32_t ACharPos);
    void InsertTable(TDvkLogPara* APara);
    void ReplaceMarkupText();

    TDvkLogDocEditor& FDoc;
    TDvkLogDocEditor* FEditDoc = &FDoc; // the root of the flow the current step edits
    int32_t FKind = 0;                   // the kind of the current step's edit
    std::mt19937 FRandom;
};

} // namespace edit_fuzz
