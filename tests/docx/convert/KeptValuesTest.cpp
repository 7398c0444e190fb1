// The names and values a .docx gives the model are kept by the rule of every reader (a font name its
// first 128 characters, any other name its first 255), the runs of one font share its name, and what the
// runs and their names hold is spent from the load's budget.
#include <gtest/gtest.h>

#include <functional>

#include "component/common/KeptNames.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/HeapInUse.h"

using namespace qs_test;

namespace {

std::string FontRun(const std::string& AFont) {
    return "<w:r><w:rPr><w:rFonts w:ascii=\"" + AFont + "\" w:hAnsi=\"" + AFont + "\"/></w:rPr><w:t>x</w:t></w:r>";
}

// Runs each in a font of its own name, ACount of them, the names ALength long.
std::string RunsInFontsOfTheirOwn(int ACount, size_t ALength) {
    std::string runs;
    for (int i = 0; i < ACount; ++i) {
        std::string name = std::to_string(i);
        name.resize(ALength, 'N');
        runs += FontRun(name);
    }
    return P(runs);
}

std::string CharStyle(const std::string& AId, const std::string& AName) {
    return "<w:style w:type=\"character\" w:styleId=\"" + AId + "\"><w:name w:val=\"" + AName + "\"/></w:style>";
}
std::string ParaStyle(const std::string& AId, const std::string& AName) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + AId + "\"><w:name w:val=\"" + AName + "\"/></w:style>";
}

const TDvkCHPX& FirstRunProps(const TDvkLogDocEditor& ADoc) {
    const TDvkCharRun* run = Para(ADoc, 0).CRFirst();
    EXPECT_NE(run, nullptr);
    EXPECT_NE(run->CHPX(), nullptr);
    return *run->CHPX();
}

TEST(DocxKeptValues, EachNameKeepsItsFirstCharacters) {
    const std::string name(1000, 'N');
    const UString kept(TKeptNames::kMaxName, u'N');
    const UString font(TKeptNames::kMaxFontName, u'N');
    const struct {
        const char* Name;
        std::string Styles;
        std::string Body;
        std::function<UString(const TDvkLogDocEditor&)> Kept;
        UString Expected;
    } cases[] = {
        {"w:rFonts w:hAnsi", "", P(FontRun(name)),
         [](const TDvkLogDocEditor& ADoc) { return FirstRunProps(ADoc).FontName(); }, font},
        {"w:rFonts w:ascii slot", "", P(FontRun(name)),
         [](const TDvkLogDocEditor& ADoc) { return FirstRunProps(ADoc).Ascii(); }, font},
        {"w:rFonts w:eastAsia", "",
         P("<w:r><w:rPr><w:rFonts w:eastAsia=\"" + name + "\"/></w:rPr><w:t>x</w:t></w:r>"),
         [](const TDvkLogDocEditor& ADoc) { return FirstRunProps(ADoc).EastAsia(); }, font},
        {"w:sym w:font", "", P("<w:r><w:sym w:font=\"" + name + "\" w:char=\"F04A\"/></w:r>"),
         [](const TDvkLogDocEditor& ADoc) { return FirstRunProps(ADoc).FontName(); }, font},
        {"a paragraph style's id and name, found by a long w:pStyle", ParaStyle(name, name + "x"),
         "<w:p><w:pPr><w:pStyle w:val=\"" + name + "\"/></w:pPr>" + R("x") + "</w:p>",
         [](const TDvkLogDocEditor& ADoc) { return Para(ADoc, 0).PAPX()->ParaStyle()->Name(); }, kept},
        {"a paragraph style's id", ParaStyle(name, "n"),
         "<w:p><w:pPr><w:pStyle w:val=\"" + name + "\"/></w:pPr>" + R("x") + "</w:p>",
         [](const TDvkLogDocEditor& ADoc) { return Para(ADoc, 0).PAPX()->ParaStyle()->StyleId(); }, kept},
        {"a character style found by a long w:rStyle", CharStyle(name, name),
         P("<w:r><w:rPr><w:rStyle w:val=\"" + name + "\"/></w:rPr><w:t>x</w:t></w:r>"),
         [](const TDvkLogDocEditor& ADoc) { return FirstRunProps(ADoc).Style()->StyleName(); }, kept},
        {"a bookmark's name", "",
         P("<w:bookmarkStart w:id=\"1\" w:name=\"" + name + "\"/>" + R("x") + "<w:bookmarkEnd w:id=\"1\"/>"),
         [](const TDvkLogDocEditor& ADoc) { return ADoc.Bookmarks()->GetItems(0)->Name(); }, kept},
        {"a tracked change's author", "",
         P("<w:ins w:id=\"1\" w:author=\"" + name + "\" w:date=\"2024-01-01T00:00:00Z\">" + R("x") + "</w:ins>"),
         [](const TDvkLogDocEditor& ADoc) { return ADoc.Revision()->Authors()->GetItems(0)->Name(); }, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DocxParts parts;
        parts.styles = c.Styles;
        parts.body = c.Body;
        const auto loaded = LoadPackage(parts.Bytes());
        EXPECT_EQ(c.Kept(loaded->Doc), c.Expected);
    }
}

// The runs of one font hold one copy of its name, however many they are.
TEST(DocxKeptValues, TheRunsOfOneFontShareItsName) {
    DocxParts parts;
    parts.body = Repeat(P(FontRun(std::string(100, 'F'))), 100);
    const auto loaded = LoadPackage(parts.Bytes());
    const UString& first = Para(loaded->Doc, 0).GetItems(0)->CHPX()->StringValue(0);
    const UString& last = Para(loaded->Doc, 99).GetItems(0)->CHPX()->StringValue(0);
    EXPECT_EQ(first, UString(100, u'F'));
    EXPECT_EQ(&first, &last);
}

// What a load holds on the heap, the package counted, against what its budget says it spent: never
// less, whether the load ends or is refused halfway (under a third of what the whole load spends). The
// runs and what their properties hold are the load's own; a long value is cut (above), so what stays of
// it is the package's bytes.
TEST(DocxLoadBudget, TheBudgetSpendsAtLeastWhatTheLoadHolds) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    const struct {
        const char* Name;
        std::string Styles;
        std::string Body;
    } cases[] = {
        {"runs each in a font of its own", "", RunsInFontsOfTheirOwn(20000, 128)},
        {"runs in one font of a long name", "", P(Repeat(FontRun(std::string(128, 'F')), 20000))},
        {"runs in fonts given in every slot", "",
         P(Repeat("<w:r><w:rPr><w:rFonts w:ascii=\"A\" w:hAnsi=\"H\" w:eastAsia=\"E\" w:cs=\"C\"/><w:b/><w:i/>"
                  "<w:sz w:val=\"24\"/><w:color w:val=\"FF0000\"/></w:rPr><w:t>x</w:t></w:r>",
                  20000))},
        {"runs in a tracked deletion", "",
         P("<w:del w:id=\"1\" w:author=\"a\" w:date=\"2024-01-01T00:00:00Z\">" +
           Repeat("<w:r><w:delText>x</w:delText></w:r>", 20000) + "</w:del>")},
        {"runs in a tracked insertion", "",
         P("<w:ins w:id=\"1\" w:author=\"a\" w:date=\"2024-01-01T00:00:00Z\">" + Repeat(R("x"), 20000) +
           "</w:ins>")},
        {"many bookmarks", "",
         P(Repeat("<w:bookmarkStart w:id=\"1\" w:name=\"b\"/>" + R("x") + "<w:bookmarkEnd w:id=\"1\"/>", 5000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DocxParts parts;
        parts.styles = c.Styles;
        parts.body = c.Body;
        const std::string package = parts.Bytes();
        uint64_t whole = 0;
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(refused ? "refused" : "loaded");
            TLoaded loaded;
            TXpgMemoryStream stream(package);
            const size_t before = qs_test::HeapInUse();
            TDvkReadDOCX reader(&loaded.Doc);
            if (refused) reader.SetMaxLoadBytes(whole / 3);
            const std::string message = MessageOf([&] { reader.LoadFromStream(stream); });
            EXPECT_EQ(message != "(no error)", refused) << message;
            const size_t held = qs_test::HeapInUse() - before + package.size();
            EXPECT_LE(held, reader.Budget().Spent());
            if (!refused) whole = reader.Budget().Spent();
        }
    }
}

} // namespace
