/*
 * Copies an owned value by creating an empty object of its class and assigning from the original;
 * the result is nil when CreateSame gives nothing.
 */
#include "component/model/core/DvkPropObjects.h"

std::unique_ptr<TDvkDocPropOwnedObj> TDvkDocPropOwnedObj::Clone() const {
    std::unique_ptr<TDvkDocPropOwnedObj> copy = CreateSame();
    if (copy) copy->Assign(this);
    return copy;
}
