/*
 * Exercises the CSS parser through its two entry points: ParseInlineCSS or
 * TDvxCSSParser::ParseInline for one style attribute, which yields a single selector named inline,
 * and TDvxCSSParser::Parse for a whole sheet, which files selectors into a TDvxCSS read back with
 * GetSelector. The inline tests check how each token becomes a typed value (kind in ValUnit, unit
 * in SubUnit, number, colour or string). They also check how shorthands split into parts and which
 * declarations are dropped silently or reported through the list given to SetErrorList. The sheet
 * tests cover comments, selector lists sharing one property set, linking of same-named rules,
 * combinator chains, at-rules and limits on very large input. The length conversions and rounded
 * getters come last.
 */
#include "component/docx/css/DvkCSSParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using enum TDvxCSSProp;
using enum TDvxCSSValue;
using enum TDvxCSSUnit;

// Returns the stored entry for AProp, or null when the declaration was not kept; several tests
// rely on the null case to show a value was dropped.
const TDvxCSSPropValue* Value(const TDvxCSSSelector& ASelector, TDvxCSSProp AProp) {
    return ASelector.Props().Find(AProp);
}

TEST(CSSInline, ShapeStyleGivesTypedValues) {
    // Six declarations in one attribute, separated by semicolons; the last has no trailing
    // semicolon, so the final declaration must still be taken.
    auto style = ParseInlineCSS(
        u"position:absolute;margin-left:10pt;margin-top:5.5pt;width:100pt;height:50pt;z-index:3");
    const TDvxCSSProperties& props = style->Props();
    EXPECT_EQ(style->Name(), u"inline");
    EXPECT_EQ(props.Position(), dvxcvABSOLUTE);
    EXPECT_EQ(props.MarginLeft().Unit_, dvxcuPT);
    EXPECT_DOUBLE_EQ(props.MarginLeft().Value, 10);
    EXPECT_DOUBLE_EQ(props.MarginTop().Value, 5.5);
    EXPECT_DOUBLE_EQ(props.Width().Value, 100);
    EXPECT_DOUBLE_EQ(props.Height().Value, 50);
    EXPECT_EQ(props.ZIndex(), 3);
    EXPECT_EQ(props.MarginRight().Unit_, dvxcuNone); // absent
    // A wrap style that was never declared reads back as dvxcvNONE.
    EXPECT_EQ(props.MsoWrapStyle(), dvxcvNONE);
}

TEST(CSSInline, ValuesByKind) {
    struct Case {
        const char16_t* Css;
        TDvxCSSProp Prop;
        TDvxCSSValue Kind;
        TDvxCSSUnit Unit;
        double Number;
    };
    // Each row gives the declaration, the property it fills and the expected kind, unit and
    // number. A bare 0 and a unitless 1.5 are plain numbers (dvxcvDEFAULTVAL). Unit and keyword
    // case is ignored (3PX, CENTER), a trailing !important is dropped before the colour is read,
    // and 700 becomes a weight keyword only under font-weight.
    const Case cases[] = {
        {u"width:50%", dvxcpWIDTH, dvxcvPERCENT, dvxcuNone, 50},
        {u"width:2.54cm", dvxcpWIDTH, dvxcvLENGTH, dvxcuCM, 2.54},
        {u"width:3PX", dvxcpWIDTH, dvxcvLENGTH, dvxcuPX, 3},
        {u"width:0", dvxcpWIDTH, dvxcvDEFAULTVAL, dvxcuNone, 0},
        {u"width:auto", dvxcpWIDTH, dvxcvAUTO, dvxcuNone, 0},
        {u"line-height:1.5", dvxcpLINE_HEIGHT, dvxcvDEFAULTVAL, dvxcuNone, 1.5},
        {u"font-weight:700", dvxcpFONT_WEIGHT, dvxcv700, dvxcuNone, 0},
        {u"text-align:CENTER", dvxcpTEXT_ALIGN, dvxcvCENTER, dvxcuNone, 0},
        {u"color:red !important", dvxcpCOLOR, dvxcvCOLOR, dvxcuNone, 0},
        {u"mso-left-percent:1500", dvxcpMSO_LEFT_PERCENT, dvxcvDEFAULTVAL, dvxcuNone, 1500},
        // A number that reads as a font weight is a number where weights are not wanted.
        {u"mso-width-percent:400", dvxcpMSO_WIDTH_PERCENT, dvxcvDEFAULTVAL, dvxcuNone, 400},
        {u"z-index:100", dvxcpZ_INDEX, dvxcvDEFAULTVAL, dvxcuNone, 100},
        {u"rotation:900", dvxcpROTATION, dvxcvDEFAULTVAL, dvxcuNone, 900},
    };
    for (const Case& c : cases) {
        // Names the failing declaration, since one test body runs every row.
        SCOPED_TRACE(ToUtf8(c.Css));
        auto style = ParseInlineCSS(c.Css);
        const TDvxCSSPropValue* value = Value(*style, c.Prop);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->ValUnit, c.Kind);
        EXPECT_EQ(value->SubUnit, c.Unit);
        // Compared in float precision, which allows for small rounding differences in the stored
        // number.
        EXPECT_FLOAT_EQ(static_cast<float>(CSSNumberOf(*value)), static_cast<float>(c.Number));
    }
    // The typed getter reports dvxcuPercent in Unit_, although the stored entry has kind
    // dvxcvPERCENT and SubUnit dvxcuNone.
    EXPECT_EQ(ParseInlineCSS(u"width:50%")->Props().Width().Unit_, dvxcuPercent);
    // The getter scales the stored number: 1500 reads back as 1.5, divided by 1000.
    EXPECT_DOUBLE_EQ(ParseInlineCSS(u"mso-left-percent:1500")->Props().MsoLeftPercent(), 1.5);
}

TEST(CSSInline, Colours) {
    struct Case {
        const char16_t* Css;
        bool Stored;
        uint32_t Color;
    };
    // Short hex digits are doubled (#f00 gives 0xFF0000), and a percent channel is scaled to 255
    // (50% gives 0x80). The alpha of rgba is dropped, transparent is stored as 0xFFFFFF and names
    // match in any case. Bad hex, negative channels, percents over 100 and unknown names are not
    // stored.
    const Case cases[] = {
        {u"color:#f00", true, 0xFF0000},
        {u"color:#00FF80", true, 0x00FF80},
        {u"color:rgb(100%,0,0)", true, 0xFF0000},
        {u"color:rgb(0, 50%, 255)", true, 0x0080FF},
        {u"color:rgba(1,2,3,0.5)", true, 0x010203},
        {u"color:transparent", true, 0xFFFFFF},
        {u"color:DarkRed", true, 0x8B0000},
        {u"color:#ggg", false, 0},
        {u"color:rgb(-1,0,0)", false, 0},
        {u"color:rgb(120%,0,0)", false, 0},
        {u"color:nocolour", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Css));
        // A null sheet suffices for inline parsing; a fresh parser per row keeps the error flag
        // and error list from carrying over between cases.
        TDvxCSSParser parser(nullptr);
        std::vector<UString> errors;
        parser.SetErrorList(&errors);
        auto style = parser.ParseInline(c.Css);
        const TDvxCSSPropValue* value = Value(*style, dvxcpCOLOR);
        EXPECT_EQ(value != nullptr, c.Stored);
        // For these rows the error flag is set exactly when the colour was rejected.
        EXPECT_EQ(parser.Error(), !c.Stored);
        if (value) {
            EXPECT_EQ(static_cast<uint32_t>(value->ValInt), c.Color);
        }
        if (!c.Stored) {
            ASSERT_EQ(errors.size(), 1u);
            // rfind with start position 0 tests that the message begins with the prefix.
            EXPECT_EQ(errors[0].rfind(u"Unknown value ", 0), 0u);
            EXPECT_NE(errors[0].find(u" for property color"), UString::npos);
        }
    }
}

TEST(CSSInline, DeclarationsThatAreIgnored) {
    TDvxCSSParser parser(nullptr);
    // Empty declarations, a vendor prefix, an underscore hack, an unknown property, an empty
    // value, a missing name and widows are all dropped without setting the error flag.
    auto style = parser.ParseInline(u" ; -moz-thing:1; _hack:2; unknown-prop:3; color: ; :red; widows:2; ");
    EXPECT_EQ(style->Props().Count(), 0);
    EXPECT_FALSE(parser.Error());
}

TEST(CSSInline, MultiPropertiesFillTheirPartsInOrder) {
    auto margin = ParseInlineCSS(u"margin:10pt 5pt");
    const TDvxCSSProperties& props = margin->Props();
    ASSERT_EQ(props.Count(), 3); // the marker and two parts
    // The shorthand itself is stored first as a marker entry of kind dvxcvDEFAULTVAL, followed by
    // one entry per value given.
    EXPECT_EQ(props.GetItems(0).PropId, dvxcpMARGIN);
    EXPECT_EQ(props.GetItems(0).ValUnit, dvxcvDEFAULTVAL);
    EXPECT_DOUBLE_EQ(props.MarginTop().Value, 10);
    EXPECT_DOUBLE_EQ(props.MarginRight().Value, 5);
    // With two values only top and right are filled; bottom and left are not derived from them.
    EXPECT_EQ(props.Find(dvxcpMARGIN_BOTTOM), nullptr);
    EXPECT_EQ(props.Find(dvxcpMARGIN_LEFT), nullptr);
    // Starting at index 1, checks that the entries after the margin marker are top then right; the
    // result 2 is the number that matched.
    EXPECT_EQ(margin->NextPropsAre(dvxcpMARGIN, 1, {dvxcpMARGIN_TOP, dvxcpMARGIN_RIGHT}), 2);

    // border: width, colour and style land in their parts whatever the order.
    auto border = ParseInlineCSS(u"border:solid 2px #00f");
    EXPECT_EQ(Value(*border, dvxcpBORDER_ALL_STYLE_1)->ValUnit, dvxcvSOLID);
    EXPECT_DOUBLE_EQ(CSSNumberOf(*Value(*border, dvxcpBORDER_ALL_WIDTH_1)), 2);
    EXPECT_EQ(Value(*border, dvxcpBORDER_ALL_COLOR_1)->ValInt, 0x0000FF);
    // Each part records in MultiId the shorthand it came from.
    EXPECT_EQ(Value(*border, dvxcpBORDER_ALL_COLOR_1)->MultiId, dvxcpBORDER);

    TDvxCSSParser parser(nullptr);
    std::vector<UString> errors;
    parser.SetErrorList(&errors);
    // Margin takes at most four values, so the fifth is reported once, with the offending token in
    // the message.
    auto bad = parser.ParseInline(u"margin:1pt 2pt 3pt 4pt 5pt");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], u"Multi prop margin has missmatch value 5pt");
}

// A shorthand of very many tokens is read in one pass: each token is taken off the rest, never copying it.
TEST(CSSInline, LongShorthandsAreReadInOnePass) {
    // 200000 copies of a 1pt token, each followed by two spaces, so runs of whitespace between
    // tokens are also crossed.
    UString tokens;
    for (int i = 0; i < 200000; ++i)
        tokens += u"1pt  ";
    TDvxCSSParser parser(nullptr);
    std::vector<UString> errors;
    parser.SetErrorList(&errors);
    auto margin = parser.ParseInline(u"margin: " + tokens);
    EXPECT_DOUBLE_EQ(margin->Props().MarginLeft().Value, 1);
    // Four values fill the margin; each of the remaining 199996 tokens gives its own mismatch
    // error.
    EXPECT_EQ(errors.size(), 200000u - 4);
    // For font and background only the leading tokens are checked, to show the long tail does not
    // disturb them.
    auto font = ParseInlineCSS(u"font: italic " + tokens + u"Arial");
    EXPECT_EQ(Value(*font, dvxcpFONT_STYLE)->ValUnit, dvxcvITALIC);
    auto background = ParseInlineCSS(u"background: #ffcc00 " + tokens);
    EXPECT_EQ(Value(*background, dvxcpBACKGROUND_COLOR)->ValInt, 0xFFCC00);
}

TEST(CSSInline, FontShorthand) {
    // A size written with a slash and line height is kept, and the family is the remaining text.
    auto font = ParseInlineCSS(u"font: bold 12pt/14pt Arial");
    EXPECT_EQ(Value(*font, dvxcpFONT_WEIGHT)->ValUnit, dvxcvBOLD);
    EXPECT_DOUBLE_EQ(CSSNumberOf(*Value(*font, dvxcpFONT_SIZE)), 12);
    EXPECT_EQ(Value(*font, dvxcpFONT_SIZE)->SubUnit, dvxcuPT);
    EXPECT_EQ(Value(*font, dvxcpFONT_FAMILY)->ValStr, u"Arial");

    auto plain = ParseInlineCSS(u"font: italic 12pt Georgia, serif");
    EXPECT_EQ(Value(*plain, dvxcpFONT_SIZE), nullptr); // a plain size is ignored
    EXPECT_EQ(Value(*plain, dvxcpFONT_STYLE)->ValUnit, dvxcvITALIC);
    // The comma-separated family list stays one string, typed as a list of strings.
    EXPECT_EQ(Value(*plain, dvxcpFONT_FAMILY)->ValStr, u"Georgia, serif");
    EXPECT_EQ(Value(*plain, dvxcpFONT_FAMILY)->ValType, TDvxCSSValType::acvtStrings);

    auto numeric = ParseInlineCSS(u"font: 800 10pt Arial");
    // In the shorthand a numeric 800 maps to the bold keyword, unlike font-weight:700, which keeps
    // its own numeric keyword.
    EXPECT_EQ(Value(*numeric, dvxcpFONT_WEIGHT)->ValUnit, dvxcvBOLD);
}

TEST(CSSInline, BackgroundKeepsItsFirstToken) {
    // Only the first token of the background shorthand is used: it becomes the colour, the
    // shorthand entry keeps an empty string and the repeat token is not stored.
    auto style = ParseInlineCSS(u"background: #ffcc00 url(x.png) no-repeat");
    EXPECT_EQ(Value(*style, dvxcpBACKGROUND_COLOR)->ValInt, 0xFFCC00);
    EXPECT_EQ(Value(*style, dvxcpBACKGROUND)->ValStr, u"");
    EXPECT_EQ(Value(*style, dvxcpBACKGROUND_REPEAT), nullptr);
}

TEST(CSSInline, TokensThatAreNoKeyword) {
    // url( ) is unwrapped to its argument, quotes around a family are removed, a quoted family
    // followed by more names becomes a string list and a rect( ) shape is not stored.
    EXPECT_EQ(Value(*ParseInlineCSS(u"background-image:url(a.png)"), dvxcpBACKGROUND_IMAGE)->ValStr,
              u"a.png");
    EXPECT_EQ(Value(*ParseInlineCSS(u"font-family:'Times New Roman'"), dvxcpFONT_FAMILY)->ValStr,
              u"Times New Roman");
    EXPECT_EQ(Value(*ParseInlineCSS(u"font-family:\"A\", serif"), dvxcpFONT_FAMILY)->ValType,
              TDvxCSSValType::acvtStrings);
    EXPECT_EQ(Value(*ParseInlineCSS(u"clip:rect(1px 2px 3px 4px)"), dvxcpCLIP),
              nullptr); // shapes are not kept
}

TEST(CSSSheet, CommentsAreRemoved) {
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    // The sheet opens with a stray closing comment marker; the real comment between the rules,
    // braces included, is removed before the rules are split.
    parser.Parse(u"*/ p { color: red } /* a comment { } */ div { color: blue }");
    ASSERT_NE(css.GetSelector(u"div"), nullptr);
    EXPECT_EQ(css.GetSelector(u"div")->Props().Find(dvxcpCOLOR)->ValInt, 0x0000FF);
    // The stray "*/" stays in the text: it becomes a step of the first selector, which matches nothing.
    ASSERT_NE(css.GetSelector(u"p"), nullptr);
    ASSERT_NE(css.GetSelector(u"p")->Combinator(), nullptr);
    // The stray marker is kept as the name of the step just before p.
    EXPECT_EQ(css.GetSelector(u"p")->Combinator()->FName, u"*/");

    TDvxCSS open;
    TDvxCSSParser parser2(&open);
    parser2.Parse(u"p { color: red } /* unterminated div { color: blue }");
    EXPECT_NE(open.GetSelector(u"p"), nullptr);
    // The unterminated comment stays: its words become steps of the div rule, which matches nothing.
    ASSERT_NE(open.GetSelector(u"div"), nullptr);
    // The first word after the opener is the step nearest div.
    EXPECT_EQ(open.GetSelector(u"div")->Combinator()->FName, u"unterminated");
}

TEST(CSSSheet, SelectorListsShareTheirProperties) {
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    // Selector names match without regard to case: P is found as p and Div as DIV.
    parser.Parse(u"P, Div { margin-left: 1in }");
    TDvxCSSSelector* p = css.GetSelector(u"p");
    TDvxCSSSelector* div = css.GetSelector(u"DIV");
    ASSERT_TRUE(p && div);
    // Both selectors point to the same property object.
    EXPECT_EQ(&p->Props(), &div->Props());
    EXPECT_DOUBLE_EQ(div->Props().MarginLeft().Value, 1);
}

TEST(CSSSheet, RulesOfOneNameAreLinkedInOrder) {
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    // p appears in three rules. GetSelector returns the first, and Linked walks the later ones in
    // source order.
    parser.Parse(u"p { color: red } h1, p { color: blue } p { color: lime }");
    TDvxCSSSelector* p = css.GetSelector(u"p");
    ASSERT_NE(p, nullptr);
    std::vector<uint32_t> colours;
    for (TDvxCSSSelector* s = p; s; s = s->Linked())
        colours.push_back(static_cast<uint32_t>(s->Props().Find(dvxcpCOLOR)->ValInt));
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x00FF00}));
    // The middle link is the rule shared with h1, so it holds the same property object.
    EXPECT_EQ(&css.GetSelector(u"h1")->Props(), &p->Linked()->Props());
}

TEST(CSSSheet, SelectorKindsPseudoClassesAndCombinators) {
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    std::vector<UString> errors;
    parser.SetErrorList(&errors);
    // One rule per selector form; a rule whose selector is not understood is dropped while later
    // rules still parse.
    parser.Parse(u"a:link { color: red } a::after { color: red } li:nth-child(2) { color: red }"
                 u" p:bogus { color: red } input[type=text] { color: red }"
                 u" div.note > p + span ~ em { color: red } blink b { color: red }");
    ASSERT_NE(css.GetSelector(u"a"), nullptr);
    EXPECT_EQ(css.GetSelector(u"a")->FPseudo, TDvxCSSPseudoType::acptLink);
    // A pseudo-element written with :: is filed under a: rather than a.
    EXPECT_EQ(css.GetSelector(u"a:")->FPseudo, TDvxCSSPseudoType::acptAfter);
    EXPECT_EQ(css.GetSelector(u"li")->FPseudo, TDvxCSSPseudoType::acptNthChild);
    // The text inside the parentheses is kept as the argument.
    EXPECT_EQ(css.GetSelector(u"li")->FArgument, u"2");
    EXPECT_EQ(css.GetSelector(u"p"), nullptr);     // unknown pseudo: skipped
    EXPECT_EQ(css.GetSelector(u"input"), nullptr); // attribute test: skipped
    EXPECT_EQ(css.GetSelector(u"input[type=text]"), nullptr);

    // The chain runs from the subject backwards: em holds the span step, whose FParent is p, whose
    // FParent is div.note, which ends the chain.
    TDvxCSSSelector* em = css.GetSelector(u"em");
    ASSERT_NE(em, nullptr);
    const TDvxCSSCombinator* step = em->Combinator();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->FType, TDvxCSSCombinatorType::acctSibling);
    EXPECT_EQ(step->TagName(), "span");
    step = step->FParent.get();
    EXPECT_EQ(step->FType, TDvxCSSCombinatorType::acctAdjSibling);
    EXPECT_EQ(step->TagName(), "p");
    step = step->FParent.get();
    EXPECT_EQ(step->FType, TDvxCSSCombinatorType::acctChild);
    // The step keeps div.note as its name and is typed element-with-class, while TagName gives
    // only the element part.
    EXPECT_EQ(step->FSelType, TDvxCSSSelectorType::acstElementClass);
    EXPECT_EQ(step->TagName(), "div");
    EXPECT_EQ(step->FName, u"div.note");
    EXPECT_EQ(step->FParent, nullptr);

    ASSERT_EQ(errors.size(), 1u);
    // Only the unknown element blink yields an error; the unknown pseudo-class and the attribute
    // test are skipped silently.
    EXPECT_EQ(errors[0], u"Unknown Element: blink");

    std::vector<UString> dump;
    em->DEBUG_Dump(dump, 0);
    ASSERT_FALSE(dump.empty());
    // The dump's first line rebuilds the whole selector, combinator symbols included, from the
    // chain.
    EXPECT_EQ(dump[0], u"Name: div.note > p + span ~ em");
}

TEST(CSSSheet, AtRulesAndHidingMarkersAreLeftOut) {
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    // Wrapped in HTML comment markers, with @import, @charset, an @media block holding nested
    // rules and an @page block between ordinary rules.
    parser.Parse(u"<!-- @import url(x.css); @charset \"utf-8\";\n"
                 u"@media (max-width: 600px) { body { font-size: 0.9em } h1 { font-size: 1.8em } }\n"
                 u"h1 { color: red } @page { margin: 1in } p { color: blue } -->");
    // Rules inside @media are dropped with the block. So body is absent, h1 has no font size, and
    // h1 has only its one outer rule.
    EXPECT_EQ(css.GetSelector(u"body"), nullptr);
    ASSERT_NE(css.GetSelector(u"h1"), nullptr);
    EXPECT_EQ(css.GetSelector(u"h1")->Props().Find(dvxcpFONT_SIZE), nullptr);
    EXPECT_EQ(css.GetSelector(u"h1")->Linked(), nullptr);
    ASSERT_NE(css.GetSelector(u"p"), nullptr);
    // The rule after @page and before the closing marker is still read.
    EXPECT_EQ(css.GetSelector(u"p")->Props().Find(dvxcpCOLOR)->ValInt, 0x0000FF);
}

TEST(CSSSheet, HostileSheetsStayBounded) {
    // Very long combinator chains are refused, and one name keeps a bounded number of rules.
    UString chain;
    // 100000 descendant steps go past the chain limit, so the whole rule is refused and the error
    // flag is set.
    for (int i = 0; i < 100000; ++i)
        chain += u"div ";
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    parser.Parse(chain + u"p { color: red }");
    EXPECT_EQ(css.GetSelector(u"p"), nullptr);
    EXPECT_TRUE(parser.Error());

    UString many;
    for (int i = 0; i < 5000; ++i)
        many += u"p{color:red}";
    // Parser and sheet are reused; the 5000 rules for p leave a list that stops at kMaxLinked + 1
    // entries.
    parser.Parse(many);
    int count = 0;
    for (TDvxCSSSelector* s = css.GetSelector(u"p"); s; s = s->Linked())
        ++count;
    EXPECT_EQ(count, TDvxCSS::kMaxLinked + 1);
}

TEST(CSSLengths, ToPoints) {
    // The arguments are unit, pixels per inch, font size in points and value. 1in is 72pt, 2.54cm
    // and 25.4mm are one inch, a pica is 12pt and 96px at 96 per inch is one inch.
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuIN, 96, 12, 1), 72);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuCM, 96, 12, 2.54), 72);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuMM, 96, 12, 25.4), 72);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuPica, 96, 12, 1), 12);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuPX, 96, 12, 96), 72);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuEM, 96, 11, 2), 22);
    // An ex is half the font size: 2ex at 12pt gives 12.
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuEX, 96, 12, 2), 12);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuPT, 96, 12, 7), 7);
    EXPECT_DOUBLE_EQ(CSSLengthToPoints(dvxcuPX, 0, 12, 7), 7); // no resolution: no division
    // Absolute units are converted, while px and em numbers come back unchanged.
    EXPECT_DOUBLE_EQ(CSSValueToPoints({dvxcuIN, 2}), 144);
    EXPECT_DOUBLE_EQ(CSSValueToPoints({dvxcuPX, 96}), 96);
    EXPECT_DOUBLE_EQ(CSSValueToPoints({dvxcuEM, 2}), 2);
}

TEST(CSSInline, RoundedGetters) {
    // ZIndex rounds half to even (2.5 gives 2, 3.5 gives 4), and a value beyond the int range
    // gives 0.
    EXPECT_EQ(ParseInlineCSS(u"z-index:2.5")->Props().ZIndex(), 2);
    EXPECT_EQ(ParseInlineCSS(u"z-index:3.5")->Props().ZIndex(), 4);
    EXPECT_EQ(ParseInlineCSS(u"z-index:0")->Props().ZIndex(), 0);
    EXPECT_EQ(ParseInlineCSS(u"z-index:-7")->Props().ZIndex(), -7);
    EXPECT_EQ(ParseInlineCSS(u"z-index:1000000000000")->Props().ZIndex(), 0);
    EXPECT_DOUBLE_EQ(ParseInlineCSS(u"rotation:90")->Props().MsoRotation(), 90);
    // A rotation with a unit is not read as a number, so the getter returns 0.
    EXPECT_DOUBLE_EQ(ParseInlineCSS(u"rotation:90deg")->Props().MsoRotation(), 0);
    TDvxCSSProperties props;
    props.UpdateInt(dvxcpZ_INDEX, 9);
    EXPECT_EQ(props.ZIndex(), 9);
    // UpdateInt replaces the existing entry rather than adding a second one, so Count stays 1.
    props.UpdateInt(dvxcpZ_INDEX, 11);
    EXPECT_EQ(props.ZIndex(), 11);
    EXPECT_EQ(props.Count(), 1);
}

} // namespace
