/*
 * Implements the table formatting model. TDvkTAP holds a document's master table defaults, and
 * TDvkTAPX is a sparse bag that stores only the ids it was given. Cell margins resolve in layers:
 * the bag's own value, then the own value of its table style's table bag, then the master. Borders
 * stop after the style bag. Alignment, width type, indent and width fall back to fixed defaults.
 * TDvkTableBorderProps and TDvkTableCellProps own row and cell borders directly and can report
 * border changes through a callback. TDvkTableStyleProp holds the lazily created parts of one
 * conditional format.
 */
#include "component/model/core/DvkTAP.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkNumbers.h"

// --- TDvkTAP -------------------------------------------------------------------------------------

TDvkTAP::TDvkTAP() {
    Clear();
}

void TDvkTAP::Clear() {
    FCellMargLeft = 5.6;
    FCellMargTop = 0;
    FCellMargRight = 5.6;
    FCellMargBottom = 0;
}

TDvkTableStyle* TDvkTAP::Style() const {
    // Nil when no style is set. Otherwise the result is whatever AsTableStyle gives for the
    // reference.
    return FStyle ? FStyle->AsTableStyle() : nullptr;
}

void TDvkTAP::Assign(const TDvkTAP& ATAP, TDvkStyleSheetLink* AStyles) {
    // Copying onto itself is skipped outright.
    if (&ATAP == this) return;
    if (ATAP.FStyle) {
        // The source's style belongs to the source's sheet, so it is looked up again by name in
        // AStyles. A missing AStyles, an unknown name or a style of another kind all leave FStyle
        // nil.
        TDvkPropRefObj* found = AStyles ? AStyles->FindStyleRef(ATAP.FStyle->StyleName()) : nullptr;
        FStyle = IsStyleOfKind(found, TDvkStyleType::astTable) ? found : nullptr;
    }
    FCellMargLeft = ATAP.FCellMargLeft;
    FCellMargTop = ATAP.FCellMargTop;
    FCellMargRight = ATAP.FCellMargRight;
    FCellMargBottom = ATAP.FCellMargBottom;
    FAlignment = ATAP.FAlignment;
    FIndent = ATAP.FIndent;
    FWidth = ATAP.FWidth;
    FWidthType = ATAP.FWidthType;
}

// --- TDvkTAPX --------------------------------------------------------------------------------------

TDvkTAPX::TDvkTAPX(TDvkTAP* ATAP) : FTAP(ATAP) {}

TDvkTAPX::~TDvkTAPX() = default;

void TDvkTAPX::GetDebugList(std::vector<UString>& AList, int32_t AIndent) const {
    AddDebugLines(AList, AIndent);
}

void TDvkTAPX::Clear() {
    // The floating record lives outside the bag's items, so it is freed separately. The caption is
    // left as it is.
    TDvkPropList::Clear();
    FFloating.reset();
}

void TDvkTAPX::Assign(const TDvkDocPropBorders& ABorders) {
    // Only sides the set holds are written, each into the bag's own border, which is created if
    // absent. Own borders for the other sides stay as they were.
    if (ABorders.Left()) AddBorderLeft()->Assign(*ABorders.Left());
    if (ABorders.Top()) AddBorderTop()->Assign(*ABorders.Top());
    if (ABorders.Right()) AddBorderRight()->Assign(*ABorders.Right());
    if (ABorders.Bottom()) AddBorderBottom()->Assign(*ABorders.Bottom());
}

bool TDvkTAPX::OwnDouble(TDvkTapId AId, double& AValue) const {
    // Reads only this bag's stored float. On false, AValue is left untouched, which is why callers
    // preset it.
    return GetFloat(AId, AValue);
}

TDvkPapTextAlign TDvkTAPX::Alignment() const {
    return EnumValue(TDvkTapId::Alignment, TDvkPapTextAlign::dvxptaLeft);
}
void TDvkTAPX::SetAlignment(TDvkPapTextAlign v) {
    // The comparison is against the effective value. Setting left on a bag with no alignment
    // therefore stores nothing, and the id stays absent.
    if (v != Alignment()) SetEnum(TDvkTapId::Alignment, v);
}

TDvkTAPWidthType TDvkTAPX::WidthType() const {
    return EnumValue(TDvkTapId::WidthType, TDvkTAPWidthType::atwtAuto);
}
void TDvkTAPX::SetWidthType(TDvkTAPWidthType v) {
    if (v != WidthType()) SetEnum(TDvkTapId::WidthType, v);
}

double TDvkTAPX::Indent() const {
    double v = 0;
    OwnDouble(TDvkTapId::Indent, v);
    return v;
}
void TDvkTAPX::SetIndent(double v) {
    // Setting 0 on a bag without an indent stores nothing, for the same reason.
    if (v != Indent()) SetFloat(TDvkTapId::Indent, v);
}

double TDvkTAPX::Width() const {
    double v = 0;
    OwnDouble(TDvkTapId::Width, v);
    return v;
}
void TDvkTAPX::SetWidth(double v) {
    if (v != Width()) SetFloat(TDvkTapId::Width, v);
}

TDvkTAPX* TDvkTAPX::StyleTAPX() const {
    TDvkPropRefObj* style = StyleRef();
    // Only a style of table kind contributes a bag.
    TDvkTAPX* bag = IsStyleOfKind(style, TDvkStyleType::astTable) ? style->RefTAPX() : nullptr;
    // A style's own table bag may reference that style. Returning nil here keeps the bag from
    // using itself as its fallback.
    return bag == this ? nullptr : bag;
}

double TDvkTAPX::Marg(TDvkTapId AId, double AMaster) const {
    double v;
    // The style bag's own value is the only second source: its style and master are not followed.
    // E.g. with no own left margin, a style bag storing 2 gives 2. If the style bag stores nothing
    // either, the master's 5.6 is used.
    if (OwnDouble(AId, v)) return v;
    if (const TDvkTAPX* bag = StyleTAPX(); bag && bag->OwnDouble(AId, v)) return v;
    return AMaster;
}

double TDvkTAPX::CellMargLeft() const {
    return Marg(TDvkTapId::CellMargLeft, FTAP->CellMargLeft());
}
void TDvkTAPX::SetCellMargLeft(double v) {
    SetFloat(TDvkTapId::CellMargLeft, v);
}
double TDvkTAPX::CellMargTop() const {
    return Marg(TDvkTapId::CellMargTop, FTAP->CellMargTop());
}
void TDvkTAPX::SetCellMargTop(double v) {
    SetFloat(TDvkTapId::CellMargTop, v);
}
double TDvkTAPX::CellMargRight() const {
    return Marg(TDvkTapId::CellMargRight, FTAP->CellMargRight());
}
void TDvkTAPX::SetCellMargRight(double v) {
    SetFloat(TDvkTapId::CellMargRight, v);
}
double TDvkTAPX::CellMargBottom() const {
    return Marg(TDvkTapId::CellMargBottom, FTAP->CellMargBottom());
}
void TDvkTAPX::SetCellMargBottom(double v) {
    SetFloat(TDvkTapId::CellMargBottom, v);
}

void TDvkTAPX::ZeroMargs() {
    // The setters store even an equal value, so each 0 becomes an own value and hides the style's
    // and master's margins. E.g. a master left of 5.6 then reads 0.
    SetCellMargLeft(0);
    SetCellMargTop(0);
    SetCellMargRight(0);
    SetCellMargBottom(0);
}

double TDvkTAPX::CalcCellMargLeft(const TDvkTableCellProps* AProps) const {
    // E.g. a cell with its flag set and MargLeft 0 gives 0 even when the table resolves to 5.6. A
    // nil AProps or a clear flag gives the table's resolved margin.
    return (AProps && AProps->MargLeftSet()) ? AProps->MargLeft() : CellMargLeft();
}

double TDvkTAPX::CalcCellMargRight(const TDvkTableCellProps* AProps) const {
    return (AProps && AProps->MargRightSet()) ? AProps->MargRight() : CellMargRight();
}

TDvkPropRefObj* TDvkTAPX::StyleRef() const {
    return GetAsObject(TDvkTapId::Style);
}

TDvkTableStyle* TDvkTAPX::Style() const {
    TDvkPropRefObj* ref = StyleRef();
    return ref ? ref->AsTableStyle() : nullptr;
}

void TDvkTAPX::SetStyle(TDvkPropRefObj* AStyle) {
    // Nil removes the id rather than storing a null reference, so later lookups see no style and
    // stop consulting a style bag.
    if (!AStyle) {
        Remove(TDvkTapId::Style);
        return;
    }
    SetObject(TDvkTapId::Style, AStyle);
    // Use is called after the reference is stored, on every call, including one that repeats the
    // current style.
    AStyle->Use();
}

TDvkDocPropBorder* TDvkTAPX::BorderOf(TDvkTapId AId) const {
    // An own border wins even when it is bare. The style bag is asked only for a border it holds
    // itself.
    if (auto* own = OwnedObjectAs<TDvkDocPropBorder>(AId)) return own;
    const TDvkTAPX* bag = StyleTAPX();
    return bag ? bag->OwnedObjectAs<TDvkDocPropBorder>(AId) : nullptr;
}

TDvkDocPropBorder* TDvkTAPX::AddBorderOf(TDvkTapId AId) {
    if (auto* own = OwnedObjectAs<TDvkDocPropBorder>(AId)) return own;
    // The raw pointer is taken before the unique_ptr is moved into the bag, which then owns it.
    // Only the own border is checked, so a border the style supplied is hidden by the new bare one
    // from then on.
    auto border = std::make_unique<TDvkDocPropBorder>();
    TDvkDocPropBorder* added = border.get();
    SetOwnedObject(AId, std::move(border));
    return added;
}

void TDvkTAPX::AddBorders() {
    AddBorderLeft();
    AddBorderTop();
    AddBorderRight();
    AddBorderBottom();
}

void TDvkTAPX::SetDefaultBorders() {
    // All four are fetched or created before the loop runs, and the values of existing own borders
    // are overwritten.
    for (TDvkDocPropBorder* border : {AddBorderLeft(), AddBorderTop(), AddBorderRight(), AddBorderBottom()})
        border->SetVals(0.5, 0, TST_Border::stbSingle, 0);
}

void TDvkTAPX::RemoveBorders(bool ALeft, bool ATop, bool ARight, bool ABottom, bool AInsideHoriz,
                             bool AInsideVert) {
    // After this, all four outer own borders exist; unrequested sides keep their values. The
    // inside borders are not created.
    AddBorders();
    if (ALeft) AddBorderLeft()->SetStyle(TST_Border::stbNone);
    if (ATop) AddBorderTop()->SetStyle(TST_Border::stbNone);
    if (ARight) AddBorderRight()->SetStyle(TST_Border::stbNone);
    if (ABottom) AddBorderBottom()->SetStyle(TST_Border::stbNone);
    if (AInsideHoriz)
        if (TDvkDocPropBorder* border = BorderInsideHoriz()) border->SetStyle(TST_Border::stbNone);
    if (AInsideVert)
        if (TDvkDocPropBorder* border = BorderInsideVert()) border->SetStyle(TST_Border::stbNone);
}

bool TDvkTAPX::HasBorders() const {
    // Has sees only ids stored in this bag, so borders inherited from the style do not count. E.g.
    // a bag with no border ids whose style has all four returns false.
    for (TDvkTapId id : {TDvkTapId::BorderLeft, TDvkTapId::BorderTop, TDvkTapId::BorderRight,
                         TDvkTapId::BorderBottom, TDvkTapId::BorderInsideVert, TDvkTapId::BorderInsideHoriz})
        if (Has(id)) return true;
    return false;
}

void TDvkTAPX::CopyTo(TDvkDocPropBorders& ABorders) const {
    // The getters fall back to the style bag, so the set may point at borders that bag owns.
    // Inside borders are not passed.
    ABorders.Point(TDvkBorderSide::Left, BorderLeft());
    ABorders.Point(TDvkBorderSide::Top, BorderTop());
    ABorders.Point(TDvkBorderSide::Right, BorderRight());
    ABorders.Point(TDvkBorderSide::Bottom, BorderBottom());
}

TTAPXFloating* TDvkTAPX::CreateFloating() {
    // Created once. Later calls return the same record until Clear frees it.
    if (!FFloating) FFloating = std::make_unique<TTAPXFloating>();
    return FFloating.get();
}

// --- TDvkTableBorderProps ------------------------------------------------------------------------------

TDvkTableBorderProps::TDvkTableBorderProps() : FBorders(false, false) {}

TDvkTableBorderProps::~TDvkTableBorderProps() {
    // The handler is released first, before the borders are cleared.
    FBorderChanged = nullptr;
    FBorders.Clear();
}

void TDvkTableBorderProps::Clear() {
    // The change handler is kept.
    FBorders.Clear();
    FBorderInsideH.reset();
    FBorderInsideV.reset();
}

void TDvkTableBorderProps::Assign(const TDvkTableBorderProps& AProps) {
    if (&AProps == this) return;
    // Only borders the source holds are copied, and this object's other borders stay.
    // FBorderChanged is not called here, and the source's handler is not copied.
    for (TDvkBorderSide side :
         {TDvkBorderSide::Left, TDvkBorderSide::Top, TDvkBorderSide::Right, TDvkBorderSide::Bottom})
        if (const TDvkDocPropBorder* src = AProps.FBorders.Side(side)) FBorders.Add(side)->Assign(*src);
    if (AProps.FBorderInsideH) AddBorderInsideH()->Assign(*AProps.FBorderInsideH);
    if (AProps.FBorderInsideV) AddBorderInsideV()->Assign(*AProps.FBorderInsideV);
}

TDvkDocPropBorder* TDvkTableBorderProps::AddBorderInsideH() {
    if (!FBorderInsideH) FBorderInsideH = std::make_unique<TDvkDocPropBorder>();
    return FBorderInsideH.get();
}

TDvkDocPropBorder* TDvkTableBorderProps::AddBorderInsideV() {
    if (!FBorderInsideV) FBorderInsideV = std::make_unique<TDvkDocPropBorder>();
    return FBorderInsideV.get();
}

TDvkDocPropBorder* TDvkTableBorderProps::AddWithVals(TDvkBorderSide ASide, double AWidth, uint32_t AColor,
                                                     TST_Border AStyle, double ASpace) {
    // SetVals runs before the handler, so the handler sees the new values. E.g. ASide Top calls
    // the handler with (border, false, true, false, false).
    TDvkDocPropBorder* border = FBorders.Add(ASide);
    border->SetVals(AWidth, AColor, AStyle, ASpace);
    if (FBorderChanged)
        FBorderChanged(border, ASide == TDvkBorderSide::Left, ASide == TDvkBorderSide::Top,
                       ASide == TDvkBorderSide::Right, ASide == TDvkBorderSide::Bottom);
    return border;
}

TDvkDocPropBorder* TDvkTableBorderProps::AddBorderTop(double AWidth, uint32_t AColor, TST_Border AStyle,
                                                      double ASpace) {
    return AddWithVals(TDvkBorderSide::Top, AWidth, AColor, AStyle, ASpace);
}

TDvkDocPropBorder* TDvkTableBorderProps::AddBorderLeft(double AWidth, uint32_t AColor, TST_Border AStyle,
                                                       double ASpace) {
    return AddWithVals(TDvkBorderSide::Left, AWidth, AColor, AStyle, ASpace);
}

TDvkDocPropBorder* TDvkTableBorderProps::AddBorderBottom(double AWidth, uint32_t AColor, TST_Border AStyle,
                                                         double ASpace) {
    return AddWithVals(TDvkBorderSide::Bottom, AWidth, AColor, AStyle, ASpace);
}

TDvkDocPropBorder* TDvkTableBorderProps::AddBorderRight(double AWidth, uint32_t AColor, TST_Border AStyle,
                                                        double ASpace) {
    return AddWithVals(TDvkBorderSide::Right, AWidth, AColor, AStyle, ASpace);
}

void TDvkTableBorderProps::AddBorders(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace) {
    // Each side fires its own event, so a set handler is called four times.
    AddBorderLeft(AWidth, AColor, AStyle, ASpace);
    AddBorderTop(AWidth, AColor, AStyle, ASpace);
    AddBorderRight(AWidth, AColor, AStyle, ASpace);
    AddBorderBottom(AWidth, AColor, AStyle, ASpace);
}

// --- TDvkTableCellProps --------------------------------------------------------------------------------

void TDvkTableCellProps::Clear() {
    // Width, width type, fill and margins with their flags keep their values.
    TDvkTableBorderProps::Clear();
    FBorderTl2br.reset();
    FBorderTr2bl.reset();
}

void TDvkTableCellProps::Assign(const TDvkTableCellProps& AProps) {
    if (&AProps == this) return;
    // Scalar fields below are copied unconditionally. A diagonal is copied only when the source
    // has one, so an existing own diagonal otherwise stays.
    TDvkTableBorderProps::Assign(AProps);
    if (AProps.FBorderTl2br) AddBorderTl2br()->Assign(*AProps.FBorderTl2br);
    if (AProps.FBorderTr2bl) AddBorderTr2bl()->Assign(*AProps.FBorderTr2bl);
    FWidth = AProps.FWidth;
    FWidthType = AProps.FWidthType;
    FFillColor = AProps.FFillColor;
    FMargLeft = AProps.FMargLeft;
    FMargTop = AProps.FMargTop;
    FMargRight = AProps.FMargRight;
    FMargBottom = AProps.FMargBottom;
    FMargLeftSet = AProps.FMargLeftSet;
    FMargTopSet = AProps.FMargTopSet;
    FMargRightSet = AProps.FMargRightSet;
    FMargBottomSet = AProps.FMargBottomSet;
}

TDvkDocPropBorder* TDvkTableCellProps::AddBorderTl2br() {
    if (!FBorderTl2br) FBorderTl2br = std::make_unique<TDvkDocPropBorder>();
    return FBorderTl2br.get();
}

TDvkDocPropBorder* TDvkTableCellProps::AddBorderTr2bl() {
    if (!FBorderTr2bl) FBorderTr2bl = std::make_unique<TDvkDocPropBorder>();
    return FBorderTr2bl.get();
}

bool TDvkTableCellProps::HasBorders() const {
    // Only the outer set is asked: the inside and diagonal borders are separate members.
    return Borders().Assigned();
}

bool TDvkTableCellProps::HasMargs() const {
    // Flags, not values, decide. A margin set to 0 still counts, while one never set does not,
    // even if its value is nonzero.
    return FMargLeftSet || FMargTopSet || FMargRightSet || FMargBottomSet;
}

uint32_t TDvkTableCellProps::FillTColor() const {
    // FFillColor holds the stored form. The T form goes through SwapRedBlue on both read and
    // write.
    return SwapRedBlue(FFillColor);
}
void TDvkTableCellProps::SetFillTColor(uint32_t v) {
    FFillColor = SwapRedBlue(v);
}

// --- conditional formats ---------------------------------------------------------------------------------

TDvkTableStyleProp::TDvkTableStyleProp() = default;
TDvkTableStyleProp::~TDvkTableStyleProp() = default;

TDvkPAPX* TDvkTableStyleProp::AddPAPX(TDvkPAP* AMasterPAP) {
    // Created on the first call with the given master. Later calls return the existing part and
    // ignore the argument; the same holds for the other Add methods below.
    if (!FPAPX) FPAPX = std::make_unique<TDvkPAPX>(AMasterPAP);
    return FPAPX.get();
}

TDvkCHPX* TDvkTableStyleProp::AddCHPX(TDvkCHP* AMasterCHP) {
    if (!FCHPX) FCHPX = std::make_unique<TDvkCHPX>(AMasterCHP);
    return FCHPX.get();
}

TDvkTAPX* TDvkTableStyleProp::AddTAPX(TDvkTAP* AMasterTAP) {
    if (!FTAPX) FTAPX = std::make_unique<TDvkTAPX>(AMasterTAP);
    return FTAPX.get();
}

TDvkTableCellProps* TDvkTableStyleProp::AddCellProps() {
    if (!FCellProps) FCellProps = std::make_unique<TDvkTableCellProps>();
    return FCellProps.get();
}

TDvkTableStyleProp* TDvkTableStyleProps::Add() {
    // Items are held by unique_ptr, so the returned pointer stays valid when the vector later
    // grows. The item is freed with the list.
    fItems.push_back(std::make_unique<TDvkTableStyleProp>());
    return fItems.back().get();
}

TDvkTableStyleProp* TDvkTableStyleProps::GetItems(int32_t AIndex) const {
    // The valid range is 0 to Count()-1. E.g. with three items, an index of 3 or -1 goes to
    // RaiseListIndexError before any element is read.
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)].get();
}
