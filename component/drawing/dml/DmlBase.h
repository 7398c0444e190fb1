// What the drawing classes (DrawingML in namespace dml, the word-processing drawing in namespace wp)
// share: their base class, the readings of their attribute values and two kinds of table entry.
//
// Every drawing class is strict (XpgBinding.h): an element it absorbs hands it no attributes, though
// the element's descendants are still offered to it. Names in the tables are compared as the
// dispatcher presents them. Inside w:drawing it strips prefixes, so a class whose entries carry the
// "a:" prefix recognises nothing there (it reads only where prefixes are kept), while an
// `xpg::AnyPrefix` entry matches either way.
//
// Readings: an integer that is not a decimal number reads as 0; a boolean is "true", "1" or "t" (true)
// or "false", "0" or "f" (false) in any letter case, and any other text gives the attribute's default
// (false for the optional booleans, which hold kUnsetBool while absent); a malformed hexadecimal
// colour reads as 0; an enumeration value its type does not hold is reported and leaves the field as
// it was.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/docx/xml/binding/XpgReader.h"
#include "component/drawing/DrawingEnums.h"

namespace dml {

using TDmlObject = TXpgStrictTableObject;

// Optional booleans: 0 false, 1 true, 2 not given.
inline constexpr uint8_t kUnsetBool = 2;

// The table of a class without children or attributes of its own (it absorbs every child silently).
const xpg::TClass& EmptyTable();

int32_t ReadInt(std::string_view AText);
int32_t ReadHexColor(std::string_view AText);

template <auto M> void AssignInt(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    xpg::Field<M>(ASelf) = ReadInt(AAttributes.ValueBytes(AIndex));
}
template <auto M, bool ADefault>
void AssignBool(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    bool value = ADefault;
    XpgTryReadBool(AAttributes.ValueBytes(AIndex), value);
    xpg::Field<M>(ASelf) = value;
}
template <auto M> void AssignOptBool(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    bool value = false;
    XpgTryReadBool(AAttributes.ValueBytes(AIndex), value);
    xpg::Field<M>(ASelf) = value ? 1 : 0;
}
template <auto M> void AssignHexColor(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    xpg::Field<M>(ASelf) = ReadHexColor(AAttributes.ValueBytes(AIndex));
}
// A value of an enumeration whose unknown values read as its first value, without a report (the
// word-processing drawing's own types).
template <class E> E EnumOrFirstValue(std::string_view AText) {
    E value = static_cast<E>(0);
    return XpgTryStrToEnum(AText, value) ? value : static_cast<E>(0);
}
template <auto M> void AssignEnumOrFirst(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    auto& field = xpg::Field<M>(ASelf);
    field = EnumOrFirstValue<std::remove_reference_t<decltype(field)>>(AAttributes.ValueBytes(AIndex));
}
inline void AssignNothing(TXPGBase&, TXpgXMLAttributeList&, int) {}

template <auto M> constexpr xpg::TAttr Int(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignInt<M>);
}
template <auto M, bool ADefault> constexpr xpg::TAttr Bool(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignBool<M, ADefault>);
}
template <auto M> constexpr xpg::TAttr OptBool(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignOptBool<M>);
}
template <auto M> constexpr xpg::TAttr HexColor(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignHexColor<M>);
}
template <auto M> constexpr xpg::TAttr EnumOrFirst(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignEnumOrFirst<M>);
}
// An attribute passed over without a report.
constexpr xpg::TAttr Ignored(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignNothing);
}

// Attributes kept as presented (name, value): views into the part, in the document's arena.
using TKeptAttributes = std::pmr::vector<std::pair<TXpgText, TXpgText>>;
void KeepAttributes(TXPGDocBase& AOwner, TXpgXMLAttributeList& AAttributes, TKeptAttributes& AKept);

// A child held by value (made with its owner): the element is read into it.
template <auto M> TXPGBase* HandleHeld(TXPGBase& ASelf, TXPGReader&) {
    return &xpg::Field<M>(ASelf);
}
// A repeated child whose list is held by value: each element a new item.
template <auto M> TXPGBase* HandleHeldMany(TXPGBase& ASelf, TXPGReader&) {
    return xpg::Field<M>(ASelf).Add();
}
template <auto M> constexpr xpg::TChild Held(std::string_view AName) {
    return xpg::Child(AName, &HandleHeld<M>);
}
template <auto M> constexpr xpg::TChild HeldMany(std::string_view AName) {
    return xpg::Child(AName, &HandleHeldMany<M>);
}

} // namespace dml
