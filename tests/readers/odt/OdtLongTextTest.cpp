// A long paragraph costs what the model keeps of it and the part's bytes while they are scanned: the
// tree's text is handed on to the model, not copied beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/readers/odt/OdtTestSupport.h"

namespace {

// A few MB: the copies a load makes show far above the noise of the process.
std::string LongText() {
    return qs_test::LongText("plain words of a long page ", 16u << 20);
}

TEST(OdtLongText, PeakFollowsWhatTheModelKeeps) {
    const std::string text = LongText();
    const auto path = std::filesystem::temp_directory_path() / "quillstat-long-text.odt";
    {
        std::ofstream out(path, std::ios::binary);
        out << odt_test::Package(odt_test::Content(odt_test::P(text) + odt_test::P("<text:span>a</text:span> b")));
    }
    const bool measured = qs_test::HeapInUseIsReported();
    const size_t peak = !measured ? 0 : qs_test::PeakBytesOf([&] {
        TDocxFileVcl loaded;
        loaded.LoadFromFile(FromUtf8(path.string()));
    });
    TDocxFileVcl loaded;
    loaded.LoadFromFile(FromUtf8(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(CountParasWords(loaded.Editor()->Paras()), static_cast<int64_t>(text.size() / 27 * 6 + 2));
    if (!measured) GTEST_SKIP() << "the sanitizers swell the memory of every load";
    // The part's bytes, the text at two bytes a character, and a little beside.
    EXPECT_LT(peak, 3 * text.size() + text.size() / 2) << "peak " << peak << " for " << text.size() << " bytes";
}

} // namespace
