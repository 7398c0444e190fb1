#include "component/model/flow/DvkFieldSelectionImpl.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/flow/DvkLogPara.h"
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
    TDvkCharRuns& runs = FFirstPara->Runs();
    if (!FLastPara || FLastPara == FFirstPara) {
        if (FLastPara && FLastRun) {
            if (TDvkCharRun* after = FFirstRun->Next(); after && after->CHPX())
                FFirstRun->SetCHPX(after->CHPX());
            for (int32_t i = FLastRun->Index() - 1; i > FFirstRun->Index(); --i)
                runs.Delete(i);
        }
        TDvkCharRun* r = runs.Insert(FFirstRun->Index() + 1, FFirstRun->CHPX());
        r->SetRawText(AText);
        return;
    }
    // Across paragraphs: the first paragraph keeps the text, the runs between the markers go.
    for (int32_t i = FFirstPara->Count() - 1; i > FFirstRun->Index(); --i)
        runs.Delete(i);
    for (int32_t i = FLastRun->Index() - 1; i >= 0; --i)
        FLastPara->Runs().Delete(i);
    runs.Add(FFirstRun->CHPX())->SetRawText(AText);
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
    if (auto* markup = dynamic_cast<TDvkMarkup*>(AObject))
        return dynamic_cast<TDvkFieldSelectionImpl*>(markup->Selection());
    if (auto* field = dynamic_cast<TDvkComplexField*>(AObject))
        return dynamic_cast<TDvkFieldSelectionImpl*>(field->Selection());
    return nullptr;
}
