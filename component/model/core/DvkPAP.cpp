/*
 * Resolves paragraph formatting from three layers: a sparse TDvkPAPX bag of id-keyed items, the
 * bag of its referenced style, and the document-wide TDvkPAP master that every bag points at.
 * Plain getters start from the master value and let the bag's own item override it. The Styled and
 * Style getters walk the style and its BasedOn chain instead, and mostly ignore the master.
 * Setters route through SetIfDiffers, so a bag grows only when a value changes the plain answer.
 * Merge folds a bag's values back into the master, and the bag also owns borders, shading, tab
 * stops, a revision and the paragraph mark's character bag.
 */
#include "component/model/core/DvkPAP.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "component/model/core/DvkNumbers.h"

// --- TDvkPAP -------------------------------------------------------------------------------------

TDvkPAP::TDvkPAP() {
    // InheritPAPX is set here because Clear leaves it alone; Clear then resets everything else.
    FInheritPAPX = true;
    Clear();
}

void TDvkPAP::Clear() {
    FIndentLeft = FIndentRight = FIndentFirstLine = FIndentHanging = 0;
    FLineSpacing = 1.08;
    FLineSpacingType = TDvkPAPLineSpacingType::aplstMultiple;
    FAlignment = TDvkPapTextAlign::dvxptaLeft;
    FColor = kDvkColorAuto;
    FNoWrap = false;
    FSpaceBefore = 0;
    FSpaceAfter = 8.0;
    FOutlineLevel = 0;
    // Clearing the master also drops any OnCreatePAPX handler, so Clear and SetDefault have to run
    // before a handler is installed, or the handler is lost.
    FCreatePAPXEvent = nullptr;
}

void TDvkPAP::SetDefault(bool ASetToZero) {
    Clear();
    // Clear has already written the 1.08 multiple and 8.0 defaults; only the true case changes
    // them, to 1.0 single spacing with nothing after.
    FLineSpacing = ASetToZero ? 1.0 : 1.08;
    FLineSpacingType =
        ASetToZero ? TDvkPAPLineSpacingType::aplstSingle : TDvkPAPLineSpacingType::aplstMultiple;
    FSpaceAfter = ASetToZero ? 0.0 : 8.0;
}

void TDvkPAP::Assign(const TDvkPAP& APAP) {
    FIndentLeft = APAP.FIndentLeft;
    FIndentRight = APAP.FIndentRight;
    FIndentFirstLine = APAP.FIndentFirstLine;
    FIndentHanging = APAP.FIndentHanging;
    FLineSpacing = APAP.FLineSpacing;
    FLineSpacingType = APAP.FLineSpacingType;
    FSpaceBefore = APAP.FSpaceBefore;
    FSpaceAfter = APAP.FSpaceAfter;
    FContextualSpacing = APAP.FContextualSpacing;
    FAlignment = APAP.FAlignment;
    FColor = APAP.FColor;
    FNoWrap = APAP.FNoWrap;
}

// Items are applied in list order, and each case overwrites one master field with the item's
// value; ids without a branch that writes leave the master unchanged.
void TDvkPAP::Merge(const TDvkPAPX& AList) {
    for (int32_t i = 0; i < AList.Count(); ++i) {
        const TDvkPropItem& item = AList.ItemAt(i);
        switch (static_cast<TDvkPapId>(item.Id)) {
        case TDvkPapId::dvxpiNoWrap:
            FNoWrap = item.ValBool();
            break;
        case TDvkPapId::dvxpiAlignment:
            FAlignment = static_cast<TDvkPapTextAlign>(item.ValInt());
            break;
        case TDvkPapId::dvxpiColor:
            FColor = item.ValDWord();
            break;
        case TDvkPapId::dvxpiOutlineLevel:
            FOutlineLevel = item.ValInt();
            break;
        case TDvkPapId::dvxpiLineSpacingType:
            FLineSpacingType = static_cast<TDvkPAPLineSpacingType>(item.ValInt());
            break;
        case TDvkPapId::dvxpiIndentLeft:
            FIndentLeft = item.ValFloat();
            break;
        case TDvkPapId::dvxpiIndentRight:
            FIndentRight = item.ValFloat();
            break;
        case TDvkPapId::dvxpiIndentFirstLine:
            FIndentFirstLine = item.ValFloat();
            break;
        case TDvkPapId::dvxpiIndentHanging:
            FIndentHanging = item.ValFloat();
            break;
        case TDvkPapId::dvxpiLineSpacing:
            FLineSpacing = item.ValFloat();
            break;
        case TDvkPapId::dvxpiSpaceBefore:
            FSpaceBefore = item.ValFloat();
            break;
        case TDvkPapId::dvxpiSpaceAfter:
            FSpaceAfter = item.ValFloat();
            break;
        // ContextualSpacing has a master field but is not merged here; the other ids in this group
        // have no master field at all.
        case TDvkPapId::dvxpiContextualSpacing:
        case TDvkPapId::dvxpiKeepNext:
        case TDvkPapId::dvxpiStyle:
        case TDvkPapId::dvxpiNumbering:
        case TDvkPapId::dvxpiBorderLeft:
        case TDvkPapId::dvxpiBorderTop:
        case TDvkPapId::dvxpiBorderRight:
        case TDvkPapId::dvxpiBorderBottom:
        case TDvkPapId::dvxpiShade:
        case TDvkPapId::dvxpiTabStops:
        case TDvkPapId::dvxpiRevision:
            break;
        }
    }
}

// --- TDvkPAPX: kinds and plumbing -------------------------------------------------------------------

TDvkPAPX::TDvkPAPX(TDvkPAP* APAP) : FPAP(APAP) {
    // The handler sees the bag right after FPAP is set, before it holds any items; a null master
    // or an unset handler skips the event.
    if (FPAP && FPAP->OnCreatePAPX()) FPAP->OnCreatePAPX()(this);
}

TDvkPAPX::~TDvkPAPX() = default;

void TDvkPAPX::GetDebugList(std::vector<UString>& AList, int32_t AIndent) const {
    AddDebugLines(AList, AIndent);
    // The paragraph-mark bag is listed one indent level deeper, after the bag's own lines.
    if (FCHPX) FCHPX->GetDebugList(AList, AIndent + 1);
}

void TDvkPAPX::Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles) {
    // Self-assignment is skipped so the base copy never reads a list it is overwriting.
    if (!AList || AList == this) return;
    TDvkPropList::Assign(AList, AStyles);
    const auto* src = dynamic_cast<const TDvkPAPX*>(AList);
    // A source without a mark bag leaves this bag's existing FCHPX in place; a source with one
    // replaces it with a fresh bag over the source's master character defaults, then copies its
    // items.
    if (src && src->FCHPX) {
        FCHPX = std::make_unique<TDvkCHPX>(src->FCHPX->CHP());
        FCHPX->Assign(src->FCHPX.get(), AStyles);
    }
}

void TDvkPAPX::Assign(const TDvkDocPropBorders& ABorders) {
    // Sides absent from the set are left as they are in the bag; present ones are created if
    // needed and then overwritten.
    if (ABorders.Left()) AddBorderLeft()->Assign(*ABorders.Left());
    if (ABorders.Top()) AddBorderTop()->Assign(*ABorders.Top());
    if (ABorders.Right()) AddBorderRight()->Assign(*ABorders.Right());
    if (ABorders.Bottom()) AddBorderBottom()->Assign(*ABorders.Bottom());
}

TDvkCHPX* TDvkPAPX::AddCHPX(TDvkCHP* AMasterCHP) {
    // AMasterCHP matters only on the first call; later calls return the existing bag and ignore
    // it.
    if (!FCHPX) FCHPX = std::make_unique<TDvkCHPX>(AMasterCHP);
    return FCHPX.get();
}

// Reads only this bag's own item, with no master or style fallback; the result says whether the
// item was present.
bool TDvkPAPX::OwnDouble(TDvkPapId AId, double& AValue) const {
    return GetFloat(AId, AValue);
}

// AGet is the plain getter, so the comparison includes the master and, for LineSpacing, the style.
// With the master at left and no own item, SetAlignment(dvxptaLeft) stores nothing. An own item
// that differs is overwritten even when the new value equals the master, so it stays in the bag.
// The storage kind follows T: bool, double and uint32_t use their own setters, and enums and
// int32_t are stored as integers.
template <class T, class G> void TDvkPAPX::SetIfDiffers(TDvkPapId AId, T AValue, G AGet) {
    if (AGet() == AValue) return;
    if constexpr (std::is_same_v<T, bool>)
        SetBoolean(AId, AValue);
    else if constexpr (std::is_same_v<T, double>)
        SetFloat(AId, AValue);
    else if constexpr (std::is_same_v<T, uint32_t>)
        SetCardinal(AId, AValue);
    else
        SetInteger(AId, static_cast<int32_t>(AValue));
}

// --- plain getters and setters ---------------------------------------------------------------------

bool TDvkPAPX::ContextualSpacing() const {
    // The master value is the fallback; the bag's own item replaces it only when present.
    bool v = FPAP->ContextualSpacing();
    GetBoolean(TDvkPapId::dvxpiContextualSpacing, v);
    return v;
}
void TDvkPAPX::SetContextualSpacing(bool v) {
    SetIfDiffers(TDvkPapId::dvxpiContextualSpacing, v, [this] { return ContextualSpacing(); });
}

bool TDvkPAPX::NoWrap() const {
    bool v = FPAP->NoWrap();
    GetBoolean(TDvkPapId::dvxpiNoWrap, v);
    return v;
}
void TDvkPAPX::SetNoWrap(bool v) {
    SetIfDiffers(TDvkPapId::dvxpiNoWrap, v, [this] { return NoWrap(); });
}

bool TDvkPAPX::KeepNext() const {
    // KeepNext has no master field, so an absent item reads as false.
    bool v = false;
    GetBoolean(TDvkPapId::dvxpiKeepNext, v);
    return v;
}
void TDvkPAPX::SetKeepNext(bool v) {
    SetIfDiffers(TDvkPapId::dvxpiKeepNext, v, [this] { return KeepNext(); });
}

TDvkPapTextAlign TDvkPAPX::Alignment() const {
    return EnumValue(TDvkPapId::dvxpiAlignment, FPAP->Alignment());
}
void TDvkPAPX::SetAlignment(TDvkPapTextAlign v) {
    SetIfDiffers(TDvkPapId::dvxpiAlignment, v, [this] { return Alignment(); });
}

uint32_t TDvkPAPX::Color() const {
    uint32_t v = FPAP->Color();
    GetCardinal(TDvkPapId::dvxpiColor, v);
    return v;
}
void TDvkPAPX::SetColor(uint32_t v) {
    SetIfDiffers(TDvkPapId::dvxpiColor, v, [this] { return Color(); });
}
uint32_t TDvkPAPX::TColor() const {
    // TColor is the same colour with its red and blue bytes exchanged; SetTColor exchanges them
    // back before storing through SetColor.
    return SwapRedBlue(Color());
}
void TDvkPAPX::SetTColor(uint32_t v) {
    SetColor(SwapRedBlue(v));
}
void TDvkPAPX::ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB) {
    // Goes through SetColor, so a colour equal to the inherited one adds no item.
    SetColor(::ColorRGB(AR, AG, AB));
}

int32_t TDvkPAPX::OutlineLevel() const {
    int32_t v = FPAP->OutlineLevel();
    GetInteger(TDvkPapId::dvxpiOutlineLevel, v);
    return v;
}
void TDvkPAPX::SetOutlineLevel(int32_t v) {
    SetIfDiffers(TDvkPapId::dvxpiOutlineLevel, v, [this] { return OutlineLevel(); });
}

TDvkPAPLineSpacingType TDvkPAPX::LineSpacingType() const {
    return EnumValue(TDvkPapId::dvxpiLineSpacingType, FPAP->LineSpacingType());
}
void TDvkPAPX::SetLineSpacingType(TDvkPAPLineSpacingType v) {
    SetIfDiffers(TDvkPapId::dvxpiLineSpacingType, v, [this] { return LineSpacingType(); });
}

double TDvkPAPX::IndentLeft() const {
    double v = FPAP->IndentLeft();
    // Indents fall back to the master only; unlike LineSpacing they never consult the style.
    OwnDouble(TDvkPapId::dvxpiIndentLeft, v);
    return v;
}
void TDvkPAPX::SetIndentLeft(double v) {
    SetIfDiffers(TDvkPapId::dvxpiIndentLeft, v, [this] { return IndentLeft(); });
}

double TDvkPAPX::IndentRight() const {
    double v = FPAP->IndentRight();
    OwnDouble(TDvkPapId::dvxpiIndentRight, v);
    return v;
}
void TDvkPAPX::SetIndentRight(double v) {
    SetIfDiffers(TDvkPapId::dvxpiIndentRight, v, [this] { return IndentRight(); });
}

double TDvkPAPX::IndentFirstLine() const {
    double v = FPAP->IndentFirstLine();
    OwnDouble(TDvkPapId::dvxpiIndentFirstLine, v);
    return v;
}
void TDvkPAPX::SetIndentFirstLine(double v) {
    SetIfDiffers(TDvkPapId::dvxpiIndentFirstLine, v, [this] { return IndentFirstLine(); });
}

double TDvkPAPX::IndentHanging() const {
    double v = FPAP->IndentHanging();
    OwnDouble(TDvkPapId::dvxpiIndentHanging, v);
    return v;
}
void TDvkPAPX::SetIndentHanging(double v) {
    SetIfDiffers(TDvkPapId::dvxpiIndentHanging, v, [this] { return IndentHanging(); });
}

double TDvkPAPX::LineSpacing() const {
    // Own value, else the style's bag (which may ask its own style): bags already asked end the
    // walk, so a style whose bag refers back to itself cannot loop.
    std::vector<const TDvkPAPX*> seen;
    // Example: bag A's style bag is B and B's style bag is A. A and B are asked and recorded, then
    // A is asked once more, found in seen, and the master value is returned.
    for (const TDvkPAPX* bag = this; bag; bag = bag->StylePAPX()) {
        double v;
        if (bag->OwnDouble(TDvkPapId::dvxpiLineSpacing, v)) return v;
        if (std::find(seen.begin(), seen.end(), bag) != seen.end()) break;
        seen.push_back(bag);
    }
    return FPAP->LineSpacing();
}
void TDvkPAPX::SetLineSpacing(double v) {
    // Because LineSpacing includes the style, setting the style's own spacing on a bag stores
    // nothing, and the bag keeps following the style.
    SetIfDiffers(TDvkPapId::dvxpiLineSpacing, v, [this] { return LineSpacing(); });
}

double TDvkPAPX::SpaceBefore() const {
    double v = FPAP->SpaceBefore();
    OwnDouble(TDvkPapId::dvxpiSpaceBefore, v);
    return v;
}
void TDvkPAPX::SetSpaceBefore(double v) {
    // There is no comparison here, so even the master's value becomes an own item, which
    // StyledSpace then returns before looking at any style.
    SetFloat(TDvkPapId::dvxpiSpaceBefore, v);
}

double TDvkPAPX::SpaceAfter() const {
    double v = FPAP->SpaceAfter();
    OwnDouble(TDvkPapId::dvxpiSpaceAfter, v);
    return v;
}
void TDvkPAPX::SetSpaceAfter(double v) {
    SetFloat(TDvkPapId::dvxpiSpaceAfter, v);
}

// --- styles ------------------------------------------------------------------------------------------

TDvkPropRefObj* TDvkPAPX::StyleRef() const {
    return GetAsObject(TDvkPapId::dvxpiStyle);
}

TDvkPropRefObj* TDvkPAPX::GetStyle() const {
    TDvkPropRefObj* ref = StyleRef();
    // A reference without a paragraph bag counts as no style, so StylePAPX and the Styled getters
    // treat the paragraph as unstyled.
    return (ref && ref->RefPAPX()) ? ref : nullptr;
}

TDvkParaStyle* TDvkPAPX::ParaStyle() const {
    TDvkPropRefObj* ref = GetStyle();
    return ref ? ref->AsParaStyle() : nullptr;
}

TDvkPAPX* TDvkPAPX::StylePAPX() const {
    TDvkPropRefObj* style = GetStyle();
    return style ? style->RefPAPX() : nullptr;
}

void TDvkPAPX::SetStyle(TDvkPropRefObj* AStyle) {
    if (!AStyle) {
        Remove(TDvkPapId::dvxpiStyle);
        return;
    }
    SetObject(TDvkPapId::dvxpiStyle, AStyle);
    // Use is called on every non-null set, including when the same style is already stored.
    AStyle->Use();
}

TDvkPropRefObj* TDvkPAPX::NumberingRef() const {
    return GetAsObject(TDvkPapId::dvxpiNumbering);
}

TDvkNumbering* TDvkPAPX::Numbering() const {
    TDvkPropRefObj* ref = NumberingRef();
    return ref ? ref->AsNumbering() : nullptr;
}

void TDvkPAPX::SetNumbering(TDvkPropRefObj* ALevel) {
    if (ALevel)
        SetObject(TDvkPapId::dvxpiNumbering, ALevel);
    else
        Remove(TDvkPapId::dvxpiNumbering);
}

TDvkPapTextAlign TDvkPAPX::StyleAlignment() const {
    // Only own alignment items along the chain count and the master is never read, so an unstyled
    // bag without the item answers left whatever the master holds.
    std::vector<const TDvkPAPX*> seen;
    for (const TDvkPAPX* bag = this; bag; bag = bag->StylePAPX()) {
        int32_t v;
        if (bag->GetInteger(TDvkPapId::dvxpiAlignment, v)) return static_cast<TDvkPapTextAlign>(v);
        if (std::find(seen.begin(), seen.end(), bag) != seen.end()) break;
        seen.push_back(bag);
    }
    return TDvkPapTextAlign::dvxptaLeft;
}

uint32_t TDvkPAPX::StyleColor() const {
    uint32_t v;
    // This goes one level only: the style bag's plain Color, which falls back to that bag's
    // master, not to the style's base styles.
    if (GetCardinal(TDvkPapId::dvxpiColor, v)) return v;
    if (const TDvkPAPX* bag = StylePAPX()) return bag->Color();
    return kDvkColorAuto;
}

double TDvkPAPX::StyledOwnDouble(TDvkPapId AId) const {
    // With no own value the answer is 0 unless some style in the chain has its own item; unlike
    // IndentLeft, the master is not consulted.
    double v = 0;
    if (OwnDouble(AId, v)) return v;
    v = 0;
    // v is reset so that a miss everywhere yields 0; the callback reports whether that style's bag
    // held its own item.
    WalkBasedOn(GetStyle(), [&](TDvkPropRefObj* style) {
        const TDvkPAPX* bag = style->RefPAPX();
        return bag && bag->OwnDouble(AId, v);
    });
    return v;
}

double TDvkPAPX::StyledIndentLeft() const {
    return StyledOwnDouble(TDvkPapId::dvxpiIndentLeft);
}
double TDvkPAPX::StyledIndentHanging() const {
    return StyledOwnDouble(TDvkPapId::dvxpiIndentHanging);
}

int32_t TDvkPAPX::StyledOutlineLevel() const {
    int32_t v = 0;
    // Same lookup as StyledOwnDouble, with integers: own item, else the first own item along the
    // style chain, else 0.
    if (GetInteger(TDvkPapId::dvxpiOutlineLevel, v)) return v;
    v = 0;
    WalkBasedOn(GetStyle(), [&](TDvkPropRefObj* style) {
        const TDvkPAPX* bag = style->RefPAPX();
        return bag && bag->GetInteger(TDvkPapId::dvxpiOutlineLevel, v);
    });
    return v;
}

double TDvkPAPX::StyledSpace(TDvkPapId AId) const {
    double v;
    if (OwnDouble(AId, v)) return v;
    // Each style's value comes from its bag's plain getter, which falls back to that bag's master.
    // With a master SpaceAfter of 8.0, the first style that has a bag yields 8.0 even if it sets
    // nothing.
    auto plain = [AId](const TDvkPAPX& bag) {
        return AId == TDvkPapId::dvxpiSpaceBefore ? bag.SpaceBefore() : bag.SpaceAfter();
    };
    TDvkPropRefObj* style = GetStyle();
    // Without a style the master answers directly.
    if (!style) return AId == TDvkPapId::dvxpiSpaceBefore ? FPAP->SpaceBefore() : FPAP->SpaceAfter();
    v = 0;
    WalkBasedOn(style, [&](TDvkPropRefObj* s) {
        if (const TDvkPAPX* bag = s->RefPAPX()) v = plain(*bag);
        // A result of 0 lets the walk go on to the base style, so an explicit 0 in a style cannot
        // end it; if every step gives 0 the answer is 0.
        return v != 0;
    });
    return v;
}

double TDvkPAPX::StyledSpaceBefore() const {
    return StyledSpace(TDvkPapId::dvxpiSpaceBefore);
}
double TDvkPAPX::StyledSpaceAfter() const {
    return StyledSpace(TDvkPapId::dvxpiSpaceAfter);
}

// --- owned objects -----------------------------------------------------------------------------------

bool TDvkPAPX::HasBorders() const {
    return Has(TDvkPapId::dvxpiBorderLeft) || Has(TDvkPapId::dvxpiBorderTop) ||
           Has(TDvkPapId::dvxpiBorderRight) || Has(TDvkPapId::dvxpiBorderBottom);
}

TDvkDocPropBorder* TDvkPAPX::BorderOf(TDvkPapId AId) const {
    return OwnedObjectAs<TDvkDocPropBorder>(AId);
}

TDvkDocPropBorder* TDvkPAPX::AddBorderOf(TDvkPapId AId) {
    // An existing border is returned untouched; only a new one gets the single-line, zero-width
    // values.
    if (TDvkDocPropBorder* border = BorderOf(AId)) return border;
    auto border = std::make_unique<TDvkDocPropBorder>();
    border->SetVals(0, 0, TST_Border::stbSingle, 0);
    TDvkDocPropBorder* added = border.get();
    // The bag takes ownership; the returned pointer refers to the object now held under AId.
    SetOwnedObject(AId, std::move(border));
    return added;
}

void TDvkPAPX::AddBorders() {
    // Spacing is written on all four sides, existing borders included, so any spacing they had is
    // overwritten.
    AddBorderLeft()->SetSpace(4.0);
    AddBorderRight()->SetSpace(4.0);
    AddBorderTop()->SetSpace(1.0);
    AddBorderBottom()->SetSpace(1.0);
}

void TDvkPAPX::CopyTo(TDvkDocPropBorders& ABorders) const {
    // Sides the bag lacks leave the set's corresponding border untouched.
    if (BorderLeft()) ABorders.AddLeft()->Assign(*BorderLeft());
    if (BorderTop()) ABorders.AddTop()->Assign(*BorderTop());
    if (BorderRight()) ABorders.AddRight()->Assign(*BorderRight());
    if (BorderBottom()) ABorders.AddBottom()->Assign(*BorderBottom());
}

void TDvkPAPX::GetBorders(TDvkDocPropBorders& ABorders) const {
    // The set receives pointers to borders the bag owns, not copies, so they stay tied to this
    // bag's items.
    ABorders.Point(TDvkBorderSide::Left, BorderLeft());
    ABorders.Point(TDvkBorderSide::Top, BorderTop());
    ABorders.Point(TDvkBorderSide::Right, BorderRight());
    ABorders.Point(TDvkBorderSide::Bottom, BorderBottom());
}

TDvkPAPXShade* TDvkPAPX::Shade() const {
    return OwnedObjectAs<TDvkPAPXShade>(TDvkPapId::dvxpiShade);
}

TDvkPAPXShade* TDvkPAPX::AddShade() {
    if (TDvkPAPXShade* shade = Shade()) return shade;
    auto shade = std::make_unique<TDvkPAPXShade>();
    TDvkPAPXShade* added = shade.get();
    SetOwnedObject(TDvkPapId::dvxpiShade, std::move(shade));
    return added;
}

TDvkTabStops* TDvkPAPX::TabStops() const {
    return OwnedObjectAs<TDvkTabStops>(TDvkPapId::dvxpiTabStops);
}

TDvkTabStops* TDvkPAPX::AddTabStops(TDvkDOP*) {
    // ADOP is ignored; a new list starts empty.
    if (TDvkTabStops* tabs = TabStops()) return tabs;
    auto tabs = std::make_unique<TDvkTabStops>();
    TDvkTabStops* added = tabs.get();
    SetOwnedObject(TDvkPapId::dvxpiTabStops, std::move(tabs));
    return added;
}

void TDvkPAPX::RemoveTabStops() {
    Remove(TDvkPapId::dvxpiTabStops);
}

TDvkDocPropOwnedObj* TDvkPAPX::RevisionObj() const {
    return GetOwnedObject(TDvkPapId::dvxpiRevision);
}

TDvkRevisionDataPAPX* TDvkPAPX::Revision() const {
    TDvkDocPropOwnedObj* obj = RevisionObj();
    return obj ? obj->AsRevisionPAPX() : nullptr;
}

void TDvkPAPX::AddRevision(std::unique_ptr<TDvkDocPropOwnedObj> ARevision) {
    // A null revision removes the stored one rather than storing nothing.
    if (ARevision)
        SetOwnedObject(TDvkPapId::dvxpiRevision, std::move(ARevision));
    else
        RemoveRevision();
}

void TDvkPAPX::RemoveRevision() {
    Remove(TDvkPapId::dvxpiRevision);
}

// Example: an own IndentLeft of 720 with a level hanging indent of 360 gives 360. Without an own
// value, a level IndentLeft of 720 and hanging indent of 360 also give 360. With no level bag, the
// own value or 0 is returned. The level bag's values come from its plain getters, so they fall
// back to its master.
double TDvkPAPX::NumberingNumIndent() const {
    TDvkPropRefObj* level = NumberingRef();
    const TDvkPAPX* levelBag = level ? level->RefPAPX() : nullptr;
    double own;
    if (OwnDouble(TDvkPapId::dvxpiIndentLeft, own)) return levelBag ? own - levelBag->IndentHanging() : own;
    return levelBag ? levelBag->IndentLeft() - levelBag->IndentHanging() : 0.0;
}
