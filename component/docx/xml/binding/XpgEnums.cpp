#include "component/docx/xml/binding/XpgEnums.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// Number of values in a stringised value list ("stjStart, stjCenter").
constexpr size_t ValueCount(std::string_view AList) {
    return size_t(std::count(AList.begin(), AList.end(), ',')) + 1;
}

// The spellings of a stringised value list: every value without the type's prefix. A value that is
// not the prefix followed by a spelling stops the build.
template <size_t N>
consteval std::array<std::string_view, N> Spellings(std::string_view AList, std::string_view APrefix) {
    std::array<std::string_view, N> names{};
    for (std::string_view& name : names) {
        const size_t end = std::min(AList.find(','), AList.size());
        std::string_view value = AList.substr(0, end);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ')
            value.remove_suffix(1);
        if (!value.starts_with(APrefix) || value.size() == APrefix.size())
            throw "an enumeration value is its type's prefix followed by its spelling";
        name = value.substr(APrefix.size());
        AList.remove_prefix(std::min(end + 1, AList.size()));
    }
    return names;
}

// The spellings of a type declared elsewhere, from its own array of names.
template <size_t N> consteval std::array<std::string_view, N> Spellings(const char* const (&ANames)[N]) {
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i)
        names[i] = ANames[i];
    return names;
}

} // namespace

#define QS_XPG_ENUM(Type, Prefix, ...)                                                                       \
    template <> const TXpgEnumTable& XpgEnumTableOf<Type>() {                                                \
        static constexpr auto names = Spellings<ValueCount(#__VA_ARGS__)>(#__VA_ARGS__, #Prefix);            \
        static const TXpgEnumTable table{#Type, #Prefix, names, 0xFFFF};                                     \
        return table;                                                                                        \
    }
#define QS_XPG_SHARED_ENUM(Type, Prefix, Names, Unset)                                                       \
    template <> const TXpgEnumTable& XpgEnumTableOf<Type>() {                                                \
        static constexpr auto names = Spellings(Names);                                                      \
        static const TXpgEnumTable table{#Type, #Prefix, names, Unset};                                      \
        return table;                                                                                        \
    }
#include "component/docx/xml/binding/XpgEnums.inc"
#undef QS_XPG_ENUM
#undef QS_XPG_SHARED_ENUM

const TXpgEnumTable* const* XpgAllEnumTables(int& count) {
#define QS_XPG_ENUM(Type, ...) &XpgEnumTableOf<Type>(),
#define QS_XPG_SHARED_ENUM(Type, ...) &XpgEnumTableOf<Type>(),
    static const TXpgEnumTable* const tables[] = {
#include "component/docx/xml/binding/XpgEnums.inc"
    };
#undef QS_XPG_ENUM
#undef QS_XPG_SHARED_ENUM
    count = int(std::size(tables));
    return tables;
}
