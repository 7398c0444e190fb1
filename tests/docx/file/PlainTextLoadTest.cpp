// A plain text loads under the same memory budget as every other format: what its document takes is
// spent before a paragraph is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/common/LoadBudget.h"
#include "component/docx/file/DocxFile.h"
#include "component/docx/file/PlainTextLoad.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkAnsiText.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/ErrorMessage.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/fixtures/Repeated.h"

using qs_test::MessageOf;
using qs_test::Repeated;

namespace {

constexpr const char* kRefused1MB = "The document would take more than 1 MB of memory and can not be read.";

// What a load holds on the heap, the file's bytes counted, against what its budget says it spent: the
// budget is never spent more slowly than the memory is taken, whether the load ends or is refused (a
// budget of a third of what the whole load spends).
TEST(PlainTextLoad, TheBudgetSpendsAtLeastWhatTheLoadHolds) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"CRs", std::string(200000, '\r')},
        {"LFs", std::string(200000, '\n')},
        {"CR LFs", Repeated("\r\n", 100000)},
        {"short lines", Repeated("words\n", 100000)},
        {"tabs", Repeated("a\tb\t\r\n", 50000)},
        {"only tabs", std::string(100000, '\t')},
        {"one long line", Repeated("plain words of a long line ", 40000)},
        {"long lines", Repeated(Repeated("plain words ", 40) + "\r\n", 5000)},
        {"control characters", Repeated("\x01\x02x\x03\r", 50000)},
        {"UTF-8", Repeated("\xC3\xA9t\xC3\xA9\n", 50000)},
        {"Windows-1252", Repeated("\xE9t\xE9\r\n", 50000)},
        {"UTF-16 LE: CR LFs", "\xFF\xFE" + Repeated(std::string("\r\0\n\0", 4), 100000)},
        {"UTF-16 BE: short lines", "\xFE\xFF" + Repeated(std::string("\0w\0o\0r\0d\0s\0\n", 12), 100000)},
        {"UTF-16 LE: characters of control bytes", "\xFF\xFE" + Repeated("\x01\x01", 200000)},
        {"UTF-16 BE: lines of such characters",
         "\xFE\xFF" + Repeated(std::string("\x01\x01\x01\x01\0\r", 6), 50000)},
        {"UTF-16 LE: tabs", "\xFF\xFE" + Repeated(std::string("a\0\t\0\t\0", 6), 50000)},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        uint64_t whole = 0;
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(refused ? "refused" : "loaded");
            TDocxFileVcl file;
            file.Clear(); // the built-in styles of creation go before the measure, not during it
            TXpgMemoryStream stream(c.Text);
            const size_t before = qs_test::HeapInUse();
            TLoadBudget budget(refused ? whole / 3 : TLoadBudget::kMaxLoadBytes);
            const std::string message = MessageOf([&] { LoadPlainText(*file.Editor(), stream, budget); });
            EXPECT_EQ(message != "(no error)", refused) << message;
            const size_t held = qs_test::HeapInUse() - before + c.Text.size();
            EXPECT_LE(held, budget.Spent());
            if (!refused) whole = budget.Spent();
        }
    }
}

// Over the budget nothing is built: the document is refused in words before its first paragraph.
TEST(PlainTextLoad, ATextOverTheBudgetIsRefusedBeforeItIsBuilt) {
    TDocxFileVcl file;
    TXpgMemoryStream stream(std::string(100000, '\r'));
    TLoadBudget budget(1 << 20);
    EXPECT_EQ(MessageOf([&] { LoadPlainText(*file.Editor(), stream, budget); }), kRefused1MB);
    EXPECT_EQ(file.Editor()->Paras().Count(), 1); // the fresh component's one paragraph, untouched
    // The same text a hundredth as long loads, one paragraph a line.
    TXpgMemoryStream shorter(std::string(1000, '\r'));
    TLoadBudget again(1 << 20);
    LoadPlainText(*file.Editor(), shorter, again);
    EXPECT_EQ(file.Editor()->Paras().Count(), 1001);
}

// AText in UTF-16 with its byte-order mark.
std::string Utf16(UStringView AText, bool ABigEndian) {
    std::string bytes = ABigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : AText) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += ABigEndian ? high : low;
        bytes += ABigEndian ? low : high;
    }
    return bytes;
}

// The same lines in UTF-16 (either order) load as they do in UTF-8, on a budget larger only by the
// file's further bytes: a text is estimated by the paragraphs its lines make, not by the bytes that
// encode them.
TEST(PlainTextLoad, UTF16LinesLoadOnTheBudgetOfTheSameLinesInUTF8) {
    for (const char* line : {"words\r\n", "words\n", "words\r", "a\tb\t\r\n", "\r\n\r\n\n"}) {
        SCOPED_TRACE(line);
        const std::string utf8 = Repeated(line, 20000);
        TDocxFileVcl file;
        TXpgMemoryStream stream(utf8);
        TLoadBudget budget;
        LoadPlainText(*file.Editor(), stream, budget);
        const int32_t paras = file.Editor()->Paras().Count();
        const UString text = file.Editor()->FileText();
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
            const std::string utf16 = Utf16(FromUtf8(utf8), bigEndian);
            TDocxFileVcl wide;
            TXpgMemoryStream wideStream(utf16);
            TLoadBudget wideBudget(budget.Spent() + (utf16.size() - utf8.size()));
            EXPECT_EQ(MessageOf([&] { LoadPlainText(*wide.Editor(), wideStream, wideBudget); }),
                      "(no error)");
            EXPECT_EQ(wide.Editor()->Paras().Count(), paras);
            EXPECT_TRUE(wide.Editor()->FileText() == text);
        }
    }
}

// A text of characters whose bytes are control bytes in UTF-16 takes no more at its peak than its budget
// spent: the file's bytes, its decoded copy, and the runs made of it.
TEST(PlainTextLoad, AUTF16TextPeaksWithinWhatItsBudgetSpent) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the sanitizers swell the memory of every load";
    const std::string bytes = "\xFF\xFE" + Repeated("\x01\x01", 8u << 20);
    TXpgMemoryStream measured(bytes); // held before the measure, as a file on disk would be
    const size_t peak = qs_test::PeakBytesOf([&] {
        TDocxFileVcl file;
        TLoadBudget budget;
        LoadPlainText(*file.Editor(), measured, budget);
    });
    TDocxFileVcl file;
    TXpgMemoryStream stream(bytes);
    TLoadBudget budget;
    LoadPlainText(*file.Editor(), stream, budget);
    EXPECT_EQ(file.Editor()->FileText().size(), (8u << 20) + 2); // one line, and the CR LF that ends it
    EXPECT_LE(peak, budget.Spent()) << "peak " << peak;
}

// The estimate is of the decoded text: the same text costs the same in every encoding the reader takes.
TEST(PlainTextLoad, TheSameTextCostsTheSameInEveryEncoding) {
    for (const UString& text : {UString(u"\u0101\u0101 \u0101\r\n\t\u0101\n"),
                                UString(u"caf\u00E9\tx\r\ny\r"), UString(u"\U0001F600 smile\n")}) {
        SCOPED_TRACE(ToUtf8(text));
        const uint64_t cost = PlainTextCost(text);
        EXPECT_GT(cost, PlainTextCost(u""));
        std::vector<std::string> encoded = {ToUtf8(text), "\xEF\xBB\xBF" + ToUtf8(text), Utf16(text, false),
                                            Utf16(text, true)};
        if (EncodeWindows1252(text).find('?') == std::string::npos)
            encoded.push_back(EncodeWindows1252(text));
        for (const std::string& bytes : encoded)
            EXPECT_EQ(PlainTextCost(DecodePlainTextBytes(bytes)), cost) << bytes.size() << " bytes";
    }
}

} // namespace
