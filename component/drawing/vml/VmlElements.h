// The child elements that describe a VML shape's geometry and appearance: v:path, v:h and v:handles,
// v:fill with o:fill, v:stroke (and the stroke holder with o:left, o:top, o:right, o:bottom,
// o:column), v:shadow, v:textpath and v:imagedata.
//
// VML is read with prefixes kept, so every name here is matched as written, "o:" and "r:" included.
// Each class keeps its element's attributes as fields named "F" + the local name with a capital
// ("FO_" for an "o:" attribute). A class without children takes a child element silently. What the
// conversion reads: every field of v:h, FO_Connectlocs, FTextboxrect and FArrowok of v:path, the dash,
// end cap, line style and arrow fields of v:stroke, FString of v:textpath and FO_Relid of v:imagedata.
#pragma once

#include <memory>

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/docx/xml/binding/XpgEnums.h"
#include "component/drawing/vml/VmlValues.h"

namespace vml {

class TCT_Path final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FV;
    TXpgText FLimo;
    TXpgText FTextboxrect;
    TST_TrueFalse FFillok = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FStrokeok = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FShadowok = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FArrowok = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FGradientshapeok = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FTextpathok = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FInsetpenok = TST_TrueFalse::sttfUnset;
    TXpgText FO_Connecttype;
    TXpgText FO_Connectlocs;
    TXpgText FO_Connectangles;
    TXpgText FO_Extrusionok;
    const xpg::TClass& Table() const override;
};

// v:h, one handle of a shape template.
class TCT_H final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FPosition;
    TXpgText FPolar;
    TXpgText FMap;
    TST_TrueFalse FInvx = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FInvy = TST_TrueFalse::sttfUnset;
    bool FSwitch = false; // an empty value is no value
    TXpgText FXrange;
    TXpgText FYrange;
    TXpgText FRadiusrange;
    const xpg::TClass& Table() const override;
};
using TCT_HXpgList = TXpgList<TCT_H>;

// v:handles standing directly in a picture (inside a shape its element group takes the v:h).
class TCT_Handles final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_HXpgList> FV_HXpgList;
    const xpg::TClass& Table() const override;
};

// o:fill: only the first attribute of its tag is looked at.
class TCT_Fill_2 final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FType;
    const xpg::TClass& Table() const override;
};

class TCT_Fill final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_FillType FType = TST_FillType::stftUnset;
    TST_TrueFalse FOn = TST_TrueFalse::sttfUnset;
    TXpgText FColor;
    TXpgText FOpacity;
    TXpgText FColor2;
    TXpgText FSrc;
    TXpgText FO_Href;
    TXpgText FO_Althref;
    TXpgText FSize;
    TXpgText FOrigin;
    TXpgText FPosition;
    TXpgText FAspect;
    TXpgText FColors;
    double FAngle = kUnsetNumber;
    TST_TrueFalse FAlignshape = TST_TrueFalse::sttfUnset;
    TXpgText FFocus;
    TXpgText FFocussize;
    TXpgText FFocusposition;
    TXpgText FMethod;
    TXpgText FO_Detectmouseclick;
    TXpgText FO_Title;
    TXpgText FO_Opacity2;
    TST_TrueFalse FRecolor = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FRotate = TST_TrueFalse::sttfUnset;
    TXpgText FId;
    TXpgText FO_Relid;
    std::unique_ptr<TCT_Fill_2> FO_Fill;
    const xpg::TClass& Table() const override;
};
using TCT_FillXpgList = TXpgList<TCT_Fill>;

// v:stroke inside a shape, and each side of the stroke holder. "href", "althref", "title" and
// "forcedash" are matched without a prefix.
class TCT_StrokeChild final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FOn;
    TXpgText FWeight;
    TXpgText FColor;
    TXpgText FColor2;
    TXpgText FOpacity;
    TXpgText FLinestyle;
    double FMiterlimit = kUnsetNumber;
    TXpgText FJoinstyle;
    TXpgText FEndcap;
    TXpgText FDashstyle;
    TXpgText FInsetpen;
    TXpgText FFilltype;
    TXpgText FSrc;
    TXpgText FImageaspect;
    TXpgText FImagesize;
    TXpgText FImagealignshape;
    TXpgText FStartarrow;
    TXpgText FStartarrowwidth;
    TXpgText FStartarrowlength;
    TXpgText FEndarrow;
    TXpgText FEndarrowwidth;
    TXpgText FEndarrowlength;
    TXpgText FHref;
    TXpgText FAlthref;
    TXpgText FTitle;
    TXpgText FForcedash;
    const xpg::TClass& Table() const override;
};

// v:stroke standing directly in a picture: a holder of the sides; its own attributes are ignored.
class TCT_Stroke final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_StrokeChild> FO_Left;
    std::unique_ptr<TCT_StrokeChild> FO_Top;
    std::unique_ptr<TCT_StrokeChild> FO_Right;
    std::unique_ptr<TCT_StrokeChild> FO_Bottom;
    std::unique_ptr<TCT_StrokeChild> FO_Column;
    const xpg::TClass& Table() const override;
};

class TCT_Shadow final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_TrueFalse FOn = TST_TrueFalse::sttfUnset;
    TXpgText FType;
    TST_TrueFalse FObscured = TST_TrueFalse::sttfUnset;
    TXpgText FColor;
    TXpgText FOpacity;
    TXpgText FOffset;
    TXpgText FColor2;
    TXpgText FOffset2;
    TXpgText FOrigin;
    TXpgText FMatrix;
    const xpg::TClass& Table() const override;
};
using TCT_ShadowXpgList = TXpgList<TCT_Shadow>;

class TCT_TextPath final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_TrueFalse FOn = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FFitshape = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FFitpath = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FTrim = TST_TrueFalse::sttfUnset;
    TST_TrueFalse FXscale = TST_TrueFalse::sttfUnset;
    TXpgText FString; // the text path's text: never run text, never counted
    const xpg::TClass& Table() const override;
};
using TCT_TextPathXpgList = TXpgList<TCT_TextPath>;

// v:imagedata: r:id (the relationship of the picture) and o:title; every other attribute is ignored
// without a report.
class TCT_ImageData final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FO_Title;
    TXpgText FO_Relid;
    const xpg::TClass& Table() const override;
};
using TCT_ImageDataXpgList = TXpgList<TCT_ImageData>;

} // namespace vml
