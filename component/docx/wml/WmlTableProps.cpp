/*
 * Defines the Table() description for each table, row and cell property type declared in the
 * matching header. Every Table() returns a reference to a function-local static constexpr
 * xpg::TClass, so the description is built at compile time and one object serves all instances.
 * Attr entries bind an XML attribute name to a value field, One binds a child element name to a
 * unique_ptr field, Many binds it to a list field, and Group binds a by-value member group. A few
 * tables also set AttrMode or Unknown, leaving the rest at the TClass defaults.
 */
#include "component/docx/wml/WmlTableProps.h"

using namespace xpg;

// Attribute-only table: a width's fields come only from its w and type attributes.
const TClass& TCT_TblWidth::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_TblWidth::FW>("w"), Attr<&TCT_TblWidth::FType>("type")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TblBorders::Table() const {
    using C = TCT_TblBorders;
    // Six border children, each bound to its own owned TCT_Border; TCT_TcBorders below repeats
    // these six and adds tl2br and tr2bl.
    static constexpr TChild children[] = {One<&C::FTop>("top"),         One<&C::FLeft>("left"),
                                          One<&C::FBottom>("bottom"),   One<&C::FRight>("right"),
                                          One<&C::FInsideH>("insideH"), One<&C::FInsideV>("insideV")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_TblCellMar::Table() const {
    using C = TCT_TblCellMar;
    // TCT_TcMar inherits this Table() unchanged, so w:tcMar is described by these same four
    // children.
    static constexpr TChild children[] = {One<&C::FTop>("top"), One<&C::FLeft>("left"),
                                          One<&C::FBottom>("bottom"), One<&C::FRight>("right")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_TblPPr::Table() const {
    using C = TCT_TblPPr;
    // Ten attributes, all plain values: the four *FromText fields and tblpX and tblpY are int32_t,
    // the other four are enums, each starting unset.
    static constexpr TAttr attrs[] = {
        Attr<&C::FLeftFromText>("leftFromText"), Attr<&C::FRightFromText>("rightFromText"),
        Attr<&C::FTopFromText>("topFromText"),   Attr<&C::FBottomFromText>("bottomFromText"),
        Attr<&C::FVertAnchor>("vertAnchor"),     Attr<&C::FHorzAnchor>("horzAnchor"),
        Attr<&C::FTblpXSpec>("tblpXSpec"),       Attr<&C::FTblpX>("tblpX"),
        Attr<&C::FTblpYSpec>("tblpYSpec"),       Attr<&C::FTblpY>("tblpY")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TblPrBase::Table() const {
    using C = TCT_TblPrBase;
    // Sixteen children in a fixed order; TCT_TblPrEx below lists the nine from tblW through
    // tblLook in the same order and leaves out the rest.
    static constexpr TChild children[] = {One<&C::FTblStyle>("tblStyle"),
                                          One<&C::FTblpPr>("tblpPr"),
                                          One<&C::FTblOverlap>("tblOverlap"),
                                          One<&C::FBidiVisual>("bidiVisual"),
                                          One<&C::FTblStyleRowBandSize>("tblStyleRowBandSize"),
                                          One<&C::FTblStyleColBandSize>("tblStyleColBandSize"),
                                          One<&C::FTblW>("tblW"),
                                          One<&C::FJc>("jc"),
                                          One<&C::FTblCellSpacing>("tblCellSpacing"),
                                          One<&C::FTblInd>("tblInd"),
                                          One<&C::FTblBorders>("tblBorders"),
                                          One<&C::FShd>("shd"),
                                          One<&C::FTblLayout>("tblLayout"),
                                          One<&C::FTblCellMar>("tblCellMar"),
                                          One<&C::FTblLook>("tblLook"),
                                          One<&C::FTblCaption>("tblCaption")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_TblPrEx::Table() const {
    using C = TCT_TblPrEx;
    static constexpr TChild children[] = {One<&C::FTblW>("tblW"),
                                          One<&C::FJc>("jc"),
                                          One<&C::FTblCellSpacing>("tblCellSpacing"),
                                          One<&C::FTblInd>("tblInd"),
                                          One<&C::FTblBorders>("tblBorders"),
                                          One<&C::FShd>("shd"),
                                          One<&C::FTblLayout>("tblLayout"),
                                          One<&C::FTblCellMar>("tblCellMar"),
                                          One<&C::FTblLook>("tblLook")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_TblGridBase::Table() const {
    // A Many entry, so every gridCol child goes into FGridColXpgList rather than replacing a
    // single field.
    static constexpr TChild children[] = {Many<&TCT_TblGridBase::FGridColXpgList>("gridCol")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Height::Table() const {
    // Two attributes; FVal and FHRule start unset independently, so a height can carry hRule
    // without val.
    static constexpr TAttr attrs[] = {Attr<&TCT_Height::FVal>("val"), Attr<&TCT_Height::FHRule>("hRule")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TrPrBase::Table() const {
    using C = TCT_TrPrBase;
    // Unlike TCT_TrPr, every entry here is Many, so an element that repeats the same child keeps
    // each one; divId, gridBefore and gridAfter are decimal-number lists, and wBefore, wAfter and
    // tblCellSpacing are width lists.
    static constexpr TChild children[] = {Many<&C::FCnfStyleXpgList>("cnfStyle"),
                                          Many<&C::FDivIdXpgList>("divId"),
                                          Many<&C::FGridBeforeXpgList>("gridBefore"),
                                          Many<&C::FGridAfterXpgList>("gridAfter"),
                                          Many<&C::FWBeforeXpgList>("wBefore"),
                                          Many<&C::FWAfterXpgList>("wAfter"),
                                          Many<&C::FCantSplitXpgList>("cantSplit"),
                                          Many<&C::FTrHeightXpgList>("trHeight"),
                                          Many<&C::FTblHeaderXpgList>("tblHeader"),
                                          Many<&C::FTblCellSpacingXpgList>("tblCellSpacing"),
                                          Many<&C::FJcXpgList>("jc"),
                                          Many<&C::FHiddenXpgList>("hidden")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_TrPrChange::Table() const {
    // The only child is trPr, bound to TCT_TrPrBase rather than TCT_TrPr, so the former row
    // properties keep repeats.
    static constexpr TChild children[] = {One<&TCT_TrPrChange::FTrPr>("trPr")};
    // This table, TCT_TcPrChange and TCT_TcPr set AttrMode to EverySilent; TCT_VMerge uses
    // FirstOnly and every other table here leaves AttrMode at its default.
    static constexpr TClass table{.Children = children, .AttrMode = TAttrMode::EverySilent};
    return table;
}

const TClass& TCT_TrPr::Table() const {
    using C = TCT_TrPr;
    static constexpr TChild children[] = {One<&C::FDel>("del"), One<&C::FIns>("ins"),
                                          One<&C::FTrPrChange>("trPrChange"), One<&C::FTrHeight>("trHeight"),
                                          One<&C::FCnfStyle>("cnfStyle")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_VMerge::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_VMerge::FVal>("val")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_CellMergeTrackChange::Table() const {
    using C = TCT_CellMergeTrackChange;
    // Two attributes of the same enum type, both starting at stavmUnset.
    static constexpr TAttr attrs[] = {Attr<&C::FVMerge>("vMerge"), Attr<&C::FVMergeOrig>("vMergeOrig")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TEG_CellMarkupElements::Table() const {
    using C = TEG_CellMarkupElements;
    static constexpr TChild children[] = {One<&C::FCellIns>("cellIns"), One<&C::FCellDel>("cellDel"),
                                          One<&C::FCellMerge>("cellMerge")};
    // The only table in this file that sets Unknown, to TUnknown::None; TCT_TcPrInner below uses
    // it as a group.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

const TClass& TCT_TcPrInner::Table() const {
    // TCT_TcPrInner has no Children of its own; its one Group entry points at the by-value member
    // FEG_CellMarkupElements, whose table holds cellIns, cellDel and cellMerge.
    static constexpr THandleFn groups[] = {Group<&TCT_TcPrInner::FEG_CellMarkupElements>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_TcPrChange::Table() const {
    // The inner tcPr binds to TCT_TcPrInner, not TCT_TcPr, so a tcPrChange cannot hold another
    // tcPrChange or any of the cell layout children.
    static constexpr TChild children[] = {One<&TCT_TcPrChange::FTcPr>("tcPr")};
    static constexpr TClass table{.Children = children, .AttrMode = TAttrMode::EverySilent};
    return table;
}

const TClass& TCT_TcBorders::Table() const {
    using C = TCT_TcBorders;
    static constexpr TChild children[] = {One<&C::FTop>("top"),         One<&C::FLeft>("left"),
                                          One<&C::FBottom>("bottom"),   One<&C::FRight>("right"),
                                          One<&C::FInsideH>("insideH"), One<&C::FInsideV>("insideV"),
                                          One<&C::FTl2br>("tl2br"),     One<&C::FTr2bl>("tr2bl")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_TcPr::Table() const {
    using C = TCT_TcPr;
    // Nine One children; tcMar binds to TCT_TcMar, which reuses TCT_TblCellMar's table, and vMerge
    // binds to FvMerge.
    static constexpr TChild children[] = {One<&C::FTcPrChange>("tcPrChange"), One<&C::FTcW>("tcW"),
                                          One<&C::FTcBorders>("tcBorders"),   One<&C::FShd>("shd"),
                                          One<&C::FvMerge>("vMerge"),         One<&C::FGridSpan>("gridSpan"),
                                          One<&C::FVAlign>("vAlign"),         One<&C::FTcMar>("tcMar"),
                                          One<&C::FCnfStyle>("cnfStyle")};
    static constexpr TClass table{.Children = children, .AttrMode = TAttrMode::EverySilent};
    return table;
}
