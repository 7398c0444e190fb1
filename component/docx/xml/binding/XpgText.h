// The string type of binding fields: a view of UTF-8 bytes (entity references decoded) that lie in
// the part's scanned buffer or in the binding document's arena, so it lives exactly as long as the
// binding document and costs no allocation while a part is read. The engine makes them
// (TXPGDocBase::KeepText); a conversion turns one into UTF-16 once, where the model needs it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "component/common/KeptNames.h"
#include "component/common/UString.h"

class TXpgText {
public:
    constexpr TXpgText() = default;
    constexpr explicit TXpgText(std::string_view ABytes) : FData(ABytes.data()), FSize(ABytes.size()) {}

    std::string_view Bytes() const { return {FData, FSize}; }
    bool empty() const { return FSize == 0; }
    // The UTF-16 text, built with its final size (malformed UTF-8 becomes U+FFFD).
    UString Str() const { return FromUtf8(Bytes()); }
    operator UString() const { return Str(); }
    // The text of a name the model keeps: its first AMax characters (TKeptNames).
    UString Name(size_t AMax = TKeptNames::kMaxName) const { return TKeptNames::Name(Bytes(), AMax); }
    UString FontName() const { return Name(TKeptNames::kMaxFontName); }

    friend bool operator==(const TXpgText& ALeft, std::string_view ARight) { return ALeft.Bytes() == ARight; }
    friend bool operator==(const TXpgText& ALeft, UStringView ARight) { return ALeft.Str() == ARight; }
    friend bool operator==(const TXpgText& ALeft, const TXpgText& ARight) {
        return ALeft.Bytes() == ARight.Bytes();
    }

private:
    const char* FData = "";
    size_t FSize = 0;
};

// The text as well-formed UTF-8 (malformed bytes become U+FFFD).
inline std::string ToUtf8(const TXpgText& AText) {
    return ToUtf8(AText.Str());
}
