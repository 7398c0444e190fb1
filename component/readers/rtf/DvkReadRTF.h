// Reads a Rich Text Format file into a document root.
//
// The parser takes the input byte by byte: "{" and "}" open and close groups, "\" starts a control word
// (letters, an optional signed number, one delimiting space) or a control symbol (one other character),
// CR and LF are ignored, and every other byte is text of the file's code page. A group saves and restores
// the character and paragraph properties; a destination keyword at the start of a group says what its
// text is for (font, colour and style tables, fields, bookmarks, annotations, pictures) instead of the
// document. Text is flushed into a run at every brace, property keyword and paragraph, cell or row end.
//
// Limits: groups nest at most kMaxGroupDepth deep and tables at most kMaxTableDepth; a style sheet adds at
// most kMaxSheetStyles styles (each takes as long as many bytes of text); \binN takes at most
// the bytes that are left; numbers must fit 32 bits; the input and the document it makes take at most
// the load budget's limit of memory, by an estimate spent as the document grows (a file of nothing but paragraph or
// cell ends takes a hundred times its size) and as every list that the input fills grows (the colour and
// font tables, the style sheet, the texts of destinations, pictures, row definitions); a name that a
// destination keeps (a font's, a bookmark's, a style's, an annotation's id or author) keeps its first
// characters. Beyond them the load ends with an error message (past the budget TLoadLimitExceeded, in the
// words of every reader), so no input makes memory or time grow faster than its own size.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"
#include "component/model/core/DvkFiles.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/readers/rtf/RtfCodePage.h"
#include "component/readers/rtf/RtfKeywords.h"
#include "component/readers/rtf/RtfReaderState.h"

class TDvkCHPX;
class TDvkComment;
class TDvkDocPropBorder;
class TDvkHyperlink;
class TDvkLogPara;
class TDvkLogParas;
class TDvkPAPX;
class TDvkParaStyle;
class TDvkPropList;
class TDvkRevisionData;
class TDvkSimpleField;
class TDvkStyle;
class TDvkTable;
class TDvkTableCell;
class TDvkTableRow;
class TRtfDestColorTable;
class TRtfDestFontTable;
class TRtfDestination;

class TDvkReadRTF : public TDvkImportDoc {
public:
    static constexpr int32_t kMaxGroupDepth = 4096;
    static constexpr int32_t kMaxTableDepth = 64;
    // Styles a style sheet adds to the document; the entries of more names are read and left out.
    static constexpr size_t kMaxSheetStyles = 16384;
    // \outlinelevel 0 to 8; other levels are body text.
    static constexpr int32_t kOutlineLevels = 9;

    // AEditor: the root to fill; it outlives the reader. Nothing in the model changes until a load.
    explicit TDvkReadRTF(TDvkLogDocEditor* AEditor);
    ~TDvkReadRTF() override;
    TDvkReadRTF(const TDvkReadRTF&) = delete;
    TDvkReadRTF& operator=(const TDvkReadRTF&) = delete;

    // Without AParas the root is cleared and its body filled; with AParas the content is appended to that
    // list and nothing is cleared. AAppend is not consulted. An input that starts with {\rtf (after an
    // optional UTF-8 byte-order mark and white space) ends where that group closes, and what follows is
    // not read; any other (a fragment of several groups) is read to its end. A malformed input
    // raises "Error while reading RTF document (%d): " and what is wrong (1: a "}" without a group, 3:
    // groups left open, 4: no hexadecimal digit after \', 7: the input ends inside a control word, 8:
    // groups nested too deep, 9: a number out of range); a document that would take more memory than the
    // budget raises TLoadLimitExceeded. What was read before stays in the document.
    void LoadFromFile(const std::string& AFilename) override;
    void LoadFromFile(const std::string& AFilename, TDvkLogParas* AParas) override;
    void LoadFromStream(std::istream& AStream, bool AAppend) override;
    void LoadFromStream(std::istream& AStream, TDvkLogParas* AParas, bool AAppend) override;
    // The same over bytes already in memory.
    void LoadFromBytes(std::string_view ABytes, TDvkLogParas* AParas);
    // Another memory limit than TLoadBudget::kMaxLoadBytes for the loads that follow, in bytes.
    void SetMaxLoadBytes(uint64_t ABytes) { FBudget.SetLimit(ABytes); }
    // The limit, and what the last load took of it by the estimate, the input included (up to the
    // refusal, when refused).
    const TLoadBudget& Budget() const { return FBudget; }

private:
    // The destinations build what their groups describe through the reader's state.
    friend class TRtfDestination;
    friend class TRtfDestColorTable;
    friend class TRtfDestFontTable;
    friend class TRtfDestStylesheet;
    friend class TRtfDestField;
    friend class TRtfDestBookmark;
    friend class TRtfDestComment;
    friend class TRtfDestStringParam;
    friend class TRtfDestPict;
    friend class TRtfDestListText;
    class TUpdate;

    // Parsing (DvkReadRTF.cpp). The parse functions return 0 to go on, else one of the failures.
    static constexpr int32_t kUnopenedGroup = 1;
    static constexpr int32_t kUnclosedGroup = 3;
    static constexpr int32_t kNotHexadecimal = 4;
    static constexpr int32_t kEndsInControlWord = 7;
    void Reset(TDvkLogParas* AParas);
    int32_t Parse();
    int32_t ParseControl();
    int32_t ParseHexByte();
    void ParseBinary(int32_t ACount);
    int32_t Dispatch(const TRtfSymbol* ASymbol, bool AHasNumber, int32_t ANumber);
    void PushGroup();
    bool PopGroup();
    void HandleBytes(std::string_view ABytes);
    void HandleChar(char16_t AChar);
    void HandleUnicode(int32_t AValue);
    void ChangeDest(TRtfIDEST ADest);
    void SetDest(TRtfDestination* ADest, std::unique_ptr<TRtfDestination> AOwned);
    TRtfDestination* EnclosingDest() const;
    std::string AtByte() const;
    [[noreturn]] void RaiseParseFailure(int32_t AResult) const;
    [[noreturn]] void RaiseTooDeep() const;
    [[noreturn]] void RaiseNumber(std::string_view AKeyword) const;
    // What the document takes is spent from FBudget as it grows (the costs below are what each kind of
    // object takes in the model, measured on large inputs, with room to spare).
    static constexpr uint64_t kCharCost = 2;    // a character of text
    static constexpr uint64_t kRunCost = 256;   // a run, a font, a style number or a field
    static constexpr uint64_t kMarkCost = 640;  // a bookmark: its object, selection and mark
    static constexpr uint64_t kCommentCost = 1280; // an annotation: its object, selection, mark and list entry
    static constexpr uint64_t kStyleCost = 768; // a style of the style sheet
    static constexpr uint64_t kParaCost = 768;  // a paragraph
    static constexpr uint64_t kCellCost = 1280; // a table cell (with its paragraph list), row or table
    // A byte of text a destination keeps from the input (the bytes, then their characters), and an entry
    // of a list that grows with the input (a colour, a cell boundary), with the room its list grows into.
    static constexpr uint64_t kKeptByteCost = 3;
    // A character given by number that a destination keeps: its text grows to twice its length.
    static constexpr uint64_t kKeptCharCost = 2 * kCharCost;
    // What a load takes before it reads anything: its code page's table and converter, its group stack.
    static constexpr uint64_t kLoadCost = 64 << 10;
    static constexpr uint64_t kEntryCost = 12;
    // A string the model keeps of ALength characters: its characters, and its object and the heap's
    // headers and rounding (a property keeps its string in an object of its own).
    static constexpr uint64_t kStringCost = 80;
    static constexpr uint64_t StringCost(size_t ALength) { return kStringCost + kCharCost * ALength; }
    // A copy of a property bag that a run or paragraph takes for its own: each item, each string and
    // owned object (a border, shading) apart, and each tab stop.
    static constexpr uint64_t kItemCost = 32;
    static constexpr uint64_t kOwnedCost = 192;
    static constexpr uint64_t kTabStopCost = 64;
    static uint64_t BagCost(const TDvkPropList& ABag);

    // Text, runs and paragraphs (DvkReadRTFText.cpp).
    void Flush();
    bool ContinuesRun(const TDvkCharRun& ALast) const;
    TDvkCharRun* AddTextRun(TDvkLogPara& APara);
    void MarkDeleted(TDvkCharRun& ARun);
    TDvkLogPara* CurrentPara();
    TDvkLogParas& TargetList();
    void EndParagraph();
    TDvkParaStyle* OutlineHeadingStyle();
    void AppendSpecialRun(TRtfIPROP AProp);
    TDvkStyle* StoredStyle(int32_t ANumber) const;
    void StartField(const UString& AInstruction);
    void EndField();
    void StartBookmark(const UString& AName, int32_t AColFirst, int32_t AColLast);
    void EndBookmark(const UString& AName);
    void StartComment(const UString& AId);
    void EndComment(const UString& AId);
    void SetCommentText(const UString& AId, const UString& AText);
    void SaveStyle(bool AParaStyle, int32_t ANumber, const UString& AName);
    UString NewStyleId(const UString& AName);
    void AddPicture(std::string&& ABytes, TDvkPictureType AType, double AWidth, double AHeight);

    // Property keywords (DvkReadRTFProps.cpp).
    void ApplyProperty(TRtfIPROP AProp, int32_t AValue);
    bool ApplyParaProperty(TRtfIPROP AProp, int32_t AValue);
    bool ApplyCharProperty(TRtfIPROP AProp, int32_t AValue);
    bool ApplyBorderProperty(TRtfIPROP AProp, int32_t AValue);
    bool ApplyTableProperty(TRtfIPROP AProp, int32_t AValue);
    bool ApplyFrameProperty(TRtfIPROP AProp, int32_t AValue);
    void ApplyReaderProperty(TRtfIPROP AProp, int32_t AValue);
    void AddTabStop(int32_t AValue);
    TDvkDocPropBorder* CurrentBorder() const;
    uint32_t TableColor(int32_t AIndex, uint32_t ADefault) const;

    // Tables (DvkReadRTFTables.cpp).
    void BringTableLevelInLine();
    void OpenTable(TDvkLogParas& AParas);
    void MakeSureOfRowAndCell();
    void CloseTables();
    void EndCell();
    void EndRow();
    void ApplyRowDef(TDvkTableRow& ARow) const;
    void SetItap(int32_t AValue);

    // The input.
    std::string_view FInput;
    size_t FPos = 0;
    TLoadBudget FBudget; // the input and the document so far, by the estimate

    // Groups.
    TRtfGroupState FState;
    std::unique_ptr<TDvkCHPX> FCHP;
    std::unique_ptr<TDvkPAPX> FPAP;
    std::vector<TRtfStackItem> FStack; // items 0..FDepth-1 are open; the rest wait for reuse
    int32_t FDepth = 0;
    bool FWholeDocument = false; // the input starts with {\rtf, so it ends where that group does
    bool FDocumentEnded = false;
    TRtfDestination* FCurrDest = nullptr;
    bool FSkipDestIfUnk = false;
    int32_t FSkipCount = 0; // fallback characters still to drop after a \u

    // Text and the kind of run it makes.
    TRtfText FText;
    TRtfCodePage FCodePage;
    TDvkCharRunType FCharRunType = TDvkCharRunType::acrtText;
    TDvkHyperlink* FCurrHyperlink = nullptr; // the document's hyperlink list owns it
    TDvkSimpleField* FCurrSimpField = nullptr;
    std::unique_ptr<TDvkSimpleField> FPendingField; // until the first run of the result takes it

    // Tables of the file.
    std::unique_ptr<TRtfDestFontTable> FFontTable;
    std::unique_ptr<TRtfDestColorTable> FColorTable;
    std::unordered_map<int32_t, TDvkStyle*> FStyles;     // style number -> the sheet's style
    std::unordered_map<UString, TDvkStyle*> FStyleNames; // kind and folded display name -> the sheet's style
    std::unordered_map<UString, int64_t> FStyleIdNext;   // folded id -> the last number tried after it
    size_t FSheetStyles = 0;                             // styles the style sheet added
    std::array<TDvkParaStyle*, kOutlineLevels> FHeadingStyles{}; // by outline level, made when first used
    // Open bookmarks (their start runs) and annotations by id; all live in the document being filled.
    std::unordered_map<UString, TDvkCharRunLinked*> FBookmarks;
    std::unordered_map<UString, TDvkComment*> FComments;
    TDvkComment* FLastComment = nullptr;
    TDvkTabStopAlignment FTabAlignment = TDvkTabStopAlignment::atsaLeft;
    TDvkTabStopLeader FTabLeader = TDvkTabStopLeader::atslNone;

    // Where text goes.
    TDvkLogParas* FParas = nullptr;
    TDvkLogPara* FCurrPara = nullptr;
    bool FInheritPara = true;
    TDvkTable* FCurrTable = nullptr;
    TDvkTableRow* FCurrRow = nullptr;
    TDvkTableCell* FCurrCell = nullptr;
    std::vector<std::unique_ptr<TRtfTableLevel>> FTableStack;
    TRtfRowDef FRowDef;
};
