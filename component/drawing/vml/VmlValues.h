// Value types and attribute readings of the VML binding.
//
// Unset markers, as in the rest of the binding: text empty, integers 2147483632, enumerations 65535,
// numbers NaN; a Boolean has a default instead. A value that does not read is reported to the
// document's problem collector and the field keeps what it had (a Boolean its default), so a shape
// with a broken attribute never ends the load of its document.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "component/docx/xml/binding/XpgBinding.h"

namespace vml {

inline constexpr double kUnsetNumber = std::numeric_limits<double>::quiet_NaN();

// The kind of a shape object.
enum class TXpgStdShapeType : uint8_t {
    xsstArc,
    xsstCurve,
    xsstImage,
    xsstLine,
    xsstOval,
    xsstPolyline,
    xsstRect,
    xsstRoundRect,
    xsstShape
};

// The wrapping that a w10:wrap child sets ("through" is stw10wTrough).
enum class TST_w10Wrap : uint8_t { stw10wNone, stw10wSquare, stw10wTight, stw10wTrough, stw10wTopAndBottom };

// AText without the white space (and control characters) at its ends.
std::string_view TrimXmlSpace(std::string_view AText);

// A decimal number with "." as separator (sign and exponent allowed, surrounding white space
// ignored); false when the text is not a finite number.
bool TryReadNumber(std::string_view AText, double& AValue);

// A length in points: the leading digits and dots are the number (the default when there are none or
// they do not read), the rest is the unit, in any letter case: cm, mm, in, pc and pt; no unit or any
// other is English Metric Units (12700 to the point). A sign is not part of the number.
double VmlLengthToPoints(std::string_view AText, double ADefault);

// ---- attribute assignments for the class tables ----

template <auto M> void AssignNumber(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    if (!TryReadNumber(AAttributes.ValueBytes(AIndex), xpg::Field<M>(ASelf)))
        xpg::ReportInvalid(ASelf, AAttributes, AIndex);
}

// A Boolean that does not read (the empty value included) is reported and takes its default.
template <auto M, bool ADefault>
void AssignBool(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    if (XpgTryReadBool(AAttributes.ValueBytes(AIndex), xpg::Field<M>(ASelf))) return;
    xpg::Field<M>(ASelf) = ADefault;
    xpg::ReportInvalid(ASelf, AAttributes, AIndex);
}

// Like AssignBool, but an empty value is no value: nothing is read and nothing reported.
template <auto M, bool ADefault>
void AssignBoolUnlessEmpty(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    if (!AAttributes.ValueBytes(AIndex).empty()) AssignBool<M, ADefault>(ASelf, AAttributes, AIndex);
}

// "true", "1" or "t" in any letter case is true, anything else false, without a report.
template <auto M> void AssignLenientBool(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    bool value = false;
    xpg::Field<M>(ASelf) = XpgTryReadBool(AAttributes.ValueBytes(AIndex), value) && value;
}

template <auto M> constexpr xpg::TAttr Number(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignNumber<M>);
}
template <auto M, bool ADefault> constexpr xpg::TAttr Bool(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignBool<M, ADefault>);
}

} // namespace vml
