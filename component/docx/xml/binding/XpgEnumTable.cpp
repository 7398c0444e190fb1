#include "component/docx/xml/binding/XpgEnumTable.h"

#include <string>
#include <unordered_map>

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

// Full names of every registered table, lower-cased; built once on first use and only read after.
const std::unordered_map<std::string, int>& Registry() {
    static const std::unordered_map<std::string, int> registry = [] {
        std::unordered_map<std::string, int> map;
        int count = 0;
        const TXpgEnumTable* const* tables = XpgAllEnumTables(count);
        for (int t = 0; t < count; ++t) {
            const TXpgEnumTable& table = *tables[t];
            for (size_t i = 0; i < table.Names.size(); ++i)
                map.emplace(AsciiLowerCase(std::string(table.Prefix) + std::string(table.Names[i])), int(i));
        }
        return map;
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

int XpgStrToEnum(std::string_view AName) {
    const auto& registry = Registry();
    const auto found = registry.find(AsciiLowerCase(AName));
    return found == registry.end() ? 0 : found->second;
}

int XpgStrToEnum(UStringView AName) {
    std::string narrow;
    narrow.reserve(AName.size());
    for (char16_t c : AName) {
        if (c > 0x7F) return 0;
        narrow.push_back(char(c));
    }
    return XpgStrToEnum(narrow);
}
