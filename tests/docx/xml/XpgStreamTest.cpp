/*
 * Checks TXpgFileStream against real files in a temporary folder: its size, seeking with clamping
 * to the end, reading to the end, and an Exception naming the path for anything that is not a
 * readable regular file. Each test gets a fresh folder from SetUp, which TearDown removes.
 */
#include "component/docx/xml/XpgStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "component/common/Exceptions.h"
#include "tests/fixtures/TempPath.h"

namespace fs = std::filesystem;

namespace {

class XpgFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A unique path per test, so tests running side by side never share a folder.
        fDir = qs_test::UniqueTempPath("qs_xpgstream");
        fs::create_directories(fDir);
    }
    void TearDown() override {
        // The error_code overload of remove_all reports failure instead of throwing, so a cleanup
        // problem cannot fail the test.
        std::error_code ignored;
        fs::remove_all(fDir, ignored);
    }
    fs::path fDir;
};

TEST_F(XpgFileStreamTest, ReadsARegularFile) {
    const std::string path = (fDir / "part.bin").string();
    // The length argument keeps the embedded NUL, so the file holds exactly 7 bytes: "abc", NUL,
    // "def".
    std::ofstream(path, std::ios::binary) << std::string("abc\0def", 7);
    TXpgFileStream stream(path);
    EXPECT_EQ(stream.Size(), 7u);
    stream.Seek(4);
    EXPECT_EQ(stream.Position(), 4u);
    // After Seek(4), the bytes left are those at offsets 4 to 6.
    EXPECT_EQ(XpgReadAll(stream), "def");
    stream.Seek(100); // clamped to the end
    EXPECT_EQ(stream.Position(), 7u);
    stream.Seek(0);
    // From offset 0 all 7 bytes are left, more than the 6 passed as the second argument, and the
    // test expects an Exception.
    EXPECT_THROW(XpgReadAll(stream, 6), Exception);
}

// Whatever is not a readable regular file raises an Exception naming it, never a bad_alloc later on.
TEST_F(XpgFileStreamTest, RefusesWhatIsNoRegularFile) {
    // A folder under a package's name, for the "it is a folder" case.
    fs::create_directories(fDir / "book.docx");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(fDir / "missing.docx").string(), "No such file or directory"},
        {(fDir / "book.docx").string(), "it is a folder"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        try {
            TXpgFileStream stream(c.path);
            // A non-fatal failure, so the remaining cases still run when one path is wrongly
            // accepted.
            ADD_FAILURE() << c.path << ": no exception, size " << stream.Size();
        } catch (const Exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Can not open file " + c.path), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

} // namespace
