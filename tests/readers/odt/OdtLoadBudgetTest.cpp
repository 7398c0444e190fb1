// An .odt load keeps the budget of a .docx load: content.xml and its tree spend from it.
#include <gtest/gtest.h>

#include "component/common/LoadBudget.h"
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

} // namespace
