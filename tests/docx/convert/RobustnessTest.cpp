// Broken and hostile packages end the load with a clear error, never a crash or a hang.
#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// Writes ADepth copies of AOpen, then AInner, then ADepth copies of AClose. The result is balanced
// only when AClose closes exactly what AOpen opens. For example, depth 2 with "<a>", "</a>" and
// "x" gives "<a><a>x</a></a>". Depth 0 returns AInner alone.
std::string Nested(int ADepth, const std::string& AOpen, const std::string& AClose,
                   const std::string& AInner) {
    std::string xml;
    for (int i = 0; i < ADepth; ++i)
        xml += AOpen;
    xml += AInner;
    for (int i = 0; i < ADepth; ++i)
        xml += AClose;
    return xml;
}

// One table level is a table, a row and a cell, with the inner content placed in the cell. Each
// repetition counts as one nesting level toward kMaxNesting.
const std::string kTableOpen = "<w:tbl><w:tr><w:tc>";
const std::string kTableClose = "</w:tc></w:tr></w:tbl>";
// One content-control level is the sdt and its content element; kSdtClose closes them in reverse
// order.
const std::string kSdtOpen = "<w:sdt><w:sdtContent>";
const std::string kSdtClose = "</w:sdtContent></w:sdt>";

// At exactly kMaxNesting levels both container kinds load, and the innermost run's text is the
// only item text. This shows the limit is inclusive.
TEST(Nesting, SixtyFourLevelsAreRead) {
    auto tables = LoadBody(Nested(kMaxNesting, kTableOpen, kTableClose, P(R("deep"))));
    EXPECT_EQ(ItemTexts(tables->Doc), std::vector<std::string>{"deep"});
    auto controls = LoadBody(Nested(kMaxNesting, kSdtOpen, kSdtClose, P(R("deep"))));
    EXPECT_EQ(ItemTexts(controls->Doc), std::vector<std::string>{"deep"});
}

TEST(Nesting, DeeperInputEndsTheLoadWithAMessage) {
    // Both block containers are checked the same way; the structured binding gives each pair's
    // open and close tags.
    for (const auto& [open, close] : {std::pair{kTableOpen, kTableClose}, std::pair{kSdtOpen, kSdtClose}}) {
        try {
            // One level past the limit must throw, so reaching ADD_FAILURE means the deeper input
            // was accepted.
            LoadBody(Nested(kMaxNesting + 1, open, close, P(R("deep"))));
            ADD_FAILURE() << "no error for " << open;
        } catch (const Exception& e) {
            // The message is matched against the literal "64 levels", so changing kMaxNesting also
            // means changing this expected text.
            EXPECT_NE(std::string(e.what()).find("64 levels"), std::string::npos) << e.what();
        }
    }
}

TEST(Nesting, RunLevelContainersAreBoundedToo) {
    // Each of these containers sits inside a paragraph, so the nesting is built within P rather
    // than around it. Each one must fail at kMaxNesting + 1 levels and read at kMaxNesting levels.
    const std::pair<std::string, std::string> containers[] = {
        {kSdtOpen, kSdtClose},
        {"<w:hyperlink w:anchor=\"a\">", "</w:hyperlink>"},
        {"<w:fldSimple w:instr=\"X\">", "</w:fldSimple>"},
        {"<w:ins w:id=\"1\">", "</w:ins>"},
    };
    for (const auto& [open, close] : containers) {
        // Only the Exception type is checked here, not the message as in the block-level test.
        EXPECT_THROW(LoadBody(P(Nested(kMaxNesting + 1, open, close, R("x")))), Exception) << open;
        EXPECT_EQ(ItemTexts(LoadBody(P(Nested(kMaxNesting, open, close, R("x"))))->Doc),
                  std::vector<std::string>{"x"})
            << open;
    }
}

// Pairs a label, printed on failure, with the raw bytes handed to the reader.
struct TBrokenCase {
    const char* name;
    std::string bytes;
};

// Builds a minimal stored package holding the content types, the package relationships and a
// one-paragraph main part, each added unless it is AMissing. Any other name leaves all three in
// place.
std::string WithoutMember(const std::string& AMissing) {
    StoredZip zip;
    if (AMissing != "[Content_Types].xml")
        zip.Add("[Content_Types].xml",
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    if (AMissing != "_rels/.rels")
        zip.Add("_rels/.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    if (AMissing != "word/document.xml")
        zip.Add("word/document.xml",
                std::string("<w:document ") + kWNs + "><w:body>" + P(R("x")) + "</w:body></w:document>");
    return zip.Bytes();
}

std::vector<TBrokenCase> BrokenCases() {
    DocxParts good;
    good.body = P(R("text"));
    // The good package is cut in half for the truncated case, so 1000 bytes become the first 500.
    const std::string bytes = good.Bytes();
    return {
        {"not a zip", "this is plain text, not a package"},
        {"empty file", ""},
        {"truncated package", bytes.substr(0, bytes.size() / 2)},
        {"missing content types", WithoutMember("[Content_Types].xml")},
        {"missing package relationships", WithoutMember("_rels/.rels")},
        {"missing main document part", WithoutMember("word/document.xml")},
    };
}

TEST(BrokenPackages, EndWithAnError) {
    for (const TBrokenCase& c : BrokenCases()) {
        // Each case gets a fresh document. The reader keeps a pointer to loaded->Doc; loaded is
        // declared first, so it is destroyed after the reader.
        auto loaded = std::make_unique<TLoaded>();
        TXpgMemoryStream stream(c.bytes);
        TDvkReadDOCX reader(&loaded->Doc);
        try {
            reader.LoadFromStream(stream);
            ADD_FAILURE() << c.name << ": loaded without error";
        } catch (const Exception& e) {
            // Any message is accepted as long as it is not empty.
            EXPECT_STRNE(e.what(), "") << c.name;
        }
    }
}

TEST(BrokenPackages, CorruptedBytesNeverCrash) {
    DocxParts parts;
    parts.body = P(R("some text")) + "<w:tbl><w:tr><w:tc>" + P(R("cell")) + "</w:tc></w:tr></w:tbl>";
    const std::string bytes = parts.Bytes();
    // Flip bytes all over the package; every outcome is either a document or the component's own error.
    for (size_t at = 0; at < bytes.size(); at += 37) {
        // Each pass copies the intact package and damages one byte at offsets 0, 37, 74 and so on.
        // A 1000-byte package is therefore tried at 28 positions, one change at a time.
        std::string damaged = bytes;
        // XOR with a nonzero mask always changes the byte at that offset.
        damaged[at] = char(damaged[at] ^ 0x5A);
        auto loaded = std::make_unique<TLoaded>();
        TXpgMemoryStream stream(damaged);
        TDvkReadDOCX reader(&loaded->Doc);
        try {
            // Loading without error and throwing Exception both pass. Any other std::exception
            // fails the test and reports the damaged offset.
            reader.LoadFromStream(stream);
        } catch (const Exception&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "byte " << at << ": " << e.what();
        }
    }
}

} // namespace
