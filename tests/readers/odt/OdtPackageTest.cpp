// The package and content.xml of an OpenDocument text: what is read, and how broken input ends.
#include <gtest/gtest.h>

#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/docx/xml/XpgStream.h"
#include "component/readers/odt/DvkODT.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;

namespace {

// A document root that already holds something, so a failed load shows whether it was cleared.
std::string LoadErrorOn(qs_test::TLoaded& ALoaded, const std::string& APackage) {
    // Fills the root first, so each failure case can check that the load cleared it.
    ALoaded.Doc.Paras().SetPlainText(u"left over");
    // MessageOf gives "(no error)" when the load throws nothing, which the success cases compare
    // against.
    return MessageOf([&] {
        TXpgMemoryStream stream(APackage);
        TDvkReadODT(&ALoaded.Doc).LoadFromStream(stream);
    });
}

// Opens ADepth spans and closes none; 1200 is past the depth the XML scanner accepts.
std::string Nested(int ADepth) {
    std::string xml;
    for (int i = 0; i < ADepth; ++i)
        xml += "<text:span>";
    return xml + "x";
}

TEST(OdtPackage, BrokenPackagesEndWithAClearError) {
    struct TCase {
        const char* name;
        std::string package;
        const char* message; // the start of the message
    };
    const std::string content = Content(P("x"));
    // A truncated archive is cut to its first 60 bytes and, like plain text or an empty file, is
    // not recognised as zip; a damaged content.xml fails on its CRC.
    const TCase cases[] = {
        {"no content.xml", ziptest::Build({{"mimetype", "application/vnd.oasis.opendocument.text", 0}}),
         "Can not open file. content.xml is missing"},
        {"empty archive", ziptest::Build({}), "Can not open file. content.xml is missing"},
        {"not a zip archive", "just some text", "Not a zip archive"},
        {"empty file", "", "Not a zip archive"},
        {"damaged content.xml", ziptest::Build({{"content.xml", content, 8, false, false, 1}}),
         "content.xml: CRC-32 mismatch"},
        {"truncated archive", Package(content).substr(0, 60), "Not a zip archive"},
        {"content.xml in another encoding",
         Package("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><office:document-content/>"),
         "Unsupported encoding of xml"},
        {"nesting deeper than XML allows", Package(Content(Nested(1200))), "XML error"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        qs_test::TLoaded loaded;
        const std::string message = LoadErrorOn(loaded, c.package);
        // Only the start of the message is checked: rfind from position 0 matches a prefix.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        // The root was cleared before reading.
        EXPECT_EQ(loaded.Doc.Paras().Count(), 0);
    }
}

// The member is named Content.XML and is still found, so the lookup of content.xml ignores case.
TEST(OdtPackage, ContentFoundWithoutRegardToCase) {
    const auto loaded = LoadOdt(ziptest::Build({{"Content.XML", Content(P("found"))}}));
    EXPECT_EQ(qs_test::ItemTexts(loaded->Doc), std::vector<std::string>{"found"});
}

// Method 0 stores the member uncompressed; the second member, deflated, is the data-descriptor
// case.
TEST(OdtPackage, StoredAndDataDescriptorMembersRead) {
    const auto stored = LoadOdt(ziptest::Build({{"content.xml", Content(P("s")), 0}}));
    EXPECT_EQ(qs_test::ItemTexts(stored->Doc), std::vector<std::string>{"s"});
    const auto described = LoadOdt(ziptest::Build({{"content.xml", Content(P("d")), 8, true}}));
    EXPECT_EQ(qs_test::ItemTexts(described->Doc), std::vector<std::string>{"d"});
}

// A body with no text, an empty content.xml, and one that ends just after office:text opens all
// load without error and give no paragraphs.
TEST(OdtPackage, ContentWithoutBodyGivesAnEmptyDocument) {
    for (const std::string& content :
         {std::string("<office:document-content><office:body/></office:document-content>"), std::string(),
          std::string("<office:document-content><office:body><office:text>")}) {
        SCOPED_TRACE(content);
        qs_test::TLoaded loaded;
        EXPECT_EQ(LoadErrorOn(loaded, Package(content)), "(no error)");
        EXPECT_EQ(loaded.Doc.Paras().Count(), 0);
    }
}

TEST(OdtPackage, ContentCutOffKeepsWhatCameBefore) {
    const std::string content = Content(P("first") + P("second"));
    // The cut falls three characters into the second paragraph, so the load keeps "sec" beside
    // "first" rather than failing.
    const auto loaded = LoadOdt(Package(content.substr(0, content.find("second") + 3)));
    EXPECT_EQ(qs_test::ItemTexts(loaded->Doc), (std::vector<std::string>{"first", "sec"}));
}

// Only paragraph and text families are kept: the graphic style fr1 and the list style L1 land in
// neither list.
TEST(OdtPackage, AutomaticStylesAreKeptByFamily) {
    const std::string styles =
        "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties "
        "fo:margin-left=\"1cm\" fo:padding-top=\"2pt\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\" fo:color=\"#000010\"><style:text-properties "
        "style:font-name=\"Serif\" fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"t1\" style:family=\"text\"><style:text-properties "
        "style:font-name=\"Other\"/>"
        "</style:style>"
        "<style:style style:name=\"fr1\" style:family=\"graphic\"/>"
        "<text:list-style style:name=\"L1\"/>";
    TDvkODT odt;
    TXpgMemoryStream stream(Package(Content(P("x"), styles)));
    // OpenRead must come before ReadContent; without it ReadContent raises, as the last test
    // shows.
    odt.OpenRead(stream);
    odt.ReadContent();
    EXPECT_EQ(odt.ParaStyles().Count(), 1);
    // Both T1 and t1 are stored, though a lookup by either name returns T1.
    EXPECT_EQ(odt.TextStyles().Count(), 2);
    const TDvkAutoParaStyle* para = odt.ParaStyles().Find(u"P1");
    ASSERT_NE(para, nullptr);
    // 1cm is 72/2.54, about 28.35 points; 2pt stays 2.
    EXPECT_NEAR(para->Props().GetSize(u"fo:margin-left"), 28.346456692913385, 1e-9);
    EXPECT_DOUBLE_EQ(para->Props().GetSize(u"fo:padding-top"), 2.0);
    // The first style of a name wins, names compared without regard to case.
    const TDvkAutoTextStyle* text = odt.FindTextStyle(u"T1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(odt.FindTextStyle(u"t1"), text);
    EXPECT_EQ(text->FontName(), u"Serif");
    // The colour #000010 reads as the number 0x10.
    EXPECT_EQ(text->Color(), 0x10);
    EXPECT_EQ(text->Props().GetString(u"fo:font-weight"), u"bold");
    // P1 is a paragraph style, so it is not found among the text styles.
    EXPECT_EQ(odt.FindTextStyle(u"P1"), nullptr);
    EXPECT_EQ(odt.FindTextStyle(u"fr1"), nullptr);
    ASSERT_NE(odt.Text(), nullptr);
    EXPECT_EQ(odt.Text()->FQName, u"office:text");
}

TEST(OdtPackage, ReadingBeforeOpeningRaises) {
    TDvkODT odt;
    EXPECT_EQ(MessageOf([&] { odt.ReadContent(); }), "Can not open file. content.xml is missing");
}

} // namespace
