// The heading paragraph styles that readers of formats without a style sheet of their own give headings.
#pragma once

#include <cstdint>

class TDvkParaStyle;
class TDvkStyles;

// The paragraph style of ID "HeadingN" and name "heading N" for level N; added to AStyles when missing, so
// headings split the document into parts. Owned by AStyles.
TDvkParaStyle* HeadingParaStyle(TDvkStyles& AStyles, int32_t ALevel);
