// The values a CSS rule or a style attribute stores, and typed reads of the ones the readers use.
//
// A record keeps the property it came from (MultiId: the shorthand, dvxcpNONE for a plain declaration),
// the property it sets (PropId), the kind of its value (ValType), the keyword or value kind (ValUnit) and
// the unit of a length (SubUnit). Numbers are kept as 32-bit floats.
#pragma once

#include <cstdint>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/css/DvkCSSTypes.h"

struct TDvxCSSPropValue {
    TDvxCSSProp MultiId = TDvxCSSProp::dvxcpNONE;
    TDvxCSSProp PropId = TDvxCSSProp::dvxcpUNDEFINED;
    TDvxCSSValType ValType = TDvxCSSValType::acvtInteger;
    TDvxCSSValue ValUnit = TDvxCSSValue::dvxcvDEFAULTVAL;
    TDvxCSSUnit SubUnit = TDvxCSSUnit::dvxcuNone;
    int32_t ValInt = 0;
    float ValFloat = 0;
    bool ValBool = false;
    UString ValStr; // string kinds
};

// A length as the getters give it: the unit, and the number in that unit.
struct TDvxCSSPropSize {
    TDvxCSSUnit Unit_ = TDvxCSSUnit::dvxcuNone;
    double Value = 0;
};

class TDvxCSSProperties {
public:
    void AddInteger(TDvxCSSProp AMultiId, TDvxCSSProp APropId, TDvxCSSValue AValUnit, int32_t AValue);
    // An integer of value kind "color".
    void AddColor(TDvxCSSProp AMultiId, TDvxCSSProp APropId, uint32_t AValue);
    void AddFloat(TDvxCSSProp AMultiId, TDvxCSSProp APropId, TDvxCSSUnit ASubUnit, TDvxCSSValue AValUnit,
                  double AValue);
    void AddBoolean(TDvxCSSProp AMultiId, TDvxCSSProp APropId, bool AValue);
    // Value kind "defaultva".
    void AddString(TDvxCSSProp AMultiId, TDvxCSSProp APropId, const UString& AValue);
    void AddStrings(TDvxCSSProp AMultiId, TDvxCSSProp APropId, const UString& AValue);

    // The first record setting APropId, whatever shorthand it came from; nullptr when none.
    const TDvxCSSPropValue* Find(TDvxCSSProp APropId) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDvxCSSPropValue& GetItems(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
    // Changes the first record of APropId, or adds a plain one ("float" / "integer").
    void UpdateFloat(TDvxCSSProp APropId, double AValue);
    void UpdateInt(TDvxCSSProp APropId, int32_t AValue);
    void Clear() { FItems.clear(); }
    // One line per record, indented by two spaces per level.
    void DEBUG_Dump(std::vector<UString>& ALines, int ALevel) const;

    // Typed reads; an absent property gives unit none and 0 (keywords: dvxcvNONE).
    TDvxCSSPropSize Width() const { return Size(TDvxCSSProp::dvxcpWIDTH); }
    TDvxCSSPropSize Height() const { return Size(TDvxCSSProp::dvxcpHEIGHT); }
    TDvxCSSPropSize MarginLeft() const { return Size(TDvxCSSProp::dvxcpMARGIN_LEFT); }
    TDvxCSSPropSize MarginTop() const { return Size(TDvxCSSProp::dvxcpMARGIN_TOP); }
    TDvxCSSPropSize MarginRight() const { return Size(TDvxCSSProp::dvxcpMARGIN_RIGHT); }
    TDvxCSSPropSize MarginBottom() const { return Size(TDvxCSSProp::dvxcpMARGIN_BOTTOM); }
    int32_t ZIndex() const;
    double MsoRotation() const;
    double MsoLeftPercent() const { return Permille(TDvxCSSProp::dvxcpMSO_LEFT_PERCENT); }
    double MsoTopPercent() const { return Permille(TDvxCSSProp::dvxcpMSO_TOP_PERCENT); }
    double MsoWidthPercent() const { return Permille(TDvxCSSProp::dvxcpMSO_WIDTH_PERCENT); }
    double MsoHeightPercent() const { return Permille(TDvxCSSProp::dvxcpMSO_HEIGHT_PERCENT); }
    TDvxCSSValue Position() const { return Keyword(TDvxCSSProp::dvxcpPOSITION); }
    TDvxCSSValue VTextAnchor() const { return Keyword(TDvxCSSProp::dvxcpV_TEXT_ANCHOR); }
    TDvxCSSValue MsoPositionHorizontal() const { return Keyword(TDvxCSSProp::dvxcpMSO_POSITION_HORIZONTAL); }
    TDvxCSSValue MsoPositionHorizontalRelative() const {
        return Keyword(TDvxCSSProp::dvxcpMSO_POSITION_HORIZONTAL_RELATIVE);
    }
    TDvxCSSValue MsoPositionVertical() const { return Keyword(TDvxCSSProp::dvxcpMSO_POSITION_VERTICAL); }
    TDvxCSSValue MsoPositionVerticalRelative() const {
        return Keyword(TDvxCSSProp::dvxcpMSO_POSITION_VERTICAL_RELATIVE);
    }
    TDvxCSSValue MsoWidthRelative() const { return Keyword(TDvxCSSProp::dvxcpMSO_WIDTH_RELATIVE); }
    TDvxCSSValue MsoHeightRelative() const { return Keyword(TDvxCSSProp::dvxcpMSO_HEIGHT_RELATIVE); }
    TDvxCSSValue MsoWrapStyle() const { return Keyword(TDvxCSSProp::dvxcpMSO_WRAP_STYLE); }

private:
    TDvxCSSPropValue& Append(TDvxCSSProp AMultiId, TDvxCSSProp APropId, TDvxCSSValType AType,
                             TDvxCSSValue AValUnit);
    TDvxCSSPropSize Size(TDvxCSSProp AProp) const;
    double Rounded(TDvxCSSProp AProp) const;
    double Permille(TDvxCSSProp AProp) const;
    TDvxCSSValue Keyword(TDvxCSSProp AProp) const;

    std::vector<TDvxCSSPropValue> FItems;
};

// The number of a length, float, percent, "defaultva" or "integer" record; 0 for any other.
double CSSNumberOf(const TDvxCSSPropValue& AValue);
