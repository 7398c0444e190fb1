// A list of 32-bit integers with a comma-separated text form (shape adjust values).
#pragma once

#include <cstdint>
#include <vector>

#include "component/common/UString.h"

class TDvkIntegerList {
public:
    // Marks an item that the text form left empty; the shape type's own default applies.
    static constexpr int32_t kNoValue = 0x70000000;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    int32_t Add(int32_t AValue);
    void Clear() { fItems.clear(); }
    // Raise "List index out of bounds (%d)" for a bad index.
    int32_t GetItems(int32_t AIndex) const;
    void SetItems(int32_t AIndex, int32_t AValue);
    void Assign(const TDvkIntegerList& AList);
    // Appends AValue until the list holds at least ASize items.
    void SetMinSize(int32_t ASize, int32_t AValue);
    // Items joined by ","; the setter clears and reads pieces (empty piece -> kNoValue).
    UString AsString() const;
    void SetAsString(UStringView AValue);

private:
    std::vector<int32_t> fItems;
};
