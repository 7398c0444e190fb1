/*
 * Maps any index to one of ten fixed colours, wrapping by the table size: index 12 gets entry 2.
 */
#include "Source/Views/View.ChartPalette.h"

#include <array>
#include <cstdint>

QColor chartPaletteColor(std::size_t index) {
    static constexpr std::array<std::uint32_t, 10> kPalette = {
        0xFFFF0A54, 0xFFFF477E, 0xFFFF8A5C, 0xFFFF9670, 0xFFFFA185,
        0xFF00AC99, 0xFFFFB1FB, 0xF9D0CAF9, 0xF700F0CA, 0xFA00E4E0,
    };
    return QColor::fromRgba(kPalette[index % kPalette.size()]);
}
