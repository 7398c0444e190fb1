/*
 * Builds the single child table of the VML reader by joining ShapeChildren<C>() with the reader's
 * own VML element entries.
 */
#include "component/drawing/vml/VmlReader.h"

using namespace xpg;

namespace vml {

const TClass& TVMLReader::Table() const {
    using C = TVMLReader;
    // v:group goes through OneGroup together with FTextBoxReader; v:f adds to the same FFormulas
    // that v:formulas opens.
    static constexpr auto children =
        Join(ShapeChildren<C>(),
             std::to_array<TChild>(
                 {One<&C::FV_Shapetype>("v:shapetype"),
                  Child("v:group", &OneGroup<&C::FV_Group, &C::FTextBoxReader>), One<&C::FV_Path>("v:path"),
                  One<&C::FV_Fill>("v:fill"), One<&C::FV_Stroke>("v:stroke"), One<&C::FV_Shadow>("v:shadow"),
                  One<&C::FV_Handles>("v:handles"), One<&C::FV_Imagedata>("v:imagedata"),
                  One<&C::FV_Textpath>("v:textpath"), Child("v:formulas", &OpenFormulas<&C::FFormulas>),
                  Child("v:f", &AddFormula<&C::FFormulas>)}));
    static constexpr TClass table{.Children = children};
    return table;
}

} // namespace vml
