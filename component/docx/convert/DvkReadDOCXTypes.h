// Reader state shared by the conversion's source files (not part of the public interface).
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "component/docx/convert/DvkReadDOCX.h"
#include "component/docx/wml/WmlContent.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkCharRun.h"

class TDvkTableRow;

// The hyperlink or simple field whose runs are being read. A simple field is owned here until the first of
// its runs takes it, so exactly one run frees it.
struct TDvkReadDOCX::TFieldTarget {
    TDvkHyperlink* FHyperlink = nullptr; // the document's hyperlink list owns it
    TDvkSimpleField* FField = nullptr;
    std::unique_ptr<TDvkSimpleField> FOwnedField;
    int32_t FRunsMade = 0; // field or hyperlink runs made for it
};

// An open permission range: its start run, or for a range over table columns the row and columns.
struct TDvkReadDOCX::TPermission {
    TDvkCharRunLinked* FStartRun = nullptr; // in a paragraph of the flow being read
    TDvkTableRow* FRow = nullptr;           // likewise
    int32_t FCol1 = 0;
    int32_t FCol2 = 0;
};

// One level of nesting for as long as it lives; entering a level past kMaxNesting ends the load.
class TDvkReadDOCX::TNesting {
public:
    explicit TNesting(TDvkReadDOCX& AReader);
    ~TNesting() { --FReader.FDepth; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

private:
    TDvkReadDOCX& FReader;
};

// Text-box sub-documents made while it lives are dropped when it goes: their anchors live in a flow that
// goes with it (a comment's paragraphs are read only for their text).
class TDvkReadDOCX::TTransientTextBoxes {
public:
    explicit TTransientTextBoxes(TDvkReadDOCX& AReader) : FReader(AReader), FFirst(AReader.TextBoxCount()) {}
    ~TTransientTextBoxes() { FReader.DropTextBoxesFrom(FFirst); }
    TTransientTextBoxes(const TTransientTextBoxes&) = delete;
    TTransientTextBoxes& operator=(const TTransientTextBoxes&) = delete;

private:
    TDvkReadDOCX& FReader;
    int32_t FFirst;
};

namespace docx_convert {

// w:br type page, column, else a line break (also w:cr).
inline TDvkCharRunBreakType BreakTypeOf(const TCT_Br* ABr) {
    if (ABr && ABr->FType == TST_BrType::stbtPage) return TDvkCharRunBreakType::acrbtPageBreak;
    if (ABr && ABr->FType == TST_BrType::stbtColumn) return TDvkCharRunBreakType::acrbtColumn;
    return TDvkCharRunBreakType::acrbtLineBreak;
}

// A colour attribute that holds a hexadecimal value gives it; auto and anything else the automatic colour.
inline uint32_t HexColorToColor(const TST_HexColor& AColor) {
    return AColor.nVal == 1 ? uint32_t(AColor.Val) & 0xFFFFFFu : 0xFF000000u;
}

// The start run of the open range of that id, taken out of the open ranges; nil when none is open.
inline TDvkCharRunLinked* TakeOpenRange(std::unordered_map<int32_t, TDvkCharRunLinked*>& AOpen, int32_t AId) {
    const auto it = AOpen.find(AId);
    if (it == AOpen.end()) return nullptr;
    TDvkCharRunLinked* start = it->second;
    AOpen.erase(it);
    return start;
}

// The alignment a w:jc value gives a paragraph or a table; none for the values the model cannot show.
std::optional<TDvkPapTextAlign> TextAlignOf(TST_Jc AJc);

// A list level of the file (w:ilvl) that names a level: 0 to 8. Others name nothing and make nothing.
inline bool IsNumberingLevel(int32_t ALevel) {
    return ALevel >= 0 && ALevel <= 8;
}

} // namespace docx_convert
