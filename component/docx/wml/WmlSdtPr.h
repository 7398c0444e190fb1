// Properties of a content control (w:sdtPr, w:sdtEndPr) shared by every level of content control.
#pragma once

#include "component/docx/wml/WmlRunProps.h"

// An entry in the listItem list of TCT_SdtComboBox and, through inheritance, of
// TCT_SdtDropDownList.
class TCT_SdtListItem final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FDisplayText;
    TXpgText FValue;
    const xpg::TClass& Table() const override;
};
using TCT_SdtListItemXpgList = TXpgList<TCT_SdtListItem>;

// w:comboBox and w:dropDownList.
class TCT_SdtComboBox : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FLastValue;
    // A default-constructed unique_ptr is null, so any code walking the items must allow for null.
    std::unique_ptr<TCT_SdtListItemXpgList> FListItemXpgList;
    const xpg::TClass& Table() const override;
};
// Adds nothing and reuses the base Table(); being a separate type lets TCT_SdtPr keep drop-down
// lists apart from combo boxes.
class TCT_SdtDropDownList final : public TCT_SdtComboBox {
public:
    using TCT_SdtComboBox::TCT_SdtComboBox;
};

class TCT_SdtDate final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Starts at 0 rather than at an unset sentinel, so a missing fullDate and a value of 0 look
    // the same.
    TXpgDateTime FFullDate = 0;
    std::unique_ptr<TCT_String> FDateFormat;
    std::unique_ptr<TCT_Lang> FLid;
    std::unique_ptr<TCT_SdtDateMappingType> FStoreMappedDataAs;
    std::unique_ptr<TCT_CalendarType> FCalendar;
    const xpg::TClass& Table() const override;
};

class TCT_SdtDocPart final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_String> FDocPartGallery;
    std::unique_ptr<TCT_String> FDocPartCategory;
    std::unique_ptr<TCT_OnOff> FDocPartUnique;
    const xpg::TClass& Table() const override;
};

class TCT_SdtText final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // stooUnset marks that no multiLine attribute has been stored.
    TST_OnOff FMultiLine = TST_OnOff::stooUnset;
    const xpg::TClass& Table() const override;
};

class TCT_Placeholder final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_String> FDocPart;
    const xpg::TClass& Table() const override;
};

class TCT_DataBinding final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FPrefixMappings;
    TXpgText FXpath;
    TXpgText FStoreItemID;
    const xpg::TClass& Table() const override;
};

// Every child is a list: the schema allows them in any number and order.
class TCT_SdtPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Every list pointer below is null by default and must be tested before use.
    std::unique_ptr<TCT_RPrXpgList> FRPrXpgList;
    std::unique_ptr<TCT_StringXpgList> FAliasXpgList;
    std::unique_ptr<TXpgList<TCT_Lock>> FLockXpgList;
    std::unique_ptr<TXpgList<TCT_Placeholder>> FPlaceholderXpgList;
    std::unique_ptr<TCT_OnOffXpgList> FShowingPlcHdrXpgList;
    std::unique_ptr<TXpgList<TCT_DataBinding>> FDataBindingXpgList;
    std::unique_ptr<TCT_OnOffXpgList> FTemporaryXpgList;
    std::unique_ptr<TCT_DecimalNumberXpgList> FIdXpgList;
    std::unique_ptr<TCT_StringXpgList> FTagXpgList;
    std::unique_ptr<TCT_EmptyXpgList> FEquationXpgList;
    std::unique_ptr<TXpgList<TCT_SdtComboBox>> FComboBoxXpgList;
    std::unique_ptr<TXpgList<TCT_SdtDate>> FDateXpgList;
    std::unique_ptr<TXpgList<TCT_SdtDocPart>> FDocPartObjXpgList;
    std::unique_ptr<TXpgList<TCT_SdtDocPart>> FDocPartListXpgList;
    // Drop-down lists use their own list type, so they never end up in FComboBoxXpgList.
    std::unique_ptr<TXpgList<TCT_SdtDropDownList>> FDropDownListXpgList;
    std::unique_ptr<TCT_EmptyXpgList> FPictureXpgList;
    std::unique_ptr<TCT_EmptyXpgList> FRichTextXpgList;
    std::unique_ptr<TXpgList<TCT_SdtText>> FTextXpgList;
    std::unique_ptr<TCT_EmptyXpgList> FCitationXpgList;
    std::unique_ptr<TCT_EmptyXpgList> FGroupXpgList;
    std::unique_ptr<TCT_EmptyXpgList> FBibliographyXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_SdtEndPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // The end-of-control properties carry nothing but run properties.
    std::unique_ptr<TCT_RPrXpgList> FRPrXpgList;
    const xpg::TClass& Table() const override;
};
