#include "component/model/flow/DvkFootnotes.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

bool HoldsNoteMark(const TDvkLogPara& APara) {
    return APara.Runs().FindFootnoteEndnote(false) || APara.Runs().FindFootnoteEndnote(true);
}

// The last paragraph of AItem in reading order (the last of its last cell for a table), or null.
TDvkLogPara* LastParaOf(TDvkLogParaItem& AItem) {
    return AItem.IsPara() ? static_cast<TDvkLogPara*>(&AItem) : static_cast<TDvkTable&>(AItem).LastPara();
}

} // namespace

TDvkFootnoteItem::~TDvkFootnoteItem() {
    for (TDvkLogPara* para : {FFNotePara, FStartPara, FEndPara})
        if (para) para->Unwatch(this);
}

bool TDvkFootnoteItem::Names(const TDvkLogPara* APara) const {
    return FFNotePara == APara || FStartPara == APara || FEndPara == APara;
}

void TDvkFootnoteItem::Link(TDvkLogPara*& ASlot, TDvkLogPara* AValue) {
    TDvkLogPara* old = ASlot;
    if (old == AValue) return;
    ASlot = AValue;
    if (old && !Names(old)) old->Unwatch(this);
    if (AValue) AValue->Watch(this);
}

TDvkLogPara* TDvkFootnoteItem::MarkPara() const {
    return FCharRun && FCharRun->Parent() ? FCharRun->Parent()->OwnerPara() : nullptr;
}

void TDvkFootnoteItem::SetFNotePara(TDvkLogPara* Value) {
    Link(FFNotePara, Value);
    Link(FStartPara, Value);
    Link(FEndPara, Value);
}

void TDvkFootnoteItem::CalcLimits() {
    TDvkLogParas* flow = FFNotePara ? FFNotePara->Paras() : nullptr;
    // Inside an update bracket an index may be stale: the list finds the paragraph anyway.
    const int32_t at = flow ? flow->IndexOf(FFNotePara) : -1;
    if (at < 0) return;
    bool markBefore = false;
    for (int32_t i = 0; i < at && !markBefore; ++i)
        if (flow->GetItems(i)->IsPara() && HoldsNoteMark(*flow->GetParas(i))) markBefore = true;
    // Text before the flow's first mark belongs to the first note.
    Link(FStartPara, !markBefore && at > 0 && flow->GetItems(0)->IsPara() ? flow->GetParas(0) : FFNotePara);
    int32_t next = at + 1;
    while (next < flow->Count() && !(flow->GetItems(next)->IsPara() && HoldsNoteMark(*flow->GetParas(next))))
        ++next;
    TDvkLogPara* end = next - 1 > at ? LastParaOf(*flow->GetItems(next - 1)) : nullptr;
    Link(FEndPara, end ? end : FFNotePara);
}

void TDvkFootnoteItem::ParaSplit(TDvkLogPara& APara, TDvkLogPara& ANew) {
    // The mark may have gone into the new paragraph; the limits follow the paragraphs as they are now.
    if (FFNotePara == &APara && MarkPara() == &ANew) Link(FFNotePara, &ANew);
    CalcLimits();
}

void TDvkFootnoteItem::ParaGoing(const TDvkLogPara& APara) {
    if (FFNotePara == &APara) {
        // The mark may live on in the paragraph the note's text was joined to.
        TDvkLogPara* mark = MarkPara();
        Link(FFNotePara, mark != &APara ? mark : nullptr);
    }
    if (!FFNotePara) {
        Link(FStartPara, nullptr);
        Link(FEndPara, nullptr);
        return;
    }
    // Anything CalcLimits cannot place falls back to the note's paragraph, never to APara.
    if (FStartPara == &APara) Link(FStartPara, FFNotePara);
    if (FEndPara == &APara) Link(FEndPara, FFNotePara);
    CalcLimits();
}

UString TDvkFootnoteItem::GetPlainText() {
    UString out;
    if (!FStartPara || !FEndPara) return out;
    // In reading order, through the cells of the note's tables.
    for (TDvkLogPara* p = FStartPara; p; p = p->Next()) {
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

void TDvkFootnotesList::Clear() {
    FLastAdded = nullptr;
    while (!FItems.empty())
        FItems.pop_back();
}
