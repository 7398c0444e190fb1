/*
 * Models a field whose instruction decides its kind, with form-field kinds carrying a data object
 * of the matching class. SetType and SetInstrText both change the kind and keep FData in step with
 * it. As a result, a form kind always has its own data and any other kind has none, which lets the
 * As accessors cast after a type check. TDvkComplexFields indexes fields by name without owning
 * them.
 */
#include "component/model/doc/DvkComplexField.h"

#include "component/common/Exceptions.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"
#include "component/model/doc/DvkSimpleField.h"

namespace {

bool IsFormType(TDvkComplexFieldType AType) {
    return AType == TDvkComplexFieldType::acftFormText || AType == TDvkComplexFieldType::acftFormCheckBox ||
           AType == TDvkComplexFieldType::acftFormList;
}

} // namespace

// Both bounds are checked, so the default -1 and indexes past the values give an empty text.
UString TDvkComplexFieldList::GetText() const {
    if (FResult >= 0 && FResult < static_cast<int32_t>(FValues.size()))
        return FValues[static_cast<size_t>(FResult)];
    return {};
}

TDvkComplexField::TDvkComplexField(std::unique_ptr<TDvkFieldSelection> ASelection)
    : FSelection(std::move(ASelection)) {}

TDvkComplexField::~TDvkComplexField() = default;

void TDvkComplexField::SetType(TDvkComplexFieldType Value) {
    // Setting the current type again returns early and keeps the existing form data and
    // instruction.
    if (Value == FType) return;
    FData.reset();
    FType = Value;
    switch (Value) {
    case TDvkComplexFieldType::acftFormText:
        FData = std::make_unique<TDvkComplexFieldText>();
        FInstrText = u" FORMTEXT ";
        break;
    case TDvkComplexFieldType::acftFormCheckBox:
        FData = std::make_unique<TDvkComplexFieldCheckBox>();
        FInstrText = u" FORMCHECKBOX ";
        break;
    case TDvkComplexFieldType::acftFormList:
        FData = std::make_unique<TDvkComplexFieldList>();
        FInstrText = u" FORMDROPDOWN ";
        break;
    // For these kinds FData stays empty and the previous instruction text is kept.
    case TDvkComplexFieldType::acftUnknown:
    case TDvkComplexFieldType::acftField:
    case TDvkComplexFieldType::acftMergeField:
    case TDvkComplexFieldType::acftHyperlink:
        break;
    }
}

// A merge or hyperlink instruction also changes the type; form data never outlives a form type.
void TDvkComplexField::SetInstrText(const UString& Value) {
    // The keyword is the first blank-separated word, upper-cased, so " mergefield Name " matches.
    // Any other keyword stores the text but leaves the type and data unchanged.
    FInstrText = Value;
    const UString trimmed = Trim(Value);
    const size_t blank = trimmed.find(u' ');
    const UString keyword = UpperCase(trimmed.substr(0, blank));
    if (keyword == u"MERGEFIELD") {
        FData.reset();
        FType = TDvkComplexFieldType::acftMergeField;
        FName = MergeFieldName(trimmed);
    } else if (keyword == u"HYPERLINK") {
        FData.reset();
        FType = TDvkComplexFieldType::acftHyperlink;
        // Example: "HYPERLINK \"x\"" has its blank at 9, so the name is "\"x\"" with its quotes
        // kept. A bare HYPERLINK gives an empty name.
        FName = blank == UString::npos ? UString() : Trim(trimmed.substr(blank + 1));
    }
}

TDvkComplexFieldText* TDvkComplexField::AsText() const {
    if (FType != TDvkComplexFieldType::acftFormText) throw Exception(u"Field is not text");
    // The cast holds because only SetType creates FData, and it creates the class that matches
    // FType.
    return static_cast<TDvkComplexFieldText*>(FData.get());
}

TDvkComplexFieldCheckBox* TDvkComplexField::AsCheckBox() const {
    if (FType != TDvkComplexFieldType::acftFormCheckBox) throw Exception(u"Field is not check box");
    return static_cast<TDvkComplexFieldCheckBox*>(FData.get());
}

TDvkComplexFieldList* TDvkComplexField::AsComboBox() const {
    if (FType != TDvkComplexFieldType::acftFormList) throw Exception(u"Field is not combo box");
    return static_cast<TDvkComplexFieldList*>(FData.get());
}

bool TDvkComplexField::CanBeSimpleField() const {
    // The instructions SetType writes begin with a space, so this test also fails for them. An
    // empty instruction passes.
    return !FData && !IsFormType(FType) && !FCalcOnExit && FEnabled && FEntryMacro.empty() &&
           FExitMacro.empty() && FHelpText.empty() && FStatusText.empty() && FSelection &&
           FSelection->SamePara() && (FInstrText.empty() || FInstrText.front() != u' ');
}

void TDvkComplexField::SetSelection(std::unique_ptr<TDvkFieldSelection> ASel) {
    FSelection = std::move(ASel);
}

UString TDvkComplexField::PlainText() const {
    return FSelection ? FSelection->GetPlainText() : UString();
}

void TDvkComplexField::SetPlainText(const UString& AText) {
    if (FSelection) FSelection->SetPlainText(AText);
}

TDvkComplexField* TDvkComplexFields::Find(const UString& AName) const {
    // Exact, case-sensitive match on FName; the first hit is returned.
    for (TDvkComplexField* field : FItems)
        if (field->FName == AName) return field;
    return nullptr;
}

TDvkComplexField* TDvkComplexFields::GetItems(int Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}
