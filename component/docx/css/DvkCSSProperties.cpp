/*
 * Stores the declarations of one rule as a flat list of value records and reads typed values back
 * from it. The Add methods append records in declaration order, and Update changes an existing
 * record in place. The getters go through Find, which returns only the first record of a property.
 * CSSNumberOf is how every numeric getter extracts a number, so the rules about which value kinds
 * carry a number live there.
 */
#include "component/docx/css/DvkCSSProperties.h"

#include <cmath>
#include <string>

#include "component/docx/xml/XpgConvert.h"

using enum TDvxCSSValue;
using enum TDvxCSSValType;

namespace {

// Half-way cases go to the even neighbour (the default rounding mode).
double RoundHalfEven(double AValue) {
    return std::nearbyint(AValue);
}

// Percent counts as a number here, so Size and Permille read it, but Rounded leaves it out
// explicitly.
bool IsNumberKind(TDvxCSSValue AKind) {
    return AKind == dvxcvLENGTH || AKind == dvxcvFLOAT || AKind == dvxcvPERCENT || AKind == dvxcvDEFAULTVAL;
}

} // namespace

double CSSNumberOf(const TDvxCSSPropValue& AValue) {
    // An "integer" record gives ValInt whatever its ValType says.
    if (AValue.ValUnit == dvxcvINTEGER) return AValue.ValInt;
    if (!IsNumberKind(AValue.ValUnit)) return 0;
    if (AValue.ValType == acvtFloat) return AValue.ValFloat;
    // The ValType check matters because strings and booleans are stored with value kind
    // "defaultva" too; for those the result is 0.
    return AValue.ValType == acvtInteger ? AValue.ValInt : 0;
}

// The returned reference points into FItems and is valid only until the next append, which may
// reallocate; each caller sets the value at once.
TDvxCSSPropValue& TDvxCSSProperties::Append(TDvxCSSProp AMultiId, TDvxCSSProp APropId, TDvxCSSValType AType,
                                            TDvxCSSValue AValUnit) {
    TDvxCSSPropValue& value = FItems.emplace_back();
    value.MultiId = AMultiId;
    value.PropId = APropId;
    value.ValType = AType;
    value.ValUnit = AValUnit;
    return value;
}

void TDvxCSSProperties::AddInteger(TDvxCSSProp AMultiId, TDvxCSSProp APropId, TDvxCSSValue AValUnit,
                                   int32_t AValue) {
    Append(AMultiId, APropId, acvtInteger, AValUnit).ValInt = AValue;
}

void TDvxCSSProperties::AddColor(TDvxCSSProp AMultiId, TDvxCSSProp APropId, uint32_t AValue) {
    // The colour's bits are kept unchanged in the signed field; values above INT32_MAX read back
    // negative unless cast to uint32_t.
    Append(AMultiId, APropId, acvtInteger, dvxcvCOLOR).ValInt = static_cast<int32_t>(AValue);
}

void TDvxCSSProperties::AddFloat(TDvxCSSProp AMultiId, TDvxCSSProp APropId, TDvxCSSUnit ASubUnit,
                                 TDvxCSSValue AValUnit, double AValue) {
    TDvxCSSPropValue& value = Append(AMultiId, APropId, acvtFloat, AValUnit);
    value.SubUnit = ASubUnit;
    // Narrowed to float, so about seven significant digits survive; 0.1 is read back as
    // 0.100000001….
    value.ValFloat = static_cast<float>(AValue);
}

void TDvxCSSProperties::AddBoolean(TDvxCSSProp AMultiId, TDvxCSSProp APropId, bool AValue) {
    Append(AMultiId, APropId, acvtBoolean, dvxcvDEFAULTVAL).ValBool = AValue;
}

void TDvxCSSProperties::AddString(TDvxCSSProp AMultiId, TDvxCSSProp APropId, const UString& AValue) {
    Append(AMultiId, APropId, acvtString, dvxcvDEFAULTVAL).ValStr = AValue;
}

void TDvxCSSProperties::AddStrings(TDvxCSSProp AMultiId, TDvxCSSProp APropId, const UString& AValue) {
    Append(AMultiId, APropId, acvtStrings, dvxcvDEFAULTVAL).ValStr = AValue;
}

const TDvxCSSPropValue* TDvxCSSProperties::Find(TDvxCSSProp APropId) const {
    for (const TDvxCSSPropValue& value : FItems)
        if (value.PropId == APropId) return &value;
    return nullptr;
}

// Only the number changes; MultiId, ValType and both units of the record stay as they were.
void TDvxCSSProperties::UpdateFloat(TDvxCSSProp APropId, double AValue) {
    for (TDvxCSSPropValue& value : FItems)
        if (value.PropId == APropId) {
            value.ValFloat = static_cast<float>(AValue);
            return;
        }
    // No record yet: a plain one is added with no shorthand and no length unit.
    AddFloat(TDvxCSSProp::dvxcpNONE, APropId, TDvxCSSUnit::dvxcuNone, dvxcvFLOAT, AValue);
}

void TDvxCSSProperties::UpdateInt(TDvxCSSProp APropId, int32_t AValue) {
    for (TDvxCSSPropValue& value : FItems)
        if (value.PropId == APropId) {
            value.ValInt = AValue;
            return;
        }
    // As in UpdateFloat, a missing property gets a new plain record, here of kind "integer".
    AddInteger(TDvxCSSProp::dvxcpNONE, APropId, dvxcvINTEGER, AValue);
}

void TDvxCSSProperties::DEBUG_Dump(std::vector<UString>& ALines, int ALevel) const {
    const UString indent(static_cast<size_t>(2 * ALevel), u' ');
    for (const TDvxCSSPropValue& value : FItems) {
        UString line = indent + u"Id: " + XpgLatin1ToString(TDvxCSSPropNames::Name(value.PropId)) +
                       u"  Unit: " + XpgIntToStr(static_cast<int>(value.ValUnit)) + u"  SubUnit: " +
                       XpgIntToStr(static_cast<int>(value.SubUnit)) + u"  ";
        // String and strings records both print ValStr; the other fields of a record are not shown
        // for them.
        switch (value.ValType) {
        case acvtInteger:
            line += u"Int  : " + XpgIntToStr(value.ValInt);
            break;
        case acvtFloat:
            line += u"Float: " + XpgFloatToStr(value.ValFloat);
            break;
        case acvtBoolean:
            line += u"Bool : " + XpgBoolToStr(value.ValBool);
            break;
        case acvtString:
        case acvtStrings:
            line += u"Str  : " + value.ValStr;
            break;
        }
        ALines.push_back(std::move(line));
    }
}

TDvxCSSPropSize TDvxCSSProperties::Size(TDvxCSSProp AProp) const {
    const TDvxCSSPropValue* value = Find(AProp);
    if (!value) return {};
    TDvxCSSPropSize size;
    // For a percent record the unit comes from the value kind, not SubUnit, so "50%" gives unit
    // percent and 50.
    size.Unit_ = value->ValUnit == dvxcvPERCENT ? TDvxCSSUnit::dvxcuPercent : value->SubUnit;
    size.Value = CSSNumberOf(*value);
    return size;
}

double TDvxCSSProperties::Rounded(TDvxCSSProp AProp) const {
    const TDvxCSSPropValue* value = Find(AProp);
    if (!value) return 0;
    // "integer" records are returned as stored; others of the listed kinds are rounded half to
    // even, so 2.5 gives 2 and 3.5 gives 4. Percent, colour and keyword records give 0.
    if (value->ValUnit == dvxcvINTEGER) return value->ValInt;
    if (value->ValUnit == dvxcvLENGTH || value->ValUnit == dvxcvFLOAT || value->ValUnit == dvxcvDEFAULTVAL)
        return RoundHalfEven(CSSNumberOf(*value));
    return 0;
}

int32_t TDvxCSSProperties::ZIndex() const {
    const double rounded = Rounded(TDvxCSSProp::dvxcpZ_INDEX);
    // Written as a negated range test so that NaN also fails; an out-of-range cast to int32_t
    // would be undefined, so values such as 3e9 give 0.
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) return 0;
    return static_cast<int32_t>(rounded);
}

double TDvxCSSProperties::MsoRotation() const {
    return Rounded(TDvxCSSProp::dvxcpROTATION);
}

double TDvxCSSProperties::Permille(TDvxCSSProp AProp) const {
    const TDvxCSSPropValue* value = Find(AProp);
    // The number is rounded first and then scaled, so a stored 250.4 gives 250 / 1000 = 0.25.
    return value ? RoundHalfEven(CSSNumberOf(*value)) / 1000 : 0;
}

TDvxCSSValue TDvxCSSProperties::Keyword(TDvxCSSProp AProp) const {
    const TDvxCSSPropValue* value = Find(AProp);
    // Keyword properties keep their keyword in ValUnit.
    return value ? value->ValUnit : dvxcvNONE;
}
