// The word-processing drawing: anchors and inlines with their distances, size, positions, wrapping,
// kept root attributes and the picture their graphic carries.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

TEST(WordDrawing, InlineDistancesAndSize) {
    // Every dist attribute is read as written, zero included, and the extent gives the size. A
    // complete inline like this one yields no reports.
    auto loaded = LoadDrawing("<wp:inline distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\">"
                              "<wp:extent cx=\"5486400\" cy=\"3200400\"/></wp:inline>");
    const wp::TCT_Inline& in = *loaded->Item().FInline;
    EXPECT_EQ(in.FDistT, 0);
    EXPECT_EQ(in.FDistB, 0);
    EXPECT_EQ(in.FDistL, 114300);
    EXPECT_EQ(in.FDistR, 114300);
    EXPECT_EQ(in.FExtent->FCx, 5486400);
    EXPECT_EQ(in.FExtent->FCy, 3200400);
    EXPECT_TRUE(loaded->Doc.Reports.empty());
}

// A missing distance is read differently by the two elements. The inline gives 0, while the anchor
// leaves all four distances at kXpgUnsetInt and behindDoc at dml::kUnsetBool, so an anchor can
// tell "not given" apart from 0.
TEST(WordDrawing, DistancesNotGivenAreZeroInlineAndUnsetAnchored) {
    auto in = LoadDrawing("<wp:inline/>");
    EXPECT_EQ(in->Item().FInline->FDistL, 0);
    auto anchor = LoadDrawing("<wp:anchor/>");
    const wp::TCT_Anchor& a = *anchor->Item().FAnchor;
    for (int32_t d : {a.FDistT, a.FDistB, a.FDistL, a.FDistR})
        EXPECT_EQ(d, kXpgUnsetInt);
    EXPECT_EQ(a.FBehindDoc, dml::kUnsetBool);
}

TEST(WordDrawing, HorizontalPositions) {
    struct Case {
        const char* Xml;
        TST_RelFromH Relative;
        int32_t Offset;
        TST_AlignH Align;
    };
    // Each case pairs the positionH markup with the expected relativeFrom, offset and alignment. A
    // posOffset leaves the alignment unassigned, and an align leaves the offset at
    // kUnsetPosOffset. The unknown "nowhere" falls back to strfhMargin, while the unknown "middle"
    // stays unassigned. When wp14:pctPos comes first, relativeFrom is never read and stays
    // strfhUnset. The unreadable offset "abc" gives 0, not the unset value.
    const Case cases[] = {
        {"<wp:positionH relativeFrom=\"column\"><wp:posOffset>-12700</wp:posOffset></wp:positionH>",
         TST_RelFromH::strfhColumn, -12700, TST_AlignH::stahUnassigned},
        {"<wp:positionH relativeFrom=\"column\"><wp:align>center</wp:align></wp:positionH>",
         TST_RelFromH::strfhColumn, wp::kUnsetPosOffset, TST_AlignH::stahCenter},
        {"<wp:positionH relativeFrom=\"nowhere\"><wp:align>middle</wp:align></wp:positionH>",
         TST_RelFromH::strfhMargin, wp::kUnsetPosOffset, TST_AlignH::stahUnassigned},
        // Only the first attribute is looked at.
        {"<wp:positionH wp14:pctPos=\"1\" relativeFrom=\"page\"/>", TST_RelFromH::strfhUnset,
         wp::kUnsetPosOffset, TST_AlignH::stahUnassigned},
        {"<wp:positionH relativeFrom=\"page\"><wp:posOffset>abc</wp:posOffset></wp:positionH>",
         TST_RelFromH::strfhPage, 0, TST_AlignH::stahUnassigned}};
    for (const Case& c : cases) {
        // Each position is wrapped in an otherwise empty anchor, so FPositionH comes only from the
        // case.
        auto loaded = LoadDrawing(std::string("<wp:anchor>") + c.Xml + "</wp:anchor>");
        const wp::TCT_PosH& pos = *loaded->Item().FAnchor->FPositionH;
        EXPECT_EQ(pos.FRelativeFrom, c.Relative) << c.Xml;
        EXPECT_EQ(pos.FPosOffset, c.Offset) << c.Xml;
        EXPECT_EQ(pos.FAlign, c.Align) << c.Xml;
    }
}

TEST(WordDrawing, VerticalPositions) {
    // A posOffset of 25400 is read; the pctPosVOffset element is reported and absorbed.
    auto loaded =
        LoadDrawing("<wp:anchor><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>25400"
                    "</wp:posOffset><wp:pctPosVOffset>1</wp:pctPosVOffset></wp:positionV></wp:anchor>");
    const wp::TCT_PosV& pos = *loaded->Item().FAnchor->FPositionV;
    EXPECT_EQ(pos.FRelativeFrom, TST_RelFromV::strfvParagraph);
    EXPECT_EQ(pos.FPosOffset, 25400);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"pctPosVOffset\""));
    // An unknown vertical relativeFrom falls back to strfvMargin, just as the horizontal one falls
    // back to strfhMargin.
    auto unknown = LoadDrawing("<wp:anchor><wp:positionV relativeFrom=\"word\"/></wp:anchor>");
    EXPECT_EQ(unknown->Item().FAnchor->FPositionV->FRelativeFrom, TST_RelFromV::strfvMargin);
}

TEST(WordDrawing, WrapKinds) {
    // A wrapSquare fills only its own slot of the wrap group, with wrapText and distL read from
    // it.
    auto square = LoadDrawing("<wp:anchor><wp:wrapSquare wrapText=\"bothSides\" distL=\"5\"/></wp:anchor>");
    const wp::TEG_WrapType& wrap = square->Item().FAnchor->FEG_WrapType;
    ASSERT_NE(wrap.FWrapSquare, nullptr);
    EXPECT_EQ(wrap.FWrapSquare->FWrapText, TST_WrapText::stwtBothSides);
    EXPECT_EQ(wrap.FWrapSquare->FDistL, 5);
    EXPECT_EQ(wrap.FWrapNone, nullptr);

    // The wrapNone and wrapTopAndBottom slots are separate, so both stay filled when one anchor
    // holds both elements.
    auto none = LoadDrawing("<wp:anchor><wp:wrapNone/><wp:wrapTopAndBottom distT=\"1\"/></wp:anchor>");
    EXPECT_NE(none->Item().FAnchor->FEG_WrapType.FWrapNone, nullptr);
    EXPECT_EQ(none->Item().FAnchor->FEG_WrapType.FWrapTopAndBottom->FDistT, 1);
}

TEST(WordDrawing, WrapPolygon) {
    struct Case {
        const char* Attrs;
        uint8_t Edited;
    };
    // The edited attribute gives 0 for "0", dml::kUnsetBool when it is absent, and 1 for "true".
    // The start point fills FStart and is not counted with the four lineTo points. In that list,
    // item 0 has y 21600 and item 2 has x 3.
    for (const Case& c : {Case{" edited=\"0\"", 0}, Case{"", dml::kUnsetBool}, Case{" edited=\"true\"", 1}}) {
        auto loaded = LoadDrawing(
            std::string("<wp:anchor><wp:wrapTight wrapText=\"largest\"><wp:wrapPolygon") + c.Attrs +
            "><wp:start x=\"0\" y=\"0\"/><wp:lineTo x=\"0\" y=\"21600\"/><wp:lineTo x=\"1\" "
            "y=\"2\"/><wp:lineTo x=\"3\" y=\"4\"/><wp:lineTo x=\"0\" y=\"0\"/>"
            "</wp:wrapPolygon></wp:wrapTight></wp:anchor>");
        const wp::TCT_WrapTight& tight = *loaded->Item().FAnchor->FEG_WrapType.FWrapTight;
        EXPECT_EQ(tight.FWrapText, TST_WrapText::stwtLargest);
        const wp::TCT_WrapPath& path = *tight.FWrapPolygon;
        EXPECT_EQ(path.FEdited, c.Edited) << c.Attrs;
        ASSERT_NE(path.FStart, nullptr);
        ASSERT_EQ(path.FLineToXpgList->Count(), 4);
        EXPECT_EQ(path.FLineToXpgList->GetItems(0)->FY, 21600);
        EXPECT_EQ(path.FLineToXpgList->GetItems(2)->FX, 3);
    }
}

TEST(WordDrawing, AnchorBooleans) {
    struct Case {
        const char* Value;
        uint8_t Expected;
    };
    // "1" and "T" give 1, while "false" and the unrecognised "yes" both give 0, matching how the
    // flip attributes are read.
    for (const Case& c : {Case{"1", 1}, Case{"yes", 0}, Case{"T", 1}, Case{"false", 0}}) {
        auto loaded = LoadDrawing(std::string("<wp:anchor behindDoc=\"") + c.Value + "\"/>");
        EXPECT_EQ(loaded->Item().FAnchor->FBehindDoc, c.Expected) << c.Value;
    }
}

TEST(WordDrawing, RootAttributesKeepTheirPrefixes) {
    // FRootAttributes keeps all three root attributes in document order, with their prefixes as
    // written, so distT comes first. The two wp14 attributes are also reported by their local
    // names, and distT is still read into the anchor.
    auto loaded = LoadDrawing("<wp:anchor distT=\"0\" wp14:anchorId=\"1A2B\" wp14:editId=\"3C4D\"/>");
    const dml::TKeptAttributes& kept = loaded->Item().FRootAttributes;
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].first, std::string_view("wp14:anchorId"));
    EXPECT_EQ(kept[1].second, std::string_view("1A2B"));
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"anchorId\""));
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"editId\""));
    EXPECT_EQ(loaded->Item().FAnchor->FDistT, 0);
}

// The picture inside a:graphicData reaches the inline; the attributes of what the inline absorbs
// never reach its fields.
TEST(WordDrawing, ThePictureOfTheGraphicIsRead) {
    // The inline comes from InlinePicture, and the argument carries only the blipFill. The name
    // "Picture 1" therefore comes from the markup that InlinePicture adds around it. The wrapping
    // docPr and graphicData elements are reported, but the uri attribute of graphicData is not.
    auto loaded = LoadDrawing(InlinePicture("<pic:blipFill><a:blip r:embed=\"rId5\"/></pic:blipFill>"));
    const wp::TCT_Inline& in = *loaded->Item().FInline;
    ASSERT_NE(in.FPict, nullptr);
    EXPECT_EQ(in.FPict->FBlipFill->FA_Blip->FR_Embed, std::string_view("rId5"));
    EXPECT_EQ(ToUtf8(in.FPict->FNvPicPr->FCNvPr->FName), "Picture 1");
    EXPECT_TRUE(loaded->Reported("Unknown Element \"docPr\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"graphicData\""));
    EXPECT_FALSE(loaded->Reported("Unknown Attribute \"uri\""));
}

TEST(WordDrawing, AHiddenDocPrDoesNotSetTheAnchor) {
    // The docPr element is absorbed, so its hidden="1" never reaches FHidden.
    auto loaded = LoadDrawing("<wp:anchor><wp:docPr id=\"3\" name=\"x\" hidden=\"1\"/></wp:anchor>");
    EXPECT_EQ(loaded->Item().FAnchor->FHidden, dml::kUnsetBool);
}

// A word-processing shape with a text box: no picture, its text never read, its elements reported.
TEST(WordDrawing, AShapeWithATextBoxGivesNoPictureAndNoText) {
    auto loaded = LoadDrawing(
        "<wp:anchor><wp:extent cx=\"1\" cy=\"1\"/><wp:wrapSquare "
        "wrapText=\"bothSides\"/><a:graphic><a:graphicData>"
        "<wps:wsp><wps:spPr><a:prstGeom "
        "prst=\"rect\"/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>words"
        "</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>"
        "</wp:anchor>");
    const wp::TCT_Anchor& anchor = *loaded->Item().FAnchor;
    EXPECT_EQ(anchor.FPict, nullptr);
    // One report is expected for each element name, the w: text-box content included.
    for (const char* name : {"wsp", "txbx", "txbxContent", "p", "r", "t", "bodyPr"})
        EXPECT_TRUE(loaded->Reported(std::string("Unknown Element \"") + name + "\"")) << name;
}

// Two pictures of a group are read into the one picture object; the second overwrites the first.
TEST(WordDrawing, AGroupsPicturesShareOnePictureObject) {
    auto loaded = LoadDrawing(
        "<wp:anchor><a:graphic><a:graphicData><wpg:wgp><wpg:grpSpPr/><pic:pic><pic:blipFill><a:blip "
        "r:embed=\"rId1\"/>"
        "</pic:blipFill><pic:spPr><a:xfrm rot=\"60000\"/></pic:spPr></pic:pic><pic:pic><pic:blipFill>"
        "<a:blip r:embed=\"rId2\"/></pic:blipFill><pic:spPr><a:xfrm rot=\"120000\"/></pic:spPr></pic:pic>"
        "</wpg:wgp></a:graphicData></a:graphic></wp:anchor>");
    // The pict of the anchor carries the second picture's values, relationship "rId2" and rotation
    // 120000, and no trace of the first.
    const dml::TCT_DrwPicture& pict = *loaded->Item().FAnchor->FPict;
    EXPECT_EQ(pict.FBlipFill->FA_Blip->FR_Embed, std::string_view("rId2"));
    EXPECT_EQ(pict.FSpPr->FA_Xfrm->FRot, 120000);
}

// A key is confirmed by its name: a:reflection and a:contourClr (byte sum of wrapSquare) inside what
// the anchor absorbs are unknown elements, not wrap slots.
TEST(WordDrawing, NamesWithAKeysByteSumAreUnknown) {
    auto loaded = LoadDrawing("<wp:anchor><a:graphic><a:graphicData><wpg:wgp><a:reflection/><a:contourClr/>"
                              "</wpg:wgp></a:graphicData></a:graphic></wp:anchor>");
    // A null FWrapSquare shows that contourClr did not fill the wrap slot that shares its key.
    EXPECT_EQ(loaded->Item().FAnchor->FEG_WrapType.FWrapSquare, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"reflection\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"contourClr\""));
}

} // namespace
