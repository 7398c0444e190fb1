/*
 * These are the static tables by which the reader fills paragraph properties: indentation,
 * spacing, tabs, the numbering reference, borders, the text frame, the paragraph mark's run
 * properties and tracked changes. A w:pPr is dispatched in two tiers. Its own entries take w:rPr,
 * w:sectPr and w:pPrChange, and the rest goes to the TCT_PPrBase group, whose table also reads the
 * former properties inside w:pPrChange. The paragraph mark's w:rPr matches only w:rPrChange by
 * name and routes everything else through two groups, the change marks listed before the shared
 * run-property group. Each table is a function-local static constexpr, built once per class and
 * valid for the program's life.
 */
#include "component/docx/wml/WmlParaProps.h"

using namespace xpg;

const TClass& TCT_Ind::Table() const {
    using C = TCT_Ind;
    // These are eight plain integer attributes, and the header defaults them to 0. For example,
    // w:ind w:left="720" gives FLeft 720 and leaves FHanging, FFirstLine and the five others at 0.
    static constexpr TAttr attrs[] = {
        Attr<&C::FLeft>("left"),           Attr<&C::FLeftChars>("leftChars"),
        Attr<&C::FRight>("right"),         Attr<&C::FRightChars>("rightChars"),
        Attr<&C::FHanging>("hanging"),     Attr<&C::FHangingChars>("hangingChars"),
        Attr<&C::FFirstLine>("firstLine"), Attr<&C::FFirstLineChars>("firstLineChars")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Spacing::Table() const {
    using C = TCT_Spacing;
    // The values come in three groups, before, after and line. Before and after each add a lines
    // count and an autospacing switch, and line is paired with its lineRule enumeration.
    static constexpr TAttr attrs[] = {Attr<&C::FBefore>("before"),
                                      Attr<&C::FBeforeLines>("beforeLines"),
                                      Attr<&C::FBeforeAutospacing>("beforeAutospacing"),
                                      Attr<&C::FAfter>("after"),
                                      Attr<&C::FAfterLines>("afterLines"),
                                      Attr<&C::FAfterAutospacing>("afterAutospacing"),
                                      Attr<&C::FLine>("line"),
                                      Attr<&C::FLineRule>("lineRule")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TabStop::Table() const {
    using C = TCT_TabStop;
    static constexpr TAttr attrs[] = {Attr<&C::FVal>("val"), Attr<&C::FLeader>("leader"),
                                      Attr<&C::FPos>("pos")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Tabs::Table() const {
    // Each w:tab is added to the list the TCT_Tabs constructor already made, so this entry never
    // meets a null list.
    static constexpr TChild children[] = {Many<&TCT_Tabs::FTabXpgList>("tab")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_NumPr::Table() const {
    using C = TCT_NumPr;
    // The level and the instance number come as child elements with their own values rather than
    // as attributes of w:numPr, and each of the four children may be absent.
    static constexpr TChild children[] = {One<&C::FIlvl>("ilvl"), One<&C::FNumId>("numId"),
                                          One<&C::FNumberingChange>("numberingChange"), One<&C::FIns>("ins")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_PBdr::Table() const {
    using C = TCT_PBdr;
    static constexpr TChild children[] = {One<&C::FTop>("top"),         One<&C::FLeft>("left"),
                                          One<&C::FBottom>("bottom"),   One<&C::FRight>("right"),
                                          One<&C::FBetween>("between"), One<&C::FBar>("bar")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_FramePr::Table() const {
    using C = TCT_FramePr;
    static constexpr TAttr attrs[] = {Attr<&C::FDropCap>("dropCap"),
                                      Attr<&C::FLines>("lines"),
                                      Attr<&C::FW>("w"),
                                      Attr<&C::FH>("h"),
                                      Attr<&C::FVSpace>("vSpace"),
                                      Attr<&C::FHSpace>("hSpace"),
                                      Attr<&C::FWrap>("wrap"),
                                      Attr<&C::FHAnchor>("hAnchor"),
                                      Attr<&C::FVAnchor>("vAnchor"),
                                      Attr<&C::FX>("x"),
                                      Attr<&C::FXAlign>("xAlign"),
                                      Attr<&C::FY>("y"),
                                      Attr<&C::FYAlign>("yAlign"),
                                      Attr<&C::FHRule>("hRule"),
                                      Attr<&C::FAnchorLock>("anchorLock")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TEG_ParaRPrTrackChanges::Table() const {
    using C = TEG_ParaRPrTrackChanges;
    static constexpr TChild children[] = {One<&C::FIns>("ins"), One<&C::FDel>("del"),
                                          One<&C::FMoveFrom>("moveFrom"), One<&C::FMoveTo>("moveTo")};
    // This group sits ahead of TEG_RPrBase in both tables that use it. Its TUnknown::None leaves
    // any name other than these four untaken here.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

const TClass& TCT_ParaRPrOriginal::Table() const {
    using C = TCT_ParaRPrOriginal;
    static constexpr THandleFn groups[] = {Group<&C::FEG_ParaRPrTrackChanges>(), Group<&C::FEG_RPrBase>()};
    // There are no named children, so every child goes through the two groups. A name that neither
    // group takes falls under TUnknown::ReportSkip.
    static constexpr TClass table{.Groups = groups, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_ParaRPrChange::Table() const {
    static constexpr TChild children[] = {One<&TCT_ParaRPrChange::FRPr>("rPr")};
    // Only w:rPr is read. EverySilent fits the header's note that this element's attributes are
    // dropped without report.
    static constexpr TClass table{.Children = children, .AttrMode = TAttrMode::EverySilent};
    return table;
}

const TClass& TCT_ParaRPr::Table() const {
    using C = TCT_ParaRPr;
    // The mark's current properties and its former ones share the same two groups. Only
    // w:rPrChange is matched by name here, and the TCT_ParaRPrOriginal it holds has no rPrChange
    // of its own, so change nesting stops at one level.
    static constexpr TChild children[] = {One<&C::FRPrChange>("rPrChange")};
    static constexpr THandleFn groups[] = {Group<&C::FEG_ParaRPrTrackChanges>(), Group<&C::FEG_RPrBase>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

const TClass& TCT_PPrBase::Table() const {
    using C = TCT_PPrBase;
    // There are thirty-three property children, each filling one optional member. The same table
    // reads the base properties of w:pPr and the former ones inside w:pPrChange, since both are
    // TCT_PPrBase.
    static constexpr TChild children[] = {One<&C::FPStyle>("pStyle"),
                                          One<&C::FKeepNext>("keepNext"),
                                          One<&C::FKeepLines>("keepLines"),
                                          One<&C::FPageBreakBefore>("pageBreakBefore"),
                                          One<&C::FFramePr>("framePr"),
                                          One<&C::FWidowControl>("widowControl"),
                                          One<&C::FNumPr>("numPr"),
                                          One<&C::FSuppressLineNumbers>("suppressLineNumbers"),
                                          One<&C::FPBdr>("pBdr"),
                                          One<&C::FShd>("shd"),
                                          One<&C::FTabs>("tabs"),
                                          One<&C::FSuppressAutoHyphens>("suppressAutoHyphens"),
                                          One<&C::FKinsoku>("kinsoku"),
                                          One<&C::FWordWrap>("wordWrap"),
                                          One<&C::FOverflowPunct>("overflowPunct"),
                                          One<&C::FTopLinePunct>("topLinePunct"),
                                          One<&C::FAutoSpaceDE>("autoSpaceDE"),
                                          One<&C::FAutoSpaceDN>("autoSpaceDN"),
                                          One<&C::FBidi>("bidi"),
                                          One<&C::FAdjustRightInd>("adjustRightInd"),
                                          One<&C::FSnapToGrid>("snapToGrid"),
                                          One<&C::FSpacing>("spacing"),
                                          One<&C::FInd>("ind"),
                                          One<&C::FContextualSpacing>("contextualSpacing"),
                                          One<&C::FMirrorIndents>("mirrorIndents"),
                                          One<&C::FSuppressOverlap>("suppressOverlap"),
                                          One<&C::FJc>("jc"),
                                          One<&C::FTextDirection>("textDirection"),
                                          One<&C::FTextAlignment>("textAlignment"),
                                          One<&C::FTextboxTightWrap>("textboxTightWrap"),
                                          One<&C::FOutlineLvl>("outlineLvl"),
                                          One<&C::FDivId>("divId"),
                                          One<&C::FCnfStyle>("cnfStyle")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_PPrChange::Table() const {
    using C = TCT_PPrChange;
    static constexpr TChild children[] = {One<&C::FPPr>("pPr")};
    // The change's w:pPr is read as TCT_PPrBase, not TCT_PPr, so it takes no w:rPr, w:sectPr or
    // nested w:pPrChange. Its id, date and author are kept, unlike in TCT_ParaRPrChange.
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"), Attr<&C::FDate>("date"),
                                      Attr<&C::FAuthor>("author")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_PPr::Table() const {
    using C = TCT_PPr;
    // The named children are matched here and the base properties go through the group. Since the
    // base object is made only when needed, a w:pPr holding just w:rPr leaves FPPrBase null.
    static constexpr TChild children[] = {One<&C::FRPr>("rPr"), One<&C::FSectPr>("sectPr"),
                                          One<&C::FPPrChange>("pPrChange")};
    static constexpr THandleFn groups[] = {Group<&C::FPPrBase>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}
