// What an HTML document may read next to itself: its linked style sheets and pictures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "component/docx/file/DocxFile.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkPictures.h"
#include "component/readers/html/DvkHtmlLinks.h"
#include "component/readers/html/DvkReadHTML.h"
#include "tests/fixtures/TempPath.h"
#include "tests/readers/html/HtmlTestUtil.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder with a css subfolder, removed afterwards. Removal errors
// go to an error_code, so TearDown never throws.
class HtmlFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FFolder = qs_test::UniqueTempPath("qs-html");
        fs::create_directories(FFolder / "css");
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(FFolder, error);
    }
    // The file is written in binary mode, so the bytes reach the disk unchanged.
    void Write(const fs::path& AName, const std::string& ABytes) const {
        std::ofstream(FFolder / AName, std::ios::binary) << ABytes;
    }
    // The document read by file name; true when its first run is bold.
    bool FirstRunBold(const std::string& AHead) const {
        // Each call rewrites doc.html, so one test can try several heads in turn against the same
        // css files.
        Write("doc.html", "<html><head>" + AHead + "</head><body><p>word</p></body></html>");
        TDocxFileVcl file;
        TDvkReadHTML reader(file.Editor());
        reader.LoadFromFile((FFolder / "doc.html").string());
        // Only the first run of the first paragraph is examined. A missing run, or a run without
        // CHPX, counts as not bold.
        const TDvkCharRun* run = file.Editor()->Paras().GetParas(0)->CRFirst();
        return run && run->CHPX() && run->CHPX()->Bold();
    }

    fs::path FFolder;
};

TEST_F(HtmlFiles, LinkedStyleSheetsNextToTheDocumentAreRead) {
    Write("css/bold.css", "p { font-weight: bold }");
    // A query string after the file name is dropped, and rel is matched regardless of case. A
    // media list containing screen is read, while print alone is not, and neither is another rel
    // or a missing file.
    EXPECT_TRUE(FirstRunBold("<link rel=\"stylesheet\" href=\"css/bold.css?v=2\">"));
    EXPECT_TRUE(FirstRunBold("<link rel=StyleSheet href=\"css/bold.css\" media=\"print, screen\">"));
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"css/bold.css\" media=\"print\">"));
    EXPECT_FALSE(FirstRunBold("<link rel=\"icon\" href=\"css/bold.css\">"));
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"css/missing.css\">"));
}

TEST_F(HtmlFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    Write("css/bold.css", "p { font-weight: bold }");
    // The padding alone already reaches kMaxLinkedStyleSheet bytes, so together with the rule the
    // file is over the limit.
    Write("big.css", "p { font-weight: bold }" + std::string(kMaxLinkedStyleSheet, ' '));
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"big.css\">"));
    // Absolute paths, file URLs, a folder, a named pipe and a symbolic link to a device are all
    // refused. This includes the absolute path to the same bold.css that a relative href does
    // read.
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"/dev/zero\">"));
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"file:///dev/zero\">"));
    EXPECT_FALSE(
        FirstRunBold("<link rel=\"stylesheet\" href=\"" + (FFolder / "css/bold.css").string() + "\">"));
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"css\">"));
    // mkfifo creates a named pipe; the test only gets past this line if the reader never opened
    // the pipe.
    ASSERT_EQ(::mkfifo((FFolder / "pipe.css").c_str(), 0600), 0);
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"pipe.css\">")); // would block if opened
    fs::create_symlink("/dev/zero", FFolder / "zero.css");
    EXPECT_FALSE(FirstRunBold("<link rel=\"stylesheet\" href=\"zero.css\">"));
}

TEST_F(HtmlFiles, NothingIsReadForADocumentWithoutFileName) {
    Write("css/bold.css", "p { font-weight: bold }");
    std::string bytes;
    // ReadFileNextTo resolves the href against the folder of the given document path. With an
    // empty path it returns false.
    EXPECT_FALSE(ReadFileNextTo("", u"css/bold.css", kMaxLinkedStyleSheet, bytes));
    EXPECT_TRUE(
        ReadFileNextTo((FFolder / "doc.html").string(), u"css/bold.css", kMaxLinkedStyleSheet, bytes));
    EXPECT_EQ(bytes, "p { font-weight: bold }");
    // The program opens files through the document component, which reads the stream alone.
    Write("doc.html", "<link rel=stylesheet href=\"css/bold.css\"><p>word</p>");
    // The first run must stay plain here, although the same link is read when the fixture loads
    // through TDvkReadHTML::LoadFromFile.
    TDocxFileVcl file;
    file.LoadFromFile(FromUtf8((FFolder / "doc.html").string()));
    const TDvkCharRun* run = file.Editor()->Paras().GetParas(0)->CRFirst();
    EXPECT_TRUE(!run->CHPX() || !run->CHPX()->Bold());
}

TEST_F(HtmlFiles, PicturesNextToTheDocumentAddNoWords) {
    // The smallest GIF: a 1 x 1 picture.
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00"
        "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
        43);
    // dot.gif exists and none.gif does not, so exactly one picture is added. Neither image adds
    // words, which leaves the paragraph as the three words alone.
    Write("dot.gif", gif);
    Write("doc.html", "<p>one <img src=\"dot.gif\" width=\"96\"> two <img src=\"none.gif\"> three</p>");
    TDocxFileVcl file;
    TDvkReadHTML reader(file.Editor());
    reader.LoadFromFile((FFolder / "doc.html").string());
    EXPECT_EQ(ItemTexts(*file.Editor()), (std::vector<std::string>{"one two three"}));
    EXPECT_EQ(file.Editor()->Pictures()->Count(), 1);
}

TEST_F(HtmlFiles, AMissingDocumentIsAnError) {
    TDocxFileVcl file;
    TDvkReadHTML reader(file.Editor());
    // A path that does not exist throws; it does not leave an empty document.
    EXPECT_THROW(reader.LoadFromFile((FFolder / "missing.html").string()), std::exception);
}

} // namespace
