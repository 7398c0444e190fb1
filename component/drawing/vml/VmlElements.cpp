/*
 * Builds the read tables for VML elements: path, handles, fill, stroke and its side children,
 * shadow, text path and image data. Each Table() returns a function-local static constexpr TClass,
 * so one table per class is made at compile time and shared by all objects. Nearly every value is
 * kept by Attr under the attribute's name, including the o:-prefixed ones; angle and miterlimit
 * use Number, and switch goes through a handler function. This file uses the xpg names directly
 * and spells modes out as TAttrMode values.
 */
#include "component/drawing/vml/VmlElements.h"

using namespace xpg;

namespace vml {

const TClass& TCT_Path::Table() const {
    using C = TCT_Path;
    // Fourteen attributes, the last four with the o: prefix written into the name that is matched;
    // the path string v is kept by Attr like the rest.
    static constexpr TAttr attrs[] = {Attr<&C::FV>("v"),
                                      Attr<&C::FLimo>("limo"),
                                      Attr<&C::FTextboxrect>("textboxrect"),
                                      Attr<&C::FFillok>("fillok"),
                                      Attr<&C::FStrokeok>("strokeok"),
                                      Attr<&C::FShadowok>("shadowok"),
                                      Attr<&C::FArrowok>("arrowok"),
                                      Attr<&C::FGradientshapeok>("gradientshapeok"),
                                      Attr<&C::FTextpathok>("textpathok"),
                                      Attr<&C::FInsetpenok>("insetpenok"),
                                      Attr<&C::FO_Connecttype>("o:connecttype"),
                                      Attr<&C::FO_Connectlocs>("o:connectlocs"),
                                      Attr<&C::FO_Connectangles>("o:connectangles"),
                                      Attr<&C::FO_Extrusionok>("o:extrusionok")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_H::Table() const {
    using C = TCT_H;
    static constexpr TAttr attrs[] = {Attr<&C::FPosition>("position"),
                                      Attr<&C::FPolar>("polar"),
                                      Attr<&C::FMap>("map"),
                                      Attr<&C::FInvx>("invx"),
                                      Attr<&C::FInvy>("invy"),
                                      AttrFn("switch", &AssignBoolUnlessEmpty<&C::FSwitch, false>),
                                      Attr<&C::FXrange>("xrange"),
                                      Attr<&C::FYrange>("yrange"),
                                      Attr<&C::FRadiusrange>("radiusrange")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Handles::Table() const {
    // Many collects each v:h child into the list FV_HXpgList rather than a single pointer.
    static constexpr TChild children[] = {Many<&TCT_Handles::FV_HXpgList>("v:h")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Fill_2::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Fill_2::FType>("type")};
    // TAttrMode::FirstOnly looks only at the first attribute, so type is read only when it comes
    // first.
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_Fill::Table() const {
    using C = TCT_Fill;
    // The only child is o:fill, held in FO_Fill; everything else about the fill comes from its
    // attributes.
    static constexpr TChild children[] = {One<&C::FO_Fill>("o:fill")};
    // Of the 26 attributes only angle is read with Number; the others, the o:-prefixed ones
    // included, are Attr readings keyed by their full name.
    static constexpr TAttr attrs[] = {Attr<&C::FType>("type"),
                                      Attr<&C::FOn>("on"),
                                      Attr<&C::FColor>("color"),
                                      Attr<&C::FOpacity>("opacity"),
                                      Attr<&C::FColor2>("color2"),
                                      Attr<&C::FSrc>("src"),
                                      Attr<&C::FO_Href>("o:href"),
                                      Attr<&C::FO_Althref>("o:althref"),
                                      Attr<&C::FSize>("size"),
                                      Attr<&C::FOrigin>("origin"),
                                      Attr<&C::FPosition>("position"),
                                      Attr<&C::FAspect>("aspect"),
                                      Attr<&C::FColors>("colors"),
                                      Number<&C::FAngle>("angle"),
                                      Attr<&C::FAlignshape>("alignshape"),
                                      Attr<&C::FFocus>("focus"),
                                      Attr<&C::FFocussize>("focussize"),
                                      Attr<&C::FFocusposition>("focusposition"),
                                      Attr<&C::FMethod>("method"),
                                      Attr<&C::FO_Detectmouseclick>("o:detectmouseclick"),
                                      Attr<&C::FO_Title>("o:title"),
                                      Attr<&C::FO_Opacity2>("o:opacity2"),
                                      Attr<&C::FRecolor>("recolor"),
                                      Attr<&C::FRotate>("rotate"),
                                      Attr<&C::FId>("id"),
                                      Attr<&C::FO_Relid>("o:relid")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_StrokeChild::Table() const {
    using C = TCT_StrokeChild;
    // There are 26 stroke attributes; miterlimit alone is read with Number, and the start and end
    // arrows each have three fields of their own.
    static constexpr TAttr attrs[] = {Attr<&C::FOn>("on"),
                                      Attr<&C::FWeight>("weight"),
                                      Attr<&C::FColor>("color"),
                                      Attr<&C::FColor2>("color2"),
                                      Attr<&C::FOpacity>("opacity"),
                                      Attr<&C::FLinestyle>("linestyle"),
                                      Number<&C::FMiterlimit>("miterlimit"),
                                      Attr<&C::FJoinstyle>("joinstyle"),
                                      Attr<&C::FEndcap>("endcap"),
                                      Attr<&C::FDashstyle>("dashstyle"),
                                      Attr<&C::FInsetpen>("insetpen"),
                                      Attr<&C::FFilltype>("filltype"),
                                      Attr<&C::FSrc>("src"),
                                      Attr<&C::FImageaspect>("imageaspect"),
                                      Attr<&C::FImagesize>("imagesize"),
                                      Attr<&C::FImagealignshape>("imagealignshape"),
                                      Attr<&C::FStartarrow>("startarrow"),
                                      Attr<&C::FStartarrowwidth>("startarrowwidth"),
                                      Attr<&C::FStartarrowlength>("startarrowlength"),
                                      Attr<&C::FEndarrow>("endarrow"),
                                      Attr<&C::FEndarrowwidth>("endarrowwidth"),
                                      Attr<&C::FEndarrowlength>("endarrowlength"),
                                      Attr<&C::FHref>("href"),
                                      Attr<&C::FAlthref>("althref"),
                                      Attr<&C::FTitle>("title"),
                                      Attr<&C::FForcedash>("forcedash")};
    // Unlike TCT_Fill, href and althref are matched here without the o: prefix, and so is title.
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Stroke::Table() const {
    using C = TCT_Stroke;
    // The stroke's own table lists no attributes, only its five o: side children, each held in its
    // own pointer.
    static constexpr TChild children[] = {One<&C::FO_Left>("o:left"), One<&C::FO_Top>("o:top"),
                                          One<&C::FO_Right>("o:right"), One<&C::FO_Bottom>("o:bottom"),
                                          One<&C::FO_Column>("o:column")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Shadow::Table() const {
    using C = TCT_Shadow;
    // Ten shadow attributes, all kept by Attr and none with a prefix.
    static constexpr TAttr attrs[] = {
        Attr<&C::FOn>("on"),         Attr<&C::FType>("type"),       Attr<&C::FObscured>("obscured"),
        Attr<&C::FColor>("color"),   Attr<&C::FOpacity>("opacity"), Attr<&C::FOffset>("offset"),
        Attr<&C::FColor2>("color2"), Attr<&C::FOffset2>("offset2"), Attr<&C::FOrigin>("origin"),
        Attr<&C::FMatrix>("matrix")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TextPath::Table() const {
    using C = TCT_TextPath;
    // Six text path attributes, each kept by Attr under its own name.
    static constexpr TAttr attrs[] = {Attr<&C::FOn>("on"),           Attr<&C::FFitshape>("fitshape"),
                                      Attr<&C::FFitpath>("fitpath"), Attr<&C::FTrim>("trim"),
                                      Attr<&C::FXscale>("xscale"),   Attr<&C::FString>("string")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_ImageData::Table() const {
    // r:id goes to FO_Relid and o:title to FO_Title; with EverySilent any other attribute on the
    // element is passed over without a report.
    static constexpr TAttr attrs[] = {Attr<&TCT_ImageData::FO_Relid>("r:id"),
                                      Attr<&TCT_ImageData::FO_Title>("o:title")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::EverySilent};
    return table;
}

} // namespace vml
