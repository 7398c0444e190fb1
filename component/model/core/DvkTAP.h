// Table formatting: master table defaults (TDvkTAP), the sparse table bag (TDvkTAPX), border
// properties of tables, rows and cells, and the conditional formats of a table style.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkPropList.h"

enum class TDvkTAPWidthType : uint8_t {
    atwtNone = 0,
    atwtAuto = 1,
    atwtPercent = 2,
    atwtPoints = 3,
};

// Ids of the table bag (plain numbers in the stored items).
enum class TDvkTapId : uint8_t {
    Alignment = 0,
    WidthType = 1,
    Indent = 2,
    Width = 3,
    CellMargLeft = 4,
    CellMargTop = 5,
    CellMargRight = 6,
    CellMargBottom = 7,
    Style = 8,
    BorderLeft = 9,
    BorderTop = 10,
    BorderRight = 11,
    BorderBottom = 12,
    BorderInsideVert = 13,
    BorderInsideHoriz = 14,
};

// The kind of every table id's value.
inline constexpr auto kDvkTapKinds = DvkKindTable<TDvkTapId>({
    {TDvkTapId::Alignment, TDvkPropKind::Integer},
    {TDvkTapId::WidthType, TDvkPropKind::Integer},
    {TDvkTapId::Indent, TDvkPropKind::Float},
    {TDvkTapId::Width, TDvkPropKind::Float},
    {TDvkTapId::CellMargLeft, TDvkPropKind::Float},
    {TDvkTapId::CellMargTop, TDvkPropKind::Float},
    {TDvkTapId::CellMargRight, TDvkPropKind::Float},
    {TDvkTapId::CellMargBottom, TDvkPropKind::Float},
    {TDvkTapId::Style, TDvkPropKind::Object},
    {TDvkTapId::BorderLeft, TDvkPropKind::OwnedObject},
    {TDvkTapId::BorderTop, TDvkPropKind::OwnedObject},
    {TDvkTapId::BorderRight, TDvkPropKind::OwnedObject},
    {TDvkTapId::BorderBottom, TDvkPropKind::OwnedObject},
    {TDvkTapId::BorderInsideVert, TDvkPropKind::OwnedObject},
    {TDvkTapId::BorderInsideHoriz, TDvkPropKind::OwnedObject},
});
static_assert(kDvkTapKinds.size() == size_t(TDvkTapId::BorderInsideHoriz) + 1, "every id has a kind");

class TDvkTableCellProps;

// Master table defaults of a document.
class TDvkTAP {
public:
    TDvkTAP();

    // Default cell margins 5.6, 0, 5.6, 0; everything else keeps its value.
    void Clear();
    // Margins, alignment, indent, width and width type; the style becomes AStyles' table style
    // whose id equals the source style's display name (nil when none); kept when the source has
    // no style. The caption is not copied.
    void Assign(const TDvkTAP& ATAP, TDvkStyleSheetLink* AStyles);

    TDvkTableStyle* Style() const;
    TDvkPropRefObj* StyleRef() const { return FStyle; }
    void SetStyle(TDvkPropRefObj* v) { FStyle = v; }
    double CellMargLeft() const { return FCellMargLeft; }
    void SetCellMargLeft(double v) { FCellMargLeft = v; }
    double CellMargTop() const { return FCellMargTop; }
    void SetCellMargTop(double v) { FCellMargTop = v; }
    double CellMargRight() const { return FCellMargRight; }
    void SetCellMargRight(double v) { FCellMargRight = v; }
    double CellMargBottom() const { return FCellMargBottom; }
    void SetCellMargBottom(double v) { FCellMargBottom = v; }
    TDvkPapTextAlign Alignment() const { return FAlignment; }
    void SetAlignment(TDvkPapTextAlign v) { FAlignment = v; }
    double Indent() const { return FIndent; }
    void SetIndent(double v) { FIndent = v; }
    double Width() const { return FWidth; }
    void SetWidth(double v) { FWidth = v; }
    TDvkTAPWidthType WidthType() const { return FWidthType; }
    void SetWidthType(TDvkTAPWidthType v) { FWidthType = v; }
    const UString& Caption() const { return FCaption; }
    void SetCaption(UString v) { FCaption = std::move(v); }

private:
    TDvkPropRefObj* FStyle = nullptr; // a table style of the sheet that owns this master
    double FCellMargLeft = 5.6, FCellMargTop = 0, FCellMargRight = 5.6, FCellMargBottom = 0;
    TDvkPapTextAlign FAlignment = TDvkPapTextAlign::dvxptaLeft;
    double FIndent = 0;
    double FWidth = 0;
    TDvkTAPWidthType FWidthType = TDvkTAPWidthType::atwtNone;
    UString FCaption;
};

// Position of a floating table; all zero when created.
struct TTAPXFloating {
    int32_t FLeftFromText = 0, FRightFromText = 0, FTopFromText = 0, FBottomFromText = 0;
    int32_t FVertAnchor = 0, FHorzAnchor = 0;
    int32_t FTblpXSpec = 0, FTblpX = 0, FTblpYSpec = 0, FTblpY = 0;
};

class TDvkTAPX : public TDvkPropList {
public:
    // ATAP: not owned; outlives the bag. No creation event.
    explicit TDvkTAPX(TDvkTAP* ATAP);
    ~TDvkTAPX() override;

    // Adds no lines.
    void GetDebugList(std::vector<UString>& AList, int32_t AIndent) const override;
    // The base clear, then the floating record is freed.
    void Clear() override;
    using TDvkPropList::Assign;
    // Creates and copies each border the set holds.
    void Assign(const TDvkDocPropBorders& ABorders);

    TDvkTAP* TAP() const { return FTAP; }

    // Own value, else left (the master is not consulted).
    TDvkPapTextAlign Alignment() const;
    void SetAlignment(TDvkPapTextAlign v);
    // Own value, else atwtAuto.
    TDvkTAPWidthType WidthType() const;
    void SetWidthType(TDvkTAPWidthType v);
    // Own value, else 0.
    double Indent() const;
    void SetIndent(double v);
    double Width() const;
    void SetWidth(double v);
    // Own; else the table style's table bag's own value; else the master's. Setters store
    // unconditionally.
    double CellMargLeft() const;
    void SetCellMargLeft(double v);
    double CellMargTop() const;
    void SetCellMargTop(double v);
    double CellMargRight() const;
    void SetCellMargRight(double v);
    double CellMargBottom() const;
    void SetCellMargBottom(double v);
    // Stores 0 for all four default cell margins.
    void ZeroMargs();
    // The cell's own margin when its flag is set, else the table's.
    double CalcCellMargLeft(const TDvkTableCellProps* AProps) const;
    double CalcCellMargRight(const TDvkTableCellProps* AProps) const;

    // The referenced table style, or nil.
    TDvkTableStyle* Style() const;
    TDvkPropRefObj* StyleRef() const;
    void SetStyle(TDvkPropRefObj* AStyle);

    // Own border; else the one the table style's table bag holds itself; else nil.
    TDvkDocPropBorder* BorderLeft() const { return BorderOf(TDvkTapId::BorderLeft); }
    TDvkDocPropBorder* BorderTop() const { return BorderOf(TDvkTapId::BorderTop); }
    TDvkDocPropBorder* BorderRight() const { return BorderOf(TDvkTapId::BorderRight); }
    TDvkDocPropBorder* BorderBottom() const { return BorderOf(TDvkTapId::BorderBottom); }
    TDvkDocPropBorder* BorderInsideVert() const { return BorderOf(TDvkTapId::BorderInsideVert); }
    TDvkDocPropBorder* BorderInsideHoriz() const { return BorderOf(TDvkTapId::BorderInsideHoriz); }
    // The bag's own border, created bare (stbNil) when absent.
    TDvkDocPropBorder* AddBorderLeft() { return AddBorderOf(TDvkTapId::BorderLeft); }
    TDvkDocPropBorder* AddBorderTop() { return AddBorderOf(TDvkTapId::BorderTop); }
    TDvkDocPropBorder* AddBorderRight() { return AddBorderOf(TDvkTapId::BorderRight); }
    TDvkDocPropBorder* AddBorderBottom() { return AddBorderOf(TDvkTapId::BorderBottom); }
    TDvkDocPropBorder* AddBorderInsideVert() { return AddBorderOf(TDvkTapId::BorderInsideVert); }
    TDvkDocPropBorder* AddBorderInsideHoriz() { return AddBorderOf(TDvkTapId::BorderInsideHoriz); }
    // The four outer ones.
    void AddBorders();
    // Four outer borders: stbSingle, 0.5 point, colour 0, spacing 0.
    void SetDefaultBorders();
    // AddBorders, then the requested borders get stbNone; an inside border that neither the bag
    // nor its style holds is ignored.
    void RemoveBorders(bool ALeft, bool ATop, bool ARight, bool ABottom, bool AInsideHoriz, bool AInsideVert);
    // Any of ids 9..14 present.
    bool HasBorders() const;
    // Points the set's four borders at the table's current outer borders (not owned).
    void CopyTo(TDvkDocPropBorders& ABorders) const;

    TTAPXFloating* Floating() const { return FFloating.get(); }
    TTAPXFloating* CreateFloating();
    const UString& Caption() const { return FCaption; }
    void SetCaption(UString v) { FCaption = std::move(v); }

protected:
    std::span<const TDvkPropKind> IdKinds() const override { return kDvkTapKinds; }

private:
    TDvkDocPropBorder* BorderOf(TDvkTapId AId) const;
    TDvkDocPropBorder* AddBorderOf(TDvkTapId AId);
    // The table bag of the referenced table style, or nil.
    TDvkTAPX* StyleTAPX() const;
    double Marg(TDvkTapId AId, double AMaster) const;
    bool OwnDouble(TDvkTapId AId, double& AValue) const;

    TDvkTAP* FTAP; // the master; outlives the bag
    std::unique_ptr<TTAPXFloating> FFloating;
    UString FCaption;
};

// Fired with the border and the flag of its side when a value-taking AddBorder... sets it.
using TDvkBorderSideEvent =
    std::function<void(TDvkDocPropBorder* ABorder, bool ALeft, bool ATop, bool ARight, bool ABottom)>;

// Borders of a table, row or cell; owns all six.
class TDvkTableBorderProps {
public:
    TDvkTableBorderProps();
    TDvkTableBorderProps(const TDvkTableBorderProps&) = delete;
    TDvkTableBorderProps& operator=(const TDvkTableBorderProps&) = delete;
    virtual ~TDvkTableBorderProps();

    // Frees all six borders.
    virtual void Clear();
    // Creates and copies each of the six borders AProps holds.
    void Assign(const TDvkTableBorderProps& AProps);

    TDvkDocPropBorders& Borders() { return FBorders; }
    const TDvkDocPropBorders& Borders() const { return FBorders; }
    TDvkDocPropBorder* BorderInsideHoriz() const { return FBorderInsideH.get(); }
    TDvkDocPropBorder* BorderInsideVert() const { return FBorderInsideV.get(); }

    // Bare when absent.
    TDvkDocPropBorder* AddBorderTop() { return FBorders.AddTop(); }
    TDvkDocPropBorder* AddBorderLeft() { return FBorders.AddLeft(); }
    TDvkDocPropBorder* AddBorderBottom() { return FBorders.AddBottom(); }
    TDvkDocPropBorder* AddBorderRight() { return FBorders.AddRight(); }
    TDvkDocPropBorder* AddBorderInsideH();
    TDvkDocPropBorder* AddBorderInsideV();
    // Add the border, SetVals, fire BorderChangedEvent with that side's flag alone set.
    TDvkDocPropBorder* AddBorderTop(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace);
    TDvkDocPropBorder* AddBorderLeft(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace);
    TDvkDocPropBorder* AddBorderBottom(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace);
    TDvkDocPropBorder* AddBorderRight(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace);
    // Left, top, right, bottom in that order.
    void AddBorders(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace);

    const TDvkBorderSideEvent& BorderChangedEvent() const { return FBorderChanged; }
    void SetOnBorderChanged(TDvkBorderSideEvent v) { FBorderChanged = std::move(v); }

private:
    TDvkDocPropBorder* AddWithVals(TDvkBorderSide ASide, double AWidth, uint32_t AColor, TST_Border AStyle,
                                   double ASpace);
    TDvkDocPropBorders FBorders;
    std::unique_ptr<TDvkDocPropBorder> FBorderInsideH;
    std::unique_ptr<TDvkDocPropBorder> FBorderInsideV;
    TDvkBorderSideEvent FBorderChanged;
};

class TDvkTableRowProps : public TDvkTableBorderProps {};

class TDvkTableCellProps : public TDvkTableBorderProps {
public:
    // Fill 0xFF000000, width 100.0, width type none.
    TDvkTableCellProps() = default;

    void Clear() override;
    // Border properties, the diagonals AProps holds, width, width type, fill, margins and flags.
    void Assign(const TDvkTableCellProps& AProps);

    TDvkDocPropBorder* BorderTl2br() const { return FBorderTl2br.get(); }
    TDvkDocPropBorder* BorderTr2bl() const { return FBorderTr2bl.get(); }
    TDvkDocPropBorder* AddBorderTl2br();
    TDvkDocPropBorder* AddBorderTr2bl();
    // Any of the four outer borders present.
    bool HasBorders() const;
    // Any margin flag set.
    bool HasMargs() const;

    uint32_t FillColor() const { return FFillColor; }
    void SetFillColor(uint32_t v) { FFillColor = v; }
    uint32_t FillTColor() const;
    void SetFillTColor(uint32_t v);
    double MargLeft() const { return FMargLeft; }
    void SetMargLeft(double v) { FMargLeft = v, FMargLeftSet = true; }
    double MargTop() const { return FMargTop; }
    void SetMargTop(double v) { FMargTop = v, FMargTopSet = true; }
    double MargRight() const { return FMargRight; }
    void SetMargRight(double v) { FMargRight = v, FMargRightSet = true; }
    double MargBottom() const { return FMargBottom; }
    void SetMargBottom(double v) { FMargBottom = v, FMargBottomSet = true; }
    bool MargLeftSet() const { return FMargLeftSet; }
    bool MargTopSet() const { return FMargTopSet; }
    bool MargRightSet() const { return FMargRightSet; }
    bool MargBottomSet() const { return FMargBottomSet; }
    double Width() const { return FWidth; }
    void SetWidth(double v) { FWidth = v; }
    TDvkTAPWidthType WidthType() const { return FWidthType; }
    void SetWidthType(TDvkTAPWidthType v) { FWidthType = v; }

private:
    std::unique_ptr<TDvkDocPropBorder> FBorderTl2br;
    std::unique_ptr<TDvkDocPropBorder> FBorderTr2bl;
    uint32_t FFillColor = 0xFF000000u;
    double FMargLeft = 0, FMargTop = 0, FMargRight = 0, FMargBottom = 0;
    bool FMargLeftSet = false, FMargTopSet = false, FMargRightSet = false, FMargBottomSet = false;
    double FWidth = 100.0;
    TDvkTAPWidthType FWidthType = TDvkTAPWidthType::atwtNone;
};

enum class TDvkTableStylePropsType : uint8_t {
    atsptWholeTable = 0,
    atsptFirstRow = 1,
    atsptLastRow = 2,
    atsptFirstCol = 3,
    atsptLastCol = 4,
    atsptBand1Vert = 5,
    atsptBand2Vert = 6,
    atsptBand1Horz = 7,
    atsptBand2Horz = 8,
    atsptNeCell = 9,
    atsptNwCell = 10,
    atsptSeCell = 11,
    atsptSwCell = 12,
};

// One conditional format of a table style; its parts are nil until added.
class TDvkTableStyleProp {
public:
    TDvkTableStyleProp();
    ~TDvkTableStyleProp();

    TDvkTableStylePropsType Type_() const { return FType; }
    void SetType_(TDvkTableStylePropsType v) { FType = v; }
    TDvkPAPX* PAPX() const { return FPAPX.get(); }
    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    TDvkTAPX* TAPX() const { return FTAPX.get(); }
    TDvkTableCellProps* CellProps() const { return FCellProps.get(); }
    double RowHeight() const { return FRowHeight; }
    void SetRowHeight(double v) { FRowHeight = v; }

    TDvkPAPX* AddPAPX(TDvkPAP* AMasterPAP);
    TDvkCHPX* AddCHPX(TDvkCHP* AMasterCHP);
    TDvkTAPX* AddTAPX(TDvkTAP* AMasterTAP);
    TDvkTableCellProps* AddCellProps();

private:
    TDvkTableStylePropsType FType = TDvkTableStylePropsType::atsptWholeTable;
    std::unique_ptr<TDvkPAPX> FPAPX;
    std::unique_ptr<TDvkCHPX> FCHPX;
    std::unique_ptr<TDvkTAPX> FTAPX;
    double FRowHeight = 0;
    std::unique_ptr<TDvkTableCellProps> FCellProps;
};

class TDvkTableStyleProps {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // Appends a new, empty conditional format (type atsptWholeTable) and returns it.
    TDvkTableStyleProp* Add();
    // Raises "List index out of bounds (%d)".
    TDvkTableStyleProp* GetItems(int32_t AIndex) const;

private:
    std::vector<std::unique_ptr<TDvkTableStyleProp>> fItems;
};
