#include "component/readers/rtf/RtfCodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <iterator>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Distinct code pages kept open; a file naming more reuses the default for the rest.
constexpr size_t kMaxTables = 16;
// Longest byte sequence of one character in the supported code pages (UTF-8).
constexpr size_t kMaxCharBytes = 4;

iconv_t OpenDecoder(int32_t ACodePage) {
    char buffer[16];
    const std::string_view name = IconvNameOf(ACodePage, buffer);
    if (name.empty()) return reinterpret_cast<iconv_t>(-1);
    return iconv_open("UTF-16LE", name.data());
}

} // namespace

std::string_view IconvNameOf(int32_t ACodePage, char (&ABuffer)[16]) {
    struct TName {
        int32_t CodePage;
        const char* Name;
    };
    static constexpr TName kNamed[] = {
        {10000, "MACINTOSH"},
        {10001, "SHIFT_JIS"},
        {10002, "BIG5"},
        {10003, "EUC-KR"},
        {10007, "MAC-CYRILLIC"},
        {10008, "GB2312"},
        {10029, "MAC-CENTRALEUROPE"},
        {10079, "MAC-IS"},
        {20127, "ASCII"},
        {20932, "EUC-JP"},
        {65001, "UTF-8"},
        {28591, "ISO-8859-1"},
        {28592, "ISO-8859-2"},
        {28595, "ISO-8859-5"},
        {28597, "ISO-8859-7"},
        {28605, "ISO-8859-15"},
    };
    for (const TName& named : kNamed)
        if (named.CodePage == ACodePage) return named.Name;
    // The Windows and DOS code pages go by their number.
    if (ACodePage < 37 || ACodePage > 1361) return {};
    const int length = std::snprintf(ABuffer, sizeof ABuffer, "CP%d", int(ACodePage));
    return std::string_view(ABuffer, size_t(length));
}

struct TRtfCodePage::TTable {
    int32_t CodePage = 0;
    iconv_t Conv = reinterpret_cast<iconv_t>(-1);
    char16_t Single[256] = {};
    bool Multi[256] = {}; // starts a longer sequence, or stands for nothing alone

    ~TTable() {
        if (Conv != reinterpret_cast<iconv_t>(-1)) iconv_close(Conv);
    }
};

TRtfCodePage::TRtfCodePage() {
    Select(kDefault);
}

TRtfCodePage::~TRtfCodePage() = default;

void TRtfCodePage::Select(int32_t ACodePage) {
    FAsked = ACodePage == 0 ? kDefault : ACodePage;
    TTable* table = TableFor(FAsked);
    if (!table) table = TableFor(kDefault);
    FCurrent = table;
}

TRtfCodePage::TTable* TRtfCodePage::TableFor(int32_t ACodePage) {
    for (const auto& table : FTables)
        if (table->CodePage == ACodePage) return table.get();
    if (FTables.size() >= kMaxTables && ACodePage != kDefault) return nullptr;
    const iconv_t conv = OpenDecoder(ACodePage);
    if (conv == reinterpret_cast<iconv_t>(-1)) {
        if (ACodePage != kDefault) return nullptr;
    }
    auto table = std::make_unique<TTable>();
    table->CodePage = ACodePage;
    table->Conv = conv;
    for (int b = 0; b < 256; ++b) {
        table->Single[b] = char16_t(b);
        if (b < 0x80) continue;
        if (conv == reinterpret_cast<iconv_t>(-1)) continue; // no converter at all: Latin-1
        char in = char(b);
        char16_t out[2] = {};
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(conv, nullptr, nullptr, nullptr, nullptr);
        size_t done = iconv(conv, &inPtr, &inLeft, &outPtr, &outLeft);
        // Converters that combine characters (Hebrew, Vietnamese) hold the last one back until flushed.
        if (done != size_t(-1)) done = iconv(conv, nullptr, nullptr, &outPtr, &outLeft);
        if (done != size_t(-1) && inLeft == 0 && outLeft == sizeof out - 2) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(out);
            table->Single[b] = char16_t(bytes[0] | bytes[1] << 8);
        } else {
            table->Multi[b] = true;
        }
    }
    FTables.push_back(std::move(table));
    return FTables.back().get();
}

void TRtfCodePage::Decode(std::string_view ABytes, UString& AOut) {
    const TTable& table = *FCurrent;
    AOut.reserve(AOut.size() + ABytes.size()); // at most a character a byte
    // Single-byte characters are gathered in a piece and appended in one step: a long text is decoded
    // at the speed of a copy, not a character at a time.
    char16_t piece[1024];
    size_t filled = 0;
    const auto flush = [&] {
        AOut.append(piece, filled);
        filled = 0;
    };
    size_t i = 0;
    while (i < ABytes.size()) {
        const auto b = uint8_t(ABytes[i]);
        if (!table.Multi[b]) {
            piece[filled++] = table.Single[b];
            ++i;
            if (filled == std::size(piece)) flush();
            continue;
        }
        flush();
        i += DecodeMultiByte(ABytes.substr(i), AOut);
    }
    flush();
}

// One character from the start of ABytes; returns the bytes it took (at least one).
size_t TRtfCodePage::DecodeMultiByte(std::string_view ABytes, UString& AOut) {
    const iconv_t conv = FCurrent->Conv;
    if (conv != reinterpret_cast<iconv_t>(-1)) {
        char in[kMaxCharBytes];
        const size_t count = ABytes.size() < kMaxCharBytes ? ABytes.size() : kMaxCharBytes;
        ABytes.copy(in, count);
        char16_t out[2] = {};
        char* inPtr = in;
        size_t inLeft = count;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(conv, nullptr, nullptr, nullptr, nullptr);
        // The output holds one character (two units for a surrogate pair), so iconv stops after it.
        if (iconv(conv, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            iconv(conv, nullptr, nullptr, &outPtr, &outLeft);
        const size_t used = count - inLeft;
        const size_t units = (sizeof out - outLeft) / 2;
        if (used > 0 && units > 0) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(out);
            for (size_t u = 0; u < units; ++u)
                AOut += char16_t(bytes[2 * u] | bytes[2 * u + 1] << 8);
            return used;
        }
    }
    AOut += kReplacement;
    return 1;
}
