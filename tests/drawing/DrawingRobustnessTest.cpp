// Deep or broken drawing markup ends cleanly: the reader's depth bound holds inside drawings, nothing
// recurses with the document's depth, and a drawing cut off anywhere leaves a usable tree.
#include "component/common/Exceptions.h"
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

std::string Repeat(std::string_view AText, int ACount) {
    std::string out;
    for (int i = 0; i < ACount; ++i)
        out += AText;
    return out;
}

// Nesting within the reader's bound is read (and freed) whatever the classes; beyond it, the load
// ends with an error.
TEST(DrawingRobustness, DeepNesting) {
    struct Case {
        std::string Xml;
        TPrefixes Prefixes;
    };
    const int within = 900;
    const Case cases[] = {
        {"<wp:anchor>" + Repeat("<a:graphic>", within) + "<pic:pic/>" + Repeat("</a:graphic>", within) +
             "</wp:anchor>",
         kStripped},
        {"<a:effectDag>" + Repeat("<a:cont><a:alphaMod>", within / 2) +
             Repeat("</a:alphaMod></a:cont>", within / 2) + "</a:effectDag>",
         kKept},
        {"<a:ln>" + Repeat("<a:solidFill>", within) + Repeat("</a:solidFill>", within) + "</a:ln>",
         kStripped}};
    for (const Case& c : cases) {
        TTestDoc doc;
        TRootOf<wp::TCT_WordDrawing> root(&doc);
        TXPGReader reader(doc, &root);
        reader.SetIncludeNamespace(c.Prefixes == kKept);
        EXPECT_NO_THROW(reader.LoadFromBytes("<w:drawing>" + c.Xml + "</w:drawing>"));
    }
    auto tooDeep = [] {
        TTestDoc doc;
        TRootOf<dml::TCT_EffectContainer> root(&doc);
        TXPGReader reader(doc, &root);
        reader.SetIncludeNamespace(true);
        reader.LoadFromBytes(Repeat("<a:cont>", 5000));
    };
    EXPECT_THROW(tooDeep(), Exception);
}

// The anchor's picture read from deep inside what it absorbs.
TEST(DrawingRobustness, APictureDeepInsideAbsorbedContentIsRead) {
    auto loaded = LoadDrawing("<wp:anchor>" + Repeat("<a:graphic>", 500) +
                              "<pic:pic><pic:blipFill><a:blip "
                              "r:embed=\"rId1\"/></pic:blipFill></pic:pic>" +
                              Repeat("</a:graphic>", 500) + "</wp:anchor>");
    EXPECT_EQ(loaded->Item().FAnchor->FPict->FBlipFill->FA_Blip->FR_Embed, std::string_view("rId1"));
}

// Every prefix of a real picture's markup: the load either reads what came or ends with an error.
TEST(DrawingRobustness, CutOffAnywhere) {
    const std::string whole =
        "<w:drawing " + std::string(kDrawingNs) + ">" +
        InlinePicture(
            "<pic:blipFill><a:blip r:embed=\"rId5\"/><a:srcRect l=\"1\"/><a:stretch><a:fillRect/></a:stretch>"
            "</pic:blipFill><pic:spPr><a:xfrm rot=\"1\"><a:off x=\"0\" y=\"0\"/></a:xfrm><a:ln w=\"1\">"
            "<a:solidFill><a:schemeClr val=\"tx1\"><a:lumMod val=\"1\"/></a:schemeClr></a:solidFill>"
            "</a:ln></pic:spPr>") +
        "</w:drawing>";
    int withPicture = 0;
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        TTestDoc doc;
        TRootOf<wp::TCT_WordDrawing> root(&doc);
        TXPGReader reader(doc, &root);
        try {
            reader.LoadFromBytes(whole.substr(0, cut));
        } catch (const Exception&) {
        }
        // A start tag is taken whole or not at all.
        const wp::TCT_Inline* in = root.FItem ? root.FItem->FInline.get() : nullptr;
        const dml::TCT_DrwPicture* pict = in ? in->FPict.get() : nullptr;
        if (pict && pict->FBlipFill && pict->FBlipFill->FA_Blip) {
            EXPECT_EQ(pict->FBlipFill->FA_Blip->FR_Embed, std::string_view("rId5")) << cut;
            ++withPicture;
        }
    }
    EXPECT_GT(withPicture, 0);
}

} // namespace
