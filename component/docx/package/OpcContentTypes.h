// Binding of "[Content_Types].xml".
#pragma once

#include <memory>
#include <vector>

#include "component/docx/package/OpcBindingBase.h"

namespace xpgDvkParseContentType {

using namespace opcxml;

class TCT_Default : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override;
    UString Extension, ContentType;
};

class TCT_Override : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override;
    UString PartName, ContentType;
};

using TCT_DefaultXpgList = TXPGBaseObjectList<TCT_Default>;
using TCT_OverrideXpgList = TXPGBaseObjectList<TCT_Override>;

class TCT_Types : public TXPGBase {
public:
    explicit TCT_Types(TXPGDocBase* AOwner)
        : TXPGBase(AOwner), DefaultXpgList(AOwner), OverrideXpgList(AOwner) {}
    TXPGBase* HandleElement(TXpgReadXML& AReader) override;
    TCT_DefaultXpgList DefaultXpgList;
    TCT_OverrideXpgList OverrideXpgList;
};

class T__ROOT__ : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXpgReadXML& AReader) override;

    std::vector<UString> RootAttributes;
    std::unique_ptr<TCT_Default> Default;
    std::unique_ptr<TCT_Override> Override;
    std::unique_ptr<TCT_Types> Types;
};

class TXPGDocContentType : public TXPGDocBase {
public:
    TXPGDocContentType();
    ~TXPGDocContentType() override;
    void LoadFromStream(TXpgStream& AStream);
    void LoadFromBytes(std::string_view ABytes);

    T__ROOT__& Root() { return *fRoot; }
    TCT_Types* Types() { return fRoot->Types.get(); }
    TCT_Default* Default() { return fRoot->Default.get(); }
    TCT_Override* Override() { return fRoot->Override.get(); }

private:
    std::unique_ptr<T__ROOT__> fRoot;
    std::unique_ptr<TXPGReader> fReader;
};

} // namespace xpgDvkParseContentType
