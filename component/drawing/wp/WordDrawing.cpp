/*
 * Builds the reading tables of the wp drawing types: anchor, inline, their positions, extents and
 * wrap kinds. Each Table() maps element and attribute names to fields. The dispatcher takes each
 * child element and attribute of an object from that object's table. Two types also override
 * HandleElement. A position reads its offset and alignment texts itself, and the drawing root
 * copies every child element's attributes before the usual dispatch.
 */
#include "component/drawing/wp/WordDrawing.h"

#include "component/drawing/dml/DmlTables.h"

namespace wp {

using namespace dml::tables;

// The table is built once, at compile time, and shared by every size object; cx and cy are read as
// integers.
const TClass& TCT_PositiveSize2D::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_PositiveSize2D::FCx>("cx"),
                                      Int<&TCT_PositiveSize2D::FCy>("cy")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Point2D::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_Point2D::FX>("x"), Int<&TCT_Point2D::FY>("y")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_EffectExtent::Table() const {
    using C = TCT_EffectExtent;
    // Each of the four extent sides is its own integer attribute, read into the field of the same
    // letter.
    static constexpr TAttr attrs[] = {Int<&C::FB>("b"), Int<&C::FL>("l"), Int<&C::FR>("r"), Int<&C::FT>("t")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// The children of a position, read in place: the offset and the alignment are element texts.
template <class TRelFrom, class TAlign>
TXPGBase* TCT_Position<TRelFrom, TAlign>::HandleElement(TXPGReader& AReader) {
    // Names are compared as plain "posOffset" and "align", with no prefix. An element with no text
    // is read from an empty view.
    const std::string_view name = AReader.Name();
    const std::string_view text = AReader.HasText() ? AReader.TextBytes() : std::string_view();
    // An unknown child is reported, not absorbed into a field; in each case the position itself
    // answers for the child.
    if (name == "posOffset")
        FPosOffset = dml::ReadInt(text);
    else if (name == "align")
        FAlign = dml::EnumOrFirstValue<TAlign>(text);
    else
        FOwner->ReportUnknownElement(name);
    return xpg::Strict(*this, AReader, this);
}

template <class TRelFrom, class TAlign> const TClass& TCT_Position<TRelFrom, TAlign>::Table() const {
    // relativeFrom is the position's only attribute, read by EnumOrFirst.
    static constexpr TAttr attrs[] = {EnumOrFirst<&TCT_Position::FRelativeFrom>("relativeFrom")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

// The template's members are defined only in this file, so these explicit instantiations make the
// horizontal and vertical positions available to other files.
template class TCT_Position<TST_RelFromH, TST_AlignH>;
template class TCT_Position<TST_RelFromV, TST_AlignV>;

const TClass& TCT_WrapPath::Table() const {
    using C = TCT_WrapPath;
    // A wrap path keeps one start point and a list of lineTo points in document order.
    static constexpr TChild children[] = {One<&C::FStart>("start"), Many<&C::FLineToXpgList>("lineTo")};
    static constexpr TAttr attrs[] = {OptBool<&C::FEdited>("edited")};
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_WrapNone::Table() const {
    // A wrapNone element carries nothing to read, so it shares the empty table.
    return EmptyTable();
}

const TClass& TCT_WrapSquare::Table() const {
    using C = TCT_WrapSquare;
    static constexpr TChild children[] = {One<&C::FEffectExtent>("effectExtent")};
    // Square wrapping keeps all four distances; tight wrapping keeps only left and right.
    static constexpr TAttr attrs[] = {Int<&C::FDistB>("distB"), Int<&C::FDistL>("distL"),
                                      Int<&C::FDistR>("distR"), Int<&C::FDistT>("distT"),
                                      EnumOrFirst<&C::FWrapText>("wrapText")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_WrapTight::Table() const {
    using C = TCT_WrapTight;
    static constexpr TChild children[] = {One<&C::FWrapPolygon>("wrapPolygon")};
    static constexpr TAttr attrs[] = {Int<&C::FDistL>("distL"), Int<&C::FDistR>("distR"),
                                      EnumOrFirst<&C::FWrapText>("wrapText")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_WrapTopBottom::Table() const {
    using C = TCT_WrapTopBottom;
    static constexpr TChild children[] = {One<&C::FEffectExtent>("effectExtent")};
    static constexpr TAttr attrs[] = {Int<&C::FDistB>("distB"), Int<&C::FDistT>("distT")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TEG_WrapType::Table() const {
    using C = TEG_WrapType;
    // The five wrap kinds each fill their own slot. The anchor lists this table among its groups,
    // so a wrap element inside an anchor is looked up here.
    static constexpr TChild children[] = {
        One<&C::FWrapNone>("wrapNone"), One<&C::FWrapTight>("wrapTight"), One<&C::FWrapSquare>("wrapSquare"),
        One<&C::FWrapThrough>("wrapThrough"), One<&C::FWrapTopAndBottom>("wrapTopAndBottom")};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_Anchor::Table() const {
    using C = TCT_Anchor;
    // The children are matched by these names as written, "pic" for FPict included.
    static constexpr TChild children[] = {One<&C::FPict>("pic"),
                                          One<&C::FExtent>("extent"),
                                          One<&C::FSimplePos>("simplePos"),
                                          One<&C::FPositionH>("positionH"),
                                          One<&C::FPositionV>("positionV"),
                                          One<&C::FEffectExtent>("effectExtent")};
    // An anchor's wrap kind is read through the TEG_WrapType group, not through its own children.
    static constexpr THandleFn groups[] = {Group<&C::FEG_WrapType>()};
    // The distances and relativeHeight are integers; the five flags are optional Booleans.
    static constexpr TAttr attrs[] = {Int<&C::FDistT>("distT"),
                                      Int<&C::FDistB>("distB"),
                                      Int<&C::FDistL>("distL"),
                                      Int<&C::FDistR>("distR"),
                                      Int<&C::FRelativeHeight>("relativeHeight"),
                                      OptBool<&C::FBehindDoc>("behindDoc"),
                                      OptBool<&C::FLocked>("locked"),
                                      OptBool<&C::FLayoutInCell>("layoutInCell"),
                                      OptBool<&C::FHidden>("hidden"),
                                      OptBool<&C::FAllowOverlap>("allowOverlap")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_Inline::Table() const {
    using C = TCT_Inline;
    // An inline has no position or wrap, only its picture, extent and effect extent.
    static constexpr TChild children[] = {One<&C::FPict>("pic"), One<&C::FExtent>("extent"),
                                          One<&C::FEffectExtent>("effectExtent")};
    static constexpr TAttr attrs[] = {Int<&C::FDistB>("distB"), Int<&C::FDistL>("distL"),
                                      Int<&C::FDistR>("distR"), Int<&C::FDistT>("distT")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

// The attributes still carry their prefixes here: the dispatcher strips them after this call.
TXPGBase* TCT_WordDrawing::HandleElement(TXPGReader& AReader) {
    // This runs for every child element of the drawing, anchor or inline, before the base dispatch
    // picks its object.
    dml::KeepAttributes(*FOwner, AReader.AttrList(), FRootAttributes);
    return TDmlObject::HandleElement(AReader);
}

const TClass& TCT_WordDrawing::Table() const {
    using C = TCT_WordDrawing;
    // Only anchor and inline are known children; which one is filled depends on the element found.
    static constexpr TChild children[] = {One<&C::FAnchor>("anchor"), One<&C::FInline>("inline")};
    static constexpr TClass table{.Children = children};
    return table;
}

} // namespace wp
