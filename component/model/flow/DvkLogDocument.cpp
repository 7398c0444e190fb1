/*
 * Builds the logical document model. A main document owns the shared stores (section and document
 * properties, hyperlinks, numberings, styles, bookmarks, permissions, comments, pictures, shape
 * types and the root data that manages paragraphs); a sub-document borrows every store pointer
 * from its parent. The editor layer adds headers, footers, text boxes, footnote and endnote flows
 * with their lists, a revision list and the operations that build the model. Each flow is freed
 * before the stores it points into. Notes are always filed in the main root's lists and note
 * flows, and HTML and RTF imports and the default paper size come through process-wide hooks
 * registered beforehand.
 */
#include "component/model/flow/DvkLogDocument.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unordered_set>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkAnsiText.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkLogParasIterator.h"

namespace {

// Created on first use and empty until SetDefaultPaperSizeHook fills it; each new main document
// then asks it for the page size.
TDvkDefaultPaperSizeHook& PaperSizeHook() {
    static TDvkDefaultPaperSizeHook hook;
    return hook;
}

// Filled by RegisterHTMLReader; AppendThroughReader throws while the factory it needs is still
// empty.
TDvkImportDocFactory& HtmlFactory() {
    static TDvkImportDocFactory factory;
    return factory;
}

TDvkImportDocFactory& RtfFactory() {
    static TDvkImportDocFactory factory;
    return factory;
}

// Points from millimetres at 72 points per inch: 25 / 25.4 * 72 = 70.866 and 12.5 / 25.4 * 72 =
// 35.433.
constexpr double kMarginPt = 70.86614173228347;       // 25 mm
constexpr double kHeaderFooterPt = 35.43307086614173; // 12.5 mm

// Returns an empty string when the variable is not set; a value that is set is read as UTF-8.
UString EnvironmentText(const char* AName) {
    const char* value = std::getenv(AName);
    return value ? FromUtf8(value) : UString();
}

// Every simple-field run of a flow, recursively through table cells.
void ForEachSimpleField(TDvkLogParas& AParas, const std::function<void(TDvkCharRunSimpleField&)>& AProc) {
    // Any item that is not a paragraph is taken to be a table; each cell's flow is walked by
    // recursion, so fields in nested tables are visited too.
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        TDvkLogParaItem* item = AParas.GetItems(i);
        if (item->IsPara()) {
            TDvkCharRuns& runs = static_cast<TDvkLogPara*>(item)->Runs();
            for (int32_t k = 0; k < runs.Count(); ++k)
                if (runs.GetItems(k)->Type_() == TDvkCharRunType::acrtSimpleField)
                    AProc(*static_cast<TDvkCharRunSimpleField*>(runs.GetItems(k)));
            continue;
        }
        auto* table = static_cast<TDvkTable*>(item);
        for (int32_t r = 0; r < table->Count(); ++r)
            for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c)
                ForEachSimpleField(table->GetRows(r)->GetCells(c)->Paras(), AProc);
    }
}

// Depth-first: a table whose own caption matches is returned before any table nested in its cells;
// a table without TAPX is not matched but its cells are still searched. Returns null when nothing
// matches.
TDvkTable* FindTableIn(const TDvkLogParas& AParas, const UString& ACaption) {
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        TDvkLogParaItem* item = AParas.GetItems(i);
        if (!item->IsTable()) continue;
        auto* table = static_cast<TDvkTable*>(item);
        if (table->TAPX() && table->TAPX()->Caption() == ACaption) return table;
        for (int32_t r = 0; r < table->Count(); ++r)
            for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c)
                if (TDvkTable* found = FindTableIn(table->GetRows(r)->GetCells(c)->Paras(), ACaption))
                    return found;
    }
    return nullptr;
}

} // namespace

// Affects only main documents created afterwards; existing documents keep the page size they were
// given.
void SetDefaultPaperSizeHook(TDvkDefaultPaperSizeHook AHook) {
    PaperSizeHook() = std::move(AHook);
}
// One factory per format is kept; registering again replaces the previous one, and an empty
// factory makes later imports of that format throw.
void RegisterHTMLReader(TDvkImportDocFactory AFactory) {
    HtmlFactory() = std::move(AFactory);
}
void RegisterRTFReader(TDvkImportDocFactory AFactory) {
    RtfFactory() = std::move(AFactory);
}

// ---- document ----------------------------------------------------------------------------------

// The stores a main document owns, freed in this order after every flow.
struct TDvkLogDocument::TOwnedStores {
    std::unique_ptr<TDvkDOP> DOP;
    std::unique_ptr<TDvkSEP> SEP;
    std::unique_ptr<TDvkHyperlinks> Hyperlinks;
    std::unique_ptr<TDvkNumberings> Numberings;
    std::unique_ptr<TDvkStyles> Styles;
    std::unique_ptr<TDvkBookmarks> Bookmarks;
    std::unique_ptr<TDvkPermissions> Permissions;
    std::unique_ptr<TDvkComments> Comments;
    std::unique_ptr<TDvkPictures> Pictures;
    std::unique_ptr<TDvkShapeTypes> ShapeTypes;
    std::unique_ptr<TDvkRootData> RootData;

    // Each store that was built with a pointer to another is reset before it: SEP (given the DOP)
    // before DOP, and RootData (given styles, shape types, pictures and more) before Styles,
    // ShapeTypes and Pictures.
    ~TOwnedStores() {
        SEP.reset();
        DOP.reset();
        Hyperlinks.reset();
        Numberings.reset();
        Bookmarks.reset();
        Permissions.reset();
        Comments.reset();
        RootData.reset();
        Styles.reset();
        ShapeTypes.reset();
        Pictures.reset();
    }
};

// A sub-document leaves FOwned null and only copies the parent's pointers, so the parent and its
// stores must outlive it.
TDvkLogDocument::TDvkLogDocument(TDvkErrorManager* AErrors, TDvkLogDocument* AParentDoc)
    : FParentDoc(AParentDoc), FErrors(AErrors) {
    if (AParentDoc) {
        FSEP = AParentDoc->FSEP;
        FDOP = AParentDoc->FDOP;
        FParaManager = AParentDoc->FParaManager;
        FHyperlinks = AParentDoc->FHyperlinks;
        FNumberings = AParentDoc->FNumberings;
        FStyles = AParentDoc->FStyles;
        FBookmarks = AParentDoc->FBookmarks;
        FPermissions = AParentDoc->FPermissions;
        FComments = AParentDoc->FComments;
        FPictures = AParentDoc->FPictures;
        FShapeTypes = AParentDoc->FShapeTypes;
    } else {
        FOwned = std::make_unique<TOwnedStores>();
        TOwnedStores& own = *FOwned;
        own.DOP = std::make_unique<TDvkDOP>();
        own.SEP = std::make_unique<TDvkSEP>(nullptr, own.DOP.get());
        own.SEP->SetMargLeft(kMarginPt);
        own.SEP->SetMargTop(kMarginPt);
        own.SEP->SetMargRight(kMarginPt);
        own.SEP->SetMargBottom(kMarginPt);
        own.SEP->SetMargHeader(kHeaderFooterPt);
        own.SEP->SetMargFooter(kHeaderFooterPt);
        double widthMM = 0, heightMM = 0;
        // The hook may be missing, may decline by returning false, or may report a non-positive
        // size; each of these falls back to A4, 210 by 297 mm.
        if (!PaperSizeHook() || !PaperSizeHook()(widthMM, heightMM) || widthMM <= 0 || heightMM <= 0) {
            widthMM = 210;
            heightMM = 297;
        }
        // Millimetres to points: 210 / 25.4 * 72 = 595.3 points wide and 297 mm gives 841.9 points
        // high.
        own.SEP->SetPageWidth(widthMM / 25.4 * 72);
        own.SEP->SetPageHeight(heightMM / 25.4 * 72);
        own.SEP->SetLandscape(false);
        own.Hyperlinks = std::make_unique<TDvkHyperlinks>();
        own.Numberings = std::make_unique<TDvkNumberings>();
        own.Styles = std::make_unique<TDvkStyles>();
        own.Styles->MasterPAP()->SetDefault(false);
        own.Bookmarks = std::make_unique<TDvkBookmarks>();
        own.Permissions = std::make_unique<TDvkPermissions>();
        own.Comments = std::make_unique<TDvkComments>();
        own.Pictures = std::make_unique<TDvkPictures>();
        own.ShapeTypes = std::make_unique<TDvkShapeTypes>();
        own.RootData = std::make_unique<TDvkRootData>(
            own.Styles->MasterTAP(), AErrors, own.ShapeTypes.get(), own.Pictures.get(), own.Styles.get(),
            own.Bookmarks.get(), own.Numberings.get(), own.Hyperlinks.get(), own.SEP.get(),
            own.Styles->MasterCHP(), own.Styles->MasterPAP());
        FSEP = own.SEP.get();
        FDOP = own.DOP.get();
        // The root data acts as the paragraph manager for this document and for every sub-document
        // that borrows its pointers.
        FParaManager = own.RootData.get();
        FHyperlinks = own.Hyperlinks.get();
        FNumberings = own.Numberings.get();
        FStyles = own.Styles.get();
        FBookmarks = own.Bookmarks.get();
        FPermissions = own.Permissions.get();
        FComments = own.Comments.get();
        FPictures = own.Pictures.get();
        FShapeTypes = own.ShapeTypes.get();
        // The paragraph manager is pointed at this document's DOP only in the main document;
        // sub-documents share that same manager.
        FParaManager->SetDOP(FDOP);
    }
    // The flow is made last, once every store pointer is set, since it receives the paragraph
    // manager.
    FLogParas = std::make_unique<TDvkLogParas>(this, FParaManager);
    FLogParas->OnDirtyPara = [this](TDvkLogPara*) { SetDirty(true); };
    // The flow's available width is the section's client width, or 0 when there is no section.
    FLogParas->OnParentWidth = [this]() { return FSEP ? FSEP->ClientWidth() : 0.0; };
}

TDvkLogDocument::~TDvkLogDocument() {
    // The flow goes before the owned stores that its paragraphs point into.
    DestroyFlow();
    FOwned.reset();
}

// The callbacks are cleared first so that tearing the flow down calls nothing back on this
// document; a second call finds no flow and does nothing.
void TDvkLogDocument::DestroyFlow() {
    if (!FLogParas) return;
    FLogParas->OnDirtyPara = nullptr;
    FLogParas->OnParaChange = nullptr;
    FLogParas.reset();
}

// These accessors return null when the style store or paragraph manager is absent instead of
// dereferencing it.
TDvkCHP* TDvkLogDocument::MasterCHP() const {
    return FStyles ? FStyles->MasterCHP() : nullptr;
}
TDvkPAP* TDvkLogDocument::MasterPAP() const {
    return FStyles ? FStyles->MasterPAP() : nullptr;
}
TDvkCHPX* TDvkLogDocument::TempCHPX() const {
    return FParaManager ? FParaManager->TempCHPX() : nullptr;
}
TDvkPAPX* TDvkLogDocument::TempPAPX() const {
    return FParaManager ? FParaManager->TempPAPX() : nullptr;
}

// The section properties, shape types and root data are not cleared here; only the flow and the
// other listed stores are emptied.
void TDvkLogDocument::Clear() {
    FLogParas->Clear();
    if (FParentDoc) return; // a sub-document clears only its own flow
    FStyles->Clear();
    FNumberings->Clear();
    FBookmarks->Clear();
    FPermissions->Clear();
    FComments->Clear();
    FPictures->Clear();
    FHyperlinks->Clear();
    FDOP->Clear();
}

// The flow's text is encoded to Windows-1252 bytes; the matching setter decodes bytes through
// DecodePlainTextBytes.
std::string TDvkLogDocument::FileTextAnsi() const {
    return EncodeWindows1252(FLogParas->GetFileText());
}

void TDvkLogDocument::SetFileTextAnsi(std::string_view AValue) {
    FLogParas->SetFileText(DecodePlainTextBytes(AValue));
}

void TDvkLogDocument::UpdateFields() {
    // A field of several runs shows its result once, in the first run that holds it; its other runs (split
    // off, left after a deletion, or in the part of a split paragraph) show nothing.
    std::unordered_set<const TDvkSimpleField*> shown;
    // The set records fields that already got their text: insert reports false for a field seen
    // before. Runs A then B of one field leave A with the field's text and B empty; runs without a
    // field are left as they are.
    ForEachSimpleField(*FLogParas, [&shown](TDvkCharRunSimpleField& R) {
        if (!R.SimpField()) return;
        R.SetRawText(shown.insert(R.SimpField()).second ? R.SimpField()->AsText() : UString());
    });
}

// ---- headers and footers -----------------------------------------------------------------------

TDvkHeadersFooters::TDvkHeadersFooters(TDvkLogDocEditor* AParent, TDvkLogDocType AType)
    : FParent(AParent), FType(AType) {}

// Freeing the set frees every header or footer sub-document it holds.
TDvkHeadersFooters::~TDvkHeadersFooters() {
    Clear();
}

// The editor is made only for an empty slot, so repeated calls return the same one; a new one is a
// child of FParent, borrowing its stores, and starts with one empty paragraph. The sub-document
// type is 1 for default, 2 for first page and 3 for even pages.
TDvkLogDocEditor* TDvkHeadersFooters::AddSlot(std::unique_ptr<TDvkLogDocEditor>& ASlot, int32_t ASubDocType) {
    if (!ASlot) {
        ASlot = std::make_unique<TDvkLogDocEditor>(FType, FParent->Errors(), FParent);
        ASlot->SetSubDocType(ASubDocType);
        ASlot->Paras().AppendPara(UString());
    }
    return ASlot.get();
}

TDvkLogDocEditor* TDvkHeadersFooters::AddDefault() {
    return AddSlot(FDefault, 1);
}
TDvkLogDocEditor* TDvkHeadersFooters::AddFirst() {
    return AddSlot(FFirst, 2);
}
TDvkLogDocEditor* TDvkHeadersFooters::AddEven() {
    return AddSlot(FEven, 3);
}

void TDvkHeadersFooters::Clear() {
    FDefault.reset();
    FFirst.reset();
    FEven.reset();
}

// Slots that the source has are created here if missing and get its paragraphs with text; slots
// the source lacks keep their current content, so this merges rather than replaces.
void TDvkHeadersFooters::Assign(const TDvkHeadersFooters& AHdrsFtrs) {
    if (&AHdrsFtrs == this) return;
    if (AHdrsFtrs.FDefault) AddDefault()->Paras().Assign(AHdrsFtrs.FDefault->Paras(), true);
    if (AHdrsFtrs.FFirst) AddFirst()->Paras().Assign(AHdrsFtrs.FFirst->Paras(), true);
    if (AHdrsFtrs.FEven) AddEven()->Paras().Assign(AHdrsFtrs.FEven->Paras(), true);
}

// ---- text-box list -----------------------------------------------------------------------------

TDvkLogDocEditor* TDvkLogDocEditors::GetItems(int32_t Index) const {
    // An index outside 0 to Count() - 1 raises a list index error.
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)].get();
}

TDvkLogDocEditor* TDvkLogDocEditors::Add(std::unique_ptr<TDvkLogDocEditor> ADoc) {
    FItems.push_back(std::move(ADoc));
    return FItems.back().get();
}

// The editor is moved out before erasing and freed only when this function returns; a pointer not
// in the list is ignored.
void TDvkLogDocEditors::Delete(TDvkLogDocEditor* ADoc) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == ADoc) {
            std::unique_ptr<TDvkLogDocEditor> gone = std::move(*it);
            FItems.erase(it);
            return;
        }
}

// Keeps the first AIndex items, removing from the end: with 5 items and AIndex 2 the items at 4, 3
// and 2 go. A negative index removes all.
void TDvkLogDocEditors::DeleteFrom(int32_t AIndex) {
    while (Count() > std::max(AIndex, 0))
        FItems.pop_back();
}

// Items are removed last to first, so they are freed in reverse order of addition.
void TDvkLogDocEditors::Clear() {
    while (!FItems.empty())
        FItems.pop_back();
}

// ---- editor ------------------------------------------------------------------------------------

TDvkLogDocEditor::TDvkLogDocEditor(TDvkLogDocType AType, TDvkErrorManager* AErrors,
                                   TDvkLogDocEditor* AParentDoc)
    : TDvkLogDocument(AErrors, AParentDoc), FType(AType) {
    // The author of tracked revisions comes from USERNAME, else USER, and stays empty when neither
    // is set.
    FAuthor = EnvironmentText("USERNAME");
    if (FAuthor.empty()) FAuthor = EnvironmentText("USER");
    // Only a main document gets headers, footers, a text-box list, note flows and note lists; in a
    // sub-document they stay null, which is why CreateSubDoc throws there and InsertNote climbs to
    // the main root.
    if (!AParentDoc) {
        FHeaders = std::make_unique<TDvkHeadersFooters>(this, TDvkLogDocType::aldtHeader);
        FFooters = std::make_unique<TDvkHeadersFooters>(this, TDvkLogDocType::aldtFooter);
        FTextBoxes = std::make_unique<TDvkLogDocEditors>();
        // The note flows are children of this editor, so they share its stores.
        FFootnotes = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtFootnotes, AErrors, this);
        FEndnotes = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtEndnotes, AErrors, this);
        FFootnotesList = std::make_unique<TDvkFootnotesList>();
        FEndnotesList = std::make_unique<TDvkFootnotesList>();
        FDocumentProps = std::make_unique<TDvkDocumentProperties>();
    }
    // Every editor, sub-documents included, keeps its own revision list over its own flow.
    FRevision = std::make_unique<TDvkRevision>(FLogParas.get());
    if (!AParentDoc) InstallCreationHandlers();
}

TDvkLogDocEditor::~TDvkLogDocEditor() {
    // Nothing may call back into this root while it goes.
    if (!FParentDoc) {
        if (TDvkCHP* chp = MasterCHP()) chp->SetOnCreateCHPX(nullptr);
        if (TDvkPAP* pap = MasterPAP()) pap->SetOnCreatePAPX(nullptr);
    }
    // Every flow goes before the stores it points into: sub-documents first, then the body; each flow
    // before the revision list its runs report to.
    FHeaders.reset();
    FFooters.reset();
    FTextBoxes.reset();
    FFootnotes.reset();
    FEndnotes.reset();
    DestroyFlow();
    // The note lists outlive the body flow and the note flows, whose note runs refer to their
    // items.
    FFootnotesList.reset();
    FEndnotesList.reset();
    FRevision.reset();
    FDocumentProps.reset();
}

void TDvkLogDocEditor::InstallCreationHandlers() {
    // Only the main root installs them, so they never point into a freed sub-document.
    if (TDvkCHP* chp = MasterCHP())
        chp->SetOnCreateCHPX([this](TDvkCHPX* ABag) {
            if (FRevision && FRevision->TrackChanges() && ABag)
                ABag->AddRevision(FRevision->Add(FAuthor, TDvkRevisionType::artFormatCHPX));
        });
    if (TDvkPAP* pap = MasterPAP())
        pap->SetOnCreatePAPX([this](TDvkPAPX* ABag) {
            if (FRevision && FRevision->TrackChanges() && ABag)
                ABag->AddRevision(FRevision->Add(FAuthor, TDvkRevisionType::artFormatPAPX));
        });
}

TDvkLogDocEditor* TDvkLogDocEditor::CreateSubDoc(TDvkLogPara* AOwnerPara, TDvkGrTextBox* ATextBox,
                                                 TDvkGrTextBox* ASource) {
    // Only a main document has a text-box list, so this throws when called on a sub-document.
    if (!FTextBoxes) throw Exception("Document can not have sub docs");
    auto doc = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtTextBox, FErrors, this);
    doc->FOwnerPara = AOwnerPara;
    doc->FTextBox = ATextBox;
    // The text box is pointed back at the sub-document that now holds its text.
    if (ATextBox) ATextBox->SetOwner(doc.get());
    // When the source text box has a sub-document, its paragraphs and their text are copied into
    // the new one.
    if (ASource && ASource->Owner()) doc->Paras().Assign(ASource->Owner()->Paras(), true);
    return FTextBoxes->Add(std::move(doc));
}

// Setting the flag climbs the parent chain to the main root; clearing it also clears each text box
// one level down, but not headers, footers or note flows.
void TDvkLogDocEditor::SetDirty(bool Value) {
    FDirty = Value;
    if (Value) {
        if (FParentDoc) FParentDoc->SetDirty(true);
    } else if (FTextBoxes) {
        for (int32_t i = 0; i < FTextBoxes->Count(); ++i)
            FTextBoxes->GetItems(i)->FDirty = false;
    }
}

// Same rule as SetDirty; the parent is reached through dynamic_cast because FParentDoc is typed as
// the base document.
void TDvkLogDocEditor::SetRepaint(bool Value) {
    FRepaint = Value;
    if (Value) {
        if (auto* parent = dynamic_cast<TDvkLogDocEditor*>(FParentDoc)) parent->SetRepaint(true);
    } else if (FTextBoxes) {
        for (int32_t i = 0; i < FTextBoxes->Count(); ++i)
            FTextBoxes->GetItems(i)->FRepaint = false;
    }
}

void TDvkLogDocEditor::BeginUpdate() {
    FLogParas->BeginUpdate();
}

// Ending an update always marks the document dirty, whether or not anything changed.
void TDvkLogDocEditor::EndUpdate() {
    FLogParas->EndUpdate();
    SetDirty(true);
}

// Revisions are cleared in both cases; a sub-document then empties only its own flow and keeps the
// shared stores.
void TDvkLogDocEditor::Clear() {
    FRevision->Clear();
    if (FParentDoc) {
        FLogParas->Clear();
        return;
    }
    // Flows first (they refer to hyperlinks, pictures and styles), then the shared stores.
    FHeaders->Clear();
    FFooters->Clear();
    FTextBoxes->Clear();
    FFootnotes->Clear();
    FEndnotes->Clear();
    FLogParas->Clear(); // its note references point into the note lists
    FFootnotesList->Clear();
    FEndnotesList->Clear();
    TDvkLogDocument::Clear();
    // Resetting the masters also removed the creation handlers; they stay off after a clear.
    MasterPAP()->SetDefault(false);
    FDocumentProps->Clear();
}

// Leaves exactly one empty paragraph, appended inside an update so the document ends dirty.
void TDvkLogDocEditor::SetEmpty() {
    Clear();
    BeginUpdate();
    FLogParas->AppendPara(UString());
    EndUpdate();
}

// Unlike SetEmpty, no update is opened, so the document is not marked dirty, and a paragraph is
// appended only if clearing left the flow empty.
void TDvkLogDocEditor::NewDoc() {
    Clear();
    if (FLogParas->Empty()) FLogParas->AppendPara(UString());
}

// Styles are copied only into a main document and only between distinct stores; the section is
// copied whenever the two pointers differ, so a child sharing its parent's section skips it.
void TDvkLogDocEditor::AssignProps(const TDvkLogDocEditor& ADoc) {
    if (!FParentDoc && FStyles && ADoc.FStyles && FStyles != ADoc.FStyles) FStyles->Assign(*ADoc.FStyles);
    if (FSEP && ADoc.FSEP && FSEP != ADoc.FSEP) FSEP->Assign(*ADoc.FSEP);
}

void TDvkLogDocEditor::AppendProps(const TDvkLogDocEditor& ADoc) {
    if (!FParentDoc && FStyles && ADoc.FStyles && FStyles != ADoc.FStyles) FStyles->Append(*ADoc.FStyles);
}

void TDvkLogDocEditor::Assign(const TDvkLogDocEditor& ADoc, bool AAssignText) {
    if (&ADoc == this) return;
    AssignProps(ADoc);
    FLogParas->Assign(ADoc.Paras(), AAssignText);
    // Offset 0 maps ADoc's paragraph i to this flow's paragraph i.
    AssignBookmarks(ADoc, 0);
}

void TDvkLogDocEditor::Append(const TDvkLogDocEditor& ADoc) {
    if (&ADoc == this) return;
    AppendProps(ADoc);
    // The count before appending is where ADoc's first paragraph lands: with 4 paragraphs here,
    // ADoc's paragraph 2 becomes paragraph 6.
    const int32_t before = FLogParas->Count();
    FLogParas->Append(ADoc.Paras());
    AssignBookmarks(ADoc, before);
}

void TDvkLogDocEditor::AssignBookmarks(const TDvkLogDocEditor& ADoc, int32_t AIndex) {
    // Nothing is copied when either side lacks a bookmark store or both share one, as a
    // sub-document and its parent do.
    if (!ADoc.FBookmarks || !FBookmarks || ADoc.FBookmarks == FBookmarks) return;
    // The copied marker at the same place as a source marker of a top-level paragraph of ADoc.
    auto copied = [&](TDvkLogPara* APara, TDvkCharRunLinked* ARun,
                      TDvkLogPara*& ANewPara) -> TDvkCharRunLinked* {
        ANewPara = nullptr;
        if (!APara || APara->Paras() != &ADoc.Paras()) return nullptr;
        // A source paragraph at index i maps to AIndex + i; if that is out of range or a table,
        // ANewPara stays null. The run is then looked up at the same run index and must be a
        // linked run.
        const int32_t at = AIndex + APara->Index();
        if (at < 0 || at >= FLogParas->Count() || !FLogParas->GetItems(at)->IsPara()) return nullptr;
        ANewPara = FLogParas->GetParas(at);
        if (!ARun || ARun->Index() < 0 || ARun->Index() >= ANewPara->Count()) return nullptr;
        return dynamic_cast<TDvkCharRunLinked*>(ANewPara->GetItems(ARun->Index()));
    };
    for (int32_t i = 0; i < ADoc.FBookmarks->Count(); ++i) {
        TDvkBookmark* source = ADoc.FBookmarks->GetItems(i);
        auto* range = source ? dynamic_cast<TDvkFieldSelectionImpl*>(source->Selection()) : nullptr;
        if (!range) continue;
        auto selection = std::make_unique<TDvkFieldSelectionImpl>();
        TDvkFieldSelectionImpl* sel = selection.get();
        sel->FFirstRun = copied(range->FFirstPara, range->FFirstRun, sel->FFirstPara);
        if (!sel->FFirstPara) continue; // bookmarks outside the top-level flow are not copied
        sel->FLastRun = copied(range->FLastPara, range->FLastRun, sel->FLastPara);
        // The bookmark is added once its first paragraph is mapped, even if the marker runs were
        // not found; runs are tied to it only when found.
        TDvkBookmark* mark = FBookmarks->Add(source->Name(), std::move(selection));
        mark->FFirstCol = source->FFirstCol;
        mark->FLastCol = source->FLastCol;
        if (!sel->FFirstRun) continue;
        sel->FFirstRun->SetField(mark, true);
        // Distinct first and last markers become a pair linked both ways; a one-run bookmark marks
        // only its first run.
        if (sel->FLastRun && sel->FLastRun != sel->FFirstRun) {
            sel->FLastRun->SetField(mark, false);
            sel->FFirstRun->SetLinkedNext(sel->FLastRun);
            sel->FLastRun->SetLinkedPrev(sel->FFirstRun);
        }
    }
}

// Returns the text of the first watermark shape among the graphics of top-level paragraphs, in
// order; paragraphs inside tables are not searched, and the result is empty when none is found.
UString TDvkLogDocEditor::Watermark() const {
    for (int32_t i = 0; i < FLogParas->Count(); ++i) {
        TDvkLogParaItem* item = FLogParas->GetItems(i);
        if (!item->IsPara()) continue;
        TDvkGraphicObjList* graphics = static_cast<TDvkLogPara*>(item)->Graphics();
        if (TDvkGraphicShape* shape = graphics ? graphics->FindWatermark() : nullptr) return shape->FTextPath;
    }
    return UString();
}

void TDvkLogDocEditor::SetWatermark(const UString& AValue) {
    for (int32_t i = 0; i < FLogParas->Count(); ++i) {
        TDvkLogParaItem* item = FLogParas->GetItems(i);
        if (!item->IsPara()) continue;
        TDvkGraphicObjList* graphics = static_cast<TDvkLogPara*>(item)->Graphics();
        if (TDvkGraphicShape* shape = graphics ? graphics->FindWatermark() : nullptr) {
            shape->FTextPath = AValue;
            return;
        }
    }
    // With no watermark yet, a new shape goes on the flow's first item taken as a paragraph, so
    // this relies on the flow starting with one.
    auto shape = std::make_unique<TDvkGraphicShape>(nullptr);
    shape->FIsWatermark = true;
    shape->FTextPath = AValue;
    FLogParas->GetParas(0)->AddGraphic(std::move(shape));
}

// Converts at the manager's horizontal resolution: 96 pixels at 96 PPI give 72 points; returns 0
// without a manager or with a non-positive PPI.
double TDvkLogDocEditor::PixelsToPointsX(double APixels) const {
    const int32_t ppi = FParaManager ? FParaManager->PPIX() : 0;
    return ppi > 0 ? APixels / ppi * 72 : 0;
}

// As PixelsToPointsX but with the vertical resolution.
double TDvkLogDocEditor::PixelsToPointsY(double APixels) const {
    const int32_t ppi = FParaManager ? FParaManager->PPIY() : 0;
    return ppi > 0 ? APixels / ppi * 72 : 0;
}

TDvkTable* TDvkLogDocEditor::FindTable(const UString& ACaption) const {
    return FindTableIn(*FLogParas, ACaption);
}

void TDvkLogDocEditor::BeginBullet() {
    FLogParas->SetAutoNumbering(TDvkNumberingStyleType::anstBullet);
}
void TDvkLogDocEditor::BeginNumbering() {
    FLogParas->SetAutoNumbering(TDvkNumberingStyleType::anstDecimal);
}
void TDvkLogDocEditor::EndBulletNumbering() {
    FLogParas->SetAutoNumbering(TDvkNumberingStyleType::anstNone);
}
void TDvkLogDocEditor::ChangeNumberingLevel(int32_t ALevel) {
    FLogParas->SetNumberingLevel(ALevel);
}

// ---- model-building operations -----------------------------------------------------------------

TDvkLogPara* TDvkLogDocEditor::AppendTarget() {
    if (TDvkLogPara* last = FLogParas->Last()) return last;
    // A trailing table whose last cell is still empty takes the text in that cell.
    if (!FLogParas->Empty() && FLogParas->LastItem()->IsTable())
        if (TDvkTableCell* cell = static_cast<TDvkTable*>(FLogParas->LastItem())->LastCell())
            return cell->Paras().AppendPara();
    // An empty flow, or a trailing table without a last cell, gets a new paragraph at the end of
    // the body.
    return FLogParas->AppendPara();
}

TDvkLogPara* TDvkLogDocEditor::AppendPara() {
    return FLogParas->AppendPara();
}

// Unlike the text-appending methods, this always starts a new top-level paragraph.
TDvkLogPara* TDvkLogDocEditor::AppendPara(const UString& AText) {
    TDvkLogPara* para = FLogParas->AppendPara();
    para->AppendPlainText(AText);
    return para;
}

void TDvkLogDocEditor::AppendPlainText(const UString& AText) {
    AppendTarget()->AppendPlainText(AText);
}

void TDvkLogDocEditor::AppendFormattedText(const UString& AText) {
    AppendTarget()->AppendFormattedText(AText);
}

TDvkBookmark* TDvkLogDocEditor::AppendBookmark(const UString& AName) {
    return AppendTarget()->AppendBookmark(AName);
}

TDvkBookmark* TDvkLogDocEditor::AppendBookmark(const UString& AName, const UString& AText) {
    return AppendTarget()->AppendBookmark(AName, AText);
}

TDvkBookmark* TDvkLogDocEditor::InsertBookmark(const TDvkLogPos& ALogPos, const UString& AName) {
    return ALogPos.Para() ? ALogPos.Para()->InsertBookmark(ALogPos.CharPos(), AName) : nullptr;
}

TDvkBookmark* TDvkLogDocEditor::InsertBookmark(const TDvkLogPos& ALogPos, const UString& AName,
                                               const UString& AText) {
    return ALogPos.Para() ? ALogPos.Para()->InsertBookmark(ALogPos.CharPos(), AName, AText) : nullptr;
}

TDvkBookmark* TDvkLogDocEditor::InsertBookmark(const TDvkLogSelection& ASelection, const UString& AName) {
    TDvkLogPara* para = ASelection.FirstPos().Para();
    return para ? para->InsertBookmark(ASelection.FirstPos().CharPos(), ASelection.LastPos().CharPos(), AName)
                : nullptr;
}

TDvkLogPara* TDvkLogDocEditor::AppendFootnote() {
    return InsertNote(nullptr, 0, false);
}
TDvkLogPara* TDvkLogDocEditor::AppendEndnote() {
    return InsertNote(nullptr, 0, true);
}

TDvkLogPara* TDvkLogDocEditor::InsertFootnote(TDvkLogPara* ALogPara, int32_t ACharPos) {
    return InsertNote(ALogPara, ACharPos, false);
}

TDvkLogPara* TDvkLogDocEditor::InsertEndnote(TDvkLogPara* ALogPara, int32_t ACharPos) {
    return InsertNote(ALogPara, ACharPos, true);
}

TDvkLogPara* TDvkLogDocEditor::InsertNote(TDvkLogPara* ALogPara, int32_t ACharPos, bool AEndnote) {
    TDvkLogDocEditor* main = this;
    // Walking up to the main root files a note inserted in any sub-document in the main root's
    // list and note flow.
    while (main->FParentDoc)
        main = static_cast<TDvkLogDocEditor*>(main->FParentDoc);
    TDvkLogPara* para = ALogPara ? ALogPara : AppendTarget();
    TDvkLogPos pos;
    pos.AssignEnd(para);
    // A positive ACharPos is stored one higher, so 3 becomes 4; 0 keeps the paragraph end set by
    // AssignEnd, which is also where notes go when ALogPara is null.
    if (ACharPos > 0) pos.SetCharPos(ACharPos + 1);
    TDvkFootnotesList& list = AEndnote ? *main->FEndnotesList : *main->FFootnotesList;
    TDvkLogDocEditor& notes = AEndnote ? *main->FEndnotes : *main->FFootnotes;

    // The new note goes before the first note referred to after its reference.
    TDvkCharRunFootnote* ref = para->InsertFootnoteRef(pos.CharPos());
    TDvkCharRunFootnote* following = para->FindNextNoteRefAfter(ref, AEndnote);
    TDvkFootnoteItem* next = nullptr;
    TDvkFootnoteItem* item;
    // A reference copied from another document shows a note of that document's list.
    const int32_t at = following && following->Footnote() ? following->Footnote()->Index() : -1;
    // The following reference's note is trusted only when its Index names that same item in this
    // list; then the new item takes its place (a note at 2 moves to 3 after Reindex), else the new
    // item is appended.
    if (at >= 0 && at < list.Count() && list.GetItems(at) == following->Footnote()) {
        next = list.GetItems(at);
        item = list.Insert(at);
    } else {
        item = list.Add();
    }
    TDvkCharStyle* refStyle = FStyles ? FStyles->GetCharRuns(u"FootnoteReference") : nullptr;
    ref->AddCHPX()->SetStyle(refStyle);
    ref->SetFootnote(item);
    item->SetReference(ref);
    ref->MakeEndnote(AEndnote);
    // Reindexing here makes next->Index() below its updated position.
    list.Reindex();

    // Before the first later note that still has its paragraph.
    TDvkLogPara* before = nullptr;
    // From the note that followed, the first later note whose paragraph still lies in this note
    // flow is found; an appended item starts at Count() and finds none.
    for (int32_t i = next ? next->Index() : list.Count(); i < list.Count() && !before; ++i)
        if (TDvkLogPara* p = list.GetItems(i)->FNotePara(); p && p->Paras() == &notes.Paras()) before = p;
    TDvkLogPara* notePara =
        before ? notes.Paras().InsertBare(before->Index(), nullptr, UString()) : notes.Paras().AppendPara();
    item->SetFNotePara(notePara);
    // The mark run at position 0 opens the note's text, carrying the reference style and pointing
    // back at the item.
    TDvkCharRunFootnote* mark = notePara->Runs().InsertFootnote(0);
    mark->MakeEndnote(AEndnote);
    mark->AddCHPX()->SetStyle(refStyle);
    mark->SetFootnote(item);
    item->SetCharRun(mark);
    notePara->AddPAPX()->SetStyle(FStyles ? FStyles->GetParas(u"FootnoteText") : nullptr);
    return notePara;
}

TDvkLogPara* TDvkLogDocEditor::CaretTarget() {
    // An empty flow is set to its empty state first; when Last() gives no paragraph the target
    // comes from AppendTarget.
    if (FLogParas->Empty()) FLogParas->SetEmpty();
    if (TDvkLogPara* last = FLogParas->Last()) return last;
    return AppendTarget();
}

void TDvkLogDocEditor::AppendTextUI(const UString& AText) {
    CaretTarget()->AppendPlainText(nullptr, AText);
}

void TDvkLogDocEditor::AppendTabUI() {
    CaretTarget()->Runs().AddTab();
}

void TDvkLogDocEditor::AppendParaUI() {
    // Always a new body paragraph, even when the flow ends in a table.
    FLogParas->AppendPara()->SetPlainText(UString());
}

TDvkGraphicObj* TDvkLogDocEditor::AppendPictureUI(const UString& AFilename) {
    TDvkLogPara* target = CaretTarget();
    // A picture already known by that name is reused, so adding the same file twice shares one
    // picture entry.
    TDvkPicture* picture = FPictures->FindByIdName(AFilename);
    if (!picture) picture = FPictures->AddPicture(AFilename);
    return target->Runs().AddGraphic(picture)->Graphic();
}

void TDvkLogDocEditor::AppendGraphicUI(std::unique_ptr<TDvkGraphicObj> AGraphic) {
    CaretTarget()->Runs().AddGraphic(std::move(AGraphic));
}

TDvkTable* TDvkLogDocEditor::AppendTableUI(int32_t ACols, int32_t ARows) {
    TDvkTable* table = FLogParas->AddTable();
    table->SetDimension(ACols, ARows);
    // A new table takes the TableGrid style when styles and its TAPX exist.
    if (FStyles && table->TAPX()) table->TAPX()->SetStyle(FStyles->GetTables(u"TableGrid"));
    return table;
}

void TDvkLogDocEditor::FormatRange(const TDvkCHPX* ACHPX, const TDvkLogPos& LPP1, const TDvkLogPos& LPP2) {
    TDvkLogPara* first = LPP1.Para();
    TDvkLogPara* last = LPP2.Para();
    if (!first || !last) return;
    // The characters from LPP1 up to LPP2; an empty range formats the text typed next.
    if (first == last) {
        if (LPP2.CharPos() > LPP1.CharPos())
            first->FormatChars(ACHPX, LPP1.CharPos(), LPP2.CharPos());
        else
            first->FormatRange(ACHPX, LPP1.CharPos(), LPP1.CharPos());
        return;
    }
    // Across paragraphs the first is formatted from LPP1 to its end and the last from position 1
    // to LPP2; items strictly between, tables included, are formatted whole only when both ends
    // lie in the body flow. Paragraphs 2 and 5 format items 3 and 4 whole.
    first->FormatChars(ACHPX, LPP1.CharPos(), first->EndOfParaPos());
    if (first->Paras() == FLogParas.get() && last->Paras() == FLogParas.get())
        for (int32_t i = first->Index() + 1; i < last->Index(); ++i)
            FLogParas->GetItems(i)->FormatAll(ACHPX);
    last->FormatChars(ACHPX, 1, LPP2.CharPos());
}

TDvkLogDocEditor* TDvkLogDocEditor::AddTextBox(TDvkLogPara* AOwnerPara, TDvkGrTextBox* AGrTextBox) {
    return CreateSubDoc(AOwnerPara, AGrTextBox, nullptr);
}

void TDvkLogDocEditor::AppendThroughReader(bool AHtml, std::istream& AStream) {
    const TDvkImportDocFactory& factory = AHtml ? HtmlFactory() : RtfFactory();
    // Throws when no reader is registered for the requested format.
    if (!factory)
        throw Exception(AHtml ? "HTML content can not be read: no HTML reader is available"
                              : "RTF content can not be read: no RTF reader is available");
    std::unique_ptr<TDvkImportDoc> reader = factory(this);
    reader->LoadFromStream(AStream, FLogParas.get(), AHtml);
    // The reader is freed before the repaint is requested.
    reader.reset();
    SetRepaint(true);
}

void TDvkLogDocEditor::AppendHTMLText(std::istream& AStream) {
    AppendThroughReader(true, AStream);
}
void TDvkLogDocEditor::AppendRichText(std::istream& AStream) {
    AppendThroughReader(false, AStream);
}

void TDvkLogDocEditor::AppendHTMLText(const std::string& AFilename) {
    // Opened in binary so the reader gets the bytes unchanged; a file that cannot be opened throws
    // with its name.
    std::ifstream in(AFilename, std::ios::binary);
    if (!in) throw Exception(u"Can not open file: " + FromUtf8(AFilename));
    AppendHTMLText(in);
}

void TDvkLogDocEditor::AppendRichText(const std::string& AFilename) {
    std::ifstream in(AFilename, std::ios::binary);
    if (!in) throw Exception(u"Can not open file: " + FromUtf8(AFilename));
    AppendRichText(in);
}
