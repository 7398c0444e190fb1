/*
 * Implements the readings the drawing tables share: a malformed integer or hexadecimal colour
 * reads as 0, and an element's attributes can be kept as name and value pairs through the owning
 * document.
 */
#include "component/drawing/dml/DmlBase.h"

#include "component/common/AsciiCase.h"
#include "component/docx/xml/binding/XpgValues.h"

namespace dml {

const xpg::TClass& EmptyTable() {
    static constexpr xpg::TClass table{};
    return table;
}

int32_t ReadInt(std::string_view AText) {
    int32_t value = 0;
    // The result is 0 on failure whatever XpgTryReadDecimal leaves in value.
    return XpgTryReadDecimal(AText, value) ? value : 0;
}

int32_t ReadHexColor(std::string_view AText) {
    int32_t value = 0;
    return XpgTryReadHex(AText, value) ? value : 0;
}

void KeepAttributes(TXPGDocBase& AOwner, TXpgXMLAttributeList& AAttributes, TKeptAttributes& AKept) {
    // Pairs are appended in list order and AKept is not cleared, so repeated calls add to it.
    for (int i = 0; i < AAttributes.Count(); ++i)
        AKept.emplace_back(AOwner.KeepText(AAttributes.NameBytes(i)),
                           AOwner.KeepText(AAttributes.ValueBytes(i)));
}

} // namespace dml
