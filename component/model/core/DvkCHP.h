// Character formatting: the master defaults of a document (TDvkCHP) and the sparse character
// property bag (TDvkCHPX) whose getters fall back to them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkBagStack.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkPropList.h"

enum class TDvkChpId : uint8_t {
    dvxciNone = 0,
    dvxciBold = 1,
    dvxciItalic = 2,
    dvxciStrikeThrough = 3,
    dvxciHidden = 4,
    dvxciShadow = 5,
    dvxciOutline = 6,
    dvxciEmboss = 7,
    dvxciEngrave = 8,
    dvxciSmallCaps = 9,
    dvxciAllCaps = 10,
    dvxciMisspelled = 11,
    dvxciRTL = 12,
    dvxciColor = 13,
    dvxciFillColor = 14,
    dvxciHighlightColor = 15,
    dvxciUnderline = 16,
    dvxciUnderlineColor = 17,
    dvxciSubSuperscript = 18,
    dvxciColorHLinkHoover = 19,
    dvxciColorHLinkVisited = 20,
    dvxciSize = 21,
    dvxciStyle = 22,
    dvxciBorder = 23,
    dvxciRevision = 24,
    dvxciFontName = 25,
    dvxciEastAsia = 26,
    dvxciAscii = 27,
    dvxcihAnsi = 28,
};

// The kind of every character id's value.
inline constexpr auto kDvkChpKinds = DvkKindTable<TDvkChpId>({
    {TDvkChpId::dvxciNone, TDvkPropKind::None},
    {TDvkChpId::dvxciBold, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciItalic, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciStrikeThrough, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciHidden, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciShadow, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciOutline, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciEmboss, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciEngrave, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciSmallCaps, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciAllCaps, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciMisspelled, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciRTL, TDvkPropKind::Boolean},
    {TDvkChpId::dvxciColor, TDvkPropKind::Integer},
    {TDvkChpId::dvxciFillColor, TDvkPropKind::Integer},
    {TDvkChpId::dvxciHighlightColor, TDvkPropKind::Integer},
    {TDvkChpId::dvxciUnderline, TDvkPropKind::Integer},
    {TDvkChpId::dvxciUnderlineColor, TDvkPropKind::Integer},
    {TDvkChpId::dvxciSubSuperscript, TDvkPropKind::Integer},
    {TDvkChpId::dvxciColorHLinkHoover, TDvkPropKind::Integer},
    {TDvkChpId::dvxciColorHLinkVisited, TDvkPropKind::Integer},
    {TDvkChpId::dvxciSize, TDvkPropKind::Float},
    {TDvkChpId::dvxciStyle, TDvkPropKind::Object},
    {TDvkChpId::dvxciBorder, TDvkPropKind::OwnedObject},
    {TDvkChpId::dvxciRevision, TDvkPropKind::OwnedObject},
    {TDvkChpId::dvxciFontName, TDvkPropKind::String},
    {TDvkChpId::dvxciEastAsia, TDvkPropKind::String},
    {TDvkChpId::dvxciAscii, TDvkPropKind::String},
    {TDvkChpId::dvxcihAnsi, TDvkPropKind::String},
});
static_assert(kDvkChpKinds.size() == size_t(TDvkChpId::dvxcihAnsi) + 1, "every id has a kind");

enum class TDvkChpUnderline : uint8_t {
    dvxcuNone = 0,
    dvxcuSingle = 1,
    dvxcuWords = 2,
    dvxcuDouble = 3,
    dvxcuThick = 4,
    dvxcuDotted = 5,
    dvxcuDottedHeavy = 6,
    dvxcuDash = 7,
    dvxcuDashedHeavy = 8,
    dvxcuDashLong = 9,
    dvxcuDashLongHeavy = 10,
    dvxcuDotDash = 11,
    dvxcuDashDotHeavy = 12,
    dvxcuDotDotDash = 13,
    dvxcuDashDotDotHeavy = 14,
    dvxcuWave = 15,
    dvxcuWavyHeavy = 16,
    dvxcuWavyDouble = 17,
};

enum class TDvkChpSubSuperscript : uint8_t {
    dvxcssNone = 0,
    dvxcssSubscript = 1,
    dvxcssSuperscript = 2,
};

enum class TDvkHighlighColor : uint8_t {
    ahcBlack = 0,
    ahcBlue = 1,
    ahcCyan = 2,
    ahcGreen = 3,
    ahcMagenta = 4,
    ahcRed = 5,
    ahcYellow = 6,
    ahcWhite = 7,
    ahcDarkBlue = 8,
    ahcDarkCyan = 9,
    ahcDarkGreen = 10,
    ahcDarkMagenta = 11,
    ahcDarkRed = 12,
    ahcDarkYellow = 13,
    ahcDarkGray = 14,
    ahcLightGray = 15,
    ahcNone = 16,
};

class TDvkCHPX;
// Fired with the new bag whenever a bag is created over the master.
using TDvkCreateCHPXEvent = std::function<void(TDvkCHPX* Sender)>;

// Master character defaults of a document.
class TDvkCHP {
public:
    TDvkCHP();
    TDvkCHP(const TDvkCHP&) = delete;
    TDvkCHP& operator=(const TDvkCHP&) = delete;
    ~TDvkCHP();

    // Colour 0, fill 0xFF000000, highlight none, "Arial" 10.0, the flags cleared, the event
    // removed; hyperlink colours and the East Asian, ASCII and hAnsi fonts keep their values.
    void Clear();
    // Everything but fill and highlight colours; HasDefaultFont becomes false.
    void Assign(const TDvkCHP& ACHP);
    // Writes every item of the bag that has a master field into the master.
    void Merge(const TDvkCHPX& AList);

    TDvkChpUnderline Underline() const { return FUnderline; }
    void SetUnderline(TDvkChpUnderline v) { FUnderline = v; }
    uint32_t UnderlineColor() const { return FUnderlineColor; }
    void SetUnderlineColor(uint32_t v) { FUnderlineColor = v; }
    uint32_t Color() const { return FColor; }
    void SetColor(uint32_t v) { FColor = v; }
    uint32_t TColor() const;
    void SetTColor(uint32_t v);
    uint32_t FillColor() const { return FFillColor; }
    void SetFillColor(uint32_t v) { FFillColor = v; }
    TDvkHighlighColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TDvkHighlighColor v) { FHighlightColor = v; }
    uint32_t ColorHLinkHoover() const { return FColorHLinkHoover; }
    void SetColorHLinkHoover(uint32_t v) { FColorHLinkHoover = v; }
    uint32_t ColorHLinkVisited() const { return FColorHLinkVisited; }
    void SetColorHLinkVisited(uint32_t v) { FColorHLinkVisited = v; }
    const UString& FontName() const { return FFontName; }
    void SetFontName(UString v) { FFontName = std::move(v); }
    const UString& EastAsia() const { return FEastAsia; }
    void SetEastAsia(UString v) { FEastAsia = std::move(v); }
    const UString& Ascii() const { return FAscii; }
    void SetAscii(UString v) { FAscii = std::move(v); }
    const UString& hAnsi() const { return FhAnsi; }
    void SethAnsi(UString v) { FhAnsi = std::move(v); }
    double Size() const { return FSize; }
    void SetSize(double v) { FSize = v; }
    bool Italic() const { return FItalic; }
    void SetItalic(bool v) { FItalic = v; }
    bool Bold() const { return FBold; }
    void SetBold(bool v) { FBold = v; }
    bool StrikeTrough() const { return FStrikeTrough; }
    void SetStrikeTrough(bool v) { FStrikeTrough = v; }
    TDvkChpSubSuperscript SubSuperscript() const { return FSubSuperscript; }
    void SetSubSuperscript(TDvkChpSubSuperscript v) { FSubSuperscript = v; }
    bool Hidden() const { return FHidden; }
    void SetHidden(bool v) { FHidden = v; }
    bool Shadow() const { return FShadow; }
    void SetShadow(bool v) { FShadow = v; }
    bool Outline() const { return FOutline; }
    void SetOutline(bool v) { FOutline = v; }
    bool Emboss() const { return FEmboss; }
    void SetEmboss(bool v) { FEmboss = v; }
    bool Engrave() const { return FEngrave; }
    void SetEngrave(bool v) { FEngrave = v; }
    bool SmallCaps() const { return FSmallCaps; }
    void SetSmallCaps(bool v) { FSmallCaps = v; }
    bool AllCaps() const { return FAllCaps; }
    void SetAllCaps(bool v) { FAllCaps = v; }
    bool RTL() const { return FRTL; }
    void SetRTL(bool v) { FRTL = v; }
    bool HasDefaultFont() const { return FHasDefaultFont; }
    void SetHasDefaultFont(bool v) { FHasDefaultFont = v; }
    const TDvkCreateCHPXEvent& OnCreateCHPX() const { return FCreateCHPXEvent; }
    void SetOnCreateCHPX(TDvkCreateCHPXEvent v) { FCreateCHPXEvent = std::move(v); }
    // The master's own bag (over itself).
    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    // The font names of the bags over this master, one copy of each.
    TDvkTextPool& Texts() { return FTexts; }

private:
    TDvkChpUnderline FUnderline = TDvkChpUnderline::dvxcuNone;
    uint32_t FUnderlineColor = 0;
    uint32_t FColor = 0;
    uint32_t FFillColor = 0xFF000000u;
    TDvkHighlighColor FHighlightColor = TDvkHighlighColor::ahcNone;
    uint32_t FColorHLinkHoover = 0;
    uint32_t FColorHLinkVisited = 0;
    UString FFontName;
    UString FEastAsia, FAscii, FhAnsi;
    double FSize = 10.0;
    bool FItalic = false, FBold = false, FStrikeTrough = false;
    TDvkChpSubSuperscript FSubSuperscript = TDvkChpSubSuperscript::dvxcssNone;
    bool FHidden = false, FShadow = false, FOutline = false, FEmboss = false, FEngrave = false;
    bool FSmallCaps = false, FAllCaps = false, FRTL = false;
    TDvkCreateCHPXEvent FCreateCHPXEvent;
    bool FHasDefaultFont = false;
    TDvkTextPool FTexts; // before the bag over the master: it outlives the bag
    std::unique_ptr<TDvkCHPX> FCHPX;
};

// A sparse character property bag over a master.
class TDvkCHPX : public TDvkPropList {
public:
    // AMaster: not owned; the style sheet (or list definitions) keep it alive longer than the
    // bag. Fires the master's OnCreateCHPX with the new bag.
    explicit TDvkCHPX(TDvkCHP* AMaster);
    ~TDvkCHPX() override;

    // Recomputes TextTransform from the effective SmallCaps and AllCaps.
    void Changed() override;
    void GetDebugList(std::vector<UString>& AList, int32_t AIndent) const override;
    using TDvkPropList::Assign;

    TDvkCHP* CHP() const { return FCHP; }

    bool Bold() const;
    void SetBold(bool v);
    bool Italic() const;
    void SetItalic(bool v);
    bool StrikeThrough() const;
    void SetStrikeThrough(bool v);
    bool Hidden() const;
    void SetHidden(bool v);
    bool Shadow() const;
    void SetShadow(bool v);
    bool Outline() const;
    void SetOutline(bool v);
    bool Emboss() const;
    void SetEmboss(bool v);
    bool Engrave() const;
    void SetEngrave(bool v);
    bool SmallCaps() const;
    void SetSmallCaps(bool v);
    bool AllCaps() const;
    void SetAllCaps(bool v);
    // False when absent (no master field).
    bool Misspelled() const;
    void SetMisspelled(bool v);
    bool RTL() const;
    void SetRTL(bool v);

    uint32_t Color() const;
    void SetColor(uint32_t v);
    uint32_t TColor() const;
    void SetTColor(uint32_t v);
    void ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB);
    uint32_t FillColor() const;
    void SetFillColor(uint32_t v);
    uint32_t FillTColor() const;
    void SetFillTColor(uint32_t v);
    TDvkHighlighColor HighlightColor() const;
    void SetHighlightColor(TDvkHighlighColor v);
    TDvkChpUnderline Underline() const;
    void SetUnderline(TDvkChpUnderline v);
    uint32_t UnderlineColor() const;
    void SetUnderlineColor(uint32_t v);
    TDvkChpSubSuperscript SubSuperscript() const;
    void SetSubSuperscript(TDvkChpSubSuperscript v);
    uint32_t ColorHLinkHoover() const;
    void SetColorHLinkHoover(uint32_t v);
    uint32_t ColorHLinkVisited() const;
    void SetColorHLinkVisited(uint32_t v);
    double Size() const;
    void SetSize(double v);

    // Own value; else the character style's own value; else the master's FontName.
    UString FontName() const;
    // Stores the name under FontName, hAnsi and Ascii.
    void SetFontName(UStringView v);
    UString EastAsia() const;
    void SetEastAsia(UStringView v);
    UString Ascii() const;
    void SetAscii(UStringView v);
    UString hAnsi() const;
    void SethAnsi(UStringView v);

    // The plain value; when it is 0, the character style chain's first non-zero answer.
    uint32_t StyledColor() const;
    TDvkChpUnderline StyledUnderline() const;
    uint32_t StyledULColor() const;

    // The referenced character style (nil when absent or not a character style).
    TDvkCharStyle* Style() const;
    // The referenced object as stored (any style kind), or nil.
    TDvkPropRefObj* StyleRef() const;
    // nil removes the item; a style is stored and marked used.
    void SetStyle(TDvkPropRefObj* AStyle);

    TDvkDocPropBorder* Border() const;
    // The border, created as stbSingle, width 0, colour 0, spacing 0 when absent.
    TDvkDocPropBorder* AddBorder();
    TDvkRevisionDataCHPX* Revision() const;
    // The revision data as stored, or nil.
    TDvkDocPropOwnedObj* RevisionObj() const;
    // Takes ARevision (a TDvkRevisionDataCHPX) itself, freeing a previous one.
    void AddRevision(std::unique_ptr<TDvkDocPropOwnedObj> ARevision);
    void RemoveRevision();

    // Effective SmallCaps or AllCaps, as last recomputed.
    bool TextTransform() const { return FTextTransform; }

    // Generic access by id.
    bool Assigned(TDvkChpId AId) const { return Has(AId); }
    // Ids 1..12 (others: false / no change).
    bool GetChpxAsBoolean(TDvkChpId AId) const;
    void SetChpxAsBoolean(TDvkChpId AId, bool v);
    // Ids 13..20 (others 0).
    int32_t GetChpxAsInteger(TDvkChpId AId) const;
    // Id 21 (others 0).
    double GetChpxAsFloat(TDvkChpId AId) const;
    // Id 25 (others empty).
    UString GetChpxAsString(TDvkChpId AId) const;

    // Applies the format codes at the start of AText (\B \b \I \i \U \u \sNN \CRRGGBB \F"name");
    // ARest gets the text from the first character that starts no code.
    void AssignFmtText(UStringView AText, UString& ARest);

protected:
    std::span<const TDvkPropKind> IdKinds() const override { return kDvkChpKinds; }

private:
    bool OwnBool(TDvkChpId AId, bool AFallback) const;
    uint32_t OwnDWord(TDvkChpId AId, uint32_t AFallback) const;
    // The character style's own string value of AId, when the bag refers to a character style.
    bool StyleString(TDvkChpId AId, UString& AValue) const;
    template <class G> uint32_t StyledValue(G AGet) const;
    TDvkSharedText KeptFontName(UStringView v) const;

    TDvkCHP* FCHP; // the master; outlives the bag
    bool FTextTransform = false;
};

using TDvkCHPXStack = TDvkBagStack<TDvkCHPX, &TDvkCHPX::CHP>;
