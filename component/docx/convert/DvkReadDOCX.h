// Conversion of a .docx package into the document model.
//
// TDvkReadDOCX has the package parsed by TDocxManager and walks the WordprocessingML binding tree into the
// document root: style sheet and theme fonts, the body's block content (paragraphs, tables, content
// controls, custom XML) with runs, fields, range markup and tracked changes, and the final section's
// right-to-left flag. Only body paragraphs and tables reach the main paragraph list. DrawingML pictures
// become picture shapes, inline or anchored (DvkReadDOCXDrawing.cpp). Headers, footers, notes,
// comments, other drawings and VML are not converted by this reader.
//
// Reading order is document order in every document. Nesting of tables and content controls is bounded
// (kMaxNesting); deeper input ends the load with a clear message instead of exhausting the stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"

class TDocxManager;
class TDvkCHPX;
class TDvkCharRun;
class TDvkCharRunLinked;
class TDvkDocPropBorder;
class TDvkLogDocEditor;
class TDvkLogPara;
class TDvkLogParas;
class TDvkPAPX;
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
class TDvkGraphicPicture;
class TDvkParaFrame;
class TDvkPicture;
namespace wp {
class TCT_Anchor;
class TCT_Inline;
class TCT_WordDrawing;
} // namespace wp
enum class TDvkRevisionType : uint8_t;

// Deepest nesting of tables in tables and content controls in content controls that a load accepts.
inline constexpr int kMaxNesting = 64;

class TDvkReadDOCX {
public:
    // ADoc: the root to fill; it outlives the reader.
    explicit TDvkReadDOCX(TDvkLogDocEditor* ADoc);
    ~TDvkReadDOCX();
    TDvkReadDOCX(const TDvkReadDOCX&) = delete;
    TDvkReadDOCX& operator=(const TDvkReadDOCX&) = delete;

    void LoadFromFile(const std::string& AFilename);
    void LoadFromStream(TXpgStream& AStream);

    // The style mapping alone, over a parsed styles part (the built-in sheet uses it).
    void ReadStyles(TDvkStyles& AStyles, const TCT_Styles* AStylesPart);

private:
    struct TFieldTarget;
    struct TPermission;
    class TNesting;

    void Convert();

    // Blocks, paragraphs and runs.
    void ReadBodyBlocks(TCT_Body& ABody);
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
    void AppendInstrText(const UString& APiece);
    // Between a field's begin and its separator everything belongs to the instruction and is not shown;
    // a field whose separator never comes hides nothing past the paragraph it began in.
    bool InFieldInstruction(const TDvkLogPara& APara) const;
    void ReadRangeMarkup(const TEG_RangeMarkupElements* AGroup, TDvkLogPara& APara);
    void ReadRangeEnds(const TEG_RangeMarkupElements& AGroup, TDvkLogPara& APara);
    void ReadRangeStarts(const TEG_RangeMarkupElements* AGroup, TDvkLogPara& APara);
    void ApplyPendingEnds(TDvkLogPara& APara);
    void ReadBookmarkStart(const TCT_Bookmark& AStart, TDvkLogPara& APara);
    void ReadBookmarkEnd(int32_t AId, TDvkLogPara& APara);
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
    TDvkCharRun* AddPictureRun(std::unique_ptr<TDvkGraphicPicture> AShape, TDvkLogPara& APara);
    // The picture behind a relationship id of the part being converted; none when either is missing.
    TDvkPicture* FindPictureByRId(const UString& ARId);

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
    bool FInFormField = false;
    std::unordered_map<int32_t, TDvkCharRunLinked*> FBookmarks; // open bookmarks: their start runs
    std::unordered_map<int32_t, TDvkCharRunLinked*> FRevisions; // open move ranges: their start runs
    std::unordered_map<UString, std::unique_ptr<TPermission>> FPermissions;
    // The open complex fields: their start runs, and whether their result part has begun.
    struct TOpenField {
        TDvkCharRunLinked* FStart;
        bool FSeparated;
    };
    std::vector<TOpenField> FFieldsStack;
    // The three below point into the binding tree, which lives until the reader is done.
    const TEG_RangeMarkupElements* FPendingMarkup = nullptr;
    const TCT_RunTrackChange* FCurrRunTrackChange = nullptr;
    TFieldTarget* FTarget = nullptr; // the hyperlink or simple field whose runs are read; on the stack
    const TCT_R* FRunOrigin = nullptr; // the last w:r read that was not split off another one
    // The document's pictures by target, made on the first drawing (the pictures are all loaded then).
    std::unordered_map<UString, TDvkPicture*> FPicturesByTarget;
    bool FPicturesIndexed = false;
    int FDepth = 0;
};

// Parses a styles part text and maps its styles into the root's style sheet.
void ApplyStylesXml(TDvkLogDocEditor* ADoc, std::string_view AText);
