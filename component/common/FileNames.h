// Parts of file names and package targets, compared the way file systems of writers' machines do.
#pragma once

#include "component/common/UString.h"

// The extension of the last path element ("/" or "\" separates elements), without its dot, ASCII
// lower-cased; empty when that element has no dot.
UString LowerExtension(UStringView APath);
