// Fields kept in one run: the instruction and its switches; formula fields keep their mask.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/doc/DvkHyperlinks.h"

class TDvkParameterList;

enum class TDvkSimpleFieldType : uint8_t {
    asftUnknown = 0,
    asftAuthor = 1,
    asftAutonumLGL = 2,
    asftDate = 3,
    asftFormula = 4,
    asftMergeField = 5,
    asftNumpages = 6,
    asftPage = 7,
    asftRef = 8,
    asftSaveDate = 9,
    asftFilename = 10,
};

// Shared by the runs that show it (a field result written over several runs): it lives while any of
// them does.
class TDvkSimpleField : public TDvkMonoField, public std::enable_shared_from_this<TDvkSimpleField> {
public:
    TDvkSimpleField(const UString& AInstr, TDvkSimpleFieldType AType);
    ~TDvkSimpleField() override;

    TDvkSimpleFieldType Type_() const { return FType; }
    const UString& InstrText() const { return FInstrText; }
    // Stores the instruction and parses its switches and arguments.
    void SetInstrText(const UString& Value);
    bool Locked() const { return FLocked; }
    void SetLocked(bool v) { FLocked = v; }
    const UString& Name() const { return FName; }
    void SetName(const UString& v) { FName = v; }
    TDvkParameterList* Params() const { return FParams.get(); }

    // Copies type, instruction, locked flag and name (not the parameters).
    void Assign(const TDvkSimpleField& AField);
    virtual UString AsText() const;

private:
    TDvkSimpleFieldType FType;
    UString FInstrText;
    bool FLocked = false;
    UString FName;
    std::unique_ptr<TDvkParameterList> FParams;
};

class TDvkFormulaField : public TDvkSimpleField {
public:
    explicit TDvkFormulaField(const UString& AInstr);

    const UString& Formula() const { return FFormula; }
    void SetFormula(const UString& Value); // drops compiled tokens
    const UString& Mask() const { return FMask; }
    void SetMask(const UString& v) { FMask = v; }
    bool IsCompiled() const { return !FPtgs.empty(); }
    void SetPtgs(const uint8_t* APtgs, int32_t ASize);
    const std::vector<uint8_t>& Ptgs() const { return FPtgs; }
    int32_t PtgsSz() const { return static_cast<int32_t>(FPtgs.size()); }

private:
    UString FFormula;
    UString FMask;
    std::vector<uint8_t> FPtgs;
};

// A simple field for an instruction: "=..." gives a formula field, else the keyword decides.
std::unique_ptr<TDvkSimpleField> CreateSimpleField(const UString& AInstr);
// The field type of an instruction's keyword (asftUnknown when not a known word).
TDvkSimpleFieldType SimpleFieldTypeOf(const UString& AKeyword);
// The merge-field name of a (trimmed) MERGEFIELD instruction.
UString MergeFieldName(const UString& AInstr);
