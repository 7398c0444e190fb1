/*
 * Takes a path's extension for case-blind comparison.
 */
#include "component/common/FileNames.h"

#include "component/common/AsciiCase.h"

UString LowerExtension(UStringView APath) {
    const size_t slash = APath.find_last_of(u"/\\");
    const size_t start = slash == UStringView::npos ? 0 : slash + 1;
    const size_t dot = APath.rfind(u'.');
    // A dot in a directory name, as in "a.b/c", gives an empty result.
    if (dot == UStringView::npos || dot < start) return UString();
    return AsciiLowerCase(APath.substr(dot + 1));
}
