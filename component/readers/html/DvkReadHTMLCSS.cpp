// The HTML reader's style: which rules an element matches, and what their values do to the current
// character, paragraph and border state.
#include <cmath>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/model/doc/DvkSection.h"
#include "component/readers/html/DvkHtmlDOM.h"
#include "component/readers/html/DvkReadHTML.h"

using enum TDvxCSSProp;
using enum TDvxCSSValue;
using enum TDvkHTagId;

namespace {

// Class names of one element considered for rules; more are left to their first ones.
constexpr size_t kMaxClasses = 32;

// Splits on U+0020 only, so tabs are not separators. Runs of spaces yield no empty items, and each
// item is lower-cased. Stops after AMax items. Example: "  Big  red" gives "big" and "red". A find
// that returns npos is clamped to the end of the text.
std::vector<UString> SpaceSeparated(UStringView AText, size_t AMax) {
    std::vector<UString> items;
    size_t from = 0;
    while (from < AText.size() && items.size() < AMax) {
        // When there is no further space, npos is clamped to size(), and the loop ends after this
        // item.
        const size_t space = std::min(AText.find(u' ', from), AText.size());
        if (space > from) items.push_back(AsciiLowerCase(AText.substr(from, space - from)));
        from = space + 1;
    }
    return items;
}

bool IsColor(const TDvxCSSPropValue* AValue) {
    return AValue && AValue->ValUnit == dvxcvCOLOR;
}

// A bare number counts as a number (unit default, type float or integer). Percentages do not
// count, so callers test IsPercent separately.
bool IsNumber(const TDvxCSSPropValue* AValue) {
    if (!AValue) return false;
    return AValue->ValUnit == dvxcvLENGTH || AValue->ValUnit == dvxcvFLOAT ||
           (AValue->ValUnit == dvxcvDEFAULTVAL &&
            (AValue->ValType == TDvxCSSValType::acvtFloat || AValue->ValType == TDvxCSSValType::acvtInteger));
}

bool IsPercent(const TDvxCSSPropValue* AValue) {
    return AValue && AValue->ValUnit == dvxcvPERCENT;
}

// The four 3D styles all become a thick border. Keywords not listed here, such as none or hidden,
// give no border.
TST_Border BorderStyleOf(TDvxCSSValue AKeyword) {
    switch (AKeyword) {
    case dvxcvDASHED:
        return TST_Border::stbDashed;
    case dvxcvDOTTED:
        return TST_Border::stbDotted;
    case dvxcvDOUBLE:
        return TST_Border::stbDouble;
    case dvxcvGROOVE:
    case dvxcvINSET:
    case dvxcvOUTSET:
    case dvxcvRIDGE:
        return TST_Border::stbThick;
    case dvxcvSOLID:
        return TST_Border::stbSingle;
    default:
        return TST_Border::stbNone;
    }
}

// Anything else, including normal, lighter and weights 100 to 500, counts as not bold, so a
// matching rule can switch bold off.
bool IsBoldKeyword(TDvxCSSValue AKeyword) {
    return AKeyword == dvxcvBOLD || AKeyword == dvxcvBOLDER || AKeyword == dvxcv600 || AKeyword == dvxcv700 ||
           AKeyword == dvxcv800 || AKeyword == dvxcv900;
}

// The first family of "'Times New Roman', serif".
UString FirstFamily(const UString& AFamilies) {
    // Takes the text before the first comma, or the whole text if there is none, trims it, then
    // strips one matching pair of quotes and trims again. Example: " 'Times New Roman' , serif"
    // becomes "Times New Roman".
    UString family = XpgTrim(UStringView(AFamilies).substr(0, AFamilies.find(u',')));
    if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') &&
        family.back() == family.front())
        family = family.substr(1, family.size() - 2);
    return XpgTrim(family);
}

// For the compound forms, FName holds "tag.class" or "tag#id", and the part after the last '.' or
// '#' is compared. If the separator is missing, rfind gives npos, adding 1 gives 0, and the whole
// name is used. Element forms also need FHasTag.
bool StepMatches(const TDvxCSSCombinator& AStep, const TXpgHtmlDOMNode& ANode) {
    const UString& name = AStep.FName;
    switch (AStep.FSelType) {
    case TDvxCSSSelectorType::acstElement:
        return AStep.FHasTag && ANode.Is(AStep.FTag);
    case TDvxCSSSelectorType::acstId:
        return ANode.FAttributes.FindValue(u"id") == name;
    case TDvxCSSSelectorType::acstClass:
        return ANode.HasClass(name);
    case TDvxCSSSelectorType::acstElementClass:
        return AStep.FHasTag && ANode.Is(AStep.FTag) && ANode.HasClass(name.substr(name.rfind(u'.') + 1));
    case TDvxCSSSelectorType::acstElementId:
        return AStep.FHasTag && ANode.Is(AStep.FTag) &&
               ANode.FAttributes.FindValue(u"id") == name.substr(name.rfind(u'#') + 1);
    }
    // Reached only for a selector type outside the listed cases.
    return false;
}

} // namespace

// Gives the size held by the character properties on top of FCHPXStack, or 12 when the stack is
// empty. ToPoints uses this to resolve font-relative units.
double TDvkReadHTML::ParentFontSize() const {
    const TDvkCHPX* saved = FCHPXStack.Peek();
    return saved ? saved->Size() : 12;
}

double TDvkReadHTML::ToPoints(const TDvxCSSPropValue& AValue) const {
    return CSSLengthToPoints(AValue.SubUnit, 96, ParentFontSize(), CSSNumberOf(AValue));
}

// Resets all per-element style state, then fills FCSSProps by precedence: tag rules, class rules,
// the id rule, chained rules, pseudo-class rules, then the inline style. ApplySelector overwrites
// a property's slot, so a later source wins; for example, an inline color beats a class color.
// Chained rules go after all simple ones whatever their specificity. With arhoIgnoreCSS every slot
// stays null, so ApplyValues sets nothing.
void TDvkReadHTML::ComputeCSS(const TXpgHtmlDOMNode& ANode) {
    // Text gathered so far is emitted before the state changes, so it keeps the formatting that
    // was in force when it was read.
    FlushText();
    // The slots are cleared before FInline is released, so no slot is left pointing into the
    // previous element's inline properties.
    FCSSProps.fill(nullptr);
    FPseudoCSS.clear();
    FFirstLetter = nullptr;
    FInline.reset();
    FNotDispElem = false;
    FAbsElement = false;
    if (!Has(TDvkReadHtmlOption::arhoIgnoreCSS)) {
        std::vector<TDvxCSSSelector*> chained;
        const UString& tag = ANode.FQName;
        LookUpSelectors(tag, ANode, chained);
        // Only the first kMaxClasses names are used. For each name the sheet is asked for
        // "tag.class" first, and only if that is absent for ".class", so only one of the two lists
        // is walked.
        for (const UString& name : SpaceSeparated(ANode.FAttributes.FindValue(u"class"), kMaxClasses)) {
            const UString qualified = tag + u'.' + name;
            LookUpSelectors(FCSS.GetSelector(qualified) ? qualified : u'.' + name, ANode, chained);
        }
        // Only the first space-separated word of the id attribute is used.
        for (const UString& id : SpaceSeparated(ANode.FAttributes.FindValue(u"id"), 1)) {
            const UString qualified = tag + u'#' + id;
            LookUpSelectors(FCSS.GetSelector(qualified) ? qualified : u'#' + id, ANode, chained);
        }
        // Chained rules are applied after every simple rule, so they win over those rules.
        for (const TDvxCSSSelector* selector : chained)
            ApplySelector(*selector);
        ApplyPseudoSelectors(ANode);
        // FInline keeps the parsed inline rule alive, because FCSSProps will hold pointers into
        // its properties.
        if (const UString style = ANode.FAttributes.FindValue(u"style"); !style.empty()) {
            FInline = ParseInlineCSS(style);
            ApplySelector(*FInline);
        }
    }
    // Runs even when CSS is ignored; in that case every slot is null and no branch fires.
    ApplyValues(ANode, FCSSProps);
}

// Walks every selector stored under AName through Linked(). A selector with a combinator must
// first match its chain. Pseudo-class selectors are set aside in FPseudoCSS, chained ones are
// collected in AChained for later, and plain ones are applied at once.
void TDvkReadHTML::LookUpSelectors(UStringView AName, const TXpgHtmlDOMNode& ANode,
                                   std::vector<TDvxCSSSelector*>& AChained) {
    for (TDvxCSSSelector* selector = FCSS.GetSelector(AName); selector; selector = selector->Linked()) {
        if (selector->Combinator() && !ChainMatches(selector->Combinator(), ANode)) continue;
        if (selector->FPseudo != TDvxCSSPseudoType::acptNone)
            FPseudoCSS.push_back(selector);
        else if (selector->Combinator())
            AChained.push_back(selector);
        else
            ApplySelector(*selector);
    }
}

// Walks from the step next to the subject leftwards through FParent. Child and adjacent-sibling
// steps move exactly once, to the parent or to the previous non-text sibling. Descendant and
// general-sibling steps keep moving until a node matches. The nearest match is taken and never
// revisited. Example: for "ul li" on an li inside ol inside ul, the walk goes from the li to the
// ol, which fails, then to the ul, which matches. Each move spends one unit of the shared
// FMatchBudget; once it is exhausted, every further match fails.
bool TDvkReadHTML::ChainMatches(const TDvxCSSCombinator* AStep, const TXpgHtmlDOMNode& ANode) {
    const TXpgHtmlDOMNode* current = &ANode;
    for (; AStep; AStep = AStep->FParent.get()) {
        const bool oneStep = AStep->FType == TDvxCSSCombinatorType::acctChild ||
                             AStep->FType == TDvxCSSCombinatorType::acctAdjSibling;
        const bool upwards = AStep->FType == TDvxCSSCombinatorType::acctChild ||
                             AStep->FType == TDvxCSSCombinatorType::acctDescendant;
        do {
            if (--FMatchBudget < 0) return false;
            current = upwards ? current->Parent() : current->PrevSiblingNotText();
        } while (current && !oneStep && !StepMatches(*AStep, *current));
        // Fails when the walk ran out of nodes, or when the single node reached by a one-move step
        // does not match.
        if (!current || !StepMatches(*AStep, *current)) return false;
    }
    return true;
}

// Stores pointers into the selector's own property list, indexed by PropId, so the selector must
// outlive the next reset of FCSSProps.
void TDvkReadHTML::ApplySelector(const TDvxCSSSelector& ASelector) {
    const TDvxCSSProperties& props = ASelector.Props();
    for (int i = 0; i < props.Count(); ++i) {
        const TDvxCSSPropValue& value = props.GetItems(i);
        FCSSProps[static_cast<size_t>(value.PropId)] = &value;
    }
}

// Only an a element with an href counts as a link. :hover and :visited take only their color, as
// the link's hover or visited color. :link applies the whole rule. :nth-child works only with a
// plain integer, compared one-based: li:nth-child(2) matches FIndex 1, while "2n+1" fails to parse
// and is ignored. :first-letter is kept in FFirstLetter. Every other pseudo-class is ignored.
void TDvkReadHTML::ApplyPseudoSelectors(const TXpgHtmlDOMNode& ANode) {
    const bool link = ANode.Is(dvxtA) && ANode.FAttributes.Find(u"href");
    for (const TDvxCSSSelector* selector : FPseudoCSS) {
        const TDvxCSSPropValue* color = selector->Props().Find(dvxcpCOLOR);
        switch (selector->FPseudo) {
        case TDvxCSSPseudoType::acptHover:
            if (link && IsColor(color)) FCurrCHPX->SetColorHLinkHoover(static_cast<uint32_t>(color->ValInt));
            break;
        case TDvxCSSPseudoType::acptVisited:
            if (link && IsColor(color)) FCurrCHPX->SetColorHLinkVisited(static_cast<uint32_t>(color->ValInt));
            break;
        case TDvxCSSPseudoType::acptLink:
            if (link) ApplySelector(*selector);
            break;
        case TDvxCSSPseudoType::acptNthChild: {
            int32_t n = 0;
            if (XpgTryStrToInt(XpgTrim(selector->FArgument), n) && n == ANode.FIndex + 1)
                ApplySelector(*selector);
            break;
        }
        case TDvxCSSPseudoType::acptFirstLetter:
            FFirstLetter = selector;
            break;
        case TDvxCSSPseudoType::acptNone:
        case TDvxCSSPseudoType::acptActive:
        case TDvxCSSPseudoType::acptChecked:
        case TDvxCSSPseudoType::acptDisabled:
        case TDvxCSSPseudoType::acptEmpty:
        case TDvxCSSPseudoType::acptEnabled:
        case TDvxCSSPseudoType::acptFirstChild:
        case TDvxCSSPseudoType::acptFirstOfType:
        case TDvxCSSPseudoType::acptFocus:
        case TDvxCSSPseudoType::acptInRange:
        case TDvxCSSPseudoType::acptInvalid:
        case TDvxCSSPseudoType::acptLang:
        case TDvxCSSPseudoType::acptLastChild:
        case TDvxCSSPseudoType::acptLastOfType:
        case TDvxCSSPseudoType::acptNthLastChild:
        case TDvxCSSPseudoType::acptNthLastOfType:
        case TDvxCSSPseudoType::acptNthOfType:
        case TDvxCSSPseudoType::acptOnlyOfType:
        case TDvxCSSPseudoType::acptOnlyChild:
        case TDvxCSSPseudoType::acptOptional:
        case TDvxCSSPseudoType::acptOutOfRange:
        case TDvxCSSPseudoType::acptReadOnly:
        case TDvxCSSPseudoType::acptRequired:
        case TDvxCSSPseudoType::acptRoot:
        case TDvxCSSPseudoType::acptTarget:
        case TDvxCSSPseudoType::acptValid:
        case TDvxCSSPseudoType::acptFirstLine:
        case TDvxCSSPseudoType::acptBefore:
        case TDvxCSSPseudoType::acptAfter:
            break;
        }
    }
}

// Turns the chosen slots into character, paragraph and border state. A slot that is null leaves
// the inherited state untouched.
void TDvkReadHTML::ApplyValues(const TXpgHtmlDOMNode& ANode, const TPropValues& AValues) {
    auto value = [&AValues](TDvxCSSProp AProp) { return AValues[static_cast<size_t>(AProp)]; };
    TDvkCHPX& chpx = *FCurrCHPX;
    TDvkPAPX& papx = *FCurrPAPX;
    // td is excluded because cells take their fill in ReadCell. A span gets a character fill; any
    // other element shades its paragraph.
    if (const TDvxCSSPropValue* v = value(dvxcpBACKGROUND_COLOR); IsColor(v) && !ANode.Is(dvxtTD)) {
        if (ANode.Is(dvxtSPAN))
            chpx.SetFillColor(static_cast<uint32_t>(v->ValInt));
        else
            papx.SetColor(static_cast<uint32_t>(v->ValInt));
    }
    // Any weight value sets bold either on or off, so "normal" clears bold inherited from a
    // parent.
    if (const TDvxCSSPropValue* v = value(dvxcpFONT_WEIGHT)) chpx.SetBold(IsBoldKeyword(v->ValUnit));
    if (const TDvxCSSPropValue* v = value(dvxcpFONT_STYLE)) chpx.SetItalic(v->ValUnit == dvxcvITALIC);
    // Only single keywords are handled: none clears both underline and strike-through, and
    // overline changes nothing.
    if (const TDvxCSSPropValue* v = value(dvxcpTEXT_DECORATION)) {
        if (v->ValUnit == dvxcvLINE_THROUGH) chpx.SetStrikeThrough(true);
        if (v->ValUnit == dvxcvUNDERLINE) chpx.SetUnderline(TDvkChpUnderline::dvxcuSingle);
        if (v->ValUnit == dvxcvNONE) {
            chpx.SetUnderline(TDvkChpUnderline::dvxcuNone);
            chpx.SetStrikeThrough(false);
        }
    }
    if (const TDvxCSSPropValue* v = value(dvxcpFONT_SIZE); IsNumber(v)) {
        const double size = ToPoints(*v);
        // Sizes outside the range (0, 1638] points are dropped, and the inherited size stays.
        if (size > 0 && size <= 1638) chpx.SetSize(size);
    }
    if (const TDvxCSSPropValue* v = value(dvxcpFONT_FAMILY); v && !v->ValStr.empty()) {
        if (const UString family = FirstFamily(v->ValStr); !family.empty()) chpx.SetFontName(family);
    }
    if (const TDvxCSSPropValue* v = value(dvxcpCOLOR); IsColor(v))
        chpx.SetColor(static_cast<uint32_t>(v->ValInt));
    // lowercase is mapped to small caps and uppercase to all caps. capitalize and none set
    // nothing.
    if (const TDvxCSSPropValue* v = value(dvxcpTEXT_TRANSFORM)) {
        if (v->ValUnit == dvxcvLOWERCASE) chpx.SetSmallCaps(true);
        if (v->ValUnit == dvxcvUPPERCASE) chpx.SetAllCaps(true);
    }
    if (const TDvxCSSPropValue* v = value(dvxcpTEXT_ALIGN)) {
        // Any keyword other than center, justify or right gives left alignment.
        TDvkPapTextAlign align = TDvkPapTextAlign::dvxptaLeft;
        if (v->ValUnit == dvxcvCENTER) align = TDvkPapTextAlign::dvxptaCenter;
        if (v->ValUnit == dvxcvJUSTIFY) align = TDvkPapTextAlign::dvxptaJustify;
        if (v->ValUnit == dvxcvRIGHT) align = TDvkPapTextAlign::dvxptaRight;
        papx.SetAlignment(align);
    }
    ApplyMargins(ANode, AValues);
    // A negative indent becomes a hanging indent of the same size; for example, -18pt gives a
    // hanging indent of 18. body is skipped.
    if (const TDvxCSSPropValue* v = value(dvxcpTEXT_INDENT); IsNumber(v) && !ANode.Is(dvxtBODY)) {
        const double indent = ToPoints(*v);
        if (indent < 0)
            papx.SetIndentHanging(-indent);
        else
            papx.SetIndentFirstLine(indent);
    }
    // Only percentages are used: 150% gives a spacing of 1.5.
    if (const TDvxCSSPropValue* v = value(dvxcpLINE_HEIGHT); IsPercent(v))
        papx.SetLineSpacing(CSSNumberOf(*v) / 100);
    ApplyBorderValues(AValues);
    if (const TDvxCSSPropValue* v = value(dvxcpPOSITION);
        v && (v->ValUnit == dvxcvABSOLUTE || v->ValUnit == dvxcvFIXED))
        FAbsElement = Has(TDvkReadHtmlOption::arhoIgnoreAbsoluteElements);
    if (const TDvxCSSPropValue* v = value(dvxcpDISPLAY); v && v->ValUnit == dvxcvNONE) FNotDispElem = true;
}

// Percentage margins are skipped, because IsNumber rejects them. On body, non-negative margins
// become section margins, and only when ModifyLayout allows it. On other elements, left and right
// margins become paragraph indents, and top and bottom margins become spacing before and after.
void TDvkReadHTML::ApplyMargins(const TXpgHtmlDOMNode& ANode, const TPropValues& AValues) {
    const TDvxCSSProp sides[] = {dvxcpMARGIN_LEFT, dvxcpMARGIN_TOP, dvxcpMARGIN_RIGHT, dvxcpMARGIN_BOTTOM};
    for (TDvxCSSProp side : sides) {
        const TDvxCSSPropValue* v = AValues[static_cast<size_t>(side)];
        if (!IsNumber(v)) continue;
        const double points = ToPoints(*v);
        if (ANode.Is(dvxtBODY)) {
            if (!ModifyLayout() || points < 0) continue;
            TDvkSEP& sep = *FDoc->SEP();
            if (side == dvxcpMARGIN_LEFT) sep.SetMargLeft(points);
            if (side == dvxcpMARGIN_TOP) sep.SetMargTop(points);
            if (side == dvxcpMARGIN_RIGHT) sep.SetMargRight(points);
            if (side == dvxcpMARGIN_BOTTOM) sep.SetMargBottom(points);
            continue;
        }
        if (side == dvxcpMARGIN_LEFT) FCurrPAPX->SetIndentLeft(points);
        if (side == dvxcpMARGIN_TOP) FCurrPAPX->SetSpaceBefore(points);
        if (side == dvxcpMARGIN_RIGHT) FCurrPAPX->SetIndentRight(points);
        if (side == dvxcpMARGIN_BOTTOM) FCurrPAPX->SetSpaceAfter(points);
    }
}

// Works in three passes: the one-to-four-value shorthands, then the per-side properties, which
// override them, then padding. FCurrBrdrs.DeleteNil() runs once all passes are done.
void TDvkReadHTML::ApplyBorderValues(const TPropValues& AValues) {
    auto value = [&AValues](TDvxCSSProp AProp) { return AValues[static_cast<size_t>(AProp)]; };
    // Sides in the order of the CSS shorthands: top, right, bottom, left.
    TDvkDocPropBorder* (TDvkDocPropBorders::*const adders[4])() = {
        &TDvkDocPropBorders::AddTop, &TDvkDocPropBorders::AddRight, &TDvkDocPropBorders::AddBottom,
        &TDvkDocPropBorders::AddLeft};
    // Ignores widths that are not numbers, so percentages leave the width unchanged.
    auto setWidth = [this](TDvkDocPropBorder& ABorder, const TDvxCSSPropValue& AValue) {
        if (IsNumber(&AValue)) ABorder.SetWidth(ToPoints(AValue));
    };
    auto setColor = [](TDvkDocPropBorder& ABorder, const TDvxCSSPropValue& AValue) {
        if (IsColor(&AValue)) ABorder.SetColor(static_cast<uint32_t>(AValue.ValInt));
    };
    auto setStyle = [](TDvkDocPropBorder& ABorder, const TDvxCSSPropValue& AValue) {
        // Applied to any value; a keyword that is not a style gives no border.
        ABorder.SetStyle(BorderStyleOf(AValue.ValUnit));
    };
    // One to four values of border-width, -color or -style, spread over the sides in the CSS manner.
    auto spread = [&](TDvxCSSProp AFirst, const auto& ASet) {
        const TDvxCSSPropValue* parts[4];
        int count = 0;
        for (int i = 0; i < 4; ++i)
            if ((parts[i] = value(static_cast<TDvxCSSProp>(static_cast<int>(AFirst) + i)))) count = i + 1;
        if (count == 0) return;
        static constexpr int kFrom[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
        for (int side = 0; side < 4; ++side) {
            const TDvxCSSPropValue* part = parts[kFrom[count - 1][side]];
            TDvkDocPropBorder* border = (FCurrBrdrs.*adders[side])();
            if (part) ASet(*border, *part);
        }
    };
    spread(dvxcpBORDER_ALL_WIDTH_1, setWidth);
    spread(dvxcpBORDER_ALL_COLOR_1, setColor);
    spread(dvxcpBORDER_ALL_STYLE_1, setStyle);
    struct TSide {
        int Adder;
        TDvxCSSProp Width, Color, Style, Padding;
    };
    static constexpr TSide kSides[] = {
        {0, dvxcpBORDER_TOP_WIDTH, dvxcpBORDER_TOP_COLOR, dvxcpBORDER_TOP_STYLE, dvxcpPADDING_TOP},
        {1, dvxcpBORDER_RIGHT_WIDTH, dvxcpBORDER_RIGHT_COLOR, dvxcpBORDER_RIGHT_STYLE, dvxcpPADDING_RIGHT},
        {2, dvxcpBORDER_BOTTOM_WIDTH, dvxcpBORDER_BOTTOM_COLOR, dvxcpBORDER_BOTTOM_STYLE,
         dvxcpPADDING_BOTTOM},
        {3, dvxcpBORDER_LEFT_WIDTH, dvxcpBORDER_LEFT_COLOR, dvxcpBORDER_LEFT_STYLE, dvxcpPADDING_LEFT}};
    for (const TSide& side : kSides) {
        const TDvxCSSPropValue* width = value(side.Width);
        const TDvxCSSPropValue* color = value(side.Color);
        const TDvxCSSPropValue* style = value(side.Style);
        // A side with no per-side property is skipped, so no border is added for it in this pass.
        if (!width && !color && !style) continue;
        TDvkDocPropBorder& border = *(FCurrBrdrs.*adders[side.Adder])();
        if (width) setWidth(border, *width);
        if (color) setColor(border, *color);
        if (style) setStyle(border, *style);
    }
    bool padded = false;
    // Percentage padding also counts here, but the loop below sets the space only for numeric
    // padding.
    for (const TSide& side : kSides)
        padded = padded || IsNumber(value(side.Padding)) || IsPercent(value(side.Padding));
    // Once any side has padding, the border of every side is fetched. A numeric padding sets that
    // border's space, and the left and right paddings also shift the paragraph's left and right
    // indents. Example: padding-left 6pt on a left indent of 10 gives 16.
    if (padded) {
        for (const TSide& side : kSides) {
            TDvkDocPropBorder& border = *(FCurrBrdrs.*adders[side.Adder])();
            const TDvxCSSPropValue* padding = value(side.Padding);
            if (!IsNumber(padding)) continue;
            const double points = ToPoints(*padding);
            border.SetSpace(points);
            if (side.Padding == dvxcpPADDING_LEFT) FCurrPAPX->SetIndentLeft(FCurrPAPX->IndentLeft() + points);
            if (side.Padding == dvxcpPADDING_RIGHT)
                FCurrPAPX->SetIndentRight(FCurrPAPX->IndentRight() - points);
        }
    }
    FCurrBrdrs.DeleteNil();
}
