// Text parsers of the ground floor meet document content: arbitrary text must never throw, crash
// or read out of bounds (the sanitizer build runs this too).
#include <random>

#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkIntegerList.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkParameters.h"
#include "component/model/core/DvkText.h"

namespace {

// Texts built from the characters the parsers react to, plus a few others.
UString RandomText(std::mt19937& rng) {
    static const char16_t kAlphabet[] = u"\\\"' ,:*@sSCFBbIiUu0123456789aEe.+-$x)(\u00e9\U0001F600";
    std::uniform_int_distribution<size_t> length(0, 24);
    std::uniform_int_distribution<size_t> pick(0, std::size(kAlphabet) - 2);
    UString text;
    for (size_t n = length(rng); n > 0; --n)
        text.push_back(kAlphabet[pick(rng)]);
    return text;
}

TEST(Robustness, ParsersAcceptAnyText) {
    std::mt19937 rng(20261212);
    TDvkCHP master;
    for (int round = 0; round < 3000; ++round) {
        UString text = RandomText(rng);
        SCOPED_TRACE(ToUtf8(text));
        TDvkParameterList params;
        EXPECT_NO_THROW(params.AssignField(text));
        EXPECT_NO_THROW(params.Assign(text));
        TDvkCHPX bag(&master);
        UString rest;
        EXPECT_NO_THROW(bag.AssignFmtText(text, rest));
        EXPECT_LE(rest.size(), text.size());
        EXPECT_GE(bag.Size(), 1.0);
        EXPECT_LE(bag.Size(), 99.0);
        TDvkIntegerList ints;
        EXPECT_NO_THROW(ints.SetAsString(text));
        EXPECT_NO_THROW(StrToFloatDot(text, 0));
        EXPECT_NO_THROW(StrToIntDef(text, 0));
        EXPECT_NO_THROW(RgbFunctionToInt(text));
        UString head, s = text;
        SplitAtCharOutsideQuotes(u' ', s, head);
        EXPECT_EQ(head.size() + s.size() + (head.size() + s.size() < text.size() ? 1 : 0), text.size());
        EXPECT_EQ(UpperCase(text).size(), text.size());
    }
}

} // namespace
