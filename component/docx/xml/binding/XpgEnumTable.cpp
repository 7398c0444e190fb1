#include "component/docx/xml/binding/XpgEnumTable.h"

#include <algorithm>
#include <string>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/binding/XpgEnums.h"

namespace {

// Value texts longer than any spelling, or with characters outside ASCII, match nothing.
constexpr size_t kMaxName = 64;

bool NarrowAscii(UStringView AText, char* AOut, size_t& ALength) {
    if (AText.size() > kMaxName) return false;
    for (size_t i = 0; i < AText.size(); ++i) {
        if (AText[i] > 0x7F) return false;
        AOut[i] = char(AText[i]);
    }
    ALength = AText.size();
    return true;
}

// Full names of every table of the binding; built once on first use and only read after.
const TXpgEnumNames& Registry() {
    static const TXpgEnumNames registry = [] {
        int count = 0;
        const TXpgEnumTable* const* tables = XpgAllEnumTables(count);
        return TXpgEnumNames(std::span(tables, size_t(count)));
    }();
    return registry;
}

} // namespace

int TXpgEnumTable::Find(std::string_view AValue) const {
    // Tables are small (the largest has 191 names) and the length check rejects most entries.
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameIgnoringAsciiCase(Names[i], AValue)) return int(i);
    return -1;
}

int TXpgEnumTable::Find(UStringView AValue) const {
    char buffer[kMaxName];
    size_t length = 0;
    if (!NarrowAscii(AValue, buffer, length)) return -1;
    return Find(std::string_view(buffer, length));
}

TXpgEnumNames::TXpgEnumNames(std::span<const TXpgEnumTable* const> ATables) {
    for (const TXpgEnumTable* table : ATables)
        for (size_t i = 0; i < table->Names.size(); ++i)
            FNames.emplace(AsciiLowerCase(std::string(table->Prefix) + std::string(table->Names[i])), int(i));
}

int TXpgEnumNames::Find(std::string_view AName) const {
    const auto found = FNames.find(AsciiLowerCase(AName));
    return found == FNames.end() ? -1 : found->second;
}

int TXpgEnumNames::Find(UStringView AName) const {
    std::string narrow;
    narrow.reserve(AName.size());
    for (char16_t c : AName) {
        if (c > 0x7F) return -1;
        narrow.push_back(char(c));
    }
    return Find(narrow);
}

int XpgStrToEnum(std::string_view AName) {
    return std::max(Registry().Find(AName), 0);
}

int XpgStrToEnum(UStringView AName) {
    return std::max(Registry().Find(AName), 0);
}
