/*
 * Checks SectionTotalsFromStored against the full parser. ParsedTotals sums whatever
 * SectionsFromStored returns, and each case's totals must equal both that sum and a written
 * expectation, so a shared mistake in both readers still fails. The second test gives texts that
 * are not an array of parts, and both readers must throw ECoreError. It ends with one buffer of
 * odd length, which must read as the parser reads it.
 */
#include "Models/Model.SectionTotals.h"

#include <gtest/gtest.h>

#include "Core/Core.Errors.h"
#include "Models/Model.Sections.h"

namespace {

// What the full parser makes of the text, summed.
TSectionTotals ParsedTotals(const QByteArray& aStored) {
    TSectionTotals totals;
    for (const TInternalSection& part : SectionsFromStored(aStored))
        (part.Checked() ? totals.Selected : totals.Unselected) += part.Count();
    return totals;
}

TEST(SectionTotals, AgreeWithTheFullParserOnEveryLayout) {
    // The "full parser" cases pin the parser's own reading: 12.7 becomes 12, a negative count adds
    // 0, and a Checked given as a string leaves the part unselected. For a key written twice the
    // expectation is taken from the parser itself, so only agreement is tested.
    const struct {
        const char* name;
        QString json;
        TSectionTotals expected;
    } cases[] = {
        {"nominal: as the program lays it out",
         SectionsToJson({{true, 120, "Introduction"}, {false, 2000, "Chapter"}, {true, 5, QString()}}),
         {125, 2000}},
        {"nominal: names with escapes and characters beyond the basic plane",
         SectionsToJson({{true, 3, QString::fromUtf8("Ch\"apter é/1 😀\\")}, {false, 4, "\t"}}),
         {3, 4}},
        {"nominal: one line, as the sample history is stored",
         R"([{"Checked": true,"Count": 7,"Name": "Introduction"},{"Checked": false,"Count": 9,"Name": "C"}])",
         {7, 9}},
        {"nominal: keys in any case and order", R"([{"name":"a","COUNT":11,"checked":true}])", {11, 0}},
        {"boundary: no parts", "[]", {0, 0}},
        {"boundary: an empty part counts nothing", "[{}]", {0, 0}},
        {"boundary: a part without Checked is unselected", R"([{"Count": 8}])", {0, 8}},
        {"full parser: a count with a fraction", R"([{"Checked": true,"Count": 12.7}])", {12, 0}},
        {"full parser: a negative count", R"([{"Checked": true,"Count": -3}])", {0, 0}},
        {"full parser: Checked given as a string", R"([{"Checked": "true","Count": 4}])", {0, 4}},
        {"full parser: a key written twice", R"([{"Count": 1,"Count": 2,"Checked": true}])",
         ParsedTotals(TextToStored(R"([{"Count": 1,"Count": 2,"Checked": true}])"))},
        {"full parser: an escape the scan does not know", R"([{"Name": "a\x","Count": 2}])", {0, 2}},
        {"full parser: an unknown key", R"([{"Checked": true,"Count": 5,"Note": [1, 2]}])", {5, 0}},
        {"full parser: a count beyond fifteen digits",
         R"([{"Checked": true,"Count": 1234567890123456}])",
         {1234567890123456ull, 0}},
    };
    for (const auto& c : cases) {
        // Both readers get the very same stored bytes, not the JSON text.
        const QByteArray stored = TextToStored(c.json);
        // Agreement with the parser first, then the fixed value, so a case where both readers go
        // wrong the same way is still caught.
        EXPECT_EQ(SectionTotalsFromStored(stored), ParsedTotals(stored)) << c.name;
        EXPECT_EQ(SectionTotalsFromStored(stored), c.expected) << c.name;
    }
}

TEST(SectionTotals, TextThatIsNotAnArrayOfPartsFailsAsTheFullParserDoes) {
    const struct {
        const char* name;
        const char* json;
    } cases[] = {
        {"robustness: cut short", R"([{"Checked": true,"Count": 5)"},
        {"robustness: an object, not an array", R"({"Checked": true})"},
        {"robustness: a name without quotes", R"([{"Name": abc}])"},
        {"robustness: a trailing comma", R"([{"Count": 1},])"},
        {"robustness: text after the array", "[] x"},
    };
    for (const auto& c : cases) {
        const QByteArray stored = TextToStored(QString::fromUtf8(c.json));
        // Both readers are tried on each text, so neither may accept what the other rejects.
        EXPECT_THROW(SectionsFromStored(stored), ECoreError) << c.name;
        EXPECT_THROW(SectionTotalsFromStored(stored), ECoreError) << c.name;
    }
    // A byte short of a whole code unit is read as the full parser reads it (the last byte dropped).
    QByteArray odd = TextToStored(R"([{"Checked": true,"Count": 5}])");
    odd.append('\0');
    // No fixed value is written here; equality with ParsedTotals on the same odd-length bytes is
    // the whole check.
    EXPECT_EQ(SectionTotalsFromStored(odd), ParsedTotals(odd));
}

} // namespace
