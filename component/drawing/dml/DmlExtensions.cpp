/*
 * Reads a:extLst into objects that keep foreign markup without interpreting it. The list reaches
 * its a:ext through its embedded group, and the extension takes its uri from its table. Each child
 * element of the extension goes to HandleElement, which appends a TXPGAnyElement holding the
 * child's name and leading text. AssignAttributes keeps that element's attributes, and its empty
 * table leaves deeper content unread.
 */
#include "component/drawing/dml/DmlExtensions.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

TXPGAnyElement::TXPGAnyElement(TXPGDocBase* AOwner, TXpgText AElementName, TXpgText AContent)
    : TDmlObject(AOwner), FElementName(AElementName), FContent(AContent), FAttributes(xpg::ArenaOf(AOwner)) {}

const TClass& TXPGAnyElement::Table() const {
    return EmptyTable();
}

void TXPGAnyElement::AssignAttributes(TXpgXMLAttributeList& AAttributes) {
    KeepAttributes(*FOwner, AAttributes, FAttributes);
}

TXPGAnyElement* TXPGAnyElements::Add(TXpgText AElementName, TXpgText AContent) {
    return Append(xpg::Make<TXPGAnyElement>(FOwner, AElementName, AContent));
}

const TClass& TCT_OfficeArtExtension::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_OfficeArtExtension::FUri>("uri")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

TXPGBase* TCT_OfficeArtExtension::HandleElement(TXPGReader& AReader) {
    // KeepText gives views held by the owning document, so the name and content outlive the
    // reader's current position. An element with no text gets empty content.
    const TXpgText content = AReader.HasText() ? FOwner->KeepText(AReader.TextBytes()) : TXpgText();
    return xpg::MarkRead(this, FAnyElements.Add(FOwner->KeepText(AReader.Name()), content));
}

const TClass& TEG_OfficeArtExtensionList::Table() const {
    static constexpr TChild children[] = {xpg::One<&TEG_OfficeArtExtensionList::FA_Ext>("a:ext")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_OfficeArtExtensionList::Table() const {
    static constexpr THandleFn groups[] = {
        Group<&TCT_OfficeArtExtensionList::FA_EG_OfficeArtExtensionList>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

} // namespace dml
