/*
 * Gives a marker-bounded range its text. Reading builds a log selection from the first marker to
 * the end of the last. Writing puts one new run, right after the first marker, in place of
 * everything between the markers. Ends in different paragraphs of one list are first joined by
 * JoinEnds, which deletes the text between them and then calls Resync, so the stored paragraphs
 * match where the marker runs now sit.
 */
#include "component/model/flow/DvkFieldSelectionImpl.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkLogPos.h"

UString TDvkFieldSelectionImpl::GetPlainText() const {
    if (!FLastPara || !FLastRun || !FFirstPara || !FFirstRun) return UString();
    TDvkLogSelection sel;
    sel.FirstPos().Assign(FFirstPara, FFirstRun);
    sel.LastPos().AssignEnd(FLastPara, FLastRun);
    return sel.GetPlainText();
}

bool TDvkFieldSelectionImpl::IsRange() const {
    return FFirstRun && FFirstPara && FLastRun && FLastPara && FFirstRun != FLastRun;
}

void TDvkFieldSelectionImpl::SetPlainText(const UString& AText) {
    if (!FFirstRun || !FFirstPara) return;
    if (FLastPara && FLastRun && FLastPara != FFirstPara) JoinEnds();
    TDvkCharRuns& runs = FFirstPara->Runs();
    // Checked again after JoinEnds: once Resync has put both ends in one paragraph this branch is
    // skipped, so it runs only when JoinEnds left the ends apart.
    if (FLastPara && FLastRun && FLastPara != FFirstPara) {
        // Ends in different lists: the text after the first marker and before the last one goes.
        for (int32_t i = FFirstPara->Count() - 1; i > FFirstRun->Index(); --i)
            runs.Delete(i);
        // Both loops count down, so deleting a run never shifts an index still to be visited.
        for (int32_t i = FLastRun->Index() - 1; i >= 0; --i)
            FLastPara->Runs().Delete(i);
    } else if (FLastPara && FLastRun) {
        // The marker takes the formatting of the run after it, so the new run, inserted with the
        // marker's CHPX, keeps the look of the old text.
        if (TDvkCharRun* after = FFirstRun->Next(); after && after->CHPX()) FFirstRun->SetCHPX(after->CHPX());
        for (int32_t i = FLastRun->Index() - 1; i > FFirstRun->Index(); --i)
            runs.Delete(i);
    }
    TDvkCharRun* r = runs.Insert(FFirstRun->Index() + 1, FFirstRun->CHPX());
    r->SetRawText(AText);
}

void TDvkFieldSelectionImpl::JoinEnds() {
    // The text between the markers goes with the paragraphs between them; the end marker's paragraph
    // joins the first. Ends in different lists (a cell and the text around its table) stay apart.
    TDvkLogParas* list = FFirstPara->Paras();
    // Nothing is joined unless both paragraphs are in this same list and the last comes after the
    // first.
    if (!list || FLastPara->Paras() != list || FLastPara->Index() <= FFirstPara->Index()) return;
    TDvkLogPos first, last;
    // From just past the first marker to the start of the last, so both markers survive the
    // delete.
    first.Assign(FFirstPara, FFirstRun->StartPos() + FFirstRun->ShownLen());
    last.Assign(FLastPara, FLastRun->StartPos());
    list->DeleteText(first, last, nullptr);
    Resync();
}

namespace {

TDvkLogPara* ParaOf(const TDvkCharRun* ARun) {
    return ARun && ARun->Parent() ? ARun->Parent()->OwnerPara() : nullptr;
}

} // namespace

void TDvkFieldSelectionImpl::Resync() {
    if (TDvkLogPara* p = ParaOf(FFirstRun)) FFirstPara = p;
    if (TDvkLogPara* p = ParaOf(FLastRun)) FLastPara = p;
}

void TDvkFieldSelectionImpl::ForgetRun(const TDvkCharRunLinked* ARun, TDvkCharRunLinked* ANext,
                                       TDvkCharRunLinked* APrev) {
    if (FFirstRun == ARun) {
        FFirstRun = ANext;
        FFirstPara = ANext ? ParaOf(ANext) : nullptr;
    }
    if (FLastRun == ARun) {
        FLastRun = APrev;
        FLastPara = APrev ? ParaOf(APrev) : nullptr;
    }
}

TDvkFieldSelectionImpl* RunSelectionOf(TDvkLinkedObject* AObject) {
    if (!AObject) return nullptr;
    // Only markups and complex fields are looked at; any other linked object gives null.
    if (auto* markup = dynamic_cast<TDvkMarkup*>(AObject))
        return dynamic_cast<TDvkFieldSelectionImpl*>(markup->Selection());
    if (auto* field = dynamic_cast<TDvkComplexField*>(AObject))
        return dynamic_cast<TDvkFieldSelectionImpl*>(field->Selection());
    return nullptr;
}
