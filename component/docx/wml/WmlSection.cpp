/*
 * Builds the binding tables for section properties: page size and margins, paper source, borders,
 * line and page numbering, columns, grid, header and footer references, and tracked changes to a
 * section. TCT_SectPr and TCT_SectPrBase list their embedded TEG_ objects under Groups rather than
 * Children. Both also share the TEG_SectPrContents table, so a setting added there is read in
 * current and former properties alike. The group tables set Unknown to None, TCT_SectPrBase sets
 * ReportSkip, and TCT_SectPr leaves the TClass default. The rsid attributes use AttrHex and land
 * in int32_t fields.
 */
#include "component/docx/wml/WmlSection.h"

using namespace xpg;

const TClass& TEG_FtnEdnNumProps::Table() const {
    static constexpr TChild children[] = {One<&TEG_FtnEdnNumProps::FNumStart>("numStart"),
                                          One<&TEG_FtnEdnNumProps::FNumRestart>("numRestart")};
    // Unknown is None here, as in the other group tables, unlike the ReportSkip of the
    // note-properties template that embeds this group.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

// All four are attributes; w, h and code keep kXpgUnsetInt until their attribute is stored.
const TClass& TCT_PageSz::Table() const {
    using C = TCT_PageSz;
    static constexpr TAttr attrs[] = {Attr<&C::FW>("w"), Attr<&C::FH>("h"), Attr<&C::FOrient>("orient"),
                                      Attr<&C::FCode>("code")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// Seven attributes and no children; any margin not stored keeps kXpgUnsetInt.
const TClass& TCT_PageMar::Table() const {
    using C = TCT_PageMar;
    static constexpr TAttr attrs[] = {Attr<&C::FTop>("top"),       Attr<&C::FRight>("right"),
                                      Attr<&C::FBottom>("bottom"), Attr<&C::FLeft>("left"),
                                      Attr<&C::FHeader>("header"), Attr<&C::FFooter>("footer"),
                                      Attr<&C::FGutter>("gutter")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_PaperSource::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_PaperSource::FFirst>("first"),
                                      Attr<&TCT_PaperSource::FOther>("other")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// The four sides are child elements, each a TCT_Border, while zOrder, display and offsetFrom are
// attributes on the pgBorders element itself.
const TClass& TCT_PageBorders::Table() const {
    using C = TCT_PageBorders;
    static constexpr TChild children[] = {One<&C::FTop>("top"), One<&C::FLeft>("left"),
                                          One<&C::FBottom>("bottom"), One<&C::FRight>("right")};
    static constexpr TAttr attrs[] = {Attr<&C::FZOrder>("zOrder"), Attr<&C::FDisplay>("display"),
                                      Attr<&C::FOffsetFrom>("offsetFrom")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_LineNumber::Table() const {
    using C = TCT_LineNumber;
    static constexpr TAttr attrs[] = {Attr<&C::FCountBy>("countBy"), Attr<&C::FStart>("start"),
                                      Attr<&C::FDistance>("distance"), Attr<&C::FRestart>("restart")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_PageNumber::Table() const {
    using C = TCT_PageNumber;
    static constexpr TAttr attrs[] = {Attr<&C::FFmt>("fmt"), Attr<&C::FStart>("start"),
                                      Attr<&C::FChapStyle>("chapStyle"), Attr<&C::FChapSep>("chapSep")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// One column's width and following space; TCT_Columns holds these in its col list.
const TClass& TCT_Column::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Column::FW>("w"), Attr<&TCT_Column::FSpace>("space")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// Mixes the col list with attributes on cols itself; when an attribute is missing, the field keeps
// its header default.
const TClass& TCT_Columns::Table() const {
    using C = TCT_Columns;
    static constexpr TChild children[] = {Many<&C::FColXpgList>("col")};
    static constexpr TAttr attrs[] = {Attr<&C::FEqualWidth>("equalWidth"), Attr<&C::FSpace>("space"),
                                      Attr<&C::FNum>("num"), Attr<&C::FSep>("sep")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_DocGrid::Table() const {
    using C = TCT_DocGrid;
    static constexpr TAttr attrs[] = {Attr<&C::FType>("type"), Attr<&C::FLinePitch>("linePitch"),
                                      Attr<&C::FCharSpace>("charSpace")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// Each of the nineteen settings is bound with One, so each element fills a single pointer; a
// repeated element has only that one pointer to land in.
const TClass& TEG_SectPrContents::Table() const {
    using C = TEG_SectPrContents;
    static constexpr TChild children[] = {One<&C::FFootnotePr>("footnotePr"),
                                          One<&C::FEndnotePr>("endnotePr"),
                                          One<&C::FType>("type"),
                                          One<&C::FPgSz>("pgSz"),
                                          One<&C::FPgMar>("pgMar"),
                                          One<&C::FPaperSrc>("paperSrc"),
                                          One<&C::FPgBorders>("pgBorders"),
                                          One<&C::FLnNumType>("lnNumType"),
                                          One<&C::FPgNumType>("pgNumType"),
                                          One<&C::FCols>("cols"),
                                          One<&C::FFormProt>("formProt"),
                                          One<&C::FVAlign>("vAlign"),
                                          One<&C::FNoEndnote>("noEndnote"),
                                          One<&C::FTitlePg>("titlePg"),
                                          One<&C::FTextDirection>("textDirection"),
                                          One<&C::FBidi>("bidi"),
                                          One<&C::FRtlGutter>("rtlGutter"),
                                          One<&C::FDocGrid>("docGrid"),
                                          One<&C::FPrinterSettings>("printerSettings")};
    // No Attributes: this group is matched by child name only.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

// type is an enum attribute and id a text attribute.
const TClass& TCT_HdrFtrRef::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_HdrFtrRef::FType>("type"), Attr<&TCT_HdrFtrRef::FId>("id")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// Two lists, so a section can hold several header and several footer references, each carrying its
// own type.
const TClass& TEG_HdrFtrReferences::Table() const {
    using C = TEG_HdrFtrReferences;
    static constexpr TChild children[] = {Many<&C::FHeaderReferenceXpgList>("headerReference"),
                                          Many<&C::FFooterReferenceXpgList>("footerReference")};
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

// Has the same rsid attributes and settings group as TCT_SectPr but no header/footer group and no
// sectPrChange child, so a former-properties object cannot nest another change.
const TClass& TCT_SectPrBase::Table() const {
    using C = TCT_SectPrBase;
    static constexpr THandleFn groups[] = {Group<&C::FEG_SectPrContents>()};
    static constexpr TAttr attrs[] = {AttrHex<&C::FRsidRPr>("rsidRPr"), AttrHex<&C::FRsidDel>("rsidDel"),
                                      AttrHex<&C::FRsidR>("rsidR"), AttrHex<&C::FRsidSect>("rsidSect")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

// The child keeps the element name sectPr but is read as the reduced TCT_SectPrBase type.
const TClass& TCT_SectPrChange::Table() const {
    static constexpr TChild children[] = {One<&TCT_SectPrChange::FSectPr>("sectPr")};
    static constexpr TClass table{.Children = children};
    return table;
}

// sectPrChange is an ordinary child, while the header/footer references and the settings are
// groups; Unknown is left at the TClass default.
const TClass& TCT_SectPr::Table() const {
    using C = TCT_SectPr;
    static constexpr TChild children[] = {One<&C::FSectPrChange>("sectPrChange")};
    static constexpr THandleFn groups[] = {Group<&C::FEG_HdrFtrReferences>(),
                                           Group<&C::FEG_SectPrContents>()};
    static constexpr TAttr attrs[] = {AttrHex<&C::FRsidRPr>("rsidRPr"), AttrHex<&C::FRsidDel>("rsidDel"),
                                      AttrHex<&C::FRsidR>("rsidR"), AttrHex<&C::FRsidSect>("rsidSect")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}
