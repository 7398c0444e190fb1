// Bounds-checked access to the owning vectors of this folder's lists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/model/core/DvkIndexList.h"

namespace dvkdoc {

// Both checks use the size cast to int32_t, so a negative index is passed to RaiseListIndexError
// rather than wrapping to a huge size_t.
template <class T> T* ItemAt(const std::vector<std::unique_ptr<T>>& AItems, int32_t AIndex) {
    if (AIndex < 0 || AIndex >= static_cast<int32_t>(AItems.size())) RaiseListIndexError(AIndex);
    return AItems[static_cast<size_t>(AIndex)].get();
}

// Same bounds check for vectors that hold plain pointers; the pointer itself is returned.
template <class T> T* ItemAt(const std::vector<T*>& AItems, int32_t AIndex) {
    if (AIndex < 0 || AIndex >= static_cast<int32_t>(AItems.size())) RaiseListIndexError(AIndex);
    return AItems[static_cast<size_t>(AIndex)];
}

} // namespace dvkdoc
