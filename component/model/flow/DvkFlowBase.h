// Shared ground of the flow classes: the indexed-object base and the end-of-paragraph position.
#pragma once

#include <cstdint>

#if __has_include("component/model/core/DvkBase.h")
#include "component/model/core/DvkBase.h"
#else
// Stand-in until the ground floor's indexed object is available.
class TDvkIndexObject {
public:
    virtual ~TDvkIndexObject() = default;
    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t Value) { FIndex = Value; }

protected:
    int32_t FIndex = -1;
};
#endif

// A character position that means "at the end of the paragraph".
inline constexpr int32_t kEndOfPara = 2147483647;
