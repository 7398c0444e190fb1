/*
 * Cuts names to a kept length without splitting a character. The UTF-8 Cut bounds bytes, the
 * UTF-16 Cut bounds code units, and Name uses both to decode only the kept part.
 */
#include "component/common/KeptNames.h"

UStringView TKeptNames::Cut(UStringView AText, size_t AMax) {
    if (AText.size() <= AMax) return AText;
    size_t size = AMax;
    // Cutting "ab" + U+1F600 at 3 would leave the high surrogate alone, so 2 units are kept.
    if (size > 0 && AText[size - 1] >= 0xD800 && AText[size - 1] <= 0xDBFF) --size; // a high surrogate
    return AText.substr(0, size);
}

std::string_view TKeptNames::Cut(std::string_view AText, size_t AMax) {
    if (AText.size() <= AMax) return AText;
    size_t size = AMax;
    // AText[size] is the first byte dropped. While it is a continuation byte, the character it
    // belongs to straddles the cut and is dropped whole.
    while (size > 0 && (static_cast<unsigned char>(AText[size]) & 0xC0) == 0x80) // a continuation byte
        --size;
    return AText.substr(0, size);
}

UString TKeptNames::Name(std::string_view AText, size_t AMax) {
    constexpr size_t kMaxUtf8Bytes = 4; // of one character
    // AMax characters take at most AMax × 4 bytes (1020 for 255), so decoding stops there. The
    // UTF-16 cut then trims the result to AMax units.
    UString text = FromUtf8(Cut(AText, AMax * kMaxUtf8Bytes));
    text.resize(Cut(UStringView(text), AMax).size());
    return text;
}
