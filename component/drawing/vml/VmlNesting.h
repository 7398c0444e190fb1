// How deep text boxes inside text boxes and shape groups inside groups may nest. A deeper document
// ends its load with a clear message, so neither reading nor freeing its tree goes past the bound.
#pragma once

#include "component/docx/xml/binding/XpgBinding.h"

namespace vml {

inline constexpr int kMaxVmlNesting = 64;

// One level of nesting, open while any child element of the object that holds it is open: the object
// calls Enter from its BeforeTag and Leave from its AfterTag, which the dispatcher calls in pairs.
// The levels open at the reading position are counted in the binding document.
class TVmlNesting {
public:
    // Raises when this level would be one past the bound.
    void Enter(TXPGDocBase& ADoc);
    void Leave(TXPGDocBase& ADoc);

private:
    int FOpenChildren = 0;
};

} // namespace vml
