// DrawingML pictures reach the model as picture shapes, inline as graphic runs or anchored to their
// paragraph, with their size, rotation, crop, flips, margins, position, wrapping and outline; they add
// no words.
#include <gtest/gtest.h>

#include <numbers>

#include "component/docx/convert/DvkReadDOCXDrawing.h"
#include "component/drawing/dml/DmlColors.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevision.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/Corpus.h"

using namespace qs_test;

namespace {

// Declaration of the wp prefix, spliced into wp:anchor and wp:inline start tags that are built by
// hand here.
const std::string kWp = "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

// The image part is a 40 by 30 pixel PNG. AName's extension decides whether the picture store can
// hold it, as the image1.xyz case below relies on.
std::unique_ptr<TLoaded> LoadWithPicture(const std::string& ABody, const std::string& AName = "image1.png") {
    DocxParts parts;
    parts.body = ABody;
    AddImagePart(parts, "rIdImg", AName, TinyPng(40, 30));
    return LoadPackage(parts.Bytes());
}

// The graphic runs of a paragraph, in order.
std::vector<TDvkCharRunGraphic*> GraphicRuns(const TDvkLogPara& APara) {
    // Keeps the paragraph's item order; items that are not graphic runs are skipped by the
    // dynamic_cast.
    std::vector<TDvkCharRunGraphic*> runs;
    for (int32_t i = 0; i < APara.Count(); ++i)
        if (auto* run = dynamic_cast<TDvkCharRunGraphic*>(APara.GetItems(i))) runs.push_back(run);
    return runs;
}

TDvkGraphicPicture& OnlyInlinePicture(const TLoaded& ALoaded) {
    // Only paragraph 0 of the body is examined, so callers must put the picture in the first
    // paragraph.
    const std::vector<TDvkCharRunGraphic*> runs = GraphicRuns(Para(ALoaded.Doc, 0));
    EXPECT_EQ(runs.size(), 1u);
    auto* picture = dynamic_cast<TDvkGraphicPicture*>(runs.at(0)->Graphic());
    EXPECT_NE(picture, nullptr);
    return *picture;
}

TDvkGraphicPicture& OnlyAnchoredPicture(const TLoaded& ALoaded) {
    // Anchored pictures live in the paragraph's Graphics list, not among its runs, so they are
    // looked up there.
    const TDvkGraphicObjList* graphics = Para(ALoaded.Doc, 0).Graphics();
    EXPECT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->Count(), 1);
    auto* picture = dynamic_cast<TDvkGraphicPicture*>(graphics->GetItems(0));
    EXPECT_NE(picture, nullptr);
    return *picture;
}

// AAttrs is appended directly after kWp with no separator, so callers pass it with a leading
// space, as in " behindDoc=\"1\"".
std::string Anchor(const std::string& AAttrs, const std::string& AInner, const std::string& APic) {
    return "<w:r><w:drawing><wp:anchor " + kWp + AAttrs + ">" + AInner + GraphicXml(kPictureUri, APic) +
           "</wp:anchor></w:drawing></w:r>";
}

TEST(DrawingPictures, ATypicalInlinePicture) {
    auto loaded =
        LoadWithPicture(P(R("one ") + InlinePictureRun("rIdImg", 1, 5486400, 3200400, 5400000) + R("two")));
    TDvkGraphicPicture& shape = OnlyInlinePicture(*loaded);
    EXPECT_EQ(shape.Picture(), loaded->Doc.Pictures()->FindByTarget(u"media/image1.png"));
    // Extents are in EMU at 12700 per point: 5486400 / 12700 = 432 and 3200400 / 12700 = 252.
    EXPECT_DOUBLE_EQ(shape.Width(), 432);
    EXPECT_DOUBLE_EQ(shape.Height(), 252);
    // A rotation of 5400000 (a quarter turn in 60000ths of a degree) is expected as -pi/2, so the
    // stored angle has the opposite sign.
    EXPECT_DOUBLE_EQ(shape.Angle(), -std::numbers::pi / 2);
    EXPECT_EQ(shape.FWrap, TDvkGrObjWrap::agowInLine);
    EXPECT_FALSE(shape.FStroked);
    EXPECT_FALSE(shape.HasCrop());
    EXPECT_DOUBLE_EQ(shape.FOMargLeft, 0);
    // The picture sits between "one " and "two", yet the paragraph reads "one two" and counts two
    // words.
    EXPECT_EQ(SeenText(Para(loaded->Doc, 0)), "one two");
    EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 2);
}

TEST(DrawingPictures, APictureTheListLacksIsDropped) {
    struct Case {
        const char* Name;
        std::string Body;
    };
    // Three ways a drawing yields no picture: a relationship id with no part, a blipFill with no
    // blip, and a wp:inline with no graphic. The surrounding text must survive each one.
    const Case cases[] = {
        {"unknown id", P(R("a") + InlinePictureRun("rIdNone", 1))},
        {"no blip",
         P(R("a") + "<w:r><w:drawing><wp:inline " + kWp + ">" +
           GraphicXml(kPictureUri, "<pic:pic><pic:blipFill/></pic:pic>") + "</wp:inline></w:drawing></w:r>")},
        {"no picture", P(R("a") + "<w:r><w:drawing><wp:inline " + kWp + "><wp:extent cx=\"1\" cy=\"1\"/>" +
                         "</wp:inline></w:drawing></w:r>")}};
    for (const Case& c : cases) {
        auto loaded = LoadWithPicture(c.Body);
        EXPECT_TRUE(GraphicRuns(Para(loaded->Doc, 0)).empty()) << c.Name;
        EXPECT_EQ(SeenText(Para(loaded->Doc, 0)), "a") << c.Name;
    }
    // A picture of a type the store cannot hold is not in the list: its drawing is dropped.
    auto unsupported = LoadWithPicture(P(InlinePictureRun("rIdImg", 1)), "image1.xyz");
    EXPECT_TRUE(GraphicRuns(Para(unsupported->Doc, 0)).empty());
}

TEST(DrawingPictures, CropFlipsAndMargins) {
    const std::string pic = PicXml("rIdImg", 1, 914400, 914400);
    std::string body =
        P(Anchor(" distT=\"12700\" distB=\"25400\" distL=\"38100\" distR=\"50800\" locked=\"1\"",
                 "<wp:extent cx=\"914400\" cy=\"914400\"/><wp:wrapTopAndBottom/>", pic));
    // Crop and flips written into the picture fill and the transform.
    body.replace(body.find("<a:srcRect/>"), 12, "<a:srcRect l=\"10000\" t=\"5000\" r=\"2500\" b=\"50000\"/>");
    body.replace(body.find("<a:xfrm>"), 8, "<a:xfrm flipH=\"1\">");
    auto loaded = LoadWithPicture(body);
    TDvkGraphicPicture& shape = OnlyInlinePicture(*loaded); // top-and-bottom wrap: a graphic run
    // Crop values are read in thousandths of a percent: l="10000" gives 0.1 and b="50000" gives
    // 0.5.
    EXPECT_DOUBLE_EQ(shape.FCropLeft, 0.1);
    EXPECT_DOUBLE_EQ(shape.FCropTop, 0.05);
    EXPECT_DOUBLE_EQ(shape.FCropRight, 0.025);
    EXPECT_DOUBLE_EQ(shape.FCropBottom, 0.5);
    EXPECT_TRUE(shape.FFlipX);
    EXPECT_FALSE(shape.FFlipY);
    // Distances in EMU become points: 12700, 25400, 38100 and 50800 give 1, 2, 3 and 4.
    EXPECT_DOUBLE_EQ(shape.FOMargTop, 1);
    EXPECT_DOUBLE_EQ(shape.FOMargBottom, 2);
    EXPECT_DOUBLE_EQ(shape.FOMargLeft, 3);
    EXPECT_DOUBLE_EQ(shape.FOMargRight, 4);
    EXPECT_TRUE(shape.FLockAnchor);
    // The 914400 EMU extent is 914400 / 12700 = 72 points.
    EXPECT_DOUBLE_EQ(shape.Width(), 72);
}

// Values the drawing does not give keep the shape's own: no extent keeps the picture's pixel size, no
// distance the default margin.
TEST(DrawingPictures, ValuesNotGivenKeepTheShapes) {
    // PicXml is given a 1 by 1 extent, but the anchor has no wp:extent, so the shape keeps the
    // image's own 40 by 30 size.
    auto loaded = LoadWithPicture(P(Anchor("", "<wp:wrapNone/>", PicXml("rIdImg", 1, 1, 1))));
    TDvkGraphicPicture& shape = OnlyAnchoredPicture(*loaded);
    EXPECT_DOUBLE_EQ(shape.Width(), 40);
    EXPECT_DOUBLE_EQ(shape.Height(), 30);
    EXPECT_DOUBLE_EQ(shape.FOMargLeft, 9);
    EXPECT_DOUBLE_EQ(shape.FOMargTop, 0);
}

TEST(DrawingPictures, WrapAndPlacementOfAnchoredPictures) {
    const std::string extent = "<wp:extent cx=\"1270000\" cy=\"1270000\"/>"; // 100 pt
    const std::string right =
        "<wp:positionH relativeFrom=\"column\"><wp:align>right</wp:align></wp:positionH>";
    // In EMU, 635000 / 12700 = 50 points across and 127000 / 12700 = 10 points down.
    const std::string offset = "<wp:positionH relativeFrom=\"page\"><wp:posOffset>635000</wp:posOffset>"
                               "</wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>127000"
                               "</wp:posOffset></wp:positionV>";
    struct Case {
        const char* Name;
        std::string Attrs, Inner;
        bool Inline;
        TDvkGrObjWrap Wrap;
        double Left, Top;
    };
    // Square wrap becomes a left- or right-of-paragraph shape: an offset near the left edge gives
    // left, while right alignment or no position gives right. Only wrapNone carries the offset
    // into FPosLeft and FPosTop. Top-and-bottom, tight and missing wrap all load as inline graphic
    // runs.
    const Case cases[] = {
        {"square, right", "", extent + right + "<wp:wrapSquare wrapText=\"bothSides\"/>", false,
         TDvkGrObjWrap::agow_ParaRight, 0, 0},
        {"square, offset near the left", "", extent + offset + "<wp:wrapSquare wrapText=\"bothSides\"/>",
         false, TDvkGrObjWrap::agow_ParaLeft, 0, 0},
        {"square, no offset", "", extent + "<wp:wrapSquare wrapText=\"bothSides\"/>", false,
         TDvkGrObjWrap::agow_ParaRight, 0, 0},
        {"none, behind", " behindDoc=\"1\"", extent + offset + "<wp:wrapNone/>", false,
         TDvkGrObjWrap::agowBehind, 50, 10},
        {"none, in front", " behindDoc=\"0\"", extent + offset + "<wp:wrapNone/>", false,
         TDvkGrObjWrap::agowInFront, 50, 10},
        {"top and bottom", "", extent + "<wp:wrapTopAndBottom/>", true, TDvkGrObjWrap::agowInLine, 0, 0},
        {"tight", "", extent + "<wp:wrapTight><wp:wrapPolygon/></wp:wrapTight>", true,
         TDvkGrObjWrap::agowInLine, 0, 0},
        {"no wrap", "", extent, true, TDvkGrObjWrap::agowInLine, 0, 0}};
    for (const Case& c : cases) {
        auto loaded =
            LoadWithPicture(P(R("x") + Anchor(c.Attrs, c.Inner, PicXml("rIdImg", 1, 1270000, 1270000))));
        SCOPED_TRACE(c.Name);
        // The expected placement decides where to look for the shape: among the paragraph's runs
        // or in its Graphics list.
        TDvkGraphicPicture& shape = c.Inline ? OnlyInlinePicture(*loaded) : OnlyAnchoredPicture(*loaded);
        EXPECT_EQ(shape.FWrap, c.Wrap);
        EXPECT_DOUBLE_EQ(shape.FPosLeft, c.Left);
        EXPECT_DOUBLE_EQ(shape.FPosTop, c.Top);
        EXPECT_EQ(SeenText(Para(loaded->Doc, 0)), "x");
    }
}

TEST(DrawingPictures, PositionsOfAnchoredPictures) {
    auto loaded = LoadWithPicture(P(Anchor(
        "",
        "<wp:positionH relativeFrom=\"margin\"><wp:align>center</wp:align></wp:positionH><wp:positionV "
        "relativeFrom=\"topMargin\"><wp:posOffset>-12700</wp:posOffset></wp:positionV><wp:wrapNone/>",
        PicXml("rIdImg", 1, 1, 1))));
    TDvkGraphicPicture& shape = OnlyAnchoredPicture(*loaded);
    EXPECT_EQ(shape.FHorizPosRel, TDvkGrObjHorizPosRelative::agohprMargin);
    EXPECT_EQ(shape.FHorizPos, TDvkGrObjHorizPos::agohpCenter);
    EXPECT_EQ(shape.FHorizPosType, TDvkGrObjPositionType::agoptAlignment);
    EXPECT_EQ(shape.FVertPosRel, TDvkGrObjVertPosRelative::agovprTopMargin);
    EXPECT_EQ(shape.FVertPos, TDvkGrObjVertPos::agovpAbsolute);
    EXPECT_EQ(shape.FVertPosType, TDvkGrObjPositionType::agoptAbsolute);
    // A vertical offset of -12700 EMU is kept negative as -1 point. The horizontal align value
    // sets the alignment type instead of an offset.
    EXPECT_DOUBLE_EQ(shape.FPosTop, -1);
}

TEST(DrawingPictures, Outlines) {
    struct Case {
        const char* Name;
        std::string SpPr;
        bool Stroked;
        double Weight;
        TDvkGrCompoundLineStyle Style;
        uint32_t Color;
    };
    // Width 12700 EMU is 1 point and 25400 is 2. With no a:ln or with noFill, the shape is
    // unstroked and keeps its default weight of 0.75. An a:ln with a fill but no width gives
    // weight 0.
    const Case cases[] = {
        {"solid red, double",
         "<a:ln w=\"12700\" cmpd=\"dbl\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></a:ln>", true,
         1, TDvkGrCompoundLineStyle::agclsDouble, 0xFF0000},
        {"no fill", "<a:ln w=\"12700\"><a:noFill/></a:ln>", false, 0.75, TDvkGrCompoundLineStyle::agclsSingle,
         0},
        {"no line", "", false, 0.75, TDvkGrCompoundLineStyle::agclsSingle, 0},
        {"scheme, no width", "<a:ln><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill></a:ln>", true, 0,
         TDvkGrCompoundLineStyle::agclsSingle, 0x000000},
        // A line end absorbed by the line never changes its width.
        {"tail end", "<a:ln w=\"25400\"><a:tailEnd type=\"triangle\" w=\"med\"/></a:ln>", true, 2,
         TDvkGrCompoundLineStyle::agclsSingle, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string run = InlinePictureRun("rIdImg", 1);
        // Swaps the first "<a:noFill/>" (11 characters) in the run's XML for the case's outline.
        // An empty SpPr removes it, giving the "no line" case.
        run.replace(run.find("<a:noFill/>"), 11, c.SpPr);
        auto loaded = LoadWithPicture(P(run));
        TDvkGraphicPicture& shape = OnlyInlinePicture(*loaded);
        EXPECT_EQ(shape.FStroked, c.Stroked);
        EXPECT_DOUBLE_EQ(shape.FStrokeWeight, c.Weight);
        EXPECT_EQ(shape.FLineStyle, c.Style);
        EXPECT_EQ(shape.FStrokeColor, c.Color);
    }
}

TEST(DrawingPictures, Barcodes) {
    struct Case {
        const char* Name;
        TDvkBarcodeType Type;
        double FontSize;
        const char16_t* Text;
    };
    // The name passed to InlinePictureRun is split on '+' into type, font size and text, and the
    // prefix is matched without regard to case. A missing or unknown type falls back to EAN13 with
    // font size 0 and text "12345678".
    const Case cases[] = {{"DvkBarcode+Code128B+10.5+HELLO", TDvkBarcodeType::abctCode128B, 10.5, u"HELLO"},
                          {"dvkbarcode+QR", TDvkBarcodeType::abctQR, 0, u"12345678"},
                          {"DvkBarcode", TDvkBarcodeType::abctEAN13, 0, u"12345678"},
                          {"DvkBarcode+nonsense+x", TDvkBarcodeType::abctEAN13, 0, u"12345678"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // 1270000 by 635000 EMU is 100 by 50 points, which gives the picture id "Barcode100x50"
        // checked below.
        auto loaded = LoadWithPicture(P(InlinePictureRun("rIdImg", 1, 1270000, 635000, 0, c.Name)));
        auto* barcode = dynamic_cast<TDvkGraphicBarcode*>(&OnlyInlinePicture(*loaded));
        ASSERT_NE(barcode, nullptr);
        EXPECT_EQ(barcode->FBarcodeType, c.Type);
        EXPECT_DOUBLE_EQ(barcode->FFontsize, c.FontSize);
        EXPECT_EQ(barcode->Text(), c.Text);
        EXPECT_DOUBLE_EQ(barcode->Width(), 100);
        EXPECT_EQ(barcode->Picture()->IdName(), u"Barcode100x50");
    }
}

TEST(DrawingPictures, ATrackedInsertionMarksTheGraphicRun) {
    // Wrapping the picture run in w:ins gives the graphic run an insert revision, as it does for
    // text runs.
    auto loaded = LoadWithPicture(P("<w:ins w:id=\"1\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\">" +
                                    InlinePictureRun("rIdImg", 1) + "</w:ins>"));
    const std::vector<TDvkCharRunGraphic*> runs = GraphicRuns(Para(loaded->Doc, 0));
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_NE(runs[0]->Revision(), nullptr);
    EXPECT_EQ(runs[0]->Revision()->RevType(), TDvkRevisionType::artInsert);
}

// A text box drawn in the Choice branch is read for no text; its picture-less drawing gives no shape.
TEST(DrawingPictures, AShapeInAlternateContentAddsNothing) {
    const std::string shape =
        "<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor " + kWp +
        "><wp:extent cx=\"1\" cy=\"1\"/><wp:wrapSquare wrapText=\"bothSides\"/>" +
        GraphicXml(
            "http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
            "<wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>boxed words</w:t></w:r></w:p></w:txbxContent>"
            "</wps:txbx></wps:wsp>") +
        "</wp:anchor></w:drawing></mc:Choice><mc:Fallback/></mc:AlternateContent>";
    // The Choice drawing holds a text box but no picture. No graphic run is made, no Graphics list
    // is made, and "boxed words" is not shown.
    auto loaded = LoadWithPicture(P(R("body") + "<w:r>" + shape + "</w:r>"));
    EXPECT_EQ(SeenText(Para(loaded->Doc, 0)), "body");
    EXPECT_TRUE(GraphicRuns(Para(loaded->Doc, 0)).empty());
    EXPECT_EQ(Para(loaded->Doc, 0).Graphics(), nullptr);
}

TEST(DrawingColors, SchemeAndRgbColours) {
    struct Case {
        const char* Xml;
        uint32_t Rgb;
    };
    // No colour, or an srgbClr with no val, reads as white. lumMod 50000 on white gives 255 * 0.5,
    // shown as 0x808080. lumOff 100000 on tx1 reaches white, and lumMod 400000 stays clamped at
    // white. When two colour children are given, the later one (tx2) is used.
    const Case cases[] = {{"<a:srgbClr val=\"123456\"/>", 0x123456},
                          {"<a:srgbClr/>", 0xFFFFFF},
                          {"", 0xFFFFFF},
                          {"<a:schemeClr val=\"accent1\"/>", 0x4F81BD},
                          {"<a:schemeClr val=\"bg1\"><a:lumMod val=\"50000\"/></a:schemeClr>", 0x808080},
                          {"<a:schemeClr val=\"tx1\"><a:lumOff val=\"100000\"/></a:schemeClr>", 0xFFFFFF},
                          {"<a:schemeClr val=\"bg1\"><a:lumMod val=\"400000\"/></a:schemeClr>", 0xFFFFFF},
                          {"<a:srgbClr val=\"FF0000\"/><a:schemeClr val=\"tx2\"/>", 0x1F497D}};
    for (const Case& c : cases) {
        std::string run = InlinePictureRun("rIdImg", 1);
        run.replace(run.find("<a:noFill/>"), 11,
                    std::string("<a:ln><a:solidFill>") + c.Xml + "</a:solidFill></a:ln>");
        auto loaded = LoadWithPicture(P(run));
        EXPECT_EQ(OnlyInlinePicture(*loaded).FStrokeColor, c.Rgb) << c.Xml;
    }
}

TEST(DrawingColors, LuminanceStaysAByte) {
    // Results are clamped to a byte: 200 * 2 caps at 255 and 200 * -1 floors at 0. ApplyLumOff
    // adds the offset times 255, so 100 + 0.2 * 255 = 151 and 100 - 255 floors at 0.
    EXPECT_EQ(ApplyLumMod(200, 0.5), 100);
    EXPECT_EQ(ApplyLumMod(200, 2), 255);
    EXPECT_EQ(ApplyLumMod(200, -1), 0);
    EXPECT_EQ(ApplyLumOff(100, 0.2), 151);
    EXPECT_EQ(ApplyLumOff(100, -1), 0);
}

} // namespace

namespace {

// Graphic runs of the body, its table cells included.
int CountGraphicRuns(const TDvkLogParas& AParas) {
    // Walks the body recursively: paragraphs add their graphic runs, and any other item is taken
    // as a table whose cells' paragraphs are counted the same way.
    int count = 0;
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        const TDvkLogParaItem& item = *AParas.GetItems(i);
        if (item.IsPara()) {
            count += int(GraphicRuns(static_cast<const TDvkLogPara&>(item)).size());
            continue;
        }
        const auto& table = static_cast<const TDvkTable&>(item);
        for (int32_t r = 0; r < table.Count(); ++r)
            for (int32_t c = 0; c < table.GetRows(r)->Count(); ++c)
                count += CountGraphicRuns(table.GetRows(r)->GetCells(c)->Paras());
    }
    return count;
}

TEST(DrawingPictures, RealDocumentsPictures) {
    const std::filesystem::path file = CorpusPath("docx/real/t-having-images.docx");
    QS_SKIP_WITHOUT_CORPUS(file);
    auto loaded = std::make_unique<TLoaded>();
    TDvkReadDOCX reader(&loaded->Doc);
    reader.LoadFromFile(file.string());
    // Loads from the file path and expects five graphic runs in the body and its table cells
    // together.
    EXPECT_EQ(CountGraphicRuns(loaded->Doc.Paras()), 5);
}

} // namespace
