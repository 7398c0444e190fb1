// Tables: a table owns rows, a row owns cells, a cell owns its own paragraph list (which can hold
// further tables, so tables nest).
//
// A table's plain text is the non-empty plain texts of its cells, row by row and cell by cell, joined by
// one space; a cell's text is its list's plain text, so nested tables contribute recursively.
#pragma once

#include <memory>
#include <vector>

#include "component/model/flow/DvkLogParas.h"

class TDvkTAPX;
class TDvkTableRow;
class TDvkTableCell;
class TDvkTableRowProps;
class TDvkTableCellProps;
class TDvkDocPropBorder;

enum class TDvkTableCellFlag : uint8_t {
    atcfSelected = 0,
    atcfMerged = 1,
    atcfMergedRoot = 2,
    atcfMergedLast = 3
};
// Set of TDvkTableCellFlag: bit n stands for value n.
using TDvkTableCellFlags = uint8_t;

enum class TDvkTableCellAlignVert : uint8_t { atcavTop = 0, atcavCenter = 1, atcavBottom = 2, atcavBoth = 3 };

class TDvkTableCell : public TDvkLogParaIterator {
public:
    explicit TDvkTableCell(TDvkTableRow* ARow);
    ~TDvkTableCell() override;

    // Owner slots.
    TDvkTableCell* GetCell() override { return this; }
    TDvkLogDocEditor* CreateSubDoc(TDvkLogPara*, TDvkGrTextBox*, TDvkGrTextBox*) override { return nullptr; }
    TDvkLogPara* FirstPara() override;
    TDvkLogPara* LastPara() override;
    TDvkLogPara* NextPara(TDvkLogPara* APara) override;
    TDvkLogPara* PrevPara(TDvkLogPara* APara) override;
    TDvkLogPara* NextParaDown(TDvkLogPara* APara) override;
    TDvkLogPara* PrevParaUp(TDvkLogPara* APara) override;
    TDvkTableCell* NextCell() override;
    TDvkTableCell* PrevCell() override;
    TDvkTableCell* NextCellDown() override;
    TDvkTableCell* NextCellUp() override;
    TDvkTableCell* NextCellLeft() override;
    TDvkTableCell* NextCellRight() override;

    TDvkLogParas& Paras() { return *FParas; }
    const TDvkLogParas& Paras() const { return *FParas; }
    TDvkTableRow* Row() const { return FRow; }
    void SetRow(TDvkTableRow* Value) { FRow = Value; }
    TDvkTable* Table() const;
    TDvkTableCellProps* Props() const { return FProps.get(); }
    void AddProps() {}

    TDvkTableCellFlags Flags() const { return FFlags; }
    void SetFlags(TDvkTableCellFlags Value) { FFlags = Value; }
    bool Selected() const { return HasFlag(TDvkTableCellFlag::atcfSelected); }
    void SetSelected(bool Value) { SetFlag(TDvkTableCellFlag::atcfSelected, Value); }
    bool Merged() const { return HasFlag(TDvkTableCellFlag::atcfMerged); }
    void SetMerged(bool Value) { SetFlag(TDvkTableCellFlag::atcfMerged, Value); }
    bool MergedRoot() const { return HasFlag(TDvkTableCellFlag::atcfMergedRoot); }
    void SetMergedRoot(bool Value) { SetFlag(TDvkTableCellFlag::atcfMergedRoot, Value); }
    bool MergedLast() const { return HasFlag(TDvkTableCellFlag::atcfMergedLast); }
    void SetMergedLast(bool Value) { SetFlag(TDvkTableCellFlag::atcfMergedLast, Value); }
    TDvkTableCellAlignVert AlignVert() const { return FAlignVert; }
    void SetAlignVert(TDvkTableCellAlignVert Value) { FAlignVert = Value; }
    int32_t GridSpan() const { return FGridSpan; }
    void SetGridSpan(int32_t Value) { FGridSpan = Value <= 1 ? 0 : Value; }
    uint16_t CnfStyle() const { return FCnfStyle; }
    void SetCnfStyle(uint16_t Value) { FCnfStyle = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    int32_t PermId() const { return FPermId; }
    void SetPermId(int32_t Value) { FPermId = Value; }

    // Widths (points).
    double Left() const;
    double Width() const { return CalculatedWidth(); }
    double GetWidth() const { return CalculatedWidth(); }
    void SetWidth(double Value);
    double PercentWidth() const;
    void SetPercentWidth(double Value);
    double CalculatedWidth() const;
    double Height() const;
    int32_t CalcRowSpan() const;
    int32_t CalcGridSpan() const;
    double ClientWidth() const;
    double TextWidth() const;
    // The border in force on each side: the cell's own, else the row's, else the table's (outer on the
    // table's edge, inside otherwise); null when none is set.
    TDvkDocPropBorder* BorderLeft() const;
    TDvkDocPropBorder* BorderTop() const;
    TDvkDocPropBorder* BorderRight() const;
    TDvkDocPropBorder* BorderBottom() const;
    double TopHalfBorderHeight() const;
    double BottomHalfBorderHeight() const;
    uint32_t FillColor() const;
    void SetFillColor(uint32_t Value);

    void Assign(const TDvkTableCell& ACell, bool AAssignText);
    std::unique_ptr<TDvkTableCell> Clone(TDvkTableRow* ARow) const;
    void ClearContent();
    TDvkLogParaItem* RootPara() const;
    TDvkTableCell* ParentCell() const;
    TDvkTableCell* ParentCell(int32_t ALevel) const;
    TDvkTableCell* ParentCell(int32_t ALevel, TDvkTable*& ATable) const;
    int32_t Compare(const TDvkTableCell* ACell) const;
    bool IsLeft() const { return Index() == 0; }
    bool IsRight() const;
    bool LastParaIsAutoHidden() const;

private:
    bool HasFlag(TDvkTableCellFlag F) const { return (FFlags >> static_cast<int>(F)) & 1u; }
    void SetFlag(TDvkTableCellFlag F, bool Value);
    TDvkLogPara* ItemForward(TDvkLogParaItem* AItem) const;
    TDvkLogPara* ItemBackward(TDvkLogParaItem* AItem) const;
    // The paragraphs right after and right before this cell's content in reading order: the neighbouring
    // cells, rows, and what stands after or before the table (going out through the cells around it).
    TDvkLogPara* AfterContent();
    TDvkLogPara* BeforeContent();
    // The same for the whole table of this cell.
    TDvkLogPara* AfterTable();
    TDvkLogPara* BeforeTable();

    std::unique_ptr<TDvkLogParas> FParas;
    TDvkTableRow* FRow; // the row that owns the cell
    TDvkTableCellFlags FFlags = 0;
    TDvkTableCellAlignVert FAlignVert = TDvkTableCellAlignVert::atcavTop;
    std::unique_ptr<TDvkTableCellProps> FProps;
    uint16_t FCnfStyle = 0;
    int32_t FGridSpan = 0;
    bool FReadOnly = true;
    int32_t FPermId = 0;
};

class TDvkTableRow {
public:
    explicit TDvkTableRow(TDvkTable* ATable);
    ~TDvkTableRow();
    TDvkTableRow(const TDvkTableRow&) = delete;
    TDvkTableRow& operator=(const TDvkTableRow&) = delete;

    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t Value) { FIndex = Value; }
    TDvkTable* Table() const { return FTable; }
    int32_t Count() const { return static_cast<int32_t>(FCells.size()); }
    TDvkTableCell* Add();
    TDvkTableCell* Insert(int32_t ACol);
    void Delete(int32_t ACol);
    // Inserts an existing cell at ACol (clamped to the row).
    void Adopt(int32_t ACol, std::unique_ptr<TDvkTableCell> ACell);
    // New cells in one pass over the row: the i-th goes before the cell at ABefore[i] (Count() for the
    // end); ABefore is ascending. Gives the new cells in that order.
    std::vector<TDvkTableCell*> InsertCells(const std::vector<int32_t>& ABefore);
    // The cell at Index; at or beyond the end the last cell (index error on a row without cells).
    TDvkTableCell* GetCells(int32_t Index) const;
    TDvkTableCell* Last() const { return FCells.empty() ? nullptr : FCells.back().get(); }
    int32_t CellN(int32_t ACol) const { return ACol < Count() - 1 ? ACol : Count() - 1; }
    TDvkTableRowProps* Props() const { return FProps.get(); }
    TDvkTableRowProps* AddProps();
    double Width() const;
    double Height() const { return FAHeight > FHeight ? FAHeight : FHeight; }
    void SetHeight(double Value) { FHeight = Value; }
    double AHeight() const { return FAHeight; }
    void SetAHeight(double Value) { FAHeight = Value; }
    double MHeight() const { return FMHeight; }
    void SetMHeight(double Value) { FMHeight = Value; }
    uint16_t CnfStyle() const { return FCnfStyle; }
    void SetCnfStyle(uint16_t Value) { FCnfStyle = Value; }
    bool Permission() const { return FPermission; }
    void SetPermission(bool Value) { FPermission = Value; }
    bool ReportData() const { return FRptData; }
    void SetReportData(bool Value) { FRptData = Value; }
    bool Selected() const;

    void Assign(const TDvkTableRow& ARow, bool AAssignText);
    void AssignWidthHeight(const TDvkTableRow& ARow);
    std::unique_ptr<TDvkTableRow> Clone() const;
    void ClearContent();
    void MergeCells(int32_t ACol1, int32_t ACol2);
    bool IsMergedChild(int32_t AIndex) const;
    bool IsTop() const { return FIndex == 0; }
    bool IsBottom() const;
    TDvkTableRow* PrevRow() const;
    TDvkTableRow* NextRow() const;
    TDvkLogPara* FirstPara() const;
    TDvkLogPara* LastPara() const;
    bool HasText() const;
    void MakeDirty(TDvkLogPara* APara);

private:
    void Renumber(int32_t AFrom);

    int32_t FIndex = 0;
    TDvkTable* FTable; // the table that owns the row
    double FHeight = 0;
    double FAHeight = 0;
    double FMHeight = 0;
    bool FRptData = false;
    std::unique_ptr<TDvkTableRowProps> FProps;
    uint16_t FCnfStyle = 0;
    bool FPermission = false;
    std::vector<std::unique_ptr<TDvkTableCell>> FCells;
};

// The rows of a table as a list (the table owns them; this is a handle on the table).
class TDvkTableRows {
public:
    explicit TDvkTableRows(TDvkTable* ATable) : FTable(ATable) {}
    TDvkTable* Table() const { return FTable; }
    int32_t Count() const;
    TDvkTableRow* GetItems(int32_t Index) const;
    TDvkTableRow* Last() const;
    TDvkTableRow* Add();
    TDvkTableRow* Insert(int32_t AIndex);
    void Assign(const TDvkTableRows& ARows, bool AAssignText);
    void Assign(const TDvkTableRows& ARows, int32_t ARow1, int32_t ARow2, bool AAssignText);
    void ClearContent();

private:
    TDvkTable* FTable; // the table that owns the rows
};

class TDvkTable : public TDvkLogParaItem {
public:
    explicit TDvkTable(TDvkLogParas* AParent);
    ~TDvkTable() override;

    // Item slots.
    UString GetPlainText() const override;
    UString GetFileText() const override;
    TDvkLogParaType Type_() const override { return TDvkLogParaType::alptTable; }
    void Clone(TDvkLogParas& AParas) const override;
    void ClearRows() override {}
    void FormatAll(const TDvkCHPX* ACHPX) override;
    void FormatRange(const TDvkCHPX* ACHPX, int32_t CP1,
                     int32_t CP2) override; // "Can not do this with a table"
    void FormatAllUncond(const TDvkCHPX* ACHPX) override;
    int32_t EndOfParaPos() const override; // "Error Message": a table has no positions
    void CombineCharRuns() override;
    double PixHeight() const override;
    double PixWidth() const override;
    void ApplyRevision(const TDvkRevisionData* ARevision) override;

    TDvkTAPX* TAPX() const { return FTAPX.get(); }
    const UString& Name() const { return FName; }
    void SetName(const UString& Value) { FName = Value; }
    double MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(double Value) { FMaxWidth = Value; }
    double YPos() const { return FYPos; }
    void SetYPos(double Value) { FYPos = Value; }
    bool AnySelected() const { return FAnySelected; }
    void* ReportData() const { return FReportData; }
    void SetReportData(void* Value) { FReportData = Value; }
    int32_t NestedCount() const { return FNestedCount; }
    TDvkFloatResEvent OnParentWidth;

    // Rows and cells.
    TDvkTableRows Rows() { return TDvkTableRows(this); }
    int32_t Count() const { return static_cast<int32_t>(FRows.size()); }
    TDvkTableRow* GetRows(int32_t Index) const;
    TDvkTableCell* GetCells(int32_t ACol, int32_t ARow) const { return GetRows(ARow)->GetCells(ACol); }
    TDvkTableRow* Add();
    TDvkTableRow* Insert(int32_t AIndex);
    void DeleteRow(int32_t ARow);
    TDvkTableRow* LastRow() const;
    TDvkTableCell* FirstCell() const;
    TDvkTableCell* LastCell() const;
    int32_t MaxCells() const;
    bool Empty() const;
    TDvkLogPara* FirstPara() const;
    TDvkLogPara* LastPara() const;
    TDvkLogPara* LastRowCell0LastPara() const;

    // Building.
    TDvkTableRow* AddRow(int32_t ACols);
    void AddRows(int32_t ACols, int32_t ARows);
    void SetDimension(int32_t ACols, int32_t ARows);

    // Copying.
    void Assign(const TDvkTable& ATable, bool AAssignText);
    void Assign(const TDvkTable& ATable, int32_t ARow1, int32_t ARow2, bool AAssignText);
    TDvkTableRow* Append();

    // Structure.
    void MergeCells(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2);
    void Select(bool ASelect);
    void Select(int32_t ACol);
    void Select(int32_t ARow1, int32_t ARow2);
    void Select(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2);
    void InsertCol(TDvkTableCell* ACell, bool ALeft);
    void InsertRow(TDvkTableCell* ACell, bool AAbove);
    void DeleteCol(int32_t ACol, int32_t ARow, bool AKeepSize);
    void DeleteCol(TDvkTableCell* ACell, bool AKeepSize) { DeleteCol(ACell->Index(), 0, AKeepSize); }
    void DeleteRow(TDvkTableCell* ACell) { DeleteRow(ACell->Row()->Index()); }
    void SetEmpty(TDvkTableCell* ACell1, TDvkTableCell* ACell2);
    void SetWidth(double AWidth);
    void SetWidthPercent(double APercent);
    void SetHeightPercent(double APercent);
    void SetColDeltaWidth(int32_t Index, double AX, double Value);
    double GetColWidth(int32_t) const { return 0; }
    void AutoSizeColumns();
    void SetWithinTable(int32_t& ACol, int32_t& ARow) const;
    double CalculatedWidth() const;
    void SetColWidth(int32_t ACol, double Value);

    // Nesting.
    int32_t Level() const;
    TDvkTable* IsTableInParas(const TDvkLogParas* AParas);
    TDvkTableCell* ParentCell() const;

    void MakeDirty(TDvkLogPara* APara);
    // Internal: the nesting count follows creation and destruction of nested tables.
    void AddNested(int32_t ADelta) { FNestedCount += ADelta; }

private:
    void ForEachCellPara(const std::function<void(TDvkLogPara&)>& AProc) const;
    void RenumberRows(int32_t AFrom);
    void ChangeEnclosingNesting(int32_t ADelta);

    std::unique_ptr<TDvkTAPX> FTAPX;
    std::vector<std::unique_ptr<TDvkTableRow>> FRows;
    double FYPos = 0;
    bool FAnySelected = false;
    int32_t FNestedCount = 0;
    UString FName;
    void* FReportData = nullptr; // attached by a user of the model; not owned
    double FMaxWidth = 0;
    bool FDestroying = false;
};

// Plain text of a table as the word counter reads it; separate so it can be reused for any table.
UString TablePlainText(const TDvkTable& ATable);
