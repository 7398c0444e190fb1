// The 8-bit text of an RTF file decoded to UTF-16 in the file's code page (\ansicpgN): single-byte and
// double-byte Windows code pages, the common Mac code pages and UTF-8, through the C library's iconv.
//
// A code page is looked at once: the bytes 0x80..0xFF that stand for one character alone go into a table,
// and only lead bytes of multi-byte characters reach iconv while decoding. A code page the system cannot
// convert decodes as Windows-1252, the default of a file that names none.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "component/common/UString.h"

class TRtfCodePage {
public:
    TRtfCodePage();
    ~TRtfCodePage();
    TRtfCodePage(const TRtfCodePage&) = delete;
    TRtfCodePage& operator=(const TRtfCodePage&) = delete;

    static constexpr int32_t kDefault = 1252;

    // Makes ACodePage current; 0 or a code page without a converter selects the default.
    void Select(int32_t ACodePage);
    // The code page asked for last (kDefault before any).
    int32_t CodePage() const { return FAsked; }

    // Appends the characters of ABytes; a byte that starts no character of the code page gives U+FFFD.
    void Decode(std::string_view ABytes, UString& AOut);

private:
    struct TTable;
    TTable* TableFor(int32_t ACodePage);
    size_t DecodeMultiByte(std::string_view ABytes, UString& AOut);

    std::vector<std::unique_ptr<TTable>> FTables; // every code page selected so far, at most kMaxTables
    TTable* FCurrent = nullptr;
    int32_t FAsked = kDefault;
};

// The converter name of a Windows or Mac code page number, or empty when there is none.
std::string_view IconvNameOf(int32_t ACodePage, char (&ABuffer)[16]);
