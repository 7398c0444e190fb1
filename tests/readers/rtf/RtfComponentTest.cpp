// The document component reads .rtf files with the RTF reader, and the model's AppendRichText appends RTF
// content through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "component/docx/file/DocxFile.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/fixtures/TempPath.h"
#include "tests/readers/rtf/RtfTestUtil.h"

using namespace qs_rtf_test;

namespace {

namespace fs = std::filesystem;

// Checks that TDocxFileVcl loads RTF from a stream and from a file, and checks the model's
// AppendRichText. kDocument has a one-entry style sheet and two paragraphs, the first in style 1.
// A load must replace the component's own styles and content. A failed load must raise the
// reader's message and still leave the paragraphs usable for another load. AppendRichText must add
// paragraphs after the existing ones, not replace them.
const char* const kDocument =
    "{\\rtf1\\ansi{\\stylesheet{\\s1 heading 1;}}\\pard\\s1 Title\\par\\pard Body text\\par}";

TEST(RtfComponent, RtfStreamLoadsIntoTheClearedRoot) {
    TDocxFileVcl file;
    std::istringstream in(kDocument);
    file.LoadFromStream(in, TDvkFileType::aftRTF);
    // The two paragraphs come back joined by \r\n.
    EXPECT_EQ(SeenText(file.Editor()->Paras()), "Title\r\nBody text");
    // The built-in style sheet of the fresh component is gone; the file's own style is there.
    TDvkStyleList styles;
    file.Editor()->Styles()->GetAllStyles(styles);
    ASSERT_EQ(styles.size(), 1u);
    // The id drops the space from the style name "heading 1".
    EXPECT_EQ(ToUtf8(styles[0].Id), "heading1");
}

TEST(RtfComponent, RtfFileByItsExtension) {
    // An upper-case .RTF extension still leads LoadFromFile to read the file as RTF, as the two
    // paragraphs checked below show.
    const fs::path path = qs_test::UniqueTempPath("qs_rtf", ".RTF");
    std::ofstream(path, std::ios::binary) << kDocument;
    TDocxFileVcl file;
    file.LoadFromFile(FromUtf8(path.string()));
    EXPECT_EQ(file.Filename(), FromUtf8(path.string()));
    EXPECT_EQ(file.Editor()->Paras().Count(), 2);
    fs::remove(path);
}

TEST(RtfComponent, MalformedRtfRaisesAndLeavesAUsableRoot) {
    TDocxFileVcl file;
    std::istringstream in("{\\rtf1 Hello");
    EXPECT_EQ(MessageOf([&] { file.LoadFromStream(in, TDvkFileType::aftRTF); }),
              "Error while reading RTF document (3): the file ends inside a group");
    // Updating is false even though the load threw, so the paragraph list has left its update
    // state and the second load below can proceed.
    EXPECT_FALSE(file.Editor()->Paras().Updating());
    std::istringstream good(kDocument);
    file.LoadFromStream(good, TDvkFileType::aftRTF);
    EXPECT_EQ(file.Editor()->Paras().Count(), 2);
}

TEST(RtfComponent, AppendRichTextAddsAfterTheExistingContent) {
    TLoaded loaded;
    loaded.Doc.Paras().AppendPara(u"First");
    std::istringstream rtf("{\\rtf1 Second\\par Third}");
    loaded.Doc.AppendRichText(rtf);
    // Text after the last \par still becomes its own paragraph, "Third", placed after the existing
    // "First".
    EXPECT_EQ(ItemTexts(loaded.Doc), (std::vector<std::string>{"First", "Second", "Third"}));
    std::istringstream bad("{\\rtf1 broken");
    // A broken append raises the same message as a broken file load.
    EXPECT_EQ(MessageOf([&] { loaded.Doc.AppendRichText(bad); }),
              "Error while reading RTF document (3): the file ends inside a group");
}

} // namespace
