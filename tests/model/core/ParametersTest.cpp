/*
 * Tests the integer list's comma text form and the parameter list's two parsers: the
 * field-instruction syntax and a general syntax whose markers can be changed. Each test feeds text
 * to a fresh list and compares the items against a table of expected results. Parameter items are
 * first flattened to (name, value) pairs by Items, so a failure prints the whole list.
 */
#include "component/model/core/DvkIntegerList.h"
#include "component/model/core/DvkParameters.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"

namespace {

using Params = std::vector<std::pair<UString, UString>>;

// Reads the items in index order, so a test sees the parse order as well as the contents.
Params Items(const TDvkParameterList& list) {
    Params out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.emplace_back(list.GetItems(i)->Param(), list.GetItems(i)->Value());
    return out;
}

// Each piece between commas becomes one item. An empty piece is stored as kNoValue and written
// back as its decimal text. A trailing empty piece is dropped, so "1,2," gives two items. A
// non-numeric piece reads as 0. A lone comma gives one kNoValue item.
TEST(IntegerList, TextFormMarksEmptyPieces) {
    constexpr int32_t kNo = TDvkIntegerList::kNoValue;
    struct Case {
        const char16_t* text;
        std::vector<int32_t> items;
        const char16_t* back;
    } cases[] = {
        {u"5,,7", {5, kNo, 7}, u"5,1879048192,7"},
        {u"1,2,", {1, 2}, u"1,2"},
        {u"", {}, u""},
        {u"x,-3", {0, -3}, u"0,-3"},
        {u",", {kNo}, u"1879048192"},
    };
    for (const Case& c : cases) {
        TDvkIntegerList list;
        list.Add(99); // writing the text replaces what was there
        list.SetAsString(c.text);
        std::vector<int32_t> items;
        for (int32_t i = 0; i < list.Count(); ++i)
            items.push_back(list.GetItems(i));
        EXPECT_EQ(items, c.items) << ToUtf8(c.text);
        EXPECT_EQ(list.AsString(), c.back) << ToUtf8(c.text);
    }
}

// SetMinSize pads with the fill value but never shrinks: [1] padded to 3 with 7 gives 1,7,7, and a
// later minimum of 2 leaves the count at 3. Assign replaces b's old 100 entirely. Index 3 (equal
// to Count) and index -1 both throw.
TEST(IntegerList, AssignSetItemsAndMinimumSize) {
    TDvkIntegerList a, b;
    a.Add(1);
    a.SetMinSize(3, 7);
    EXPECT_EQ(a.AsString(), u"1,7,7");
    a.SetMinSize(2, 9);
    EXPECT_EQ(a.Count(), 3);
    a.SetItems(0, 4);
    b.Add(100);
    b.Assign(a);
    EXPECT_EQ(b.AsString(), u"4,7,7");
    EXPECT_THROW(b.GetItems(3), Exception);
    EXPECT_THROW(b.SetItems(-1, 0), Exception);
}

// The leading keyword never becomes an item, and positional arguments get an empty name. A known
// switch such as \* or \@ takes the next argument, with its quotes stripped. The unknown \b is
// dropped, but the argument after it stays positional.
TEST(ParameterList, FieldInstructions) {
    struct Case {
        const char* name;
        const char16_t* text;
        Params expected;
    } cases[] = {
        {"quoted argument and format switch",
         u"MERGEFIELD \"First Name\" \\* MERGEFORMAT",
         {{u"", u"First Name"}, {u"*", u"MERGEFORMAT"}}},
        {"unknown switch dropped, its argument kept",
         u"REF word \\b \"quoted arg\" \\* Upper",
         {{u"", u"word"}, {u"", u"quoted arg"}, {u"*", u"Upper"}}},
        {"date picture", u"DATE \\@ \"d MMMM yyyy\"", {{u"@", u"d MMMM yyyy"}}},
        {"extra blanks skipped", u"PAGE   \\*   Arabic  ", {{u"*", u"Arabic"}}},
        {"lone backslash is positional", u"X \\ y", {{u"", u"\\"}, {u"", u"y"}}},
        {"keyword only", u"PAGE", {}},
        {"switch without value", u"X \\*", {{u"*", u""}}},
    };
    for (const Case& c : cases) {
        TDvkParameterList list;
        list.AssignField(c.text);
        EXPECT_EQ(Items(list), c.expected) << c.name;
    }
}

// The outer quotes around the whole text are removed. An item with no separator (novalue) or an
// empty name (:skipped) is dropped, and blanks around the separator are trimmed. The custom
// markers show that single quotes are stripped too.
TEST(ParameterList, GeneralSyntaxWithMarkers) {
    TDvkParameterList list;
    list.Assign(u"\"\\*a:1 \\*b : two \\*novalue \\*:skipped\"");
    EXPECT_EQ(Items(list), (Params{{u"a", u"1"}, {u"b", u"two"}}));
    TDvkParameterList custom;
    custom.SetParamStart1(u"/");
    custom.SetParamStart2(u"");
    custom.SetValueSep(u"=");
    custom.Assign(u"/x=1/y='q'");
    EXPECT_EQ(Items(custom), (Params{{u"x", u"1"}, {u"y", u"q"}}));
}

// Find returns the value lowercased ("DD.MM" gives "dd.mm"). On a miss it empties the out-value
// and returns false. FindAsteriks matches \* values ignoring case. There are only two items, so
// index 2 throws.
TEST(ParameterList, LookupsIgnoreCase) {
    TDvkParameterList list;
    list.AssignField(u"X \\* MergeFormat \\@ \"DD.MM\"");
    UString value = u"old";
    EXPECT_TRUE(list.Find(u"@", value));
    EXPECT_EQ(value, u"dd.mm");
    EXPECT_FALSE(list.Find(u"#", value));
    EXPECT_EQ(value, u"");
    EXPECT_TRUE(list.FindAsteriks(u"mergeformat"));
    EXPECT_FALSE(list.FindAsteriks(u"upper"));
    EXPECT_THROW(list.GetItems(2), Exception);
}

} // namespace
