/*
 * Builds the binding tables that map the content-control property elements and their attributes
 * onto members of the classes declared in the matching header. Each Table() keeps its arrays and
 * TClass as function-local static constexpr objects. Each table is therefore fixed at compile
 * time, shared by every instance, and returned by a reference that stays valid for the whole
 * program. One binds a child held by a single unique_ptr, Many binds a child held in a list, and
 * Attr binds an attribute field.
 */
#include "component/docx/wml/WmlSdtPr.h"

using namespace xpg;

// A list item has no child elements; its display text and value both come from attributes.
const TClass& TCT_SdtListItem::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_SdtListItem::FDisplayText>("displayText"),
                                      Attr<&TCT_SdtListItem::FValue>("value")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// TCT_SdtDropDownList does not override this, so dropDownList elements are read with these same
// listItem and lastValue bindings.
const TClass& TCT_SdtComboBox::Table() const {
    static constexpr TChild children[] = {Many<&TCT_SdtComboBox::FListItemXpgList>("listItem")};
    static constexpr TAttr attrs[] = {Attr<&TCT_SdtComboBox::FLastValue>("lastValue")};
    // Designated initializers must keep the order in which TClass declares its members (Children
    // before Attributes before AttrMode, as here); any field left out takes its default.
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

// fullDate is the only attribute; format, language, mapping and calendar are separate child
// elements, each filling one pointer.
const TClass& TCT_SdtDate::Table() const {
    using C = TCT_SdtDate;
    static constexpr TChild children[] = {One<&C::FDateFormat>("dateFormat"), One<&C::FLid>("lid"),
                                          One<&C::FStoreMappedDataAs>("storeMappedDataAs"),
                                          One<&C::FCalendar>("calendar")};
    static constexpr TAttr attrs[] = {Attr<&C::FFullDate>("fullDate")};
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

// TCT_SdtPr uses this one table for both its docPartObj and docPartList lists.
const TClass& TCT_SdtDocPart::Table() const {
    using C = TCT_SdtDocPart;
    static constexpr TChild children[] = {One<&C::FDocPartGallery>("docPartGallery"),
                                          One<&C::FDocPartCategory>("docPartCategory"),
                                          One<&C::FDocPartUnique>("docPartUnique")};
    static constexpr TClass table{.Children = children};
    return table;
}

// multiLine is the only binding, read in the same FirstOnly attribute mode as the combo box and
// date tables.
const TClass& TCT_SdtText::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_SdtText::FMultiLine>("multiLine")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_Placeholder::Table() const {
    static constexpr TChild children[] = {One<&TCT_Placeholder::FDocPart>("docPart")};
    static constexpr TClass table{.Children = children};
    return table;
}

// The three bindings are all attributes, so nested elements under dataBinding bind to nothing.
const TClass& TCT_DataBinding::Table() const {
    using C = TCT_DataBinding;
    static constexpr TAttr attrs[] = {Attr<&C::FPrefixMappings>("prefixMappings"), Attr<&C::FXpath>("xpath"),
                                      Attr<&C::FStoreItemID>("storeItemID")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// comboBox and dropDownList bind to lists of different types even though both read with the
// combo-box table, while docPartObj and docPartList share TCT_SdtDocPart.
const TClass& TCT_SdtPr::Table() const {
    using C = TCT_SdtPr;
    static constexpr TChild children[] = {Many<&C::FRPrXpgList>("rPr"),
                                          Many<&C::FAliasXpgList>("alias"),
                                          Many<&C::FLockXpgList>("lock"),
                                          Many<&C::FPlaceholderXpgList>("placeholder"),
                                          Many<&C::FShowingPlcHdrXpgList>("showingPlcHdr"),
                                          Many<&C::FDataBindingXpgList>("dataBinding"),
                                          Many<&C::FTemporaryXpgList>("temporary"),
                                          Many<&C::FIdXpgList>("id"),
                                          Many<&C::FTagXpgList>("tag"),
                                          Many<&C::FEquationXpgList>("equation"),
                                          Many<&C::FComboBoxXpgList>("comboBox"),
                                          Many<&C::FDateXpgList>("date"),
                                          Many<&C::FDocPartObjXpgList>("docPartObj"),
                                          Many<&C::FDocPartListXpgList>("docPartList"),
                                          Many<&C::FDropDownListXpgList>("dropDownList"),
                                          Many<&C::FPictureXpgList>("picture"),
                                          Many<&C::FRichTextXpgList>("richText"),
                                          Many<&C::FTextXpgList>("text"),
                                          Many<&C::FCitationXpgList>("citation"),
                                          Many<&C::FGroupXpgList>("group"),
                                          Many<&C::FBibliographyXpgList>("bibliography")};
    // No Attributes are set, so attributes on the sdtPr element itself bind to no member.
    static constexpr TClass table{.Children = children};
    return table;
}

// Holds only run properties, kept as a list in the same way as the rPr entry of TCT_SdtPr.
const TClass& TCT_SdtEndPr::Table() const {
    static constexpr TChild children[] = {Many<&TCT_SdtEndPr::FRPrXpgList>("rPr")};
    static constexpr TClass table{.Children = children};
    return table;
}
