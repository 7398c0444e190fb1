/*
 * Reads VML numbers and lengths from attribute text. Lengths become points. TrimXmlSpace strips
 * the ends, TryReadNumber parses a whole trimmed number, and VmlLengthToPoints splits a leading
 * number from its unit before scaling.
 */
#include "component/drawing/vml/VmlValues.h"

#include <charconv>
#include <cmath>

#include "component/common/AsciiCase.h"

namespace vml {

namespace {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

} // namespace

std::string_view TrimXmlSpace(std::string_view AText) {
    // Compares as unsigned bytes, so every control byte and space at either end goes, while UTF-8
    // bytes above 0x7F stay.
    while (!AText.empty() && uint8_t(AText.front()) <= ' ')
        AText.remove_prefix(1);
    while (!AText.empty() && uint8_t(AText.back()) <= ' ')
        AText.remove_suffix(1);
    return AText;
}

bool TryReadNumber(std::string_view AText, double& AValue) {
    AText = TrimXmlSpace(AText);
    if (AText.starts_with('+')) AText.remove_prefix(1);
    if (AText.empty()) return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(AText.data(), AText.data() + AText.size(), value);
    // The whole text must be used, so "12pt" fails; "inf" and "nan" parse but are refused as not
    // finite.
    if (ec != std::errc() || end != AText.data() + AText.size() || !std::isfinite(value)) return false;
    AValue = value;
    return true;
}

double VmlLengthToPoints(std::string_view AText, double ADefault) {
    size_t digits = 0;
    while (digits < AText.size() && IsNumberChar(AText[digits]))
        ++digits;
    double value = ADefault;
    if (digits > 0 && !TryReadNumber(AText.substr(0, digits), value)) value = ADefault;
    const std::string_view unit = AText.substr(digits);
    // Example: "2.5cm" gives 2.5 × 72 / 2.54 ≈ 70.9. With no digits the default is scaled too, so
    // "cm" alone yields ADefault × 72 / 2.54.
    if (SameIgnoringAsciiCase(unit, "cm")) return value * 72 / 2.54;
    if (SameIgnoringAsciiCase(unit, "mm")) return value * 7.2 / 2.54;
    if (SameIgnoringAsciiCase(unit, "in")) return value * 72;
    if (SameIgnoringAsciiCase(unit, "pc")) return value * 12;
    if (SameIgnoringAsciiCase(unit, "pt")) return value;
    // Example: "25400" has an empty unit and gives 2 points.
    return value / 12700;
}

} // namespace vml
