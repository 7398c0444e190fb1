/*
 * Tests TLoadBudget, a byte count with a limit that throws TLoadLimitExceeded once spending passes
 * it, and TSpentAhead, which spends a step's expected bytes up front, lets the step draw from them
 * and gives back what was not drawn when destroyed. The error message states the limit and names
 * the part set by SetPart.
 */
#include "component/common/LoadBudget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LoadBudget, SpendsUpToItsLimitAndThenStopsInWords) {
    struct TCase {
        const char* name;
        uint64_t limit;
        const char16_t* part;
        const char* message;
    };
    // The limit reads in whole MB when it divides by 1 MiB, else in KB rounded down: 300 * 1024 +
    // 5 bytes reads 300 KB. An empty part leaves out the parenthesis.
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
        // One byte past the limit must throw; reaching ADD_FAILURE means it did not.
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
    // Reset clears spent bytes and part name but keeps the limit, so the full 100 can be spent
    // again.
    budget.Reset();
    EXPECT_EQ(budget.Spent(), 0u);
    EXPECT_TRUE(budget.Part().empty());
    EXPECT_EQ(budget.Limit(), 100u);
    budget.Spend(100);
    EXPECT_THROW(budget.Spend(1), TLoadLimitExceeded);
}

} // namespace

namespace {

// Spending ahead: the step's own spending draws from what was spent ahead, nothing is counted twice, and
// what the step did not draw is given back when it ends.
TEST(LoadBudget, WhatIsSpentAheadIsDrawnByTheStepAndTheRestGivenBack) {
    struct TCase {
        const char* name;
        uint64_t ahead;
        std::vector<uint64_t> spends; // by the step, while the ahead lives
        uint64_t during;              // spent after the step's spending
        uint64_t after;               // spent once the step ended
    };
    // With 100 ahead, spends of 60 and 60 draw 60, then 40 from the ahead plus 20 new, giving 10 +
    // 120; a lone 30 leaves 110 during the step, and the 70 undrawn are given back, leaving 40.
    const TCase cases[] = {
        {"the step takes more than the ahead", 100, {60, 60}, 10 + 120, 10 + 120},
        {"the step takes exactly the ahead", 100, {40, 60}, 10 + 100, 10 + 100},
        {"the step stops early: the rest is given back", 100, {30}, 10 + 100, 10 + 30},
        {"nothing ahead", 0, {30}, 10 + 30, 10 + 30},
    };
    for (const TCase& c : cases) {
        TLoadBudget budget(1000);
        budget.Spend(10);
        {
            // Constructing spends the whole ahead at once.
            const TSpentAhead ahead(budget, c.ahead);
            EXPECT_EQ(budget.Spent(), 10 + c.ahead) << c.name;
            for (uint64_t bytes : c.spends)
                budget.Spend(bytes);
            EXPECT_EQ(budget.Spent(), c.during) << c.name;
        }
        EXPECT_EQ(budget.Spent(), c.after) << c.name;
        EXPECT_EQ(budget.Ahead(), 0u) << c.name;
    }
}

TEST(LoadBudget, AStepThatCanNotFitIsRefusedBeforeItSpends) {
    TLoadBudget budget(1ull << 20);
    budget.SetPart(u"word/document.xml");
    budget.Spend(1000);
    try {
        // The reservation is checked when made: 1000 + 1 MiB passes 1 MiB, so the constructor
        // throws and the step never runs.
        const TSpentAhead ahead(budget, 1ull << 20);
        ADD_FAILURE() << "no exception";
    } catch (const TLoadLimitExceeded& e) {
        EXPECT_STREQ(e.what(), "The document would take more than 1 MB of memory and can not be read (stopped "
                               "in word/document.xml).");
    }
}

} // namespace
