// Reading state of the RTF reader that groups save and restore, the text collected between control words,
// and the row definition of tables (not part of the public interface).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkBorders.h"
#include "component/readers/rtf/RtfCodePage.h"

class TDvkCHPX;
class TDvkPAPX;
class TDvkTableCell;
class TRtfDestination;

enum class TRtfRDS : uint8_t { rdsNorm, rdsSkip };

// The border the border keywords describe. It is found again each time it is used, so it can never
// point at a border that its owner (a bag restored by a group end, a cleared row definition) freed.
struct TRtfBorderRef {
    enum class TKind : uint8_t { None, Char, Para, Cell };
    TKind Kind = TKind::None;
    TDvkBorderSide Side = TDvkBorderSide::Left;
    int32_t Set = 0; // Cell: the border set of the row definition
};

// What a group saves at "{" and gets back at "}", besides the two property bags.
struct TRtfGroupState {
    TRtfRDS RDS = TRtfRDS::rdsNorm;
    int32_t UcSkip = 1;   // \ucN: fallback characters after each \u
    bool Deleted = false; // \deleted: text of a tracked deletion
    bool InTable = false;
    int32_t TblNesting = 1;
    int32_t OutlineLevel = -1; // \outlinelevelN of the paragraph, 0 to 8; -1 for none
    TRtfBorderRef Border;
};

// Characters collected for one run or one destination: bytes of the file's code page, decoded when a
// character of another origin follows or the text is taken, so a double-byte character written as two
// \'hh escapes stays whole.
class TRtfText {
public:
    void AddBytes(std::string_view ABytes) { FBytes.append(ABytes); }
    void AddByte(char AByte) { FBytes.push_back(AByte); }
    void AddChar(char16_t AChar, TRtfCodePage& ACodePage) {
        Settle(ACodePage);
        FText.push_back(AChar);
    }
    bool Empty() const { return FBytes.empty() && FText.empty(); }
    // Bytes not yet decoded and characters decoded.
    size_t Size() const { return FBytes.size() + FText.size(); }
    const UString& Text(TRtfCodePage& ACodePage) {
        Settle(ACodePage);
        return FText;
    }
    UString Take(TRtfCodePage& ACodePage) {
        Settle(ACodePage);
        UString text = std::move(FText);
        FText.clear();
        return text;
    }
    void Clear() {
        FBytes.clear();
        FText.clear();
    }

private:
    void Settle(TRtfCodePage& ACodePage) {
        if (FBytes.empty()) return;
        ACodePage.Decode(FBytes, FText);
        // The room of short pieces is used again; that of a long text is given back at once.
        if (FBytes.capacity() > kKeptRoom)
            std::string().swap(FBytes);
        else
            FBytes.clear();
    }

    static constexpr size_t kKeptRoom = 1 << 16;

    std::string FBytes;
    UString FText;
};

// The row definition being collected: cell right boundaries (twips), cell shading (colour-table index, -1
// for none), cell border sets and the row height (points).
struct TRtfRowDef {
    std::vector<int32_t> CellX;
    std::vector<int32_t> CellColor;
    TDvkDocPropBordersList Borders;
    double RowHeight = 0;

    void Clear() {
        CellX.clear();
        CellColor.clear();
        Borders.Clear();
        RowHeight = 0;
    }
};

// One open table level: the cell that holds the table (nil at the top level) and the row definition of
// the enclosing level, given back when this level closes (empty at the top level, which is never closed
// that way).
struct TRtfTableLevel {
    TDvkTableCell* Cell = nullptr; // in the document being read; it outlives the reader's state
    TRtfRowDef Saved;
};

// One open group: the state before its "{", the destination in force then, and the destination the
// group itself opened (owned unless it is one of the reader's persistent tables).
struct TRtfStackItem {
    TRtfGroupState State;
    std::unique_ptr<TDvkCHPX> CHP;
    std::unique_ptr<TDvkPAPX> PAP;
    TRtfDestination* OuterDest = nullptr;
    TRtfDestination* Dest = nullptr;
    std::unique_ptr<TRtfDestination> OwnedDest;
};
