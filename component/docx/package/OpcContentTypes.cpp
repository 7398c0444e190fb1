#include "component/docx/package/OpcContentTypes.h"

namespace xpgDvkParseContentType {

void TCT_Default::AssignAttributes(TXpgXMLAttributeList& AAttributes) {
    for (int i = 0; i < AAttributes.Count(); ++i) {
        const std::string_view name = AAttributes.NameBytes(i);
        if (name == "Extension")
            Extension = AAttributes.GetValues(i);
        else if (name == "ContentType")
            ContentType = AAttributes.GetValues(i);
        else
            ReportUnknownAttribute(AAttributes, i);
    }
}

void TCT_Override::AssignAttributes(TXpgXMLAttributeList& AAttributes) {
    for (int i = 0; i < AAttributes.Count(); ++i) {
        const std::string_view name = AAttributes.NameBytes(i);
        if (name == "PartName")
            PartName = AAttributes.GetValues(i);
        else if (name == "ContentType")
            ContentType = AAttributes.GetValues(i);
        else
            ReportUnknownAttribute(AAttributes, i);
    }
}

TXPGBase* TCT_Types::HandleElement(TXpgReadXML& AReader) {
    const std::string_view name = AReader.QNameBytes();
    if (name == "Default") return DefaultXpgList.Add();
    if (name == "Override") return OverrideXpgList.Add();
    ReportUnknownElement(AReader);
    return this;
}

TXPGBase* T__ROOT__::HandleElement(TXpgReadXML& AReader) {
    TXpgXMLAttributeList& attributes = AReader.AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        RootAttributes.push_back(attributes.AsXmlText2(i));
    const std::string_view name = AReader.QNameBytes();
    if (name == "Types") {
        if (!Types) Types = std::make_unique<TCT_Types>(Owner());
        return Types.get();
    }
    if (name == "Default") {
        if (!Default) Default = std::make_unique<TCT_Default>(Owner());
        return Default.get();
    }
    if (name == "Override") {
        if (!Override) Override = std::make_unique<TCT_Override>(Owner());
        return Override.get();
    }
    ReportUnknownElement(AReader);
    return this;
}

TXPGDocContentType::TXPGDocContentType()
    : fRoot(std::make_unique<T__ROOT__>(this)), fReader(std::make_unique<TXPGReader>(fErrors, *fRoot)) {}

TXPGDocContentType::~TXPGDocContentType() = default;

void TXPGDocContentType::LoadFromStream(TXpgStream& AStream) {
    fReader->LoadFromStream(AStream);
}

void TXPGDocContentType::LoadFromBytes(std::string_view ABytes) {
    fReader->LoadFromBytes(ABytes);
}

} // namespace xpgDvkParseContentType
