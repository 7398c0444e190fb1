// The one-list pattern of enumeration types: a list file of QS_XPG_ENUM lines (type, value prefix,
// values in ordinal order) is expanded twice, once with QS_XPG_DECLARE_ENUM in a header (the enum
// and its table accessor) and once with QS_XPG_DEFINE_ENUM in a source file (the spelling table),
// so a type, its spellings and its registration always come from one line. XpgEnums.inc is the
// binding's list; a vocabulary with its own table keeps its own list the same way.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "component/docx/xml/binding/XpgEnumTable.h"

namespace xpg_enum {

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

} // namespace xpg_enum

#define QS_XPG_DECLARE_ENUM(Type, Prefix, ...)                                                               \
    enum class Type : uint16_t { __VA_ARGS__, Prefix##Unset = 0xFFFF };                                      \
    template <> const TXpgEnumTable& XpgEnumTableOf<Type>();

#define QS_XPG_DEFINE_ENUM(Type, Prefix, ...)                                                                \
    template <> const TXpgEnumTable& XpgEnumTableOf<Type>() {                                                \
        static constexpr auto names =                                                                        \
            xpg_enum::Spellings<xpg_enum::ValueCount(#__VA_ARGS__)>(#__VA_ARGS__, #Prefix);                  \
        static const TXpgEnumTable table{#Type, #Prefix, names, 0xFFFF};                                     \
        return table;                                                                                        \
    }
