// What the lists a file fills take from the load's memory budget: every table and text a destination
// collects spends as it grows, so a small file of many entries is refused under a budget of 1 MB, in the
// words of every reader, and the same table a little shorter loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkStyles.h"

#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/Repeated.h"
#include "tests/readers/rtf/RtfTestUtil.h"

using namespace qs_rtf_test;
using qs_test::Repeated;

namespace {

constexpr uint64_t kBudget = 1 << 20;
constexpr const char* kRefused = "The document would take more than 1 MB of memory and can not be read.";
const std::string kTail = "\\pard text\\par}";

struct TTableCase {
    const char* Name;
    std::string Start; // after "{\rtf1"
    std::string Entry; // "#" stands for the entry's number
    std::string End;
    int Over;  // entries past the budget
    int Under; // entries within it
};

std::string Entries(const TTableCase& ACase, int ACount) {
    std::string input = "{\\rtf1" + ACase.Start;
    for (int i = 0; i < ACount; ++i) {
        std::string entry = ACase.Entry;
        if (const size_t mark = entry.find('#'); mark != std::string::npos)
            entry.replace(mark, 1, std::to_string(i));
        input += entry;
    }
    return input + ACase.End + kTail;
}

std::string LoadUnderBudget(const std::string& AInput, TLoaded& ALoaded) {
    TDvkReadRTF reader(&ALoaded.Doc);
    reader.SetMaxLoadBytes(kBudget);
    return MessageOf([&] { reader.LoadFromBytes(AInput, nullptr); });
}

TEST(RtfLoadBudget, EveryListTheFileFillsSpendsAsItGrows) {
    const TTableCase cases[] = {
        {"colour table of empty entries", "{\\colortbl", ";", "}", 100000, 20000},
        {"colour table", "{\\colortbl", "\\red1\\green2\\blue3;", "}", 40000, 10000},
        {"font table", "{\\fonttbl", "{\\f# F;}", "}", 5000, 1000},
        {"font table without inner groups", "{\\fonttbl", "\\f# F;", "}", 5000, 1000},
        {"style sheet", "{\\stylesheet", "{\\s# Style #;}", "}", 5000, 500},
        // A name keeps its first characters, and each entry spends what it keeps.
        {"style sheet of long names", "{\\stylesheet", "{\\s1 #" + std::string(300, 'n') + ";}", "}", 1000, 100},
        {"row definition", "\\trowd", "\\cellx#", "\\intbl x\\cell\\row", 60000, 10000},
        {"cell shading", "\\trowd", "\\clcbpat1", "\\cellx1\\intbl x\\cell\\row", 60000, 10000},
        {"cell borders", "\\trowd", "\\clbrdrt", "\\cellx1\\intbl x\\cell\\row", 5000, 500},
        {"bookmarks", "", "{\\*\\bkmkstart b#}x", "", 2000, 200},
        {"field instruction", "{\\field{\\*\\fldinst ", "word ", "}{\\fldrslt r}}", 60000, 10000},
        {"annotation", "{\\*\\atnid a}{\\*\\annotation ", "word ", "}", 60000, 10000},
        {"annotation authors", "{\\*\\atrfstart a}", "{\\*\\atnauthor #" + std::string(300, 'n') + "}", "", 2000, 200},
        {"picture", "{\\pict\\pngblip ", "89504e47", "}", 100000, 10000},
        // What the reader skips or never reads keeps nothing: only its bytes count.
        {"generator", "{\\*\\generator ", "name ", "}", 250000, 150000},
        {"list text", "{\\pn ", "text ", "}", 250000, 150000},
        {"list table", "{\\*\\listtable",
         "{\\list\\listtemplateid#{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}\\listid#}", "}",
         20000, 10000},
        {"list override table", "{\\*\\listoverridetable",
         "{\\listoverride\\listid#\\listoverridecount0\\ls#}", "}", 30000, 15000},
        {"revision authors", "{\\*\\revtbl", "{Author #;}", "}", 100000, 50000},
    };
    for (const TTableCase& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            const std::string input = Entries(c, c.Over);
            TLoaded loaded;
            EXPECT_EQ(LoadUnderBudget(input, loaded), kRefused);
            // The load stops inside the table that keeps what it reads: the text after it is not read.
            EXPECT_FALSE(SeenText(loaded.Doc.Paras()).ends_with("text"));
        }
        const std::string input = Entries(c, c.Under);
        TLoaded loaded;
        EXPECT_EQ(LoadUnderBudget(input, loaded), "(no error)");
        EXPECT_TRUE(SeenText(loaded.Doc.Paras()).ends_with("text"));
    }
}

// A font name keeps its first 128 bytes: every run in that font holds a copy of it.
TEST(RtfLoadBudget, AFontNameIsCut) {
    std::string input = "{\\rtf1{\\fonttbl{\\f1 " + std::string(400000, 'N') + ";}}";
    for (int i = 0; i < 100; ++i)
        input += "\\f1 a\\f0 b";
    input += "}";
    TLoaded loaded;
    EXPECT_EQ(LoadUnderBudget(input, loaded), "(no error)");
    const TDvkCharRun* run = Para(loaded.Doc, 0).CRFirst();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->CHPX(), nullptr);
    EXPECT_EQ(run->CHPX()->FontName(), UString(128, u'N'));
}

// What a load holds on the heap, the input counted, against what its budget says it spent: the budget is
// never spent more slowly than the memory is taken, whether the load ends or is refused halfway (a budget
// of a third of what the whole load spends).
TEST(RtfLoadBudget, TheBudgetSpendsAtLeastWhatTheLoadHolds) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    const std::string name = Repeated("name", 500000);
    const struct {
        const char* Name;
        std::string Input;
    } cases[] = {
        {"runs in a font of a long name",
         "{\\rtf1{\\fonttbl{\\f1 " + std::string(200, 'N') + ";}}" + Repeated("\\f1 x\\f0 y", 20000) + "}"},
        {"runs with properties of their own", "{\\rtf1 " + Repeated("\\b x\\b0 y", 20000) + "}"},
        {"a long bookmark name", "{\\rtf1{\\*\\bkmkstart " + name + "}text}"},
        {"many bookmarks", "{\\rtf1 " + Repeated("{\\*\\bkmkstart bookmark}x", 20000) + "}"},
        {"a long annotation id", "{\\rtf1{\\*\\atrfstart " + name + "}text{\\*\\atrfend " + name + "}}"},
        {"a long annotation author",
         "{\\rtf1{\\*\\atrfstart a}x{\\*\\atnauthor " + name + "}{\\*\\annotation{\\*\\atnref a}y}}"},
        {"a long field instruction", "{\\rtf1{\\field{\\*\\fldinst " + name + "}{\\fldrslt r}}}"},
        {"a long style name", "{\\rtf1{\\stylesheet{\\s1 " + name + ";}}\\pard\\s1 text\\par}"},
        {"plain text", "{\\rtf1 " + Repeated("plain words of a long page ", 100000) + "}"},
        {"paragraphs with tab stops and borders",
         "{\\rtf1\\pard" + Repeated("\\tqr\\tx100", 64) + "\\brdrt\\brdrs\\brdrb\\brdrs " +
             Repeated("words\\par ", 20000) + "}"},
        {"runs with borders", "{\\rtf1\\chbrdr\\brdrs\\brdrw10 " + Repeated("x\\b y\\b0 ", 20000) + "}"},
        {"annotations in a font of a long name",
         "{\\rtf1{\\fonttbl{\\f1 " + std::string(200, 'N') + ";}}\\f1 " +
             Repeated("{\\*\\atrfstart a}x{\\*\\atrfend a}", 10000) + "}"},
        {"short paragraphs", "{\\rtf1 " + Repeated("words\\par ", 50000) + "}"},
        {"an empty document", "{\\rtf1}"},
        {"a long annotation",
         "{\\rtf1{\\*\\atrfstart a}x{\\*\\annotation{\\*\\atnref a}" + Repeated("word ", 400000) + "}}"},
        {"an annotation of characters given by number",
         "{\\rtf1{\\*\\atrfstart a}x{\\*\\annotation{\\*\\atnref a}" + Repeated("\\u1234?", 300000) + "}}"},
        {"text of characters given by number", "{\\rtf1 " + Repeated("\\u1234?", 300000) + "}"},
        {"table cells", "{\\rtf1 " + Repeated("\\trowd\\cellx1\\cellx2\\intbl x\\cell y\\cell\\row", 5000) + "}"},
        {"a picture", "{\\rtf1{\\pict\\pngblip " + Repeated("89504e47", 250000) + "}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        uint64_t whole = 0;
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(refused ? "refused" : "loaded");
            TLoaded loaded;
            const size_t before = qs_test::HeapInUse();
            TDvkReadRTF reader(&loaded.Doc);
            if (refused) reader.SetMaxLoadBytes(whole / 3);
            const std::string message = MessageOf([&] { reader.LoadFromBytes(c.Input, nullptr); });
            EXPECT_EQ(message, refused ? ToUtf8(TLoadBudget::ExceededMessage(whole / 3, UString())) : "(no error)");
            const size_t held = qs_test::HeapInUse() - before + c.Input.size();
            EXPECT_LE(held, reader.Budget().Spent());
            if (!refused) whole = reader.Budget().Spent();
        }
    }
}

// A name or label keeps its first 255 characters, as a font name keeps its first 128: the model copies
// it several times. The text of an annotation is no name and stays whole.
TEST(RtfLoadBudget, ANameIsCut) {
    const std::string name(1000, 'N');
    const UString kept(255, u'N');
    const struct {
        const char* Name;
        std::string Input;
        std::function<UString(const TDvkLogDocEditor&)> Kept;
        UString Expected;
    } cases[] = {
        {"bookmark", "{\\*\\bkmkstart " + name + "}x",
         [](const TDvkLogDocEditor& ADoc) { return ADoc.Bookmarks()->GetItems(0)->Name(); }, kept},
        {"annotation author", "{\\*\\atrfstart a}x{\\*\\atnauthor " + name + "}",
         [](const TDvkLogDocEditor& ADoc) { return ADoc.Comments()->GetItems(0)->FAuthor; }, kept},
        {"annotation initials", "{\\*\\atrfstart a}x{\\*\\atnid " + name + "}",
         [](const TDvkLogDocEditor& ADoc) { return ADoc.Comments()->GetItems(0)->FInitials; }, kept},
        {"style", "{\\stylesheet{\\s1 " + name + ";}}\\pard\\s1 x\\par",
         [](const TDvkLogDocEditor& ADoc) { return Para(ADoc, 0).PAPX()->ParaStyle()->Name(); }, kept},
        {"annotation text, found by a long id",
         "{\\*\\atrfstart " + name + "}x{\\*\\atrfend " + name + "}{\\*\\annotation{\\*\\atnref " + name + "}" +
             name + "}",
         [](const TDvkLogDocEditor& ADoc) { return ADoc.Comments()->GetItems(0)->Text(); }, UString(1000, u'N')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto loaded = LoadRtf("{\\rtf1" + c.Input + "}");
        EXPECT_EQ(c.Kept(loaded->Doc), c.Expected);
    }
}

// Each style of a style sheet takes as long as many bytes of text: a sheet adds its first styles, and the
// entries of further names are read and left out, with no end of memory or time.
TEST(RtfLoadBudget, AStyleSheetAddsItsFirstStyles) {
    constexpr int kStyles = int(TDvkReadRTF::kMaxSheetStyles);
    std::string input = "{\\rtf1{\\stylesheet";
    for (int i = 1; i <= kStyles + 10; ++i)
        input += "{\\s" + std::to_string(i) + " Style " + std::to_string(i) + ";}";
    input += "{\\s1 Style 1;}}\\pard\\s1 first\\par\\pard\\s" + std::to_string(kStyles + 5) + " last\\par}";
    TLoaded loaded;
    const int before = loaded.Doc.Styles()->Count();
    TDvkReadRTF reader(&loaded.Doc);
    reader.LoadFromBytes(input, nullptr);
    EXPECT_EQ(loaded.Doc.Styles()->Count(), before + kStyles);
    const TDvkLogPara& first = Para(loaded.Doc, 0);
    ASSERT_NE(first.PAPX(), nullptr);
    ASSERT_NE(first.PAPX()->ParaStyle(), nullptr);
    EXPECT_EQ(first.PAPX()->ParaStyle()->Name(), u"Style 1");
    const TDvkLogPara& last = Para(loaded.Doc, 1);
    EXPECT_TRUE(!last.PAPX() || !last.PAPX()->ParaStyle());
    EXPECT_EQ(SeenText(last), "last");
}

} // namespace
