// The document component reads .odt files with the OpenDocument text reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "component/docx/file/DocxFile.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/fixtures/TempPath.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;

namespace {

namespace fs = std::filesystem;

// The upper-case extension still selects the OpenDocument reader, so the extension is matched
// without regard to case.
TEST(OdtDocxFile, LoadsAnOdtFileByItsExtension) {
    const fs::path folder = qs_test::UniqueTempPath("qs-odt");
    fs::create_directories(folder);
    const fs::path path = folder / "Novel.ODT";
    {
        std::ofstream out(path, std::ios::binary);
        out << Package(Content("<text:h text:outline-level=\"1\">Chapter</text:h>" + P("one two")));
    }
    TDocxFileVcl file;
    file.LoadFromFile(FromUtf8(path.string()));
    EXPECT_EQ(file.Filename(), FromUtf8(path.string()));
    EXPECT_EQ(qs_test::ItemTexts(*file.Editor()), (std::vector<std::string>{"Chapter", "one two"}));
    // Only the styles the reader made: the built-in sheet of a fresh component is gone.
    TDvkStyleList styles;
    file.Editor()->Styles()->GetAllStyles(styles);
    // ASSERT rather than EXPECT, since styles[0] is read on the next line.
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].Id, u"Heading1");
    fs::remove_all(folder);
}

// The file type argument, not the bytes, selects the reader; the zip reader's message comes
// through whole, and the document is left with no paragraphs.
TEST(OdtDocxFile, BrokenOdtStreamRaisesTheReadersError) {
    TDocxFileVcl file;
    std::istringstream in(std::string("whatever"));
    EXPECT_EQ(MessageOf([&] { file.LoadFromStream(in, TDvkFileType::aftODT); }),
              "Not a zip archive: the end of central directory record is missing");
    EXPECT_EQ(file.Editor()->Paras().Count(), 0);
}

} // namespace
