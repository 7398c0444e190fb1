// Attributes of the current start tag as the handlers see them.
//
// For a tag the list shares the scanner's attribute array: names and values are stretches of the
// scanner's buffer and are turned into strings only when asked (then kept until the next tag, so
// repeated calls are cheap). Views and strings die with the next start tag.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "component/common/UString.h"

// A stretch of the scanner's buffer: pStart is the first byte, pEnd one past the last.
struct TXpgXMLString {
    char* pStart = nullptr;
    char* pEnd = nullptr;
    size_t Length() const { return static_cast<size_t>(pEnd - pStart); }
    bool Empty() const { return pEnd == pStart; }
    std::string_view View() const { return {pStart, Length()}; }
};

struct TXpgXmlAttribute {
    TXpgXMLString Attribute; // the name as written, prefix included
    TXpgXMLString Value;     // without quotes; entity references are decoded on first use
    UString sAttr;           // the name, one character per byte (filled on first use)
    UString sVal;            // the decoded value (filled on first use)
    int32_t Flag = 0;        // 1 once looked up in snatch mode
    // Book-keeping of the lazy conversions and of pairs added as strings.
    bool fHaveAttr = false;
    bool fHaveVal = false;
    bool fValueDecoded = false;
    std::string fName8;  // pairs added as strings: the name bytes
    std::string fValue8; // pairs added as strings: the value as UTF-8
};

class TXpgXMLAttributeList {
public:
    TXpgXMLAttributeList() = default;
    TXpgXMLAttributeList(const TXpgXMLAttributeList&) = delete;
    TXpgXMLAttributeList& operator=(const TXpgXMLAttributeList&) = delete;

    void Clear();
    int Count() const { return fCount; }

    // Shares AAttributes (the scanner's array) for the current tag.
    void Add(TXpgXmlAttribute* AAttributes, int ACount);
    // Appends one pair given as strings.
    void Add(const UString& AName, const UString& AValue);
    // Appends the first ACount pairs of another array.
    void Assign(TXpgXmlAttribute* AAttributes, int ACount);

    const UString& GetAttributes(int AIndex);
    const UString& GetValues(int AIndex);
    // Name bytes as presented (prefix gone after ClearNamespace); decoded value as UTF-8.
    std::string_view NameBytes(int AIndex) const;
    std::string_view ValueBytes(int AIndex);

    // Hashes over the name bytes: A byte sum, B RS hash, C JS hash, D AP hash.
    uint32_t GetHashA(int AIndex) const;
    uint32_t GetHashB(int AIndex) const;
    uint32_t GetHashC(int AIndex) const;
    uint32_t GetHashD(int AIndex) const;

    // Exact, case-sensitive name; the first attribute of that name. AValue is trimmed.
    bool Find(std::string_view AName, UString& AValue);
    bool Find(const UString& AName, UString& AValue);
    // Index of the first attribute with that name, -1 when absent (marks it in snatch mode).
    int IndexOf(std::string_view AName);

    UString AsString(std::string_view AName);
    UString AsStringDef(std::string_view AName, const UString& ADefault);
    // "unbounded" gives 2147483647.
    int32_t AsIntegerDef(std::string_view AName, int32_t ADefault);
    bool AsBoolDef(std::string_view AName, bool ADefault);
    // Index of the first entry equal to the trimmed value (case-sensitive).
    int AsEnumDef(std::string_view AName, std::span<const std::u16string_view> AEnums, int ADefault);
    int AsEnumDef(std::string_view AName, std::initializer_list<std::u16string_view> AEnums, int ADefault);

    // name="value" without escaping; all of them separated by spaces.
    UString AsXmlText2(int AIndex);
    UString AsXmlText();

    // Drops "prefix:" from every name whose colon comes after its first character.
    void ClearNamespace();
    // Adds name=value of every attribute whose prefix (the whole name without colon) starts with APrefix.
    void CollectPrefixed(std::string_view APrefix, std::vector<UString>& AList);

    void BeginSnatch();
    // Lists the names never looked up since BeginSnatch.
    void EndSnatch(std::vector<UString>& ABadAttributes);
    UString EnumError();
    bool Snatching() const { return fSnatching; }

private:
    TXpgXmlAttribute& Item(int AIndex);
    const TXpgXmlAttribute& Item(int AIndex) const;
    void MakeOwn();
    void Mark(int AIndex);

    TXpgXmlAttribute* fItems = nullptr; // shared scanner array or fOwn.data()
    int fCount = 0;
    bool fSnatching = false;
    UString fBadEnumValue;
    std::vector<TXpgXmlAttribute> fOwn;
};

// Hashes of Part "name bytes" (exposed for the scanner and for compile-time keys).
constexpr uint32_t XpgHashA(std::string_view ABytes) {
    uint32_t h = 0;
    for (char c : ABytes)
        h += static_cast<uint8_t>(c);
    return h;
}
constexpr uint32_t XpgHashB(std::string_view ABytes) {
    uint32_t h = 0, a = 63689;
    for (char c : ABytes) {
        h = h * a + static_cast<uint8_t>(c);
        a *= 378551u;
    }
    return h;
}
uint32_t XpgHashC(std::string_view ABytes);
uint32_t XpgHashD(std::string_view ABytes);
