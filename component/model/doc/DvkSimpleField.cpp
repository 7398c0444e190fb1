/*
 * Turns the instruction text of a simple field into a field object and gives the text it shows.
 * CreateSimpleField trims the instruction and picks the class: a leading '=' makes a
 * TDvkFormulaField, otherwise the upper-cased first word is looked up in the keyword table to set
 * the type. The constructor stores the trimmed instruction, parses it into the parameter list and,
 * for MERGEFIELD, extracts the merge-field name. A formula field also splits its instruction at
 * the \# switch into formula and mask, and may hold compiled tokens that are dropped whenever the
 * formula text changes.
 */
#include "component/model/doc/DvkSimpleField.h"

#include <ctime>

#include "component/model/core/DvkParameters.h"
#include "component/model/core/DvkText.h"

namespace {

// One row of the keyword table: an upper-case keyword and the field type it selects.
struct TKeyword {
    const char16_t* Word;
    TDvkSimpleFieldType Type;
};

// SimpleFieldTypeOf needs an exact match here, so callers upper-case the keyword first, as
// CreateSimpleField does.
constexpr TKeyword kKeywords[] = {
    {u"AUTHOR", TDvkSimpleFieldType::asftAuthor},
    {u"AUTONUMLGL", TDvkSimpleFieldType::asftAutonumLGL},
    {u"DATE", TDvkSimpleFieldType::asftDate},
    {u"FILENAME", TDvkSimpleFieldType::asftFilename},
    {u"MERGEFIELD", TDvkSimpleFieldType::asftMergeField},
    {u"NUMPAGES", TDvkSimpleFieldType::asftNumpages},
    {u"PAGE", TDvkSimpleFieldType::asftPage},
    {u"REF", TDvkSimpleFieldType::asftRef},
    {u"SAVEDATE", TDvkSimpleFieldType::asftSaveDate},
};

// The text before the first U+0020 (all of it without one).
UString FirstWord(const UString& AText) {
    return AText.substr(0, AText.find(u' '));
}

UString TodayShortDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // %x is the locale's date form (the C locale unless the program set another). strftime returns
    // 0 when the text does not fit the 64 bytes, which gives an empty string.
    const size_t n = std::strftime(buf, sizeof buf, "%x", &local);
    return FromUtf8(std::string_view(buf, n));
}

} // namespace

TDvkSimpleFieldType SimpleFieldTypeOf(const UString& AKeyword) {
    for (const TKeyword& k : kKeywords)
        if (AKeyword == k.Word) return k.Type;
    return TDvkSimpleFieldType::asftUnknown;
}

// Example: "MERGEFIELD City \* Upper" loses "MERGEFIELD", and the part before the first backslash
// outside quotes, "City ", is trimmed to "City".
UString MergeFieldName(const UString& AInstr) {
    UString rest = AInstr;
    UString head;
    SplitAtChar(u' ', rest, head); // drops the keyword
    rest = Trim(rest);
    StripQuotes(rest);
    SplitAtCharOutsideQuotes(u'\\', rest, head);
    UString name = Trim(head);
    StripQuotes(name);
    return name;
}

std::unique_ptr<TDvkSimpleField> CreateSimpleField(const UString& AInstr) {
    const UString instr = Trim(AInstr);
    if (!instr.empty() && instr.front() == u'=') return std::make_unique<TDvkFormulaField>(instr);
    // An empty instruction has an empty first word and gets asftUnknown. "page \* arabic"
    // upper-cases to "PAGE" and gets asftPage.
    return std::make_unique<TDvkSimpleField>(instr, SimpleFieldTypeOf(UpperCase(FirstWord(instr))));
}

// --- TDvkSimpleField ----------------------------------------------------------------------------

TDvkSimpleField::TDvkSimpleField(const UString& AInstr, TDvkSimpleFieldType AType)
    : FType(AType), FParams(std::make_unique<TDvkParameterList>()) {
    // The separators are set before SetInstrText so that the parse it runs splits on them.
    FParams->SetParamStart1(u" ");
    FParams->SetParamStart2(u"\\");
    SetInstrText(Trim(AInstr));
    if (FType == TDvkSimpleFieldType::asftMergeField) FName = MergeFieldName(FInstrText);
}

TDvkSimpleField::~TDvkSimpleField() = default;

void TDvkSimpleField::SetInstrText(const UString& Value) {
    FInstrText = Value;
    // The list is cleared first so that nothing parsed from a previous instruction remains.
    FParams->Clear();
    FParams->AssignField(Value);
}

void TDvkSimpleField::Assign(const TDvkSimpleField& AField) {
    FType = AField.FType;
    FInstrText = AField.FInstrText;
    FLocked = AField.FLocked;
    FName = AField.FName;
}

UString TDvkSimpleField::AsText() const {
    switch (FType) {
    case TDvkSimpleFieldType::asftUnknown:
        // An unknown field shows its raw instruction, while the types grouped below show nothing.
        return FInstrText;
    case TDvkSimpleFieldType::asftDate:
        return TodayShortDate();
    case TDvkSimpleFieldType::asftRef:
        return u"<<REF>>";
    case TDvkSimpleFieldType::asftAuthor:
    case TDvkSimpleFieldType::asftAutonumLGL:
    case TDvkSimpleFieldType::asftFormula:
    case TDvkSimpleFieldType::asftMergeField:
    case TDvkSimpleFieldType::asftNumpages:
    case TDvkSimpleFieldType::asftPage:
    case TDvkSimpleFieldType::asftSaveDate:
    case TDvkSimpleFieldType::asftFilename:
        return {};
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// --- TDvkFormulaField ---------------------------------------------------------------------------

TDvkFormulaField::TDvkFormulaField(const UString& AInstr)
    : TDvkSimpleField(AInstr, TDvkSimpleFieldType::asftFormula) {
    const UString& instr = InstrText();
    const int32_t p = FindStr(u"\\#", instr);
    // When p is below 2, the whole trimmed instruction is the formula and the mask stays empty.
    if (p < 2) {
        FFormula = Trim(instr);
        return;
    }
    FFormula = Trim(CopyStr(instr, 1, p - 1));
    FMask = Trim(CopyFrom(instr, p + 3));
    StripQuotes(FMask);
}

void TDvkFormulaField::SetFormula(const UString& Value) {
    // Compiled tokens describe the old formula, so they are dropped. IsCompiled is then false
    // until SetPtgs is called.
    FPtgs.clear();
    FFormula = Value;
}

void TDvkFormulaField::SetPtgs(const uint8_t* APtgs, int32_t ASize) {
    FPtgs.clear();
    // A null pointer or a size of 0 or less leaves the tokens empty. Otherwise ASize bytes are
    // copied, so the caller keeps its buffer.
    if (APtgs && ASize > 0) FPtgs.assign(APtgs, APtgs + ASize);
}
