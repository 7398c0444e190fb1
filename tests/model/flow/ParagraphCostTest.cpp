// What a paragraph takes on the heap: a line of a long plain text is a paragraph of one run, and what it
// does not use (events of its run list, a search, shapes, a frame, a name, watchers) costs it nothing.
#include "component/model/flow/DvkLogParas.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

using FlowParagraphCost = FlowDoc;

TEST_F(FlowParagraphCost, AParagraphOfOneRunTakesLittle) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    constexpr int kParas = 100000;
    Body().Clear();
    Body().BeginUpdate();
    const size_t before = qs_test::HeapInUse();
    Body().SetFileText(UString(kParas, u'\r'));
    const size_t perPara = (qs_test::HeapInUse() - before) / kParas;
    Body().EndUpdate();
    EXPECT_EQ(Body().Count(), kParas + 1);
    // The paragraph, its property set and its one empty run, with the lists that hold them.
    EXPECT_LE(perPara, 360u);
}

} // namespace
