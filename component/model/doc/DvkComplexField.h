// Fields spread over a begin/separate/end chain of linked runs, form fields included.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/doc/DvkFieldSelection.h"
#include "component/model/doc/DvkLinkedObject.h"

enum class TDvkComplexFieldType : uint8_t {
    acftUnknown = 0,
    acftField = 1,
    acftMergeField = 2,
    acftHyperlink = 3,
    acftFormText = 4,
    acftFormCheckBox = 5,
    acftFormList = 6,
};

enum class TDvkComplexFieldTextType : uint8_t {
    acfttRegular = 0,
    acfttNumber = 1,
    acfttDate = 2,
    acfttCurrentTime = 3,
    acfttCurrentDate = 4,
    acfttCalculated = 5,
};

// Form data of the form-field kinds.
class TDvkComplexFieldData {
public:
    virtual ~TDvkComplexFieldData() = default;
};

class TDvkComplexFieldText : public TDvkComplexFieldData {
public:
    UString FDefault;
    UString FFormat;
    int32_t FMaxLength = 0;
    TDvkComplexFieldTextType FTextType = TDvkComplexFieldTextType::acfttRegular;
};

class TDvkComplexFieldCheckBox : public TDvkComplexFieldData {
public:
    bool FChecked = false;
    bool FDefault = false;
    double FSize = 0;
    bool FAutoSize = false;
};

class TDvkComplexFieldList : public TDvkComplexFieldData {
public:
    int32_t FDefault = -1;
    int32_t FResult = -1;
    std::vector<UString> FValues;
    // The chosen value, or an empty text when FResult is outside the values.
    UString GetText() const;
};

class TDvkComplexField : public TDvkLinkedObject {
public:
    explicit TDvkComplexField(std::unique_ptr<TDvkFieldSelection> ASelection);
    ~TDvkComplexField() override;

    TDvkComplexFieldType Type_() const { return FType; }
    // Frees the old form data and creates the new kind's data with its instruction.
    void SetType(TDvkComplexFieldType Value);
    const UString& InstrText() const { return FInstrText; }
    void SetInstrText(const UString& Value);
    TDvkComplexFieldData* Data() const { return FData.get(); }

    // Raise "Field is not text", "Field is not check box", "Field is not combo box".
    TDvkComplexFieldText* AsText() const;
    TDvkComplexFieldCheckBox* AsCheckBox() const;
    TDvkComplexFieldList* AsComboBox() const;

    bool CanBeSimpleField() const;

    TDvkFieldSelection* Selection() const { return FSelection.get(); }
    // Replaces the result range; the field owns the new one.
    void SetSelection(std::unique_ptr<TDvkFieldSelection> ASel);
    UString PlainText() const;
    void SetPlainText(const UString& AText);

    bool FCalcOnExit = false;
    bool FEnabled = true;
    UString FEntryMacro;
    UString FExitMacro;
    UString FHelpText;
    UString FName;
    UString FStatusText;

private:
    TDvkComplexFieldType FType = TDvkComplexFieldType::acftUnknown;
    std::unique_ptr<TDvkComplexFieldData> FData;
    std::unique_ptr<TDvkFieldSelection> FSelection;
    UString FInstrText;
};

// Complex fields gathered by name for the editing side; owns nothing.
class TDvkComplexFields {
public:
    void Add(TDvkComplexField* AField) { FItems.push_back(AField); }
    TDvkComplexField* Find(const UString& AName) const;
    TDvkComplexField* GetItems(int Index) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TDvkComplexField*> FItems;
};
