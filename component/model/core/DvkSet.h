// Sets over small enumerations as bitmasks: bit n stands for the value with ordinal n.
#pragma once

#include <cstdint>
#include <initializer_list>

// Every ordinal of E used here must be 0..31, because each value is stored as a shift of 1u inside
// a 32-bit mask.
template <class E> class TDvkSet {
public:
    constexpr TDvkSet() = default;
    constexpr TDvkSet(std::initializer_list<E> values) {
        for (E v : values)
            Include(v);
    }
    // The mask is taken as it is; bits that stand for no value of E are kept, and they count in
    // Empty and in ==.
    static constexpr TDvkSet FromBits(uint32_t bits) {
        TDvkSet s;
        s.fBits = bits;
        return s;
    }
    constexpr bool Has(E v) const { return (fBits >> Bit(v)) & 1u; }
    constexpr void Include(E v) { fBits |= 1u << Bit(v); }
    constexpr void Exclude(E v) { fBits &= ~(1u << Bit(v)); }
    constexpr bool Empty() const { return fBits == 0; }
    constexpr uint32_t Bits() const { return fBits; }
    // Two sets are equal exactly when their masks are equal.
    friend constexpr bool operator==(TDvkSet a, TDvkSet b) = default;

private:
    static constexpr uint32_t Bit(E v) { return static_cast<uint32_t>(v); }
    uint32_t fBits = 0;
};
