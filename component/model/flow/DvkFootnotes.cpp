#include "component/model/flow/DvkFootnotes.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

// The last paragraph of AItem in reading order (the last of its last cell for a table), or null.
TDvkLogPara* LastParaOf(TDvkLogParaItem& AItem) {
    return AItem.IsPara() ? static_cast<TDvkLogPara*>(&AItem) : static_cast<TDvkTable&>(AItem).LastPara();
}

} // namespace

bool TDvkFootnoteItem::IsOtherNoteMark(const TDvkCharRun& ARun) const {
    return ARun.Type_() == TDvkCharRunType::acrtFootnote && &ARun != FCharRun &&
           static_cast<const TDvkCharRunFootnote&>(ARun).Footnote() != this;
}

TDvkFootnoteItem::~TDvkFootnoteItem() {
    if (FList) FList->NoteParaMoved(FFNotePara, nullptr);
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

void TDvkFootnoteItem::LinkNotePara(TDvkLogPara* AValue) {
    if (FList && FFNotePara != AValue) FList->NoteParaMoved(FFNotePara, AValue);
    Link(FFNotePara, AValue);
}

TDvkLogPara* TDvkFootnoteItem::MarkPara() const {
    return FCharRun && FCharRun->Parent() ? FCharRun->Parent()->OwnerPara() : nullptr;
}

void TDvkFootnoteItem::SetFNotePara(TDvkLogPara* Value) {
    LinkNotePara(Value);
    Link(FStartPara, Value);
    Link(FEndPara, Value);
}

bool TDvkFootnoteItem::OpensAnotherNote(const TDvkLogPara& APara) const {
    const TDvkCharRuns& runs = APara.Runs();
    for (int32_t i = 0; i < runs.Count(); ++i)
        if (IsOtherNoteMark(*runs.GetItems(i))) return true;
    return FList && FList->NotesOpenedBy(APara) > (FFNotePara == &APara ? 1 : 0);
}

TDvkFootnoteItem::TSpan TDvkFootnoteItem::Span() const {
    TSpan span;
    TDvkLogParas* flow = FFNotePara ? FFNotePara->Paras() : nullptr;
    // Inside an update bracket an index may be stale: the list finds the paragraph anyway.
    const int32_t at = flow ? flow->IndexOf(FFNotePara) : -1;
    if (at < 0) return span;
    span.Flow = flow;
    span.First = span.At = span.Last = at;
    const auto opensAnother = [&](int32_t AIndex) {
        TDvkLogParaItem* item = flow->GetItems(AIndex);
        return item->IsPara() && OpensAnotherNote(*static_cast<TDvkLogPara*>(item));
    };
    // Text before the flow's first note belongs to that note. Looking back from the note stops at the
    // note before, so the notes of a flow look back over each paragraph about once.
    bool noteBefore = false;
    for (int32_t i = at - 1; i >= 0 && !noteBefore; --i)
        noteBefore = opensAnother(i);
    if (!noteBefore && at > 0 && flow->GetItems(0)->IsPara()) span.First = 0;
    if (OwnRuns().EndsAtMark) return span;
    while (span.Last + 1 < flow->Count() && !opensAnother(span.Last + 1))
        ++span.Last;
    return span;
}

TDvkFootnoteItem::TRunSpan TDvkFootnoteItem::OwnRuns() const {
    const TDvkCharRuns& runs = FFNotePara->Runs();
    TRunSpan span;
    span.To = runs.Count();
    // Without its mark the note starts where its paragraph starts.
    int32_t mark = 0;
    for (int32_t i = 0; i < runs.Count(); ++i) {
        const TDvkCharRun* run = runs.GetItems(i);
        if (run->Type_() != TDvkCharRunType::acrtFootnote) continue;
        if (run == FCharRun || static_cast<const TDvkCharRunFootnote*>(run)->Footnote() == this) {
            mark = i;
            break;
        }
    }
    // Text after another note's mark is that note's; text before every mark is this note's.
    for (int32_t i = 0; i < mark && span.From == 0; ++i)
        if (IsOtherNoteMark(*runs.GetItems(i))) span.From = mark;
    for (int32_t i = mark; i < runs.Count() && !span.EndsAtMark; ++i) {
        if (!IsOtherNoteMark(*runs.GetItems(i))) continue;
        span.To = i;
        span.EndsAtMark = true;
    }
    return span;
}

void TDvkFootnoteItem::CalcLimits() {
    const TSpan span = Span();
    if (!span.Flow) return;
    Link(FStartPara, span.First < span.At ? span.Flow->GetParas(span.First) : FFNotePara);
    TDvkLogPara* end = span.Last > span.At ? LastParaOf(*span.Flow->GetItems(span.Last)) : nullptr;
    Link(FEndPara, end ? end : FFNotePara);
}

void TDvkFootnoteItem::ParaSplit(TDvkLogPara& APara, TDvkLogPara& ANew) {
    // The mark may have gone into the new paragraph; the limits follow the paragraphs as they are now.
    if (FFNotePara == &APara && MarkPara() == &ANew) LinkNotePara(&ANew);
    CalcLimits();
}

void TDvkFootnoteItem::ParaGoing(const TDvkLogPara& APara) {
    if (FFNotePara == &APara) {
        // The mark may live on in the paragraph the note's text was joined to.
        TDvkLogPara* mark = MarkPara();
        LinkNotePara(mark != &APara ? mark : nullptr);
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
    // Read from the flow as it is now: an edit may have added a paragraph or a table at the note's end.
    const TSpan span = Span();
    UString out;
    if (!span.Flow) return out;
    for (int32_t i = span.First; i <= span.Last; ++i) {
        if (i > span.First) out += u"\r\n";
        if (i != span.At) {
            out += span.Flow->GetItems(i)->GetPlainText();
            continue;
        }
        const TRunSpan own = OwnRuns();
        for (int32_t k = own.From; k < own.To; ++k)
            AppendRunText(out, *FFNotePara->Runs().GetItems(k), TDvkRunText::Plain);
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
    AFootnote->FList = this;
    NoteParaMoved(nullptr, AFootnote->FFNotePara);
    FItems.push_back(std::move(AFootnote));
    FLastAdded = FItems.back().get();
    return FLastAdded;
}

TDvkFootnoteItem* TDvkFootnotesList::Insert(int32_t AIndex) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    FItems.insert(FItems.begin() + AIndex, std::make_unique<TDvkFootnoteItem>());
    FLastAdded = FItems[static_cast<size_t>(AIndex)].get();
    FLastAdded->FList = this;
    return FLastAdded;
}

int32_t TDvkFootnotesList::NotesOpenedBy(const TDvkLogPara& APara) const {
    const auto found = FNoteParas.find(&APara);
    return found == FNoteParas.end() ? 0 : found->second;
}

void TDvkFootnotesList::NoteParaMoved(const TDvkLogPara* AOld, const TDvkLogPara* ANew) {
    if (AOld) {
        const auto found = FNoteParas.find(AOld);
        if (found != FNoteParas.end() && --found->second == 0) FNoteParas.erase(found);
    }
    if (ANew) ++FNoteParas[ANew];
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
