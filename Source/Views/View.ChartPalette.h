#pragma once

#include <QColor>
#include <cstddef>

// The colour of chart point i: ten alpha-red-green-blue values, repeated.
QColor chartPaletteColor(std::size_t index);
