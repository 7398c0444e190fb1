// A stack of objects it does not own; GetItems counts from the bottom (first pushed).
#pragma once

#include <cstdint>
#include <vector>

#include "component/model/core/DvkIndexList.h"

template <class T> class TListStack {
public:
    void Push(T* AItem) { fItems.push_back(AItem); }
    // The top item, removed; nullptr when empty.
    T* Pop() {
        if (fItems.empty()) return nullptr;
        T* top = fItems.back();
        fItems.pop_back();
        return top;
    }
    T* Peek() const { return fItems.empty() ? nullptr : fItems.back(); }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    T* GetItems(int32_t AIndex) const {
        if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
        return fItems[static_cast<size_t>(AIndex)];
    }

private:
    std::vector<T*> fItems;
};
