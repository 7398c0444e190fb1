/*
 * Implements one paragraph of the flow: a list of character runs plus paragraph properties (the
 * PAPX, made at construction from the root's master PAP), an optional section (SEP) and lazily
 * created rare data for the name, numbering text, frame, graphics and watchers. Text arrives
 * through append and insert methods that locate, split or create a run at a character position,
 * let the new run inherit formatting from the nearest preceding non-note run, and then report the
 * change to the owning paragraph list. Paragraph-to-paragraph navigation always goes through the
 * iterator given at construction, never the list directly. Watchers are told when the paragraph is
 * split or destroyed.
 */
#include "component/model/flow/DvkLogPara.h"

#include <algorithm>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/core/DvkFiles.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkLogPos.h"
#include "component/model/flow/DvkTable.h"

namespace {

// A missing bag and a bag with no entries both count as no formatting.
bool BagIsEmpty(const TDvkCHPX* ABag) {
    return !ABag || ABag->Count() == 0;
}

// Whether new plain text may simply be added to run L (text-like with the same formatting).
bool JoinableForText(const TDvkCharRun& L, const TDvkCHPX* ACHPX) {
    if (!IsTextLikeType(L.Type_())) return false;
    // Equal bags join. With both bags empty or null the next line joins too; one empty and one not
    // never joins. Example: the last run is bold and ACHPX is null, so a new run is made.
    if (ACHPX && L.CHPX() && L.CHPX()->Equal(ACHPX)) return true;
    return BagIsEmpty(ACHPX) && BagIsEmpty(L.CHPX());
}

// Null when there is no root, no style sheet or no style with that id.
TDvkPropRefObj* ListParagraphStyle(TDvkRootData* ARoot) {
    TDvkStyles* styles = ARoot ? ARoot->Styles() : nullptr;
    return styles ? styles->GetParas(u"ListParagraph") : nullptr;
}

// Both footnote run kinds are skipped when formatting is inherited, so a run after a note mark
// takes the text formatting before it.
bool IsNoteMark(const TDvkCharRun& R) {
    return R.Type_() == TDvkCharRunType::acrtFootnote || R.Type_() == TDvkCharRunType::acrtFootnoteRef;
}

} // namespace

// The run list takes the owner's root data. The PAPX starts from the master PAP, and the final
// ReportDirty tells the owning list about the new paragraph.
TDvkLogPara::TDvkLogPara(TDvkLogParas* AOwner, TDvkLogParaIterator* AIterator)
    : TDvkLogParaItem(AOwner), FIterator(AIterator), FCharRuns(AOwner ? AOwner->RootData() : nullptr) {
    TDvkRootData* root = RootData();
    FPAPX = std::make_unique<TDvkPAPX>(root ? root->MasterPAP() : nullptr);
    FCharRuns.SetOwnerPara(this);
    ReportDirty();
}

TDvkLogPara::~TDvkLogPara() {
    if (FRare) {
        // The watchers are moved out first, so a watcher that unwatches from ParaGoing cannot
        // change the vector being walked.
        const std::vector<TDvkParaWatcher*> watchers = std::move(FRare->Watchers);
        FRare->Watchers.clear();
        for (TDvkParaWatcher* watcher : watchers)
            watcher->ParaGoing(*this);
    }
    FCharRuns.SetOwnerPara(nullptr); // its runs go without reporting
    FCharRuns.Clear();
}

// Null and already-registered watchers are ignored. Registering creates the rare data.
void TDvkLogPara::Watch(TDvkParaWatcher* AWatcher) {
    if (!AWatcher) return;
    std::vector<TDvkParaWatcher*>& watchers = Rare().Watchers;
    if (std::find(watchers.begin(), watchers.end(), AWatcher) == watchers.end()) watchers.push_back(AWatcher);
}

// Does not create rare data when there is none.
void TDvkLogPara::Unwatch(TDvkParaWatcher* AWatcher) {
    if (!FRare) return;
    std::vector<TDvkParaWatcher*>& watchers = FRare->Watchers;
    watchers.erase(std::remove(watchers.begin(), watchers.end(), AWatcher), watchers.end());
}

void TDvkLogPara::TellSplit(TDvkLogPara& ANew) {
    if (!FRare) return;
    // A watcher may stop or start watching while it is told.
    const std::vector<TDvkParaWatcher*> watchers = FRare->Watchers;
    for (TDvkParaWatcher* watcher : watchers)
        watcher->ParaSplit(*this, ANew);
}

// Allocated on first use, so paragraphs without a name, frame, graphics or watchers carry only a
// null pointer.
TDvkLogPara::TRare& TDvkLogPara::Rare() {
    if (!FRare) FRare = std::make_unique<TRare>();
    return *FRare;
}

// Without rare data a static empty string is returned, so the reference stays valid.
const UString& TDvkLogPara::Name() const {
    static const UString none;
    return FRare ? FRare->Name : none;
}

void TDvkLogPara::SetName(const UString& Value) {
    // Setting an empty name on a paragraph without rare data allocates nothing. Once rare data
    // exists, any value, empty included, is stored.
    if (FRare || !Value.empty()) Rare().Name = Value;
}

const UString& TDvkLogPara::NumbText() const {
    static const UString none;
    return FRare ? FRare->NumbText : none;
}

void TDvkLogPara::SetNumbText(const UString& Value) {
    if (FRare || !Value.empty()) Rare().NumbText = Value;
}

// Null for a paragraph that belongs to no list. Errors, TempCHPX and the style lookups all fall
// back to null through this.
TDvkRootData* TDvkLogPara::RootData() const {
    return FParas ? FParas->RootData() : nullptr;
}

void TDvkLogPara::ReportDirty() {
    // The search state is refreshed even when the paragraph is detached; only the owner report
    // needs a list.
    RefreshSearch();
    if (FParas) FParas->ReportDirty(this);
}

void TDvkLogPara::RunChanged(TDvkCharRun* ARun, TDvkCharRunChange AChange) {
    // Forwarded only when the owning list has a change handler installed.
    if (FParas && FParas->OnParaChange) FParas->OnParaChange(this, ARun, AChange);
}

TDvkErrorManager* TDvkLogPara::Errors() const {
    return RootData() ? RootData()->Errors() : nullptr;
}

// ---- texts -------------------------------------------------------------------------------------

UString TDvkLogPara::GetPlainText() const {
    // Plain and file text differ only in the mode passed to AppendRunText for each run.
    UString out;
    for (int32_t i = 0; i < FCharRuns.Count(); ++i)
        AppendRunText(out, *FCharRuns.GetItems(i), TDvkRunText::Plain);
    return out;
}

UString TDvkLogPara::GetVisibleText() const {
    UString out;
    // Built from the pieces ForEachVisiblePiece yields, in order.
    ForEachVisiblePiece([&out](UStringView APiece) { out += APiece; });
    return out;
}

UString TDvkLogPara::GetFileText() const {
    UString out;
    for (int32_t i = 0; i < FCharRuns.Count(); ++i)
        AppendRunText(out, *FCharRuns.GetItems(i), TDvkRunText::File);
    return out;
}

UString TDvkLogPara::GetText() const {
    UString out;
    // Uses each run's own GetText with no text mode.
    for (int32_t i = 0; i < FCharRuns.Count(); ++i)
        out += FCharRuns.GetItems(i)->GetText();
    return out;
}

void TDvkLogPara::SetPlainText(const UString& Value) {
    // ClearText also removes tab stops. The single new run gets no inherited formatting, and no
    // dirty report is made.
    ClearText();
    FCharRuns.Add()->SetRawText(Value);
}

void TDvkLogPara::AppendPlainText(const TDvkCHPX* ACHPX, const UString& AText) {
    // Joins onto the last run when allowed; otherwise it makes a new run, inherits from the run
    // before it, then merges ACHPX on top, so explicit formatting overrides inherited formatting.
    TDvkCharRun* last = FCharRuns.Last();
    if (last && JoinableForText(*last, ACHPX)) {
        last->SetRawText(last->RawText() + AText);
        return;
    }
    TDvkCharRun* r = FCharRuns.Add(ACHPX);
    r->SetRawText(AText);
    DoInheritCHPX(r);
    if (ACHPX) r->AddCHPX()->Merge(ACHPX);
}

void TDvkLogPara::AppendPlainText(const UString& AText) {
    TDvkCHPX* pending = TempCHPX();
    // A pending temporary bag with no entries is passed as null, so it still counts as empty
    // formatting when joining.
    AppendPlainText(pending && pending->Count() > 0 ? pending : nullptr, AText);
}

TDvkCharRun* TDvkLogPara::AppendTextUncond(const TDvkCHPX* ACHPX, const UString& S) {
    // Never joins, inherits or reports dirty; the caller takes care of these.
    TDvkCharRun* r = FCharRuns.Add(ACHPX);
    r->SetRawText(S);
    return r;
}

TDvkCharRun* TDvkLogPara::NewRunAt(int32_t ACP) {
    TDvkCharRun* r;
    // Positions start at 1. An empty paragraph, or a position at or past the paragraph mark,
    // appends, and position 1 or less inserts at the front.
    if (Count() == 0 || ACP >= EndOfParaPos()) {
        r = FCharRuns.Add();
    } else if (ACP <= 1) {
        r = FCharRuns.Insert(0);
    } else {
        // Inside a run the run is cut there and the new run goes between the parts.
        TDvkCharRun* point = MakeInsertionPoint(ACP, false);
        // When no insertion point comes back, the new run goes at the end.
        r = FCharRuns.Insert(point ? point->Index() : Count());
    }
    DoInheritCHPX(r);
    return r;
}

void TDvkLogPara::InsertFormattedText(const TDvkCHPX* ACHPX, int32_t ACharPos, const UString& AText) {
    UString rest = AText;
    int32_t pos = ACharPos;
    // Each pass makes one run. AssignFmtText reads the formatting codes at the head of rest into
    // the bag and leaves the remaining text in after.
    while (!rest.empty()) {
        TDvkCharRun* r = NewRunAt(pos);
        TDvkCHPX* bag = r->AddCHPX();
        if (ACHPX) bag->Merge(ACHPX);
        UString after;
        bag->AssignFmtText(rest, after);
        // A piece whose codes set nothing keeps no bag.
        r->DeleteCHPXIfEmpty();
        // The piece runs to the next backslash; one that starts no code (it leads "after") is text, and
        // an unclosed font name makes the rest text.
        const bool unclosedFont = after.rfind(u"\\F\"", 0) == 0 && after.find(u'"', 3) == UString::npos;
        // Searching from the second character keeps a leading backslash in the piece, rather than
        // giving an empty piece and the same rest again.
        const size_t cut = unclosedFont ? UString::npos : after.find(u'\\', after.empty() ? 0 : 1);
        const UString piece = after.substr(0, cut);
        rest = cut == UString::npos ? UString() : after.substr(cut);
        r->SetRawText(piece);
        // Pieces follow one another at the position.
        if (pos < EndOfParaPos()) pos = r->EndPos();
    }
    ReportDirty();
}

void TDvkLogPara::AppendFormattedText(const TDvkCHPX* ACHPX, const UString& AText) {
    // Passes the end-of-paragraph sentinel, so each piece is appended.
    InsertFormattedText(ACHPX, kEndOfPara, AText);
}

void TDvkLogPara::InsertPlainText(int32_t ACharPos, const UString& AText) {
    TDvkCharRun* r = NewRunAt(ACharPos);
    r->SetRawText(AText);
    // Only the preceding run is offered to Combine; the run that follows is left as it is.
    if (r->Prev()) FCharRuns.Combine(r->Prev(), r);
    ReportDirty();
}

void TDvkLogPara::InsertFileText(int32_t ACharPos, const UString& AText) {
    // Tabs become tab runs, line feeds are dropped, carriage returns break the paragraph, and
    // other characters below 0x20 are discarded. Example: "a\tb\r\nc" at the end gives "a", a tab
    // and "b" here, then a new paragraph after this one holding "c".
    TDvkLogPara* current = this;
    int32_t pos = ACharPos;
    UString buffer;
    auto flush = [&]() {
        if (buffer.empty()) return;
        current->InsertPlainText(pos, buffer);
        // At the sentinel the position stays put; otherwise it moves past the inserted characters.
        if (pos != kEndOfPara) pos += static_cast<int32_t>(buffer.size());
        buffer.clear();
    };
    for (char16_t c : AText) {
        if (c == u'\t') {
            flush();
            current->InsertTab(pos);
            if (pos != kEndOfPara) ++pos;
        } else if (c == u'\n') {
            continue;
        } else if (c == u'\r') {
            flush();
            // A detached paragraph cannot be split, so the break is dropped.
            if (!current->FParas) continue;
            if (pos < current->EndOfParaPos()) {
                // Inside the paragraph: the text after the position starts the new paragraph.
                TDvkLogPos at;
                // Positions before 1 are split at 1.
                at.Assign(current, std::max(pos, 1));
                // At the start the new paragraph goes before, and the text goes on at this one's start.
                TDvkLogPara* right = current->FParas->SplitAtPos(at);
                if (pos > 1) current = right;
                pos = 1;
            } else {
                // At or past the paragraph mark, a new empty paragraph is added after this one and
                // watchers are told, as for a split.
                TDvkLogPara* next = current->FParas->Insert(current->Index() + 1);
                current->TellSplit(*next);
                current = next;
                pos = kEndOfPara;
            }
        } else if (c >= 0x20) {
            buffer += c;
        }
    }
    flush();
    // The last paragraph reached keeps at least one run, e.g. when the text ends with a carriage
    // return.
    if (current->Count() == 0) current->FCharRuns.Add();
}

// ---- queries -----------------------------------------------------------------------------------

TDvkCHPX* TDvkLogPara::LastCHPX() const {
    return CRLast() ? CRLast()->CHPX() : nullptr;
}

TDvkCHPX* TDvkLogPara::CHPXAtPos(int32_t CP) const {
    TDvkCharRun* r = FCharRuns.FindAbsolute(CP, true);
    return r ? r->CHPX() : nullptr;
}

int32_t TDvkLogPara::Len() const {
    // Zero when the paragraph has no runs; otherwise the last position of the last run.
    return CRLast() ? CRLast()->LastPos() : 0;
}

bool TDvkLogPara::Empty() const {
    // A single run with empty text still counts as empty.
    if (Count() == 0) return true;
    return Count() == 1 && CRFirst()->GetText().empty();
}

bool TDvkLogPara::IsZeroLength() const {
    // True only for exactly one run that takes no position or has empty text; two empty runs give
    // false.
    if (Count() != 1) return false;
    return TakesNoPositionType(CRFirst()->Type_()) || CRFirst()->GetText().empty();
}

bool TDvkLogPara::HasText() const {
    for (int32_t i = 0; i < Count(); ++i) {
        const TDvkCharRun* r = FCharRuns.GetItems(i);
        // Only run kinds that show their text, and only when they show at least one character.
        if (ShowsItsTextType(r->Type_()) && r->ShownLen() > 0) return true;
    }
    return false;
}

bool TDvkLogPara::HasPageBreak() const {
    return CRLast() && CRLast()->IsPageBreak();
}

char16_t TDvkLogPara::GetChar(int32_t P) const {
    TDvkCharRun* r = FCharRuns.FindAbsolute(P, true);
    // Gives the null character when no run holds P.
    return r ? r->CPGetChar(P) : u'\0';
}

char16_t TDvkLogPara::CharAtPos(int32_t CP) const {
    TDvkCharRun* r = FCharRuns.FindAbsolute(CP, true);
    // The paragraph mark position, anything past it, and a missing run all read as a carriage
    // return.
    if (!r || CP >= EndOfParaPos()) return u'\r';
    return r->CPGetChar(CP);
}

TDvkTableCell* TDvkLogPara::Cell() const {
    return FParas ? FParas->Cell() : nullptr;
}

int32_t TDvkLogPara::RootIndex() const {
    // Inside a table cell this is the index of the top-level item that holds the table; outside,
    // the paragraph's own index.
    const TDvkTableCell* cell = Cell();
    if (!cell) return Index();
    const TDvkLogParaItem* root = cell->RootPara();
    return root ? root->Index() : Index();
}

bool TDvkLogPara::NextIsTable() const {
    if (!FParas) return false;
    const int32_t next = Index() + 1;
    // Looks only at the next item of the same list.
    return next < FParas->Count() && FParas->GetItems(next)->IsTable();
}

TDvkLogPara* TDvkLogPara::Prevpara() const {
    if (!FParas) return nullptr;
    // Skips non-paragraph items, such as tables, in the same list. An index past the list end is
    // stepped over rather than read.
    for (int32_t i = Index() - 1; i >= 0; --i) {
        if (i >= FParas->Count()) continue;
        TDvkLogParaItem* item = FParas->GetItems(i);
        if (item->IsPara()) return static_cast<TDvkLogPara*>(item);
    }
    return nullptr;
}

TDvkLogPara* TDvkLogPara::First() const {
    // Navigation is delegated to the iterator (a document root walks its flow; a cell its own),
    // and gives null without one.
    return FIterator ? FIterator->FirstPara() : nullptr;
}
TDvkLogPara* TDvkLogPara::Last() const {
    return FIterator ? FIterator->LastPara() : nullptr;
}
TDvkLogPara* TDvkLogPara::Next() {
    return FIterator ? FIterator->NextPara(this) : nullptr;
}
TDvkLogPara* TDvkLogPara::Prev() {
    return FIterator ? FIterator->PrevPara(this) : nullptr;
}
TDvkLogPara* TDvkLogPara::NextRow() {
    return FIterator ? FIterator->NextParaDown(this) : nullptr;
}
TDvkLogPara* TDvkLogPara::PrevRow() {
    return FIterator ? FIterator->PrevParaUp(this) : nullptr;
}

TDvkLogPara* TDvkLogPara::NextInParas() {
    TDvkLogPara* p = Next();
    // Limits the iterator's answer to the same list, e.g. null when the next paragraph lies inside
    // a table cell.
    return p && p->FParas == FParas ? p : nullptr;
}

TDvkLogPara* TDvkLogPara::PrevInParas() {
    TDvkLogPara* p = Prev();
    return p && p->FParas == FParas ? p : nullptr;
}

// ---- inheritance -------------------------------------------------------------------------------

void TDvkLogPara::DoInheritCHPX(TDvkCharRun* ACR) {
    TDvkRootData* root = RootData();
    // Only when the root has inheritance switched on. The nearest earlier run that is not a note
    // mark in this paragraph is used.
    if (!ACR || !root || !root->InheritCHPX()) return;
    const TDvkCharRun* found = nullptr;
    for (TDvkCharRun* r = ACR->Prev(); r; r = r->Prev()) {
        if (!IsNoteMark(*r)) {
            found = r;
            break;
        }
    }
    if (!found) {
        // Only note marks (or nothing) before ACR: look back into one preceding paragraph.
        if (const TDvkLogPara* prev = Prevpara()) {
            for (int32_t i = prev->Count() - 1; i >= 0; --i) {
                const TDvkCharRun* r = prev->FCharRuns.GetItems(i);
                if (!IsNoteMark(*r)) {
                    found = r;
                    break;
                }
            }
        }
    }
    if (found && found->CHPX()) ACR->AddCHPX()->Inherit(found->CHPX());
}

// ---- placing runs ------------------------------------------------------------------------------

TDvkCharRun* TDvkLogPara::MakeInsertionPoint(int32_t ACP, bool AReturnLeftPart) {
    // Position 1 or less gives a new, uninherited run at the front; the paragraph mark position
    // gives a new, inheriting run at the end.
    if (ACP <= 1) return FCharRuns.Insert(0);
    if (ACP == EndOfParaPos()) {
        TDvkCharRun* r = FCharRuns.Add();
        DoInheritCHPX(r);
        return r;
    }
    TDvkCharRun* r = FCharRuns.FindAbsolute(ACP, true);
    if (!r) return nullptr;
    // Inside a non-atom run the run is split. Example: a run over 5..9 with ACP 7 becomes 5..6 and
    // 7..9, and the result is the left or right part as asked.
    if (r->StartPos() < ACP && ACP <= r->LastPos() && !r->IsAtom()) {
        TDvkCharRun* right = FCharRuns.SplitAndInsert(r, ACP);
        return AReturnLeftPart ? r : right;
    }
    // At a run start or on an atom the found run is returned, or its predecessor when the left
    // part is wanted.
    if (AReturnLeftPart && r->Prev()) return r->Prev();
    return r;
}

TDvkCharRun* TDvkLogPara::InsertCharRun(int32_t ACP) {
    // At or past the paragraph mark the run is appended. Inheritance is applied to whichever run
    // results.
    TDvkCharRun* r = ACP < EndOfParaPos() ? MakeInsertionPoint(ACP, false) : nullptr;
    if (!r) r = FCharRuns.Add();
    DoInheritCHPX(r);
    return r;
}

TDvkCharRun* TDvkLogPara::PlaceRun(int32_t ACharPos, std::unique_ptr<TDvkCharRun> ARun,
                                   bool ABreakBeforeTab) {
    // No run at the position appends ARun.
    TDvkCharRun* found = FCharRuns.FindAbsolute(ACharPos, false);
    if (!found) return FCharRuns.Add(std::move(ARun));
    if (found->IsAtom()) {
        // Only breaks ask to go before a tab; any other placement after an atom takes the atom's
        // formatting.
        if (ABreakBeforeTab && found->Type_() == TDvkCharRunType::acrtTab)
            return FCharRuns.Insert(found->Index(), std::move(ARun));
        if (found->CHPX()) ARun->SetCHPX(found->CHPX());
        return FCharRuns.Insert(found->Index() + 1, std::move(ARun));
    }
    // A text run is split, and ARun goes between the two parts.
    TDvkCharRun* right = FCharRuns.SplitAndInsert(found, ACharPos);
    return FCharRuns.Insert(right->Index(), std::move(ARun));
}

TDvkCharRun* TDvkLogPara::InsertCharRun(int32_t ACP, std::unique_ptr<TDvkCharRun> ACR) {
    // Unlike PlaceRun, the run goes before an atom and takes no formatting from it.
    TDvkCharRun* found = FCharRuns.FindAbsolute(ACP, false);
    TDvkCharRun* r;
    if (!found)
        r = FCharRuns.Add(std::move(ACR));
    else if (found->IsAtom())
        r = FCharRuns.Insert(found->Index(), std::move(ACR));
    else
        r = FCharRuns.Insert(FCharRuns.SplitAndInsert(found, ACP)->Index(), std::move(ACR));
    ReportDirty();
    return r;
}

void TDvkLogPara::InsertCharRuns(int32_t ACP, TDvkCharRuns&& ARuns) {
    // Empty input and inserting a list into itself are ignored.
    if (ARuns.Count() == 0 || &ARuns == &FCharRuns) return;
    int32_t index;
    TDvkCharRun* found = FCharRuns.FindAbsolute(ACP, false);
    if (!found)
        index = Count();
    else if (Count() == 1 && found->Len() == 1)
        index = 0;
    else if (found->IsAtom())
        index = found->Index() + 1;
    else
        index = FCharRuns.SplitAndInsert(found, ACP)->Index();
    // The batch is bracketed by the updating flag. TakeFrom(0) moves every run out, leaving ARuns
    // empty.
    FCharRuns.SetUpdating(true);
    for (auto& run : ARuns.TakeFrom(0))
        FCharRuns.Insert(index++, std::move(run));
    FCharRuns.SetUpdating(false);
    ReportDirty();
}

TDvkCharRunTab* TDvkLogPara::InsertTab(int32_t ACharPos) {
    auto* r =
        static_cast<TDvkCharRunTab*>(PlaceRun(ACharPos, std::make_unique<TDvkCharRunTab>(&FCharRuns), false));
    ReportDirty();
    return r;
}

// Unlike tabs and note marks, breaks are placed before a tab found at the position.
TDvkCharRunBreak* TDvkLogPara::InsertBreak(TDvkCharRunBreakType ABreakType, int32_t ACharPos) {
    auto* r = static_cast<TDvkCharRunBreak*>(
        PlaceRun(ACharPos, std::make_unique<TDvkCharRunBreak>(&FCharRuns, ABreakType), true));
    ReportDirty();
    return r;
}

TDvkCharRunFootnote* TDvkLogPara::InsertFootnote(int32_t ACharPos) {
    // The two footnote inserts differ only in the flag given to the new footnote run.
    auto* r = static_cast<TDvkCharRunFootnote*>(
        PlaceRun(ACharPos, std::make_unique<TDvkCharRunFootnote>(&FCharRuns, false), false));
    ReportDirty();
    return r;
}

TDvkCharRunFootnote* TDvkLogPara::InsertFootnoteRef(int32_t ACharPos) {
    auto* r = static_cast<TDvkCharRunFootnote*>(
        PlaceRun(ACharPos, std::make_unique<TDvkCharRunFootnote>(&FCharRuns, true), false));
    ReportDirty();
    return r;
}

void TDvkLogPara::AppendTab(int32_t ACount) {
    // Each tab inherits formatting; no dirty report is made.
    for (int32_t i = 0; i < ACount; ++i)
        DoInheritCHPX(FCharRuns.AddTab());
}

TDvkCharRunBreak* TDvkLogPara::AppendBreak(TDvkCharRunBreakType ABreakType) {
    return InsertBreak(ABreakType, kEndOfPara);
}

void TDvkLogPara::AppendCharRun(std::unique_ptr<TDvkCharRun> ACR) {
    TDvkCharRun* last = CRLast();
    TDvkCharRun* added = FCharRuns.Add(std::move(ACR));
    FCharRuns.Combine(last, added);
}

void TDvkLogPara::Append(const TDvkLogPara& Para) {
    // Appending a paragraph to itself is ignored. The old last run and the first copied run form
    // the seam offered to Combine.
    if (&Para == this) return;
    TDvkCharRun* last = CRLast();
    const int32_t first = Count();
    FCharRuns.Append(Para.FCharRuns);
    TDvkCharRun* f = first < Count() ? FCharRuns.GetItems(first) : nullptr;
    FCharRuns.Combine(last, f);
}

void TDvkLogPara::Append(TDvkCharRuns&& ARuns) {
    // Moves the runs rather than copying them; self-appending is ignored.
    if (&ARuns == &FCharRuns) return;
    TDvkCharRun* last = CRLast();
    FCharRuns.Add(std::move(ARuns));
    FCharRuns.Combine(last, CRLast());
}

// ---- paragraph properties ----------------------------------------------------------------------

TDvkTabStops* TDvkLogPara::TabStops() const {
    return FPAPX ? FPAPX->TabStops() : nullptr;
}

TDvkPAPX* TDvkLogPara::AddPAPX() {
    // Remade from the master PAP if the PAPX was taken away.
    if (!FPAPX) FPAPX = std::make_unique<TDvkPAPX>(RootData() ? RootData()->MasterPAP() : nullptr);
    return FPAPX.get();
}

TDvkSEP* TDvkLogPara::AddSEP(TDvkSEP* AMasterSEP, std::unique_ptr<TDvkSEP> ASEP, TDvkSEPTypeCode AType) {
    // A given SEP is taken over as is. Otherwise a new one is built on the master SEP and the
    // root's DOP, and the type code sets its type.
    if (ASEP) {
        FSEP = std::move(ASEP);
    } else {
        FSEP = std::make_unique<TDvkSEP>(AMasterSEP, RootData() ? RootData()->DOP() : nullptr);
        FSEP->SetType(static_cast<TDvkSEPType>(AType));
    }
    return FSEP.get();
}

std::unique_ptr<TDvkSEP> TDvkLogPara::TakeSEP() {
    // Leaves this paragraph without a section.
    return std::move(FSEP);
}

void TDvkLogPara::ClearSEP() {
    FSEP.reset();
}

TDvkSEP* TDvkLogPara::FindPrevSEP() const {
    // A detached paragraph answers with its own section. Otherwise the scan runs backward from its
    // own index, inclusive. Example: sections on items 1 and 3, asked from 2, give item 1.
    if (!FParas) return FSEP.get();
    for (int32_t i = std::min(Index(), FParas->Count() - 1); i >= 0; --i) {
        TDvkLogParaItem* item = FParas->GetItems(i);
        if (item->IsPara() && static_cast<TDvkLogPara*>(item)->SEP())
            return static_cast<TDvkLogPara*>(item)->SEP();
    }
    return nullptr;
}

TDvkSEP* TDvkLogPara::FindNextSEP() const {
    // Scans forward from its own index, inclusive; from item 2 in the example above it finds item
    // 3.
    if (!FParas) return FSEP.get();
    for (int32_t i = std::max(Index(), 0); i < FParas->Count(); ++i) {
        TDvkLogParaItem* item = FParas->GetItems(i);
        if (item->IsPara() && static_cast<TDvkLogPara*>(item)->SEP())
            return static_cast<TDvkLogPara*>(item)->SEP();
    }
    return nullptr;
}

void TDvkLogPara::AddTabStops() {
    AddPAPX()->AddTabStops(RootData() ? RootData()->DOP() : nullptr);
}

void TDvkLogPara::RemoveTabStops() {
    if (FPAPX) FPAPX->RemoveTabStops();
}

TDvkParaFrame* TDvkLogPara::AddFrame() {
    // Created on first use; later calls return the same frame.
    std::unique_ptr<TDvkParaFrame>& frame = Rare().Frame;
    if (!frame) frame = std::make_unique<TDvkParaFrame>();
    return frame.get();
}

// Clears runs, properties, section, graphics, numbering text and name, but keeps watchers and the
// frame.
void TDvkLogPara::Clear() {
    FCharRuns.Clear();
    if (FPAPX) FPAPX->Clear();
    FSEP.reset();
    if (FRare) {
        FRare->Graphics.reset();
        FRare->OwnedGraphics.clear();
        FRare->NumbText.clear();
        FRare->Name.clear();
    }
    ReportDirty();
}

void TDvkLogPara::ClearText() {
    // Only runs and tab stops are removed; no dirty report is made.
    FCharRuns.Clear();
    RemoveTabStops();
}

// Self-assignment is ignored. Runs and the pilcrow are copied only with AAssignText; properties
// and section always.
void TDvkLogPara::Assign(const TDvkLogPara& APara, bool AAssignText) {
    if (&APara == this) return;
    if (AAssignText) {
        FCharRuns.Assign(APara.FCharRuns);
        FPilcrow = APara.FPilcrow;
    }
    if (APara.FPAPX) {
        TDvkStyleSheetLink* own = RootData() ? RootData()->Styles() : nullptr;
        TDvkStyleSheetLink* src = APara.RootData() ? APara.RootData()->Styles() : nullptr;
        // Both style sheets are passed so the copied style references can be matched to this
        // document's styles.
        AddPAPX()->Assign(APara.FPAPX.get(), own, src);
        if (RootData()) RootData()->StructureChanged(); // a paragraph revision may have been replaced
        // Tab stops are copied only when the assignment left none here.
        if (APara.FPAPX->TabStops() && !FPAPX->TabStops()) {
            FPAPX->AddTabStops(RootData() ? RootData()->DOP() : nullptr)->Assign(*APara.FPAPX->TabStops());
        }
    }
    if (APara.FSEP) {
        if (!FSEP)
            FSEP = std::make_unique<TDvkSEP>(APara.RootData() ? APara.RootData()->MasterSEP() : nullptr,
                                             RootData() ? RootData()->DOP() : nullptr);
        FSEP->Assign(*APara.FSEP);
    }
    // Graphics are copied only when there is an iterator to create sub-documents for their text
    // boxes. A text box gets its source content only when text is assigned.
    if (FIterator && APara.Graphics() && APara.Graphics()->Count() > 0) {
        for (int32_t i = 0; i < APara.Graphics()->Count(); ++i) {
            const TDvkGraphicObj* src = APara.Graphics()->GetItems(i);
            std::unique_ptr<TDvkGraphicObj> copy = CopyGraphicFor(*src, RootData(), true);
            if (!copy) continue;
            TDvkGraphicObj* added = AddGraphic(std::move(copy));
            auto* rot = dynamic_cast<TDvkGraphicRotate*>(added);
            auto* srcRot = dynamic_cast<const TDvkGraphicRotate*>(src);
            if (rot && rot->TextBox() && srcRot && srcRot->TextBox())
                FIterator->CreateSubDoc(this, rot->TextBox(), AAssignText ? srcRot->TextBox() : nullptr);
        }
    }
}

void TDvkLogPara::Clone(TDvkLogParas& AParas) const {
    // The copy is appended bare to AParas and then takes everything, text included.
    AParas.AddBare()->Assign(*this, true);
}

// ---- numbering ---------------------------------------------------------------------------------

void TDvkLogPara::BeginBullet() {
    // Without a numbering list nothing happens. An existing numbering is kept; only an unnumbered
    // paragraph gets a new bullet.
    TDvkNumberings* numberings = RootData() ? RootData()->Numberings() : nullptr;
    if (!numberings) return;
    TDvkNumbering* n = AddPAPX()->Numbering();
    if (!n) {
        n = numberings->AddNewBullet(u"\uF06C");
        FPAPX->SetNumbering(n);
    }
    // The list's auto numbering is set only when it was off.
    if (FParas && FParas->AutoNumbering() == TDvkNumberingStyleType::anstNone)
        FParas->SetAutoNumbering(TDvkNumberingStyleType::anstBullet);
    static const char16_t* const kBullets[] = {u"\uF06C", u"\uF06C", u"\uF0A1", u"\uF070",
                                               u"\uF0FC", u"\uF0D8", u""};
    // The bullet text is picked from the table by the list's bullet style value; detached
    // paragraphs use the default style.
    if (n)
        n->SetText(
            kBullets[static_cast<int>(FParas ? FParas->BulletStyle() : TDvkBulletListStyle::ablsDefault)]);
}

void TDvkLogPara::BeginNumbering(TDvkNumberingStyleType AListStyle) {
    TDvkNumberings* numberings = RootData() ? RootData()->Numberings() : nullptr;
    if (!numberings) return;
    // New numbering, and the ListParagraph style, are set only on an unnumbered paragraph; auto
    // numbering becomes decimal only when it was off.
    if (!AddPAPX()->Numbering()) {
        FPAPX->SetNumbering(numberings->AddNewNumbering(AListStyle));
        FPAPX->SetStyle(ListParagraphStyle(RootData()));
    }
    if (FParas && FParas->AutoNumbering() == TDvkNumberingStyleType::anstNone)
        FParas->SetAutoNumbering(TDvkNumberingStyleType::anstDecimal);
}

void TDvkLogPara::BeginMultilevel(TDvkMultilevelListStyle AListStyle) {
    TDvkNumberings* numberings = RootData() ? RootData()->Numberings() : nullptr;
    // An already numbered paragraph is left as it is; the list's auto numbering is not touched.
    if (!numberings || AddPAPX()->Numbering()) return;
    FPAPX->SetNumbering(numberings->AddNewMultilevel(AListStyle));
    FPAPX->SetStyle(ListParagraphStyle(RootData()));
}

void TDvkLogPara::MakeNumbering(TDvkNumbering* ANumbering) {
    // Replaces any numbering unconditionally and sets the ListParagraph style.
    AddPAPX()->SetNumbering(ANumbering);
    FPAPX->SetStyle(ListParagraphStyle(RootData()));
}

void TDvkLogPara::ChangeMultilevelLevel(int32_t ALevel) {
    TDvkNumbering* n = FPAPX ? FPAPX->Numbering() : nullptr;
    if (!n || !n->NumList()) return;
    // Levels outside the list's range are ignored; a valid one switches to that level's entry.
    if (ALevel >= 0 && ALevel < n->NumList()->Count()) FPAPX->SetNumbering(n->NumList()->GetItems(ALevel));
}

void TDvkLogPara::RemoveBulletNumbering() {
    if (!FPAPX) return;
    FPAPX->SetNumbering(nullptr);
    // Only the ListParagraph style is dropped; any other style stays.
    if (TDvkParaStyle* style = FPAPX->ParaStyle(); style && style->StyleId() == u"ListParagraph")
        FPAPX->SetStyle(nullptr);
    ReportDirty();
}

void TDvkLogPara::EndBulletNumbering() {
    RemoveBulletNumbering();
    // Also turns auto numbering off for the whole owning list.
    if (FParas) FParas->SetAutoNumbering(TDvkNumberingStyleType::anstNone);
}

void TDvkLogPara::CheckNumbering() {
    TDvkLogPara* p = Prev();
    if (!p) return;
    // Copies the other paragraph's properties and numbering.
    auto inherit = [this](TDvkLogPara* AOther) {
        AddPAPX()->Inherit(AOther->FPAPX.get());
        FPAPX->SetNumbering(AOther->FPAPX->Numbering());
    };
    const bool numbered = FPAPX && FPAPX->Numbering();
    // An unnumbered paragraph follows a numbered predecessor first and only then a numbered
    // successor, both reached through the iterator.
    if (!numbered && p->FPAPX && p->FPAPX->Numbering()) {
        inherit(p);
        return;
    }
    TDvkLogPara* n = Next();
    if (n && !numbered && n->FPAPX && n->FPAPX->Numbering()) inherit(n);
}

// ---- slots of formatting and revisions -----------------------------------------------------------

void TDvkLogPara::FormatAll(const TDvkCHPX* ACHPX) {
    // Each bag is merged and dropped when empty, and the first and last runs are offered to
    // Combine.
    if (BagIsEmpty(ACHPX) || Count() == 0) return;
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkCharRun* r = FCharRuns.GetItems(i);
        r->AddCHPX()->Merge(ACHPX);
        r->DeleteCHPXIfEmpty();
        ReportDirty();
    }
    FCharRuns.Combine(CRFirst(), CRLast());
}

void TDvkLogPara::FormatAllUncond(const TDvkCHPX* ACHPX) {
    // Replaces every run's bag with ACHPX, then Combine2 merges the list.
    if (BagIsEmpty(ACHPX)) return;
    for (int32_t i = 0; i < Count(); ++i)
        FCharRuns.GetItems(i)->SetCHPX(ACHPX);
    FCharRuns.Combine2();
}

void TDvkLogPara::FormatRange(const TDvkCHPX* ACHPX, int32_t CP1, int32_t CP2) {
    if (BagIsEmpty(ACHPX)) return;
    // An empty range inserts an empty run after the left part, carrying its formatting plus ACHPX,
    // so text typed there picks it up.
    if (CP1 == CP2) {
        TDvkCharRun* at = MakeInsertionPoint(CP1, true);
        if (!at) return;
        TDvkCharRun* r = FCharRuns.Insert(at->Index() + 1);
        if (at->CHPX()) r->SetCHPX(at->CHPX());
        r->AddCHPX()->Merge(ACHPX);
    } else {
        // Characters CP1..CP2 inclusive: split at both ends, create no empty runs.
        const int32_t from = std::max(CP1, 1);
        // Clamped to the characters before the paragraph mark.
        const int32_t to = std::min(CP2, EndOfParaPos() - 1);
        if (to < from) return;
        // Splits non-atom runs. Example: runs "Hello" (1..5) and " world" (6..11) formatted 3..7
        // split into "He|llo" and " w|orld", and only "llo" and " w" change.
        auto boundary = [this](int32_t ACP) { // index of the run that starts at ACP after splitting
            TDvkCharRun* r = FCharRuns.FindAbsolute(ACP, true);
            if (!r) return Count();
            if (r->StartPos() < ACP && !r->IsAtom()) return FCharRuns.SplitAndInsert(r, ACP)->Index();
            return r->Index();
        };
        const int32_t first = boundary(from);
        // When the range reaches the last character no split is needed and the end is the run
        // count.
        const int32_t end = to + 1 < EndOfParaPos() ? boundary(to + 1) : Count();
        for (int32_t i = first; i < end; ++i) {
            TDvkCharRun* r = FCharRuns.GetItems(i);
            r->AddCHPX()->Merge(ACHPX);
            r->DeleteCHPXIfEmpty();
        }
    }
    ReportDirty();
}

void TDvkLogPara::ApplyRevision(const TDvkRevisionData* ARevision) {
    // Forwarded to the run list.
    FCharRuns.AddRevision(ARevision);
}

// ---- reading a range ---------------------------------------------------------------------------

UString TDvkLogPara::AsPlainText(int32_t ACharPos1, int32_t ACharPos2) const {
    // Both ends are inclusive. Reversed ends, or a position with no run, give an empty string.
    TDvkCharRun* r1 = FCharRuns.FindAbsolute(ACharPos1, true);
    TDvkCharRun* r2 = FCharRuns.FindAbsolute(ACharPos2, true);
    if (!r1 || !r2) return UString();
    auto part = [](const TDvkCharRun* R, int32_t AFrom, int32_t ATo) {
        const UString text = R->GetText();
        const int32_t from = std::max(AFrom - R->StartPos(), 0);
        // Example: a run starting at 4 with text "abcdef", read from 5 to 7, gives from 1 and to
        // 4, i.e. "bcd".
        const int32_t to = std::min(ATo - R->StartPos() + 1, static_cast<int32_t>(text.size()));
        return to > from ? text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)) : UString();
    };
    if (r1 == r2) return part(r1, ACharPos1, ACharPos2);
    if (r2->Index() < r1->Index()) return UString();
    UString out = part(r1, ACharPos1, r1->StartPos() + static_cast<int32_t>(r1->GetText().size()));
    for (int32_t i = r1->Index() + 1; i < r2->Index(); ++i)
        out += FCharRuns.GetItems(i)->GetText();
    out += part(r2, r2->StartPos(), ACharPos2);
    return out;
}

UString TDvkLogPara::AsPlainTextLeft(int32_t ACharPos) const {
    TDvkCharRun* at = FCharRuns.FindAbsolute(ACharPos, true);
    if (!at) return UString();
    UString out;
    for (int32_t i = 0; i < at->Index(); ++i)
        AppendRunText(out, *FCharRuns.GetItems(i), TDvkRunText::Plain);
    UString own;
    AppendRunText(own, *at, TDvkRunText::Plain);
    // Text strictly before ACP. Example: a run starting at 4 with "abcdef" and ACP 6 keeps "ab".
    const int32_t n = std::clamp(ACharPos - at->StartPos(), 0, static_cast<int32_t>(own.size()));
    return out + own.substr(0, static_cast<size_t>(n));
}

UString TDvkLogPara::AsPlainTextRight(int32_t ACharPos) const {
    TDvkCharRun* at = FCharRuns.FindAbsolute(ACharPos, true);
    if (!at) return UString();
    const UString text = at->GetText();
    // Text from ACP inclusive; the found run uses GetText and the following runs use plain text.
    const int32_t from = std::clamp(ACharPos - at->StartPos(), 0, static_cast<int32_t>(text.size()));
    UString out = text.substr(static_cast<size_t>(from));
    for (int32_t i = at->Index() + 1; i < Count(); ++i)
        AppendRunText(out, *FCharRuns.GetItems(i), TDvkRunText::Plain);
    return out;
}

TDvkCharRunFootnote* TDvkLogPara::FindNextFootnoteRef(int32_t ACP, bool AEndnote) {
    // The search continues into later paragraphs through FindFootnoteRefFrom and accepts any
    // reference mark of the matching kind.
    TDvkCharRun* at = FCharRuns.FindAbsolute(ACP, true);
    if (!at) return nullptr;
    // The run found at the position counts only when it starts there (not for the end of the paragraph).
    return FindFootnoteRefFrom(at->StartPos() >= ACP ? at->Index() : at->Index() + 1, AEndnote, false);
}

TDvkCharRunFootnote* TDvkLogPara::FindNextNoteRefAfter(const TDvkCharRun* ARun, bool AEndnote) {
    // Only reference marks that place their note count.
    return FindFootnoteRefFrom(ARun->Index() + 1, AEndnote, true);
}

TDvkCharRunFootnote* TDvkLogPara::FindFootnoteRefFrom(int32_t AIndex, bool AEndnote, bool APlacing) {
    // A reference matches when its endnote flag agrees and, while placing, it places its note.
    auto match = [AEndnote, APlacing](TDvkCharRun* R) -> TDvkCharRunFootnote* {
        if (R->Type_() != TDvkCharRunType::acrtFootnoteRef) return nullptr;
        auto* f = static_cast<TDvkCharRunFootnote*>(R);
        return f->IsEndnoteMark() == AEndnote && (!APlacing || f->PlacesNote()) ? f : nullptr;
    };
    for (int32_t i = std::max(AIndex, 0); i < Count(); ++i)
        if (TDvkCharRunFootnote* f = match(FCharRuns.GetItems(i))) return f;
    // After this paragraph, every following paragraph the iterator reaches is searched.
    for (TDvkLogPara* p = Next(); p; p = p->Next())
        for (int32_t i = 0; i < p->Count(); ++i)
            if (TDvkCharRunFootnote* f = match(p->FCharRuns.GetItems(i))) return f;
    return nullptr;
}

TDvkPAPX* TDvkLogParaItem::TempPAPX() const {
    // The shared scratch bags of the root data; null when the item is detached or has no root.
    return FParas && FParas->RootData() ? FParas->RootData()->TempPAPX() : nullptr;
}

TDvkCHPX* TDvkLogParaItem::TempCHPX() const {
    return FParas && FParas->RootData() ? FParas->RootData()->TempCHPX() : nullptr;
}
