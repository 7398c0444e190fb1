// Binding of a relationships part (_rels/.rels, word/_rels/document.xml.rels, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/docx/package/OpcPartDocument.h"

namespace xpgDvkParseOPC {

enum TST_TargetMode : uint16_t { sttmExternal = 0, sttmInternal = 1 };
constexpr uint16_t kTargetModeUnset = 255;

// "External" / "Internal" in any letter case; anything else gives External.
uint16_t TargetModeFromString(std::string_view AValue);

// Children are absorbed silently; their attributes reach the relationship.
class TCT_Relationship final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;

    TXpgText Id, Type_, Target, Content;
    uint16_t TargetMode = kTargetModeUnset;
};

using TCT_RelationshipXpgList = TXpgList<TCT_Relationship>;

class TCT_Relationships final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;
    TCT_RelationshipXpgList RelationshipXpgList{FOwner};
};

class T__ROOT__ final : public opcxml::TPartRoot {
public:
    using TPartRoot::TPartRoot;
    const xpg::TClass& Table() const override;

    std::unique_ptr<TCT_Relationships> Relationships;
    std::unique_ptr<TCT_Relationship> Relationship;
};

class TXPGDocOPC : public opcxml::TPartDocument<T__ROOT__> {
public:
    TCT_Relationships* Relationships() { return FRoot->Relationships.get(); }
    TCT_Relationship* Relationship() { return FRoot->Relationship.get(); }
};

} // namespace xpgDvkParseOPC
