// A small CSS parser over the fixed tables of DvkCSSTypes: style sheets ("p.note { color: red }") into a
// TDvxCSS, and the declarations of a style attribute into one selector named "inline".
//
// Parsing never raises on bad CSS: each problem is recorded as a text (Error(), ErrorList) and the
// offending declaration, token or selector is skipped. Comments, the "<!--" and "-->" markers that hide
// a style sheet from old browsers, and at-rules ("@media ... { ... }", "@import ...;") are left out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/css/DvkCSSSelectors.h"

class TXpgStream;

class TDvxCSSParser {
public:
    // A selector list with more steps than this in one selector is skipped.
    static constexpr int kMaxSteps = 32;

    // ACSS receives the rules of Parse; it may be nullptr for a parser used only for inline styles.
    explicit TDvxCSSParser(TDvxCSS* ACSS) : FCSS(ACSS) {}

    void Parse(UStringView AText);
    // The bytes as UTF-8 when they are valid UTF-8 (a byte-order mark is dropped), else Windows-1252.
    void LoadFromBytes(std::string_view ABytes);
    void LoadFromStream(TXpgStream& AStream);
    void LoadFromFile(const std::string& AFilename);
    // The declarations of a style attribute, in a new selector named "inline" that the caller owns.
    std::unique_ptr<TDvxCSSSelector> ParseInline(UStringView AValue);
    void Clear() { FCurrSel = nullptr; }
    void ClearError() { FError = false; }

    bool Error() const { return FError; }
    // Texts of the problems met, when set; not owned.
    void SetErrorList(std::vector<UString>* AList) { FErrorList = AList; }

private:
    void ParseRule(UStringView ASelectors, UStringView ADeclarations);
    TDvxCSSSelector* AddSelector(UStringView ASelector, TDvxCSSSelector* APropsOwner);
    void ParseDeclarations(UStringView AText);
    void ParseProperty(TDvxCSSProp AProp, const UString& AValue);
    void ParseMulti(TDvxCSSProp AProp, const UString& AValue);
    void ParseBackground(const UString& AValue);
    void ParseFont(const UString& AValue);
    void AddError(const UString& AText);

    TDvxCSS* FCSS;                       // not owned
    TDvxCSSSelector* FCurrSel = nullptr; // the selector being filled
    bool FError = false;
    std::vector<UString>* FErrorList = nullptr;
};

// Parses a style attribute's declarations with a parser of its own.
std::unique_ptr<TDvxCSSSelector> ParseInlineCSS(UStringView AText);

// A length in points. AResolution is pixels per inch; em lengths use AFontSize and ex lengths half of it.
// Numbers without unit, percentages, points and colour units are returned unchanged.
double CSSLengthToPoints(TDvxCSSUnit AUnit, double AResolution, double AFontSize, double AValue);
// A length as the getters give it, converted like CSSLengthToPoints, except that em, ex and px lengths
// are returned unchanged.
double CSSValueToPoints(const TDvxCSSPropSize& ASize);
