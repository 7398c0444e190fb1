// Enumeration value names: the shared lookup by full name and the per-type tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/binding/XpgEnums.h"

namespace {

// Pairs a full name, which is a type prefix plus a value spelling, with the ordinal XpgStrToEnum
// should return for it. Below, a result of 0 is expected for an unknown value such as stjnowhere
// and for a bare prefix such as stj.
struct NameCase {
    const char* Name;
    int Ordinal;
};

class XpgStrToEnumCases : public ::testing::TestWithParam<NameCase> {};

// Each case runs as its own test, and the streamed name labels any failure.
TEST_P(XpgStrToEnumCases, GivesTheRegisteredOrdinal) {
    EXPECT_EQ(XpgStrToEnum(std::string_view(GetParam().Name)), GetParam().Ordinal) << GetParam().Name;
}

// Three spellings of stjCenter all give 1, so the full-name lookup ignores ASCII case. The
// shortened sttfT gives 0 while sttfFalse gives 3, so a name must match a whole spelling, not the
// start of one.
INSTANTIATE_TEST_SUITE_P(Names, XpgStrToEnumCases,
                         ::testing::Values(NameCase{"stjCenter", 1}, NameCase{"stjcenter", 1},
                                           NameCase{"STJCENTER", 1}, NameCase{"stooon", 2},
                                           NameCase{"stoo1", 5}, NameCase{"stoo0", 4},
                                           NameCase{"stjnowhere", 0}, NameCase{"stj", 0},
                                           NameCase{"sttfT", 0}, NameCase{"sttfFalse", 3},
                                           NameCase{"stmltHybridMultilevel", 2},
                                           NameCase{"stbThreeDEngrave", 24}, NameCase{"stlsnothing", 2},
                                           NameCase{"stftContinuationNotice", 3},
                                           NameCase{"stftGradientRadial", 2}, NameCase{"sthcaAuto", 0}));

TEST(XpgEnumTable, EachTypeReadsOnlyItsOwnValues) {
    // Starting from stjUnset makes a successful read visibly change jc.
    TST_Jc jc = TST_Jc::stjUnset;
    // The per-type lookup takes the bare value without the type prefix and ignores ASCII case, so
    // "CENTER" reaches stjCenter.
    EXPECT_TRUE(XpgTryStrToEnum("CENTER", jc));
    EXPECT_EQ(jc, TST_Jc::stjCenter);
    // "single" is a border and underline value, never an alignment.
    EXPECT_FALSE(XpgTryStrToEnum("single", jc));
    // A failed lookup leaves the target untouched, so jc keeps the value from the previous
    // successful call.
    EXPECT_EQ(jc, TST_Jc::stjCenter);
    TST_Border border = static_cast<TST_Border>(kStBorderUnset);
    EXPECT_TRUE(XpgTryStrToEnum("single", border));
    EXPECT_EQ(border, TST_Border::stbSingle);
    // An empty text and a truncated spelling both fail, because only whole names match.
    EXPECT_FALSE(XpgTryStrToEnum("", border));
    EXPECT_FALSE(XpgTryStrToEnum("singl", border));
    // Find returns the ordinal of a UTF-16 spelling, or -1 when it is absent. The look-alike with
    // a non-ASCII first letter is not taken as "On".
    EXPECT_EQ(XpgEnumTableOf<TST_OnOff>().Find(u"On"), 2);
    EXPECT_EQ(XpgEnumTableOf<TST_OnOff>().Find(u"\u00F6n"), -1);
}

TEST(XpgEnumTable, NoNameIsRegisteredTwice) {
    int count = 0;
    // Fills count with the number of tables and returns an array of that many table pointers.
    const TXpgEnumTable* const* tables = XpgAllEnumTables(count);
    std::set<std::string> names;
    size_t total = 0;
    for (int t = 0; t < count; ++t) {
        const TXpgEnumTable& table = *tables[t];
        EXPECT_EQ(table.Prefix.substr(0, 2), "st") << table.TypeName;
        for (size_t i = 0; i < table.Names.size(); ++i) {
            // Full names are lowercased before insertion, so two names that differ only in case
            // collapse into a single set entry.
            names.insert(AsciiLowerCase(std::string(table.Prefix) + std::string(table.Names[i])));
            ++total;
            // Every spelling finds its own ordinal in its own table.
            EXPECT_EQ(table.Find(table.Names[i]), int(i)) << table.TypeName;
        }
    }
    // Equal sizes mean no full name appears twice, ignoring case, across or within tables. That
    // keeps XpgStrToEnum's answer unambiguous.
    EXPECT_EQ(names.size(), total);
}

} // namespace
