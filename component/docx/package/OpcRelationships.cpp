#include "component/docx/package/OpcRelationships.h"

#include "component/docx/xml/XpgConvert.h"

namespace xpgDvkParseOPC {

uint16_t TargetModeFromString(const UString& AValue) {
    return XpgSameIgnoringAsciiCase(AValue, u"Internal") ? sttmInternal : sttmExternal;
}

void TCT_Relationship::AssignAttributes(TXpgXMLAttributeList& AAttributes) {
    for (int i = 0; i < AAttributes.Count(); ++i) {
        const std::string_view name = AAttributes.NameBytes(i);
        if (name == "Id")
            Id = AAttributes.GetValues(i);
        else if (name == "Type")
            Type_ = AAttributes.GetValues(i);
        else if (name == "Target")
            Target = AAttributes.GetValues(i);
        else if (name == "TargetMode")
            TargetMode = TargetModeFromString(AAttributes.GetValues(i));
        else
            ReportUnknownAttribute(AAttributes, i);
    }
}

TXPGBase* TCT_Relationships::HandleElement(TXpgReadXML& AReader) {
    if (AReader.QNameBytes() == "Relationship") {
        TCT_Relationship* item = RelationshipXpgList.Add();
        item->Content = AReader.Text();
        return item;
    }
    ReportUnknownElement(AReader);
    return this;
}

TXPGBase* T__ROOT__::HandleElement(TXpgReadXML& AReader) {
    TXpgXMLAttributeList& attributes = AReader.AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        RootAttributes.push_back(attributes.AsXmlText2(i));
    const std::string_view name = AReader.QNameBytes();
    if (name == "Relationships") {
        if (!Relationships) Relationships = std::make_unique<TCT_Relationships>(Owner());
        return Relationships.get();
    }
    if (name == "Relationship") {
        if (!Relationship) Relationship = std::make_unique<TCT_Relationship>(Owner());
        Relationship->Content = AReader.Text();
        return Relationship.get();
    }
    ReportUnknownElement(AReader);
    return this;
}

TXPGDocOPC::TXPGDocOPC()
    : fRoot(std::make_unique<T__ROOT__>(this)), fReader(std::make_unique<TXPGReader>(fErrors, *fRoot)) {}

TXPGDocOPC::~TXPGDocOPC() = default;

void TXPGDocOPC::LoadFromStream(TXpgStream& AStream) {
    fReader->LoadFromStream(AStream);
}

void TXPGDocOPC::LoadFromBytes(std::string_view ABytes) {
    fReader->LoadFromBytes(ABytes);
}

} // namespace xpgDvkParseOPC
