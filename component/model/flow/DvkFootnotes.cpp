#include "component/model/flow/DvkFootnotes.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/flow/DvkLogParas.h"

namespace {

bool HoldsNoteMark(const TDvkLogPara& APara) {
    return APara.Runs().FindFootnoteEndnote(false) || APara.Runs().FindFootnoteEndnote(true);
}

} // namespace

void TDvkFootnoteItem::SetFNotePara(TDvkLogPara* Value) {
    FFNotePara = Value;
    FStartPara = Value;
    FEndPara = Value;
}

void TDvkFootnoteItem::CalcLimits() {
    if (!FFNotePara || !FFNotePara->Paras()) return;
    TDvkLogParas& flow = *FFNotePara->Paras();
    const int32_t at = FFNotePara->Index();
    FStartPara = FFNotePara;
    bool markBefore = false;
    for (int32_t i = 0; i < at && !markBefore; ++i)
        if (flow.GetItems(i)->IsPara() && HoldsNoteMark(*flow.GetParas(i))) markBefore = true;
    if (!markBefore && at > 0 && flow.GetItems(0)->IsPara()) FStartPara = flow.GetParas(0);
    FEndPara = flow.Last();
    for (int32_t i = at + 1; i < flow.Count(); ++i) {
        if (flow.GetItems(i)->IsPara() && HoldsNoteMark(*flow.GetParas(i))) {
            FEndPara = flow.GetItems(i - 1)->IsPara() ? flow.GetParas(i - 1) : FFNotePara;
            break;
        }
    }
}

void TDvkFootnoteItem::ForgetPara(const TDvkLogPara* APara) {
    if (!APara) {
        SetFNotePara(nullptr);
        return;
    }
    if (FFNotePara == APara) {
        // The mark may live on in the paragraph the note's text was joined to.
        TDvkLogPara* markPara = FCharRun && FCharRun->Parent() ? FCharRun->Parent()->OwnerPara() : nullptr;
        SetFNotePara(markPara != APara ? markPara : nullptr);
        return;
    }
    if (FStartPara == APara) FStartPara = FFNotePara;
    if (FEndPara == APara) FEndPara = FFNotePara;
}

UString TDvkFootnoteItem::GetPlainText() {
    UString out;
    if (!FStartPara || !FEndPara) return out;
    for (TDvkLogPara* p = FStartPara; p && p->Index() <= FEndPara->Index(); p = p->Next()) {
        out += p->GetPlainText();
        if (p == FEndPara) break;
    }
    return out;
}

TDvkFootnoteItem* TDvkFootnotesList::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)].get();
}

TDvkFootnoteItem* TDvkFootnotesList::Add() {
    return Add(std::make_unique<TDvkFootnoteItem>());
}

TDvkFootnoteItem* TDvkFootnotesList::Add(std::unique_ptr<TDvkFootnoteItem> AFootnote) {
    FItems.push_back(std::move(AFootnote));
    FLastAdded = FItems.back().get();
    return FLastAdded;
}

TDvkFootnoteItem* TDvkFootnotesList::Insert(int32_t AIndex) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    FItems.insert(FItems.begin() + AIndex, std::make_unique<TDvkFootnoteItem>());
    FLastAdded = FItems[static_cast<size_t>(AIndex)].get();
    return FLastAdded;
}

TDvkFootnoteItem* TDvkFootnotesList::FindByFileId(int32_t AFileId) const {
    for (const auto& item : FItems)
        if (item->FileId() == AFileId) return item.get();
    return nullptr;
}

void TDvkFootnotesList::Reindex() {
    for (int32_t i = 0; i < Count(); ++i)
        FItems[static_cast<size_t>(i)]->SetIndex(i);
}

void TDvkFootnotesList::ForgetPara(const TDvkLogPara* APara) {
    for (const auto& item : FItems)
        item->ForgetPara(APara);
}

void TDvkFootnotesList::Clear() {
    FLastAdded = nullptr;
    while (!FItems.empty())
        FItems.pop_back();
}
