// A long text costs what the model keeps of it, the file's bytes while they are scanned, and no copy
// beside them: a page of a few MB loads within the bytes read plus two bytes a character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/readers/html/HtmlTestUtil.h"

namespace {

// A few MB: the copies a load makes show far above the noise of the process.
std::string LongText() {
    return qs_test::LongText("plain words of a long page\n", 16u << 20);
}

struct TLongPage {
    const char* Name;
    const char* Before;
    const char* After;
};

TEST(HtmlLongText, PeakFollowsWhatTheModelKeeps) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the sanitizers swell the memory of every load";
    const TLongPage pages[] = {
        {"text with no tags", "", ""},
        {"text in one paragraph", "<html><body><p>", "</p></body></html>"},
        // The bold text starts with a space: whether the text before it ends in one is looked up.
        {"text before a word that starts with a space", "<p>", "<b> tail</b></p>"},
    };
    const std::string text = LongText();
    const auto path = std::filesystem::temp_directory_path() / "quillstat-long-text.html";
    for (const TLongPage& page : pages) {
        SCOPED_TRACE(page.Name);
        {
            std::ofstream out(path, std::ios::binary);
            out << page.Before << text << page.After;
        }
        const size_t file = std::filesystem::file_size(path);
        const size_t peak = qs_test::PeakBytesOf([&] {
            TDocxFileVcl loaded;
            loaded.LoadFromFile(FromUtf8(path.string()));
        });
        // The bytes scanned, the text at two bytes a character, and a little beside.
        EXPECT_LT(peak, file + 2 * text.size() + file / 2) << "peak " << peak << " for " << file << " bytes";
    }
    std::filesystem::remove(path);
}

// White space folded away is not kept: the runs hold what they show, at two bytes a character.
TEST(HtmlLongText, FoldedSpaceIsNotKept) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    const std::string indent(40, ' ');
    const TLongPage pages[] = {
        {"indented lines with no tags", "", ""},
        {"indented lines in one paragraph", "<p>", "</p>"},
    };
    // Each line shows as "some words " (11 characters).
    const std::string text = qs_test::LongText(indent + "some words\n" + indent, 4u << 20);
    const size_t shown = text.size() / (indent.size() * 2 + 11) * 11;
    for (const TLongPage& page : pages) {
        SCOPED_TRACE(page.Name);
        const size_t before = qs_test::HeapInUse();
        const auto file = qs_test::ReadHtml(page.Before + text + page.After);
        const size_t kept = qs_test::HeapInUse() - before;
        EXPECT_LT(kept, 2 * shown + shown / 2) << "kept " << kept << " for " << shown << " characters";
    }
}

TEST(HtmlLongText, EveryWordArrives) {
    const std::string text = LongText();
    const auto path = std::filesystem::temp_directory_path() / "quillstat-long-text-words.html";
    {
        std::ofstream out(path, std::ios::binary);
        out << "<p>" << text << "<b> tail</b></p>";
    }
    TDocxFileVcl loaded;
    loaded.LoadFromFile(FromUtf8(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(CountParasWords(loaded.Editor()->Paras()), static_cast<int64_t>(text.size() / 27 * 6 + 1));
}

} // namespace
