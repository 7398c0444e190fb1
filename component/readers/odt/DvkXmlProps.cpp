#include "component/readers/odt/DvkXmlProps.h"

#include <array>
#include <utility>

#include "component/common/KeptNames.h"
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

UString OdtStringOf(UStringView AText) {
    return UString(TKeptNames::Cut(AText));
}

int32_t OdtIntegerOf(UStringView AText) {
    return XpgStrToIntDef(AText, 0);
}

int32_t OdtColorOf(UStringView AText) {
    return XpgColorStrToIntDef(AText, 0);
}

void TDvkXmlProps::Assign(const TXpgDOMAttributes& AAttributes) {
    for (const auto& prop : FItems)
        if (const TXpgDOMAttribute* attribute = AAttributes.Find(prop->QName()))
            prop->Read(attribute->FValue);
}
