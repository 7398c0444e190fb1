// ASCII-only case folding: A-Z and a-z change, every other code unit compares by its value. Names in
// files (extensions, element names, style IDs, keys) are compared this way so that the result never
// depends on the user's locale.
#pragma once

#include <string>
#include <string_view>

#include "component/common/UString.h"

template <typename Char> constexpr Char AsciiLower(Char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c + ('a' - 'A')) : c;
}

template <typename Char> constexpr Char AsciiUpper(Char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - ('a' - 'A')) : c;
}

UString AsciiLowerCase(UStringView text);
UString AsciiUpperCase(UStringView text);
std::string AsciiLowerCase(std::string_view text);
std::string AsciiUpperCase(std::string_view text);

bool SameIgnoringAsciiCase(UStringView left, UStringView right);
bool SameIgnoringAsciiCase(std::string_view left, std::string_view right);
