/*
 * Builds the read tables for a DrawingML picture and its non-visual parts, each Table() returning
 * a compile-time static TClass shared by every object of the class. TCT_DrwPicture's table leads
 * to the non-visual, fill, shape-property and style objects, and TCT_PictureNonVisual's leads to
 * the drawing and picture properties. Each child lands in an owned pointer.
 */
#include "component/drawing/dml/DmlPicture.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

const TClass& TCT_NonVisualDrawingProps::Table() const {
    using C = TCT_NonVisualDrawingProps;
    static constexpr TChild children[] = {One<&C::FA_HlinkClick>("a:hlinkClick"),
                                          One<&C::FA_HlinkHover>("a:hlinkHover"),
                                          One<&C::FA_ExtLst>("a:extLst")};
    // Bool's second argument matches the field's initial value here and in the tables below: false
    // everywhere except true for preferRelativeResize.
    static constexpr TAttr attrs[] = {Int<&C::FId>("id"), Attr<&C::FName>("name"), Attr<&C::FDescr>("descr"),
                                      Bool<&C::FHidden, false>("hidden")};
    // kSilent passes over unknown attributes without a report, unlike the modes of the picLocks
    // and pic:pic tables.
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kSilent};
    return table;
}

const TClass& TCT_PictureLocking::Table() const {
    using C = TCT_PictureLocking;
    static constexpr TChild children[] = {One<&C::FA_ExtLst>("a:extLst")};
    // Eleven lock flags, each a separate Bool reading into its own field; a flag that is not
    // written keeps false.
    static constexpr TAttr attrs[] = {Bool<&C::FNoGrp, false>("noGrp"),
                                      Bool<&C::FNoSelect, false>("noSelect"),
                                      Bool<&C::FNoRot, false>("noRot"),
                                      Bool<&C::FNoChangeAspect, false>("noChangeAspect"),
                                      Bool<&C::FNoMove, false>("noMove"),
                                      Bool<&C::FNoResize, false>("noResize"),
                                      Bool<&C::FNoEditPoints, false>("noEditPoints"),
                                      Bool<&C::FNoAdjustHandles, false>("noAdjustHandles"),
                                      Bool<&C::FNoChangeArrowheads, false>("noChangeArrowheads"),
                                      Bool<&C::FNoChangeShapeType, false>("noChangeShapeType"),
                                      Bool<&C::FNoCrop, false>("noCrop")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_NonVisualPictureProperties::Table() const {
    using C = TCT_NonVisualPictureProperties;
    static constexpr TChild children[] = {One<&C::FA_PicLocks>("a:picLocks")};
    static constexpr TAttr attrs[] = {Bool<&C::FPreferRelativeResize, true>("preferRelativeResize")};
    // With kFirstOnly, preferRelativeResize is read only when it is the first attribute; otherwise
    // FPreferRelativeResize stays true.
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_PictureNonVisual::Table() const {
    using C = TCT_PictureNonVisual;
    static constexpr TChild children[] = {AnyPrefix(One<&C::FCNvPr>("cNvPr")),
                                          AnyPrefix(One<&C::FCNvPicPr>("cNvPicPr"))};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_DrwPicture::Table() const {
    using C = TCT_DrwPicture;
    // All four children match by local name, so the same table reads pic:spPr or the same element
    // under any other prefix.
    static constexpr TChild children[] = {
        AnyPrefix(One<&C::FSpPr>("spPr")), AnyPrefix(One<&C::FStyle>("style")),
        AnyPrefix(One<&C::FNvPicPr>("nvPicPr")), AnyPrefix(One<&C::FBlipFill>("blipFill"))};
    static constexpr TAttr attrs[] = {Attr<&C::FMacro>("macro"), Bool<&C::FFPublished, false>("fPublished")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

} // namespace dml
