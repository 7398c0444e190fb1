// To add an enumeration type, add one QS_XPG_ENUM line to XpgEnums.inc (type, value prefix, values in
// ordinal order): its enum, its spelling table and its registration all come from that line
// (XpgEnumList.h).
//
// Enumerations of the WordprocessingML binding. Every type is 16 bits wide and 65535 means unset
// (TST_Border is the shared one-byte type of component/common/StBorder.h, 255 unset).
#pragma once

#include <cstdint>

#include "component/common/StBorder.h"
#include "component/docx/xml/binding/XpgEnumList.h"

#define QS_XPG_ENUM QS_XPG_DECLARE_ENUM
#define QS_XPG_SHARED_ENUM(Type, Prefix, Names, Unset)                                                       \
    template <> const TXpgEnumTable& XpgEnumTableOf<Type>();
#include "component/docx/xml/binding/XpgEnums.inc"
#undef QS_XPG_ENUM
#undef QS_XPG_SHARED_ENUM

// Every registered table in registration order (binding base first, then WordprocessingML).
const TXpgEnumTable* const* XpgAllEnumTables(int& count);
