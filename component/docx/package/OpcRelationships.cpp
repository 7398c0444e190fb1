/*
 * Binding tables for a relationships part. A Relationship element fills Id, Type, Target and a
 * numeric TargetMode. Relationships appends each child to a list capped by opcxml::AddItem. The
 * root also takes one bare Relationship as its top element and keeps the element's text as its
 * Content.
 */
#include "component/docx/package/OpcRelationships.h"

#include "component/common/AsciiCase.h"
#include "component/docx/xml/XpgConvert.h"

using namespace xpg;

namespace xpgDvkParseOPC {

// The value is converted from Latin-1, then compared to "Internal" ignoring ASCII case: "internal"
// gives sttmInternal, while "External", an empty value or any misspelling gives sttmExternal.
uint16_t TargetModeFromString(std::string_view AValue) {
    return SameIgnoringAsciiCase(XpgLatin1ToString(AValue), u"Internal") ? sttmInternal : sttmExternal;
}

namespace {

void AssignTargetMode(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    // Runs only for a TargetMode attribute that is present, so a relationship without one keeps
    // kTargetModeUnset (255).
    static_cast<TCT_Relationship&>(ASelf).TargetMode = TargetModeFromString(AAttributes.ValueBytes(AIndex));
}

} // namespace

const TClass& TCT_Relationship::Table() const {
    using C = TCT_Relationship;
    static constexpr TAttr attrs[] = {Attr<&C::Id>("Id"), Attr<&C::Type_>("Type"), Attr<&C::Target>("Target"),
                                      AttrFn("TargetMode", &AssignTargetMode)};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Relationships::Table() const {
    static constexpr TChild children[] = {
        Child("Relationship", &opcxml::AddItem<&TCT_Relationships::RelationshipXpgList>)};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& T__ROOT__::Table() const {
    static constexpr TChild children[] = {
        One<&T__ROOT__::Relationships>("Relationships"),
        Child("Relationship", &opcxml::OneWithText<&T__ROOT__::Relationship>)};
    static constexpr TClass table{.Children = children};
    return table;
}

} // namespace xpgDvkParseOPC
