// Values of VML attributes as the conversion of VML shapes reads them. Lengths are read by the VML
// binding's own reading (vml::VmlLengthToPoints).
#pragma once

#include <cstdint>
#include <string_view>

// A VML colour as $RRGGBB, from the text before its first space in any letter case: one of the sixteen
// basic colour names, or "#" and a hexadecimal number of up to eight digits (its low 24 bits); 0 for
// anything else, an unreadable number included.
uint32_t VmlColorToRgb(std::string_view AText);
