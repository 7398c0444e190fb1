/*
 * Gives each Office extension element its attribute table. Every Table() pairs attribute names,
 * matched exactly as written, with the member fields they fill, and wraps them in a TClass that
 * the reader consults when the element's tag arrives. The arrays and tables are function-local
 * constexpr statics, so each class's table exists once and is shared by all its objects; Table()
 * only hands back a reference. Number entries fill the double fields and Attr the rest. Only
 * o:clippath sets an attribute mode, and no table here lists children.
 */
#include "component/drawing/vml/VmlOffice.h"

using namespace xpg;

namespace vml {

const TClass& TCT_Skew::Table() const {
    using C = TCT_Skew;
    // All five are plain text fields, so offset, origin and matrix are kept unparsed; on is text
    // too, not the TST_TrueFalse that v:shadow uses.
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"), Attr<&C::FOn>("on"), Attr<&C::FOffset>("offset"),
                                      Attr<&C::FOrigin>("origin"), Attr<&C::FMatrix>("matrix")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Extrusion::Table() const {
    using C = TCT_Extrusion;
    // Only skewangle, orientationangle and shininess go through Number, into doubles that stay
    // kUnsetNumber when the attribute is absent; rotationangle, though also an angle, stays text.
    // An absent type, render or plane keeps the header's default, e.g. render stays "Solid".
    static constexpr TAttr attrs[] = {Attr<&C::FOn>("on"),
                                      Attr<&C::FType>("type"),
                                      Attr<&C::FRender>("render"),
                                      Attr<&C::FViewpointorigin>("viewpointorigin"),
                                      Attr<&C::FViewpoint>("viewpoint"),
                                      Attr<&C::FPlane>("plane"),
                                      Number<&C::FSkewangle>("skewangle"),
                                      Attr<&C::FSkewamt>("skewamt"),
                                      Attr<&C::FForedepth>("foredepth"),
                                      Attr<&C::FBackdepth>("backdepth"),
                                      Attr<&C::FOrientation>("orientation"),
                                      Number<&C::FOrientationangle>("orientationangle"),
                                      Attr<&C::FLockrotationcenter>("lockrotationcenter"),
                                      Attr<&C::FAutorotationcenter>("autorotationcenter"),
                                      Attr<&C::FRotationcenter>("rotationcenter"),
                                      Attr<&C::FRotationangle>("rotationangle"),
                                      Attr<&C::FColormode>("colormode"),
                                      Attr<&C::FColor>("color"),
                                      Number<&C::FShininess>("shininess"),
                                      Attr<&C::FSpecularity>("specularity"),
                                      Attr<&C::FDiffusity>("diffusity"),
                                      Attr<&C::FMetal>("metal"),
                                      Attr<&C::FEdge>("edge"),
                                      Attr<&C::FFacet>("facet"),
                                      Attr<&C::FLightface>("lightface"),
                                      Attr<&C::FBrightness>("brightness"),
                                      Attr<&C::FLightposition>("lightposition"),
                                      Attr<&C::FLightlevel>("lightlevel"),
                                      Attr<&C::FLightharsh>("lightharsh"),
                                      Attr<&C::FLightposition2>("lightposition2"),
                                      Attr<&C::FLightlevel2>("lightlevel2"),
                                      Attr<&C::FLightharsh2>("lightharsh2")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Callout::Table() const {
    using C = TCT_Callout;
    // All thirteen are text, angle and length included; without a lengthspecified attribute the
    // field keeps the "F" the header gives it.
    static constexpr TAttr attrs[] = {Attr<&C::FOn>("on"),
                                      Attr<&C::FType>("type"),
                                      Attr<&C::FGap>("gap"),
                                      Attr<&C::FAngle>("angle"),
                                      Attr<&C::FDropauto>("dropauto"),
                                      Attr<&C::FDrop>("drop"),
                                      Attr<&C::FDistance>("distance"),
                                      Attr<&C::FLengthspecified>("lengthspecified"),
                                      Attr<&C::FLength>("length"),
                                      Attr<&C::FAccentbar>("accentbar"),
                                      Attr<&C::FTextborder>("textborder"),
                                      Attr<&C::FMinusx>("minusx"),
                                      Attr<&C::FMinusy>("minusy")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Lock::Table() const {
    using C = TCT_Lock;
    // Eleven unprefixed names, each bound to a text field; an attribute is stored only when its
    // name matches one spelled here exactly.
    static constexpr TAttr attrs[] = {
        Attr<&C::FPosition>("position"),   Attr<&C::FSelection>("selection"),
        Attr<&C::FGrouping>("grouping"),   Attr<&C::FUngrouping>("ungrouping"),
        Attr<&C::FRotation>("rotation"),   Attr<&C::FCropping>("cropping"),
        Attr<&C::FVerticies>("verticies"), Attr<&C::FAdjusthandles>("adjusthandles"),
        Attr<&C::FText>("text"),           Attr<&C::FAspectratio>("aspectratio"),
        Attr<&C::FShapetype>("shapetype")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_ClipPath::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_ClipPath::FV>("v")};
    // With FirstOnly, a tag whose first attribute is not v leaves FV at its default even when v
    // appears later in the tag.
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_SignatureLine::Table() const {
    using C = TCT_SignatureLine;
    // All twelve are unprefixed and bound to text fields, so flags such as allowcomments and
    // showsigndate are kept as text rather than as TST_TrueFalse.
    static constexpr TAttr attrs[] = {Attr<&C::FIssignatureline>("issignatureline"),
                                      Attr<&C::FId>("id"),
                                      Attr<&C::FProvid>("provid"),
                                      Attr<&C::FSigninginstructionsset>("signinginstructionsset"),
                                      Attr<&C::FAllowcomments>("allowcomments"),
                                      Attr<&C::FShowsigndate>("showsigndate"),
                                      Attr<&C::FSuggestedsigner>("suggestedsigner"),
                                      Attr<&C::FSuggestedsigner2>("suggestedsigner2"),
                                      Attr<&C::FSuggestedsigneremail>("suggestedsigneremail"),
                                      Attr<&C::FSigninginstructions>("signinginstructions"),
                                      Attr<&C::FAddlxml>("addlxml"),
                                      Attr<&C::FSigprovurl>("sigprovurl")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Ink::Table() const {
    // i is the only integer field in these tables; an ink element without it leaves FI at
    // kXpgUnsetInt.
    static constexpr TAttr attrs[] = {Attr<&TCT_Ink::FI>("i"), Attr<&TCT_Ink::FAnnotation>("annotation")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

} // namespace vml
