// Legacy form-field data (w:ffData inside a field's begin mark) and ruby properties.
#pragma once

#include "component/docx/wml/WmlLeaf.h"

// A string leaf whose only value is the first attribute, val.
class TCT_FFName final : public TXpgStrLeaf {
public:
    using TXpgStrLeaf::TXpgStrLeaf;
};
class TCT_MacroName final : public TXpgStrLeaf {
public:
    using TXpgStrLeaf::TXpgStrLeaf;
};

// w:helpText; w:statusText is the same with the type starting as text.
class TCT_FFHelpText : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Starts unset, so a w:helpText without a type attribute can be told apart from an explicit
    // one.
    TST_InfoTextType FType = TST_InfoTextType::stittUnset;
    TXpgText FVal;
    const xpg::TClass& Table() const override;
};
class TCT_FFStatusText final : public TCT_FFHelpText {
public:
    explicit TCT_FFStatusText(TXPGDocBase* AOwner) : TCT_FFHelpText(AOwner) {
        // Set in the body after the base is built, so a type attribute in the element still
        // overrides it.
        FType = TST_InfoTextType::stittText;
    }
};

class TCT_FFCheckBox final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // The size is an integer leaf: null means no w:size child, and kXpgUnsetInt means a w:size
    // with no val.
    std::unique_ptr<TCT_HpsMeasure> FSize;
    std::unique_ptr<TCT_OnOff> FSizeAuto;
    std::unique_ptr<TCT_OnOff> FDefault;
    std::unique_ptr<TCT_OnOff> FChecked;
    const xpg::TClass& Table() const override;
};

class TCT_FFDDList final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_DecimalNumber> FResult;
    std::unique_ptr<TCT_DecimalNumber> FDefault;
    // The list is null until the first w:listEntry, and holds the entries in document order.
    std::unique_ptr<TCT_StringXpgList> FListEntryXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_FFTextInput final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // An enumeration leaf over TST_FFTextType; its value starts at the type's all-ones sentinel
    // until val is read.
    std::unique_ptr<TCT_FFTextType> FType;
    std::unique_ptr<TCT_String> FDefault;
    std::unique_ptr<TCT_DecimalNumber> FMaxLength;
    std::unique_ptr<TCT_String> FFormat;
    const xpg::TClass& Table() const override;
};

class TCT_FFData final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_FFName> FName;
    std::unique_ptr<TCT_OnOff> FEnabled;
    std::unique_ptr<TCT_OnOff> FCalcOnExit;
    std::unique_ptr<TCT_MacroName> FEntryMacro;
    std::unique_ptr<TCT_MacroName> FExitMacro;
    std::unique_ptr<TCT_FFHelpText> FHelpText;
    // Typed as the status-text class, so this child starts with the text type rather than unset.
    std::unique_ptr<TCT_FFStatusText> FStatusText;
    std::unique_ptr<TCT_FFCheckBox> FCheckBox;
    std::unique_ptr<TCT_FFDDList> FDdList;
    std::unique_ptr<TCT_FFTextInput> FTextInput;
    const xpg::TClass& Table() const override;
};

class TCT_RubyPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Each member is null unless its child element was present.
    std::unique_ptr<TCT_RubyAlign> FRubyAlign;
    std::unique_ptr<TCT_HpsMeasure> FHps;
    std::unique_ptr<TCT_HpsMeasure> FHpsRaise;
    std::unique_ptr<TCT_HpsMeasure> FHpsBaseText;
    std::unique_ptr<TCT_Lang> FLid;
    std::unique_ptr<TCT_OnOff> FDirty;
    const xpg::TClass& Table() const override;
};
