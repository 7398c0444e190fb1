/*
 * Implements the character runs of a paragraph: the shared base behaviour of text, positions,
 * formatting bag, revision data and flags, and each run kind built on it. A run reaches its owning
 * TDvkCharRuns list through FParent. Edits that change a run's shown length call ShownLenChanged
 * so the list renumbers the start positions after it, and MakeDirty marks the list. Changes to
 * revision data move the document's structure stamp. Linked marker runs form a chain that hands
 * its range object along as runs are freed. Note items keep a slot-indexed list of the note-mark
 * runs that show their number.
 */
#include "component/model/flow/DvkCharRun.h"

#include <string>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"

namespace {

// Flag value n maps to bit n; for example acrfDoNotCopy (1) gives 0b10.
constexpr TDvkCharRunFlags FlagBit(TDvkCharRunFlag F) {
    return static_cast<TDvkCharRunFlags>(1u << static_cast<int>(F));
}

TDvkRootData* RootDataOf(const TDvkCharRuns* AList) {
    return AList ? AList->RootData() : nullptr;
}

// Null when the list is missing or has no root data, so bags made for a detached run have no
// master defaults.
TDvkCHP* MasterCHPOf(const TDvkCharRuns* AList) {
    return AList && AList->RootData() ? AList->RootData()->MasterCHP() : nullptr;
}

// The new bag is the run's own copy, made over the master defaults of AList's document.
std::unique_ptr<TDvkCHPX> CopyBag(const TDvkCharRuns* AList, const TDvkCHPX& ASource) {
    auto bag = std::make_unique<TDvkCHPX>(MasterCHPOf(AList));
    bag->Assign(&ASource, nullptr);
    return bag;
}

// AType is returned unchanged when there is no target store, no type, a type without an owner, or
// a type already in the target store. Otherwise the target store's AddIfNotHas result is returned.
TDvkShapeType* OwnShapeType(TDvkShapeType* AType, TDvkRootData* ATarget) {
    TDvkShapeTypes* store = ATarget ? ATarget->ShapeTypes() : nullptr;
    if (!AType || !store || !AType->Owner() || AType->Owner() == store) return AType;
    return store->AddIfNotHas(*AType);
}

// Same rule as OwnShapeType, applied to the document's picture store.
TDvkPicture* OwnPicture(TDvkPicture* APicture, TDvkRootData* ATarget) {
    TDvkPictures* store = ATarget ? ATarget->Pictures() : nullptr;
    if (!APicture || !store || !APicture->Owner() || APicture->Owner() == store) return APicture;
    return store->AddIfNotHas(*APicture);
}

// AssignBase hands the style sheets of both the destination and the source document to the bag
// copy.
TDvkStyleSheetLink* StyleLinkOf(const TDvkCharRuns* AList) {
    return AList && AList->RootData() ? AList->RootData()->Styles() : nullptr;
}

} // namespace

std::unique_ptr<TDvkGraphicObj> CopyGraphicFor(const TDvkGraphicObj& AObj, TDvkRootData* ATarget,
                                               bool AAssign) {
    void* data = nullptr;
    // Only shapes and pictures carry store data. Any other drawing-object kind is created with
    // null data.
    if (auto* shape = dynamic_cast<const TDvkGraphicShape*>(&AObj))
        data = OwnShapeType(shape->ShapeType(), ATarget);
    else if (auto* pict = dynamic_cast<const TDvkGraphicPicture*>(&AObj))
        data = OwnPicture(pict->Picture(), ATarget);
    std::unique_ptr<TDvkGraphicObj> copy = AObj.CreateSame(data);
    // CreateSame may give null, which is passed on to the caller unchanged.
    if (copy && AAssign) copy->Assign(AObj);
    return copy;
}

bool TakesNoPositionType(TDvkCharRunType AType) {
    switch (AType) {
    case TDvkCharRunType::acrtBreak:
    case TDvkCharRunType::acrtLinked:
    case TDvkCharRunType::acrtFldChar:
    case TDvkCharRunType::acrtInstrText:
        return true;
    case TDvkCharRunType::acrtText:
    case TDvkCharRunType::acrtTab:
    case TDvkCharRunType::acrtGraphic:
    case TDvkCharRunType::acrtPicture:
    case TDvkCharRunType::acrtHyperlink:
    case TDvkCharRunType::acrtSimpleField:
    case TDvkCharRunType::acrtFootnote:
    case TDvkCharRunType::acrtFootnoteRef:
        return false;
    }
    return false; // reached only by a value outside the enumeration
}

// Every kind except the tab and the no-position kinds; for example a note mark gives true and a
// break gives false. Clone(ACP1, ACP2) slices the text only for these kinds.
bool ShowsItsTextType(TDvkCharRunType AType) {
    return AType != TDvkCharRunType::acrtTab && !TakesNoPositionType(AType);
}

bool IsAtomType(TDvkCharRunType AType) {
    switch (AType) {
    case TDvkCharRunType::acrtText:
    case TDvkCharRunType::acrtHyperlink:
    case TDvkCharRunType::acrtSimpleField:
        return false;
    case TDvkCharRunType::acrtTab:
    case TDvkCharRunType::acrtBreak:
    case TDvkCharRunType::acrtGraphic:
    case TDvkCharRunType::acrtPicture:
    case TDvkCharRunType::acrtLinked:
    case TDvkCharRunType::acrtFootnote:
    case TDvkCharRunType::acrtFootnoteRef:
    case TDvkCharRunType::acrtFldChar:
    case TDvkCharRunType::acrtInstrText:
        return true;
    }
    // Unlike TakesNoPositionType, an out-of-range value counts as an atom here.
    return true;
}

bool IsTextLikeType(TDvkCharRunType AType) {
    return !IsAtomType(AType);
}

// ---- TDvkCharRun -------------------------------------------------------------------------------

TDvkCharRun::TDvkCharRun(TDvkCharRuns* AParent, const TDvkCHPX* List) : FParent(AParent) {
    // -1 until the list places the run; Next, Prev and ShownLenChanged do nothing while the index
    // is negative.
    FIndex = -1;
    // An empty bag is not copied, so FCHPX stays null and EffectiveCHPX falls back to the master
    // defaults.
    if (List && List->Count() > 0) FCHPX = CopyBag(AParent, *List);
    // Every run starts read-only. This blocks edits only while the document enforces protection
    // (see ReadOnlyActive).
    FFlags = FlagBit(TDvkCharRunFlag::acrfReadOnly);
    MakeDirty();
}

TDvkCharRun::~TDvkCharRun() {
    // The list is told before any member of the run is destroyed.
    if (FParent) FParent->RunChanged(this, TDvkCharRunChange::acrcDeleted);
    MakeDirty();
}

// FText itself never changes; the transform applies only when TextTransform is set. AllCaps wins
// over SmallCaps. For example, "Word" gives "WORD" with AllCaps, and "word" with SmallCaps alone.
UString TDvkCharRun::GetText() const {
    if (FCHPX && FCHPX->TextTransform()) {
        if (FCHPX->AllCaps()) return UpperCase(FText);
        if (FCHPX->SmallCaps()) return LowerCase(FText);
    }
    return FText;
}

void TDvkCharRun::SetText(const UString& Value) {
    // The change is dropped silently, with no error.
    if (ReadOnlyActive()) return;
    SetRawText(Value);
}

void TDvkCharRun::SetRawText(UString Value) {
    FText = std::move(Value);
    ShownLenChanged();
    MakeDirty();
}

void TDvkCharRun::ShownLenChanged() {
    // A list inside an update bracket renumbers everything when the bracket ends.
    if (FParent && FIndex >= 0 && FIndex < FParent->Count() && FParent->GetItems(FIndex) == this)
        FParent->UpdateStartPos(FIndex);
}

bool TDvkCharRun::IsRemoved() const {
    return FRevision && IsRemovedRevision(FRevision->RevType());
}

UString TDvkCharRun::GetPlainText() const {
    UString out;
    AppendRunText(out, *this, TDvkRunText::Plain);
    return out;
}

// The views point into the run's stored text or into string literals. Graphics, pictures and other
// atoms give empty text, even though they store a placeholder character.
UStringView PlainRunText(const TDvkCharRun& ARun) {
    switch (ARun.Type_()) {
    case TDvkCharRunType::acrtText:
    case TDvkCharRunType::acrtHyperlink:
    case TDvkCharRunType::acrtSimpleField:
        return ARun.RawText(); // the stored text
    case TDvkCharRunType::acrtTab:
        return u"\t";
    case TDvkCharRunType::acrtBreak:
        // Line, page and column breaks read as CRLF; markers and separators give nothing.
        return static_cast<const TDvkCharRunBreak&>(ARun).IsTextBreak() ? u"\r\n" : UStringView();
    case TDvkCharRunType::acrtGraphic:
    case TDvkCharRunType::acrtPicture:
    case TDvkCharRunType::acrtLinked:
    case TDvkCharRunType::acrtFootnote:
    case TDvkCharRunType::acrtFootnoteRef:
    case TDvkCharRunType::acrtFldChar:
    case TDvkCharRunType::acrtInstrText:
        break;
    }
    return {};
}

// Plain reads the stored text of text, hyperlink and simple-field runs, with no caps transform.
// File reads text and hyperlinks through GetText, so caps transforms apply, and gives nothing for
// simple fields and breaks.
void AppendRunText(UString& AOut, const TDvkCharRun& ARun, TDvkRunText AKind) {
    if (AKind == TDvkRunText::Plain) {
        AOut += PlainRunText(ARun);
        return;
    }
    // The file text: text and hyperlinks as the run presents them (its character transform), and tabs.
    const TDvkCharRunType type = ARun.Type_();
    if (type == TDvkCharRunType::acrtText || type == TDvkCharRunType::acrtHyperlink)
        AOut += ARun.GetText();
    else if (type == TDvkCharRunType::acrtTab)
        AOut += u'\t';
}

void TDvkCharRun::Append(const UString& S) {
    // Adds S without the read-only test.
    FText += S;
    MakeDirty();
}

// AIndex counts from 1 within the stored text. An index out of range or ACount <= 0 leaves the
// text as it is but still renumbers and dirties. The result counts the characters from AIndex to
// the old end, whatever ACount is: for a length of 10 and AIndex 4, it returns 7. It returns 0
// while ReadOnlyActive.
int32_t TDvkCharRun::DeleteChars(int32_t AIndex, int32_t ACount) {
    if (ReadOnlyActive()) return 0;
    const int32_t oldLen = Len();
    if (AIndex >= 1 && AIndex <= oldLen && ACount > 0)
        FText.erase(static_cast<size_t>(AIndex - 1), static_cast<size_t>(ACount));
    ShownLenChanged();
    MakeDirty();
    return oldLen - AIndex + 1;
}

UString TDvkCharRun::CopyText(int32_t ACP1, int32_t ACP2) const {
    // Turns the paragraph position ACP1 into an index counted from 1 within the stored text, and
    // takes ACP2 - ACP1 characters. For example, with StartPos 5, ACP1 7 and ACP2 9, the call is
    // CopyStr(FText, 3, 2).
    return CopyStr(FText, ACP1 - FStartPos + 1, ACP2 - ACP1);
}

char16_t TDvkCharRun::CPGetChar(int32_t Position) const {
    // Offset from 0 into the stored text; the caps transform of GetText is not applied.
    const int32_t i = Position - FStartPos;
    if (i < 0 || i >= Len()) return u'\0';
    return FText[static_cast<size_t>(i)];
}

char16_t TDvkCharRun::FirstChar() const {
    return FText.empty() ? u'\0' : FText.front();
}
char16_t TDvkCharRun::LastChar() const {
    return FText.empty() ? u'\0' : FText.back();
}

// Skips the rest of the current word, then the whitespace after it, and moves P to the character
// reached. For example, with StartPos 1, text "ab  cd" and P 1, P becomes 5 (the 'c') and the
// result is true. If the run ends in whitespace, P becomes EndPos and the result is false. A P
// outside the run returns false and leaves P unchanged.
bool TDvkCharRun::ScanCharNext(int32_t& P) const {
    int32_t i = P - FStartPos + 1;
    const int32_t n = Len();
    if (i < 1 || i > n) return false;
    while (i <= n && !IsWhiteSpaceChar(FText[static_cast<size_t>(i - 1)]))
        ++i;
    while (i <= n && IsWhiteSpaceChar(FText[static_cast<size_t>(i - 1)]))
        ++i;
    P = FStartPos + i - 1;
    return i <= n;
}

TDvkCharRun* TDvkCharRun::Next() const {
    // Null for a detached run, an unplaced run or the last run.
    if (!FParent || FIndex < 0 || FIndex + 1 >= FParent->Count()) return nullptr;
    return FParent->GetItems(FIndex + 1);
}

TDvkCharRun* TDvkCharRun::Prev() const {
    if (!FParent || FIndex <= 0 || FIndex > FParent->Count()) return nullptr;
    return FParent->GetItems(FIndex - 1);
}

TDvkCharRun* TDvkCharRun::First() const {
    return FParent ? FParent->First() : nullptr;
}
TDvkCharRun* TDvkCharRun::Last() const {
    return FParent ? FParent->Last() : nullptr;
}

bool TDvkCharRun::IsLineBreak() const {
    // The kind tests go by the object's class through dynamic_cast, not by Type_().
    auto* b = dynamic_cast<const TDvkCharRunBreak*>(this);
    return b && b->BreakType() == TDvkCharRunBreakType::acrbtLineBreak;
}

bool TDvkCharRun::IsPageBreak() const {
    auto* b = dynamic_cast<const TDvkCharRunBreak*>(this);
    return b && b->BreakType() == TDvkCharRunBreakType::acrbtPageBreak;
}

// The four note tests split on IsRef and IsEndnoteMark: a mark or a reference, and a footnote or
// an endnote.
bool TDvkCharRun::IsFootnote() const {
    auto* f = dynamic_cast<const TDvkCharRunFootnote*>(this);
    return f && !f->IsRef() && !f->IsEndnoteMark();
}

bool TDvkCharRun::IsFootnoteRef() const {
    auto* f = dynamic_cast<const TDvkCharRunFootnote*>(this);
    return f && f->IsRef() && !f->IsEndnoteMark();
}

bool TDvkCharRun::IsEndnote() const {
    auto* f = dynamic_cast<const TDvkCharRunFootnote*>(this);
    return f && !f->IsRef() && f->IsEndnoteMark();
}

bool TDvkCharRun::IsEndnoteRef() const {
    auto* f = dynamic_cast<const TDvkCharRunFootnote*>(this);
    return f && f->IsRef() && f->IsEndnoteMark();
}

// True only on the first marker of a complex-field chain; middle, last and single markers give
// false.
bool TDvkCharRun::IsComplexField() const {
    auto* l = dynamic_cast<const TDvkCharRunLinked*>(this);
    return l && l->LinkedType() == TDvkCharRunLinkedType::acrltComplexField &&
           l->Position() == TDvkCharRunLinkedPos::acrlpFirst;
}

bool TDvkCharRun::RevisionsCompatible(const TDvkCharRun& A, const TDvkCharRun& B) {
    // Two runs without revisions match; a run with a revision never matches one without.
    if (!A.FRevision && !B.FRevision) return true;
    if (!A.FRevision || !B.FRevision) return false;
    return A.FRevision->CanCombine(*B.FRevision);
}

// Only text or hyperlink runs of the same kind may join. Hyperlink runs must also point to the
// same link object.
bool TDvkCharRun::CanCombine(const TDvkCharRun& ACR) const {
    const TDvkCharRunType t = Type_();
    if (t != ACR.Type_()) return false;
    if (t != TDvkCharRunType::acrtText && t != TDvkCharRunType::acrtHyperlink) return false;
    if (t == TDvkCharRunType::acrtHyperlink && static_cast<const TDvkCharRunHyperlink&>(*this).Hyperlink() !=
                                                   static_cast<const TDvkCharRunHyperlink&>(ACR).Hyperlink())
        return false; // two adjacent links keep their own targets
    return RevisionsCompatible(*this, ACR);
}

// Stricter neighbour test: neither this run nor its neighbour may carry a revision, and the
// neighbour must not be a range marker. The neighbour's kind is otherwise left to CanCombine.
bool TDvkCharRun::CanCombineLeft() const {
    if (IsAtom() || FRevision) return false;
    const TDvkCharRun* p = Prev();
    return p && p->Type_() != TDvkCharRunType::acrtLinked && !p->FRevision;
}

bool TDvkCharRun::CanCombineRight() const {
    if (IsAtom() || FRevision) return false;
    const TDvkCharRun* n = Next();
    return n && n->Type_() != TDvkCharRunType::acrtLinked && !n->FRevision;
}

bool TDvkCharRun::CanCombineLeft(const TDvkCharRun& ACR) const {
    // Both sides must agree: this run joins leftwards and ACR joins rightwards.
    return CanCombine(ACR) && CanCombineLeft() && ACR.CanCombineRight();
}

bool TDvkCharRun::CanCombineRight(const TDvkCharRun& ACR) const {
    return CanCombine(ACR) && CanCombineRight() && ACR.CanCombineLeft();
}

TDvkCHPX* TDvkCharRun::AddCHPX() {
    // Created empty on first use over the document's master defaults; later calls return the same
    // bag.
    if (!FCHPX) FCHPX = std::make_unique<TDvkCHPX>(MasterCHPOf(FParent));
    return FCHPX.get();
}

// Falls back to the master bag when the run has none; null when the run is detached.
const TDvkCHPX* TDvkCharRun::EffectiveCHPX() const {
    if (FCHPX) return FCHPX.get();
    TDvkCHP* master = MasterCHPOf(FParent);
    return master ? master->CHPX() : nullptr;
}

void TDvkCharRun::SetCHPX(const TDvkCHPX* Value) {
    // Deleting first also moves the structure stamp when a bag existed. A null Value leaves the
    // run with no bag.
    DeleteCHPX();
    if (Value) FCHPX = CopyBag(FParent, *Value);
}

void TDvkCharRun::DeleteCHPX() {
    if (!FCHPX) return;
    FCHPX.reset();
    RevisionsChanged(); // a format revision may have gone with the set
}

void TDvkCharRun::DeleteCHPXIfEmpty() {
    if (!FCHPX) return;
    const int32_t n = FCHPX->Count();
    // A bag that holds only a revision entry counts as empty and is removed together with that
    // entry.
    if (n == 0 || (n == 1 && FCHPX->GetItemType(0) == static_cast<int32_t>(TDvkChpId::dvxciRevision)))
        DeleteCHPX();
}

void TDvkCharRun::RevisionsChanged() const {
    if (TDvkRootData* root = FParent ? FParent->RootData() : nullptr) root->StructureChanged();
}

void TDvkCharRun::InheritNextCHPXIfNil() {
    const TDvkCharRun* n = Next();
    // Runs only when this run has no bag; it takes an own copy of the neighbour's bag, not a
    // shared one.
    if (!FCHPX && n && n->FCHPX) FCHPX = CopyBag(FParent, *n->FCHPX);
}

void TDvkCharRun::InheritPrevCHPXIfNil() {
    const TDvkCharRun* p = Prev();
    if (!FCHPX && p && p->FCHPX) FCHPX = CopyBag(FParent, *p->FCHPX);
}

void TDvkCharRun::AddRevision(std::unique_ptr<TDvkRevisionData> ARevision) {
    // A null argument gives fresh default revision data. Any existing revision data is replaced.
    FRevision = ARevision ? std::move(ARevision) : std::make_unique<TDvkRevisionData>();
    RevisionsChanged();
}

void TDvkCharRun::RemoveRevision() {
    FRevision.reset();
    RevisionsChanged();
}

bool TDvkCharRun::HasEnabledRevision() const {
    return FRevision && FRevision->Enabled();
}

bool TDvkCharRun::ReadOnly() const {
    return FFlags & FlagBit(TDvkCharRunFlag::acrfReadOnly);
}

void TDvkCharRun::SetReadOnly(bool Value) {
    if (Value)
        FFlags |= FlagBit(TDvkCharRunFlag::acrfReadOnly);
    else
        FFlags &= static_cast<TDvkCharRunFlags>(~FlagBit(TDvkCharRunFlag::acrfReadOnly));
}

bool TDvkCharRun::DoNotCopy() const {
    return FFlags & FlagBit(TDvkCharRunFlag::acrfDoNotCopy);
}

void TDvkCharRun::SetDoNotCopy(bool Value) {
    if (Value)
        FFlags |= FlagBit(TDvkCharRunFlag::acrfDoNotCopy);
    else
        FFlags &= static_cast<TDvkCharRunFlags>(~FlagBit(TDvkCharRunFlag::acrfDoNotCopy));
}

bool TDvkCharRun::ReadOnlyActive() const {
    // The flag alone blocks nothing. Edits are refused only when the document's protection is
    // enforced, and never on a detached run.
    if (!ReadOnly() || !FParent || !FParent->RootData()) return false;
    const TDvkDOP* dop = FParent->RootData()->DOP();
    return dop && dop->Protection() && dop->Protection()->FEnforcement;
}

void TDvkCharRun::MakeDirty() {
    if (FParent) FParent->DirtyCR();
}

void TDvkCharRun::AssignBase(const TDvkCharRun& CR) {
    FText = CR.FText;
    FFlags = CR.FFlags;
    // StartPos is copied too, with no renumbering; Assign renumbers afterwards.
    FStartPos = CR.FStartPos;
    // Clearing first ensures that a source without a bag leaves none here.
    DeleteCHPX();
    if (CR.FCHPX) {
        FCHPX = std::make_unique<TDvkCHPX>(MasterCHPOf(FParent));
        FCHPX->Assign(CR.FCHPX.get(), StyleLinkOf(FParent), StyleLinkOf(CR.FParent));
    }
    // If CR has no revision, this run keeps the revision it already had.
    if (CR.FRevision) AddRevision(CR.FRevision->Clone());
}

void TDvkCharRun::Assign(const TDvkCharRun& CR) {
    AssignBase(CR);
    // Only a placed run reindexes its list.
    if (FParent && FIndex >= 0) FParent->Reindex();
}

// Unlike AssignBase, StartPos is not copied. The revision and bag are written only when the source
// has them.
void TDvkCharRun::CopyCommonInto(TDvkCharRun& ADest) const {
    if (FRevision) ADest.FRevision = FRevision->Clone();
    if (FCHPX) ADest.FCHPX = CopyBag(ADest.FParent, *FCHPX);
    ADest.FText = FText;
    ADest.FFlags = FFlags;
}

std::unique_ptr<TDvkCharRun> TDvkCharRun::Clone() const {
    // A detached run has no list to make its copy in.
    if (!FParent) throw Exception("Char run is not in a list");
    // CreateSame on the parent list builds an empty run of the same kind, which then receives the
    // shared members.
    std::unique_ptr<TDvkCharRun> copy = FParent->CreateSame(*this);
    CopyCommonInto(*copy);
    if (auto* g = dynamic_cast<const TDvkCharRunGraphic*>(this)) {
        auto* dest = static_cast<TDvkCharRunGraphic*>(copy.get());
        // The drawing object is copied deeply, with stores resolved in this run's own document.
        if (g->Graphic()) dest->SetGraphic(CopyGraphicFor(*g->Graphic(), RootDataOf(FParent), true));
        dest->SetFullWidth(g->FullWidth());
    }
    // A hyperlink copy was counted as a user of its link by CreateSame already.
    return copy;
}

std::unique_ptr<TDvkCharRun> TDvkCharRun::Clone(int32_t ACP1, int32_t ACP2) const {
    std::unique_ptr<TDvkCharRun> copy = Clone();
    // Tabs, breaks, markers, field characters and instructions keep their full stored text.
    if (ShowsItsTextType(Type_())) copy->FText = CopyText(ACP1, ACP2);
    return copy;
}

// ---- kinds -------------------------------------------------------------------------------------

// An atom's stored character is structure, not user text: it is stored even under enforced protection,
// so positions never depend on when protection was switched on.
TDvkCharRunTab::TDvkCharRunTab(TDvkCharRuns* AParent) : TDvkCharRun(AParent) {
    // Runs start read-only, so SetRawText stores the tab directly without the read-only test.
    SetRawText(u"\t");
}

TDvkCharRunBreak::TDvkCharRunBreak(TDvkCharRuns* AParent, TDvkCharRunBreakType ABreakType)
    : TDvkCharRun(AParent), FBreakType(ABreakType) {
    // A single NUL is stored; PlainRunText gives CRLF or nothing in its place.
    SetRawText(UString(1, u'\0'));
}

bool TDvkCharRunBreak::IsTextBreak() const {
    switch (FBreakType) {
    case TDvkCharRunBreakType::acrbtLineBreak:
    case TDvkCharRunBreakType::acrbtPageBreak:
    case TDvkCharRunBreakType::acrbtColumn:
        return true;
    case TDvkCharRunBreakType::acrbMarker:
    case TDvkCharRunBreakType::acrbtSeparator:
    case TDvkCharRunBreakType::acrbtContinuationSeparator:
        return false;
    }
    return false;
}

void TDvkCharRunBreak::Assign(const TDvkCharRun& CR) {
    TDvkCharRun::Assign(CR);
    // The break type and id are copied only when CR is itself a break.
    if (auto* b = dynamic_cast<const TDvkCharRunBreak*>(&CR)) {
        FBreakType = b->FBreakType;
        FId = b->FId;
    }
}

TDvkCharRunGraphic::TDvkCharRunGraphic(TDvkCharRuns* AParent, std::unique_ptr<TDvkGraphicObj> AGraphic)
    : TDvkCharRun(AParent) {
    // SetGraphic is called first so the object's owner is this run; "\b" is the placeholder
    // character.
    SetGraphic(std::move(AGraphic));
    SetRawText(u"\b");
}

TDvkCharRunGraphic::~TDvkCharRunGraphic() = default;

void TDvkCharRunGraphic::Assign(const TDvkCharRun& CR) {
    TDvkCharRun::Assign(CR);
    auto* g = dynamic_cast<const TDvkCharRunGraphic*>(&CR);
    // The guard keeps a self-assignment from replacing the object with a copy of itself. A source
    // without an object leaves this run's object in place.
    if (!g || g == this) return;
    if (g->Graphic()) SetGraphic(CopyGraphicFor(*g->Graphic(), RootDataOf(FParent), true));
    FFullWidth = g->FFullWidth;
}

std::unique_ptr<TDvkGraphicObj> TDvkCharRunGraphic::TakeGraphic() {
    return std::move(FGraphic);
}

void TDvkCharRunGraphic::SetGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic) {
    // The previous object is freed here by the unique_ptr.
    FGraphic = std::move(AGraphic);
    if (FGraphic) FGraphic->SetOwner(this);
}

TDvkCharRunPicture::TDvkCharRunPicture(TDvkCharRuns* AParent, std::string AData, TDvkPictureType APictType)
    : TDvkCharRun(AParent), FOrigdata(std::move(AData)),
      FOrigType(FOrigdata.empty() ? TDvkPictureType::aptUnknown : APictType) {
    SetRawText(u"\b");
}

void TDvkCharRunPicture::Assign(const TDvkCharRun& CR) {
    TDvkCharRun::Assign(CR);
    // Only the picture type is copied here.
    if (auto* p = dynamic_cast<const TDvkCharRunPicture*>(&CR)) FOrigType = p->FOrigType;
}

TDvkCharRunHyperlink::TDvkCharRunHyperlink(TDvkCharRuns* AParent, const TDvkCHPX* AList,
                                           TDvkHyperlink* AHyperlink)
    : TDvkCharRun(AParent, AList), FHyperlink(AHyperlink) {}

TDvkCharRunHyperlink::~TDvkCharRunHyperlink() {
    // Balances the use count raised by the list's AddHyperlink.
    if (FHyperlink) FHyperlink->Release();
}

// Marks this run as first, clears the last flag on it and on each hyperlink run that directly
// follows, and sets the flag on the final one only when a non-hyperlink run comes after. For
// example, in [H1 H2 T], H2 becomes last. In [H1 H2] at the end of the list, no run is marked
// last.
void TDvkCharRunHyperlink::TagFirstLast() {
    FHLinkFirst = true;
    TDvkCharRun* n = Next();
    if (!n) {
        FHLinkLast = true;
        return;
    }
    FHLinkLast = false;
    TDvkCharRun* last = this;
    while (n && n->Type_() == TDvkCharRunType::acrtHyperlink) {
        static_cast<TDvkCharRunHyperlink*>(n)->FHLinkLast = false;
        last = n;
        n = n->Next();
    }
    if (n && last->Type_() == TDvkCharRunType::acrtHyperlink)
        static_cast<TDvkCharRunHyperlink*>(last)->FHLinkLast = true;
}

TDvkCharRunSimpleField::TDvkCharRunSimpleField(TDvkCharRuns* AParent, const TDvkCHPX* AList,
                                               TDvkSimpleField* ASimpField, bool AOwnsField)
    : TDvkCharRun(AParent, AList), FSimpField(ASimpField) {
    if (!ASimpField) return;
    // Requires the field to be shareable through weak_from_this. If a shared_ptr already holds the
    // field, the run joins in that ownership.
    FShared = ASimpField->weak_from_this().lock();
    // Only an unheld field with AOwnsField gets a new owning shared_ptr. Otherwise FShared stays
    // empty and the caller keeps the field.
    if (!FShared && AOwnsField) FShared.reset(ASimpField);
}

bool TDvkCharRunSimpleField::OwnsField() const {
    // For example, in [F(a) F(a) F(b)], the first and third runs own their field and the second
    // does not.
    const TDvkCharRun* before = Prev();
    return !before || before->Type_() != TDvkCharRunType::acrtSimpleField ||
           static_cast<const TDvkCharRunSimpleField*>(before)->FSimpField != FSimpField;
}

void TDvkCharRunSimpleField::ShareField(TDvkSimpleField* AField) {
    FSimpField = AField;
    // A field not held by any shared_ptr leaves FShared empty, so this run does not keep it alive.
    FShared = AField ? AField->weak_from_this().lock() : nullptr;
}

// Skips the continuation runs of fields and returns the first run after them, which may be the
// first run of another field.
TDvkCharRun* TDvkCharRunSimpleField::NextNotField() const {
    TDvkCharRun* n = Next();
    while (n && n->Type_() == TDvkCharRunType::acrtSimpleField &&
           !static_cast<TDvkCharRunSimpleField*>(n)->OwnsField())
        n = n->Next();
    return n;
}

// Deletes the continuation runs that follow this one.
void TDvkCharRunSimpleField::DeleteText() {
    TDvkCharRun* n = Next();
    while (n && n->Type_() == TDvkCharRunType::acrtSimpleField &&
           !static_cast<TDvkCharRunSimpleField*>(n)->OwnsField()) {
        const int32_t i = n->Index();
        FParent->Delete(i);
        // Slot i is read again because each deletion moves the later runs one place left.
        n = i < FParent->Count() ? FParent->GetItems(i) : nullptr;
        if (n && n->Index() != i) break; // a protected run was kept
    }
}

// ---- linked runs -------------------------------------------------------------------------------

TDvkCharRunLinked::TDvkCharRunLinked(TDvkCharRuns* AParent, const TDvkCHPX* ACHPX, TDvkLinkedObject* AField,
                                     TDvkCharRunLinkedType AType)
    : TDvkCharRun(AParent, ACHPX), FField(AField), FLinkedType(AType), FOwnsField(AField != nullptr) {
    // Ownership and the owner link apply only when an object is given.
    if (FField) FField->SetOwnerRun(this);
}

TDvkCharRunLinked::TDvkCharRunLinked(TDvkCharRuns* AParent, const TDvkCHPX* ACHPX, TDvkLogPara* APara)
    : TDvkCharRun(AParent, ACHPX), FField(nullptr), FParaObj(APara),
      FLinkedType(TDvkCharRunLinkedType::acrltRevision), FOwnsField(false) {}

TDvkCharRunLinked::~TDvkCharRunLinked() {
    // The range keeps to the markers that stay, so it never refers to a freed run.
    if (TDvkFieldSelectionImpl* sel = RunSelectionOf(GetFirst()->FField))
        sel->ForgetRun(this, FLinkedNext, FLinkedPrev);
    // Unlinking follows the selection step above, while the chain was still intact. FreeField at
    // the end frees the object only if this run still owns it.
    switch (Position()) {
    case TDvkCharRunLinkedPos::acrlpFirst:
        // The next run of the chain takes over the object and the duty to free it.
        if (FField && FOwnsField) {
            // Clears whatever object the next run referred to, freeing it if that run owned it,
            // before handing this run's object over.
            FLinkedNext->SetField(nullptr, false);
            FLinkedNext->FField = FField;
            FLinkedNext->FOwnsField = true;
            FField->SetOwnerRun(FLinkedNext);
            FField = nullptr;
            FOwnsField = false;
        }
        FLinkedNext->FLinkedPrev = nullptr;
        break;
    case TDvkCharRunLinkedPos::acrlpMiddle:
        FLinkedPrev->FLinkedNext = FLinkedNext;
        FLinkedNext->FLinkedPrev = FLinkedPrev;
        break;
    case TDvkCharRunLinkedPos::acrlpLast:
        FLinkedPrev->FLinkedNext = nullptr;
        break;
    case TDvkCharRunLinkedPos::acrlpSingle:
        break;
    }
    FreeField();
}

// The members are cleared before delete, so this run no longer refers to the object while it is
// being freed.
void TDvkCharRunLinked::FreeField() {
    if (FField && FOwnsField) {
        TDvkLinkedObject* obj = FField;
        FField = nullptr;
        FOwnsField = false;
        obj->SetOwnerRun(nullptr);
        delete obj;
    }
}

void TDvkCharRunLinked::DetachLinkedObject(TDvkLinkedObject& obj) {
    // Forget the object in every run of the chain that refers to it; the caller frees it.
    for (TDvkCharRunLinked* r = GetFirst(); r; r = r->FLinkedNext) {
        if (r->FField == &obj) {
            r->FField = nullptr;
            r->FOwnsField = false;
        }
    }
    obj.SetOwnerRun(nullptr);
}

void TDvkCharRunLinked::SetField(TDvkLinkedObject* AField, bool AOwns) {
    // Setting the same object again keeps it alive and only updates the ownership flag. For a null
    // AField, AOwns is ignored.
    if (FField != AField) FreeField();
    FField = AField;
    FOwnsField = AField && AOwns;
    if (FField && FOwnsField) FField->SetOwnerRun(this);
}

// Position is derived only from the two neighbour links.
TDvkCharRunLinkedPos TDvkCharRunLinked::Position() const {
    if (FLinkedPrev && FLinkedNext) return TDvkCharRunLinkedPos::acrlpMiddle;
    if (FLinkedNext) return TDvkCharRunLinkedPos::acrlpFirst;
    if (FLinkedPrev) return TDvkCharRunLinkedPos::acrlpLast;
    return TDvkCharRunLinkedPos::acrlpSingle;
}

TDvkCharRunLinked* TDvkCharRunLinked::GetFirst() {
    TDvkCharRunLinked* r = this;
    while (r->FLinkedPrev)
        r = r->FLinkedPrev;
    return r;
}

TDvkCharRunLinked* TDvkCharRunLinked::GetLast() {
    TDvkCharRunLinked* r = this;
    while (r->FLinkedNext)
        r = r->FLinkedNext;
    return r;
}

// For example, a start marker linked to an end marker gives 2.
int32_t TDvkCharRunLinked::LinkSpan() {
    int32_t n = 0;
    for (TDvkCharRunLinked* r = GetFirst(); r; r = r->FLinkedNext)
        ++n;
    return n;
}

// Appends ANew at the end of the chain, whichever run of the chain is called; ANew's own next link
// is left as it is.
TDvkCharRunLinked* TDvkCharRunLinked::LinkAfterLast(TDvkCharRunLinked* ANew) {
    TDvkCharRunLinked* last = GetLast();
    last->FLinkedNext = ANew;
    ANew->FLinkedPrev = last;
    return ANew;
}

TDvkCharRunLinked* TDvkCharRunLinked::AddNext(const TDvkCHPX* ACHPX, TDvkCharRuns* ARuns) {
    // The new marker has no object of its own and the same linked type. If it gets no bag, it
    // inherits the bag of the run before it in ARuns.
    TDvkCharRunLinked* r = ARuns->AddLinked(ACHPX, static_cast<TDvkLinkedObject*>(nullptr), FLinkedType);
    LinkAfterLast(r);
    r->InheritPrevCHPXIfNil();
    return r;
}

TDvkCharRunLinked* TDvkCharRunLinked::AddNext(const TDvkCHPX* ACHPX, TDvkCharRuns* ARuns,
                                              TDvkLogPara* APara) {
    TDvkCharRunLinked* r = AddNext(ACHPX, ARuns);
    r->FParaObj = APara;
    return r;
}

TDvkCharRunLinked* TDvkCharRunLinked::InsertNext(TDvkCharRuns* ARuns, int32_t AIndex) {
    // Unlike AddNext, no bag is inherited.
    return LinkAfterLast(ARuns->InsertLinked(static_cast<TDvkLinkedObject*>(nullptr), AIndex, FLinkedType));
}

TDvkCharRunLinked* TDvkCharRunLinked::InsertNext(TDvkCharRuns* ARuns, int32_t AIndex, TDvkLogPara* APara) {
    TDvkCharRunLinked* r = InsertNext(ARuns, AIndex);
    r->FParaObj = APara;
    return r;
}

TDvkBookmark* TDvkCharRunLinked::AsBookmark() const {
    // Each As cast gives null when the object is absent or of another kind; AsPara returns the
    // paragraph of move-range marks.
    return dynamic_cast<TDvkBookmark*>(FField);
}
TDvkPermission* TDvkCharRunLinked::AsPermission() const {
    return dynamic_cast<TDvkPermission*>(FField);
}
TDvkComment* TDvkCharRunLinked::AsComment() const {
    return dynamic_cast<TDvkComment*>(FField);
}
TDvkComplexField* TDvkCharRunLinked::AsComplex() const {
    return dynamic_cast<TDvkComplexField*>(FField);
}
TDvkLogPara* TDvkCharRunLinked::AsPara() const {
    return FParaObj;
}

TDvkCHPX* TDvkCharRunLinked::TextCHPX() {
    TDvkCharRunLinked* first = GetFirst();
    TDvkCharRunLinked* last = GetLast();
    // When the chain spans other lists, only the first marker's own list is searched, from that
    // marker to its end, because Next stays within one list.
    if (first->Parent() != FParent || last->Parent() != FParent) {
        for (TDvkCharRun* r = first; r; r = r->Next())
            if (r->Type_() == TDvkCharRunType::acrtText) return r->CHPX();
        return nullptr;
    }
    // Same list: the runs between the first and last marker are scanned by index, and the first
    // text run's bag is returned.
    for (int32_t i = first->Index(); i <= last->Index() && i < FParent->Count(); ++i) {
        TDvkCharRun* r = FParent->GetItems(i);
        if (r->Type_() == TDvkCharRunType::acrtText) return r->CHPX();
    }
    return nullptr;
}

// ---- notes -------------------------------------------------------------------------------------

TDvkCharRunFootnote::TDvkCharRunFootnote(TDvkCharRuns* AParent, bool AIsRef)
    : TDvkCharRun(AParent), FIsRef(AIsRef) {
    // "0" is only a stored placeholder; the shown number comes from GetText.
    SetRawText(u"0");
}

TDvkCharRunFootnote::~TDvkCharRunFootnote() {
    if (FFootnote) FFootnote->Detach(*this);
}

bool TDvkCharRunFootnote::PlacesNote() const {
    return FFootnote && FFootnote->Reference() == this;
}

void TDvkCharRunFootnote::SetFootnote(TDvkFootnoteBaseItem* AValue) {
    // The early return keeps a run from being attached twice to the same item.
    if (AValue == FFootnote) return;
    // For example, moving from the note with index 8 ("9") to index 9 ("10") changes the length
    // from 1 to 2, so the later runs move.
    const int32_t before = ShownLen();
    if (FFootnote) FFootnote->Detach(*this);
    FFootnote = AValue;
    if (FFootnote) FFootnote->Attach(*this);
    if (ShownLen() != before) ShownLenChanged();
}

TDvkFootnoteBaseItem::~TDvkFootnoteBaseItem() {
    // A run that outlives its note shows "?" and keeps the positions after it right.
    const std::vector<TDvkCharRunFootnote*> runs = std::move(FShownBy);
    FShownBy.clear();
    for (TDvkCharRunFootnote* run : runs) {
        const int32_t before = run->ShownLen();
        run->FFootnote = nullptr;
        if (run->ShownLen() != before) run->ShownLenChanged();
    }
}

void TDvkFootnoteBaseItem::Attach(TDvkCharRunFootnote& ARun) {
    // FSlot records the run's place so that Detach works in constant time.
    ARun.FSlot = FShownBy.size();
    FShownBy.push_back(&ARun);
}

// Precondition: ARun is in FShownBy. For example, detaching A from [A, B, C] moves C into slot 0
// and leaves [C, B]. Detaching the last run assigns the run to its own slot and then pops it.
void TDvkFootnoteBaseItem::Detach(TDvkCharRunFootnote& ARun) {
    if (FCharRun == &ARun) FCharRun = nullptr;
    if (FReference == &ARun) FReference = nullptr;
    // The last run takes the leaving one's place, so leaving costs the same however many runs show it.
    TDvkCharRunFootnote* last = FShownBy.back();
    FShownBy[ARun.FSlot] = last;
    last->FSlot = ARun.FSlot;
    FShownBy.pop_back();
}

void TDvkFootnoteBaseItem::SetIndex(int32_t Value) {
    const int32_t before = ShownLen();
    FIndex = Value;
    // Runs are told only when the digit count changes: index 8 to 9 (shown 9 to 10) notifies them,
    // index 3 to 4 does not.
    if (ShownLen() == before) return;
    for (TDvkCharRunFootnote* run : FShownBy)
        run->ShownLenChanged();
}

int32_t TDvkFootnoteBaseItem::ShownLen() const {
    // The sum is computed in 64 bits so that an index of INT32_MAX does not overflow. For example,
    // FIndex 99 shows "100", which is 3 digits. FIndex -5 shows "-4", counted as 2 to match the
    // sign that std::to_string writes.
    int64_t n = static_cast<int64_t>(FIndex) + 1;
    int32_t digits = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++digits;
    return digits;
}

TDvkCharRunType TDvkCharRunFootnote::Type_() const {
    return FIsRef ? TDvkCharRunType::acrtFootnoteRef : TDvkCharRunType::acrtFootnote;
}

UString TDvkCharRunFootnote::GetText() const {
    if (!FFootnote) return u"?";
    // The number is widened to 64 bits before adding 1, matching ShownLen.
    return FromUtf8(std::to_string(static_cast<int64_t>(FFootnote->Index()) + 1));
}

int32_t TDvkCharRunFootnote::ShownLen() const {
    // Without a note, the "?" is one character long.
    return FFootnote ? FFootnote->ShownLen() : 1;
}

// Reads the shown number, not the stored "0". For example, with note index 11 ("12") and StartPos
// 20, position 21 gives '2'.
char16_t TDvkCharRunFootnote::CPGetChar(int32_t Position) const {
    const int32_t i = Position - FStartPos;
    if (i < 0 || i >= ShownLen()) return u'\0';
    return GetText()[static_cast<size_t>(i)];
}
