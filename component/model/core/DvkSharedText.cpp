/*
 * Implements reference-counted immutable texts and a pool that keeps one shared copy of each
 * distinct text. The pool's size estimate grows only when a new text is added.
 */
#include "component/model/core/DvkSharedText.h"

namespace {

constexpr uint64_t kHeapHeader = 16;
constexpr size_t kInlineChars = 7; // a text this short lives inside its string object

} // namespace

TDvkSharedText::TDvkSharedText(UStringView AText) : FBody(new TBody{{1}, UString(AText)}) {}

TDvkSharedText::TDvkSharedText(const TDvkSharedText& AOther) noexcept : FBody(AOther.FBody) {
    if (FBody) FBody->Refs.fetch_add(1, std::memory_order_relaxed);
}

TDvkSharedText::~TDvkSharedText() {
    if (FBody && FBody->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete FBody;
}

const UString& TDvkSharedText::Str() const {
    static const UString kEmpty;
    return FBody ? FBody->Text : kEmpty;
}

// With capacity 7 or less, the characters are inline and only the body and one header count.
// Beyond that, the characters plus terminator and a second header are added.
uint64_t TDvkSharedText::HeldBytes() const {
    if (!FBody) return 0;
    const size_t capacity = FBody->Text.capacity();
    return sizeof(TBody) + kHeapHeader +
           (capacity > kInlineChars ? sizeof(char16_t) * (capacity + 1) + kHeapHeader : 0);
}

TDvkSharedText TDvkTextPool::Intern(UStringView AText) {
    // Each key views the text held by its value, which lives as long as the pool holds its copy.
    if (const auto found = FTexts.find(AText); found != FTexts.end()) return found->second;
    TDvkSharedText text(AText);
    FBytes += kEntryBytes + text.HeldBytes();
    FTexts.emplace(text.Str(), text);
    return text;
}
