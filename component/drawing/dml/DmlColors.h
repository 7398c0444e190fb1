// DrawingML colours: the colour choice of an owner element, the six colour models with their
// transforms, the colour holder and the relative rectangle that crops, stretches and gradients share.
//
// The choice and the transforms key their children by local name whatever the prefix, so they are
// read inside w:drawing (the outline colour of a picture comes from here). A colour's transforms are
// kept as name and value text in document order, not as objects; nothing is converted while reading.
#pragma once

#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "component/drawing/dml/DmlBase.h"

namespace dml {

// One transform of a colour: its local name ("lumMod") and the text of its first attribute.
struct TColorTransformItem {
    std::string_view Name; // one of the recognised names (static)
    TXpgText Value;
};

// The transforms of one colour (EG_ColorTransform), in document order; duplicates are kept.
class TEG_ColorTransform final : public TDmlObject {
public:
    explicit TEG_ColorTransform(TXPGDocBase* AOwner);
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;

    // The first item of that name read as a decimal integer (0 when it is not one); NaN when none.
    double GetAsDouble(std::string_view AName) const;
    // As GetAsDouble, 0 when there is no such item.
    int32_t GetAsInteger(std::string_view AName) const;
    // Replaces the first item of that name, or appends one (AValue to the nearest integer, halves to
    // even). Names outside the recognised ones are ignored.
    void SetAsDouble(std::string_view AName, double AValue);
    void SetAsInteger(std::string_view AName, int32_t AValue);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TColorTransformItem& GetItems(int AIndex) const { return FItems[size_t(AIndex)]; }

private:
    const TColorTransformItem* Find(std::string_view AName) const;
    std::pmr::vector<TColorTransformItem> FItems;
};

class TCT_ScRgbColor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FR = kXpgUnsetInt, FG = kXpgUnsetInt, FB = kXpgUnsetInt;
    TEG_ColorTransform FA_EG_ColorTransform{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SRgbColor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FVal = kXpgUnsetHex; // 0xRRGGBB
    TEG_ColorTransform FA_EG_ColorTransform{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_HslColor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FHue = kXpgUnsetInt, FSat = kXpgUnsetInt, FLum = kXpgUnsetInt;
    TEG_ColorTransform FA_EG_ColorTransform{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SystemColor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_SystemColorVal FVal = TST_SystemColorVal::stscvUnset;
    int32_t FLastClr = kXpgUnsetHex;
    TEG_ColorTransform FA_EG_ColorTransform{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SchemeColor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_SchemeColorVal FVal = TST_SchemeColorVal::stscvUnset;
    TEG_ColorTransform FA_EG_ColorTransform{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_PresetColor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_PresetColorVal FVal = TST_PresetColorVal::stpcvUnset;
    TEG_ColorTransform FA_EG_ColorTransform{FOwner};
    const xpg::TClass& Table() const override;
};

// The colour choice (EG_ColorChoice). Reading does not enforce the choice: two different colour
// elements fill two slots; a repeated one is read into the same object.
class TEG_ColorChoice final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_ScRgbColor> FA_ScrgbClr;
    std::unique_ptr<TCT_SRgbColor> FA_SrgbClr;
    std::unique_ptr<TCT_HslColor> FA_HslClr;
    std::unique_ptr<TCT_SystemColor> FA_SysClr;
    std::unique_ptr<TCT_SchemeColor> FA_SchemeClr;
    std::unique_ptr<TCT_PresetColor> FA_PrstClr;
    const xpg::TClass& Table() const override;
};

// A plain colour holder (CT_Color): a:fgClr, a:bgClr, a:clrFrom, a:clrTo, a:extrusionClr, a:contourClr.
class TCT_Color final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

// Insets from the owner's edges in thousandths of a percent (a:srcRect, a:fillRect, a:fillToRect,
// a:tileRect); 0 when absent.
class TCT_RelativeRect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FL = 0, FT = 0, FR = 0, FB = 0;
    bool Equal(int32_t ALeft, int32_t ARight, int32_t ATop, int32_t ABottom) const {
        return FL == ALeft && FR == ARight && FT == ATop && FB == ABottom;
    }
    const xpg::TClass& Table() const override;
};

} // namespace dml
