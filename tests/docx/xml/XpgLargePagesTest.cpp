#include "component/docx/xml/XpgLargePages.h"

#include <gtest/gtest.h>

#include <cstring>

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

} // namespace
