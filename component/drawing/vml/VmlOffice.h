// The Office extension elements a VML shape, shape template or group may carry: o:skew, o:extrusion,
// o:callout, o:lock, o:clippath, o:signatureline and o:ink. Each keeps its element's attributes as
// fields ("F" + the local name with a capital); nothing on the reading road reads them afterwards. A
// child element inside any of them is taken by the element itself without a report.
#pragma once

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/docx/xml/binding/XpgEnums.h"
#include "component/drawing/vml/VmlValues.h"

namespace vml {

class TCT_Skew final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FId;
    TXpgText FOn;
    TXpgText FOffset;
    TXpgText FOrigin;
    TXpgText FMatrix;
    const xpg::TClass& Table() const override;
};
using TCT_SkewXpgList = TXpgList<TCT_Skew>;

class TCT_Extrusion final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FOn;
    TST_ExtrusionType FType = TST_ExtrusionType::stetParallel;
    TXpgText FRender{std::string_view("Solid")};
    TXpgText FViewpointorigin;
    TXpgText FViewpoint;
    TXpgText FPlane{std::string_view("XY")};
    double FSkewangle = kUnsetNumber;
    TXpgText FSkewamt;
    TXpgText FForedepth;
    TXpgText FBackdepth;
    TXpgText FOrientation;
    double FOrientationangle = kUnsetNumber;
    TXpgText FLockrotationcenter;
    TXpgText FAutorotationcenter;
    TXpgText FRotationcenter;
    TXpgText FRotationangle;
    TST_ColorMode FColormode = TST_ColorMode::stcmUnset;
    TXpgText FColor;
    double FShininess = kUnsetNumber;
    TXpgText FSpecularity;
    TXpgText FDiffusity;
    TXpgText FMetal;
    TXpgText FEdge;
    TXpgText FFacet;
    TXpgText FLightface;
    TXpgText FBrightness;
    TXpgText FLightposition;
    TXpgText FLightlevel;
    TXpgText FLightharsh;
    TXpgText FLightposition2;
    TXpgText FLightlevel2;
    TXpgText FLightharsh2;
    const xpg::TClass& Table() const override;
};
using TCT_ExtrusionXpgList = TXpgList<TCT_Extrusion>;

class TCT_Callout final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FOn;
    TXpgText FType;
    TXpgText FGap;
    TXpgText FAngle;
    TXpgText FDropauto;
    TXpgText FDrop;
    TXpgText FDistance;
    TXpgText FLengthspecified{std::string_view("F")};
    TXpgText FLength;
    TXpgText FAccentbar;
    TXpgText FTextborder;
    TXpgText FMinusx;
    TXpgText FMinusy;
    const xpg::TClass& Table() const override;
};
using TCT_CalloutXpgList = TXpgList<TCT_Callout>;

// o:lock (unrelated to the w:lock of content controls).
class TCT_Lock final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FPosition;
    TXpgText FSelection;
    TXpgText FGrouping;
    TXpgText FUngrouping;
    TXpgText FRotation;
    TXpgText FCropping;
    TXpgText FVerticies;
    TXpgText FAdjusthandles;
    TXpgText FText;
    TXpgText FAspectratio;
    TXpgText FShapetype;
    const xpg::TClass& Table() const override;
};
using TCT_LockXpgList = TXpgList<TCT_Lock>;

// o:clippath: only the first attribute of its tag is looked at.
class TCT_ClipPath final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FV;
    const xpg::TClass& Table() const override;
};
using TCT_ClipPathXpgList = TXpgList<TCT_ClipPath>;

class TCT_SignatureLine final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FIssignatureline;
    TXpgText FId;
    TXpgText FProvid;
    TXpgText FSigninginstructionsset;
    TXpgText FAllowcomments;
    TXpgText FShowsigndate;
    TXpgText FSuggestedsigner;
    TXpgText FSuggestedsigner2;
    TXpgText FSuggestedsigneremail;
    TXpgText FSigninginstructions;
    TXpgText FAddlxml;
    TXpgText FSigprovurl;
    const xpg::TClass& Table() const override;
};
using TCT_SignatureLineXpgList = TXpgList<TCT_SignatureLine>;

class TCT_Ink final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FI = kXpgUnsetInt;
    TXpgText FAnnotation;
    const xpg::TClass& Table() const override;
};

} // namespace vml
