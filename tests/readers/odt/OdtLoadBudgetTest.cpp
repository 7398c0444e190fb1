// An .odt load keeps the budget of a .docx load: content.xml, its marked copy and its tree spend from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "component/common/LoadBudget.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/fixtures/Repeated.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;

namespace {

qs_test::TBudgetOutcome Load(const std::string& APackage, uint64_t ALimit) {
    return qs_test::LoadUnderBudget<TDvkReadODT>(APackage, ALimit);
}

TEST(OdtLoadBudget, HostileShapesStopInWordsAndLoadUnderWhatTheyTake) {
    struct TCase {
        const char* name;
        std::string body;
    };
    std::string paragraphs;
    for (int i = 0; i < 10000; ++i)
        paragraphs += "<text:p/>";
    const TCase cases[] = {
        {"many empty paragraphs", paragraphs},
        {"one long text", P(std::string(600000, 'x'))},
    };
    for (const TCase& c : cases) {
        const std::string package = Package(Content(c.body));
        EXPECT_EQ(
            Load(package, 1ull << 20).Message,
            "The document would take more than 1 MB of memory and can not be read (stopped in content.xml).")
            << c.name;
        const qs_test::TBudgetOutcome whole = Load(package, TLoadBudget::kMaxLoadBytes);
        ASSERT_EQ(whole.Message, "(no error)") << c.name;
        EXPECT_EQ(Load(package, whole.Spent).Message, "(no error)") << c.name;
        EXPECT_NE(Load(package, whole.Spent - 1).Message, "(no error)") << c.name;
    }
}

// ACount pieces made by APiece from a number that changes, so that a package member stays within the zip
// reader's limit on the inflation ratio.
std::string Numbered(size_t ACount, std::string (*APiece)(const char* ANumber)) {
    std::string text;
    uint32_t seed = 12345;
    for (size_t i = 0; i < ACount; ++i) {
        seed = seed * 1103515245u + 12345u;
        char number[16];
        std::snprintf(number, sizeof number, "%08X", seed);
        text += APiece(number);
    }
    return text;
}

// Text after empty elements: marked, "<a/>x" takes four times its bytes.
std::string TextAfterEmptyElements(const char* ANumber) {
    return qs_test::Repeated("<a/>x", 49) + "<a/>" + ANumber;
}

std::string ManifestEntry(const char* ANumber) {
    return std::string("<manifest:file-entry manifest:full-path=\"Pictures/") + ANumber +
           ".png\" manifest:media-type=\"image/png\"/>";
}

std::string ManyManifestEntries(size_t ACount) {
    return ziptest::Build({{"mimetype", "application/vnd.oasis.opendocument.text", 0},
                           {"content.xml", Content(P("one two"))},
                           {"META-INF/manifest.xml", Manifest(Numbered(ACount, &ManifestEntry))}});
}

// What a load takes at its peak, in a process of its own, against what it spent and the budget it was
// given: the copies a load makes on its way (the marked content, the manifest) are spent before they are
// made, so a load that ends and one refused halfway both stay inside what they spent.
TEST(OdtLoadBudget, TheLoadStaysInsideItsBudgetAtItsPeak) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the sanitizers swell the memory of every load";
    constexpr uint64_t kLimit = 48ull << 20;
    constexpr uint64_t kProcessPages = 8ull << 20;
    const struct {
        const char* Name;
        std::string Package;
        const char* Message;
    } cases[] = {
        {"12 MB of text after empty elements",
         Package(Content(P(Numbered(12 << 20 >> 8, &TextAfterEmptyElements)))),
         "The document would take more than 48 MB of memory and can not be read (stopped in content.xml)."},
        {"a manifest of 200,000 entries", ManyManifestEntries(200000), "(no error)"},
        {"a long text", Package(Content(P(qs_test::LongText("plain words of a long page ", 4u << 20)))),
         "(no error)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const qs_test::TBudgetOutcome outcome = Load(c.Package, kLimit);
        EXPECT_EQ(outcome.Message, c.Message);
        const size_t peak = qs_test::PeakBytesOf([&] { Load(c.Package, kLimit); });
        // Beside what it spends, a load from memory holds a copy of the package (the input), and the child
        // process pages in the code it runs.
        EXPECT_LE(peak, std::min(outcome.Spent, kLimit) + c.Package.size() + kProcessPages)
            << "peak " << peak << ", spent " << outcome.Spent;
    }
}

} // namespace
