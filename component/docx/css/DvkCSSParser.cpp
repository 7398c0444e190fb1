/*
 * Parses CSS text into selectors and their properties for the document conversion. Bytes are
 * decoded (a UTF-8 byte-order mark is dropped, and bytes that are not valid UTF-8 are read as
 * Windows-1252), comments and "<!--"/"-->" markers are cleaned away, at-rules are skipped, and
 * each "selectors { declarations }" rule is split. Each comma-separated selector is registered
 * with FCSS, and the later ones share the properties of the first. FCurrSel is the shared state:
 * it points at the selector that receives declarations, so ParseProperty, ParseMulti,
 * ParseBackground and ParseFont are only reached while it is set. ParseInline reads a style
 * attribute into a stand-alone selector, and two helpers convert CSS lengths to points.
 */
#include "component/docx/css/DvkCSSParser.h"

#include <cmath>

#include "component/common/AsciiCase.h"
#include "component/docx/css/DvkCSSTokens.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgStream.h"

using enum TDvxCSSProp;
using enum TDvxCSSValue;
using enum TDvxCSSUnit;

namespace {

// White space counts as a combinator (the descendant one), so any run of these characters
// separates two selector steps.
bool IsCombinatorChar(char16_t c) {
    return IsCSSSpace(c) || c == u'>' || c == u'+' || c == u'~';
}

bool IsAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Comments go ("/*" up to the first "*/" after it; an unterminated one stays with what follows), and
// so do the "<!--" and "-->" markers around a style sheet.
UString CleanText(UStringView AText) {
    UString text;
    text.reserve(AText.size());
    size_t from = 0;
    for (;;) {
        const size_t start = AText.find(u"/*", from);
        const size_t end = start == UStringView::npos ? start : AText.find(u"*/", start + 2);
        if (end == UStringView::npos) {
            text.append(AText.substr(from));
            break;
        }
        text.append(AText.substr(from, start - from));
        from = end + 2;
    }
    // Each marker becomes as many spaces as it has characters rather than being removed, so the
    // text on either side stays apart. The search resumes at the spaces just written, which cannot
    // match again.
    for (UStringView marker : {UStringView(u"<!--"), UStringView(u"-->")})
        for (size_t at = text.find(marker); at != UString::npos; at = text.find(marker, at))
            text.replace(at, marker.size(), marker.size(), u' ');
    return text;
}

// Past an at-rule: its ";" or its block with the blocks nested in it.
size_t SkipAtRule(UStringView AText, size_t AFrom) {
    // "@import x;" ends after its ";". For "@media print { p { } }" the depth rises to 2 and the
    // scan returns after the "}" that brings it back to 0. An unbalanced block consumes the rest
    // of the text.
    const size_t stop = AText.find_first_of(u";{", AFrom);
    if (stop == UStringView::npos) return AText.size();
    if (AText[stop] == u';') return stop + 1;
    int depth = 0;
    for (size_t i = stop; i < AText.size(); ++i) {
        if (AText[i] == u'{') {
            ++depth;
        } else if (AText[i] == u'}' && --depth == 0) {
            return i + 1;
        }
    }
    return AText.size();
}

// The kind of a simple selector by its last "#" or ".".
TDvxCSSSelectorType KindOf(UStringView APart, size_t& AMark) {
    // Only the last mark decides. "p.note" gives acstElementClass, ".note" gives acstClass, "p"
    // gives acstElement, and "a#x.y" gives acstElementClass because the "." comes after the "#".
    AMark = APart.find_last_of(u"#.");
    if (AMark == UStringView::npos) return TDvxCSSSelectorType::acstElement;
    const bool hash = APart[AMark] == u'#';
    if (AMark == 0) return hash ? TDvxCSSSelectorType::acstId : TDvxCSSSelectorType::acstClass;
    return hash ? TDvxCSSSelectorType::acstElementId : TDvxCSSSelectorType::acstElementClass;
}

struct TSelectorParts {
    std::vector<std::pair<UString, char16_t>> Left; // the steps left of the subject, leftmost first
    UString Subject;
};

// "div > p.note": steps ("div", '>') and the subject "p.note"; white space around a combinator is
// part of it.
TSelectorParts SplitSelector(UStringView ASelector) {
    TSelectorParts parts;
    size_t i = 0;
    while (i < ASelector.size()) {
        if (!IsCombinatorChar(ASelector[i])) {
            parts.Subject.push_back(ASelector[i++]);
            continue;
        }
        // The last non-space character in the run wins, so "a > + b" joins with '+', and a run of
        // spaces alone joins with ' '.
        char16_t comb = u' ';
        for (; i < ASelector.size() && IsCombinatorChar(ASelector[i]); ++i)
            if (!IsCSSSpace(ASelector[i])) comb = ASelector[i];
        // A combinator with no step before it, as in "> p", is dropped. A trailing combinator
        // leaves Subject empty, which AddSelector rejects.
        if (!parts.Subject.empty()) parts.Left.emplace_back(std::move(parts.Subject), comb);
        parts.Subject.clear();
    }
    return parts;
}

} // namespace

void TDvxCSSParser::AddError(const UString& AText) {
    // FError is set even when no error list is attached.
    FError = true;
    if (FErrorList) FErrorList->push_back(AText);
}

void TDvxCSSParser::Parse(UStringView AText) {
    FCurrSel = nullptr;
    FError = false;
    // Trimming comes before comment removal, so white space left where a comment stood at either
    // end is still skipped by the loop below.
    const UString text = CleanText(XpgTrim(AText));
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsCSSSpace(text[pos]))
            ++pos;
        if (pos >= text.size()) break;
        if (text[pos] == u'@') {
            pos = SkipAtRule(text, pos);
            continue;
        }
        // A rule ends at the first "}" after its start, so braces nested inside a plain rule are
        // not matched as blocks.
        const size_t close = text.find(u'}', pos);
        if (close == UString::npos) break; // text after the last "}" is no rule
        const UStringView rule = UStringView(text).substr(pos, close - pos);
        const size_t open = rule.find(u'{');
        // A chunk before a "}" with no "{" in it is dropped whole.
        if (open != UStringView::npos) ParseRule(rule.substr(0, open), rule.substr(open + 1));
        pos = close + 1;
    }
    FCurrSel = nullptr;
}

void TDvxCSSParser::ParseRule(UStringView ASelectors, UStringView ADeclarations) {
    // Without a style sheet nothing is registered. ParseInlineCSS relies on this path never being
    // taken.
    if (!FCSS) return;
    const UString list = AsciiLowerCase(XpgTrim(ASelectors));
    TDvxCSSSelector* first = nullptr;
    size_t from = 0;
    // Using "<=" makes the piece after the last comma count too. "a,,b" yields "a" and "b", and
    // the empty piece is skipped.
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(u',', from), list.size());
        const UString selector = XpgTrim(UStringView(list).substr(from, comma - from));
        if (!selector.empty())
            if (TDvxCSSSelector* added = AddSelector(selector, first); added && !first) first = added;
        from = comma + 1;
    }
    // When no selector in the list could be added, the declarations are not read.
    if (!first) return;
    FCurrSel = first;
    ParseDeclarations(XpgTrim(ADeclarations));
    FCurrSel = nullptr;
}

TDvxCSSSelector* TDvxCSSParser::AddSelector(UStringView ASelector, TDvxCSSSelector* APropsOwner) {
    TSelectorParts parts = SplitSelector(ASelector);
    if (parts.Subject.empty()) return nullptr;
    // Too long a chain of steps is refused as a whole, with an error, rather than cut short.
    if (parts.Left.size() > static_cast<size_t>(kMaxSteps)) {
        AddError(u"Selector has too many steps: " + UString(ASelector));
        return nullptr;
    }
    const UString& subject = parts.Subject;
    UString name = subject;
    TDvxCSSPseudoType pseudo = TDvxCSSPseudoType::acptNone;
    UString argument;
    const size_t colon = subject.rfind(u':');
    // "li:nth-child(2)" gives pseudo "nth-child", argument "2" and name "li". A colon at position
    // 0 is not read as a pseudo-class, so ":hover" stays a plain name. An unknown pseudo-class
    // drops the selector.
    if (colon != UString::npos && colon > 0) {
        UString pseudoName = subject.substr(colon + 1);
        const size_t paren = pseudoName.find(u'(');
        if (paren != UString::npos) {
            const size_t close = pseudoName.find(u')', paren);
            argument =
                pseudoName.substr(paren + 1, close == UString::npos ? UString::npos : close - paren - 1);
            pseudoName.resize(paren);
        }
        pseudo = CSSPseudoByName(pseudoName);
        if (pseudo == TDvxCSSPseudoType::acptNone) return nullptr;
        name = subject.substr(0, colon);
    } else {
        const size_t bracket = subject.find(u'[');
        // The selector is dropped only for a "[...]" after the first character. Otherwise the
        // brackets stay in the name.
        if (bracket != UString::npos && bracket > 0 && subject.find(u']', bracket) != UString::npos)
            return nullptr; // attribute tests are not supported
    }
    TDvxCSSSelector* selector = FCSS->AddSelector(name, APropsOwner);
    if (!selector) return nullptr;
    selector->FPseudo = pseudo;
    selector->FArgument = argument;
    TDvxCSSCombinator* step = nullptr;
    // Steps are attached from the one nearest the subject outwards. For "ul li > a", "li" is added
    // to the selector with '>', then "ul" is added as its parent with ' '.
    for (auto it = parts.Left.rbegin(); it != parts.Left.rend(); ++it) {
        step = step ? step->AddParent(it->second) : selector->AddCombinator(it->second);
        const UString& part = it->first;
        size_t mark = 0;
        step->FSelType = KindOf(part, mark);
        if (step->FSelType == TDvxCSSSelectorType::acstId ||
            step->FSelType == TDvxCSSSelectorType::acstClass) {
            step->FName = part.substr(1);
            continue;
        }
        step->FName = part;
        // The tag is the text before the first mark. An unknown tag records an error but the step
        // is kept.
        const UString element = part.substr(0, part.find_first_of(u"#."));
        step->FHasTag = HtmlTagByName(element, step->FTag);
        if (!step->FHasTag) AddError(u"Unknown Element: " + element);
    }
    return selector;
}

void TDvxCSSParser::ParseDeclarations(UStringView AText) {
    size_t from = 0;
    // Declarations split like selector lists, so a final declaration with no ";" is still read.
    while (from <= AText.size()) {
        const size_t semi = std::min(AText.find(u';', from), AText.size());
        UString declaration = XpgTrim(AText.substr(from, semi - from));
        from = semi + 1;
        constexpr UStringView kImportant = u"!important";
        // "!important" is removed in any letter case and is not recorded.
        if (declaration.size() >= kImportant.size() &&
            SameIgnoringAsciiCase(UStringView(declaration).substr(declaration.size() - kImportant.size()),
                                  kImportant))
            declaration = XpgTrim(UStringView(declaration).substr(0, declaration.size() - kImportant.size()));
        const size_t colon = declaration.find(u':');
        if (colon == UString::npos) continue;
        const UString name = XpgTrim(UStringView(declaration).substr(0, colon));
        const UString value = XpgTrim(UStringView(declaration).substr(colon + 1));
        // A name must start with an ASCII letter or digit, so hacks such as "*zoom" or "-moz-x"
        // are passed over. Unknown names are ignored without an error.
        if (name.empty() || value.empty() || !IsAsciiAlnum(name[0])) continue;
        const TDvxCSSProp prop = TDvxCSSPropNames::Find(name);
        if (prop != dvxcpUNDEFINED) ParseProperty(prop, value);
    }
}

namespace {

// Writes one token into the property list by its kind. AMultiId is the shorthand the value belongs
// to, or dvxcpNONE. Keywords are stored as integers keyed by their own id, and shapes and URL
// lists are not stored.
void Store(TDvxCSSProperties& AProps, TDvxCSSProp AMultiId, TDvxCSSProp AProp, const TDvxCSSToken& AToken) {
    switch (AToken.Id) {
    case dvxcvCOLOR:
        AProps.AddColor(AMultiId, AProp, AToken.Color);
        return;
    case dvxcvLENGTH:
        AProps.AddFloat(AMultiId, AProp, AToken.Unit, dvxcvLENGTH, AToken.Number);
        return;
    case dvxcvPERCENT:
        AProps.AddFloat(AMultiId, AProp, dvxcuNone, dvxcvPERCENT, AToken.Number);
        return;
    case dvxcvFLOAT:
        AProps.AddFloat(AMultiId, AProp, dvxcuNone, dvxcvDEFAULTVAL, AToken.Number);
        return;
    case dvxcvZERO:
        AProps.AddInteger(AMultiId, AProp, dvxcvDEFAULTVAL, 0);
        return;
    case dvxcvSTRINGLIST:
        AProps.AddStrings(AMultiId, AProp, AToken.Text);
        return;
    case dvxcvURL:
    case dvxcvSTRING:
        AProps.AddString(AMultiId, AProp, AToken.Text);
        return;
    case dvxcvSHAPE:
    case dvxcvURLLIST:
        return;
    default:
        AProps.AddInteger(AMultiId, AProp, AToken.Id, 0);
        return;
    }
}

bool IsBoldWeight(const TDvxCSSToken& AToken) {
    switch (AToken.Id) {
    case dvxcvBOLD:
    case dvxcvBOLDER:
    case dvxcv600:
    case dvxcv700:
    case dvxcv800:
    case dvxcv900:
        return true;
    case dvxcvFLOAT: {
        // A bare number is rounded first, so 700.4 counts as bold and 650 does not.
        const double weight = std::nearbyint(AToken.Number);
        return weight == 600 || weight == 700 || weight == 800 || weight == 900;
    }
    default:
        return false;
    }
}

} // namespace

void TDvxCSSParser::ParseProperty(TDvxCSSProp AProp, const UString& AValue) {
    const TDvxCSSPropType kind = TDvxCSSPropNames::ValType(AProp);
    // The property type is overwritten by every declaration, so it holds the type of the last one
    // read.
    FCurrSel->FPropType = kind;
    switch (kind) {
    case TDvxCSSPropType::dvxcptSIMPLE: {
        TDvxCSSToken token = ParseCSSToken(AValue);
        // "400" reads as a font weight first; a property that takes numbers and no weights takes the number.
        if (token.Id >= dvxcv100 && token.Id <= dvxcv900 && !TDvxCSSPropNames::WantThis(AProp, token.Id) &&
            TDvxCSSPropNames::WantThis(AProp, dvxcvFLOAT))
            token.Id = dvxcvFLOAT;
        // A value the property does not accept is reported by name and not stored.
        if (TDvxCSSPropNames::WantThis(AProp, token.Id))
            Store(FCurrSel->Props(), dvxcpNONE, AProp, token);
        else
            AddError(u"Unknown value " + AValue + u" for property " +
                     XpgLatin1ToString(TDvxCSSPropNames::Name(AProp)));
        return;
    }
    case TDvxCSSPropType::dvxcptMULTI:
        ParseMulti(AProp, AValue);
        return;
    case TDvxCSSPropType::dvxcptCOMPLEX:
        if (AProp == dvxcpBACKGROUND) ParseBackground(AValue);
        if (AProp == dvxcpFONT) ParseFont(AValue);
        return;
    case TDvxCSSPropType::dvxcptUNKNOWN:
    case TDvxCSSPropType::dvxcptUNUSED:
        return;
    }
}

void TDvxCSSParser::ParseMulti(TDvxCSSProp AProp, const UString& AValue) {
    TDvxCSSProperties& props = FCurrSel->Props();
    // The shorthand itself is recorded first, before any of its parts.
    props.AddInteger(AProp, AProp, dvxcvDEFAULTVAL, 0);
    const int parts = TDvxCSSPropNames::ValCount(AProp);
    std::vector<bool> filled(static_cast<size_t>(parts), false);
    UStringView rest = AValue;
    while (!rest.empty()) {
        const UStringView text = TakeCSSToken(rest);
        if (text.empty()) continue;
        const TDvxCSSToken token = ParseCSSToken(text);
        // Each token fills the first part that is still empty and accepts its kind, so tokens may
        // come in any order. A token that no empty part accepts is reported and skipped.
        int part = 0;
        while (part < parts &&
               (filled[static_cast<size_t>(part)] ||
                !TDvxCSSPropNames::WantThis(TDvxCSSPropNames::MultiValType(AProp, part), token.Id)))
            ++part;
        if (part == parts) {
            AddError(u"Multi prop " + XpgLatin1ToString(TDvxCSSPropNames::Name(AProp)) +
                     u" has missmatch value " + UString(text));
            continue;
        }
        filled[static_cast<size_t>(part)] = true;
        Store(props, AProp, TDvxCSSPropNames::MultiValType(AProp, part), token);
    }
}

void TDvxCSSParser::ParseBackground(const UString& AValue) {
    TDvxCSSProperties& props = FCurrSel->Props();
    UStringView rest = AValue;
    // Only the first token is read, as the background colour whatever its kind. The rest of the
    // value is ignored, and an empty string is then recorded under background.
    const UStringView first = TakeCSSToken(rest);
    if (!first.empty()) Store(props, dvxcpNONE, dvxcpBACKGROUND_COLOR, ParseCSSToken(first));
    props.AddString(dvxcpNONE, dvxcpBACKGROUND, UString());
}

void TDvxCSSParser::ParseFont(const UString& AValue) {
    TDvxCSSProperties& props = FCurrSel->Props();
    props.AddInteger(dvxcpFONT, dvxcpFONT, dvxcvDEFAULTVAL, 0);
    UStringView rest = AValue;
    while (!rest.empty()) {
        const UStringView text = TakeCSSToken(rest);
        if (text.empty()) continue;
        const TDvxCSSToken token = ParseCSSToken(text);
        if (IsBoldWeight(token)) {
            props.AddInteger(dvxcpFONT, dvxcpFONT_WEIGHT, dvxcvBOLD, 0);
        } else if (token.Id == dvxcvITALIC) {
            props.AddInteger(dvxcpFONT, dvxcpFONT_STYLE, dvxcvITALIC, 0);
        } else if (token.Id == dvxcvSTRINGLIST) {
            // A family list takes the rest of the value, so nothing after it is read.
            props.AddStrings(dvxcpFONT, dvxcpFONT_FAMILY,
                             rest.empty() ? UString(text) : UString(text) + u' ' + UString(rest));
            return;
        } else if (token.Id == dvxcvSTRING) {
            // "12pt/14pt" is split at the "/", and only the part before it is stored, and only
            // when it reads as a length. A string with no "/", or one that starts with it, is
            // taken as the family name.
            const size_t slash = text.find(u'/');
            if (slash == UString::npos || slash == 0) {
                props.AddString(dvxcpFONT, dvxcpFONT_FAMILY, token.Text);
                continue;
            }
            const TDvxCSSToken size = ParseCSSToken(text.substr(0, slash));
            if (size.Id == dvxcvLENGTH) Store(props, dvxcpFONT, dvxcpFONT_SIZE, size);
        }
    }
}

std::unique_ptr<TDvxCSSSelector> TDvxCSSParser::ParseInline(UStringView AValue) {
    // The selector is not registered with any style sheet. It belongs only to the caller.
    auto selector = std::make_unique<TDvxCSSSelector>(u"inline");
    FCurrSel = selector.get();
    FError = false;
    ParseDeclarations(XpgTrim(AValue));
    FCurrSel = nullptr;
    return selector;
}

void TDvxCSSParser::LoadFromBytes(std::string_view ABytes) {
    if (ABytes.starts_with("\xEF\xBB\xBF")) ABytes.remove_prefix(3);
    // Text that is not valid UTF-8 is decoded as Windows-1252.
    Parse(IsValidUtf8(ABytes) ? FromUtf8(ABytes) : XpgCodePageToString(1252, ABytes));
}

void TDvxCSSParser::LoadFromStream(TXpgStream& AStream) {
    LoadFromBytes(XpgReadAll(AStream));
}

void TDvxCSSParser::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}

std::unique_ptr<TDvxCSSSelector> ParseInlineCSS(UStringView AText) {
    TDvxCSSParser parser(nullptr);
    return parser.ParseInline(AText);
}

// Results are in points at 72 per inch. For example, 2.54cm gives 72, 12px at resolution 96 gives
// 9, an ex is taken as half the font size, and a pica is 12. Pixels pass through unchanged when
// the resolution is not positive.
double CSSLengthToPoints(TDvxCSSUnit AUnit, double AResolution, double AFontSize, double AValue) {
    switch (AUnit) {
    case dvxcuIN:
        return AValue * 72;
    case dvxcuCM:
        return AValue / 2.54 * 72;
    case dvxcuMM:
        return AValue / 25.4 * 72;
    case dvxcuEM:
        return AValue * AFontSize;
    case dvxcuEX:
        return AValue * AFontSize / 2;
    case dvxcuPica:
        return AValue * 12;
    case dvxcuPX:
        return AResolution > 0 ? AValue / AResolution * 72 : AValue;
    case dvxcuNone:
    case dvxcuPercent:
    case dvxcuPT:
    case dvxcuColorName:
    case dvxcuRGB:
    case dvxcuRGBPercent:
    case dvxcuHex:
        return AValue;
    }
    return AValue;
}

double CSSValueToPoints(const TDvxCSSPropSize& ASize) {
    // em, ex and px values are returned as stored, unconverted. Every other unit is converted at
    // 96 per inch, and the font size of 0 plays no part in those units.
    if (ASize.Unit_ == dvxcuEM || ASize.Unit_ == dvxcuEX || ASize.Unit_ == dvxcuPX) return ASize.Value;
    return CSSLengthToPoints(ASize.Unit_, 96, 0, ASize.Value);
}
