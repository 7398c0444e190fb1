// Value names of the binding's enumeration types.
//
// Each type has its own table (prefix and value spellings in ordinal order), so a value of one type
// can never be read as an ordinal of another. XpgStrToEnum keeps the shared lookup by full name
// ("stjCenter") over all registered tables for callers that only have the name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "component/common/UString.h"

struct TXpgEnumTable {
    std::string_view TypeName;               // "TST_Jc"
    std::string_view Prefix;                 // "stj"
    std::span<const std::string_view> Names; // value spellings without the prefix
    uint16_t Unset;                          // 65535, or 255 for the one-byte border type

    // Ordinal of AValue (ASCII letter case ignored, the whole text must match), -1 when unknown.
    int Find(std::string_view AValue) const;
    int Find(UStringView AValue) const;
};

// The table of one enumeration type; specialised for every registered type.
template <class E> const TXpgEnumTable& XpgEnumTableOf();

// Full names ("stjCenter": prefix + value spelling) of a set of tables, letter case ignored; built
// once and only read afterwards.
class TXpgEnumNames {
public:
    explicit TXpgEnumNames(std::span<const TXpgEnumTable* const> ATables);
    // The ordinal registered under AName, -1 when none.
    int Find(std::string_view AName) const;
    int Find(UStringView AName) const;
    size_t Count() const { return FNames.size(); }

private:
    std::unordered_map<std::string, int> FNames; // lower-cased full names
};

// Ordinal registered under AName (prefix + value, letter case ignored); 0 when not registered.
int XpgStrToEnum(std::string_view AName);
int XpgStrToEnum(UStringView AName);

// Reads AValue into AField when the type knows it; returns false (AField unchanged) otherwise.
template <class E> bool XpgTryStrToEnum(std::string_view AValue, E& AField) {
    const int ordinal = XpgEnumTableOf<E>().Find(AValue);
    if (ordinal < 0) return false;
    AField = static_cast<E>(ordinal);
    return true;
}

template <class E> constexpr bool XpgIsUnset(E AValue) {
    return static_cast<uint16_t>(AValue) == 0xFFFF ||
           (sizeof(E) == 1 && static_cast<uint16_t>(AValue) == 0xFF);
}
