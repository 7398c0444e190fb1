// w:pict and w:object: their VML goes to a VML reader, a picture's v:textbox becomes a text box of
// blocks, and the prefixes are kept exactly as long as VML is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

// Dereferences at every step without checks. The caller must know that item AItem has runs and
// that run ARun has inner content.
const TEG_RunInnerContent& InnerOf(const Loaded& ALoaded, int AItem, int ARun = 0) {
    return *RunsOf(*ALoaded.Para(0).FEG_PContents.GetItems(AItem))->GetItems(ARun)->FEG_RunInnerContent;
}

// The first paragraph's runs, one description per run object, in document order.
std::vector<std::string> AllRuns(const Loaded& ALoaded) {
    std::vector<std::string> runs;
    // Each item's runs are described separately and appended, so a run inside a text box never
    // appears here.
    for (const auto& item : ALoaded.Para(0).FEG_PContents)
        for (const std::string& run : DescribeRuns(RunsOf(*item)))
            runs.push_back(run);
    return runs;
}

// The kinds of a text box's blocks ("p", "tbl").
std::vector<std::string> BlockKinds(const TCT_TextBox& ABox) {
    std::vector<std::string> kinds;
    for (const auto& block : ABox.FBlockContents)
        kinds.push_back(block->FP ? "p" : block->FTbl ? "tbl" : "?");
    return kinds;
}

// Describes the first run of the first item of block ABlock. That block must be a paragraph with
// at least one run.
std::string FirstText(const TCT_TextBox& ABox, int ABlock = 0) {
    return Describe(
        *RunsOf(*ABox.FBlockContents.GetItems(ABlock)->FP->FEG_PContents.GetItems(0))->GetItems(0));
}

TEST(WmlPicture, TextBoxParagraphsStayInTheTextBox) {
    auto loaded =
        LoadPara("<w:r><w:t>before</w:t></w:r><w:r><w:pict><v:shape type=\"#t202\">"
                 "<v:textbox><w:txbxContent><w:p><w:r><w:t>one</w:t></w:r></w:p>"
                 "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>two</w:t></w:r></w:p></w:txbxContent></v:textbox>"
                 "<w10:wrap type=\"square\"/></v:shape></w:pict></w:r><w:r><w:t>after</w:t></w:r>");
    // The picture run is described only as "<pict>": the text box words "one" and "two" do not
    // leak into the outer paragraph.
    EXPECT_EQ(AllRuns(*loaded), (std::vector<std::string>{"before", "<pict>", "after"}));
    const TCT_Picture& pict = *InnerOf(*loaded, 1).FPict;
    ASSERT_NE(pict.TextBox(), nullptr);
    EXPECT_EQ(BlockKinds(*pict.TextBox()), (std::vector<std::string>{"p", "p"}));
    EXPECT_EQ(FirstText(*pict.TextBox(), 1), "two");
    // The second text box paragraph keeps its own run properties.
    EXPECT_NE(RunsOf(*pict.TextBox()->FBlockContents.GetItems(1)->FP->FEG_PContents.GetItems(0))
                  ->GetItems(0)
                  ->FEG_RPr.FRPr,
              nullptr);
    // The shape goes on with prefixes after its text box.
    EXPECT_EQ(pict.VML()->ShapeStd()->Fw10Wrap, vml::TST_w10Wrap::stw10wSquare);
    // The text box paragraphs are not added to the body, which still holds only the paragraph that
    // contains the picture.
    EXPECT_EQ(loaded->Doc->Body()->FBlockContents.Count(), 1);
    EXPECT_TRUE(loaded->Reports.empty());
}

// The inset is kept as the raw attribute string without being split into sides. style and
// o:insetmode are accepted without reports.
TEST(WmlPicture, InsetAndBlocksOfATextBox) {
    auto loaded = LoadPara(
        "<w:r><w:pict><v:rect><v:textbox inset=\"1mm,2mm,3mm,4mm\" style=\"s\" o:insetmode=\"custom\">"
        "<w:txbxContent><w:p/><w:p/><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>"
        "</w:txbxContent></v:textbox></v:rect></w:pict></w:r>");
    const TCT_TextBox& box = *InnerOf(*loaded, 0).FPict->TextBox();
    EXPECT_EQ(std::string(box.FInset.Bytes()), "1mm,2mm,3mm,4mm");
    EXPECT_EQ(BlockKinds(box), (std::vector<std::string>{"p", "p", "tbl"}));
    EXPECT_TRUE(loaded->Reports.empty());
}

// Each shape's text box replaces the one before, so TextBox() gives the one read last.
TEST(WmlPicture, TheLastTextBoxIsTheTextBox) {
    auto loaded =
        LoadPara("<w:r><w:pict>"
                 "<v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>first</w:t></w:r></w:p></w:txbxContent>"
                 "</v:textbox></v:shape>"
                 "<v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>second</w:t></w:r></w:p></w:txbxContent>"
                 "</v:textbox></v:shape></w:pict></w:r>");
    const TCT_Picture& pict = *InnerOf(*loaded, 0).FPict;
    EXPECT_EQ(FirstText(*pict.TextBox()), "second");
}

// Unknown attributes on w:pict, prefixed or not, produce no report, and the VML inside is still
// read.
TEST(WmlPicture, AttributesOfAPictureAreIgnoredSilently) {
    auto loaded = LoadPara("<w:r><w:pict w14:anchorId=\"1\" foo=\"x\"><v:rect/></w:pict></w:r>");
    EXPECT_NE(InnerOf(*loaded, 0).FPict->VML()->ShapeStd(), nullptr);
    EXPECT_TRUE(loaded->Reports.empty());
}

// A text box's paragraphs hold pictures of their own: read with prefixes, and the paragraphs after them
// without.
TEST(WmlPicture, APictureInsideATextBoxKeepsPrefixesOnlyForItsVml) {
    auto loaded =
        LoadPara("<w:r><w:pict><v:shape><v:textbox><w:txbxContent>"
                 "<w:p><w:r><w:pict><v:oval><v:textbox><w:txbxContent><w:p><w:r><w:t>inner</w:t></w:r></w:p>"
                 "</w:txbxContent></v:textbox></v:oval></w:pict></w:r><w:r><w:t>same</w:t></w:r></w:p>"
                 "<w:p><w:r><w:t>next</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
                 "<w:r><w:t>body</w:t></w:r>");
    // The outer text box has two paragraphs. The inner picture and its text box belong to the
    // first one and add no blocks to the outer box.
    const TCT_TextBox& outer = *InnerOf(*loaded, 0).FPict->TextBox();
    ASSERT_EQ(outer.FBlockContents.Count(), 2);
    const TCT_P& first = *outer.FBlockContents.GetItems(0)->FP;
    // Two items: the run holding the inner picture, and the "same" run that follows it in the same
    // paragraph.
    ASSERT_EQ(first.FEG_PContents.Count(), 2);
    const TCT_Picture& inner =
        *RunsOf(*first.FEG_PContents.GetItems(0))->GetItems(0)->FEG_RunInnerContent->FPict;
    EXPECT_EQ(FirstText(*inner.TextBox()), "inner");
    // The inner picture has its own VML reader, which recognises the oval as its standard shape.
    EXPECT_EQ(inner.VML()->ShapeStd()->StdShapeType(), vml::TXpgStdShapeType::xsstOval);
    EXPECT_EQ(Describe(*RunsOf(*first.FEG_PContents.GetItems(1))->GetItems(0)), "same");
    EXPECT_EQ(FirstText(outer, 1), "next");
    // At top level only the outer picture run and "body" remain.
    EXPECT_EQ(AllRuns(*loaded), (std::vector<std::string>{"<pict>", "body"}));
    EXPECT_TRUE(loaded->Reports.empty());
}

TEST(WmlPicture, AlternateContentGivesTheDrawingAndThePictureWithItsTextBox) {
    auto loaded =
        LoadPara("<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor>"
                 "<w:txbxContent><w:p><w:r><w:t>choice</w:t></w:r></w:p></w:txbxContent></wp:anchor>"
                 "</w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>"
                 "<w:p><w:r><w:t>fallback</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict>"
                 "</mc:Fallback></mc:AlternateContent></w:r><w:r><w:t>after</w:t></w:r>");
    EXPECT_EQ(AllRuns(*loaded), (std::vector<std::string>{"<drawing>", "<pict>", "after"}));
    // Run 1 of item 0 is the pict from the Fallback. The drawing from the Choice is run 0 of the
    // same item.
    const TCT_Picture& pict = *InnerOf(*loaded, 0, 1).FPict;
    ASSERT_NE(pict.TextBox(), nullptr);
    EXPECT_EQ(FirstText(*pict.TextBox()), "fallback");
    // The drawing binding reports what it does not bind inside the anchor, and the Fallback after the
    // Choice is reported last; neither hands text to the runs.
    EXPECT_EQ(loaded->Reports.back(), "Row 0: Unknown Element \"Fallback\"");
}

// The second object has no size attributes and acts as the control case for the unset values.
TEST(WmlObject, ShapeAndOfficeObjectGoToTheVmlReader) {
    auto loaded = LoadPara("<w:r><w:object w:dxaOrig=\"1440\" w:dyaOrig=\"720\"><v:shapetype id=\"t75\"/>"
                           "<v:shape type=\"#t75\"><v:imagedata r:id=\"rId5\"/></v:shape>"
                           "<o:OLEObject Type=\"Embed\" r:id=\"rId6\"/></w:object></w:r>"
                           "<w:r><w:object><v:rect/></w:object></w:r>");
    const TCT_Object& object = *InnerOf(*loaded, 0).FObject;
    // w:dxaOrig and w:dyaOrig are read as integers.
    EXPECT_EQ(object.FDxaOrig, 1440);
    EXPECT_EQ(object.FDyaOrig, 720);
    // The shapetype and the shape both reach the object's VML reader, and the image data keeps its
    // relationship id.
    EXPECT_EQ(std::string(object.VML()->Shapetype()->FId.Bytes()), "t75");
    EXPECT_EQ(std::string(object.VML()->ShapeStd()->FV_EG_ShapeElements.FirstImageData()->FO_Relid.Bytes()),
              "rId5");
    EXPECT_EQ(object.FControl, nullptr);
    const TCT_Object& plain = *InnerOf(*loaded, 1).FObject;
    EXPECT_EQ(plain.FDxaOrig, kXpgUnsetInt);
    EXPECT_EQ(plain.FDyaOrig, kXpgUnsetInt);
    // The OLE object is the only element not bound here. Its report keeps the "o:" prefix and the
    // "Row 0:" lead.
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Element \"o:OLEObject\""});
}

TEST(WmlObject, OnlyAnUnprefixedControlIsTheControl) {
    // With the "w:" prefix the control is not recognised, so FControl stays null and the element
    // is reported.
    auto prefixed = LoadPara("<w:r><w:object><w:control r:id=\"rId7\" w:name=\"c\"/></w:object></w:r>");
    EXPECT_EQ(InnerOf(*prefixed, 0).FObject->FControl, nullptr);
    EXPECT_EQ(prefixed->Reports, std::vector<std::string>{"Row 0: Unknown Element \"w:control\""});

    auto plain =
        LoadPara("<w:r><w:object><control r:id=\"rId7\" name=\"c\" shapeid=\"s\" w:name=\"x\"/></w:object>"
                 "</w:r>");
    // The unprefixed form is read with its r:id, name and shapeid. Only the extra w:name attribute
    // is reported.
    const TCT_Control& control = *InnerOf(*plain, 0).FObject->FControl;
    EXPECT_EQ(std::string(control.FR_Id.Bytes()), "rId7");
    EXPECT_EQ(std::string(control.FName.Bytes()), "c");
    EXPECT_EQ(std::string(control.FShapeid.Bytes()), "s");
    EXPECT_EQ(plain->Reports, std::vector<std::string>{"Row 0: Unknown Attribute \"w:name\""});
}

// A text box of an embedded object is skipped whole: its content never replaces the shape holding it.
TEST(WmlObject, ATextBoxInsideAnObjectIsSkippedWhole) {
    auto loaded =
        LoadPara("<w:r><w:object><v:shape id=\"keep\"><v:textbox><w:txbxContent><w:p>"
                 "<w:r><w:rPr><w:b/><w:i/></w:rPr><w:t>bold</w:t></w:r><v:rect/><v:oval><v:rect/></v:oval>"
                 "</w:p></w:txbxContent></v:textbox><v:fill color=\"red\"/></v:shape>"
                 "<v:textbox><v:rect/></v:textbox></w:object></w:r><w:r><w:t>after</w:t></w:r>");
    // The shape keeps its id and later children even though the text box before them was skipped.
    const vml::TVMLReader& reader = *InnerOf(*loaded, 0).FObject->VML();
    ASSERT_NE(reader.ShapeStd(), nullptr);
    EXPECT_EQ(std::string(reader.ShapeStd()->FId.Bytes()), "keep");
    // The v:fill after the skipped text box is still read, giving one fill.
    EXPECT_EQ(reader.ShapeStd()->FV_EG_ShapeElements.FV_FillXpgList->Count(), 1);
    // Two run descriptions: the object's run and "after". None of the words or shapes from the
    // skipped text box appear.
    EXPECT_EQ(AllRuns(*loaded), (std::vector<std::string>{"", "after"}));
    // One report per v:textbox: the one inside the shape and the one placed directly in the
    // object.
    EXPECT_EQ(loaded->Reports, (std::vector<std::string>{"Row 0: Unknown Element \"v:textbox\"",
                                                         "Row 0: Unknown Element \"v:textbox\""}));
}

// A picture bullet of the numbering part: its picture's shape names the image by its relationship.
TEST(WmlPicture, PictureBulletOfTheNumberingPart) {
    TDocxNumbering numbering;
    std::vector<std::string> reports;
    // Reports are collected from before the load, so nothing raised while loading is missed.
    CollectReports(numbering, reports);
    numbering.LoadFromBytes(
        std::string("<w:numbering ") + std::string(kNs) +
        "><w:numPicBullet w:numPicBulletId=\"4\"><w:pict><v:shapetype id=\"_x0000_t75\"/>"
        "<v:shape type=\"#_x0000_t75\" style=\"width:9pt;height:9pt\" o:bullet=\"t\">"
        "<v:imagedata r:id=\"rId1\" o:title=\"dot\"/></v:shape></w:pict></w:numPicBullet>"
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:lvlPicBulletId w:val=\"4\"/>"
        "</w:lvl></w:abstractNum></w:numbering>");
    // The bullet's w:pict goes to the same VML reading as a picture in a run, and o:bullet is kept
    // as its string.
    const TCT_NumPicBullet& bullet = *numbering.Numbering()->FNumPicBulletXpgList->GetItems(0);
    EXPECT_EQ(bullet.FNumPicBulletId, 4);
    const vml::TCT_ShapeStd& shape = *bullet.FPict->VML()->ShapeStd();
    EXPECT_EQ(std::string(shape.FO_Bullet.Bytes()), "t");
    EXPECT_EQ(std::string(shape.FV_EG_ShapeElements.FirstImageData()->FO_Relid.Bytes()), "rId1");
    // Prefixes are dropped again for the rest of the part.
    EXPECT_EQ(numbering.Numbering()
                  ->FAbstractNumXpgList->GetItems(0)
                  ->FLvlXpgList->GetItems(0)
                  ->FLvlPicBulletId->FVal,
              4);
    // The whole part, picture bullet included, loads without a single report.
    EXPECT_TRUE(reports.empty());
}

} // namespace
