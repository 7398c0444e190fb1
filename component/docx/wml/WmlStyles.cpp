/*
 * Builds the binding tables for the styles part, covering document defaults, latent-style
 * exceptions, and styles with their conditional table-style blocks. It also holds the TDocxStyles
 * loader that parses the part. TDocxStyles owns a T__ROOT_Styles_ root and a TXPGReader built over
 * that root at construction. Each Load method hands its input to that one reader. The root's
 * HandleElement stores the attributes it receives before deferring to the base table-driven
 * handling.
 */
#include "component/docx/wml/WmlStyles.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

// rPrDefault and pPrDefault each wrap a single properties element, so each table has one child.
const TClass& TCT_RPrDefault::Table() const {
    static constexpr TChild children[] = {One<&TCT_RPrDefault::FRPr>("rPr")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_PPrDefault::Table() const {
    static constexpr TChild children[] = {One<&TCT_PPrDefault::FPPr>("pPr")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_DocDefaults::Table() const {
    static constexpr TChild children[] = {One<&TCT_DocDefaults::FRPrDefault>("rPrDefault"),
                                          One<&TCT_DocDefaults::FPPrDefault>("pPrDefault")};
    static constexpr TClass table{.Children = children};
    return table;
}

// All six are attributes of a single lsdException; the defaults they override are attributes of
// the parent latentStyles.
const TClass& TCT_LsdException::Table() const {
    using C = TCT_LsdException;
    static constexpr TAttr attrs[] = {Attr<&C::FName>("name"),
                                      Attr<&C::FLocked>("locked"),
                                      Attr<&C::FUiPriority>("uiPriority"),
                                      Attr<&C::FSemiHidden>("semiHidden"),
                                      Attr<&C::FUnhideWhenUsed>("unhideWhenUsed"),
                                      Attr<&C::FQFormat>("qFormat")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// The def* attributes and count sit on latentStyles, and the exceptions form a list of
// lsdException children.
const TClass& TCT_LatentStyles::Table() const {
    using C = TCT_LatentStyles;
    static constexpr TChild children[] = {Many<&C::FLsdExceptionXpgList>("lsdException")};
    static constexpr TAttr attrs[] = {
        Attr<&C::FDefLockedState>("defLockedState"), Attr<&C::FDefUIPriority>("defUIPriority"),
        Attr<&C::FDefSemiHidden>("defSemiHidden"),   Attr<&C::FDefUnhideWhenUsed>("defUnhideWhenUsed"),
        Attr<&C::FDefQFormat>("defQFormat"),         Attr<&C::FCount>("count")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

// The type attribute names the condition; the five property children are each a single pointer
// that stays null when absent.
const TClass& TCT_TblStylePr::Table() const {
    using C = TCT_TblStylePr;
    static constexpr TChild children[] = {One<&C::FPPr>("pPr"), One<&C::FRPr>("rPr"),
                                          One<&C::FTblPr>("tblPr"), One<&C::FTrPr>("trPr"),
                                          One<&C::FTcPr>("tcPr")};
    static constexpr TAttr attrs[] = {Attr<&C::FType>("type")};
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

// All metadata and formatting children bind with One except tblStylePr, which is a list so a style
// can hold several conditional blocks; type, styleId, default and customStyle are attributes.
const TClass& TCT_Style::Table() const {
    using C = TCT_Style;
    static constexpr TChild children[] = {One<&C::FName>("name"),
                                          One<&C::FAliases>("aliases"),
                                          One<&C::FBasedOn>("basedOn"),
                                          One<&C::FNext>("next"),
                                          One<&C::FLink>("link"),
                                          One<&C::FAutoRedefine>("autoRedefine"),
                                          One<&C::FHidden>("hidden"),
                                          One<&C::FUiPriority>("uiPriority"),
                                          One<&C::FSemiHidden>("semiHidden"),
                                          One<&C::FUnhideWhenUsed>("unhideWhenUsed"),
                                          One<&C::FQFormat>("qFormat"),
                                          One<&C::FLocked>("locked"),
                                          One<&C::FPersonal>("personal"),
                                          One<&C::FPersonalCompose>("personalCompose"),
                                          One<&C::FPersonalReply>("personalReply"),
                                          One<&C::FRsid>("rsid"),
                                          One<&C::FPPr>("pPr"),
                                          One<&C::FRPr>("rPr"),
                                          One<&C::FTblPr>("tblPr"),
                                          One<&C::FTrPr>("trPr"),
                                          One<&C::FTcPr>("tcPr"),
                                          Many<&C::FTblStylePrXpgList>("tblStylePr")};
    static constexpr TAttr attrs[] = {Attr<&C::FType>("type"), Attr<&C::FStyleId>("styleId"),
                                      Attr<&C::FDefault>("default"), Attr<&C::FCustomStyle>("customStyle")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_Styles::Table() const {
    using C = TCT_Styles;
    // docDefaults and latentStyles are single children, while styles are kept in a list in
    // document order of reading.
    static constexpr TChild children[] = {One<&C::FDocDefaults>("docDefaults"),
                                          One<&C::FLatentStyles>("latentStyles"),
                                          Many<&C::FStyleXpgList>("style")};
    static constexpr TClass table{.Children = children};
    return table;
}

// The document root; its only bound child is styles.
const TClass& T__ROOT_Styles_::Table() const {
    static constexpr TChild children[] = {One<&T__ROOT_Styles_::FStyles>("styles")};
    static constexpr TClass table{.Children = children};
    return table;
}

// Adds AReader.AttrList() to FRootAttributes before any base handling, then returns whatever the
// base TXpgTableObject handler returns.
TXPGBase* T__ROOT_Styles_::HandleElement(TXPGReader& AReader) {
    // Namespace declarations and compatibility attributes are kept, never reported.
    FRootAttributes.AddAttributes(AReader.AttrList());
    return TXpgTableObject::HandleElement(AReader);
}

// FReader is built from FRoot.get(), so FRoot must be declared before FReader in the class,
// because members initialize in declaration order and not in the order of this list.
TDocxStyles::TDocxStyles()
    : FRoot(xpg::Make<T__ROOT_Styles_>(this)), FReader(std::make_unique<TXPGReader>(*this, FRoot.get())) {}

// Defined here, where XpgReader.h is included, so that FReader's unique_ptr is destroyed where
// TXPGReader is a complete type.
TDocxStyles::~TDocxStyles() = default;

// The three loaders all forward to the same FReader and differ only in how the input arrives: a
// stream, a borrowed string_view, or a TXpgBuffer taken by value.
void TDocxStyles::LoadFromStream(TXpgStream& AStream) {
    FReader->LoadFromStream(AStream);
}

void TDocxStyles::LoadFromBytes(std::string_view ABytes) {
    FReader->LoadFromBytes(ABytes);
}

void TDocxStyles::LoadFromBuffer(TXpgBuffer ABytes) {
    // ABytes was taken by value and is moved on, so it must not be used after this call.
    FReader->LoadFromBuffer(std::move(ABytes));
}
