// What a .docx load may take in memory: every hostile shape is refused under a small budget with the
// message that names the part, and the same package loads under a budget of exactly what it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "component/common/LoadBudget.h"
#include "component/docx/wml/WmlLeastTreeBytes.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/PeakMemory.h"
#include "tests/fixtures/TempPath.h"

using namespace qs_test;

namespace {

// 1 MiB (2^20 = 1,048,576 bytes), the budget that every hostile shape must exceed; it is the "1
// MB" named in the expected message.
constexpr uint64_t kSmallLimit = 1ull << 20;

// Builds ACount abstract definitions and then ACount num entries that point at them; num ids start
// at 1, so ACount 2 gives num 1 to abstract 0 and num 2 to abstract 1.
std::string Numbering(int ACount) {
    std::string xml;
    for (int i = 0; i < ACount; ++i)
        xml += "<w:abstractNum w:abstractNumId=\"" + std::to_string(i) +
               "\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
               "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>";
    for (int i = 0; i < ACount; ++i)
        xml += "<w:num w:numId=\"" + std::to_string(i + 1) + "\"><w:abstractNumId w:val=\"" +
               std::to_string(i) + "\"/></w:num>";
    return Wrap("numbering", xml);
}

// parts is a function, so each test builds fresh parts; part is the package path the refusal
// message must name.
struct TBudgetCase {
    const char* name;
    std::function<DocxParts()> parts;
    const char* part; // named in the message
};

// Built once in a function-local static and shared by several tests; the header case must stay at
// index 4, where the damaged-part test picks it up.
const std::vector<TBudgetCase>& Cases() {
    static const std::vector<TBudgetCase> cases = {
        {"a document part of empty paragraphs",
         [] {
             DocxParts parts;
             parts.body = Repeat("<w:p/>", 20000);
             return parts;
         },
         "word/document.xml"},
        {"one paragraph of many runs",
         [] {
             DocxParts parts;
             parts.body = P(Repeat(R("a"), 20000));
             return parts;
         },
         "word/document.xml"},
        {"a row of many cells",
         [] {
             DocxParts parts;
             parts.body = "<w:tbl><w:tr>" + Repeat("<w:tc><w:p/></w:tc>", 3000) + "</w:tr></w:tbl>";
             return parts;
         },
         "word/document.xml"},
        {"one long text",
         [] {
             DocxParts parts;
             parts.body = P(R(std::string(600000, 'x')));
             return parts;
         },
         "word/document.xml"},
        {"a header of empty paragraphs",
         [] {
             DocxParts parts;
             // The header is reached only through headerReference in sectPr, so the refusal must
             // name word/header1.xml and not the document part.
             AddPart(parts, "rIdH1", "header", "header1.xml", Wrap("hdr", Repeat(P(R("h")), 5000)));
             parts.body =
                 P(R("body")) + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/></w:sectPr>";
             return parts;
         },
         "word/header1.xml"},
        {"numbering definitions",
         [] {
             DocxParts parts;
             AddPart(parts, "rIdN", "numbering", "numbering.xml", Numbering(3000));
             parts.body = P(R("listed"));
             return parts;
         },
         "word/numbering.xml"},
        {"a large picture",
         [] {
             DocxParts parts;
             // A tiny PNG padded with 1,200,000 zero bytes, so the picture by itself is larger
             // than the 1 MiB limit.
             AddImagePart(parts, "rIdP", "image1.png", TinyPng() + std::string(1200000, '\0'));
             parts.body = P(R("text"));
             return parts;
         },
         "word/media/image1.png"},
    };
    return cases;
}

// Every test goes through this, reading the Message and Spent of the outcome for the given limit.
TBudgetOutcome Load(const std::string& APackage, uint64_t ALimit) {
    return LoadUnderBudget<TDvkReadDOCX>(APackage, ALimit);
}

TEST(DocxLoadBudget, EachShapeIsRefusedUnderASmallBudgetInWords) {
    for (const TBudgetCase& c : Cases()) {
        const TBudgetOutcome outcome = Load(c.parts().Bytes(), kSmallLimit);
        EXPECT_EQ(outcome.Message,
                  std::string("The document would take more than 1 MB of memory and can not be "
                              "read (stopped in ") +
                      c.part + ").")
            << c.name;
    }
}

// A full load must spend more than 1 MiB, which proves the shape is large enough to be refused; a
// limit of exactly that spend must then load, and one byte less must fail, so the budget is
// charged the same on every run.
TEST(DocxLoadBudget, EachShapeLoadsUnderABudgetOfWhatItTakes) {
    for (const TBudgetCase& c : Cases()) {
        const std::string package = c.parts().Bytes();
        const TBudgetOutcome whole = Load(package, TLoadBudget::kMaxLoadBytes);
        ASSERT_EQ(whole.Message, "(no error)") << c.name;
        ASSERT_GT(whole.Spent, kSmallLimit) << c.name;
        EXPECT_EQ(Load(package, whole.Spent).Message, "(no error)") << c.name;
        EXPECT_NE(Load(package, whole.Spent - 1).Message, "(no error)") << c.name;
    }
}

// A part of many small elements is refused by what its tree takes at least, before any of it is built:
// the spent figure then holds that whole lower bound, far past the limit (a load stopped while it builds
// passes the limit by one block at most).
TEST(DocxLoadBudget, APartOfManyElementsIsRefusedBeforeItsTreeIsBuilt) {
    struct TShape {
        const char* name;
        std::function<std::string(int)> body;
        uint64_t cost; // of one element
    };
    const TShape shapes[] = {
        {"empty paragraphs", [](int ACount) { return Repeat("<w:p/>", ACount); }, TWmlLeastCost::kParagraph},
        {"empty runs", [](int ACount) { return P(Repeat("<w:r/>", ACount)); }, TWmlLeastCost::kRun},
        {"empty cells",
         [](int ACount) { return "<w:tbl><w:tr>" + Repeat("<w:tc/>", ACount) + "</w:tr></w:tbl>"; },
         TWmlLeastCost::kCell},
        // Markup the count reads through, before every element or around them.
        {"paragraphs behind a comment", [](int ACount) { return "<!--c-->" + Repeat("<w:p/>", ACount); },
         TWmlLeastCost::kParagraph},
        {"paragraphs behind CDATA", [](int ACount) { return "<![CDATA[c]]>" + Repeat("<w:p/>", ACount); },
         TWmlLeastCost::kParagraph},
        {"paragraphs behind a processing instruction",
         [](int ACount) { return "<?pi x?>" + Repeat("<w:p/>", ACount); }, TWmlLeastCost::kParagraph},
        {"paragraphs of a prefix declared late",
         [](int ACount) { return "<x:sdt xmlns:x=\"urn:x\"><x:sdtContent>" + Repeat("<x:p/>", ACount) +
                                 "</x:sdtContent></x:sdt>"; },
         TWmlLeastCost::kParagraph},
        {"paragraphs in custom XML",
         [](int ACount) { return "<w:customXml>" + Repeat("<w:p/>", ACount) + "</w:customXml>"; },
         TWmlLeastCost::kParagraph},
        {"paragraphs in alternate content",
         [](int ACount) {
             return "<mc:AlternateContent><mc:Choice>" + Repeat("<w:p/>", ACount) + "</mc:Choice></mc:AlternateContent>";
         },
         TWmlLeastCost::kParagraph},
        {"runs in a tracked change", [](int ACount) { return P("<w:ins>" + Repeat("<w:r/>", ACount) + "</w:ins>"); },
         TWmlLeastCost::kChangedRun},
        {"runs in a deletion", [](int ACount) { return P("<w:del>" + Repeat("<w:r/>", ACount) + "</w:del>"); },
         TWmlLeastCost::kChangedRun},
        {"runs in a hyperlink",
         [](int ACount) { return P("<w:hyperlink>" + Repeat("<w:r/>", ACount) + "</w:hyperlink>"); },
         TWmlLeastCost::kRun},
        {"runs in a smart tag", [](int ACount) { return P("<w:smartTag>" + Repeat("<w:r/>", ACount) + "</w:smartTag>"); },
         TWmlLeastCost::kRun},
        {"runs in a simple field",
         [](int ACount) { return P("<w:fldSimple>" + Repeat("<w:r/>", ACount) + "</w:fldSimple>"); },
         TWmlLeastCost::kRun},
    };
    for (const TShape& s : shapes) {
        DocxParts parts;
        // floor(3L / cost) + 1 elements always cost more than 3L; with a cost of 64, 3 * 1,048,576
        // / 64 = 49,152, plus 1 gives 49,153 elements worth 3,145,792 bytes, above 3,145,728.
        parts.body = s.body(int(3 * kSmallLimit / s.cost) + 1);
        const TBudgetOutcome outcome = Load(parts.Bytes(), kSmallLimit);
        EXPECT_EQ(outcome.Message, "The document would take more than 1 MB of memory and can not be read "
                                   "(stopped in word/document.xml).")
            << s.name;
        // A spend above 3 MiB shows the whole lower bound was charged at once, not stopped one
        // block past the limit.
        EXPECT_GT(outcome.Spent, 3 * kSmallLimit) << s.name;
    }
}

TEST(DocxLoadBudget, TheBudgetIsNotSkippedLikeADamagedPartAndTheDocumentKeepsWhatWasRead) {
    DocxParts parts = Cases()[4].parts(); // a large header
    TLoaded loaded;
    TXpgMemoryStream stream(parts.Bytes());
    TDvkReadDOCX reader(&loaded.Doc);
    reader.SetMaxLoadBytes(kSmallLimit);
    // The budget's own exception must come out of the load and not be swallowed the way a part
    // that cannot be read is.
    EXPECT_THROW(reader.LoadFromStream(stream), TLoadLimitExceeded);
    EXPECT_TRUE(Warnings(loaded).empty()); // not reported as a part that could not be read
    // The body paragraph read before the header stays in the document after the refusal.
    EXPECT_EQ(ItemTexts(loaded.Doc), std::vector<std::string>{"body"});
}

TEST(DocxLoadBudget, AnOrdinaryDocumentTakesLittleOfTheDefaultBudget) {
    DocxParts parts;
    parts.body = Repeat(P(R("The quick brown fox jumps over the lazy dog.")), 1000);
    const TBudgetOutcome outcome = Load(parts.Bytes(), TLoadBudget::kMaxLoadBytes);
    EXPECT_EQ(outcome.Message, "(no error)");
    // 1000 paragraphs of one sentence must stay under 8 MiB (8,388,608 bytes) of the default
    // budget.
    EXPECT_LT(outcome.Spent, 8ull << 20);
}

// A side part read into a simple tree (settings, theme, document properties) is scanned where it was
// inflated, not copied beside it: a load from a file takes at its peak what it spent, and little beside
// (the pages of code the child process runs). Each part here is a long comment, so its tree is small.
TEST(DocxLoadBudget, ASidePartIsScannedWhereItWasInflated) {
    if (!HeapInUseIsReported()) GTEST_SKIP() << "the sanitizers swell the memory of every load";
    // A 24 MiB (25,165,824 byte) comment, so one more copy of the part would far exceed the 12 MiB
    // slack allowed below.
    const std::string comment = "<!--" + std::string(24u << 20, 'x') + "-->";
    DocxParts settings;
    settings.settings = comment + "<w:trackRevisions/>";
    DocxParts theme;
    theme.theme = "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" + comment +
                  "</a:theme>";
    for (DocxParts* parts : {&settings, &theme}) {
        parts->body = P(R("words"));
        // The package is written to a temporary file so the load reads through a file stream; the
        // file is removed once both loads are done.
        const std::filesystem::path path = UniqueTempPath("qs-side-part", ".docx");
        WriteFile(path.string(), parts->Bytes());
        const auto load = [&] {
            TLoaded loaded;
            TXpgFileStream stream(path.string());
            TDvkReadDOCX reader(&loaded.Doc);
            reader.LoadFromStream(stream);
            return reader.Budget().Spent();
        };
        // The first load gives the spend; the second, identical load is measured for its peak.
        const uint64_t spent = load();
        const size_t peak = PeakBytesOf([&] { load(); });
        std::filesystem::remove(path);
        EXPECT_LE(peak, spent + (12u << 20)) << "peak " << peak << ", spent " << spent;
    }
}

} // namespace
