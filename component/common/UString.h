// Text of the document component is UTF-16, so positions and lengths are code units.
#pragma once

#include <string>
#include <string_view>

using UString = std::u16string;
using UStringView = std::u16string_view;

// UTF-8 <-> UTF-16. Malformed input becomes U+FFFD; nothing throws.
UString FromUtf8(std::string_view text);
// Appends the decoded text; the string grows once, by exactly the decoded length.
void AppendFromUtf8(UString& out, std::string_view text);
std::string ToUtf8(UStringView text);

// prefix followed by text, built in one string (a character literal + a string makes GCC 12 warn
// falsely of overlapping copies in optimised builds).
UString Prefixed(char16_t prefix, UStringView text);

// Whether the bytes are well-formed UTF-8 (no overlongs, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
