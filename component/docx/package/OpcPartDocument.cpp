#include "component/docx/package/OpcPartDocument.h"

#include <string>

#include "component/common/Exceptions.h"

namespace opcxml {

void RaiseTooMany() {
    throw Exception("OPC: more than " + std::to_string(kMaxListItems) + " entries in a package part");
}

void KeepRootAttributes(std::vector<UString>& AList, TXPGReader& AReader) {
    TXpgXMLAttributeList& attributes = AReader.AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        AList.push_back(attributes.AsXmlText2(i));
}

} // namespace opcxml
