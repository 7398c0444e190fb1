// How the text of a plain-text file becomes paragraphs: CR LF, a lone CR and a lone LF each end a
// paragraph, a tab is a run of its own between the text runs around it, and other control characters are
// dropped. Setting a flow's file text and estimating what that will take both walk the text through this
// one function.
#pragma once

#include "component/common/UString.h"

// Calls ASink.Char(c) for each character kept in a text run, ASink.Tab() for each tab and ASink.Break()
// where a paragraph ends.
template <class TSink> void SplitFileText(UStringView AText, TSink& ASink) {
    char16_t previous = 0;
    for (const char16_t c : AText) {
        if (c == u'\t')
            ASink.Tab();
        else if (c == u'\r' || (c == u'\n' && previous != u'\r'))
            ASink.Break();
        else if (c >= 0x20)
            ASink.Char(c);
        previous = c;
    }
}
