#include "component/common/FileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, LowerExtensionOfTheLastElement) {
    const struct {
        UString path;
        UString extension;
    } cases[] = {
        {u"Novel.DOCX", u"docx"},
        {u"/home/w/draft.v2.Rtf", u"rtf"},
        {u"C:\\Books\\novel.HTM", u"htm"},
        {u"word/media/image1.PNG", u"png"},
        {u"folder.d/README", u""},
        {u"folder.d\\README", u""},
        {u"no-extension", u""},
        {u"trailing.", u""},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerExtension(c.path), c.extension) << ToUtf8(c.path);
}

} // namespace
