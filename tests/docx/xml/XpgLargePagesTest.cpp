#include "component/docx/xml/XpgLargePages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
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

// While a room lives, what a load allocates comes from it; the heap keeps working as ever, before, during
// and after, and a room too small to be worth it takes nothing.
TEST(XpgLargePages, HeapRoomLeavesTheHeapWorking) {
    for (const size_t room : {size_t(1) << 20, size_t(64) << 20}) {
        std::vector<std::unique_ptr<char[]>> blocks;
        {
            const TXpgHeapRoom taken(room);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
            if (room >= (size_t(32) << 20)) {
                EXPECT_GE(mallinfo2().keepcost, size_t(32) << 20);
            }
#endif
            for (int i = 0; i < 2000; ++i) {
                blocks.push_back(std::make_unique<char[]>(5000));
                blocks.back()[4999] = char(i);
            }
        }
        for (int i = 0; i < 2000; ++i)
            EXPECT_EQ(blocks[size_t(i)][4999], char(i));
        blocks.clear();
        auto after = std::make_unique<char[]>(1 << 16);
        after[0] = 1;
        EXPECT_EQ(after[0], 1);
    }
}

} // namespace
