// A plain text loads under the same memory budget as every other format: what its document takes is
// spent before a paragraph is made.
#include <gtest/gtest.h>

#include <string>

#include "component/common/LoadBudget.h"
#include "component/docx/file/DocxFile.h"
#include "component/docx/file/PlainTextLoad.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/ErrorMessage.h"
#include "tests/fixtures/HeapInUse.h"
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

} // namespace
