#include "component/readers/odt/DvkXmlProps.h"

#include <array>
#include <utility>

#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgSimpleDOM.h"

namespace {

constexpr double kPointsPerCm = 28.346456692913385827;

// Points per unit; the empty unit is points.
constexpr std::array<std::pair<UStringView, double>, 7> kUnits{{
    {u"", 1.0},
    {u"pt", 1.0},
    {u"cm", kPointsPerCm},
    {u"mm", kPointsPerCm / 10},
    {u"in", 72.0},
    {u"pc", 12.0},
    {u"px", 0.75},
}};

} // namespace

double OdtLengthToPoints(UStringView AText) {
    size_t digits = 0;
    while (digits < AText.size() &&
           ((AText[digits] >= u'0' && AText[digits] <= u'9') || AText[digits] == u'.'))
        ++digits;
    const double number = XpgStrToFloat(AText.substr(0, digits));
    const UStringView unit = AText.substr(digits);
    for (const auto& [name, points] : kUnits)
        if (unit == name) return number * points;
    return 0;
}

void TDvkXmlPropFloat::ReadValue(UStringView AValue) {
    FValue = XpgStrToFloat(AValue);
}

void TDvkXmlPropInteger::ReadValue(UStringView AValue) {
    FValue = XpgStrToIntDef(AValue, 0);
}

void TDvkXmlPropColor::ReadValue(UStringView AValue) {
    FValue = XpgColorStrToIntDef(AValue, 0);
}

void TDvkXmlProps::Assign(const TXpgDOMAttributes& AAttributes) {
    for (const auto& prop : FItems)
        if (const TXpgDOMAttribute* attribute = AAttributes.Find(prop->QName()))
            prop->Read(attribute->FValue);
}

template <class TProp> const TProp* TDvkXmlProps::FindAs(UStringView AQName) const {
    for (const auto& prop : FItems)
        if (prop->QName() == AQName) return dynamic_cast<const TProp*>(prop.get());
    return nullptr;
}

UString TDvkXmlProps::GetString(UStringView AQName) const {
    const auto* prop = FindAs<TDvkXmlPropString>(AQName);
    return prop ? prop->FValue : UString();
}

double TDvkXmlProps::GetFloat(UStringView AQName) const {
    const auto* prop = FindAs<TDvkXmlPropFloat>(AQName);
    return prop ? prop->FValue : 0;
}

double TDvkXmlProps::GetSize(UStringView AQName) const {
    const auto* prop = FindAs<TDvkXmlPropSize>(AQName);
    return prop ? prop->FValue : 0;
}

int32_t TDvkXmlProps::GetInteger(UStringView AQName) const {
    const auto* prop = FindAs<TDvkXmlPropInteger>(AQName);
    return prop ? prop->FValue : 0;
}

int32_t TDvkXmlProps::GetColor(UStringView AQName) const {
    const auto* prop = FindAs<TDvkXmlPropColor>(AQName);
    return prop ? prop->FValue : 0;
}
