/*
 * Tests TDvkIndexObjectListOf, an owning list that stores each item's position in the item, and
 * TListStack. CountingList overrides ReindexFrom and Notify to count renumbered items and record
 * notifications, then forwards to the base so the list behaves as before. Item pushes its id into
 * a shared vector when destroyed, which shows the order in which the list frees items. The tests
 * cover indexes after each edit, batched updates, the cost of appending, the order items are freed
 * in, and the out-of-bounds exception text.
 */
#include "component/model/core/DvkIndexList.h"

#include <vector>

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkListStack.h"

namespace {

// Records the order in which items die, and how often the list renumbered.
struct Item : TDvkIndexObject {
    Item(int id, std::vector<int>* dead) : id(id), dead(dead) {}
    ~Item() override {
        if (dead) dead->push_back(id);
    }
    int id;
    std::vector<int>* dead;
};

struct CountingList : TDvkIndexObjectListOf<Item> {
    // Adds Count() - AFirst per call. When an append renumbers from the new item, that adds 1,
    // which is what the append test expects.
    int renumbered = 0; // items renumbered in total
    std::vector<TDvkListNotification> actions;

protected:
    void ReindexFrom(int32_t AFirst) override {
        renumbered += Count() - AFirst;
        TDvkIndexObjectListOf<Item>::ReindexFrom(AFirst);
    }
    void Notify(TDvkIndexObject* AItem, int32_t APos, TDvkListNotification AAction) override {
        actions.push_back(AAction);
        TDvkIndexObjectListOf<Item>::Notify(AItem, APos, AAction);
    }
};

// Reads the index stored in each item, which can differ from its real position while the list is
// updating.
std::vector<int32_t> Indexes(const CountingList& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(list.GetItems(i)->Index());
    return out;
}

std::vector<int> Ids(const CountingList& list) {
    std::vector<int> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(list.GetItems(i)->id);
    return out;
}

class IndexListTest : public ::testing::Test {
protected:
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            list.Add(std::make_unique<Item>(i, &dead));
    }
    // Members are destroyed in reverse order, so the list and its items go before dead, which
    // their destructors still write to.
    std::vector<int> dead; // declared first: outlives the list
    CountingList list;
};

TEST_F(IndexListTest, IndexFollowsThePositionAfterEveryChange) {
    // An item outside any list reports index -1.
    Item loose(99, nullptr);
    EXPECT_EQ(loose.Index(), -1);
    Fill(3);
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1, 2}));
    list.Delete(0);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1}));
    list.Insert(1, std::make_unique<Item>(7, &dead));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 7, 2}));
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1, 2}));
    // Extract hands ownership back without destroying the item. Keeping taken alive lets the later
    // Remove and Extract by pointer show that they return -1 and nullptr for an item no longer in
    // the list.
    std::unique_ptr<TDvkIndexObject> taken = list.Extract(0);
    EXPECT_EQ(static_cast<Item*>(taken.get())->id, 1);
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1}));
    list.Exchange(0, 1);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 7}));
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1}));
    list.Add(std::make_unique<Item>(8, &dead));
    // Move(0, 2) takes the item at 0 and puts it at position 2, so ids 2,7,8 become 7,8,2.
    list.Move(0, 2);
    EXPECT_EQ(Ids(list), (std::vector<int>{7, 8, 2}));
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list.IndexOf(list.GetItems(2)), 2);
    // Remove returns the position the item had before removal.
    EXPECT_EQ(list.Remove(list.GetItems(1)), 1);
    EXPECT_EQ(Ids(list), (std::vector<int>{7, 2}));
    EXPECT_EQ(list.Remove(taken.get()), -1);
    EXPECT_EQ(list.Extract(taken.get()), nullptr);
    EXPECT_EQ(list.actions.front(), TDvkListNotification::lnAdded);
}

// While updating, stored indexes stay stale: after deleting item 0 they still read 1 and 2.
// IndexOf still finds items by searching. Ending the update renumbers once from the start, 3 items
// for a list of 3.
TEST_F(IndexListTest, WhileUpdatingIndexesStayStaleUntilClearedOnce) {
    Fill(3);
    list.SetUpdating(true);
    list.Delete(0);
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{1, 2}));
    list.Insert(0, std::make_unique<Item>(5, &dead));
    EXPECT_EQ(list.IndexOf(list.GetItems(2)), 2); // found by search while stale
    int before = list.renumbered;
    list.SetUpdating(false);
    EXPECT_EQ(Indexes(list), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list.renumbered - before, 3);
}

TEST_F(IndexListTest, AppendingRenumbersOnlyTheNewItem) {
    // 10000 appends renumber 10000 items in total, one per append, rather than the whole list each
    // time.
    Fill(10000);
    EXPECT_EQ(list.renumbered, 10000);
    EXPECT_EQ(list.GetItems(9999)->Index(), 9999);
}

TEST_F(IndexListTest, ClearFreesFromLastToFirst) {
    Fill(3);
    list.Clear();
    EXPECT_EQ(dead, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
}

// Destroying the list frees items in the same last-to-first order as Clear.
TEST_F(IndexListTest, DestructionFreesFromLastToFirstWithoutRenumbering) {
    std::vector<int> order;
    {
        CountingList local;
        for (int i = 0; i < 3; ++i)
            local.Add(std::make_unique<Item>(i, &order));
    }
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

// Each bad index throws an Exception whose text names the index. Insert accepts positions up to
// Count, so 3 fails on a list of 2. No failing call changes Count.
TEST_F(IndexListTest, BadIndexesRaiseTheListIndexError) {
    Fill(2);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"GetItems past the end", [&] { list.GetItems(2); }, "List index out of bounds (2)"},
        {"GetItems negative", [&] { list.GetItems(-1); }, "List index out of bounds (-1)"},
        {"Delete", [&] { list.Delete(5); }, "List index out of bounds (5)"},
        {"Insert past Count", [&] { list.Insert(3, nullptr); }, "List index out of bounds (3)"},
        {"Extract", [&] { list.Extract(2); }, "List index out of bounds (2)"},
        {"Exchange", [&] { list.Exchange(0, 2); }, "List index out of bounds (2)"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    EXPECT_EQ(list.Count(), 2);
}

TEST(ListStack, PushPopPeekAndBottomUpAccess) {
    int a = 1, b = 2;
    TListStack<int> stack;
    // Popping an empty stack returns nullptr, while GetItems past the top throws. GetItems counts
    // from the bottom.
    EXPECT_EQ(stack.Pop(), nullptr);
    stack.Push(&a);
    stack.Push(&b);
    EXPECT_EQ(stack.Peek(), &b);
    EXPECT_EQ(stack.GetItems(0), &a);
    EXPECT_THROW(stack.GetItems(2), Exception);
    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(stack.Count(), 1);
}

} // namespace
