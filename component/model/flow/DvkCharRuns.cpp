/*
 * Holds the character runs of one paragraph and keeps each run's StartPos equal to 1 plus the
 * shown lengths of the runs before it. Runs are added and inserted through AppendRun or InsertRun,
 * which set the run's parent to this list before the base index list takes ownership. Each
 * notification the base list raises is also reported to the root data as a structure change. Run
 * changes go up to the owner paragraph only while one is attached. Copying builds a matching empty
 * run with CreateSame and then assigns the source into it. Joining, splitting, deleting, finding
 * and character walking all work on those positions.
 */
#include "component/model/flow/DvkCharRuns.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkLogPara.h"

namespace {

// Returns the text after the last dot. It returns empty when there is no dot, or when the last dot
// lies before the last slash or backslash. For example, "dir/pic.png" gives "png", while "a.b/pic"
// gives empty.
UString ExtensionOf(const std::string& AFilename) {
    const size_t dot = AFilename.find_last_of('.');
    const size_t slash = AFilename.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return UString();
    return FromUtf8(AFilename.substr(dot + 1));
}

} // namespace

// Each call gives a new name in the process, zero-padded to eight digits: the first call gives
// "_Toc00000001".
UString NextTocBookmarkName() {
    // One counter per process, raised before each use.
    static int32_t counter = 0;
    ++counter;
    char buf[32];
    std::snprintf(buf, sizeof buf, "_Toc%.8d", counter);
    return FromUtf8(buf);
}

TDvkCharRuns::TDvkCharRuns(TDvkRootData* ARootData) : FRootData(ARootData) {}

TDvkCharRuns::~TDvkCharRuns() {
    // The runs report to their paragraph while they are freed; detach it first.
    FOwnerPara = nullptr;
    SetUpdating(true);
    TDvkIndexObjectList::Clear();
    if (FRootData) FRootData->StructureChanged(); // also a list that held no run: its paragraph goes
}

// The base list handles the change first, so the root sees the list after the change.
void TDvkCharRuns::Notify(TDvkIndexObject* AItem, int32_t APos, TDvkListNotification AAction) {
    TDvkIndexObjectList::Notify(AItem, APos, AAction);
    if (FRootData) FRootData->StructureChanged();
}

// The static cast holds because runs enter only through the run-typed adding and inserting
// methods.
TDvkCharRun* TDvkCharRuns::GetItems(int32_t Index) const {
    return static_cast<TDvkCharRun*>(TDvkIndexObjectList::GetItems(Index));
}

// Both neighbour lookups accept null and return null for it.
TDvkCharRun* TDvkCharRuns::Next(const TDvkCharRun* CR) const {
    return CR ? CR->Next() : nullptr;
}
TDvkCharRun* TDvkCharRuns::Prev(const TDvkCharRun* CR) const {
    return CR ? CR->Prev() : nullptr;
}

// After the base list renumbers indices, start positions are recomputed from AFirst. They start at
// 1 when AFirst is 0, otherwise at the end of the run before. Shown lengths 3, 0, 2 give starts 1,
// 4, 4. A negative AFirst counts as 0, and an AFirst past the end changes no position.
void TDvkCharRuns::ReindexFrom(int32_t AFirst) {
    TDvkIndexObjectList::ReindexFrom(AFirst);
    const int32_t n = Count();
    if (AFirst < 0) AFirst = 0;
    int32_t pos = 1;
    if (AFirst > 0 && AFirst <= n) {
        const TDvkCharRun* prev = RunAt(AFirst - 1);
        pos = prev->StartPos() + prev->ShownLen();
    }
    for (int32_t i = AFirst; i < n; ++i) {
        TDvkCharRun* r = RunAt(i);
        r->SetStartPos(pos);
        pos += r->ShownLen();
    }
}

// The run at AIndex keeps its own start, and only the runs after it are shifted. If that run grew
// from 3 to 5 shown characters, each later run moves 2 forward. An index outside the list does
// nothing.
void TDvkCharRuns::UpdateStartPos(int32_t AIndex) {
    const int32_t n = Count();
    if (AIndex < 0 || AIndex >= n) return;
    int32_t pos = RunAt(AIndex)->StartPos() + RunAt(AIndex)->ShownLen();
    for (int32_t i = AIndex + 1; i < n; ++i) {
        RunAt(i)->SetStartPos(pos);
        pos += RunAt(i)->ShownLen();
    }
}

// Both forwards are no-ops once FOwnerPara is cleared, as the destructor does before freeing runs.
void TDvkCharRuns::DirtyCR() {
    if (FOwnerPara) FOwnerPara->ReportDirty();
}

void TDvkCharRuns::RunChanged(TDvkCharRun* ARun, TDvkCharRunChange AChange) {
    if (FOwnerPara) FOwnerPara->RunChanged(ARun, AChange);
}

// The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The list
// owns the run, and the pointer stays usable while the run is in it.
template <class T> T* TDvkCharRuns::AppendRun(std::unique_ptr<T> ARun) {
    T* raw = ARun.get();
    raw->SetParent(this);
    TDvkIndexObjectList::Add(std::unique_ptr<TDvkIndexObject>(std::move(ARun)));
    return raw;
}

template <class T> T* TDvkCharRuns::InsertRun(int32_t AIndex, std::unique_ptr<T> ARun) {
    T* raw = ARun.get();
    raw->SetParent(this);
    TDvkIndexObjectList::Insert(AIndex, std::unique_ptr<TDvkIndexObject>(std::move(ARun)));
    return raw;
}

// ---- appending ---------------------------------------------------------------------------------

TDvkCharRun* TDvkCharRuns::Add() {
    return AppendRun(std::make_unique<TDvkCharRun>(this));
}
TDvkCharRun* TDvkCharRuns::Add(const TDvkCHPX* List) {
    return AppendRun(std::make_unique<TDvkCharRun>(this, List));
}
TDvkCharRunTab* TDvkCharRuns::AddTab() {
    return AppendRun(std::make_unique<TDvkCharRunTab>(this));
}

TDvkCharRunBreak* TDvkCharRuns::AddBreak(TDvkCharRunBreakType ABreakType) {
    return AppendRun(std::make_unique<TDvkCharRunBreak>(this, ABreakType));
}

// A marker is a break run of marker type carrying AId; FindMarker looks it up by that id.
TDvkCharRunBreak* TDvkCharRuns::AddMarker(int32_t AId) {
    auto r = std::make_unique<TDvkCharRunBreak>(this, TDvkCharRunBreakType::acrbMarker);
    r->SetId(AId);
    return AppendRun(std::move(r));
}

// AIsRef chooses a reference rather than a mark, and AEndnote chooses the endnote kind. A negative
// AIndex appends; any other value inserts there. All eight footnote and endnote adders and
// inserters go through here.
TDvkCharRunFootnote* TDvkCharRuns::NewNote(bool AIsRef, bool AEndnote, int32_t AIndex) {
    auto r = std::make_unique<TDvkCharRunFootnote>(this, AIsRef);
    r->MakeEndnote(AEndnote);
    return AIndex < 0 ? AppendRun(std::move(r)) : InsertRun(AIndex, std::move(r));
}

TDvkCharRunFootnote* TDvkCharRuns::AddFootnote() {
    return NewNote(false, false, -1);
}
TDvkCharRunFootnote* TDvkCharRuns::AddFootnoteRef() {
    return NewNote(true, false, -1);
}
TDvkCharRunFootnote* TDvkCharRuns::AddEndnote() {
    return NewNote(false, true, -1);
}
TDvkCharRunFootnote* TDvkCharRuns::AddEndnoteRef() {
    return NewNote(true, true, -1);
}

TDvkCharRunHyperlink* TDvkCharRuns::AddHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink) {
    // The hyperlink's use is taken before the run that refers to it is made.
    if (AHyperlink) AHyperlink->Use();
    return AppendRun(std::make_unique<TDvkCharRunHyperlink>(this, ACHPX, AHyperlink));
}

TDvkCharRunSimpleField* TDvkCharRuns::AddSimpleField(const TDvkCHPX* ACHPX, TDvkSimpleField* ASimpField,
                                                     bool AOwnsField) {
    return AppendRun(std::make_unique<TDvkCharRunSimpleField>(this, ACHPX, ASimpField, AOwnsField));
}

TDvkCharRunLinked* TDvkCharRuns::AddLinked(const TDvkCHPX* ACHPX, TDvkLinkedObject* AField,
                                           TDvkCharRunLinkedType AType) {
    return AppendRun(std::make_unique<TDvkCharRunLinked>(this, ACHPX, AField, AType));
}

TDvkCharRunLinked* TDvkCharRuns::AddLinked(const TDvkCHPX* ACHPX, TDvkLogPara* APara) {
    return AppendRun(std::make_unique<TDvkCharRunLinked>(this, ACHPX, APara));
}

// The run takes ownership of the graphic object.
TDvkCharRunGraphic* TDvkCharRuns::AddGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic) {
    return AppendRun(std::make_unique<TDvkCharRunGraphic>(this, std::move(AGraphic)));
}

// Wraps the picture in a picture graphic object, which then goes through the owning overload.
TDvkCharRunGraphic* TDvkCharRuns::AddGraphic(TDvkPicture* APicture) {
    return AddGraphic(std::make_unique<TDvkGraphicPicture>(APicture));
}

TDvkCharRunPicture* TDvkCharRuns::AddPicture(std::string AData, TDvkPictureType APictType) {
    return AppendRun(std::make_unique<TDvkCharRunPicture>(this, std::move(AData), APictType));
}

TDvkCharRunPicture* TDvkCharRuns::AddPicture(const std::string& AFilename) {
    // An unknown extension gives a run with no data and unknown type, and the file is never
    // opened.
    const TDvkPictureType kind = PictureTypeFromExt(ExtensionOf(AFilename));
    if (kind == TDvkPictureType::aptUnknown) return AddPicture(std::string(), kind);
    std::ifstream in(AFilename, std::ios::binary);
    // An unreadable file throws, and no run is added.
    if (!in) throw Exception(u"Can not open file: " + FromUtf8(AFilename));
    // Reads the whole file as binary bytes into the run's data.
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return AddPicture(std::move(data), kind);
}

TDvkCharRunFldChar* TDvkCharRuns::AddFldChar(TDvkCharRunFldCharType AType) {
    auto r = std::make_unique<TDvkCharRunFldChar>(this);
    r->SetFldCharType(AType);
    return AppendRun(std::move(r));
}

// AId is stored with the instruction; AddTOCItem passes the bookmark name there.
TDvkCharRunInstrText* TDvkCharRuns::AddInstrText(const UString& AInstr, const UString& AId) {
    auto r = std::make_unique<TDvkCharRunInstrText>(this);
    r->SetInstrText(AInstr);
    r->SetInstrId(AId);
    return AppendRun(std::move(r));
}

TDvkCharRun* TDvkCharRuns::Add(std::unique_ptr<TDvkCharRun> ACR) {
    return AppendRun(std::move(ACR));
}

// Removes the runs from AIndex to the end and returns them in list order; a negative AIndex takes
// all of them. With five runs and AIndex 3, index 4 and then index 3 are extracted, and the
// reversal gives [3, 4]. Each taken run gets index -1, but its parent stays this list until the
// receiver's AppendRun sets it.
std::vector<std::unique_ptr<TDvkCharRun>> TDvkCharRuns::TakeFrom(int32_t AIndex) {
    // From the back, so each removal is O(1); the caller gets the runs in list order.
    std::vector<std::unique_ptr<TDvkCharRun>> taken;
    while (Count() > std::max(AIndex, 0)) {
        auto item = Extract(Count() - 1);
        auto* run = static_cast<TDvkCharRun*>(item.release());
        run->SetIndex(-1);
        taken.emplace_back(run);
    }
    return {std::make_move_iterator(taken.rbegin()), std::make_move_iterator(taken.rend())};
}

// Moves every run of ACRs to the end of this list and leaves ACRs empty. Passing the list itself
// does nothing.
void TDvkCharRuns::Add(TDvkCharRuns&& ACRs) {
    if (&ACRs == this) return;
    for (auto& run : ACRs.TakeFrom(0))
        AppendRun(std::move(run));
}

// ---- inserting ---------------------------------------------------------------------------------

TDvkCharRun* TDvkCharRuns::Insert(int32_t AIndex) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRun>(this));
}

TDvkCharRun* TDvkCharRuns::Insert(int32_t AIndex, const TDvkCHPX* AList) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRun>(this, AList));
}

TDvkCharRun* TDvkCharRuns::Insert(int32_t AIndex, std::unique_ptr<TDvkCharRun> ACR) {
    return InsertRun(AIndex, std::move(ACR));
}

TDvkCharRunTab* TDvkCharRuns::InsertTab(int32_t AIndex) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRunTab>(this));
}

TDvkCharRunBreak* TDvkCharRuns::InsertBreak(TDvkCharRunBreakType ABreakType, int32_t AIndex) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRunBreak>(this, ABreakType));
}

TDvkCharRunBreak* TDvkCharRuns::InsertMarker(int32_t AId, int32_t AIndex) {
    auto r = std::make_unique<TDvkCharRunBreak>(this, TDvkCharRunBreakType::acrbMarker);
    r->SetId(AId);
    return InsertRun(AIndex, std::move(r));
}

TDvkCharRunFootnote* TDvkCharRuns::InsertFootnote(int32_t AIndex) {
    return NewNote(false, false, AIndex);
}
TDvkCharRunFootnote* TDvkCharRuns::InsertFootnoteRef(int32_t AIndex) {
    return NewNote(true, false, AIndex);
}
TDvkCharRunFootnote* TDvkCharRuns::InsertEndnote(int32_t AIndex) {
    return NewNote(false, true, AIndex);
}
TDvkCharRunFootnote* TDvkCharRuns::InsertEndnoteRef(int32_t AIndex) {
    return NewNote(true, true, AIndex);
}

TDvkCharRunHyperlink* TDvkCharRuns::InsertHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink,
                                                    int32_t AIndex) {
    if (AHyperlink) AHyperlink->Use();
    return InsertRun(AIndex, std::make_unique<TDvkCharRunHyperlink>(this, ACHPX, AHyperlink));
}

TDvkCharRunSimpleField* TDvkCharRuns::InsertSimpleField(const TDvkCHPX* ACHPX, TDvkSimpleField* ASimpField,
                                                        bool AOwnsField, int32_t AIndex) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRunSimpleField>(this, ACHPX, ASimpField, AOwnsField));
}

TDvkCharRunLinked* TDvkCharRuns::InsertLinked(TDvkLinkedObject* AField, int32_t AIndex,
                                              TDvkCharRunLinkedType AType) {
    // Unlike AddLinked, the inserted linked run gets no character properties.
    return InsertRun(AIndex, std::make_unique<TDvkCharRunLinked>(this, nullptr, AField, AType));
}

TDvkCharRunLinked* TDvkCharRuns::InsertLinked(TDvkLogPara* APara, int32_t AIndex) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRunLinked>(this, nullptr, APara));
}

TDvkCharRunGraphic* TDvkCharRuns::InsertGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic, int32_t AIndex) {
    return InsertRun(AIndex, std::make_unique<TDvkCharRunGraphic>(this, std::move(AGraphic)));
}

TDvkCharRunGraphic* TDvkCharRuns::InsertGraphic(TDvkPicture* APicture, int32_t AIndex) {
    return InsertGraphic(std::make_unique<TDvkGraphicPicture>(APicture), AIndex);
}

// ---- field builders ----------------------------------------------------------------------------

TDvkCharRunFldChar* TDvkCharRuns::AddComplexField(const UString& AText, const UString& ACode) {
    // Appends five runs: begin, the instruction with a space on each side, separate, a text run
    // with AText, and end. It returns the begin run. ACode "PAGE" gives the instruction " PAGE ".
    TDvkCharRunFldChar* first = AddFldChar(TDvkCharRunFldCharType::acrfctBegin);
    AddInstrText(u" " + ACode + u" ");
    AddFldChar(TDvkCharRunFldCharType::acrfctSeparate);
    Add()->SetRawText(AText);
    AddFldChar(TDvkCharRunFldCharType::acrfctEnd);
    return first;
}

// The first argument is not used. The field stays open after the separate run, so AddTOCItem
// entries must follow and EndTOC must close it.
TDvkCharRunFldChar* TDvkCharRuns::BeginTOC(const UString&, const UString& ACode) {
    TDvkCharRunFldChar* first = AddFldChar(TDvkCharRunFldCharType::acrfctBegin);
    AddInstrText(u" TOC " + ACode + u" ");
    AddFldChar(TDvkCharRunFldCharType::acrfctSeparate);
    return first;
}

TDvkCharRunFldChar* TDvkCharRuns::EndTOC() {
    return AddFldChar(TDvkCharRunFldCharType::acrfctEnd);
}

// Appends a text run and a tab, then a nested PAGEREF field whose result text is "0". The
// instruction and its id both carry a fresh bookmark name; the first call gives " PAGEREF
// _Toc00000001 \h ". It returns the begin run of that nested field.
TDvkCharRunFldChar* TDvkCharRuns::AddTOCItem(const UString& AText) {
    Add()->SetRawText(AText);
    AddTab();
    TDvkCharRunFldChar* first = AddFldChar(TDvkCharRunFldCharType::acrfctBegin);
    const UString name = NextTocBookmarkName();
    AddInstrText(u" PAGEREF " + name + u" \\h ", name);
    AddFldChar(TDvkCharRunFldCharType::acrfctSeparate);
    Add()->SetRawText(u"0");
    AddFldChar(TDvkCharRunFldCharType::acrfctEnd);
    return first;
}

// ---- copying -----------------------------------------------------------------------------------

std::unique_ptr<TDvkCharRun> TDvkCharRuns::CreateSame(const TDvkCharRun& ACR) {
    // Makes an empty run of the class that matches ACR's type, made for this list but not yet in
    // it. Append then copies the contents with Assign. Text, field-char and instruction runs are
    // all made as plain runs.
    std::unique_ptr<TDvkCharRun> r;
    switch (ACR.Type_()) {
    case TDvkCharRunType::acrtText:
    case TDvkCharRunType::acrtFldChar:
    case TDvkCharRunType::acrtInstrText:
        r = std::make_unique<TDvkCharRun>(this);
        break;
    case TDvkCharRunType::acrtTab:
        r = std::make_unique<TDvkCharRunTab>(this);
        break;
    case TDvkCharRunType::acrtBreak:
        r = std::make_unique<TDvkCharRunBreak>(this, static_cast<const TDvkCharRunBreak&>(ACR).BreakType());
        break;
    case TDvkCharRunType::acrtGraphic: {
        const auto& g = static_cast<const TDvkCharRunGraphic&>(ACR);
        std::unique_ptr<TDvkGraphicObj> obj;
        // A graphic is copied for this root data only when the source has one; otherwise the run
        // is made without a graphic.
        if (g.Graphic()) obj = CopyGraphicFor(*g.Graphic(), FRootData, false);
        r = std::make_unique<TDvkCharRunGraphic>(this, std::move(obj));
        break;
    }
    case TDvkCharRunType::acrtPicture:
        // The picture run is made with no data and unknown type.
        r = std::make_unique<TDvkCharRunPicture>(this, std::string(), TDvkPictureType::aptUnknown);
        break;
    case TDvkCharRunType::acrtHyperlink: {
        TDvkHyperlink* src = static_cast<const TDvkCharRunHyperlink&>(ACR).Hyperlink();
        TDvkHyperlink* link = src;
        TDvkHyperlinks* links = FRootData ? FRootData->Hyperlinks() : nullptr;
        // With both a source link and this root's hyperlink table, the link is looked up by
        // address in the table and added there when missing, so the copy uses this document's
        // entry. Without a table, the copy refers to the source's hyperlink.
        if (src && links) {
            link = links->FindByAddress(src->Address());
            if (!link) link = links->Add(src->Address(), src->Type_());
        }
        r = std::make_unique<TDvkCharRunHyperlink>(this, nullptr, link);
        if (link) link->Use(); // the new run releases it when freed
        break;
    }
    case TDvkCharRunType::acrtSimpleField: {
        const auto& sf = static_cast<const TDvkCharRunSimpleField&>(ACR);
        // A continuation joins the field of this list's run before it, never a field of another list; without
        // one it gets a copy of its own.
        TDvkSimpleField* joined = nullptr;
        // The source is treated as a continuation unless it both owns a field and has one. Copying
        // [F owning its field, G continuing it] with Append works as follows: F's copy gets its
        // own field copy, and G's copy joins it because F's copy is Last by then.
        if (const TDvkCharRun* before = Last(); !(sf.OwnsField() && sf.SimpField()) && before &&
                                                before->Type_() == TDvkCharRunType::acrtSimpleField)
            joined = static_cast<const TDvkCharRunSimpleField*>(before)->SimpField();
        if (joined) {
            r = std::make_unique<TDvkCharRunSimpleField>(this, nullptr, joined, false);
        } else if (sf.SimpField()) {
            auto field =
                std::make_unique<TDvkSimpleField>(sf.SimpField()->InstrText(), sf.SimpField()->Type_());
            field->Assign(*sf.SimpField());
            r = std::make_unique<TDvkCharRunSimpleField>(this, nullptr, field.release(), true);
        } else {
            // A source with no field and no simple-field run before it cannot be copied.
            throw Exception("Unhandled char run");
        }
        break;
    }
    case TDvkCharRunType::acrtLinked:
        // Bookmark links are copied as linked runs with no object; any other linked type becomes a
        // plain run.
        if (static_cast<const TDvkCharRunLinked&>(ACR).LinkedType() == TDvkCharRunLinkedType::acrltBookmark)
            r = std::make_unique<TDvkCharRunLinked>(this, nullptr, static_cast<TDvkLinkedObject*>(nullptr),
                                                    TDvkCharRunLinkedType::acrltBookmark);
        else
            r = std::make_unique<TDvkCharRun>(this);
        break;
    case TDvkCharRunType::acrtFootnote:
    case TDvkCharRunType::acrtFootnoteRef: {
        // A copy of a note's mark or of a reference refers to the same note; the note stays the mark's.
        const auto& note = static_cast<const TDvkCharRunFootnote&>(ACR);
        // Both a mark and a reference are copied as a reference of the same kind.
        auto ref = std::make_unique<TDvkCharRunFootnote>(this, true);
        ref->MakeEndnote(note.IsEndnoteMark());
        ref->SetFootnote(note.Footnote());
        r = std::move(ref);
        break;
    }
    }
    // Catches any run type the switch does not list.
    if (!r) throw Exception("Unhandled char run");
    // The copy gets its own clone of the revision, not the source's revision.
    if (ACR.Revision()) r->AddRevision(ACR.Revision()->Clone());
    return r;
}

// Copying the list into itself does nothing; otherwise the old runs are freed first.
void TDvkCharRuns::Assign(const TDvkCharRuns& ARuns) {
    if (&ARuns == this) return;
    Clear();
    Append(ARuns);
}

// Each copy is appended before the next one is created, so a simple-field continuation can find
// the copy before it as Last.
void TDvkCharRuns::Append(const TDvkCharRuns& CRS) {
    if (&CRS == this) return;
    for (int32_t i = 0; i < CRS.Count(); ++i) {
        const TDvkCharRun* src = CRS.GetItems(i);
        std::unique_ptr<TDvkCharRun> r = CreateSame(*src);
        r->Assign(*src);
        AppendRun(std::move(r));
    }
}

// Moves the runs from ASourceIndex to the end of this list onto the end of ADest, keeping their
// order. A negative index or the same list does nothing.
void TDvkCharRuns::Move(int32_t ASourceIndex, TDvkCharRuns& ADest) {
    if (&ADest == this || ASourceIndex < 0) return;
    for (auto& run : TakeFrom(ASourceIndex))
        ADest.AppendRun(std::move(run));
}

// Each run gets its own clone of the revision; a null revision is passed to every run.
void TDvkCharRuns::AddRevision(const TDvkRevisionData* ARevision) {
    for (int32_t i = 0; i < Count(); ++i)
        RunAt(i)->AddRevision(ARevision ? ARevision->Clone() : nullptr);
}

// Replaces the run at AIndex with a hyperlink run that keeps the old run's properties, stored text
// and a clone of its revision. The old run is built from first and stays alive until the new one
// is in its place.
TDvkCharRunHyperlink* TDvkCharRuns::MakeHyperlink(TDvkHyperlink* AHyperlink, int32_t AIndex) {
    TDvkCharRun* old = GetItems(AIndex);
    auto r = std::make_unique<TDvkCharRunHyperlink>(this, old->CHPX(), AHyperlink);
    if (AHyperlink) AHyperlink->Use(); // the new run releases it when freed
    r->SetRawText(old->RawText());
    if (old->Revision()) r->AddRevision(old->Revision()->Clone());
    TDvkCharRunHyperlink* raw = r.get();
    auto gone = Extract(AIndex);
    InsertRun(AIndex, std::move(r));
    gone.reset();
    return raw;
}

// ---- joining -----------------------------------------------------------------------------------

bool TDvkCharRuns::IsEqualCHPX(const TDvkCharRun& CR1, const TDvkCharRun& CR2) {
    if (!CR1.CHPX() && !CR2.CHPX()) return true;
    if (!CR1.CHPX() || !CR2.CHPX()) return false;
    return CR1.CHPX()->Equal(CR2.CHPX());
}

// Strict mode also refuses atoms and any run that carries a revision.
bool TDvkCharRuns::CanJoin(const TDvkCharRun& C, const TDvkCharRun& D, bool AStrict) {
    if (AStrict && (C.IsAtom() || D.IsAtom() || C.Revision() || D.Revision())) return false;
    return C.CanCombine(D) && IsEqualCHPX(C, D);
}

// One pass from AI1 to AI2: each run c is tried against the run d after it in the list as it becomes.
// Joinable runs are joined (c grows by d's stored text and d goes, so c is tried against the run after
// that); otherwise an empty text run c goes, or (not AStrict) an empty text run d goes; otherwise d becomes
// c. A protected run never goes and is passed over. A joined run's text is gathered and set once, the runs
// that go leave the list together and the positions are renumbered once, so the pass is linear in the
// runs and their characters.
void TDvkCharRuns::JoinInOnePass(int32_t AI1, int32_t AI2, bool AStrict) {
    // The range is clamped to the list, and a range of fewer than two runs does nothing.
    const int32_t first = std::max(AI1, 0);
    const int32_t last = std::min(AI2, Count() - 1);
    if (first >= last) return;
    // drop is indexed from first; the marked runs leave the list together at the end.
    std::vector<bool> drop(static_cast<size_t>(last - first + 1));
    struct TJoined {
        TDvkCharRun* Run;
        // Its stored text followed by the stored texts joined to it: a case transform (caps, small caps) is
        // only how a run shows its text, and joining must not change what the document says.
        UString Text;
    };
    std::vector<TJoined> joined;
    int32_t c = first;
    bool growing = false; // c is joined.back()
    const auto isEmptyText = [&](int32_t AIndex) {
        const TDvkCharRun& run = *RunAt(AIndex);
        if (run.Type_() != TDvkCharRunType::acrtText) return false;
        // While c is growing, its stored text is not set yet, so it is judged empty by its
        // gathered text.
        return growing && AIndex == c ? joined.back().Text.empty() : run.RawText().empty();
    };
    const auto moveOn = [&](int32_t ANext) {
        c = ANext;
        growing = false;
    };
    for (int32_t d = first + 1; d <= last; ++d) {
        TDvkCharRun& runC = *RunAt(c);
        TDvkCharRun& runD = *RunAt(d);
        // Take A "ab", B "cd", C "" and D "x", where A and B can join and C joins neither A nor D.
        // A gathers "abcd" and B is marked. A is not empty, so C becomes c. C is empty, so it is
        // marked, and the pass ends with A "abcd" and D "x".
        if (CanJoin(runC, runD, AStrict)) {
            if (!growing) joined.push_back({&runC, runC.RawText()});
            growing = true;
            joined.back().Text += runD.RawText();
            drop[static_cast<size_t>(d - first)] = true;
        } else if (isEmptyText(c)) {
            if (!runC.ReadOnlyActive()) {
                drop[static_cast<size_t>(c - first)] = true;
                // A grown c that goes has gathered only empty text, so its joined entry is dropped
                // and no text is lost.
                if (growing) joined.pop_back();
            }
            moveOn(d);
        } else if (!AStrict && isEmptyText(d) && !runD.ReadOnlyActive()) {
            drop[static_cast<size_t>(d - first)] = true;
        } else {
            moveOn(d);
        }
    }
    // Structural: the text moves whole, whatever the protection of either run. Out of the numbering while
    // its text is set, so that setting it renumbers nothing; the removal below renumbers once.
    for (TJoined& run : joined) {
        run.Run->SetIndex(-1);
        run.Run->SetRawText(std::move(run.Text));
    }
    // The extracted runs are freed here.
    ExtractMarked(first, drop).clear();
}

// Combine2 joins non-strictly and can also drop empty runs that follow; Combine joins strictly.
void TDvkCharRuns::Combine2(int32_t AI1, int32_t AI2) {
    JoinInOnePass(AI1, AI2, false);
}

void TDvkCharRuns::Combine(int32_t AI1, int32_t AI2) {
    JoinInOnePass(AI1, AI2, true);
}

void TDvkCharRuns::Combine(TDvkCharRun* CR1, TDvkCharRun* CR2) {
    // If one pointer is null, the other stands for both. A pair with an atom is left alone.
    if (!CR1 && !CR2) return;
    if (!CR1) CR1 = CR2;
    if (!CR2) CR2 = CR1;
    if (CR1->IsAtom() || CR2->IsAtom()) return;
    // The range is widened by one run on each side so the runs can join their neighbours. Indices
    // 3 and 5 join runs 2 to 6, clamped to the list.
    Combine(std::max(CR1->Index() - 1, 0), std::min(CR2->Index() + 1, Count() - 1));
}

// ---- deleting ----------------------------------------------------------------------------------

void TDvkCharRuns::Delete(int32_t AIndex) {
    TDvkCharRun* r = GetItems(AIndex);
    // A protected run stays without any notice; callers that need to know compare the count before
    // and after.
    if (r->ReadOnlyActive()) return;
    if (r->Type_() == TDvkCharRunType::acrtLinked) {
        // A linked run is reported to the root's delete event, if one is set, before it is
        // removed.
        if (FRootData && FRootData->DeleteCREvent()) FRootData->DeleteCREvent()(r);
    }
    TDvkIndexObjectList::Delete(AIndex);
}

// Throws for a run that is not linked. Otherwise it deletes each run of the chain through its own
// list's Delete, so protection and the delete event apply to every run.
void TDvkCharRuns::DeleteLinked(int32_t AIndex) {
    auto* l = dynamic_cast<TDvkCharRunLinked*>(GetItems(AIndex));
    if (!l) throw Exception("Char run is not linked");
    // From the chain's last run back to its first, each in its own list.
    TDvkCharRunLinked* r = l->GetLast();
    while (r) {
        TDvkCharRunLinked* prev = r->LinkedPrev();
        TDvkCharRuns* list = r->Parent();
        const int32_t count = list->Count();
        list->Delete(r->Index());
        if (list->Count() == count) break; // protected: the chain stays
        r = prev;
    }
}

void TDvkCharRuns::DeleteLinkedAndContent(int32_t AIndex) {
    auto* l = dynamic_cast<TDvkCharRunLinked*>(GetItems(AIndex));
    if (!l) throw Exception("Char run is not linked");
    TDvkCharRunLinked* first = l->GetFirst();
    TDvkCharRunLinked* last = l->GetLast();
    // Where the chain goes on past this list, the span runs to the list's end or starts at its
    // beginning. For example, a first run at index 2 with the last run in another list removes
    // indices 2 to Count-1.
    const int32_t hi = last->Parent() == this ? last->Index() : Count() - 1;
    const int32_t lo = first->Parent() == this ? first->Index() : 0;
    // Going back to front keeps the lower indices valid; Extract skips both the protection check
    // and the delete event.
    for (int32_t i = hi; i >= lo; --i)
        Extract(i).reset();
}

std::unique_ptr<TDvkCharRun> TDvkCharRuns::Detach(int32_t AIndex) {
    // Called only for its index check, so a bad index fails before anything is extracted.
    GetItems(AIndex); // index error outside the list
    auto item = Extract(AIndex);
    auto* run = static_cast<TDvkCharRun*>(item.release());
    // The caller owns the returned run, and it has no parent or index.
    run->SetParent(nullptr);
    run->SetIndex(-1);
    return std::unique_ptr<TDvkCharRun>(run);
}

// Only the first run holding AGraphic is handled. If that run is protected, Delete leaves it in
// the list, now without its graphic.
void TDvkCharRuns::SnatchGraphic(TDvkGraphicObj* AGraphic) {
    for (int32_t i = 0; i < Count(); ++i) {
        auto* g = dynamic_cast<TDvkCharRunGraphic*>(RunAt(i));
        if (g && g->Graphic() == AGraphic) {
            g->TakeGraphic().release(); // the caller keeps the object
            Delete(i);
            return;
        }
    }
}

// Clears the misspelled flag of each run that has properties. The run may then drop a property set
// that is left empty.
void TDvkCharRuns::ClearMisspelled() {
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkCharRun* r = RunAt(i);
        if (!r->CHPX()) continue;
        r->CHPX()->SetMisspelled(false);
        r->DeleteCHPXIfEmpty();
    }
}

void TDvkCharRuns::Clear() {
    TDvkIndexObjectList::Clear();
}

// ---- splitting ---------------------------------------------------------------------------------

std::unique_ptr<TDvkCharRun> TDvkCharRuns::Split(TDvkCharRun* ACR, int32_t ACP) {
    // k is the offset inside the run. A run starting at 10 with "hello" and ACP 12 gives k 2,
    // leaving "he" and returning "llo". Offsets outside the run, and atoms, throw. The right part
    // is not inserted here.
    const int32_t k = ACP - ACR->StartPos();
    if (k < 0 || k >= ACR->Len()) throw Exception("Invalid pos in Split");
    if (ACR->IsAtom()) throw Exception("Char run is atom");
    std::unique_ptr<TDvkCharRun> right = ACR->Clone();
    // The right part of a field's run goes on with the same field, so the field still shows its result once.
    if (ACR->Type_() == TDvkCharRunType::acrtSimpleField)
        static_cast<TDvkCharRunSimpleField&>(*right).ShareField(
            static_cast<const TDvkCharRunSimpleField&>(*ACR).SimpField());
    // Structural: both parts are set whatever the protection, so no text is lost or doubled. Both keep the
    // stored text; the case transform stays in their bags.
    right->SetRawText(ACR->RawText().substr(static_cast<size_t>(k)));
    ACR->SetRawText(ACR->RawText().substr(0, static_cast<size_t>(k)));
    return right;
}

// When ACP is at or past the run's end, an empty clone follows the run instead of a split. Either
// way, the returned run is the one just inserted after ACR.
TDvkCharRun* TDvkCharRuns::SplitAndInsert(TDvkCharRun* ACR, int32_t ACP) {
    std::unique_ptr<TDvkCharRun> right;
    if (ACP < ACR->EndPos()) {
        right = Split(ACR, ACP);
    } else {
        right = ACR->Clone();
        right->SetRawText(UString());
    }
    return InsertRun(ACR->Index() + 1, std::move(right));
}

// ---- finding -----------------------------------------------------------------------------------

TDvkCharRun* TDvkCharRuns::FindAbsolute(int32_t CP, bool AReturnExact) const {
    // An empty list gives null, and a position at or after the paragraph end gives the last run. A
    // binary search finds the last run whose StartPos is at or before CP, then steps back over
    // runs with no shown length. With starts 1 (length 3), 4 (length 0) and 4 (length 2), CP 4
    // finds the third run.
    const int32_t n = Count();
    if (n == 0) return nullptr;
    if (CP >= EndOfParaPos()) return Last();
    // Last run whose StartPos <= CP, then back over runs without stored text.
    int32_t lo = 0, hi = n;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (RunAt(mid)->StartPos() <= CP)
            lo = mid + 1;
        else
            hi = mid;
    }
    int32_t i = lo - 1;
    while (i >= 0 && RunAt(i)->ShownLen() == 0)
        --i;
    if (i < 0) return nullptr;
    TDvkCharRun* found = RunAt(i);
    // CP falls in a gap past the found run's end, so there is no answer.
    if (CP >= found->EndPos()) return nullptr;
    if (auto* l = dynamic_cast<TDvkCharRunLinked*>(found)) {
        // Only a chain end in this list stands for the marker; a run of another paragraph is no answer.
        TDvkCharRunLinked* text = l->GetTextCR();
        return text->Parent() == this ? text : found;
    }
    if (AReturnExact) return found;
    // Unless AReturnExact is set, steps back over text-like runs with empty stored text just
    // before the found run and returns the earliest of them.
    while (i > 0) {
        TDvkCharRun* p = RunAt(i - 1);
        if (!p->RawText().empty() || !IsTextLikeType(p->Type_())) break;
        --i;
    }
    return RunAt(i);
}

// Positions start at 1, so this is one past the last shown character; one run of 5 shown
// characters gives 6, and an empty list gives 0.
int32_t TDvkCharRuns::EndOfParaPos() const {
    // Positions count shown characters: a note mark "10" at the end takes two of them.
    const TDvkCharRun* last = Last();
    return last ? last->StartPos() + last->ShownLen() : 0;
}

// Counts shown lengths except for run types that take no position, so it can be less than
// EndOfParaPos minus 1.
int32_t TDvkCharRuns::TextLength() const {
    int32_t total = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TDvkCharRun* r = RunAt(i);
        if (!TakesNoPositionType(r->Type_())) total += r->ShownLen();
    }
    return total;
}

TDvkCharRunBreak* TDvkCharRuns::FindMarker(int32_t AId) const {
    for (int32_t i = 0; i < Count(); ++i) {
        auto* b = dynamic_cast<TDvkCharRunBreak*>(RunAt(i));
        if (b && b->BreakType() == TDvkCharRunBreakType::acrbMarker && b->Id() == AId) return b;
    }
    return nullptr;
}

// Returns the first instruction that starts with AInstr, so " TOC" matches " TOC \o". The size
// check excludes shorter instructions, which the clipped compare alone would not. An empty AInstr
// matches the first instruction run.
TDvkCharRunInstrText* TDvkCharRuns::FindInstrText(const UString& AInstr) const {
    for (int32_t i = 0; i < Count(); ++i) {
        auto* r = dynamic_cast<TDvkCharRunInstrText*>(RunAt(i));
        if (r && r->InstrText().compare(0, AInstr.size(), AInstr) == 0 &&
            r->InstrText().size() >= AInstr.size())
            return r;
    }
    return nullptr;
}

// Only marks count here; references are passed over.
TDvkCharRunFootnote* TDvkCharRuns::FindFootnoteEndnote(bool AEndnote) const {
    for (int32_t i = 0; i < Count(); ++i) {
        auto* r = dynamic_cast<TDvkCharRunFootnote*>(RunAt(i));
        if (r && !r->IsRef() && r->IsEndnoteMark() == AEndnote) return r;
    }
    return nullptr;
}

// ---- character walking -------------------------------------------------------------------------

bool TDvkCharRuns::NextChar(TDvkCharRun*& CR, int32_t& P, char16_t& C) const {
    ++P;
    if (P >= EndOfParaPos() || !CR) return false;
    while (CR && P >= CR->EndPos())
        CR = CR->Next();
    if (!CR) return false;
    C = CR->CPGetChar(P);
    return true;
}

bool TDvkCharRuns::PrevChar(TDvkCharRun*& CR, int32_t& P, char16_t& C) const {
    --P;
    // Positions start at 1, so stepping below 1 ends the walk.
    if (P < 1 || !CR) return false;
    while (CR && P < CR->StartPos())
        CR = CR->Prev();
    if (!CR) return false;
    C = CR->CPGetChar(P);
    return true;
}

// True when neither CR's last character nor the next run's first character is one of the four
// codes in white, so a word runs across the boundary. A zero character counts as not white, and a
// missing neighbour gives false.
bool TDvkCharRuns::IsSplitWordNext(const TDvkCharRun* CR) const {
    const TDvkCharRun* n = CR ? CR->Next() : nullptr;
    if (!n) return false;
    auto white = [](char16_t c) { return c == 8 || c == 9 || c == 10 || c == 32; };
    return !(CR->LastChar() != 0 && white(CR->LastChar())) && !(n->FirstChar() != 0 && white(n->FirstChar()));
}

// The mirror of IsSplitWordNext: it checks CR's first character and the previous run's last
// character.
bool TDvkCharRuns::IsSplitWordPrev(const TDvkCharRun* CR) const {
    const TDvkCharRun* p = CR ? CR->Prev() : nullptr;
    if (!p) return false;
    auto white = [](char16_t c) { return c == 8 || c == 9 || c == 10 || c == 32; };
    return !(CR->FirstChar() != 0 && white(CR->FirstChar())) && !(p->LastChar() != 0 && white(p->LastChar()));
}
