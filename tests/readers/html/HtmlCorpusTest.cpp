// The corpus manuscript saved as HTML by a converter and by an office suite counts like its .docx.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/docx/file/DocxFile.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/PartWords.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = qs_test::CorpusPath("");

TPartWords CountFile(const fs::path& APath) {
    TDocxFileVcl file;
    file.LoadFromFile(FromUtf8(APath.string()));
    return CountPartWords(file.Editor()->Paras(), u"Heading1");
}

TPartWords CountHtml(const std::string& ABytes) {
    TDocxFileVcl file;
    TXpgMemoryStream stream(ABytes);
    file.LoadFromStream(stream, TDvkFileType::aftHTML);
    return CountPartWords(file.Editor()->Paras(), u"Heading1");
}

// An HTML file carries its notes at the end of the body, where a .docx keeps them in a notes part that
// the word count leaves out: the comparison reads the file without them.
std::string WithoutNotes(std::string ABytes, std::string_view ANotesStart) {
    const size_t start = ABytes.find(ANotesStart);
    const size_t end = ABytes.rfind("</body>");
    if (start != std::string::npos && end != std::string::npos && start < end)
        ABytes.erase(start, end - start);
    return ABytes;
}

struct Case {
    const char* File;
    const char* Docx;
    const char* NotesStart;
};

class HtmlCorpus : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlCorpus, CountsThePartsAndWordsOfItsDocx) {
    const fs::path html = kCorpus / "html" / GetParam().File;
    const fs::path docx = kCorpus / "docx" / "generated" / GetParam().Docx;
    QS_SKIP_WITHOUT_CORPUS(html);
    QS_SKIP_WITHOUT_CORPUS(docx);
    TXpgFileStream file(html.string());
    const std::string bytes = XpgReadAll(file);
    const TPartWords expected = CountFile(docx);
    const TPartWords read = CountHtml(WithoutNotes(bytes, GetParam().NotesStart));
    EXPECT_EQ(read.Headings, 60);
    EXPECT_EQ(read.Headings, expected.Headings);
    EXPECT_EQ(read.Total, expected.Total);
    EXPECT_EQ(read.Parts, expected.Parts);
    // The notes are read too: twelve notes of six words.
    EXPECT_GE(CountHtml(bytes).Total - read.Total, 12 * 6);
    // Through the file name, as the program opens it.
    EXPECT_EQ(CountFile(html).Headings, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HtmlCorpus,
    ::testing::Values(Case{"novel-180k-pandoc.html", "novel-180k-pandoc.docx", "<section class=\"footnotes"},
                      Case{"novel-180k-office.html", "novel-180k-office.docx", "<div id=\"sdfootnote1\">"}),
    [](const auto& AInfo) { return std::string(AInfo.index == 0 ? "Converter" : "OfficeSuite"); });

} // namespace
