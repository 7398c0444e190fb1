// Binding of a relationships part (_rels/.rels, word/_rels/document.xml.rels, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/docx/package/OpcBindingBase.h"

namespace xpgDvkParseOPC {

using namespace opcxml;

enum TST_TargetMode : uint16_t { sttmExternal = 0, sttmInternal = 1 };
constexpr uint16_t kTargetModeUnset = 255;

// "External" / "Internal" in any letter case; anything else gives External.
uint16_t TargetModeFromString(const UString& AValue);

class TCT_Relationship : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override;

    UString Id, Type_, Target, Content;
    uint16_t TargetMode = kTargetModeUnset;
};

using TCT_RelationshipXpgList = TXPGBaseObjectList<TCT_Relationship>;

class TCT_Relationships : public TXPGBase {
public:
    explicit TCT_Relationships(TXPGDocBase* AOwner) : TXPGBase(AOwner), RelationshipXpgList(AOwner) {}
    TXPGBase* HandleElement(TXpgReadXML& AReader) override;
    TCT_RelationshipXpgList RelationshipXpgList;
};

class T__ROOT__ : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXpgReadXML& AReader) override;

    std::vector<UString> RootAttributes;
    std::unique_ptr<TCT_Relationships> Relationships;
    std::unique_ptr<TCT_Relationship> Relationship;
};

class TXPGDocOPC : public TXPGDocBase {
public:
    TXPGDocOPC();
    ~TXPGDocOPC() override;
    void LoadFromStream(TXpgStream& AStream);
    void LoadFromBytes(std::string_view ABytes);

    T__ROOT__& Root() { return *fRoot; }
    TCT_Relationships* Relationships() { return fRoot->Relationships.get(); }
    TCT_Relationship* Relationship() { return fRoot->Relationship.get(); }

private:
    std::unique_ptr<T__ROOT__> fRoot;
    std::unique_ptr<TXPGReader> fReader;
};

} // namespace xpgDvkParseOPC
