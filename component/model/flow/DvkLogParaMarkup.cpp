// Paragraph operations that add more than text: fields, links, bookmarks, comments and graphics.
#include "component/model/flow/DvkLogPara.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/core/DvkFiles.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkLogParas.h"

namespace {

// The code passed to the error manager, together with the bookmark name, when that name is already
// in the document's bookmark list.
constexpr int32_t kDuplicateBookmarkError = 4100;

} // namespace

// ---- fields ------------------------------------------------------------------------------------

TDvkCharRunSimpleField* TDvkLogPara::InsertField(const TDvkCHPX* ACHPX, int32_t ACP, const UString& AText,
                                                 const UString& AInstr) {
    // The field is built from AInstr as a merge field and stays in the unique_ptr only until the
    // run list takes it through release().
    auto field = std::make_unique<TDvkSimpleField>(AInstr, TDvkSimpleFieldType::asftMergeField);
    // kEndOfPara skips the lookup. Any other position looks up the run there, and the field run
    // goes right after that run (its Index()+1). If no run is found, the field is appended at the
    // end instead.
    TDvkCharRun* at = ACP != kEndOfPara ? FCharRuns.FindAbsolute(ACP, true) : nullptr;
    TDvkCharRunSimpleField* run =
        at ? FCharRuns.InsertSimpleField(ACHPX, field.release(), true, at->Index() + 1)
           : FCharRuns.AddSimpleField(ACHPX, field.release(), true);
    // The text is set before DoInheritCHPX, so the inherited formatting is applied to a run that
    // already holds its text.
    run->SetRawText(AText);
    DoInheritCHPX(run);
    return run;
}

// Appends with no format bag of its own; any formatting comes from DoInheritCHPX inside
// InsertField.
TDvkCharRunSimpleField* TDvkLogPara::AppendField(const UString& AText, const UString& AInstr) {
    return InsertField(nullptr, kEndOfPara, AText, AInstr);
}

TDvkCharRunSimpleField* TDvkLogPara::AppendField(const TDvkCHPX* ACHPX, const UString& AText,
                                                 const UString& AInstr) {
    return InsertField(ACHPX, kEndOfPara, AText, AInstr);
}

// Delegates to the run list; the paragraph adds no formatting and reports nothing dirty for
// complex fields.
TDvkCharRunFldChar* TDvkLogPara::AppendComplexField(const UString& AText, const UString& ACode) {
    return FCharRuns.AddComplexField(AText, ACode);
}

// The paragraph keeps no state of its own between BeginTOC and EndTOC; both calls go straight to
// the run list.
TDvkCharRunFldChar* TDvkLogPara::BeginTOC(const UString& AText, const UString& ACode) {
    return FCharRuns.BeginTOC(AText, ACode);
}

TDvkCharRunFldChar* TDvkLogPara::EndTOC() {
    return FCharRuns.EndTOC();
}

// ---- hyperlinks --------------------------------------------------------------------------------

void TDvkLogPara::ApplyHyperlinkStyle(TDvkCharRun* ACR) {
    // The paragraph is left untouched when there is no root data, no style table, or no character
    // style named Hyperlink.
    TDvkStyles* styles = RootData() ? RootData()->Styles() : nullptr;
    TDvkCharStyle* style = styles ? styles->GetCharRuns(u"Hyperlink") : nullptr;
    if (!style) return;
    TDvkCHPX* bag = ACR->AddCHPX();
    // If the run's bag already points at a style, that reference is kept and only the Hyperlink
    // style's properties are merged in. Otherwise Hyperlink becomes the bag's style, so its
    // properties are inherited rather than copied.
    if (bag->StyleRef()) {
        if (style->CHPX()) bag->Merge(style->CHPX());
    } else {
        bag->SetStyle(style);
    }
}

TDvkHyperlink* TDvkLogPara::AppendHyperlink(const TDvkCHPX* ACHPX, const UString& AAddress,
                                            const UString& AText) {
    // Each call adds a new entry to the document's hyperlink list, even if the address is already
    // there. An address that passes IsValidHttpUrl becomes a URL link; any other address, such as
    // a bookmark name, becomes a bookmark link.
    TDvkHyperlinks* links = RootData()->Hyperlinks();
    TDvkHyperlink* link = links->Add(AAddress, IsValidHttpUrl(AAddress) ? TDvkHyperlinkType::ahtURL
                                                                        : TDvkHyperlinkType::ahtBookmark);
    // The run always goes at the end of the paragraph.
    TDvkCharRunHyperlink* run = FCharRuns.AddHyperlink(ACHPX, link);
    run->SetRawText(AText);
    DoInheritCHPX(run);
    // The style is applied after DoInheritCHPX, so the Hyperlink look sits on top of the inherited
    // formatting.
    ApplyHyperlinkStyle(run);
    // Returns the hyperlink entry, not the run; callers that need the run use InsertHyperlink.
    return link;
}

TDvkHyperlink* TDvkLogPara::AppendHyperlink(const UString& AAddress, const UString& AText) {
    return AppendHyperlink(static_cast<const TDvkCHPX*>(nullptr), AAddress, AText);
}

// With an existing link object, this form applies no Hyperlink character style, does not call Use,
// and does not report the paragraph dirty.
TDvkHyperlink* TDvkLogPara::AppendHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink,
                                            const UString& AText) {
    TDvkCharRunHyperlink* run = FCharRuns.AddHyperlink(ACHPX, AHyperlink);
    run->SetRawText(AText);
    DoInheritCHPX(run);
    return AHyperlink;
}

TDvkHyperlink* TDvkLogPara::AppendHyperlink(TDvkHyperlink* AHyperlink, const UString& AText) {
    return AppendHyperlink(static_cast<const TDvkCHPX*>(nullptr), AHyperlink, AText);
}

// Use is called on the shared link before a new run refers to it. AHyperlink may be null. The cast
// relies on PlaceRun handing back the hyperlink run it was given and placed at ACharPos.
TDvkCharRunHyperlink* TDvkLogPara::InsertHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink,
                                                   const UString& AText, int32_t ACharPos) {
    if (AHyperlink) AHyperlink->Use();
    auto* run = static_cast<TDvkCharRunHyperlink*>(
        PlaceRun(ACharPos, std::make_unique<TDvkCharRunHyperlink>(&FCharRuns, ACHPX, AHyperlink), false));
    run->SetRawText(AText);
    DoInheritCHPX(run);
    ApplyHyperlinkStyle(run);
    // Reports the paragraph dirty because a run was inserted in the middle of existing text.
    ReportDirty();
    return run;
}

TDvkHyperlink* TDvkLogPara::InsertHyperlink(const TDvkCHPX* ACHPX, const UString& AAddress,
                                            const UString& AText, int32_t ACharPos) {
    // Unlike AppendHyperlink, an existing link with the same address is reused. A new link is
    // added only when none matches, and it is always typed as a URL whatever the address looks
    // like.
    TDvkHyperlinks* links = RootData()->Hyperlinks();
    TDvkHyperlink* link = links->FindByAddress(AAddress);
    if (!link) link = links->Add(AAddress, TDvkHyperlinkType::ahtURL);
    InsertHyperlink(ACHPX, link, AText, ACharPos);
    return link;
}

TDvkHyperlink* TDvkLogPara::InsertHyperlink(const UString& AAddress, const UString& AText, int32_t ACharPos) {
    return InsertHyperlink(static_cast<const TDvkCHPX*>(nullptr), AAddress, AText, ACharPos);
}

// Returns the link that was passed in, which may be null; the run created is not returned.
TDvkHyperlink* TDvkLogPara::InsertHyperlink(TDvkHyperlink* AHyperlink, const UString& AText,
                                            int32_t ACharPos) {
    InsertHyperlink(static_cast<const TDvkCHPX*>(nullptr), AHyperlink, AText, ACharPos);
    return AHyperlink;
}

// ---- bookmarks and comments ----------------------------------------------------------------------

bool TDvkLogPara::BookmarkNameTaken(const UString& AName) const {
    // A name counts as taken only if root data and a bookmark list exist and Find matches. A match
    // is also reported to the error manager, when one exists, so every insert method that calls
    // this returns null without adding anything.
    TDvkBookmarks* marks = RootData() ? RootData()->Bookmarks() : nullptr;
    if (!marks || !marks->Find(AName)) return false;
    if (TDvkErrorManager* errors = Errors()) errors->Error(AName, kDuplicateBookmarkError);
    return true;
}

// A new bookmark on a selection that starts in this paragraph, with its begin marker not yet placed.
TDvkCharRunLinked* TDvkLogPara::NewBookmarkMarker(TDvkBookmark*& ABookmark, const UString& AName,
                                                  bool AWithLast) {
    // The selection always starts in this paragraph. Its last paragraph is set only with
    // AWithLast; otherwise EndBookmark fills it in later, possibly from another paragraph.
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    TDvkFieldSelectionImpl* sel = selection.get();
    sel->FFirstPara = this;
    if (AWithLast) sel->FLastPara = this;
    // The bookmark list takes the selection. The begin marker is a linked run with no format bag
    // that points at the new bookmark.
    ABookmark = RootData()->Bookmarks()->Add(AName, std::move(selection));
    auto marker = std::make_unique<TDvkCharRunLinked>(&FCharRuns, nullptr, ABookmark,
                                                      TDvkCharRunLinkedType::acrltBookmark);
    // The selection records the marker before ownership passes to the caller, which must then
    // place the marker into FCharRuns.
    sel->FFirstRun = marker.get();
    return marker.release();
}

// One-point form: only the begin marker is placed here; the end marker comes from EndBookmark.
TDvkBookmark* TDvkLogPara::InsertBookmark(int32_t ACharPos, const UString& AName) {
    if (BookmarkNameTaken(AName)) return nullptr;
    TDvkBookmark* mark = nullptr;
    std::unique_ptr<TDvkCharRun> marker(NewBookmarkMarker(mark, AName, false));
    TDvkCharRun* placed;
    // A position before EndOfParaPos splits the runs at ACharPos, and the marker goes before the
    // run returned. A null insertion point means Count(), the end. Any position at or past
    // EndOfParaPos appends.
    if (ACharPos < EndOfParaPos()) {
        TDvkCharRun* at = MakeInsertionPoint(ACharPos, false);
        placed = FCharRuns.Insert(at ? at->Index() : Count(), std::move(marker));
    } else {
        placed = FCharRuns.Add(std::move(marker));
    }
    DoInheritCHPX(placed);
    return mark;
}

// The bookmark spans exactly AText: begin marker, one text run holding AText, then an end marker
// linked to the begin marker.
TDvkBookmark* TDvkLogPara::InsertBookmark(int32_t ACharPos, const UString& AName, const UString& AText) {
    if (BookmarkNameTaken(AName)) return nullptr;
    TDvkBookmark* mark = nullptr;
    std::unique_ptr<TDvkCharRun> owned(NewBookmarkMarker(mark, AName, true));
    auto* begin = static_cast<TDvkCharRunLinked*>(owned.get());
    auto* sel = static_cast<TDvkFieldSelectionImpl*>(mark->Selection());
    if (ACharPos < EndOfParaPos()) {
        TDvkCharRun* at = MakeInsertionPoint(ACharPos, false);
        FCharRuns.Insert(at ? at->Index() : Count(), std::move(owned));
        DoInheritCHPX(begin);
        // The text run goes right after the begin marker, and the end marker right after the text.
        // InsertNext on the begin marker ties the end marker to the same bookmark.
        TDvkCharRun* text = FCharRuns.Insert(begin->Index() + 1);
        text->SetRawText(AText);
        DoInheritCHPX(text);
        sel->FLastRun = begin->InsertNext(&FCharRuns, text->Index() + 1);
    } else {
        FCharRuns.Add(std::move(owned));
        DoInheritCHPX(begin);
        AppendPlainText(AText);
        sel->FLastRun = begin->AddNext(nullptr, &FCharRuns);
    }
    DoInheritCHPX(sel->FLastRun);
    // Combine2 runs over the whole run list once both markers are in place.
    FCharRuns.Combine2();
    return mark;
}

// Range form: a start at or past EndOfParaPos returns null with nothing done. A taken name leaves
// mark null, but Combine2 still runs.
TDvkBookmark* TDvkLogPara::InsertBookmark(int32_t ACharPos1, int32_t ACharPos2, const UString& AName) {
    if (ACharPos1 >= EndOfParaPos()) return nullptr;
    TDvkBookmark* mark = nullptr;
    if (!BookmarkNameTaken(AName)) {
        std::unique_ptr<TDvkCharRun> owned(NewBookmarkMarker(mark, AName, true));
        auto* begin = static_cast<TDvkCharRunLinked*>(owned.get());
        auto* sel = static_cast<TDvkFieldSelectionImpl*>(mark->Selection());
        // The begin marker goes in before the second split is made. The end marker then goes after
        // the run found at ACharPos2 (second argument true), or at the end of the list when none
        // is found.
        TDvkCharRun* first = MakeInsertionPoint(ACharPos1, false);
        FCharRuns.Insert(first ? first->Index() : Count(), std::move(owned));
        TDvkCharRun* last = MakeInsertionPoint(ACharPos2, true);
        sel->FLastRun = begin->InsertNext(&FCharRuns, last ? last->Index() + 1 : Count());
    }
    FCharRuns.Combine2();
    return mark;
}

TDvkBookmark* TDvkLogPara::AppendBookmark(const UString& AName) {
    return InsertBookmark(kEndOfPara, AName);
}

TDvkBookmark* TDvkLogPara::AppendBookmark(const UString& AName, const UString& AText) {
    return InsertBookmark(kEndOfPara, AName, AText);
}

// Closes a bookmark opened by a one-point InsertBookmark, possibly in an earlier paragraph. The
// end marker is appended to this paragraph and the selection's last paragraph becomes this one. A
// null bookmark, another selection type, or a selection with no begin run is ignored.
void TDvkLogPara::EndBookmark(TDvkBookmark* ABookmark) {
    auto* sel = ABookmark ? dynamic_cast<TDvkFieldSelectionImpl*>(ABookmark->Selection()) : nullptr;
    if (!sel || !sel->FFirstRun) return;
    sel->FLastPara = this;
    sel->FLastRun = sel->FFirstRun->AddNext(nullptr, &FCharRuns);
    DoInheritCHPX(sel->FLastRun);
}

// The comment owns its selection, and the marker run owns the comment. The returned raw pointer is
// valid only while that marker exists.
TDvkComment* TDvkLogPara::AppendComment(const TDvkCHPX* ACHPX, const UString& AAuthor, const UString& AText) {
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    TDvkFieldSelectionImpl* sel = selection.get();
    auto comment = std::make_unique<TDvkComment>(std::move(selection));
    comment->FAuthor = AAuthor;
    comment->SetText(AText);
    sel->FFirstPara = this;
    sel->FLastPara = this;
    TDvkComment* raw = comment.get();
    // The marker owns the comment from here on.
    TDvkCharRunLinked* marker =
        FCharRuns.AddLinked(ACHPX, comment.release(), TDvkCharRunLinkedType::acrltComment);
    // Until EndComment is called, the single marker is both the first and the last run of the
    // selection.
    sel->FFirstRun = marker;
    sel->FLastRun = marker;
    DoInheritCHPX(marker);
    return raw;
}

TDvkComment* TDvkLogPara::AppendComment(const UString& AAuthor, const UString& AText) {
    return AppendComment(nullptr, AAuthor, AText);
}

// Works like EndBookmark: the end marker is appended here, and the selection's last paragraph and
// run move to this paragraph.
void TDvkLogPara::EndComment(TDvkComment* AComment) {
    auto* sel = AComment ? dynamic_cast<TDvkFieldSelectionImpl*>(AComment->Selection()) : nullptr;
    if (!sel || !sel->FFirstRun) return;
    sel->FLastPara = this;
    sel->FLastRun = sel->FFirstRun->AddNext(nullptr, &FCharRuns);
    DoInheritCHPX(sel->FLastRun);
}

// ---- graphics ----------------------------------------------------------------------------------

TDvkGraphicObj* TDvkLogPara::AddGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic) {
    // A null graphic returns null. Graphics added here are anchored to the paragraph, not placed
    // at a character position, and are created without run or format bag. The list is created on
    // first use from the document's pictures and shape types, or with nulls when there is no root
    // data.
    if (!AGraphic) return nullptr;
    TRare& rare = Rare();
    if (!rare.Graphics) {
        TDvkRootData* root = RootData();
        rare.Graphics = std::make_unique<TDvkGraphicObjList>(root ? root->Pictures() : nullptr,
                                                             root ? root->ShapeTypes() : nullptr);
    }
    TDvkGraphicObj* raw = AGraphic.get();
    // The paragraph owns the object in OwnedGraphics, while the Graphics list only refers to it;
    // SnatchGraphic has to undo both.
    rare.OwnedGraphics.push_back(std::move(AGraphic));
    rare.Graphics->Add(raw);
    raw->SetOwner(this);
    ReportDirty();
    return raw;
}

TDvkGraphicObj* TDvkLogPara::AddPicture(TDvkPicture* APicture, bool ALeft) {
    auto graphic = std::make_unique<TDvkGraphicPicture>(APicture);
    // ALeft picks a paragraph-left or paragraph-right wrap.
    graphic->FWrap = ALeft ? TDvkGrObjWrap::agow_ParaLeft : TDvkGrObjWrap::agow_ParaRight;
    return AddGraphic(std::move(graphic));
}

TDvkGraphicObj* TDvkLogPara::AddPicture(const UString& AFilename, bool ALeft) {
    // The file goes into the document's picture store first, and the resulting picture is then
    // anchored to this paragraph.
    return AddPicture(RootData()->Pictures()->AddPicture(AFilename), ALeft);
}

TDvkGraphicObj* TDvkLogPara::AddPicture(const UString& AFilename) {
    // The picture is anchored with left wrap, and that wrap is then replaced by in-front-of-text.
    TDvkGraphicObj* graphic = AddPicture(AFilename, true);
    if (graphic) graphic->FWrap = TDvkGrObjWrap::agowInFront;
    return graphic;
}

// Unlike AddPicture, this places the picture inline as a run at ACharPos.
TDvkGraphicObj* TDvkLogPara::InsertPicture(const UString& AFilename, int32_t ACharPos) {
    return InsertPicture(RootData()->Pictures()->AddPicture(AFilename), ACharPos);
}

TDvkGraphicObj* TDvkLogPara::InsertPicture(std::istream& AStream, TDvkPictureType APictType,
                                           int32_t ACharPos) {
    TDvkPictures* pictures = RootData()->Pictures();
    // An unknown type leaves the picture store to work the type out from the stream. A known type
    // passes its extension from PictureTypeExt. A null picture means nothing is inserted and null
    // is returned.
    TDvkPicture* picture = APictType == TDvkPictureType::aptUnknown
                               ? pictures->AddPicture(AStream)
                               : pictures->AddPicture(AStream, PictureTypeExt(APictType));
    return picture ? InsertPicture(picture, ACharPos) : nullptr;
}

// Returns an empty pointer when the paragraph has no rare data or does not own AGraphic. The
// graphic is removed from the Graphics list in either case. Once no owned graphics remain, the
// list is dropped, and the next AddGraphic rebuilds it.
std::unique_ptr<TDvkGraphicObj> TDvkLogPara::SnatchGraphic(TDvkGraphicObj* AGraphic) {
    std::unique_ptr<TDvkGraphicObj> out;
    if (!FRare) return out;
    std::vector<std::unique_ptr<TDvkGraphicObj>>& owned = FRare->OwnedGraphics;
    for (auto it = owned.begin(); it != owned.end(); ++it)
        if (it->get() == AGraphic) {
            out = std::move(*it);
            owned.erase(it);
            break;
        }
    if (FRare->Graphics) FRare->Graphics->Snatch(AGraphic);
    if (owned.empty()) FRare->Graphics.reset();
    return out;
}

TDvkGraphicObj* TDvkLogPara::InsertGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic, int32_t ACharPos,
                                           bool AFullWidth) {
    // The graphic moves into a graphic run placed at ACharPos. The result is read back from the
    // run, because AGraphic has been moved from.
    auto* run = static_cast<TDvkCharRunGraphic*>(
        PlaceRun(ACharPos, std::make_unique<TDvkCharRunGraphic>(&FCharRuns, std::move(AGraphic)), false));
    run->SetFullWidth(AFullWidth);
    DoInheritCHPX(run);
    ReportDirty();
    return run->Graphic();
}

TDvkGraphicObj* TDvkLogPara::AppendGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic) {
    return InsertGraphic(std::move(AGraphic), kEndOfPara, false);
}

TDvkGraphicObj* TDvkLogPara::InsertPicture(TDvkPicture* APicture, int32_t ACharPos) {
    return InsertGraphic(std::make_unique<TDvkGraphicPicture>(APicture), ACharPos, false);
}

TDvkGraphicObj* TDvkLogPara::AppendPicture(TDvkPicture* APicture) {
    return InsertPicture(APicture, kEndOfPara);
}

namespace {

// Stroke weight and height are both AHeight. The width, stroke colour and percent are fixed
// values; SetPercent(1) is called after SetWidth.
std::unique_ptr<TDvkGraphicHorizLine> NewHorizontalLine(TDvkGrObjHorizAlignmentType AAlign, double AHeight) {
    auto line = std::make_unique<TDvkGraphicHorizLine>();
    line->FStrokeWeight = AHeight;
    line->SetHeight(AHeight);
    line->SetWidth(150);
    line->FStrokeColor = 0;
    line->FAlign = AAlign;
    line->SetPercent(1);
    return line;
}

} // namespace

// Appends at the end of the paragraph. Full width is set after the formatting is inherited, and
// the paragraph is reported dirty.
TDvkCharRunGraphic* TDvkLogPara::AppendHorizontalLineRun(TDvkGrObjHorizAlignmentType AAlign, double AHeight) {
    TDvkCharRunGraphic* run = FCharRuns.AddGraphic(NewHorizontalLine(AAlign, AHeight));
    DoInheritCHPX(run);
    run->SetFullWidth(true);
    ReportDirty();
    return run;
}

void TDvkLogPara::AppendHorizontalLine(TDvkGrObjHorizAlignmentType AAlign, double AHeight) {
    AppendHorizontalLineRun(AAlign, AHeight);
}

TDvkGraphicObj* TDvkLogPara::InsertHorizontalLine(int32_t ACharPos, TDvkGrObjHorizAlignmentType AAlign,
                                                  double AHeight) {
    // The inserted line is also full width, unlike other inserted graphics.
    return InsertGraphic(NewHorizontalLine(AAlign, AHeight), ACharPos, true);
}

namespace {

std::unique_ptr<TDvkGraphicShape> NewTextBoxShape(TDvkRootData* ARoot) {
    // The shape type is null when there is no root data or no shape-type list; otherwise
    // AddIfNotHasTextBox supplies one.
    TDvkShapeType* type = ARoot && ARoot->ShapeTypes() ? ARoot->ShapeTypes()->AddIfNotHasTextBox() : nullptr;
    auto shape = std::make_unique<TDvkGraphicShape>(type);
    shape->AddTextBox();
    return shape;
}

} // namespace

TDvkGraphicShape* TDvkLogPara::AddTextBox() {
    std::unique_ptr<TDvkGraphicShape> shape = NewTextBoxShape(RootData());
    // The sub-document for the text box is made through the owner list's iterator before the shape
    // is anchored. With no iterator, none is made. The shape is then anchored, not placed at a
    // position.
    if (FIterator) FIterator->CreateSubDoc(this, shape->TextBox(), nullptr);
    return static_cast<TDvkGraphicShape*>(AddGraphic(std::move(shape)));
}

TDvkGraphicShape* TDvkLogPara::InsertTextBox(int32_t ACharPos) {
    std::unique_ptr<TDvkGraphicShape> shape = NewTextBoxShape(RootData());
    // Same as AddTextBox, but the shape is placed inline at ACharPos.
    if (FIterator) FIterator->CreateSubDoc(this, shape->TextBox(), nullptr);
    return static_cast<TDvkGraphicShape*>(InsertGraphic(std::move(shape), ACharPos, false));
}

// ---- form fields -------------------------------------------------------------------------------

namespace {

// The text shown in a form field with no default text (check boxes, empty text defaults, combo
// defaults out of range).
const char16_t* const kFormPlaceholder = u"    ";

// Splits on every comma with no trimming, and empty pieces are kept. For example, "a,,b" gives
// "a", "", "b"; "a," gives "a", ""; and an empty text gives no items.
std::vector<UString> SplitCommaText(const UString& AText) {
    std::vector<UString> out;
    UString item;
    for (char16_t c : AText) {
        if (c == u',') {
            out.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty() || !AText.empty()) out.push_back(item);
    return out;
}

// ASelection is set to the selection that the field owns; the callers in this file do not use it
// afterwards.
std::unique_ptr<TDvkComplexField> NewFormField(TDvkComplexFieldType AType, const UString& AName,
                                               TDvkFieldSelectionImpl*& ASelection) {
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    ASelection = selection.get();
    auto field = std::make_unique<TDvkComplexField>(std::move(selection));
    field->SetType(AType);
    field->FName = AName;
    return field;
}

UString ComboText(const std::vector<UString>& AValues, int32_t ADefault) {
    // Any default index outside the list, including a negative one, shows the placeholder. With
    // three values, a default of 1 shows the second value and a default of 3 shows the
    // placeholder.
    if (ADefault < 0 || ADefault >= static_cast<int32_t>(AValues.size())) return kFormPlaceholder;
    return AValues[static_cast<size_t>(ADefault)];
}

} // namespace

// Builds begin marker, separator, text and end marker at the end of the paragraph. The separator
// and end marker come from AddNext on the begin marker, so all three refer to the same field.
TDvkComplexField* TDvkLogPara::AppendFormField(std::unique_ptr<TDvkComplexField> AField,
                                               const TDvkCHPX* ACHPX, const UString& AText, bool ACheckBox) {
    auto* sel = static_cast<TDvkFieldSelectionImpl*>(AField->Selection());
    TDvkComplexField* field = AField.get();
    // The begin marker owns the field from here on.
    TDvkCharRunLinked* begin =
        FCharRuns.AddLinked(ACHPX, AField.release(), TDvkCharRunLinkedType::acrltComplexField);
    // Check boxes skip inherited formatting on all three markers and keep ACHPX alone.
    if (!ACheckBox) DoInheritCHPX(begin);
    TDvkCharRunLinked* separator = begin->AddNext(ACHPX, &FCharRuns);
    if (!ACheckBox) DoInheritCHPX(separator);
    AppendPlainText(AText);
    TDvkCharRunLinked* end = begin->AddNext(ACHPX, &FCharRuns);
    if (!ACheckBox) DoInheritCHPX(end);
    sel->FFirstPara = this;
    sel->FLastPara = this;
    // A check box's selection starts at the begin marker; other fields start at the separator, so
    // their selection covers only the shown text and the end marker.
    sel->FFirstRun = ACheckBox ? begin : separator;
    sel->FLastRun = end;
    ReportDirty();
    return field;
}

TDvkComplexField* TDvkLogPara::InsertFormField(std::unique_ptr<TDvkComplexField> AField, int32_t ACharPos,
                                               const UString& AText) {
    if (!FCharRuns.FindAbsolute(ACharPos, false)) return nullptr; // the field is discarded
    // From here on, the same four parts are inserted at ACharPos instead of appended. The
    // selection always starts at the separator, check boxes included.
    auto* sel = static_cast<TDvkFieldSelectionImpl*>(AField->Selection());
    TDvkComplexField* field = AField.get();
    TDvkCharRun* at = MakeInsertionPoint(ACharPos, false);
    // A null insertion point puts the field at the end of the list.
    const int32_t index = at ? at->Index() : Count();
    TDvkCharRunLinked* begin =
        FCharRuns.InsertLinked(AField.release(), index, TDvkCharRunLinkedType::acrltComplexField);
    DoInheritCHPX(begin);
    TDvkCharRunLinked* separator = begin->InsertNext(&FCharRuns, begin->Index() + 1);
    DoInheritCHPX(separator);
    // The text run copies the separator's format bag and gets no DoInheritCHPX of its own.
    TDvkCharRun* text = FCharRuns.Insert(separator->Index() + 1, separator->CHPX());
    text->SetRawText(AText);
    TDvkCharRunLinked* end = begin->InsertNext(&FCharRuns, text->Index() + 1);
    DoInheritCHPX(end);
    sel->FFirstPara = this;
    sel->FLastPara = this;
    sel->FFirstRun = separator;
    sel->FLastRun = end;
    ReportDirty();
    return field;
}

TDvkComplexField* TDvkLogPara::AppendFormFieldCheckBox(const TDvkCHPX* ACHPX, const UString& AName,
                                                       bool ADefault) {
    TDvkFieldSelectionImpl* sel = nullptr;
    auto field = NewFormField(TDvkComplexFieldType::acftFormCheckBox, AName, sel);
    // The default value also sets the initial checked state.
    field->AsCheckBox()->FDefault = ADefault;
    field->AsCheckBox()->FChecked = ADefault;
    // Check boxes always show the placeholder text.
    return AppendFormField(std::move(field), ACHPX, kFormPlaceholder, true);
}

TDvkComplexField* TDvkLogPara::AppendFormFieldText(const TDvkCHPX* ACHPX, const UString& AName,
                                                   int32_t AMaxLength, const UString& ADefault) {
    TDvkFieldSelectionImpl* sel = nullptr;
    auto field = NewFormField(TDvkComplexFieldType::acftFormText, AName, sel);
    field->AsText()->FDefault = ADefault;
    field->AsText()->FMaxLength = AMaxLength;
    // An empty default shows the placeholder instead of nothing.
    return AppendFormField(std::move(field), ACHPX, ADefault.empty() ? UString(kFormPlaceholder) : ADefault,
                           false);
}

TDvkComplexField* TDvkLogPara::AppendFormFieldComboBox(const TDvkCHPX* ACHPX, const UString& AName,
                                                       const std::vector<UString>& AValues,
                                                       int32_t ADefault) {
    TDvkFieldSelectionImpl* sel = nullptr;
    auto field = NewFormField(TDvkComplexFieldType::acftFormList, AName, sel);
    field->AsComboBox()->FValues = AValues;
    field->AsComboBox()->FDefault = ADefault;
    return AppendFormField(std::move(field), ACHPX, ComboText(AValues, ADefault), false);
}

TDvkComplexField* TDvkLogPara::AppendFormFieldComboBox(const TDvkCHPX* ACHPX, const UString& AName,
                                                       const UString& AValues, int32_t ADefault) {
    // For example, "red,green" becomes two values; ADefault then indexes that list.
    return AppendFormFieldComboBox(ACHPX, AName, SplitCommaText(AValues), ADefault);
}

TDvkComplexField* TDvkLogPara::InsertFormFieldCheckBox(int32_t ACharPos, const UString& AName,
                                                       bool ADefault) {
    TDvkFieldSelectionImpl* sel = nullptr;
    auto field = NewFormField(TDvkComplexFieldType::acftFormCheckBox, AName, sel);
    field->AsCheckBox()->FDefault = ADefault;
    field->AsCheckBox()->FChecked = ADefault;
    // Unlike AppendFormFieldCheckBox, the inserted check box shows empty text rather than the
    // placeholder.
    return InsertFormField(std::move(field), ACharPos, UString());
}

TDvkComplexField* TDvkLogPara::InsertFormFieldText(int32_t ACharPos, const UString& AName, int32_t AMaxLength,
                                                   const UString& ADefault) {
    TDvkFieldSelectionImpl* sel = nullptr;
    auto field = NewFormField(TDvkComplexFieldType::acftFormText, AName, sel);
    field->AsText()->FDefault = ADefault;
    field->AsText()->FMaxLength = AMaxLength;
    return InsertFormField(std::move(field), ACharPos,
                           ADefault.empty() ? UString(kFormPlaceholder) : ADefault);
}

TDvkComplexField* TDvkLogPara::InsertFormFieldComboBox(int32_t ACharPos, const UString& AName,
                                                       const std::vector<UString>& AValues,
                                                       int32_t ADefault) {
    TDvkFieldSelectionImpl* sel = nullptr;
    auto field = NewFormField(TDvkComplexFieldType::acftFormList, AName, sel);
    field->AsComboBox()->FValues = AValues;
    field->AsComboBox()->FDefault = ADefault;
    return InsertFormField(std::move(field), ACharPos, ComboText(AValues, ADefault));
}

TDvkComplexField* TDvkLogPara::InsertFormFieldComboBox(int32_t ACharPos, const UString& AName,
                                                       const UString& AValues, int32_t ADefault) {
    return InsertFormFieldComboBox(ACharPos, AName, SplitCommaText(AValues), ADefault);
}
