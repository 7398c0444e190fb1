// Shared ground of the flow classes: the indexed-object base and the end-of-paragraph position.
#pragma once

#include <cstdint>

#include "component/model/core/DvkIndexList.h"

// A character position that means "at the end of the paragraph".
inline constexpr int32_t kEndOfPara = 2147483647;
