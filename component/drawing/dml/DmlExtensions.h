// DrawingML extension lists (a:extLst): the uri of an extension and, of every element directly inside
// it, the qualified name, the leading text and the attributes, kept without being understood. The list
// takes "a:ext" by qualified name, so inside w:drawing (prefixes stripped) an extension is reported and
// absorbed and nothing is kept.
#pragma once

#include <memory>

#include "component/drawing/dml/DmlBase.h"

namespace dml {

// One kept foreign element; it reports nothing and absorbs its own children.
class TXPGAnyElement final : public TDmlObject {
public:
    explicit TXPGAnyElement(TXPGDocBase* AOwner, TXpgText AElementName = {}, TXpgText AContent = {});
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override;
    const xpg::TClass& Table() const override;

    TXpgText FElementName; // qualified name as presented
    TXpgText FContent;     // leading text
    TKeptAttributes FAttributes;
};

class TXPGAnyElements final : public TXpgList<TXPGAnyElement> {
public:
    using TXpgList::TXpgList;
    TXPGAnyElement* Add(TXpgText AElementName, TXpgText AContent);
};

// a:ext: the first attribute is its uri; every child is kept.
class TCT_OfficeArtExtension final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;

    TXpgText FUri;
    TXPGAnyElements FAnyElements{FOwner};
};

// One extension slot: a later a:ext is read into the same object.
class TEG_OfficeArtExtensionList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_OfficeArtExtension> FA_Ext;
    const xpg::TClass& Table() const override;
};

class TCT_OfficeArtExtensionList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TEG_OfficeArtExtensionList FA_EG_OfficeArtExtensionList{FOwner};
    const xpg::TClass& Table() const override;
};

} // namespace dml
