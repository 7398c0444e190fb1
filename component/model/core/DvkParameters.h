// Switches and arguments of a field instruction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"

class TDvkParameter {
public:
    TDvkParameter() = default;
    TDvkParameter(UString AParam, UString AValue) : fParam(std::move(AParam)), fValue(std::move(AValue)) {}
    // The switch name without its backslash; empty for a positional argument.
    const UString& Param() const { return fParam; }
    void SetParam(UString AValue) { fParam = std::move(AValue); }
    const UString& Value() const { return fValue; }
    void SetValue(UString AValue) { fValue = std::move(AValue); }

private:
    UString fParam;
    UString fValue;
};

class TDvkParameterList {
public:
    TDvkParameterList();

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Clear() { fItems.clear(); }
    // Raises "List index out of bounds (%d)" for a bad index.
    TDvkParameter* GetItems(int32_t AIndex) const;
    // Appends; one pair of matching surrounding quotes is removed from AValue first.
    TDvkParameter* Add(UString AParam, UString AValue);
    // Field-instruction syntax: keyword, positional arguments, \* and \@ switches with a value.
    void AssignField(UStringView AText);
    // General syntax: ParamStart marker, name, ValueSep, value.
    void Assign(UStringView AText);
    // First parameter named AParam ignoring case; AValue gets its value lower-cased (else empty).
    bool Find(UStringView AParam, UString& AValue) const;
    // A parameter named "*" whose value equals AValue ignoring case.
    bool FindAsteriks(UStringView AValue) const;

    const UString& ParamStart1() const { return fParamStart1; }
    void SetParamStart1(UString AValue) { fParamStart1 = std::move(AValue); }
    const UString& ParamStart2() const { return fParamStart2; }
    void SetParamStart2(UString AValue) { fParamStart2 = std::move(AValue); }
    const UString& ValueSep() const { return fValueSep; }
    void SetValueSep(UString AValue) { fValueSep = std::move(AValue); }

private:
    std::vector<std::unique_ptr<TDvkParameter>> fItems;
    UString fParamStart1;
    UString fParamStart2;
    UString fValueSep;
};
