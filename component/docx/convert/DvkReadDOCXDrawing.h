// Colours of DrawingML as the conversion of pictures needs them.
#pragma once

#include <cstdint>

namespace dml {
class TEG_ColorChoice;
}

// A colour choice as $RRGGBB: a scheme colour from the default theme's table with its lumMod and lumOff
// transforms, else the RGB value; white when the choice holds neither.
uint32_t DrawingColorToRgb(const dml::TEG_ColorChoice& AColor);
// A luminance byte scaled by AFraction (lumMod / 100000), or raised by AFraction of the full scale
// (lumOff / 100000); the result stays a luminance byte (0..255).
uint8_t ApplyLumMod(uint8_t ALum, double AFraction);
uint8_t ApplyLumOff(uint8_t ALum, double AFraction);
