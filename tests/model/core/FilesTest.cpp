/*
 * Tests the file helpers: mapping an extension to a picture type, peeking at a stream's first
 * bytes, resolving a local file against a document path, taking the folder part of a path, and
 * splitting URLs. For the resolve tests, SetUp builds a temporary folder containing img/a.png and
 * TearDown deletes it. The base document is doc.html in that folder, which need not exist.
 */
#include "component/model/core/DvkFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fixtures/TempPath.h"
#include <gtest/gtest.h>

namespace {

TEST(FileHelpers, PictureTypeFromExtension) {
    struct Case {
        const char16_t* ext;
        TDvkPictureType type;
    } cases[] = {
        {u"JPEG", TDvkPictureType::aptJPG},    {u".jpg", TDvkPictureType::aptJPG},
        {u"png", TDvkPictureType::aptPNG},     {u".BMP", TDvkPictureType::aptBMP},
        {u"tiff", TDvkPictureType::aptTIF},    {u".tif", TDvkPictureType::aptTIF},
        {u"gif", TDvkPictureType::aptGIF},     {u"wmf", TDvkPictureType::aptWMF},
        {u"emf", TDvkPictureType::aptEMF},     {u"", TDvkPictureType::aptUnknown},
        {u"svg", TDvkPictureType::aptUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureTypeFromExt(c.ext), c.type) << ToUtf8(c.ext);
}

// The stream is first moved to offset 3, which shows that StreamStartsWith compares from the
// start. It leaves the stream at 0 after a match, after a mismatch, and after a prefix longer than
// the whole stream.
TEST(FileHelpers, StreamStartsWithLeavesTheStreamAtItsBeginning) {
    std::istringstream in("\x89PNG rest");
    in.seekg(3);
    EXPECT_TRUE(StreamStartsWith(in, "\x89PNG"));
    EXPECT_EQ(in.tellg(), 0);
    EXPECT_FALSE(StreamStartsWith(in, "GIF8"));
    EXPECT_FALSE(StreamStartsWith(in, "\x89PNG rest and more"));
    EXPECT_EQ(in.get(), 0x89);
}

class ResolveLocalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = qs_test::UniqueTempPath("qs_resolve");
        std::filesystem::create_directories(dir / "img");
        std::ofstream(dir / "img" / "a.png") << "x";
        base = FromUtf8((dir / "doc.html").string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    UString base;
};

TEST_F(ResolveLocalFileTest, RelativeTextIsTakenFromTheFolderOfTheFile) {
    UString path;
    EXPECT_TRUE(ResolveLocalFile(base, u"img/a.png", path));
    EXPECT_EQ(path, FromUtf8((dir / "img" / "a.png").string()));
    // A failed resolve leaves the output empty rather than keeping the earlier path.
    EXPECT_FALSE(ResolveLocalFile(base, u"img/missing.png", path));
    EXPECT_EQ(path, u"");
}

TEST_F(ResolveLocalFileTest, FilePrefixInAnyCaseGivesTheAbsolutePath) {
    UString path;
    UString absolute = FromUtf8((dir / "img" / "a.png").string());
    ASSERT_EQ(absolute[0], u'/');
    EXPECT_TRUE(ResolveLocalFile(u"", u"FILE:///" + absolute.substr(1), path));
    EXPECT_EQ(path, absolute);
}

TEST(FileHelpers, FolderPartKeepsItsSeparator) {
    EXPECT_EQ(ExtractFilePath(u"C:\\docs\\a.docx"), u"C:\\docs\\");
    EXPECT_EQ(ExtractFilePath(u"/home/u/a.docx"), u"/home/u/");
    EXPECT_EQ(ExtractFilePath(u"a.docx"), u"");
}

// SetAsString and IsValidHttpUrl are expected to report failure for every input here. AsString
// then joins the empty parts around "://".
TEST(FileHelpers, UrlSplitterAlwaysFails) {
    TDvkURLParts parts;
    parts.SetAsString(u"https://example.org/path");
    EXPECT_FALSE(parts.Valid());
    EXPECT_EQ(parts.Scheme(), u"");
    EXPECT_EQ(parts.AsString(), u"://");
    EXPECT_FALSE(IsValidHttpUrl(u"http://example.org"));
    EXPECT_FALSE(IsValidHttpUrl(u"#bookmark"));
}

} // namespace
