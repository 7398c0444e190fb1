/*
 * Converts between UTF-8 and UTF-16, checks UTF-8 and builds prefixed strings. Decoding turns each
 * malformed or overlong sequence, each encoded surrogate and each value above U+10FFFF into
 * U+FFFD; encoding turns each lone surrogate into U+FFFD. AppendFromUtf8 widens the leading ASCII
 * run in bulk, using SSE2 where the compiler offers it. The rest goes through ForEachUnit twice,
 * once to count units and once to write them.
 */
#include "component/common/UString.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]; advances i. Returns kReplacement when malformed.
char32_t DecodeUtf8(std::string_view text, size_t& i, bool& ok) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i);
    ok = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte gives the number of continuation bytes, its payload bits and the smallest code
    // point that length may carry. For example, E2 82 AC builds 0x2, then 0x82, then 0x20AC, which
    // is at least 0x800.
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte, or a byte from F8 up, is consumed alone.
        ++i;
        ok = false;
        return kReplacement;
    }
    size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
            // i stops at the offending byte instead of past it, so E2 82 41 yields U+FFFD followed
            // by 'A'.
            i = k;
            ok = false;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    // The whole sequence has been consumed here. C0 80 decodes to 0, below its minimum of 0x80,
    // and like an encoded surrogate becomes one U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ok = false;
        return kReplacement;
    }
    return cp;
}

// Emits one to four bytes by range. The values ToUtf8 passes never exceed 0x10FFFF, the largest a
// surrogate pair can form.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

namespace {

// Length of the leading run of ASCII bytes, sixteen or eight at a time.
size_t AsciiPrefix(std::string_view text) {
    size_t i = 0;
#if defined(__SSE2__)
    // movemask gathers the top bit of sixteen bytes, and a non-zero mask stops at the start of
    // that block. The narrower loops then find the exact byte: with 20 bytes and the first
    // non-ASCII byte at 18, the loops end at 16, 16 and 18.
    for (; i + 16 <= text.size(); i += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i))) != 0) break;
#endif
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < text.size() && static_cast<uint8_t>(text[i]) < 0x80)
        ++i;
    return i;
}

// ASCII bytes to UTF-16 code units.
void WidenAscii(const char* in, size_t n, char16_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Interleaving each byte with a zero byte gives 16-bit units equal to the bytes on
        // little-endian x86; eight units go to each store.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i)
        out[i] = static_cast<uint8_t>(in[i]);
}

// Calls AUnit for every UTF-16 code unit of the decoded text, from byte AFrom on.
template <class F> void ForEachUnit(std::string_view text, size_t AFrom, F&& AUnit) {
    size_t i = AFrom;
    bool ok = true;
    while (i < text.size()) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x80) {
            AUnit(char16_t(c));
            ++i;
            continue;
        }
        char32_t cp = DecodeUtf8(text, i, ok);
        // U+1F600 minus 0x10000 is 0xF600. That gives the high unit 0xD800 + 0x3D = 0xD83D and the
        // low unit 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AUnit(static_cast<char16_t>(0xD800 + (cp >> 10)));
            AUnit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            AUnit(static_cast<char16_t>(cp));
        }
    }
}

} // namespace

// The text grows once, by exactly its decoded length: ASCII needs no counting pass, the rest one.
void AppendFromUtf8(UString& out, std::string_view text) {
    // Both passes over the non-ASCII tail go through ForEachUnit, so the count used for resize
    // matches the units written.
    const size_t ascii = AsciiPrefix(text);
    size_t units = ascii;
    if (ascii < text.size()) ForEachUnit(text, ascii, [&](char16_t) { ++units; });
    const size_t old = out.size();
    out.resize(old + units);
    char16_t* p = out.data() + old;
    WidenAscii(text.data(), ascii, p);
    p += ascii;
    if (ascii < text.size()) ForEachUnit(text, ascii, [&](char16_t u) { *p++ = u; });
}

UString FromUtf8(std::string_view text) {
    UString out;
    AppendFromUtf8(out, text);
    return out;
}

std::string ToUtf8(UStringView text) {
    std::string out;
    // Each code unit yields at least one byte, so the text's length is a lower bound.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 combines back to 0x1F600, and both units are consumed.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement; // a lone surrogate
        }
        AppendUtf8(out, cp);
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    bool ok = true;
    while (i < bytes.size()) {
        // Returns false at the first malformed sequence; an empty input is valid.
        DecodeUtf8(bytes, i, ok);
        if (!ok) return false;
    }
    return true;
}

UString Prefixed(char16_t prefix, UStringView text) {
    UString out;
    // Reserves room for the prefix and the text, so the two appends allocate once.
    out.reserve(text.size() + 1);
    out += prefix;
    out += text;
    return out;
}
