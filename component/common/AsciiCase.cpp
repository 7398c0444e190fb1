/*
 * Lower-cases, upper-cases and compares 8-bit and UTF-16 text, changing only A-Z and a-z. Folded
 * copies the text and maps each code unit in place. SameFolded compares unit by unit without
 * building folded copies.
 */
#include "component/common/AsciiCase.h"

#include <algorithm>

namespace {

// The copy has the input's length, because each code unit maps to exactly one unit.
template <typename String, typename View, typename Fold> String Folded(View text, Fold fold) {
    String out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

// Texts of different lengths are unequal at once; otherwise e.g. "W:T" and "w:t" match, and "é"
// matches only itself.
template <typename View> bool SameFolded(View left, View right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](auto l, auto r) { return AsciiLower(l) == AsciiLower(r); });
}

} // namespace

UString AsciiLowerCase(UStringView text) {
    return Folded<UString>(text, AsciiLower<char16_t>);
}

UString AsciiUpperCase(UStringView text) {
    return Folded<UString>(text, AsciiUpper<char16_t>);
}

std::string AsciiLowerCase(std::string_view text) {
    return Folded<std::string>(text, AsciiLower<char>);
}

std::string AsciiUpperCase(std::string_view text) {
    return Folded<std::string>(text, AsciiUpper<char>);
}

bool SameIgnoringAsciiCase(UStringView left, UStringView right) {
    return SameFolded(left, right);
}

bool SameIgnoringAsciiCase(std::string_view left, std::string_view right) {
    return SameFolded(left, right);
}
