#include "component/docx/xml/XpgLargePages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/binding/XpgBudgetResource.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

TEST(XpgLargePages, AMappingIsWholeLargePagesAndWritable) {
    size_t mapped = 0;
    char* data = XpgMapLarge(3 * 1024 * 1024 + 5, mapped);
    if (!data) GTEST_SKIP() << "no mappings on this system";
    EXPECT_EQ(mapped, 2 * kXpgLargePage);
    std::memset(data, 7, mapped);
    EXPECT_EQ(data[mapped - 1], 7);
    XpgUnmapLarge(data, mapped);
}

#if defined(__linux__)
// Whether the page at AAddress is part of a mapping of this process.
bool IsMapped(const void* AAddress) {
    const uintptr_t page = reinterpret_cast<uintptr_t>(AAddress) & ~uintptr_t(sysconf(_SC_PAGESIZE) - 1);
    unsigned char resident = 0;
    return mincore(reinterpret_cast<void*>(page), 1, &resident) == 0 || errno != ENOMEM;
}

// A big block of an inflated part or of a tree's arena is a mapping of its own, and the mapping is gone
// as soon as its owner frees it: nothing of a freed document stays in memory.
constexpr size_t kBig = 3 * 1024 * 1024;

TEST(XpgLargePages, BigBlocksAreGivenBackWhenTheirOwnerFreesThem) {
    size_t mapped = 0;
    char* mapping = XpgMapLarge(1, mapped);
    if (!mapping) GTEST_SKIP() << "no mappings on this system";
    XpgUnmapLarge(mapping, mapped);
    struct TCase {
        const char* name;
        // Takes a block of kBig bytes, writes it and gives its address; AFree frees it.
        std::function<char*(std::function<void()>& AFree)> take;
    };
    TLoadBudget budget;
    xpg::TBudgetResource heap;
    heap.SetBudget(&budget);
    TXpgBuffer buffer;
    const TCase cases[] = {
        {"an inflated part's buffer",
         [&](std::function<void()>& AFree) {
             buffer = TXpgBuffer::Uninitialized(kBig);
             AFree = [&] { buffer = TXpgBuffer(); };
             return buffer.Data();
         }},
        {"a block of a tree's arena",
         [&](std::function<void()>& AFree) {
             char* block = static_cast<char*>(heap.allocate(kBig, alignof(std::max_align_t)));
             AFree = [&heap, block] { heap.deallocate(block, kBig, alignof(std::max_align_t)); };
             return block;
         }},
    };
    for (const TCase& c : cases) {
        std::function<void()> free;
        char* block = c.take(free);
        std::memset(block, 1, kBig);
        ASSERT_TRUE(IsMapped(block)) << c.name;
        free();
        EXPECT_FALSE(IsMapped(block)) << c.name;
    }
    EXPECT_EQ(budget.Spent(), kBig); // the arena's block was spent from the load's budget
}
#endif

} // namespace
