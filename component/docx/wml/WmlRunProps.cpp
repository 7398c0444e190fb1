/*
 * Attribute and child tables for run properties and the value elements they are made of. Most
 * types map each attribute to a field with Attr or AttrHex. w:shd instead spreads its flat
 * attribute list over two colour holders that its constructor builds. The properties form layers:
 * TCT_RPr hands every child to TEG_RPrContent, which takes rPrChange itself and passes the rest to
 * TEG_RPrBase. TEG_RPrBase answers none for names it does not list. TCT_RPrChange nests a
 * TCT_RPrOriginal that holds only the base group.
 */
#include "component/docx/wml/WmlRunProps.h"

using namespace xpg;

// Font names per script are kept as text as written, with separate enum slots for the themes;
// "cstheme" is matched only in that lower-case spelling.
const TClass& TCT_Fonts::Table() const {
    using C = TCT_Fonts;
    static constexpr TAttr attrs[] = {Attr<&C::FHint>("hint"),
                                      Attr<&C::FAscii>("ascii"),
                                      Attr<&C::FHAnsi>("hAnsi"),
                                      Attr<&C::FEastAsia>("eastAsia"),
                                      Attr<&C::FCs>("cs"),
                                      Attr<&C::FAsciiTheme>("asciiTheme"),
                                      Attr<&C::FHAnsiTheme>("hAnsiTheme"),
                                      Attr<&C::FEastAsiaTheme>("eastAsiaTheme"),
                                      Attr<&C::FCstheme>("cstheme")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// Tint and shade go through AttrHex into int32 fields whose default is kXpgUnsetHex, so an absent
// one stays distinct from any value read.
const TClass& TCT_Color::Table() const {
    using C = TCT_Color;
    static constexpr TAttr attrs[] = {Attr<&C::FVal>("val"), Attr<&C::FThemeColor>("themeColor"),
                                      AttrHex<&C::FThemeTint>("themeTint"),
                                      AttrHex<&C::FThemeShade>("themeShade")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// The colour attributes are the same as in TCT_Color, with the underline style in val.
const TClass& TCT_Underline::Table() const {
    using C = TCT_Underline;
    static constexpr TAttr attrs[] = {
        Attr<&C::FVal>("val"), Attr<&C::FColor>("color"), Attr<&C::FThemeColor>("themeColor"),
        AttrHex<&C::FThemeTint>("themeTint"), AttrHex<&C::FThemeShade>("themeShade")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// sz and space stay 0 when absent, while shadow and frame stay stooUnset.
const TClass& TCT_Border::Table() const {
    using C = TCT_Border;
    static constexpr TAttr attrs[] = {Attr<&C::FVal>("val"),
                                      Attr<&C::FColor>("color"),
                                      Attr<&C::FThemeColor>("themeColor"),
                                      AttrHex<&C::FThemeTint>("themeTint"),
                                      AttrHex<&C::FThemeShade>("themeShade"),
                                      Attr<&C::FSz>("sz"),
                                      Attr<&C::FSpace>("space"),
                                      Attr<&C::FShadow>("shadow"),
                                      Attr<&C::FFrame>("frame")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// Both holders are made here, before any attribute is read, because AssignHolder dereferences them
// without a check; a w:shd with only val still has two empty colours.
TCT_Shd::TCT_Shd(TXPGDocBase* AOwner)
    : TXpgTableObject(AOwner), FColor(Make<TCT_Color>(AOwner)), FFill(Make<TCT_Color>(AOwner)) {}

TCT_Shd::~TCT_Shd() = default;

namespace {

// The colour attributes of w:shd land in its two colour holders.
template <auto Holder, auto M, bool Hex = false>
void AssignHolder(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    // The static_cast holds because these functions appear only in TCT_Shd's table; Holder picks
    // FColor or FFill, and M picks the field within it.
    TCT_Color& color = *(static_cast<TCT_Shd&>(ASelf).*Holder);
    // Hex picks the hexadecimal conversion for tint and shade; colours and theme names go through
    // the plain one.
    if constexpr (Hex)
        ConvertHex(ASelf, AAttributes, AIndex, color.*M);
    else
        ConvertValue(ASelf, AAttributes, AIndex, color.*M);
}

} // namespace

const TClass& TCT_Shd::Table() const {
    using C = TCT_Shd;
    using K = TCT_Color;
    // The fill attributes land in FFill under the same field names as the pattern colour: fill
    // sets FFill->FVal and themeFillTint sets FFill->FThemeTint, while color and themeTint set
    // FColor. val keeps stsClear when absent.
    static constexpr TAttr attrs[] = {
        Attr<&C::FVal>("val"),
        AttrFn("color", &AssignHolder<&C::FColor, &K::FVal>),
        AttrFn("themeColor", &AssignHolder<&C::FColor, &K::FThemeColor>),
        AttrFn("themeTint", &AssignHolder<&C::FColor, &K::FThemeTint, true>),
        AttrFn("themeShade", &AssignHolder<&C::FColor, &K::FThemeShade, true>),
        AttrFn("fill", &AssignHolder<&C::FFill, &K::FVal>),
        AttrFn("themeFill", &AssignHolder<&C::FFill, &K::FThemeColor>),
        AttrFn("themeFillTint", &AssignHolder<&C::FFill, &K::FThemeTint, true>),
        AttrFn("themeFillShade", &AssignHolder<&C::FFill, &K::FThemeShade, true>)};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Language::Table() const {
    using C = TCT_Language;
    // Three language tags: for the default, for East Asian and for bidirectional text.
    static constexpr TAttr attrs[] = {Attr<&C::FVal>("val"), Attr<&C::FEastAsia>("eastAsia"),
                                      Attr<&C::FBidi>("bidi")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_EastAsianLayout::Table() const {
    using C = TCT_EastAsianLayout;
    // id stays kXpgUnsetInt when absent, and each on/off attribute stays stooUnset.
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"), Attr<&C::FCombine>("combine"),
                                      Attr<&C::FCombineBrackets>("combineBrackets"), Attr<&C::FVert>("vert"),
                                      Attr<&C::FVertCompress>("vertCompress")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_FitText::Table() const {
    // val and id start at kXpgUnsetInt, so an absent attribute stays distinct from 0.
    static constexpr TAttr attrs[] = {Attr<&TCT_FitText::FVal>("val"), Attr<&TCT_FitText::FId>("id")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TEG_RPrBase::Table() const {
    using C = TEG_RPrBase;
    // The complex-script variants (bCs, iCs, szCs) have slots of their own beside their plain
    // forms.
    static constexpr TChild children[] = {One<&C::FRStyle>("rStyle"),
                                          One<&C::FRFonts>("rFonts"),
                                          One<&C::FB>("b"),
                                          One<&C::FBCs>("bCs"),
                                          One<&C::FI>("i"),
                                          One<&C::FICs>("iCs"),
                                          One<&C::FCaps>("caps"),
                                          One<&C::FSmallCaps>("smallCaps"),
                                          One<&C::FStrike>("strike"),
                                          One<&C::FDstrike>("dstrike"),
                                          One<&C::FOutline>("outline"),
                                          One<&C::FShadow>("shadow"),
                                          One<&C::FEmboss>("emboss"),
                                          One<&C::FImprint>("imprint"),
                                          One<&C::FNoProof>("noProof"),
                                          One<&C::FSnapToGrid>("snapToGrid"),
                                          One<&C::FVanish>("vanish"),
                                          One<&C::FWebHidden>("webHidden"),
                                          One<&C::FColor>("color"),
                                          One<&C::FSpacing>("spacing"),
                                          One<&C::FW>("w"),
                                          One<&C::FKern>("kern"),
                                          One<&C::FPosition>("position"),
                                          One<&C::FSz>("sz"),
                                          One<&C::FSzCs>("szCs"),
                                          One<&C::FHighlight>("highlight"),
                                          One<&C::FU>("u"),
                                          One<&C::FEffect>("effect"),
                                          One<&C::FBdr>("bdr"),
                                          One<&C::FShd>("shd"),
                                          One<&C::FFitText>("fitText"),
                                          One<&C::FVertAlign>("vertAlign"),
                                          One<&C::FRtl>("rtl"),
                                          One<&C::FCs>("cs"),
                                          One<&C::FEm>("em"),
                                          One<&C::FLang>("lang"),
                                          One<&C::FEastAsianLayout>("eastAsianLayout"),
                                          One<&C::FSpecVanish>("specVanish"),
                                          One<&C::FOMath>("oMath")};
    // None passes names not listed back to the enclosing content or original group, which decides
    // whether to report them.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

const TClass& TCT_RPrOriginal::Table() const {
    // Holds only the base group, so an rPrChange inside the earlier properties is not taken;
    // ReportSkip reports and skips any name the group declines.
    static constexpr THandleFn groups[] = {Group<&TCT_RPrOriginal::FEG_RPrBase>()};
    static constexpr TClass table{.Groups = groups, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_RPrChange::Table() const {
    using C = TCT_RPrChange;
    // id, author and date describe the change; the properties before it come from the single
    // nested rPr.
    static constexpr TChild children[] = {One<&C::FRPr>("rPr")};
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"), Attr<&C::FAuthor>("author"),
                                      Attr<&C::FDate>("date")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TEG_RPrContent::Table() const {
    // rPrChange is listed here and not in the base group, so only current properties can carry a
    // change record.
    static constexpr TChild children[] = {One<&TEG_RPrContent::FRPrChange>("rPrChange")};
    static constexpr THandleFn groups[] = {Group<&TEG_RPrContent::FEG_RPrBase>()};
    // Unknown keeps its default here instead of None; this makes the content report and absorb
    // unknown elements while still reading known properties nested in them.
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

const TClass& TCT_RPr::Table() const {
    // Every child goes through the content group; TCT_RPr has no table entries of its own.
    static constexpr THandleFn groups[] = {Group<&TCT_RPr::FEG_RPrContent>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}
