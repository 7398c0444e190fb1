/*
 * Implements copying and comparison for paragraph shading stored as an owned property object.
 * Assign and Equal act only when the other object really is a TDvkPAPXShade.
 */
#include "component/model/core/DvkShade.h"

std::unique_ptr<TDvkDocPropOwnedObj> TDvkPAPXShade::CreateSame() const {
    return std::make_unique<TDvkPAPXShade>();
}

void TDvkPAPXShade::Assign(const TDvkDocPropOwnedObj* AOwnedObj) {
    // When the object is of another type, this shading keeps its current values.
    if (const auto* other = dynamic_cast<const TDvkPAPXShade*>(AOwnedObj)) {
        fPattern = other->fPattern;
        fColor = other->fColor;
        fFill = other->fFill;
    }
}

bool TDvkPAPXShade::Equal(const TDvkDocPropOwnedObj* AOwnedObj) const {
    const auto* other = dynamic_cast<const TDvkPAPXShade*>(AOwnedObj);
    return other && fPattern == other->fPattern && fColor == other->fColor && fFill == other->fFill;
}
