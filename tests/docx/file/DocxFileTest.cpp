// The document component: file type by extension, clearing before each load, plain text, the built-in
// style sheet and the file name after good and failed loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "component/common/Exceptions.h"
#include "component/docx/file/DocxFile.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "tests/fixtures/ErrorMessage.h"
#include "tests/fixtures/TempPath.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace {

namespace fs = std::filesystem;
using qs_test::MessageOf;

// Counts the styles by collecting all of them from the editor's style sheet into a list.
int StyleCount(const TDocxFile& AFile) {
    TDvkStyleList list;
    AFile.Editor()->Styles()->GetAllStyles(list);
    return int(list.size());
}

// A scratch folder for files named with the extensions under test.
class DocxFileOnDisk : public ::testing::Test {
protected:
    // Each test gets its own unique folder, created here and removed with its contents in
    // TearDown.
    void SetUp() override {
        fDir = qs_test::UniqueTempPath("qs_docfile");
        fs::create_directories(fDir);
    }
    void TearDown() override { fs::remove_all(fDir); }
    // Writes the bytes under the scratch folder and returns the full path as a UString for the
    // load calls.
    UString Write(const std::string& AName, const std::string& ABytes) {
        const fs::path path = fDir / AName;
        qs_test::WriteFile(path.string(), ABytes);
        return FromUtf8(path.string());
    }
    fs::path fDir;
};

TEST(FileTypeFromName, ByLowerCasedExtension) {
    struct TCase {
        const char16_t* name;
        TDvkFileType type;
    };
    // Only the text after the last dot of the final path part decides, after lower-casing. No
    // extension, an unknown one, a dot only in a folder name or a trailing .bak all fall back to
    // aftDOC.
    const TCase cases[] = {
        {u"Report.DOCX", TDvkFileType::aftDOCX},  {u"a.docx", TDvkFileType::aftDOCX},
        {u"old.doc", TDvkFileType::aftDOC},       {u"letter.Rtf", TDvkFileType::aftRTF},
        {u"page.html", TDvkFileType::aftHTML},    {u"page.HTM", TDvkFileType::aftHTML},
        {u"scan.pdf", TDvkFileType::aftPDF},      {u"text.odt", TDvkFileType::aftODT},
        {u"notes.txt", TDvkFileType::aftTXT},     {u"noextension", TDvkFileType::aftDOC},
        {u"archive.zip", TDvkFileType::aftDOC},   {u"dir.docx/file", TDvkFileType::aftDOC},
        {u"book.docx.bak", TDvkFileType::aftDOC}, {u"C:\\dir.txt\\book", TDvkFileType::aftDOC},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TDocxFile::FileTypeFromName(c.name), c.type) << ToUtf8(c.name);
}

TEST(DocxFile, FreshComponentHasOneEmptyParagraphAndTheBuiltInStyles) {
    TDocxFileVcl file;
    ASSERT_EQ(file.Editor()->Paras().Count(), 1);
    EXPECT_EQ(file.Editor()->Paras().GetPlainText(), u"");
    // A fresh component holds the 22 built-in styles, Heading1 among them.
    EXPECT_EQ(StyleCount(file), 22);
    EXPECT_NE(file.Editor()->Styles()->GetParas(u"Heading1"), nullptr);
    EXPECT_EQ(file.Filename(), u"");
}

TEST(DocxFile, PlainTextReplacesTheBuiltInStyles) {
    TDocxFileVcl file;
    std::istringstream in(std::string("a\tb\r\nc"));
    // The tab becomes its own run and CR LF ends a paragraph: two paragraphs, the first of three
    // runs.
    file.LoadFromStream(in, TDvkFileType::aftTXT);
    TDvkLogParas& paras = file.Editor()->Paras();
    ASSERT_EQ(paras.Count(), 2);
    const TDvkLogPara& first = *paras.GetParas(0);
    ASSERT_EQ(first.Count(), 3);
    EXPECT_EQ(first.GetItems(0)->RawText(), u"a");
    EXPECT_EQ(first.GetItems(1)->Type_(), TDvkCharRunType::acrtTab);
    EXPECT_EQ(first.GetItems(2)->RawText(), u"b");
    EXPECT_EQ(paras.GetParas(1)->GetPlainText(), u"c");
    // Loading plain text removes the built-in styles.
    EXPECT_EQ(StyleCount(file), 0);
}

TEST(DocxFile, PlainTextInUtf16FollowsItsByteOrderMark) {
    const std::u16string text = u"one caf\u00E9\r\ntwo \U0001F600";
    for (const bool big : {false, true}) {
        // Each page starts with a byte order mark and then writes every UTF-16 unit in that byte
        // order, including both halves of the surrogate pair for the last character.
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += big ? std::string{high, low} : std::string{low, high};
        }
        // A stray last byte is half a character: it adds nothing.
        for (const std::string& page : {bytes, bytes + "x"}) {
            SCOPED_TRACE(std::string(big ? "big-endian" : "little-endian") + " of " +
                         std::to_string(page.size()) + " bytes");
            TDocxFileVcl file;
            std::istringstream in(page);
            file.LoadFromStream(in, TDvkFileType::aftTXT);
            TDvkLogParas& paras = file.Editor()->Paras();
            ASSERT_EQ(paras.Count(), 2);
            EXPECT_EQ(paras.GetParas(0)->GetPlainText(), u"one caf\u00E9");
            EXPECT_EQ(paras.GetParas(1)->GetPlainText(), u"two \U0001F600");
        }
    }
}

TEST(DocxFile, StreamTypesThatReadNothingOrCannotBeRead) {
    struct TCase {
        TDvkFileType type;
        const char* message; // empty: an empty document without error
    };
    const TCase cases[] = {
        {TDvkFileType::aftDOC, ""},
        {TDvkFileType::aftPDF, ""},
        {TDvkFileType(9), ""},
        {TDvkFileType::aftUnknown, "Do not know how to read this file."},
    };
    for (const TCase& c : cases) {
        TDocxFileVcl file;
        std::istringstream in(std::string("whatever"));
        // MessageOf returns the thrown message, or "(no error)" when the call returns normally.
        const std::string message = MessageOf([&] { file.LoadFromStream(in, c.type); });
        EXPECT_EQ(message, *c.message ? c.message : "(no error)") << int(c.type);
        // Every load clears first: nothing of the fresh component survives.
        EXPECT_EQ(file.Editor()->Paras().GetPlainText(), u"") << int(c.type);
        EXPECT_EQ(StyleCount(file), 0) << int(c.type);
    }
}

TEST(DocxFile, HtmlGetsZeroMarginsAndLandscapeBeforeReading) {
    TDocxFileVcl file;
    std::istringstream in(std::string("<html><body style=\"margin-top: 1in\"><p>page</p></body></html>"));
    file.LoadFromStream(in, TDvkFileType::aftHTML);
    EXPECT_EQ(file.Editor()->Paras().GetPlainText(), u"page\r\n");
    // The body's margin-top of 1in arrives as 72pt, so the zero margins and landscape page are set
    // before reading and the body style overrides them.
    EXPECT_DOUBLE_EQ(file.Editor()->SEP()->MargTop(), 72.0); // the body's style comes after
    EXPECT_GT(file.Editor()->SEP()->PageWidth(), file.Editor()->SEP()->PageHeight());
    EXPECT_DOUBLE_EQ(file.Editor()->SEP()->MargLeft(), 0.0);
}

TEST_F(DocxFileOnDisk, FilenameFollowsSuccessfulLoadsOnly) {
    TDocxFileVcl file;
    // An empty name throws before anything is loaded.
    EXPECT_EQ(MessageOf([&] { file.LoadFromFile(u""); }), "Filename is missing");

    const UString text = Write("notes.txt", "hello world");
    file.LoadFromFile(text);
    EXPECT_EQ(file.Filename(), text);
    EXPECT_EQ(file.Editor()->Paras().GetPlainText(), u"hello world");

    const UString missing = FromUtf8((fDir / "missing.docx").string());
    // A missing file, a folder named like a docx and a file that is not a zip each throw, and each
    // time the earlier file name is kept.
    const std::string message = MessageOf([&] { file.LoadFromFile(missing); });
    EXPECT_NE(message.find("missing.docx"), std::string::npos) << message;
    EXPECT_EQ(file.Filename(), text);

    fs::create_directories(fDir / "folder.docx");
    const std::string folder =
        MessageOf([&] { file.LoadFromFile(FromUtf8((fDir / "folder.docx").string())); });
    EXPECT_NE(folder.find("folder.docx"), std::string::npos) << folder;
    EXPECT_EQ(file.Filename(), text);

    const UString broken = Write("broken.docx", "not a zip");
    EXPECT_THROW(file.LoadFromFile(broken), Exception);
    EXPECT_EQ(file.Filename(), text);

    std::istringstream in(std::string("x"));
    file.LoadFromStream(in, TDvkFileType::aftTXT);
    // A stream load has no file name, so it clears the one kept from the last file load.
    EXPECT_EQ(file.Filename(), u"");
}

TEST_F(DocxFileOnDisk, DocxByExtensionInAnyCase) {
    qs_test::DocxParts parts;
    parts.body = "<w:p><w:r><w:t>Hello docx</w:t></w:r></w:p>";
    parts.styles = "<w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:name w:val=\"body\"/></w:style>";
    TDocxFileVcl file;
    file.LoadFromFile(Write("Report.DOCX", parts.Bytes()));
    EXPECT_EQ(file.Editor()->Paras().GetPlainText(), u"Hello docx");
    EXPECT_EQ(StyleCount(file), 1);
    // A file without extension is not read, whatever it holds.
    file.LoadFromFile(Write("Report", parts.Bytes()));
    EXPECT_EQ(file.Editor()->Paras().GetPlainText(), u"");
}

} // namespace
