#include "component/common/LoadBudget.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadBudget, SpendsUpToItsLimitAndThenStopsInWords) {
    struct TCase {
        const char* name;
        uint64_t limit;
        const char16_t* part;
        const char* message;
    };
    const TCase cases[] = {
        {"whole megabytes, a part named", 1ull << 20, u"word/document.xml",
         "The document would take more than 1 MB of memory and can not be read (stopped in "
         "word/document.xml)."},
        {"the default limit, no part named", TLoadBudget::kMaxLoadBytes, u"",
         "The document would take more than 1000 MB of memory and can not be read."},
        {"a limit of no whole megabyte is given in kilobytes", 300 * 1024 + 5, u"content.xml",
         "The document would take more than 300 KB of memory and can not be read (stopped in content.xml)."},
    };
    for (const TCase& c : cases) {
        TLoadBudget budget(c.limit);
        budget.SetPart(c.part);
        budget.Spend(c.limit - 1);
        budget.Spend(1); // exactly the limit is still within it
        EXPECT_EQ(budget.Spent(), c.limit) << c.name;
        try {
            budget.Spend(1);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const TLoadLimitExceeded& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(LoadBudget, ANewLoadStartsFromNothingWithTheSameLimit) {
    TLoadBudget budget(100);
    budget.SetPart(u"a.xml");
    budget.Spend(90);
    budget.Reset();
    EXPECT_EQ(budget.Spent(), 0u);
    EXPECT_TRUE(budget.Part().empty());
    EXPECT_EQ(budget.Limit(), 100u);
    budget.Spend(100);
    EXPECT_THROW(budget.Spend(1), TLoadLimitExceeded);
}

} // namespace
