/*
 * Out-of-line pieces of the bookkeeping-part bindings: the error the list helpers raise at the
 * entry cap, and the root's attribute capture ahead of its normal table dispatch.
 */
#include "component/docx/package/OpcPartDocument.h"

#include <string>

#include "component/common/Exceptions.h"

namespace opcxml {

void RaiseTooMany() {
    throw Exception("OPC: more than " + std::to_string(kMaxListItems) + " entries in a package part");
}

TXPGBase* TPartRoot::HandleElement(TXPGReader& AReader) {
    TXpgXMLAttributeList& attributes = AReader.AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        RootAttributes.push_back(attributes.AsXmlText2(i));
    return TXpgTableObject::HandleElement(AReader);
}

} // namespace opcxml
