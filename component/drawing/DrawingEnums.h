// Enumerations of the drawing binding: the DrawingML table and the word-processing drawing's types,
// generated from one list (DrawingEnums.inc). Every type is 16 bits wide and 65535 means unset.
//
// The DrawingML table is separate from the WordprocessingML one. A value a type does not hold never
// ends a load: the class reports it as an invalid value and leaves its field as it was (unset, or the
// schema default).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "component/docx/xml/binding/XpgEnumList.h"

#define QS_XPG_ENUM QS_XPG_DECLARE_ENUM
#include "component/drawing/DrawingEnums.inc"
#undef QS_XPG_ENUM

// Every drawing table in registration order.
std::span<const TXpgEnumTable* const> XpgDrawingEnumTables();

// The ordinal registered under AName (type prefix + value, "stbwmLtGray"; letter case ignored) in the
// drawing tables; -1 when none.
int XpgDrawingStrToEnum(std::string_view AName);
