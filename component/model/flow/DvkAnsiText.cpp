#include "component/model/flow/DvkAnsiText.h"

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// UTF-16 after its byte-order mark. An odd last byte is half a character cut off: it gives nothing.
UString DecodeUtf16(std::string_view ABytes, bool ABigEndian) {
    UString out(ABytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        const auto first = static_cast<unsigned char>(ABytes[2 * i]);
        const auto second = static_cast<unsigned char>(ABytes[2 * i + 1]);
        out[i] = static_cast<char16_t>(ABigEndian ? first << 8 | second : second << 8 | first);
    }
    return out;
}

} // namespace

UString DecodeWindows1252(std::string_view ABytes) {
    UString out;
    out.reserve(ABytes.size());
    for (char ch : ABytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            out += kHigh1252[b - 0x80] ? kHigh1252[b - 0x80] : static_cast<char16_t>(b);
        else
            out += static_cast<char16_t>(b);
    }
    return out;
}

namespace {

bool StartsWithUtf16Mark(std::string_view ABytes) {
    return ABytes.starts_with("\xFF\xFE") || ABytes.starts_with("\xFE\xFF");
}

} // namespace

UString DecodePlainTextBytes(std::string_view ABytes) {
    if (ABytes.size() >= 3 && ABytes.substr(0, 3) == "\xEF\xBB\xBF") return FromUtf8(ABytes.substr(3));
    if (StartsWithUtf16Mark(ABytes)) return DecodeUtf16(ABytes.substr(2), ABytes[0] == '\xFE');
    if (IsValidUtf8(ABytes)) return FromUtf8(ABytes);
    return DecodeWindows1252(ABytes);
}

size_t PlainTextUnitsAtMost(std::string_view ABytes) {
    // UTF-8 gives at most one unit a byte (a four-byte character two), Windows-1252 exactly one.
    return StartsWithUtf16Mark(ABytes) ? (ABytes.size() - 2) / 2 : ABytes.size();
}

std::string EncodeWindows1252(UStringView AText) {
    std::string out;
    out.reserve(AText.size());
    for (char16_t c : AText) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh1252[i] == c && c != 0) mapped = static_cast<char>(0x80 + i);
        out += mapped;
    }
    return out;
}
