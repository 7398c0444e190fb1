// The control-word table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "component/readers/rtf/RtfKeywords.h"

namespace {

// Walks every row of the table. A keyword that appears twice fails the set insert. The lookup must
// hand back the address of that very row, not an equal copy. No keyword may hold an upper-case
// letter, because lookup is in lower case and such a row could never be found.
TEST(RtfKeywords, EveryRowIsFoundUnderItsOwnKeyword) {
    const TRtfSymbolTable table = RtfSymbols();
    std::set<std::string_view> seen;
    for (int32_t i = 0; i < table.Count; ++i) {
        const TRtfSymbol& row = table.Rows[i];
        EXPECT_TRUE(seen.insert(row.Keyword).second) << "twice: " << row.Keyword;
        EXPECT_EQ(FindRtfSymbol(row.Keyword), &row) << row.Keyword;
        for (char c : row.Keyword)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << row.Keyword;
    }
}

TEST(RtfKeywords, RowsSayWhatTheWordDoes) {
    const TRtfSymbol* sectd = FindRtfSymbol("sectd");
    ASSERT_NE(sectd, nullptr);
    EXPECT_EQ(sectd->Prop(), TRtfIPROP::ipropSectd);
    const TRtfSymbol* sect = FindRtfSymbol("sect");
    ASSERT_NE(sect, nullptr);
    EXPECT_EQ(sect->Prop(), TRtfIPROP::ipropPar);
    const TRtfSymbol* uldb = FindRtfSymbol("uldb");
    ASSERT_NE(uldb, nullptr);
    EXPECT_TRUE(uldb->PassDefault);
    EXPECT_EQ(uldb->Default, 2);
    const TRtfSymbol* fs = FindRtfSymbol("fs");
    ASSERT_NE(fs, nullptr);
    EXPECT_FALSE(fs->PassDefault);
    EXPECT_EQ(FindRtfSymbol("fldinst")->Dest(), TRtfIDEST::idestFieldInstr);
    EXPECT_EQ(FindRtfSymbol("emdash")->Index, 0x2014);
    EXPECT_EQ(FindRtfSymbol("'")->Special(), TRtfSpecial::ipfnHex);
    EXPECT_EQ(FindRtfSymbol("nosuchword"), nullptr);
    EXPECT_EQ(FindRtfSymbol("B"), nullptr); // the table is looked up in lower case
}

} // namespace
