/*
 * Gives the shared leaf classes their binding tables. Most tables come from kFirstAttributeLeaf,
 * which reads only the element's first attribute and absorbs child elements. TCT_Attr,
 * TCT_CustomXmlPr and TCT_TrackChange build their tables directly instead. Relationship ids pass
 * through AssignRelId, which keeps the attribute bytes through the owning document.
 */
#include "component/docx/wml/WmlLeaf.h"

using namespace xpg;

namespace {

constexpr TClass kFirstAttributeLeaf(std::span<const TAttr> AAttributes) {
    // With FirstOnly, a second attribute such as w:val after another one is never looked at.
    return TClass{.Attributes = AAttributes, .Unknown = TUnknown::Absorb, .AttrMode = TAttrMode::FirstOnly};
}

// r:id in prefix mode, id once the prefix is dropped.
void AssignRelId(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    // Both attribute spellings land in FR_Id; since only the first attribute is read, whichever
    // form comes first wins.
    static_cast<TCT_Rel&>(ASelf).FR_Id = ASelf.FOwner->KeepText(AAttributes.ValueBytes(AIndex));
}

} // namespace

const TClass& TXpgStrLeaf::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TXpgStrLeaf::FVal>("val")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

bool TCT_OnOff::IsOn() const {
    // FVal starts at stooOn, so <w:b/> with no val is on; false, off and 0 are off.
    return FVal == TST_OnOff::stooTrue || FVal == TST_OnOff::stooOn || FVal == TST_OnOff::stoo1;
}

const TClass& TCT_Lang::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Lang::FVal>("val")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

const TClass& TCT_TblLayoutType::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_TblLayoutType::FType>("type")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

const TClass& TCT_ProofErr::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_ProofErr::FType>("type")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

const TClass& TCT_TblGridCol::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_TblGridCol::FW>("w")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

const TClass& TCT_Attr::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Attr::FUri>("uri"), Attr<&TCT_Attr::FName>("name"),
                                      Attr<&TCT_Attr::FVal>("val")};
    // Built without the leaf helper, so the attribute and unknown-child handling are the defaults
    // rather than first-attribute-only.
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_CustomXmlPr::Table() const {
    static constexpr TChild children[] = {One<&TCT_CustomXmlPr::FPlaceholder>("placeholder"),
                                          Many<&TCT_CustomXmlPr::FAttrXpgList>("attr")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Rel::Table() const {
    // The prefixed name is listed first, with the bare id as the second spelling of the same
    // attribute.
    static constexpr TAttr attrs[] = {AttrFn("r:id", &AssignRelId), AttrFn("id", &AssignRelId)};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

const TClass& TCT_Markup::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Markup::FId>("id")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}

const TClass& TCT_TrackChange::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_TrackChange::FAuthor>("author"),
                                      Attr<&TCT_TrackChange::FDate>("date")};
    // Built directly, so an id attribute is reported, because the table has no entry for it.
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TrackChangeNumbering::Table() const {
    // The attribute is named original but is stored in the inherited FVal, which Original()
    // returns.
    static constexpr TAttr attrs[] = {Attr<&TCT_TrackChangeNumbering::FVal>("original")};
    static constexpr TClass table = kFirstAttributeLeaf(attrs);
    return table;
}
