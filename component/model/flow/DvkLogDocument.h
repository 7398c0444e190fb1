// The document root a reader fills and the word counter reads.
//
// TDvkLogDocument holds one flow (a paragraph list) and the objects every flow of the document shares
// (section and document options, style sheet, hyperlink, numbering, bookmark, permission, comment,
// picture and shape-type lists, and the root data tying them together). A root without a parent is the
// main document and owns them; a sub-document (header, footer, notes, text box) shares its parent's and
// owns only its flow and its revision list. TDvkLogDocEditor adds the kind, the sub-documents, the note
// lists, the revision list, the document properties, the author and the model-building operations.
//
// Tear-down order: every flow is freed (sub-documents first) before the shared stores it points into.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkLogPos.h"
#include "component/model/flow/DvkTable.h"

class TDvkErrorManager;
class TDvkSEP;
class TDvkDOP;
class TDvkRootData;
class TDvkHyperlinks;
class TDvkNumberings;
class TDvkStyles;
class TDvkBookmarks;
class TDvkPermissions;
class TDvkComments;
class TDvkPictures;
class TDvkShapeTypes;
class TDvkRevision;
class TDvkDocumentProperties;
class TDvkCHP;
class TDvkPAP;
class TDvkLogDocEditor;

enum class TDvkLogDocType : uint8_t {
    aldtMain = 0,
    aldtTextBox = 1,
    aldtHeader = 2,
    aldtFooter = 3,
    aldtFootnotes = 4,
    aldtEndnotes = 5,
};

enum class TDvkSysOptDistUnit : uint8_t {
    asoduPoints = 0,
    asoduCentimeters = 1,
    asoduMillimeters = 2,
    asoduInches = 3,
    asoduPicas = 4,
};

// Platform hook: the default paper size in millimetres; false when there is none. The main document asks
// it once at creation and falls back to A4 (210 x 297 mm).
using TDvkDefaultPaperSizeHook = std::function<bool(double& AWidthMM, double& AHeightMM)>;
void SetDefaultPaperSizeHook(TDvkDefaultPaperSizeHook AHook);

class TDvkLogDocument : public TDvkLogParaIterator {
public:
    TDvkLogDocument(TDvkErrorManager* AErrors, TDvkLogDocument* AParentDoc);
    ~TDvkLogDocument() override;
    TDvkLogDocument(const TDvkLogDocument&) = delete;
    TDvkLogDocument& operator=(const TDvkLogDocument&) = delete;

    // Owner slots.
    TDvkLogPara* FirstPara() override { return FLogParas->First(); }
    TDvkLogPara* LastPara() override { return FLogParas->Last(); }
    TDvkLogPara* NextPara(TDvkLogPara* APara) override { return FLogParas->Next(APara); }
    TDvkLogPara* PrevPara(TDvkLogPara* APara) override { return FLogParas->Prev(APara); }
    TDvkLogPara* NextParaDown(TDvkLogPara* APara) override { return NextPara(APara); }
    TDvkLogPara* PrevParaUp(TDvkLogPara* APara) override { return PrevPara(APara); }
    TDvkTableCell* NextCell() override { return nullptr; }
    TDvkTableCell* PrevCell() override { return nullptr; }
    TDvkTableCell* NextCellDown() override { return nullptr; }
    TDvkTableCell* NextCellUp() override { return nullptr; }
    TDvkTableCell* NextCellLeft() override { return nullptr; }
    TDvkTableCell* NextCellRight() override { return nullptr; }
    virtual void SetDirty(bool Value) { FDirty = Value; }
    virtual void Clear();

    TDvkErrorManager* Errors() const { return FErrors; }
    TDvkLogDocument* ParentDoc() const { return FParentDoc; }
    TDvkLogParas& Paras() const { return *FLogParas; }
    TDvkRootData* ParaManager() const { return FParaManager; }
    TDvkHyperlinks* Hyperlinks() const { return FHyperlinks; }
    TDvkNumberings* Numberings() const { return FNumberings; }
    TDvkStyles* Styles() const { return FStyles; }
    TDvkBookmarks* Bookmarks() const { return FBookmarks; }
    TDvkPermissions* Permissions() const { return FPermissions; }
    TDvkComments* Comments() const { return FComments; }
    TDvkPictures* Pictures() const { return FPictures; }
    TDvkShapeTypes* ShapeTypes() const { return FShapeTypes; }
    TDvkSEP* SEP() const { return FSEP; }
    TDvkDOP* DOP() const { return FDOP; }
    TDvkCHP* MasterCHP() const;
    TDvkPAP* MasterPAP() const;
    TDvkCHPX* TempCHPX() const;
    TDvkPAPX* TempPAPX() const;
    const UString& Name() const { return FName; }
    void SetName(const UString& Value) { FName = Value; }
    bool Dirty() const { return FDirty; }
    bool IsMain() const { return FParentDoc == nullptr; }

    UString GetPlainText() const { return FLogParas->GetPlainText(); }
    UString PlainText() const { return GetPlainText(); }
    void SetPlainText(const UString& Value) { FLogParas->SetPlainText(Value); }
    UString FileText() const { return FLogParas->GetFileText(); }
    void SetFileText(const UString& Value) { FLogParas->SetFileText(Value); }
    // The bytes of a plain-text file: UTF-8 when they start with a byte-order mark or are valid UTF-8,
    // else Windows-1252. Reading converts the flow's file text to Windows-1252 (unmappable -> '?').
    std::string FileTextAnsi() const;
    void SetFileTextAnsi(std::string_view AValue);

    // Every simple-field run, recursively through table cells, gets the field's own text.
    void UpdateFields();

protected:
    // Frees the flow before anything it points into.
    void DestroyFlow();

    TDvkLogDocument* FParentDoc; // the main document; it outlives its sub-documents
    UString FName;
    TDvkErrorManager* FErrors; // belongs to the document component and outlives the document
    std::unique_ptr<TDvkLogParas> FLogParas;
    bool FDirty = false;
    // Shared stores: owned by the main document (the unique_ptrs below), borrowed by sub-documents.
    TDvkSEP* FSEP = nullptr;
    TDvkDOP* FDOP = nullptr;
    TDvkRootData* FParaManager = nullptr;
    TDvkHyperlinks* FHyperlinks = nullptr;
    TDvkNumberings* FNumberings = nullptr;
    TDvkStyles* FStyles = nullptr;
    TDvkBookmarks* FBookmarks = nullptr;
    TDvkPermissions* FPermissions = nullptr;
    TDvkComments* FComments = nullptr;
    TDvkPictures* FPictures = nullptr;
    TDvkShapeTypes* FShapeTypes = nullptr;

private:
    struct TOwnedStores;
    std::unique_ptr<TOwnedStores> FOwned;
};

// The header or footer set of a main document: default, first-page and even-page sub-documents.
class TDvkHeadersFooters {
public:
    TDvkHeadersFooters(TDvkLogDocEditor* AParent, TDvkLogDocType AType);
    ~TDvkHeadersFooters();
    TDvkLogDocEditor* AddDefault();
    TDvkLogDocEditor* AddFirst();
    TDvkLogDocEditor* AddEven();
    void DeleteDefault() { FDefault.reset(); }
    void DeleteFirst() { FFirst.reset(); }
    void DeleteEven() { FEven.reset(); }
    void Clear();
    void Assign(const TDvkHeadersFooters& AHdrsFtrs);
    TDvkLogDocEditor* Default_() const { return FDefault.get(); }
    TDvkLogDocEditor* First() const { return FFirst.get(); }
    TDvkLogDocEditor* Even() const { return FEven.get(); }
    TDvkLogDocType Type_() const { return FType; }

private:
    TDvkLogDocEditor* AddSlot(std::unique_ptr<TDvkLogDocEditor>& ASlot, int32_t ASubDocType);

    TDvkLogDocEditor* FParent; // the main document that owns this set
    TDvkLogDocType FType;
    std::unique_ptr<TDvkLogDocEditor> FDefault;
    std::unique_ptr<TDvkLogDocEditor> FFirst;
    std::unique_ptr<TDvkLogDocEditor> FEven;
};

// The text-box sub-documents of a main document; owning.
class TDvkLogDocEditors {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TDvkLogDocEditor* GetItems(int32_t Index) const;
    TDvkLogDocEditor* Add(std::unique_ptr<TDvkLogDocEditor> ADoc);
    void Delete(TDvkLogDocEditor* ADoc);
    // Deletes the items from AIndex on, the last first.
    void DeleteFrom(int32_t AIndex);
    void Clear();

private:
    std::vector<std::unique_ptr<TDvkLogDocEditor>> FItems;
};

class TDvkLogDocEditor : public TDvkLogDocument {
public:
    TDvkLogDocEditor(TDvkLogDocType AType, TDvkErrorManager* AErrors, TDvkLogDocEditor* AParentDoc);
    ~TDvkLogDocEditor() override;

    TDvkLogDocEditor* CreateSubDoc(TDvkLogPara* AOwnerPara, TDvkGrTextBox* ATextBox,
                                   TDvkGrTextBox* ASource) override;
    bool CanCreateSubDocs() const override { return FTextBoxes != nullptr; }
    void SetDirty(bool Value) override;
    void Clear() override;
    virtual void SetRepaint(bool Value);
    void RepaintNow() { SetRepaint(true); }
    virtual void EndUpdate();
    void BeginUpdate();

    TDvkLogDocType Type_() const { return FType; }
    int32_t SubDocType() const { return FSubDocType; }
    void SetSubDocType(int32_t Value) { FSubDocType = Value; }
    bool Repaint() const { return FRepaint; }
    TDvkHeadersFooters* Headers() const { return FHeaders.get(); }
    TDvkHeadersFooters* Footers() const { return FFooters.get(); }
    TDvkLogDocEditors* TextBoxes() const { return FTextBoxes.get(); }
    TDvkLogDocEditor* Footnotes() const { return FFootnotes.get(); }
    TDvkLogDocEditor* Endnotes() const { return FEndnotes.get(); }
    TDvkFootnotesList* FootnotesList() const { return FFootnotesList.get(); }
    TDvkFootnotesList* EndnotesList() const { return FEndnotesList.get(); }
    TDvkRevision* Revision() const { return FRevision.get(); }
    TDvkDocumentProperties* DocumentProps() const { return FDocumentProps.get(); }
    TDvkLogPara* OwnerPara() const { return FOwnerPara; }
    void SetOwnerPara(TDvkLogPara* Value) { FOwnerPara = Value; }
    TDvkGrTextBox* TextBox() const { return FTextBox; }
    void SetTextBox(TDvkGrTextBox* Value) { FTextBox = Value; }
    const UString& Author() const { return FAuthor; }
    void SetAuthor(const UString& Value) { FAuthor = Value; }
    const UString& Initials() const { return FInitials; }
    void SetInitials(const UString& Value) { FInitials = Value; }
    TDvkSysOptDistUnit Units() const { return FUnits; }
    void SetUnits(TDvkSysOptDistUnit Value) { FUnits = Value; }
    const UString& RId() const { return FRId; }
    void SetRId(const UString& Value) { FRId = Value; }
    bool FixNumbering() const { return FFixNumbering; }
    void SetFixNumbering(bool Value) { FFixNumbering = Value; }
    bool Restricted() const { return FRestricted; }
    void SetRestricted(bool Value) { FRestricted = Value; }
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value) { FFocused = Value; }

    bool IsEmpty() const { return FLogParas->Empty(); }
    void SetEmpty();
    void NewDoc();
    void Assign(const TDvkLogDocEditor& ADoc, bool AAssignText);
    void AssignProps(const TDvkLogDocEditor& ADoc);
    void Append(const TDvkLogDocEditor& ADoc);
    void AppendProps(const TDvkLogDocEditor& ADoc);
    // Recreates ADoc's bookmarks over the copies of its top-level paragraphs that start at AIndex.
    void AssignBookmarks(const TDvkLogDocEditor& ADoc, int32_t AIndex);
    // The text path of the first watermark shape anchored in the body, or empty; writing sets it, adding a
    // watermark shape to the first paragraph when there is none.
    UString Watermark() const;
    void SetWatermark(const UString& AValue);
    double PixelsToPointsX(double APixels) const;
    double PixelsToPointsY(double APixels) const;
    TDvkTable* FindTable(const UString& ACaption) const;
    void BeginBullet();
    void BeginNumbering();
    void EndBulletNumbering();
    void ChangeNumberingLevel(int32_t ALevel);

    // Model-building operations. The append target is the body's Last paragraph (inside a trailing table,
    // the last paragraph of its last cell), or a new paragraph when the body is empty.
    TDvkLogPara* AppendPara();
    TDvkLogPara* AppendPara(const UString& AText);
    void AppendPlainText(const UString& AText);
    void AppendFormattedText(const UString& AText);
    TDvkBookmark* AppendBookmark(const UString& AName);
    TDvkBookmark* AppendBookmark(const UString& AName, const UString& AText);
    TDvkBookmark* InsertBookmark(const TDvkLogPos& ALogPos, const UString& AName);
    TDvkBookmark* InsertBookmark(const TDvkLogPos& ALogPos, const UString& AName, const UString& AText);
    TDvkBookmark* InsertBookmark(const TDvkLogSelection& ASelection, const UString& AName);
    TDvkLogPara* AppendFootnote();
    TDvkLogPara* AppendEndnote();
    TDvkLogPara* InsertFootnote(TDvkLogPara* ALogPara, int32_t ACharPos);
    TDvkLogPara* InsertEndnote(TDvkLogPara* ALogPara, int32_t ACharPos);
    TDvkLogDocEditor* AddTextBox(TDvkLogPara* AOwnerPara, TDvkGrTextBox* AGrTextBox);
    // Append HTML or RTF content to the body through the readers (raise while no reader is wired).
    void AppendHTMLText(std::istream& AStream);
    void AppendHTMLText(const std::string& AFilename);
    void AppendRichText(std::istream& AStream);
    void AppendRichText(const std::string& AFilename);

    // Appending at the editing position. Without an editing caret in this model the position is always the
    // end of the document: the body's last paragraph (an empty body first gets one empty paragraph).
    void AppendTextUI(const UString& AText);
    void AppendTabUI();
    void AppendParaUI();
    TDvkGraphicObj* AppendPictureUI(const UString& AFilename);
    void AppendGraphicUI(std::unique_ptr<TDvkGraphicObj> AGraphic);
    TDvkTable* AppendTableUI(int32_t ACols, int32_t ARows);
    // Character formatting of a range of the body.
    void FormatRange(const TDvkCHPX* ACHPX, const TDvkLogPos& LPP1, const TDvkLogPos& LPP2);

private:
    TDvkLogPara* AppendTarget();
    TDvkLogPara* CaretTarget();
    TDvkLogPara* InsertNote(TDvkLogPara* ALogPara, int32_t ACharPos, bool AEndnote);
    void InstallCreationHandlers();
    void AppendThroughReader(bool AHtml, std::istream& AStream);

    TDvkLogDocType FType;
    int32_t FSubDocType = 0;
    bool FRepaint = true;
    TDvkGrTextBox* FTextBox = nullptr; // the text box whose content this sub-document is; not owned
    std::unique_ptr<TDvkRevision> FRevision;
    std::unique_ptr<TDvkHeadersFooters> FHeaders;
    std::unique_ptr<TDvkHeadersFooters> FFooters;
    std::unique_ptr<TDvkLogDocEditors> FTextBoxes;
    std::unique_ptr<TDvkLogDocEditor> FFootnotes;
    std::unique_ptr<TDvkLogDocEditor> FEndnotes;
    std::unique_ptr<TDvkFootnotesList> FFootnotesList;
    std::unique_ptr<TDvkFootnotesList> FEndnotesList;
    TDvkLogPara* FOwnerPara = nullptr; // anchors a text-box sub-document; lives in the parent's flow
    bool FRestricted = false;
    std::unique_ptr<TDvkDocumentProperties> FDocumentProps;
    bool FFocused = false;
    UString FRId;
    UString FAuthor;
    UString FInitials;
    TDvkSysOptDistUnit FUnits = TDvkSysOptDistUnit::asoduPoints;
    bool FFixNumbering = false;
};

// Base of the importers that write into a document root (RTF, HTML, plain text).
class TDvkImportDoc {
public:
    explicit TDvkImportDoc(TDvkLogDocEditor* AEditor) : FDoc(AEditor) {}
    virtual ~TDvkImportDoc() = default;
    virtual void LoadFromFile(const std::string& AFilename) = 0;
    virtual void LoadFromFile(const std::string& AFilename, TDvkLogParas* AParas) = 0;
    virtual void LoadFromStream(std::istream& AStream, bool AAppend) = 0;
    virtual void LoadFromStream(std::istream& AStream, TDvkLogParas* AParas, bool AAppend) = 0;
    bool ModifyLayout() const { return FModifyLayout; }
    void SetModifyLayout(bool Value) { FModifyLayout = Value; }
    TDvkLogDocEditor* Doc() const { return FDoc; }

protected:
    TDvkLogDocEditor* FDoc; // the target root; the caller keeps it alive while reading
    bool FModifyLayout = true;
};

// The HTML and RTF readers, wired in by the readers' library at start-up: each factory makes a reader for
// a root. While none is registered AppendHTMLText / AppendRichText raise a clear error.
using TDvkImportDocFactory = std::function<std::unique_ptr<TDvkImportDoc>(TDvkLogDocEditor* AEditor)>;
void RegisterHTMLReader(TDvkImportDocFactory AFactory);
void RegisterRTFReader(TDvkImportDocFactory AFactory);
