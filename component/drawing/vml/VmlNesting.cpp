/*
 * Counts one document nesting level per holder while any of its children is open, and raises past
 * kMaxVmlNesting.
 */
#include "component/drawing/vml/VmlNesting.h"

#include "component/common/Exceptions.h"

namespace vml {

void TVmlNesting::Enter(TXPGDocBase& ADoc) {
    // Only the first open child counts; the rest return early.
    if (FOpenChildren++ > 0) return;
    if (++ADoc.NestingLevels() > kMaxVmlNesting)
        throw Exception(std::string_view("The document nests text boxes or shape groups more than 64 levels "
                                         "deep and cannot be read."));
}

void TVmlNesting::Leave(TXPGDocBase& ADoc) {
    if (FOpenChildren > 0 && --FOpenChildren == 0) --ADoc.NestingLevels();
}

} // namespace vml
