/*
 * Defines the table accessor of every type listed in XpgEnums.inc, then expands that list a second
 * time into the array of all registered tables.
 */
#include "component/docx/xml/binding/XpgEnums.h"

#include <iterator>

#define QS_XPG_ENUM QS_XPG_DEFINE_ENUM
// A shared type takes its spellings from its own array of names and carries its own unset value,
// instead of parsing a value list.
#define QS_XPG_SHARED_ENUM(Type, Prefix, Names, Unset)                                                       \
    template <> const TXpgEnumTable& XpgEnumTableOf<Type>() {                                                \
        static constexpr auto names = xpg_enum::Spellings(Names);                                            \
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
    // The array is built once, on the first call, and holds one entry per list line in list order.
    count = int(std::size(tables));
    return tables;
}
