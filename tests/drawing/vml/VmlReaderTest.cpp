// The VML reader of a picture or an embedded object: what it keeps of its children, what it reports,
// and the bound on nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/common/Exceptions.h"
#include "tests/drawing/vml/VmlTestSupport.h"
#include "tests/fixtures/HeapInUse.h"

namespace {

using namespace vmltest;
using namespace vml;
using qs_test::HeapInUse;

// Repeat joins ATimes copies of APiece; zero or a negative count gives an empty string.
std::string Repeat(const std::string& APiece, int ATimes) {
    std::string text;
    for (int i = 0; i < ATimes; ++i)
        text += APiece;
    return text;
}

TEST(VmlReader, ShapeTypeAndShapeWithItsImageData) {
    // The shapetype and the shape are held apart. The path of the shapetype is read into
    // Shapetype(), and the shape becomes ShapeStd(), of kind xsstShape. The imagedata of the shape
    // stays inside the shape, so the reader's own FV_Imagedata stays null.
    auto loaded = LoadPict("<v:shapetype id=\"_x0000_t75\"><v:path o:connecttype=\"rect\"/></v:shapetype>"
                           "<v:shape type=\"#_x0000_t75\"><v:imagedata r:id=\"rId4\"/></v:shape>");
    const TVMLReader& reader = VmlOf(*loaded);
    ASSERT_NE(reader.Shapetype(), nullptr);
    EXPECT_EQ(Str(reader.Shapetype()->FV_EG_ShapeElements.FV_Path->FO_Connecttype), "rect");
    EXPECT_EQ(reader.ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstShape);
    EXPECT_EQ(Str(reader.ShapeStd()->FV_EG_ShapeElements.FirstImageData()->FO_Relid), "rId4");
    EXPECT_EQ(reader.FV_Imagedata, nullptr);
    EXPECT_TRUE(loaded->Reports.empty());
}

// A later shape is the one read.
TEST(VmlReader, TheLastShapeIsTheShape) {
    // Of the rect and the oval, ShapeStd() is the oval, whose id "o" replaces the rect's.
    auto loaded = LoadPict("<v:rect id=\"r\"/><v:oval id=\"o\"/>");
    const TVMLReader& reader = VmlOf(*loaded);
    EXPECT_EQ(reader.ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstOval);
    EXPECT_EQ(Str(reader.ShapeStd()->FId), "o");
}

// What a loaded picture of AItem repeated ATimes holds on the heap, its part's bytes included.
size_t HeapOfPict(const std::string& AItem, int ATimes, std::string_view AHolder = "pict") {
    // Loaded is still alive when the second reading is taken, so the difference counts the whole
    // loaded paragraph. A heap that shrank gives 0 instead of wrapping around.
    const size_t before = HeapInUse();
    // The holder string and the joined markup are temporaries of the lambda, so they are freed
    // before the after reading and do not count.
    auto loaded = [&] {
        const std::string holder(AHolder);
        return wmltest::LoadPara("<w:r><w:" + holder + ">" + Repeat(AItem, ATimes) + "</w:" + holder + "></w:r>");
    }();
    const size_t after = HeapInUse();
    return after > before ? after - before : 0;
}

// A replaced shape or text box goes with its memory once its element has ended: a holder of many holds
// what a holder of a few does, besides the bytes of its part.
TEST(VmlReader, ReplacedShapesAndTextBoxesAreFreed) {
    // Without figures from the allocator there is nothing to compare, so the test is skipped.
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    const struct {
        const char* Name;
        std::string Item;
        std::string_view Holder;
    } cases[] = {
        {"shapes", "<v:rect style=\"width:10pt\"><v:fill color=\"red\"/></v:rect>", "pict"},
        {"shapes of an object", "<v:oval><v:stroke dashstyle=\"dash\"/></v:oval>", "object"},
        {"text boxes", "<v:rect><v:textbox><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p>"
                       "</w:txbxContent></v:textbox></v:rect>", "pict"},
        {"shapes of a group", "<v:group><v:rect/><v:oval/></v:group>", "pict"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The loaded bytes may grow with the part's text, plus 1 MiB of slack, but not with the
        // count of replaced shapes. Take the group case: its item has 37 bytes, so 20000 copies
        // allow few + 740000 + 1048576 bytes.
        const int many = 20000;
        const size_t few = HeapOfPict(c.Item, 10, c.Holder);
        const size_t lots = HeapOfPict(c.Item, many, c.Holder);
        const size_t partBytes = c.Item.size() * many;
        EXPECT_LT(lots, few + partBytes + (1u << 20)) << lots << " bytes for " << many << ", " << few << " for 10";
    }
}

TEST(VmlReader, ASecondTemplateOrGroupIsReadIntoTheFirst) {
    // The id "a" of the first shapetype stays, and the path "p" of the second is added to it.
    // Likewise, the second group's editas "venn" is read into the single group.
    auto loaded =
        LoadPict("<v:shapetype id=\"a\"/><v:shapetype path=\"p\"/><v:group/><v:group editas=\"venn\"/>");
    const TVMLReader& reader = VmlOf(*loaded);
    EXPECT_EQ(Str(reader.Shapetype()->FId), "a");
    EXPECT_EQ(Str(reader.Shapetype()->FPath), "p");
    EXPECT_EQ(reader.FV_Group->FEditas, TST_EditAs::steaVenn);
}

TEST(VmlReader, UnknownChildrenAreReportedAndAbsorbedSoWhatIsInsideIsStillRead) {
    // The OLEObject is reported and absorbed, yet the v:rect inside it still becomes the shape.
    // The w:r and w:t elements inside the picture are reported as well, in document order.
    auto loaded = LoadPict("<o:OLEObject Type=\"Embed\"><v:rect/></o:OLEObject><w:r><w:t>x</w:t></w:r>",
                           "<w:r><w:t>after</w:t></w:r>");
    EXPECT_EQ(VmlOf(*loaded).ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstRect);
    EXPECT_EQ(loaded->Reports,
              (std::vector<std::string>{"Row 0: Unknown Element \"o:OLEObject\"",
                                        "Row 0: Unknown Element \"w:r\"", "Row 0: Unknown Element \"w:t\""}));
    // Prefixes are dropped again after the picture.
    EXPECT_EQ(wmltest::Describe(*wmltest::RunsOf(*loaded->Para(0).FEG_PContents.GetItems(1))->GetItems(0)),
              "after");
}

// Formulas directly in a picture or an object fill the reader's list, and reading goes on.
TEST(VmlReader, FormulasDirectlyInAHolderFillTheList) {
    // The reader's list ends up holding only the two formulas of v:formulas, with item 1 "sum @0 1
    // 0". The v:f that comes before v:formulas is not among them and draws no report.
    const std::string formulas =
        "<v:f eqn=\"early\"/><v:formulas><v:f eqn=\"val #0\"/><v:f eqn=\"sum @0 1 0\"/>"
        "</v:formulas><v:rect/>";
    auto picture = LoadPict(formulas, "<w:r><w:t>after</w:t></w:r>");
    auto object = LoadObject(formulas);
    // The same checks run for the reader of a picture and for the reader of an object.
    for (const TVMLReader* reader : {PictOf(*picture).VML(), InnerOf(*object).FObject->VML()}) {
        ASSERT_NE(reader->FFormulas, nullptr);
        ASSERT_EQ(reader->FFormulas->FItems.size(), 2u);
        EXPECT_EQ(Str(reader->FFormulas->FItems[1]), "sum @0 1 0");
        EXPECT_EQ(reader->ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstRect);
    }
    // Reading goes on past the picture: the paragraph holds the picture run and the "after" run.
    EXPECT_EQ(picture->Para(0).FEG_PContents.Count(), 2);
    EXPECT_TRUE(picture->Reports.empty());
}

// One level is Open, repeated Levels times, and the matching Close follows the deepest content.
// Raises tells whether loading must throw.
struct NestingCase {
    const char* Name;
    std::string Open; // one level
    std::string Close;
    int Levels;
    bool Raises;
};

class VmlNesting : public ::testing::TestWithParam<NestingCase> {};

// Text boxes inside text boxes and groups inside groups stop at 64 levels with a clear message.
TEST_P(VmlNesting, IsBoundedAt64Levels) {
    const NestingCase& c = GetParam();
    // A rect and a paragraph sit at the deepest level, so every level is entered before the
    // content is read.
    const std::string content = Repeat(c.Open, c.Levels) + "<v:rect/><w:p><w:r><w:t>deep</w:t></w:r></w:p>" +
                                Repeat(c.Close, c.Levels);
    if (!c.Raises) {
        EXPECT_NO_THROW(LoadPict(content, "<w:r><w:t>after</w:t></w:r>"));
        return;
    }
    // A raising case must throw Exception with exactly this message; if nothing is thrown, the
    // test is marked failed.
    try {
        LoadPict(content);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "The document nests text boxes or shape groups more than 64 levels deep and "
                               "cannot be read.");
    }
}

// Each copy of kBoxOpen opens a shape, a text box and a paragraph with its own w:pict. The next
// copy therefore nests one text-box level deeper.
const std::string kBoxOpen = "<v:shape><v:textbox><w:txbxContent><w:p><w:r><w:pict>";
const std::string kBoxClose = "</w:pict></w:r></w:p></w:txbxContent></v:textbox></v:shape>";

TEST(VmlNestingAfterAnError, ANewScanStartsAtLevelZero) {
    // The same TDocxDocument loads 70 nested groups, which fail, and then 60, which must pass. The
    // depth count must therefore start again at zero for each load, instead of staying where the
    // failed load left it.
    const std::string deep = Repeat("<v:group>", 70) + "<v:rect/>" + Repeat("</v:group>", 70);
    const std::string fine = Repeat("<v:group>", 60) + "<v:rect/>" + Repeat("</v:group>", 60);
    auto part = [](const std::string& APict) {
        return "<w:document><w:body><w:p><w:r><w:pict>" + APict +
               "</w:pict></w:r></w:p></w:body></w:document>";
    };
    TDocxDocument doc;
    EXPECT_THROW(doc.LoadFromBytes(part(deep)), Exception);
    EXPECT_NO_THROW(doc.LoadFromBytes(part(fine)));
}

// Both groups and text boxes pass at 64 levels and throw at 65. GroupsInTextBoxes nests 33 pairs,
// 66 levels in all, so groups and boxes count on one shared depth. SiblingsDoNotAddUp has an empty
// Close, which gives 200 groups side by side, each only one level deep.
INSTANTIATE_TEST_SUITE_P(
    Cases, VmlNesting,
    ::testing::Values(NestingCase{"Groups64", "<v:group>", "</v:group>", 64, false},
                      NestingCase{"Groups65", "<v:group>", "</v:group>", 65, true},
                      NestingCase{"Groups900", "<v:group>", "</v:group>", 900, true},
                      NestingCase{"TextBoxes64", kBoxOpen, kBoxClose, 64, false},
                      NestingCase{"TextBoxes65", kBoxOpen, kBoxClose, 65, true},
                      NestingCase{"GroupsInTextBoxes", "<v:group>" + kBoxOpen, kBoxClose + "</v:group>", 33,
                                  true},
                      NestingCase{"SiblingsDoNotAddUp", "<v:group><v:rect/></v:group>", "", 200, false}),
    [](const ::testing::TestParamInfo<NestingCase>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
