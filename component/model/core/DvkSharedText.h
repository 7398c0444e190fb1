// Texts that property bags share. A copy of a bag copies its texts by reference, and a document interns
// the font names of its runs (TDvkTextPool), so the runs of one font hold one copy of its name however
// many they are. A shared text never changes once made.
#pragma once

#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "component/common/UString.h"

class TDvkSharedText {
public:
    TDvkSharedText() = default;
    explicit TDvkSharedText(UStringView AText);
    TDvkSharedText(const TDvkSharedText& AOther) noexcept;
    TDvkSharedText(TDvkSharedText&& AOther) noexcept : FBody(AOther.FBody) { AOther.FBody = nullptr; }
    TDvkSharedText& operator=(TDvkSharedText AOther) noexcept {
        std::swap(FBody, AOther.FBody);
        return *this;
    }
    ~TDvkSharedText();

    // The text, or an empty one.
    const UString& Str() const;
    // Whether another holder (a pool, another bag) shares it: what it takes is then counted by whoever
    // made it.
    bool Shared() const { return FBody && FBody->Refs.load(std::memory_order_relaxed) > 1; }
    // What the text takes on the heap: its body, its characters and the heap's headers.
    uint64_t HeldBytes() const;

private:
    struct TBody {
        std::atomic<uint32_t> Refs{1};
        UString Text;
    };
    TBody* FBody = nullptr;
};

// One copy of each distinct text given to it, for as long as the pool lives.
class TDvkTextPool {
public:
    TDvkTextPool() = default;
    TDvkTextPool(const TDvkTextPool&) = delete;
    TDvkTextPool& operator=(const TDvkTextPool&) = delete;

    // The pool's text equal to AText, made on its first call.
    TDvkSharedText Intern(UStringView AText);
    // What the pool's texts and its entries take.
    uint64_t HeldBytes() const { return FBytes; }

private:
    static constexpr uint64_t kEntryBytes = 64; // a node of the table and its share of the buckets
    std::unordered_map<UStringView, TDvkSharedText> FTexts; // each key views the text it maps to
    uint64_t FBytes = 0;
};
