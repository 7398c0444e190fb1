// What the class tables of the drawing binding are written with (source files only): the engine's
// entry makers and the drawing readings, and short names for the class modes they use.
#pragma once

#include "component/drawing/dml/DmlBase.h"

namespace dml::tables {

using dml::Bool;
using dml::EmptyTable;
using dml::EnumOrFirst;
using dml::Held;
using dml::HeldMany;
using dml::HexColor;
using dml::Ignored;
using dml::Int;
using dml::OptBool;
using xpg::AnyPrefix;
using xpg::Attr;
using xpg::Group;
using xpg::Many;
using xpg::One;
using xpg::TAttr;
using xpg::TChild;
using xpg::TClass;
using xpg::THandleFn;

// Only the first attribute is looked at.
inline constexpr xpg::TAttrMode kFirstOnly = xpg::TAttrMode::FirstOnly;
// Attributes the class does not know are passed over without a report.
inline constexpr xpg::TAttrMode kSilent = xpg::TAttrMode::EverySilent;
// An element group: a name it does not know is left to its owner.
inline constexpr xpg::TUnknown kGroup = xpg::TUnknown::None;

} // namespace dml::tables
