// Conversion of a .docx package into the document model.
//
// TDvkReadDOCX has the package parsed by TDocxManager and walks the WordprocessingML binding tree into the
// document root: style sheet, theme fonts and numbering, the body's block content (paragraphs, tables,
// content controls, custom XML) with runs, fields, range markup and tracked changes, section properties,
// the header, footer and note sub-documents, the comment texts and the document properties. Only body
// paragraphs and tables reach the main paragraph list. DrawingML pictures
// become picture shapes, inline or anchored (DvkReadDOCXDrawing.cpp); other DrawingML drawings are not
// converted. VML shapes of w:pict and w:object become model shapes, and the content of a VML text box a
// text-box sub-document of the root (DvkReadDOCXVml.cpp).
//
// Reading order is document order in every document. Nesting of tables, content controls and text boxes is
// bounded (kMaxNesting), in the body and in every sub-document alike; deeper input ends the load with a clear
// message instead of exhausting the stack. A header, footer, notes or comments part that cannot be read
// (damaged, or nested too deeply) is reported to the document's error collector and skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/convert/DocxOpenFields.h"
#include "component/model/doc/DvkDateTime.h"

class TDocxManager;
class TLoadBudget;
class TDvkCHPX;
class TDvkFootnoteItem;
class TDvkFootnotesList;
class TDvkNumbering;
class TDvkSEP;
class TDvkCharRun;
class TDvkCharRunLinked;
class TDvkDocPropBorder;
class TDvkLogDocEditor;
class TDvkLogPara;
class TDvkLogParas;
class TDvkMarkup;
class TDvkFieldSelectionImpl;
class TDvkPAPX;
class TDvkRevisionData;
class TDvkStyles;
class TDvkTable;
class TDvkTableCellProps;
class TDvkTableRow;
class TDvkTableStyle;
class TDvkTAPX;
class TXpgStream;

class TCT_BlockContent;
template <class T> class TXpgList;
using TCT_BlockContents = TXpgList<TCT_BlockContent>;
class TCT_Body;
class TCT_Border;
class TCT_Comment;
class TCT_Footnote;
using TCT_Footnotes = TXpgList<TCT_Footnote>;
using TCT_Comments = TXpgList<TCT_Comment>;
class TCT_HdrFtrRef;
class TCT_MarkupRange;
class TCT_SectPr;
class TEG_RunInnerContent;
class TCT_FldChar;
class TCT_P;
class TCT_PPr;
class TCT_PPrBase;
class TCT_R;
class TCT_RPr;
class TCT_RunTrackChange;
class TCT_Style;
class TCT_Styles;
class TCT_Tbl;
class TCT_TblPrBase;
class TCT_TcPr;
class TEG_ContentRunContent;
class TEG_PContent;
using TEG_PContentList = TXpgList<TEG_PContent>;
class TEG_RangeMarkupElements;
class TEG_RPrBase;
class TEG_RunLevelElts;
class TXPGBase;
class TCT_Bookmark;
class TCT_FFData;
class TCT_FramePr;
class TCT_Hyperlink;
class TCT_MoveBookmark;
class TCT_PermStart;
class TCT_Row;
class TCT_Ruby;
class TCT_RowContentXpgList;
class TCT_SimpleField;
class TCT_Tc;
class TEG_ContentCellContent;
class TDvkComplexField;
class TDvkGraphicObj;
class TDvkGraphicPicture;
class TDvkGraphicShape;
class TDvkGrTextBox;
class TDvkParaFrame;
class TDvkShapeType;
class TCT_TextBox;
class TDvkPicture;
namespace wp {
class TCT_Anchor;
class TCT_Inline;
class TCT_WordDrawing;
} // namespace wp
namespace vml {
class TCT_ShapeStd;
class TCT_Shapetype;
class TVMLReader;
} // namespace vml
enum class TDvkRevisionType : uint8_t;
enum class TDvkCharRunLinkedType : uint8_t;

// Deepest nesting of tables, content controls, fields and text boxes in one another that a load accepts.
inline constexpr int kMaxNesting = 64;

class TDvkReadDOCX {
public:
    // ADoc: the root to fill; it outlives the reader.
    explicit TDvkReadDOCX(TDvkLogDocEditor* ADoc);
    ~TDvkReadDOCX();
    TDvkReadDOCX(const TDvkReadDOCX&) = delete;
    TDvkReadDOCX& operator=(const TDvkReadDOCX&) = delete;

    void LoadFromFile(const std::string& AFilename);
    // A load takes at most TLoadBudget::kMaxLoadBytes (or the limit set below) of memory, counting the
    // parts read, their trees and the model built; a document that would take more ends the load with
    // TLoadLimitExceeded: "The document would take more than 1000 MB of memory and can not be read
    // (stopped in word/document.xml)." What was converted before stays in the document. A text part's
    // tree is spent at its least before it is parsed, so a part of millions of small elements stops at once.
    void LoadFromStream(TXpgStream& AStream);
    // Another limit for the loads that follow, in bytes.
    void SetMaxLoadBytes(uint64_t ABytes);
    // The limit, and what the last load spent of it.
    const TLoadBudget& Budget() const;

    // The style mapping alone, over a parsed styles part (the built-in sheet uses it).
    void ReadStyles(TDvkStyles& AStyles, const TCT_Styles* AStylesPart);

private:
    class TFlowScope;
    class TTransientTextBoxes;

    struct TFieldTarget;
    struct TPermission;
    class TNesting;

    void Convert();
    // What the model takes, spent from the load's budget: estimates of what each kind of object takes
    // (measured on large documents, with room to spare), as the reader of RTF spends them.
    void Spend(uint64_t ABytes);
    static constexpr uint64_t kCharCost = 2;    // a character of text
    static constexpr uint64_t kRunCost = 256;   // a run, range mark, field, shape or picture
    static constexpr uint64_t kParaCost = 768;  // a paragraph, a style, a numbering level
    static constexpr uint64_t kCellCost = 1280; // a table, row or cell (with its paragraph list)
    static constexpr uint64_t kBagCost = 96;    // a property bag's own object, with the heap's header
    static constexpr uint64_t kRevisionCost = 384; // a tracked change's data, its name and author copies
    // A tracked change of the file, its cost spent.
    std::unique_ptr<TDvkRevisionData> FileRevision(int32_t AId, const UString& AAuthor, TDvkRevisionType AType,
                                                   TDateTime ADate);

    // Sub-documents: a block list converted into the paragraph list of a header, footer, note, comment
    // or text box, by the body's road. Ranges, fields and pending starts of the flow being read are set
    // aside meanwhile and come back afterwards; whatever stays open inside the sub-document is dropped
    // at its end. The blocks are taken out of the list as they are converted and their binding memory
    // released, as the body's is.
    void ReadSubDocument(TDvkLogDocEditor& ASubDoc, TCT_BlockContents& ABlocks);
    void ReadSubFlow(TDvkLogParas& AParas, TCT_BlockContents& ABlocks, TDvkLogDocEditor* ACurrDoc);
    // Runs AStep for one header, footer, notes or comments part; when the part cannot be read or
    // converted it is reported as APart and AUndo removes what the step made.
    void ReadPartOrSkip(const UString& APart, const std::function<void()>& AStep,
                        const std::function<void()>& AUndo);

    // Sections, headers and footers.
    void ReadSectPr(const TCT_SectPr& ASectPr, TDvkSEP& ASEP);
    void ReadParagraphSection(const TCT_SectPr& ASectPr, TDvkLogPara& APara);
    void NoteHeaderFooter(bool AIsHeader, const TCT_HdrFtrRef& ARef);
    void ReadHeadersFooters();
    bool ReadHeaderFooter(bool AIsHeader, uint8_t ASlot, const UString& ARId);
    static bool HasBodyContent(const TCT_Body& ABody);

    // Notes, comments and document properties.
    void ReadFootnotesEndnotes();
    void ReadNotes(TCT_Footnotes& ANotes, TDvkLogDocEditor& ASubDoc, bool AEndnote, TDvkFootnotesList& AList);
    void ReadComments();
    void ReadCommentTexts(TCT_Comments& AComments);
    void ReadDocProperties();
    TDvkCharRun* ReadNoteMark(const TEG_RunInnerContent& AInner, TDvkLogPara& APara);
    // The converted footnote or endnote of that id; nil when there is none.
    TDvkFootnoteItem* FindNote(bool AEndnote, int32_t AId) const;
    void ReadCommentRangeStart(const TCT_MarkupRange& AStart, TDvkLogPara& APara);
    void ReadCommentRangeEnd(int32_t AId, TDvkLogPara& APara);

    // Numbering.
    void ReadNumbering();
    // The level of a paragraph's w:numId and w:ilvl; nil when they name none.
    TDvkNumbering* FindNumbering(int32_t ANumId, int32_t ALevel) const;

    // Blocks, paragraphs and runs.
    void ReadReleasingBlocks(TDvkLogParas& AParas, TCT_BlockContents& ABlocks);
    void ReadBlockContents(TDvkLogParas& AParas, const TCT_BlockContents& ABlocks);
    void ReadBlock(TDvkLogParas& AParas, const TCT_BlockContent& ABlock,
                   const TEG_RangeMarkupElements*& AWaiting);
    void ReadBlockParagraph(TDvkLogParas& AParas, const TCT_P& AP, const TEG_RunLevelElts* APermMarks,
                            const TEG_RangeMarkupElements*& AWaiting);
    void ReadParagraph(const TCT_P& AP, TDvkLogPara& APara);
    static void ReadFrame(const TCT_FramePr& AFrame, TDvkParaFrame& ADest);
    static void MovePageBreakToPrevious(TDvkLogPara& APara);
    void ReadParaContents(const TEG_PContentList& AContents, TDvkLogPara& APara);
    void ReadNestedContents(const TEG_PContentList& AContents, TDvkLogPara& APara);
    void ReadParaContent(const TEG_PContent& AContent, TDvkLogPara& APara);
    void ReadRunContent(const TEG_ContentRunContent& AContent, TDvkLogPara& APara);
    void ReadSimpleField(const TCT_SimpleField& AField, TDvkLogPara& APara);
    void ReadHyperlink(const TCT_Hyperlink& ALink, TDvkLogPara& APara);
    TDvkCharRun* ReadRun(const TCT_R& AR, TDvkLogPara& APara);
    TDvkCharRun* AddFieldRun(TDvkLogPara& APara);
    TDvkCharRun* ReadRubyBase(const TCT_Ruby& ARuby, TDvkLogPara& APara);
    bool UsesDelText(const TCT_R& AR) const;
    bool HasRunText(const TCT_R& AR) const;
    void SetRunText(const TCT_R& AR, TDvkCharRun& ARun);
    static void CopyPreviousTextCHPX(TDvkLogPara& APara, TDvkCharRun& ARun);
    void ReadRunProps(const TCT_R& AR, TDvkCharRun& ARun);
    void ReadRunTrackChanges(const TEG_RunLevelElts& AGroup, TDvkLogPara& APara);
    void ReadTrackChange(const TCT_RunTrackChange& AChange, TDvkLogPara& APara);
    void CombineRuns();
    void ApplyDefaultParaStyle();

    // Fields, range markup and revisions.
    TDvkCharRun* ReadFldChar(const TCT_FldChar& AFldChar, TDvkLogPara& APara);
    void ReadFormField(const TCT_FFData& AData, TDvkComplexField& AField);
    TDvkCharRun* FoldField(TDvkCharRunLinked& AStart, TDvkCharRunLinked& AEnd, TDvkLogPara& APara);
    // Between a field's begin and its separator everything belongs to the instruction and is not shown;
    // a field whose separator never comes hides nothing past the paragraph it began in.
    bool InFieldInstruction(const TDvkLogPara& APara) const;
    void ReadRangeMarkup(const TEG_RangeMarkupElements* AGroup, TDvkLogPara& APara);
    void ReadRangeEnds(const TEG_RangeMarkupElements& AGroup, TDvkLogPara& APara);
    void ReadRangeStarts(const TEG_RangeMarkupElements* AGroup, TDvkLogPara& APara);
    void ApplyPendingEnds(TDvkLogPara& APara);
    void ReadBookmarkStart(const TCT_Bookmark& AStart, TDvkLogPara& APara);
    void ReadBookmarkEnd(int32_t AId, TDvkLogPara& APara);
    TDvkCharRunLinked* StartRange(TDvkMarkup* AMarkup, TDvkFieldSelectionImpl& ASelection,
                                  TDvkCharRunLinkedType AType, TDvkLogPara& APara);
    static void EndRange(TDvkCharRunLinked& AStart, TDvkMarkup* AMarkup, TDvkLogPara& APara);
    void ReadMoveRangeStart(TDvkRevisionType AType, const TCT_MoveBookmark& AStart, TDvkLogPara& APara);
    void ReadMoveRangeEnd(int32_t AId, TDvkLogPara& APara);
    void ReadPermMarks(const TEG_RunLevelElts& AGroup, TDvkLogPara* APara);
    void ReadPermStart(const TCT_PermStart& AStart, TDvkLogPara* APara);
    void ReadPermEnd(const UString& AId, TDvkLogPara* APara);
    void ApplyRunTrackChange(TDvkCharRun& ARun);

    // DrawingML pictures (DvkReadDOCXDrawing.cpp): the graphic run made, none when anchored or skipped.
    TDvkCharRun* ReadDrawing(const wp::TCT_WordDrawing& ADrawing, TDvkLogPara& APara);
    TDvkCharRun* ReadAnchoredPicture(const wp::TCT_Anchor& AAnchor, TDvkLogPara& APara);
    TDvkCharRun* ReadInlinePicture(const wp::TCT_Inline& AInline, TDvkLogPara& APara);
    // An inline shape as a graphic run of the paragraph, with the run's track change.
    TDvkCharRun* AddGraphicRun(std::unique_ptr<TDvkGraphicObj> AShape, TDvkLogPara& APara);
    // The picture behind a relationship id of the part being converted; none when either is missing.
    TDvkPicture* FindPictureByRId(const UString& ARId);

    // VML (DvkReadDOCXVml.cpp): the shapes of a run's w:pict and w:object; the graphic run made, none
    // when the shape is anchored or not converted.
    TDvkCharRun* ReadVml(const TEG_RunInnerContent& AInner, TDvkLogPara& APara);
    TDvkCharRun* ReadVmlShape(const vml::TVMLReader* AReader, TCT_TextBox* ATextBox, TDvkLogPara& APara);
    // The shapes of the picture's groups that hold a text box, anchored in APara with their boxes.
    void ReadVmlGroupTextBoxes(const vml::TVMLReader& AReader, TDvkLogPara& APara);
    void ReadVmlGroupShape(const vml::TCT_ShapeStd& AShape, TDvkLogPara& APara);
    // AElement as a model shape with its text box, if any. AHolder: the reader of the picture or object
    // the shape stands in; the shape is then a graphic run of APara when it stands in the line (the run
    // is returned), else anchored. None for a shape of a group: anchored in APara.
    TDvkCharRun* PlaceVmlShape(const vml::TCT_ShapeStd& AElement, TCT_TextBox* ATextBox,
                               const vml::TVMLReader* AHolder, TDvkLogPara& APara);
    // The templates of the reader and of its groups as shape types of the root, in that order.
    void ReadVmlShapeTypes(const vml::TVMLReader& AReader);
    void ReadVmlShapeType(const vml::TCT_Shapetype& AType);
    std::unique_ptr<TDvkGraphicObj> MakeVmlShape(const vml::TCT_ShapeStd& AShape,
                                                 const vml::TVMLReader* AHolder);
    std::unique_ptr<TDvkGraphicShape> MakeVmlGeneralShape(const vml::TCT_ShapeStd& AShape,
                                                          const vml::TVMLReader* AHolder);
    // The text box's blocks as a text-box sub-document of the root, anchored in APara.
    void ReadVmlTextBox(TCT_TextBox& ABox, TDvkGrTextBox& AGrTextBox, TDvkLogPara& APara);
    // A new shape type of the root, and the first one of an id (nil when none has it).
    TDvkShapeType* AddShapeType(const UString& AId, const std::vector<UString>& AFormulas);
    TDvkShapeType* FindShapeType(const UString& AId);
    // Text-box sub-documents of the root; those from AFirst on are dropped when their anchors go.
    int32_t TextBoxCount() const;
    void DropTextBoxesFrom(int32_t AFirst);

    // Properties.
    void ReadRunPropsInto(const TEG_RPrBase& AProps, TDvkCHPX& ACHPX);
    void ReadParaProps(const TCT_PPr& APPr, TDvkPAPX& APAPX);
    void ReadParaPropsBase(const TCT_PPrBase& ABase, TDvkPAPX& APAPX);
    static void ReadBorder(const TCT_Border& ABorder, TDvkDocPropBorder& ADest);

    // Styles and theme fonts.
    void ReadThemeFonts();
    void ReadStyle(TDvkStyles& AStyles, const TCT_Style& AStyle);
    static void LinkStyle(TDvkStyles& AStyles, const TCT_Style& AStyle);
    void ReadDocDefaults(const TCT_Styles& AStylesPart);
    void ReadTableStyleProps(const TCT_Style& AStyle, TDvkTableStyle& ATableStyle);

    // Tables.
    void ReadTable(const TCT_Tbl& ATbl, TDvkTable& ATable);
    void ReadRowContents(const TCT_RowContentXpgList& ARows, TDvkTable& ATable);
    void ReadRow(const TCT_Row& ARow, TDvkTable& ATable);
    void ReadRowCells(const TEG_ContentCellContent& ACells, TDvkTableRow& ARow);
    void ReadCell(const TCT_Tc& ATc, TDvkTableRow& ARow);
    void ReadTableProps(const TCT_TblPrBase& ATblPr, TDvkTAPX& ATAPX);
    void ReadCellProps(const TCT_TcPr& ATcPr, TDvkTableCellProps& AProps);

    std::unique_ptr<TDocxManager> FManager;
    TDvkLogDocEditor* FDoc;     // the root being filled; outlives the reader
    TDvkLogDocEditor* FCurrDoc; // FDoc, or the sub-document being filled
    // The converted footnotes [0] and endnotes [1] by id (the first note of an id), for the references.
    std::unordered_map<int32_t, TDvkFootnoteItem*> FNotesById[2];
    // Comment texts by comment id, read before the body; a comment range takes them.
    std::unordered_map<int32_t, std::vector<UString>> FCommentTexts;
    std::unordered_map<int32_t, TDvkCharRunLinked*> FComments; // open comment ranges: their start runs
    // Numbering instance (w:numId) -> its abstract numbering id (kNoAbstractNum when it names none).
    std::unordered_map<int32_t, int32_t> FNumAbstractIds;
    // The header and footer references of every section, in the order they are met.
    struct THdrFtrRef {
        bool FIsHeader;
        uint8_t FSlot; // 0 default, 1 first page, 2 even pages
        UString FRId;
    };
    std::vector<THdrFtrRef> FHdrFtrRefs;
    bool FInFormField = false;
    std::unordered_map<int32_t, TDvkCharRunLinked*> FBookmarks; // open bookmarks: their start runs
    std::unordered_map<int32_t, TDvkCharRunLinked*> FRevisions; // open move ranges: their start runs
    std::unordered_map<UString, std::unique_ptr<TPermission>> FPermissions;
    TDocxOpenFields FFieldsStack; // the open complex fields, innermost last
    // The three below point into the binding tree, which lives until the reader is done.
    const TEG_RangeMarkupElements* FPendingMarkup = nullptr;
    const TCT_RunTrackChange* FCurrRunTrackChange = nullptr;
    TFieldTarget* FTarget = nullptr;   // the hyperlink or simple field whose runs are read; on the stack
    const TCT_R* FRunOrigin = nullptr; // the last w:r read that was not split off another one
    // The document's pictures by target, made on the first drawing (the pictures are all loaded then).
    std::unordered_map<UString, TDvkPicture*> FPicturesByTarget;
    bool FPicturesIndexed = false;
    // The root's shape types by id, the first of each id, made on the first look-up.
    std::unordered_map<UString, TDvkShapeType*> FShapeTypesById;
    bool FShapeTypesIndexed = false;
    int FDepth = 0;
};

// Parses a styles part text and maps its styles into the root's style sheet.
void ApplyStylesXml(TDvkLogDocEditor* ADoc, std::string_view AText);
