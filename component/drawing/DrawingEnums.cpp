/*
 * Defines each drawing enumeration's table from DrawingEnums.inc, then gathers the tables into one
 * list so that a single name lookup searches all of them.
 */
#include "component/drawing/DrawingEnums.h"

#define QS_XPG_ENUM QS_XPG_DEFINE_ENUM
#include "component/drawing/DrawingEnums.inc"
#undef QS_XPG_ENUM

std::span<const TXpgEnumTable* const> XpgDrawingEnumTables() {
// Expanding the same list a second time gives one table address per type, in the list's order.
#define QS_XPG_ENUM(Type, ...) &XpgEnumTableOf<Type>(),
    static const TXpgEnumTable* const tables[] = {
#include "component/drawing/DrawingEnums.inc"
    };
#undef QS_XPG_ENUM
    return tables;
}

int XpgDrawingStrToEnum(std::string_view AName) {
    static const TXpgEnumNames names(XpgDrawingEnumTables());
    return names.Find(AName);
}
