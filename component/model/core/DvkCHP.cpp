/*
 * Keeps character formatting in two layers. TDvkCHP holds plain default values, and each TDvkCHPX
 * bag over it stores only the properties set on it, as items keyed by TDvkChpId. A bag's getter
 * returns the bag's own item when there is one and otherwise the master's field; font names can
 * also come from a character style, and the Styled getters walk a style's based-on chain. Merge
 * goes the other way and copies a bag's items onto the master's fields. Font names are trimmed and
 * interned in the master's text pool, and AssignFmtText turns leading backslash codes into bag
 * items.
 */
#include "component/model/core/DvkCHP.h"

#include <algorithm>

#include "component/common/KeptNames.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"

// --- TDvkCHP -------------------------------------------------------------------------------------

TDvkCHP::TDvkCHP() : FCHPX(std::make_unique<TDvkCHPX>(this)) {
    // Clear sets the defaults (Arial at 10, colour 0, fill kDvkColorAuto, no effects) and also
    // drops the create event.
    Clear();
}

TDvkCHP::~TDvkCHP() {
    // The event is dropped before the bag is destroyed, while the master is still whole.
    FCreateCHPXEvent = nullptr;
    FCHPX.reset();
}

void TDvkCHP::Clear() {
    // Clear leaves the hyperlink colours and the EastAsia, Ascii and hAnsi names untouched.
    FColor = 0;
    FFillColor = kDvkColorAuto;
    FHighlightColor = TDvkHighlighColor::ahcNone;
    FFontName = u"Arial";
    FSize = 10.0;
    FItalic = FBold = false;
    FUnderline = TDvkChpUnderline::dvxcuNone;
    FUnderlineColor = 0;
    FStrikeTrough = false;
    FSubSuperscript = TDvkChpSubSuperscript::dvxcssNone;
    FHidden = FShadow = FOutline = FEmboss = FEngrave = FSmallCaps = FAllCaps = FRTL = false;
    FCreateCHPXEvent = nullptr;
    FHasDefaultFont = false;
}

void TDvkCHP::Assign(const TDvkCHP& ACHP) {
    // Self-assignment is skipped.
    if (&ACHP == this) return;
    // The fill and highlight colours, the create event and the bag are not copied, and
    // FHasDefaultFont is always reset to false.
    FUnderline = ACHP.FUnderline;
    FUnderlineColor = ACHP.FUnderlineColor;
    FColor = ACHP.FColor;
    FColorHLinkHoover = ACHP.FColorHLinkHoover;
    FColorHLinkVisited = ACHP.FColorHLinkVisited;
    FFontName = ACHP.FFontName;
    FEastAsia = ACHP.FEastAsia;
    FAscii = ACHP.FAscii;
    FhAnsi = ACHP.FhAnsi;
    FSize = ACHP.FSize;
    FItalic = ACHP.FItalic;
    FBold = ACHP.FBold;
    FStrikeTrough = ACHP.FStrikeTrough;
    FSubSuperscript = ACHP.FSubSuperscript;
    FHidden = ACHP.FHidden;
    FShadow = ACHP.FShadow;
    FOutline = ACHP.FOutline;
    FEmboss = ACHP.FEmboss;
    FEngrave = ACHP.FEngrave;
    FSmallCaps = ACHP.FSmallCaps;
    FAllCaps = ACHP.FAllCaps;
    FRTL = ACHP.FRTL;
    FHasDefaultFont = false;
}

void TDvkCHP::Merge(const TDvkCHPX& AList) {
    // Items are applied in bag order, and each one overrides the master's field; a later item with
    // the same id wins.
    for (int32_t i = 0; i < AList.Count(); ++i) {
        const TDvkPropItem& item = AList.ItemAt(i);
        // Both readings are taken for every item, and each case uses only the one that matches its
        // kind.
        bool b = item.ValBool();
        uint32_t u = item.ValDWord();
        switch (static_cast<TDvkChpId>(item.Id)) {
        case TDvkChpId::dvxciBold:
            FBold = b;
            break;
        case TDvkChpId::dvxciItalic:
            FItalic = b;
            break;
        case TDvkChpId::dvxciStrikeThrough:
            FStrikeTrough = b;
            break;
        case TDvkChpId::dvxciHidden:
            FHidden = b;
            break;
        case TDvkChpId::dvxciShadow:
            FShadow = b;
            break;
        case TDvkChpId::dvxciOutline:
            FOutline = b;
            break;
        case TDvkChpId::dvxciEmboss:
            FEmboss = b;
            break;
        case TDvkChpId::dvxciEngrave:
            FEngrave = b;
            break;
        case TDvkChpId::dvxciSmallCaps:
            FSmallCaps = b;
            break;
        case TDvkChpId::dvxciAllCaps:
            FAllCaps = b;
            break;
        case TDvkChpId::dvxciRTL:
            FRTL = b;
            break;
        case TDvkChpId::dvxciColor:
            FColor = u;
            break;
        case TDvkChpId::dvxciFillColor:
            FFillColor = u;
            break;
        case TDvkChpId::dvxciHighlightColor:
            FHighlightColor = static_cast<TDvkHighlighColor>(u);
            break;
        case TDvkChpId::dvxciUnderline:
            FUnderline = static_cast<TDvkChpUnderline>(u);
            break;
        case TDvkChpId::dvxciUnderlineColor:
            FUnderlineColor = u;
            break;
        case TDvkChpId::dvxciSubSuperscript:
            FSubSuperscript = static_cast<TDvkChpSubSuperscript>(u);
            break;
        case TDvkChpId::dvxciColorHLinkHoover:
            FColorHLinkHoover = u;
            break;
        case TDvkChpId::dvxciColorHLinkVisited:
            FColorHLinkVisited = u;
            break;
        case TDvkChpId::dvxciSize:
            FSize = item.ValFloat();
            break;
        case TDvkChpId::dvxciFontName:
            FFontName = item.Str();
            break;
        case TDvkChpId::dvxciEastAsia:
            FEastAsia = item.Str();
            break;
        // These ids have no field here, so Ascii and hAnsi set on a bag never reach the master.
        case TDvkChpId::dvxciNone:
        case TDvkChpId::dvxciMisspelled:
        case TDvkChpId::dvxciStyle:
        case TDvkChpId::dvxciBorder:
        case TDvkChpId::dvxciRevision:
        case TDvkChpId::dvxciAscii:
        case TDvkChpId::dvxcihAnsi:
            break;
        }
    }
}

uint32_t TDvkCHP::TColor() const {
    return SwapRedBlue(FColor);
}
void TDvkCHP::SetTColor(uint32_t v) {
    FColor = SwapRedBlue(v);
}

// --- TDvkCHPX: kinds and plumbing ----------------------------------------------------------------

TDvkCHPX::TDvkCHPX(TDvkCHP* AMaster) : FCHP(AMaster) {
    // A create handler on the master is told about each new bag; for the bag the master builds in
    // its own constructor, this runs before the master's Clear.
    if (FCHP && FCHP->OnCreateCHPX()) FCHP->OnCreateCHPX()(this);
}

TDvkCHPX::~TDvkCHPX() = default;

void TDvkCHPX::Changed() {
    // FTextTransform follows the effective values, so a master with SmallCaps set makes a bag
    // transform even when the bag has no item of its own; only the caps setters refresh it.
    FTextTransform = SmallCaps() || AllCaps();
}

void TDvkCHPX::GetDebugList(std::vector<UString>& AList, int32_t AIndent) const {
    AddDebugLines(AList, AIndent);
}

bool TDvkCHPX::OwnBool(TDvkChpId AId, bool AFallback) const {
    // AFallback survives only while GetBoolean leaves v alone. Example: with master Bold true and
    // no Bold item the result is true, and an item false gives false.
    bool v = AFallback;
    GetBoolean(AId, v);
    return v;
}

uint32_t TDvkCHPX::OwnDWord(TDvkChpId AId, uint32_t AFallback) const {
    uint32_t v = AFallback;
    GetCardinal(AId, v);
    return v;
}

// --- Boolean properties --------------------------------------------------------------------------

bool TDvkCHPX::Bold() const {
    // Every getter of this kind reads the master for its fallback, so FCHP has to be set.
    return OwnBool(TDvkChpId::dvxciBold, FCHP->Bold());
}
void TDvkCHPX::SetBold(bool v) {
    SetBoolean(TDvkChpId::dvxciBold, v);
}
bool TDvkCHPX::Italic() const {
    return OwnBool(TDvkChpId::dvxciItalic, FCHP->Italic());
}
void TDvkCHPX::SetItalic(bool v) {
    SetBoolean(TDvkChpId::dvxciItalic, v);
}
bool TDvkCHPX::StrikeThrough() const {
    return OwnBool(TDvkChpId::dvxciStrikeThrough, FCHP->StrikeTrough());
}
void TDvkCHPX::SetStrikeThrough(bool v) {
    SetBoolean(TDvkChpId::dvxciStrikeThrough, v);
}
bool TDvkCHPX::Hidden() const {
    return OwnBool(TDvkChpId::dvxciHidden, FCHP->Hidden());
}
void TDvkCHPX::SetHidden(bool v) {
    SetBoolean(TDvkChpId::dvxciHidden, v);
}
bool TDvkCHPX::Shadow() const {
    return OwnBool(TDvkChpId::dvxciShadow, FCHP->Shadow());
}
void TDvkCHPX::SetShadow(bool v) {
    SetBoolean(TDvkChpId::dvxciShadow, v);
}
bool TDvkCHPX::Outline() const {
    return OwnBool(TDvkChpId::dvxciOutline, FCHP->Outline());
}
void TDvkCHPX::SetOutline(bool v) {
    SetBoolean(TDvkChpId::dvxciOutline, v);
}
bool TDvkCHPX::Emboss() const {
    return OwnBool(TDvkChpId::dvxciEmboss, FCHP->Emboss());
}
void TDvkCHPX::SetEmboss(bool v) {
    SetBoolean(TDvkChpId::dvxciEmboss, v);
}
bool TDvkCHPX::Engrave() const {
    return OwnBool(TDvkChpId::dvxciEngrave, FCHP->Engrave());
}
void TDvkCHPX::SetEngrave(bool v) {
    SetBoolean(TDvkChpId::dvxciEngrave, v);
}
bool TDvkCHPX::SmallCaps() const {
    return OwnBool(TDvkChpId::dvxciSmallCaps, FCHP->SmallCaps());
}
void TDvkCHPX::SetSmallCaps(bool v) {
    SetBoolean(TDvkChpId::dvxciSmallCaps, v);
    Changed();
}
bool TDvkCHPX::AllCaps() const {
    return OwnBool(TDvkChpId::dvxciAllCaps, FCHP->AllCaps());
}
void TDvkCHPX::SetAllCaps(bool v) {
    SetBoolean(TDvkChpId::dvxciAllCaps, v);
    Changed();
}
bool TDvkCHPX::Misspelled() const {
    // The master has no misspelled flag, so an unset item reads as false.
    return OwnBool(TDvkChpId::dvxciMisspelled, false);
}
void TDvkCHPX::SetMisspelled(bool v) {
    SetBoolean(TDvkChpId::dvxciMisspelled, v);
}
bool TDvkCHPX::RTL() const {
    return OwnBool(TDvkChpId::dvxciRTL, FCHP->RTL());
}
void TDvkCHPX::SetRTL(bool v) {
    SetBoolean(TDvkChpId::dvxciRTL, v);
}

// --- integer, colour and size properties -----------------------------------------------------------

uint32_t TDvkCHPX::Color() const {
    return OwnDWord(TDvkChpId::dvxciColor, FCHP->Color());
}
void TDvkCHPX::SetColor(uint32_t v) {
    SetCardinal(TDvkChpId::dvxciColor, v);
}
uint32_t TDvkCHPX::TColor() const {
    return SwapRedBlue(Color());
}
void TDvkCHPX::SetTColor(uint32_t v) {
    SetColor(SwapRedBlue(v));
}
void TDvkCHPX::ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB) {
    SetColor(::ColorRGB(AR, AG, AB));
}
uint32_t TDvkCHPX::FillColor() const {
    return OwnDWord(TDvkChpId::dvxciFillColor, FCHP->FillColor());
}
void TDvkCHPX::SetFillColor(uint32_t v) {
    SetCardinal(TDvkChpId::dvxciFillColor, v);
}
uint32_t TDvkCHPX::FillTColor() const {
    return SwapRedBlue(FillColor());
}
void TDvkCHPX::SetFillTColor(uint32_t v) {
    SetFillColor(SwapRedBlue(v));
}

TDvkHighlighColor TDvkCHPX::HighlightColor() const {
    // Enum properties use EnumValue with the master's value as the default.
    return EnumValue(TDvkChpId::dvxciHighlightColor, FCHP->HighlightColor());
}
void TDvkCHPX::SetHighlightColor(TDvkHighlighColor v) {
    SetEnum(TDvkChpId::dvxciHighlightColor, v);
}

TDvkChpUnderline TDvkCHPX::Underline() const {
    return EnumValue(TDvkChpId::dvxciUnderline, FCHP->Underline());
}
void TDvkCHPX::SetUnderline(TDvkChpUnderline v) {
    SetEnum(TDvkChpId::dvxciUnderline, v);
}

uint32_t TDvkCHPX::UnderlineColor() const {
    return OwnDWord(TDvkChpId::dvxciUnderlineColor, FCHP->UnderlineColor());
}
void TDvkCHPX::SetUnderlineColor(uint32_t v) {
    SetCardinal(TDvkChpId::dvxciUnderlineColor, v);
}

TDvkChpSubSuperscript TDvkCHPX::SubSuperscript() const {
    return EnumValue(TDvkChpId::dvxciSubSuperscript, FCHP->SubSuperscript());
}
void TDvkCHPX::SetSubSuperscript(TDvkChpSubSuperscript v) {
    SetEnum(TDvkChpId::dvxciSubSuperscript, v);
}

uint32_t TDvkCHPX::ColorHLinkHoover() const {
    return OwnDWord(TDvkChpId::dvxciColorHLinkHoover, FCHP->ColorHLinkHoover());
}
void TDvkCHPX::SetColorHLinkHoover(uint32_t v) {
    SetCardinal(TDvkChpId::dvxciColorHLinkHoover, v);
}
uint32_t TDvkCHPX::ColorHLinkVisited() const {
    return OwnDWord(TDvkChpId::dvxciColorHLinkVisited, FCHP->ColorHLinkVisited());
}
void TDvkCHPX::SetColorHLinkVisited(uint32_t v) {
    SetCardinal(TDvkChpId::dvxciColorHLinkVisited, v);
}

double TDvkCHPX::Size() const {
    // Size follows the same fallback, held as a float item.
    double v = FCHP->Size();
    GetFloat(TDvkChpId::dvxciSize, v);
    return v;
}
void TDvkCHPX::SetSize(double v) {
    SetFloat(TDvkChpId::dvxciSize, v);
}

// --- font names ------------------------------------------------------------------------------------

bool TDvkCHPX::StyleString(TDvkChpId AId, UString& AValue) const {
    // Only a character-run style is consulted, and a style whose bag is this one is skipped so the
    // lookup never reads itself.
    TDvkPropRefObj* style = StyleRef();
    if (!IsStyleOfKind(style, TDvkStyleType::astCharRun)) return false;
    const TDvkCHPX* bag = style->RefCHPX();
    return bag && bag != this && bag->GetString(AId, AValue);
}

UString TDvkCHPX::FontName() const {
    UString v;
    // The order is the bag's own item, then the character style's bag, then the master; based-on
    // styles are not walked here.
    if (GetString(TDvkChpId::dvxciFontName, v) || StyleString(TDvkChpId::dvxciFontName, v)) return v;
    return FCHP->FontName();
}

// A font name keeps its first characters, as every name from a file does, and is interned in the
// master's pool: the runs of one font share its name.
TDvkSharedText TDvkCHPX::KeptFontName(UStringView v) const {
    // Without a master, the trimmed name is wrapped as it is and not interned.
    v = TKeptNames::Font(v);
    return FCHP ? FCHP->Texts().Intern(v) : TDvkSharedText(v);
}

void TDvkCHPX::SetFontName(UStringView v) {
    const TDvkSharedText name = KeptFontName(v);
    // One name is stored under three ids, while EastAsia keeps its own value.
    SetString(TDvkChpId::dvxciFontName, name);
    SetString(TDvkChpId::dvxcihAnsi, name);
    SetString(TDvkChpId::dvxciAscii, name);
}

UString TDvkCHPX::EastAsia() const {
    UString v;
    if (GetString(TDvkChpId::dvxciEastAsia, v) || StyleString(TDvkChpId::dvxciEastAsia, v)) return v;
    // With no own or style value, EastAsia falls back on the master's FontName, not on an East
    // Asian field.
    return FCHP->FontName();
}
void TDvkCHPX::SetEastAsia(UStringView v) {
    SetString(TDvkChpId::dvxciEastAsia, KeptFontName(v));
}

UString TDvkCHPX::Ascii() const {
    UString v;
    // Ascii and hAnsi consult neither styles nor FontName.
    return GetString(TDvkChpId::dvxciAscii, v) ? v : FCHP->Ascii();
}
void TDvkCHPX::SetAscii(UStringView v) {
    SetString(TDvkChpId::dvxciAscii, KeptFontName(v));
}

UString TDvkCHPX::hAnsi() const {
    UString v;
    return GetString(TDvkChpId::dvxcihAnsi, v) ? v : FCHP->hAnsi();
}
void TDvkCHPX::SethAnsi(UStringView v) {
    SetString(TDvkChpId::dvxcihAnsi, KeptFontName(v));
}

// --- styled getters --------------------------------------------------------------------------------

template <class G> uint32_t TDvkCHPX::StyledValue(G AGet) const {
    // AGet reads the effective value, master fallback included, so a non-zero master colour
    // returns before any style is looked at; only zero counts as not found.
    uint32_t value = AGet(*this);
    TDvkPropRefObj* style = StyleRef();
    if (value != 0 || !IsStyleOfKind(style, TDvkStyleType::astCharRun)) return value;
    // The callback takes each based-on bag's value and returns true once that value is non-zero.
    // Example: own colour 0, style bag 0 and its base 0x0000FF give 0x0000FF.
    WalkBasedOn(style, [&](TDvkPropRefObj* s) {
        const TDvkCHPX* bag = s->RefCHPX();
        if (bag && bag != this) value = AGet(*bag);
        return value != 0;
    });
    return value;
}

uint32_t TDvkCHPX::StyledColor() const {
    return StyledValue([](const TDvkCHPX& bag) { return bag.Color(); });
}

TDvkChpUnderline TDvkCHPX::StyledUnderline() const {
    return static_cast<TDvkChpUnderline>(
        StyledValue([](const TDvkCHPX& bag) { return static_cast<uint32_t>(bag.Underline()); }));
}

uint32_t TDvkCHPX::StyledULColor() const {
    return StyledValue([](const TDvkCHPX& bag) { return bag.UnderlineColor(); });
}

// --- objects -----------------------------------------------------------------------------------------

TDvkPropRefObj* TDvkCHPX::StyleRef() const {
    return GetAsObject(TDvkChpId::dvxciStyle);
}

TDvkCharStyle* TDvkCHPX::Style() const {
    TDvkPropRefObj* ref = StyleRef();
    return ref ? ref->AsCharStyle() : nullptr;
}

void TDvkCHPX::SetStyle(TDvkPropRefObj* AStyle) {
    // A null style removes the item rather than storing null.
    if (!AStyle) {
        Remove(TDvkChpId::dvxciStyle);
        return;
    }
    SetObject(TDvkChpId::dvxciStyle, AStyle);
    // Use is called on every set, including setting the style that is already stored.
    AStyle->Use();
}

TDvkDocPropBorder* TDvkCHPX::Border() const {
    return OwnedObjectAs<TDvkDocPropBorder>(TDvkChpId::dvxciBorder);
}

TDvkDocPropBorder* TDvkCHPX::AddBorder() {
    // An existing border is returned unchanged; a new one gets the single style with zero width,
    // colour and spacing, so it counts as assigned.
    if (TDvkDocPropBorder* border = Border()) return border;
    auto border = std::make_unique<TDvkDocPropBorder>();
    border->SetVals(0, 0, TST_Border::stbSingle, 0);
    TDvkDocPropBorder* added = border.get();
    SetOwnedObject(TDvkChpId::dvxciBorder, std::move(border));
    return added;
}

TDvkDocPropOwnedObj* TDvkCHPX::RevisionObj() const {
    return GetOwnedObject(TDvkChpId::dvxciRevision);
}

TDvkRevisionDataCHPX* TDvkCHPX::Revision() const {
    TDvkDocPropOwnedObj* obj = RevisionObj();
    return obj ? obj->AsRevisionCHPX() : nullptr;
}

void TDvkCHPX::AddRevision(std::unique_ptr<TDvkDocPropOwnedObj> ARevision) {
    // A null revision removes any stored one.
    if (ARevision)
        SetOwnedObject(TDvkChpId::dvxciRevision, std::move(ARevision));
    else
        RemoveRevision();
}

void TDvkCHPX::RemoveRevision() {
    Remove(TDvkChpId::dvxciRevision);
}

// --- generic access by id -------------------------------------------------------------------------

bool TDvkCHPX::GetChpxAsBoolean(TDvkChpId AId) const {
    // Returns effective values, master fallback included; ids of any other kind give false.
    switch (AId) {
    case TDvkChpId::dvxciBold:
        return Bold();
    case TDvkChpId::dvxciItalic:
        return Italic();
    case TDvkChpId::dvxciStrikeThrough:
        return StrikeThrough();
    case TDvkChpId::dvxciHidden:
        return Hidden();
    case TDvkChpId::dvxciShadow:
        return Shadow();
    case TDvkChpId::dvxciOutline:
        return Outline();
    case TDvkChpId::dvxciEmboss:
        return Emboss();
    case TDvkChpId::dvxciEngrave:
        return Engrave();
    case TDvkChpId::dvxciSmallCaps:
        return SmallCaps();
    case TDvkChpId::dvxciAllCaps:
        return AllCaps();
    case TDvkChpId::dvxciMisspelled:
        return Misspelled();
    case TDvkChpId::dvxciRTL:
        return RTL();
    case TDvkChpId::dvxciNone:
    case TDvkChpId::dvxciColor:
    case TDvkChpId::dvxciFillColor:
    case TDvkChpId::dvxciHighlightColor:
    case TDvkChpId::dvxciUnderline:
    case TDvkChpId::dvxciUnderlineColor:
    case TDvkChpId::dvxciSubSuperscript:
    case TDvkChpId::dvxciColorHLinkHoover:
    case TDvkChpId::dvxciColorHLinkVisited:
    case TDvkChpId::dvxciSize:
    case TDvkChpId::dvxciStyle:
    case TDvkChpId::dvxciBorder:
    case TDvkChpId::dvxciRevision:
    case TDvkChpId::dvxciFontName:
    case TDvkChpId::dvxciEastAsia:
    case TDvkChpId::dvxciAscii:
    case TDvkChpId::dvxcihAnsi:
        return false;
    }
    return false; // reached only by a value outside the enumeration
}

void TDvkCHPX::SetChpxAsBoolean(TDvkChpId AId, bool v) {
    // Ids that are not boolean are ignored, and the caps ids also refresh FTextTransform, as their
    // setters do.
    if (KindOfId(AId) != TDvkPropKind::Boolean) return;
    SetBoolean(AId, v);
    if (AId == TDvkChpId::dvxciSmallCaps || AId == TDvkChpId::dvxciAllCaps) Changed();
}

int32_t TDvkCHPX::GetChpxAsInteger(TDvkChpId AId) const {
    switch (AId) {
    case TDvkChpId::dvxciColor:
        // Colour values above 0x7FFFFFFF do not fit int32_t and come back negative.
        return static_cast<int32_t>(Color());
    case TDvkChpId::dvxciFillColor:
        return static_cast<int32_t>(FillColor());
    case TDvkChpId::dvxciHighlightColor:
        return static_cast<int32_t>(HighlightColor());
    case TDvkChpId::dvxciUnderline:
        return static_cast<int32_t>(Underline());
    case TDvkChpId::dvxciUnderlineColor:
        return static_cast<int32_t>(UnderlineColor());
    case TDvkChpId::dvxciSubSuperscript:
        return static_cast<int32_t>(SubSuperscript());
    case TDvkChpId::dvxciColorHLinkHoover:
        return static_cast<int32_t>(ColorHLinkHoover());
    case TDvkChpId::dvxciColorHLinkVisited:
        return static_cast<int32_t>(ColorHLinkVisited());
    case TDvkChpId::dvxciNone:
    case TDvkChpId::dvxciBold:
    case TDvkChpId::dvxciItalic:
    case TDvkChpId::dvxciStrikeThrough:
    case TDvkChpId::dvxciHidden:
    case TDvkChpId::dvxciShadow:
    case TDvkChpId::dvxciOutline:
    case TDvkChpId::dvxciEmboss:
    case TDvkChpId::dvxciEngrave:
    case TDvkChpId::dvxciSmallCaps:
    case TDvkChpId::dvxciAllCaps:
    case TDvkChpId::dvxciMisspelled:
    case TDvkChpId::dvxciRTL:
    case TDvkChpId::dvxciSize:
    case TDvkChpId::dvxciStyle:
    case TDvkChpId::dvxciBorder:
    case TDvkChpId::dvxciRevision:
    case TDvkChpId::dvxciFontName:
    case TDvkChpId::dvxciEastAsia:
    case TDvkChpId::dvxciAscii:
    case TDvkChpId::dvxcihAnsi:
        return 0;
    }
    return 0; // reached only by a value outside the enumeration
}

double TDvkCHPX::GetChpxAsFloat(TDvkChpId AId) const {
    // Only the size has a float form and only the font name a string form; other ids give 0.0 or
    // an empty string.
    return AId == TDvkChpId::dvxciSize ? Size() : 0.0;
}

UString TDvkCHPX::GetChpxAsString(TDvkChpId AId) const {
    return AId == TDvkChpId::dvxciFontName ? FontName() : UString();
}

// --- format codes ------------------------------------------------------------------------------------

void TDvkCHPX::AssignFmtText(UStringView AText, UString& ARest) {
    // Example: for \B\s14Title, the bold code sets bold and moves i to 2, then the size code reads
    // "14" and moves i to 6; AText[6] is T, so the loop ends and ARest is Title.
    size_t i = 0;
    const size_t n = AText.size();
    // Codes are read only while a backslash and at least one more character remain, so a lone
    // trailing backslash is left in ARest.
    while (i + 1 < n && AText[i] == u'\\') {
        char16_t code = AText[i + 1];
        switch (code) {
        case u'B':
        case u'b':
            SetBold(code == u'B');
            i += 2;
            break;
        case u'I':
        case u'i':
            SetItalic(code == u'I');
            i += 2;
            break;
        case u'U':
        case u'u':
            SetUnderline(code == u'U' ? TDvkChpUnderline::dvxcuSingle : TDvkChpUnderline::dvxcuNone);
            i += 2;
            break;
        case u's': {
            // Two characters follow \s; text that does not parse gives 10, and the result is
            // clamped to 1..99, so \s00 sets 1. The std::min keeps i in range when the text ends
            // early.
            int32_t size = StrToIntDef(AText.substr(i + 2, 2), 10);
            SetSize(size < 1 ? 1 : (size > 99 ? 99 : size));
            i = std::min(n, i + 4);
            break;
        }
        case u'C':
            // Six hex digits follow \C, and a value that does not parse sets colour 0.
            SetColor(static_cast<uint32_t>(HexToIntDef(AText.substr(i + 2, 6), 0)));
            i = std::min(n, i + 8);
            break;
        case u'F': {
            // \F without an opening quote is skipped, and no font is set.
            if (i + 2 >= n || AText[i + 2] != u'"') {
                i += 2;
                break;
            }
            size_t close = AText.find(u'"', i + 3);
            if (close == UStringView::npos) {
                ARest.assign(AText.substr(i)); // an unclosed name is text, as everything after it
                return;
            }
            // The name between the quotes goes through SetFontName, so it is trimmed, interned and
            // stored under three ids.
            SetFontName(AText.substr(i + 3, close - i - 3));
            i = close + 1;
            break;
        }
        default:
            // A backslash that starts no code is text: the codes end here.
            ARest.assign(AText.substr(i));
            return;
        }
    }
    // Reached once the text no longer starts with a backslash code; ARest gets everything after
    // the codes.
    ARest.assign(AText.substr(i));
}
