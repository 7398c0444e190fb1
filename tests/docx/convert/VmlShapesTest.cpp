// VML shapes of w:pict and w:object reach the model as lines, ellipses, rectangles, horizontal rules,
// rounded rectangles and general shapes, inline or anchored by their style; a w:pict's text box becomes a
// text-box sub-document of the root whose paragraphs are read like body paragraphs, and whose words never
// reach the body.
#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "component/docx/convert/DvkReadDOCXVml.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/flow/DvkLogParas.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// ---- fixtures ----

std::string Pict(const std::string& AVml) {
    return "<w:r><w:pict>" + AVml + "</w:pict></w:r>";
}

std::string TextBox(const std::string& ABlocks, const std::string& AAttrs = "") {
    return "<v:textbox" + AAttrs + "><w:txbxContent>" + ABlocks + "</w:txbxContent></v:textbox>";
}

// The text-box shape template as a word processor writes it.
const std::string kTextBoxType =
    "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
    "path=\"m,l,21600r21600,l21600,xe\">"
    "<v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";

// A v:shape over the text-box template, floating beside the text, holding ABlocks.
std::string TextBoxShape(const std::string& ABlocks, const std::string& ABoxAttrs = "") {
    // The template comes first and the shape names it as "#_x0000_t202"; the style positions it
    // absolutely with mso-wrap-style square, and the w10:wrap of square is what the first text-box
    // test expects to turn into paragraph-left wrap rather than an inline run.
    return kTextBoxType +
           "<v:shape id=\"Text Box 2\" o:spid=\"_x0000_s1026\" type=\"#_x0000_t202\" "
           "style=\"position:absolute;margin-left:0;margin-top:0;width:185pt;height:40pt;z-index:251659264;"
           "mso-wrap-style:square\">" +
           TextBox(ABlocks, ABoxAttrs) + "<w10:wrap type=\"square\"/></v:shape>";
}

// The graphics of a paragraph: its graphic runs in order, then its anchored graphics.
std::vector<TDvkGraphicObj*> Graphics(const TDvkLogPara& APara) {
    // Inline graphics are found by scanning the paragraph's items for graphic runs; anchored ones
    // sit in a separate list, so a paragraph with neither gives an empty vector and one with both
    // lists its runs before its anchors.
    std::vector<TDvkGraphicObj*> graphics;
    for (int32_t i = 0; i < APara.Count(); ++i)
        if (auto* run = dynamic_cast<TDvkCharRunGraphic*>(APara.GetItems(i)))
            graphics.push_back(run->Graphic());
    // The anchored list is checked for null before use, so a paragraph without one only
    // contributes its inline runs.
    if (const TDvkGraphicObjList* anchored = APara.Graphics())
        for (int32_t i = 0; i < anchored->Count(); ++i)
            graphics.push_back(anchored->GetItems(i));
    return graphics;
}

// The only graphic of the first paragraph, as a T; fails the test when there is not exactly one of that kind.
template <class T> T& OnlyGraphic(const TLoaded& ALoaded) {
    // EXPECT_EQ records a wrong count but lets the test go on, so with two graphics the first is
    // still returned; only an empty list or a graphic of another class throws, which ends the test
    // instead of dereferencing null.
    const std::vector<TDvkGraphicObj*> graphics = Graphics(Para(ALoaded.Doc, 0));
    EXPECT_EQ(graphics.size(), 1u);
    auto* graphic = graphics.empty() ? nullptr : dynamic_cast<T*>(graphics.front());
    if (!graphic) throw std::runtime_error("the paragraph has no graphic of the expected kind");
    return *graphic;
}

// Compares addresses, not kinds: a graphic counts as inline only when one of the paragraph's own
// graphic runs points at this very object, so an anchored graphic, listed by Graphics but held in
// no run, gives false.
bool IsInline(const TDvkLogPara& APara, const TDvkGraphicObj& AGraphic) {
    for (int32_t i = 0; i < APara.Count(); ++i)
        if (auto* run = dynamic_cast<TDvkCharRunGraphic*>(APara.GetItems(i));
            run && run->Graphic() == &AGraphic)
            return true;
    return false;
}

// Text boxes hang off the root document, not off the paragraph that owns them, so the lookup goes
// through ALoaded.Doc; a count of two records a failure but returns the first, while zero throws
// rather than reading an empty list.
const TDvkLogDocEditor& OnlyTextBox(const TLoaded& ALoaded) {
    const TDvkLogDocEditors& boxes = *ALoaded.Doc.TextBoxes();
    EXPECT_EQ(boxes.Count(), 1);
    if (boxes.Count() == 0) throw std::runtime_error("no text-box sub-document");
    return *boxes.GetItems(0);
}

// A letter-size page (612 points wide), so that positions against the page are known.
const std::string kLetterPage = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>";

// The VML sits between two runs, so the body reads "Words around" whenever the shape's own content
// stays out of it, which many tests check; the letter-size section comes last so page-relative
// placement has a known width of 612 points.
std::unique_ptr<TLoaded> LoadShape(const std::string& AVml) {
    return LoadBody(P(R("Words") + Pict(AVml) + R(" around")) + kLetterPage);
}

// ---- text boxes ----

// The VML fallback of a drawing text box carries the box's words; the drawing choice is not read again.
TEST(VmlTextBoxes, TheFallbackOfADrawingTextBoxGivesOneSubDocument) {
    // The drawing choice and the fallback hold the same two paragraphs; only one sub-document is
    // expected below, so the words are read once, from the fallback's w:pict.
    const std::string run = "<w:r><mc:AlternateContent><mc:Choice "
                            "Requires=\"wps\"><w:drawing><wp:anchor><a:graphic><a:graphicData>"
                            "<wps:wsp><wps:txbx><w:txbxContent>" +
                            P(R("Boxed words here")) + P(R("and more")) +
                            "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></"
                            "w:drawing></mc:Choice>"
                            "<mc:Fallback><w:pict>" +
                            TextBoxShape(P(R("Boxed words here")) + P(R("and more"))) +
                            "</w:pict></mc:Fallback></mc:AlternateContent></w:r>";
    auto loaded = LoadBody(P(R("Before the box") + run + R(" after it.")) + P(R("Next.")));
    const TDvkLogDocEditor& doc = loaded->Doc;
    // The run between "Before the box" and " after it." adds no text, so the first paragraph joins
    // into one sentence.
    EXPECT_EQ(ItemTexts(doc), (std::vector<std::string>{"Before the box after it.", "Next."}));
    // Six words: five in the first paragraph and "Next."; the box's five words ("Boxed words
    // here", "and more") are not counted in the body.
    EXPECT_EQ(CountParasWords(doc.Paras()), 6);

    const TDvkLogDocEditor& box = OnlyTextBox(*loaded);
    EXPECT_EQ(box.Type_(), TDvkLogDocType::aldtTextBox);
    ASSERT_EQ(box.Paras().Count(), 2);
    EXPECT_EQ(SeenText(Para(box, 0)), "Boxed words here");
    EXPECT_EQ(SeenText(Para(box, 1)), "and more");
    // OwnerPara ties the sub-document back to the body paragraph whose run held the shape.
    EXPECT_EQ(box.OwnerPara(), &Para(doc, 0));

    // The shape holding the box is anchored, not a run, and keeps the template's id as its shape
    // type and the v:shape id attribute as FShapeId.
    auto& shape = OnlyGraphic<TDvkGraphicShape>(*loaded);
    EXPECT_FALSE(IsInline(Para(doc, 0), shape));
    EXPECT_EQ(shape.FWrap, TDvkGrObjWrap::agow_ParaLeft);
    ASSERT_NE(shape.ShapeType(), nullptr);
    EXPECT_EQ(shape.ShapeType()->Id(), u"_x0000_t202");
    EXPECT_EQ(shape.FShapeId, u"Text Box 2");
    // Shape and sub-document share one TDvkGrTextBox, whose owner is the sub-document, so the link
    // is checked in both directions.
    ASSERT_NE(shape.TextBox(), nullptr);
    EXPECT_EQ(box.TextBox(), shape.TextBox());
    EXPECT_EQ(shape.TextBox()->Owner(), &box);
}

// A text box's paragraphs carry the runs and properties a body paragraph would.
TEST(VmlTextBoxes, ParagraphsAreReadAsInTheBody) {
    // One paragraph with centred alignment, a bold run, an insertion and a deletion, then a table
    // of one cell; the same blocks are loaded once inside a box and once as a body so both
    // readings can be compared item by item.
    const std::string blocks =
        P("<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>"
          "<w:ins w:id=\"1\" w:author=\"A\"><w:r><w:t xml:space=\"preserve\"> inserted</w:t></w:r></w:ins>"
          "<w:del w:id=\"2\" w:author=\"A\"><w:r><w:delText>gone</w:delText></w:r></w:del>") +
        "<w:tbl><w:tr><w:tc>" + P(R("cell")) + "</w:tc></w:tr></w:tbl>";
    auto inBox = LoadShape(TextBoxShape(blocks, " inset=\"1pt,2pt,3pt,4pt\""));
    // The body load has no shape, so its items are the reference the box must match.
    auto inBody = LoadBody(blocks);
    const TDvkLogDocEditor& box = OnlyTextBox(*inBox);
    EXPECT_EQ(ItemTexts(box), ItemTexts(inBody->Doc));
    // The deleted "gone" is left out of the item texts, and the cell's paragraph follows as an
    // item of its own.
    EXPECT_EQ(ItemTexts(box), (std::vector<std::string>{"bold inserted", "cell"}));
    const TDvkLogPara& boxPara = Para(box, 0);
    const TDvkLogPara& bodyPara = Para(inBody->Doc, 0);
    ASSERT_EQ(boxPara.Count(), bodyPara.Count());
    // Each item must agree in raw text and in whether it is removed, which covers the insertion
    // and deletion; only the first item is bold, and a missing CHPX counts as not bold.
    for (int32_t i = 0; i < boxPara.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxPara.GetItems(i)->RawText(), bodyPara.GetItems(i)->RawText());
        EXPECT_EQ(IsRemoved(*boxPara.GetItems(i)), IsRemoved(*bodyPara.GetItems(i)));
        const TDvkCHPX* chpx = boxPara.GetItems(i)->CHPX();
        EXPECT_EQ(chpx && chpx->Bold(), i == 0);
    }
    ASSERT_NE(boxPara.PAPX(), nullptr);
    EXPECT_EQ(boxPara.PAPX()->Alignment(), TDvkPapTextAlign::dvxptaCenter);

    // The inset attribute gives the four margins in the order left, top, right, bottom, in points:
    // "1pt,2pt,3pt,4pt" becomes 1, 2, 3 and 4.
    const TDvkGrTextBox& grBox = *box.TextBox();
    EXPECT_DOUBLE_EQ(grBox.FMargLeft, 1);
    EXPECT_DOUBLE_EQ(grBox.FMargTop, 2);
    EXPECT_DOUBLE_EQ(grBox.FMargRight, 3);
    EXPECT_DOUBLE_EQ(grBox.FMargBottom, 4);
    // The body counts its own words only.
    EXPECT_EQ(ItemTexts(inBox->Doc), std::vector<std::string>{"Words around"});
}

TEST(VmlTextBoxes, AnEmptyBoxGetsOneEmptyParagraph) {
    // TextBox("") gives a w:txbxContent with no w:p at all; the sub-document must still get one
    // paragraph, with no text.
    auto loaded = LoadShape(TextBoxShape(""));
    const TDvkLogDocEditor& box = OnlyTextBox(*loaded);
    ASSERT_EQ(box.Paras().Count(), 1);
    EXPECT_EQ(SeenText(Para(box, 0)), "");
}

TEST(VmlTextBoxes, TheTextAnchorAlignsTheBox) {
    // Only the single keywords middle, bottom and top change the alignment; a compound value such
    // as middle-center, or a style without v-text-anchor, leaves it at top.
    const struct {
        const char* style;
        TDvkTextBoxVertAlign align;
    } cases[] = {{"v-text-anchor:middle", TDvkTextBoxVertAlign::atbvaCenter},
                 {"v-text-anchor:bottom", TDvkTextBoxVertAlign::atbvaBottom},
                 {"v-text-anchor:top", TDvkTextBoxVertAlign::atbvaTop},
                 {"v-text-anchor:middle-center", TDvkTextBoxVertAlign::atbvaTop},
                 {"width:10pt", TDvkTextBoxVertAlign::atbvaTop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // A plain v:rect holds the box here, so the anchor is read from the rect's own style and
        // no template is involved.
        auto loaded =
            LoadShape(std::string("<v:rect style=\"") + c.style + "\">" + TextBox(P(R("x"))) + "</v:rect>");
        EXPECT_EQ(OnlyTextBox(*loaded).TextBox()->FVertAlign, c.align);
    }
}

// Each shape that holds a text box gets a sub-document of the root, also inside another text box.
TEST(VmlTextBoxes, NestedBoxes) {
    // The inner box sits in a rounded rectangle of a w:pict inside the outer box's paragraph, so
    // it is met while the outer box is being read.
    const std::string inner =
        Pict("<v:roundrect arcsize=\"10%\">" + TextBox(P(R("inner words"))) + "</v:roundrect>");
    auto nested = LoadShape(TextBoxShape(P(R("outer") + inner)));
    const TDvkLogDocEditors& boxes = *nested->Doc.TextBoxes();
    // Both sub-documents sit in the root's one list, outer first, though the inner one is owned by
    // a paragraph of the outer box rather than by the body.
    ASSERT_EQ(boxes.Count(), 2);
    const TDvkLogDocEditor& outerBox = *boxes.GetItems(0);
    const TDvkLogDocEditor& innerBox = *boxes.GetItems(1);
    EXPECT_EQ(ItemTexts(outerBox), std::vector<std::string>{"outer"});
    EXPECT_EQ(ItemTexts(innerBox), std::vector<std::string>{"inner words"});
    EXPECT_EQ(innerBox.OwnerPara(), &Para(outerBox, 0));
    EXPECT_EQ(ItemTexts(nested->Doc), std::vector<std::string>{"Words around"});
}

// What a graphic is, as the tables below name it: its kind, and for a general shape its shape type.
std::string KindOf(const TDvkGraphicObj& AGraphic) {
    // Maps the model's type number to the names the case tables use; only type 3 is cast to a
    // general shape, to add its shape type's id or "(none)", and any number not listed prints as
    // "kind N" so an unexpected type shows in the failure.
    switch (AGraphic.Type_()) {
    case 1:
        return "line";
    case 3: {
        const TDvkShapeType* type = static_cast<const TDvkGraphicShape&>(AGraphic).ShapeType();
        return "shape " + (type ? ToUtf8(type->Id()) : std::string("(none)"));
    }
    case 6:
        return "rectangle";
    case 7:
        return "horizontal rule";
    case 8:
        return "rounded rectangle";
    case 9:
        return "ellipse";
    }
    return "kind " + std::to_string(AGraphic.Type_());
}

// The words of every text box reach a sub-document, whatever kind of shape holds it, at the top of a
// picture as inside its groups at any depth. A shape over a template, the picture's or one of its groups',
// is a general shape of that type; a kind whose model shape holds no box (a line, an arc, a curve, a
// polyline, an image, a shape of a type the document does not define) is read as a rectangle to hold it.
// The shapes of a group that hold a box are anchored in the paragraph; its other shapes are not converted.
TEST(VmlTextBoxes, EveryKindOfShapeKeepsItsBox) {
    const std::string box = TextBox(P(R("boxed words")));
    const std::string calloutType =
        "<v:shapetype id=\"_x0000_t61\" coordsize=\"21600,21600\" adj=\"1350,25920\" "
        "path=\"m,l0@8,,21600,21600,21600,21600,xe\"><v:path arrowok=\"t\"/>"
        "</v:shapetype>";
    // Builds an element of the given kind that names its template with a leading "#" and holds the
    // shared box; holding builds the same without a type.
    auto typed = [&](const std::string& AKind, const std::string& AType) {
        return "<" + AKind + " type=\"#" + AType + "\">" + box + "</" + AKind + ">";
    };
    auto holding = [&](const std::string& AKind) { return "<" + AKind + ">" + box + "</" + AKind + ">"; };
    // Each case lists the kinds of the graphics in the order Graphics returns them; the number of
    // sub-documents must equal the number of kinds, one box per graphic. A shape with a path of
    // its own and no template gets a generated type, DvkDvkDvk_1 in a freshly loaded document, and
    // a group without boxes or a boxless shape of an unknown type gives no graphic at all.
    const struct {
        const char* Name;
        std::string Vml;
        std::vector<std::string> Kinds; // of the graphics, each holding one box of "boxed words"
    } cases[] = {
        // The picture's own shape.
        {"a shape of the picture's template",
         kTextBoxType + typed("v:shape", "_x0000_t202"),
         {"shape _x0000_t202"}},
        {"a shape with a path of its own",
         "<v:shape path=\"m,l,100,100xe\" coordsize=\"100,100\">" + box + "</v:shape>",
         {"shape DvkDvkDvk_1"}},
        {"the text-box type without its template", typed("v:shape", "_x0000_t202"), {"rectangle"}},
        {"a shape without a type", holding("v:shape"), {"rectangle"}},
        {"rectangle", holding("v:rect"), {"rectangle"}},
        {"horizontal rule", "<v:rect o:hr=\"t\">" + box + "</v:rect>", {"horizontal rule"}},
        {"oval", holding("v:oval"), {"ellipse"}},
        {"rounded rectangle", holding("v:roundrect"), {"rounded rectangle"}},
        {"line", "<v:line from=\"0,0\" to=\"10pt,0\">" + box + "</v:line>", {"rectangle"}},
        {"arc", "<v:arc startAngle=\"0\" endAngle=\"90\">" + box + "</v:arc>", {"rectangle"}},
        {"curve", "<v:curve from=\"0,0\" to=\"10,10\">" + box + "</v:curve>", {"rectangle"}},
        {"polyline", "<v:polyline points=\"0,0 10,10\">" + box + "</v:polyline>", {"rectangle"}},
        {"image", "<v:image src=\"a.png\">" + box + "</v:image>", {"rectangle"}},
        // Groups.
        {"a shape of its group's template",
         "<v:group><v:rect/>" + kTextBoxType + typed("v:shape", "_x0000_t202") + "<v:oval/></v:group>",
         {"shape _x0000_t202"}},
        {"a shape before its group's template",
         "<v:group>" + typed("v:shape", "_x0000_t202") + kTextBoxType + "</v:group>",
         {"shape _x0000_t202"}},
        {"shapes of two templates of one group",
         "<v:group>" + kTextBoxType + calloutType + typed("v:shape", "_x0000_t61") +
             typed("v:shape", "_x0000_t202") + "</v:group>",
         {"shape _x0000_t61", "shape _x0000_t202"}},
        {"a shape of a template of the group around it",
         "<v:group>" + kTextBoxType + "<v:group>" + typed("v:shape", "_x0000_t202") + "</v:group></v:group>",
         {"shape _x0000_t202"}},
        {"a shape of a template of a group inside its own",
         "<v:group>" + typed("v:shape", "_x0000_t202") + "<v:group>" + kTextBoxType + "</v:group></v:group>",
         {"shape _x0000_t202"}},
        {"a group's shape of the picture's template",
         kTextBoxType + "<v:group>" + typed("v:shape", "_x0000_t202") + "</v:group>",
         {"shape _x0000_t202"}},
        {"a group's shape of a type nobody defines",
         "<v:group>" + typed("v:shape", "missing") + "</v:group>",
         {"rectangle"}},
        {"every kind in a group",
         "<v:group>" + holding("v:line") + holding("v:arc") + holding("v:curve") + holding("v:polyline") +
             holding("v:image") + holding("v:roundrect") + holding("v:oval") + "</v:group>",
         {"rectangle", "rectangle", "rectangle", "rectangle", "rectangle", "rounded rectangle", "ellipse"}},
        {"two in a group",
         "<v:group>" + holding("v:rect") + "<v:line/>" + holding("v:rect") + "</v:group>",
         {"rectangle", "rectangle"}},
        {"a group in a group",
         "<v:group><v:oval/><v:group><v:group>" + holding("v:rect") + "</v:group></v:group></v:group>",
         {"rectangle"}},
        {"a group beside a shape with a box",
         "<v:group>" + holding("v:rect") + "</v:group>" + holding("v:oval"),
         {"ellipse", "rectangle"}},
        {"a group without boxes", "<v:group>" + kTextBoxType + "<v:rect/><v:oval/></v:group>", {}},
        {"an unknown type without a box", "<v:shape type=\"#missing\"/>", {}},
        {"an arc without a box", "<v:arc/>", {}},
    };
    // Each case loads its own document, so generated type ids and box counts start afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto loaded = LoadShape(c.Vml);
        const TDvkLogDocEditors& boxes = *loaded->Doc.TextBoxes();
        const std::vector<TDvkGraphicObj*> graphics = Graphics(Para(loaded->Doc, 0));
        std::vector<std::string> kinds;
        for (const TDvkGraphicObj* graphic : graphics)
            kinds.push_back(KindOf(*graphic));
        EXPECT_EQ(kinds, c.Kinds);
        // Boxes and graphics are paired by index, so the order of the root's sub-documents must
        // follow the order of the paragraph's graphics.
        EXPECT_EQ(boxes.Count(), int32_t(c.Kinds.size()));
        // The loop stops at the shorter list, so a count mismatch reported above never indexes
        // past either end; a graphic that is not a TDvkGraphicRotate compares as null and so fails
        // against a real box.
        for (int32_t i = 0; i < boxes.Count() && size_t(i) < graphics.size(); ++i) {
            EXPECT_EQ(ItemTexts(*boxes.GetItems(i)), std::vector<std::string>{"boxed words"});
            EXPECT_EQ(boxes.GetItems(i)->OwnerPara(), &Para(loaded->Doc, 0));
            const auto* rotating = dynamic_cast<const TDvkGraphicRotate*>(graphics[size_t(i)]);
            EXPECT_EQ(rotating ? rotating->TextBox() : nullptr, boxes.GetItems(i)->TextBox());
        }
        // Whatever the shapes hold, the body keeps only its own two runs.
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"Words around"});
    }
}

// A line that holds a text box becomes the rectangle its end points span.
TEST(VmlTextBoxes, ALineHoldingABoxSpansItsEndPoints) {
    // From 40pt,20pt to 10pt,50pt: left is the smaller x, 10, top the smaller y, 20, width 40 − 10
    // = 30 and height 50 − 20 = 30; the style's width of 500pt plays no part.
    auto loaded = LoadShape("<v:line from=\"40pt,20pt\" to=\"10pt,50pt\" style=\"width:500pt\">" +
                            TextBox(P(R("x"))) + "</v:line>");
    auto& rect = OnlyGraphic<TDvkGraphicRectangle>(*loaded);
    EXPECT_DOUBLE_EQ(rect.FPosLeft, 10);
    EXPECT_DOUBLE_EQ(rect.FPosTop, 20);
    EXPECT_DOUBLE_EQ(rect.Width(), 30);
    EXPECT_DOUBLE_EQ(rect.Height(), 30);
    EXPECT_EQ(OnlyTextBox(*loaded).TextBox(), rect.TextBox());
}

// A group's template keeps its own word on arrows: the picture's template, or its lack, does not change it.
TEST(VmlTextBoxes, AGroupsTemplateAllowsArrowsByItsOwnPath) {
    // Only the group holds a template, and it sets arrowok; with no template at the picture level
    // the shape type read through the group must still allow arrows.
    const std::string arrowType =
        "<v:shapetype id=\"t1\" path=\"m,l,100,100xe\"><v:path arrowok=\"t\"/></v:shapetype>";
    const std::string box = TextBox(P(R("x")));
    auto loaded =
        LoadShape("<v:group>" + arrowType + "<v:shape type=\"#t1\">" + box + "</v:shape></v:group>");
    auto& shape = OnlyGraphic<TDvkGraphicShape>(*loaded);
    ASSERT_NE(shape.ShapeType(), nullptr);
    EXPECT_TRUE(shape.ShapeType()->FArrowsOk);
}

// Text boxes nested past the bound, or tables in text boxes past it together, end the load with a clear
// message instead of exhausting the stack.
TEST(VmlTextBoxes, NestingIsBounded) {
    // Each pass wraps the previous body in a rect's text box inside a new paragraph, kMaxNesting +
    // 2 levels in all, past the bound.
    std::string boxes = P(R("core"));
    for (int i = 0; i < kMaxNesting + 2; ++i)
        boxes = P(Pict("<v:rect>" + TextBox(boxes) + "</v:rect>"));
    // Each pass adds both a text box and a table, so about half as many passes reach the bound
    // when the two kinds count together.
    std::string mixed = P(R("core"));
    for (int i = 0; i < kMaxNesting / 2 + 2; ++i)
        mixed = P(Pict("<v:rect>" + TextBox("<w:tbl><w:tr><w:tc>" + mixed + "</w:tc></w:tr></w:tbl>") +
                       "</v:rect>"));
    // Each body must throw an Exception whose message holds "more than 64 levels deep"; a load
    // that returns records a failure, and any other exception type escapes the catch and fails the
    // test.
    for (const std::string& body : {boxes, mixed}) {
        try {
            LoadBody(body);
            ADD_FAILURE() << "the load went through";
        } catch (const Exception& error) {
            EXPECT_NE(ToUtf8(error.Message()).find("more than 64 levels deep"), std::string::npos)
                << ToUtf8(error.Message());
        }
    }
}

// Headers and notes keep their text boxes, anchored in their own paragraphs; a comment is read for its
// text only, and a part that cannot be read takes its text boxes with it.
TEST(VmlTextBoxes, BoxesOutsideTheBody) {
    // Tables nested kMaxNesting + 2 deep, used only to make the header part fail after its text
    // box has been read.
    std::string deep;
    for (int i = 0; i < kMaxNesting + 2; ++i)
        deep = "<w:tbl><w:tr><w:tc>" + deep + P(R("x")) + "</w:tc></w:tr></w:tbl>";
    const std::string box = Pict("<v:rect>" + TextBox(P(R("boxed"))) + "</v:rect>");
    const std::string headerRef =
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>";
    // The body refers to comment 3 and footnote 1 and carries a default header reference; each of
    // the three parts holds the same boxed rect.
    DocxParts parts;
    parts.body = P("<w:commentRangeStart w:id=\"3\"/>" + R("body") + "<w:commentRangeEnd w:id=\"3\"/>" +
                   "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +
                 headerRef;
    AddPart(parts, "rIdH", "header", "header1.xml", Wrap("hdr", P(R("head") + box)));
    AddPart(parts, "rIdN", "footnotes", "footnotes.xml",
            Wrap("footnotes", "<w:footnote w:id=\"1\">" + P("<w:r><w:footnoteRef/></w:r>" + R("note") + box) +
                                  "</w:footnote>"));
    AddPart(parts, "rIdC", "comments", "comments.xml",
            Wrap("comments", "<w:comment w:id=\"3\">" + P(R("remark") + box) + "</w:comment>"));
    auto loaded = LoadPackage(parts.Bytes());
    const TDvkLogDocEditor& doc = loaded->Doc;
    const TDvkLogDocEditors& boxes = *doc.TextBoxes();
    // Two boxes, not three: the comment keeps only its text, and the footnote's box comes first in
    // the list, then the header's.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.GetItems(0)->OwnerPara(), &Para(*doc.Footnotes(), 0));
    ASSERT_NE(doc.Headers()->Default_(), nullptr);
    EXPECT_EQ(boxes.GetItems(1)->OwnerPara(), &Para(*doc.Headers()->Default_(), 0));
    for (int32_t i = 0; i < boxes.Count(); ++i)
        EXPECT_EQ(ItemTexts(*boxes.GetItems(i)), std::vector<std::string>{"boxed"});
    EXPECT_EQ(ItemTexts(doc), std::vector<std::string>{"body"});
    ASSERT_EQ(doc.Comments()->Count(), 1);
    // FText holds the comment's paragraph text, "remark", with nothing from the box.
    EXPECT_EQ(doc.Comments()->GetItems(0)->FText, std::vector<UString>{u"remark"});

    // The same header, unreadable after its text box.
    DocxParts broken;
    // The header's box comes before the too-deep table, yet the failed header leaves nothing
    // behind: no default header and no sub-document.
    broken.body = P(R("body")) + headerRef;
    AddPart(broken, "rIdH", "header", "header1.xml", Wrap("hdr", P(R("head") + box) + deep));
    auto skipped = LoadPackage(broken.Bytes());
    EXPECT_EQ(skipped->Doc.Headers()->Default_(), nullptr);
    EXPECT_EQ(skipped->Doc.TextBoxes()->Count(), 0);
}

// ---- shapes ----

TEST(VmlShapes, EachElementMakesItsKindOfShape) {
    // A type of 0 means no graphic at all; an o:hr of "true" is not taken as set, a type without
    // "#" names no template, and when a w:pict holds two shapes only the last counts, even when
    // the last makes no graphic.
    const struct {
        const char* name;
        std::string vml;
        int type; // TDvkGraphicObj::Type_(); 0: no shape
    } cases[] = {
        {"line", "<v:line from=\"0,0\" to=\"10pt,10pt\"/>", 1},
        {"oval", "<v:oval/>", 9},
        {"rectangle", "<v:rect/>", 6},
        {"horizontal rule", "<v:rect o:hr=\"t\"/>", 7},
        {"not quite a horizontal rule", "<v:rect o:hr=\"true\"/>", 6},
        {"rounded rectangle", "<v:roundrect/>", 8},
        {"shape with a path of its own", "<v:shape path=\"m,l,100,100xe\" coordsize=\"100,100\"/>", 3},
        {"shape of a template", kTextBoxType + "<v:shape type=\"#_x0000_t202\"/>", 3},
        {"shape of an unknown template", "<v:shape type=\"#_x0000_t75\" path=\"m,l,100,100xe\"/>", 0},
        {"shape naming its template without #", kTextBoxType + "<v:shape type=\"_x0000_t202\"/>", 0},
        {"bare shape", "<v:shape/>", 0},
        {"arc", "<v:arc startangle=\"0\" endangle=\"90\"/>", 0},
        {"curve", "<v:curve from=\"0,0\" to=\"10,10\"/>", 0},
        {"polyline", "<v:polyline points=\"0,0 10,10\"/>", 0},
        {"image", "<v:image src=\"a.png\"/>", 0},
        {"rectangle, then oval: the last one", "<v:rect/><v:oval/>", 9},
        {"oval, then a bare shape: the last one", "<v:oval/><v:shape/>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadShape(c.vml);
        const std::vector<TDvkGraphicObj*> graphics = Graphics(Para(loaded->Doc, 0));
        // ASSERT ends the case on a wrong count, so front() is read only when exactly one graphic
        // exists.
        ASSERT_EQ(graphics.size(), c.type ? 1u : 0u);
        if (c.type) {
            EXPECT_EQ(graphics.front()->Type_(), c.type);
        }
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"Words around"});
    }
}

TEST(VmlShapes, ALineSpansFromItsStartToItsEnd) {
    // From 10,20 to 40,5: left and top are the start point, 10 and 20, not the smaller values,
    // while width 40 − 10 = 30 and height 20 − 5 = 15 are distances; the style's width and
    // rotation do not change the size, and position:absolute gives in-front wrap.
    auto loaded = LoadShape("<v:line from=\"10pt,20pt\" to=\"40pt,5pt\" strokeweight=\"2pt\" "
                            "style=\"position:absolute;width:500pt;rotation:45\"/>");
    auto& line = OnlyGraphic<TDvkGraphicLine>(*loaded);
    EXPECT_DOUBLE_EQ(line.FPosLeft, 10);
    EXPECT_DOUBLE_EQ(line.FPosTop, 20);
    EXPECT_DOUBLE_EQ(line.Width(), 30); // its ends decide, not its style
    EXPECT_DOUBLE_EQ(line.Height(), 15);
    EXPECT_DOUBLE_EQ(line.FStrokeWeight, 2);
    EXPECT_EQ(line.FWrap, TDvkGrObjWrap::agowInFront);
}

TEST(VmlShapes, AHorizontalRuleStandsInTheLine) {
    // The rule is expected inline with in-line wrap although its style says position:absolute;
    // stroked="f" clears FStroked and fillcolor #a0a0a0 gives 0xA0A0A0.
    auto loaded = LoadShape("<v:rect style=\"position:absolute;width:0;height:1.5pt\" o:hralign=\"center\" "
                            "o:hrstd=\"t\" o:hr=\"t\" fillcolor=\"#a0a0a0\" stroked=\"f\"/>");
    auto& rule = OnlyGraphic<TDvkGraphicHorizLine>(*loaded);
    EXPECT_TRUE(IsInline(Para(loaded->Doc, 0), rule));
    EXPECT_EQ(rule.FWrap, TDvkGrObjWrap::agowInLine);
    EXPECT_EQ(rule.FAlign, TDvkGrObjHorizAlignmentType::agohatCentered);
    EXPECT_TRUE(rule.FIsFullWidth);
    EXPECT_FALSE(rule.FStroked);
    EXPECT_EQ(rule.FFillColor, 0xA0A0A0u);
    EXPECT_DOUBLE_EQ(rule.Height(), 1.5);
    // "right" and "left" map directly; an empty o:hralign falls back to left.
    for (const auto& [align, expected] : {std::pair{"right", TDvkGrObjHorizAlignmentType::agohatRight},
                                          std::pair{"left", TDvkGrObjHorizAlignmentType::agohatLeft},
                                          std::pair{"", TDvkGrObjHorizAlignmentType::agohatLeft}}) {
        auto other = LoadShape(std::string("<v:rect o:hr=\"t\" o:hralign=\"") + align + "\"/>");
        EXPECT_EQ(OnlyGraphic<TDvkGraphicHorizLine>(*other).FAlign, expected) << align;
    }
}

TEST(VmlShapes, RoundedRectangleKeepsItsArcSize) {
    // arcsize "25%" is stored as the fraction 0.25.
    auto loaded = LoadShape("<v:roundrect arcsize=\"25%\" style=\"width:10pt\"/>");
    EXPECT_DOUBLE_EQ(OnlyGraphic<TDvkGraphicRoundRect>(*loaded).ArcSize(), 0.25);
}

TEST(VmlShapes, WrapFollowsStyleAndWrapElement) {
    // With no style the model's in-front default stays; a size alone gives in-line;
    // position:absolute gives in front; a negative z-index gives behind even without position; a
    // w10:wrap of square, tight, through or topAndBottom gives paragraph-left, and paragraph-right
    // only with mso-wrap-style set and either right alignment or placement near the right edge, as
    // 400pt + 100pt = 500 of the page's 612 points. Absolute placement against text and line gives
    // in-line even with square wrap, while char with page gives in front.
    const struct {
        const char* name;
        const char* style;
        const char* wrap; // w10:wrap type; none when empty
        TDvkGrObjWrap expected;
    } cases[] = {
        {"no style: in front, as the model has it", "", "", TDvkGrObjWrap::agowInFront},
        {"sized only", "width:10pt;height:10pt", "", TDvkGrObjWrap::agowInLine},
        {"positioned", "position:absolute;width:10pt", "", TDvkGrObjWrap::agowInFront},
        {"positioned behind the text", "position:absolute;z-index:-251658240", "", TDvkGrObjWrap::agowBehind},
        {"behind without position", "z-index:-1", "none", TDvkGrObjWrap::agowBehind},
        {"square", "position:absolute", "square", TDvkGrObjWrap::agow_ParaLeft},
        {"tight", "position:absolute", "tight", TDvkGrObjWrap::agow_ParaLeft},
        {"through", "position:absolute", "through", TDvkGrObjWrap::agow_ParaLeft},
        {"top and bottom", "position:absolute", "topAndBottom", TDvkGrObjWrap::agow_ParaLeft},
        {"square, aligned right", "mso-wrap-style:square;mso-position-horizontal:right", "square",
         TDvkGrObjWrap::agow_ParaRight},
        {"square, aligned right, no wrap style", "mso-position-horizontal:right", "square",
         TDvkGrObjWrap::agow_ParaLeft},
        {"square, centred", "mso-wrap-style:square;mso-position-horizontal:center", "square",
         TDvkGrObjWrap::agow_ParaLeft},
        {"square, placed near the right edge", "mso-wrap-style:square;margin-left:400pt;width:100pt",
         "square", TDvkGrObjWrap::agow_ParaRight},
        {"square, placed near the left edge", "mso-wrap-style:square;margin-left:10pt;width:100pt", "square",
         TDvkGrObjWrap::agow_ParaLeft},
        {"placed absolutely against the text",
         "position:absolute;mso-position-horizontal:absolute;"
         "mso-position-horizontal-relative:text;mso-position-vertical:absolute;mso-position-vertical-"
         "relative:line",
         "square", TDvkGrObjWrap::agowInLine},
        {"placed absolutely against the text horizontally only",
         "position:absolute;mso-position-horizontal:absolute;"
         "mso-position-horizontal-relative:char;mso-position-vertical:absolute;mso-position-vertical-"
         "relative:page",
         "", TDvkGrObjWrap::agowInFront},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds an oval with an optional style attribute and an optional w10:wrap child; empty
        // strings in the table leave each out.
        std::string vml = "<v:oval";
        if (*c.style) vml += std::string(" style=\"") + c.style + "\"";
        vml += ">";
        if (*c.wrap) vml += std::string("<w10:wrap type=\"") + c.wrap + "\"/>";
        auto loaded = LoadShape(vml + "</v:oval>");
        auto& oval = OnlyGraphic<TDvkGraphicEllipse>(*loaded);
        EXPECT_EQ(oval.FWrap, c.expected);
        // Inline placement must agree with the wrap: only in-line wrap puts the oval in a run of
        // the paragraph.
        EXPECT_EQ(IsInline(Para(loaded->Doc, 0), oval), c.expected == TDvkGrObjWrap::agowInLine);
    }
}

TEST(VmlShapes, StyleGivesSizePositionAndRelations) {
    // Units are read per value: margin-left 36pt stays 36, margin-top 1in and height 72pt both
    // give 72, width 2in gives 144; percentages are in tenths of a percent, so 400 gives 0.4 and
    // 200 gives 0.2; rotation 30 stays in degrees.
    auto loaded = LoadShape(
        "<v:rect style=\"position:absolute;margin-left:36pt;margin-top:1in;width:2in;height:72pt;"
        "mso-position-horizontal:center;mso-position-horizontal-relative:margin;mso-position-vertical:top;"
        "mso-position-vertical-relative:page;mso-width-percent:400;mso-height-percent:200;"
        "mso-width-relative:margin;mso-height-relative:page;z-index:5;rotation:30\"/>");
    auto& rect = OnlyGraphic<TDvkGraphicRectangle>(*loaded);
    EXPECT_DOUBLE_EQ(rect.FPosLeft, 36);
    EXPECT_DOUBLE_EQ(rect.FPosTop, 72);
    EXPECT_DOUBLE_EQ(rect.Width(), 144);
    EXPECT_DOUBLE_EQ(rect.Height(), 72);
    EXPECT_EQ(rect.FHorizPosType, TDvkGrObjPositionType::agoptAlignment);
    EXPECT_EQ(rect.FHorizPos, TDvkGrObjHorizPos::agohpCenter);
    EXPECT_EQ(rect.FHorizPosRel, TDvkGrObjHorizPosRelative::agohprMargin);
    EXPECT_EQ(rect.FVertPosType, TDvkGrObjPositionType::agoptAlignment);
    EXPECT_EQ(rect.FVertPos, TDvkGrObjVertPos::agovpTop);
    EXPECT_EQ(rect.FVertPosRel, TDvkGrObjVertPosRelative::agovprPage);
    EXPECT_DOUBLE_EQ(rect.FPercentWidth, 0.4);
    EXPECT_DOUBLE_EQ(rect.FPercentHeight, 0.2);
    EXPECT_EQ(rect.FWidthRel, TDvkGrObjWidthRelative::agowrMargin);
    EXPECT_EQ(rect.FHeightRel, TDvkGrObjHeightRelative::agohrPage);
    EXPECT_EQ(rect.FZIndex, 5);
    EXPECT_DOUBLE_EQ(rect.Angle(), 30); // degrees as written

    // mso-left-percent 250 gives 0.25 and mso-top-percent 100 gives 0.1, making both position
    // types percent even though mso-position-horizontal:right is also given, which FHorizPos still
    // records.
    auto percent = LoadShape("<v:rect style=\"position:absolute;mso-left-percent:250;mso-top-percent:100;"
                             "mso-position-horizontal:right\"/>");
    auto& placed = OnlyGraphic<TDvkGraphicRectangle>(*percent);
    EXPECT_EQ(placed.FHorizPosType, TDvkGrObjPositionType::agoptPercent);
    EXPECT_DOUBLE_EQ(placed.FPercentLeft, 0.25);
    EXPECT_EQ(placed.FVertPosType, TDvkGrObjPositionType::agoptPercent);
    EXPECT_DOUBLE_EQ(placed.FPercentTop, 0.1);
    EXPECT_EQ(placed.FHorizPos, TDvkGrObjHorizPos::agohpRight);
}

TEST(VmlShapes, StrokeFillLinkAndTitle) {
    // A named fill colour, and a hex stroke colour followed by a bracketed index; a stroke weight
    // of 0.5mm becomes 0.5 × 72 / 25.4 ≈ 1.417 points, and linestyle thickBetweenThin maps to a
    // triple compound line.
    auto loaded = LoadShape("<v:rect fillcolor=\"Navy\" strokecolor=\"#00ff00 [3]\" strokeweight=\"0.5mm\" "
                            "href=\"https://example.com\" title=\"Tip\"><v:stroke dashstyle=\"longDash\" "
                            "linestyle=\"thickBetweenThin\"/></v:rect>");
    auto& rect = OnlyGraphic<TDvkGraphicRectangle>(*loaded);
    EXPECT_EQ(rect.FFillColor, 0x000080u);
    EXPECT_EQ(rect.FStrokeColor, 0x00FF00u);
    EXPECT_NEAR(rect.FStrokeWeight, 0.5 * 72 / 25.4, 1e-9);
    EXPECT_TRUE(rect.FStroked);
    EXPECT_EQ(rect.FURL, u"https://example.com");
    EXPECT_EQ(rect.FTitle, u"Tip");
    EXPECT_EQ(rect.FLineDashStyle, TDvkGrLineDashStyle::agldsLongDash);
    EXPECT_EQ(rect.FLineStyle, TDvkGrCompoundLineStyle::agclsTriple);

    // dashstyle "1 1" reads as dot alone but as dash-dot when endcap is round; shortDot gives
    // solid, and linestyle single, or none, gives a single line.
    const struct {
        const char* stroke;
        TDvkGrLineDashStyle dash;
        TDvkGrCompoundLineStyle line;
    } cases[] = {
        {"dashstyle=\"1 1\" endcap=\"round\"", TDvkGrLineDashStyle::agldsDashDot,
         TDvkGrCompoundLineStyle::agclsSingle},
        {"dashstyle=\"1 1\"", TDvkGrLineDashStyle::agldsDot, TDvkGrCompoundLineStyle::agclsSingle},
        {"dashstyle=\"dash\" linestyle=\"thinThin\"", TDvkGrLineDashStyle::agldsDash,
         TDvkGrCompoundLineStyle::agclsDouble},
        {"dashstyle=\"dashDot\" linestyle=\"thinThick\"", TDvkGrLineDashStyle::agldsDashDot,
         TDvkGrCompoundLineStyle::agclsThinThick},
        {"dashstyle=\"longDashDotDot\" linestyle=\"thickThin\"", TDvkGrLineDashStyle::agldsLongDashDotDot,
         TDvkGrCompoundLineStyle::agclsThickThin},
        {"dashstyle=\"shortDot\" linestyle=\"single\"", TDvkGrLineDashStyle::agldsSolid,
         TDvkGrCompoundLineStyle::agclsSingle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stroke);
        auto other = LoadShape(std::string("<v:oval><v:stroke ") + c.stroke + "/></v:oval>");
        auto& oval = OnlyGraphic<TDvkGraphicEllipse>(*other);
        EXPECT_EQ(oval.FLineDashStyle, c.dash);
        EXPECT_EQ(oval.FLineStyle, c.line);
    }
}

TEST(VmlShapes, GeneralShapeReadsArrowsWatermarkTextPathAndAlt) {
    // The first shape's id together with its text path is expected to mark a watermark; its alt
    // text splits into title "Draft mark" and description "Across the page", and its start arrow
    // keeps diamond, long and wide.
    auto loaded = LoadShape(
        "<v:shape id=\"PowerPlusWaterMarkObject357476642\" path=\"m,l,100,100xe\" style=\"width:10pt\" "
        "alt=\"Title: Draft mark - Description: Across the page\"><v:stroke startarrow=\"diamond\" "
        "startarrowlength=\"long\" startarrowwidth=\"wide\" endarrow=\"arrow\" endarrowlength=\"huge\"/>"
        "<v:textpath style=\"font-family:&quot;Calibri&quot;\" string=\"DRAFT COPY\"/></v:shape>");
    auto& shape = OnlyGraphic<TDvkGraphicShape>(*loaded);
    EXPECT_TRUE(shape.FIsWatermark);
    EXPECT_EQ(shape.FTextPath, u"DRAFT COPY");
    EXPECT_EQ(shape.FTitle, u"Draft mark");
    EXPECT_EQ(shape.FDescription, u"Across the page");
    ASSERT_NE(shape.StartArrow(), nullptr);
    EXPECT_EQ(shape.StartArrow()->FHead, TDvkGraphicArrowHead::agahDiamond);
    EXPECT_EQ(shape.StartArrow()->FLength, TDvkGraphicArrowLength::agalLong);
    EXPECT_EQ(shape.StartArrow()->FWidth, TDvkGraphicArrowWidth::agawWide);
    ASSERT_NE(shape.EndArrow(), nullptr); // names it does not know give the first of each list
    EXPECT_EQ(shape.EndArrow()->FHead, TDvkGraphicArrowHead::agahNone);
    EXPECT_EQ(shape.EndArrow()->FLength, TDvkGraphicArrowLength::agalShort);
    EXPECT_EQ(shape.EndArrow()->FWidth, TDvkGraphicArrowWidth::agawNarrow);
    // The text of a text path is no run text: only the paragraph's own words count.
    EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 2);

    // Same start of id but no text path and no v:stroke: not a watermark, and neither arrow
    // exists.
    auto plain = LoadShape("<v:shape id=\"PowerPlusWaterMark\" path=\"m,l,1,1xe\"/>");
    auto& other = OnlyGraphic<TDvkGraphicShape>(*plain);
    EXPECT_FALSE(other.FIsWatermark);
    EXPECT_EQ(other.StartArrow(), nullptr);
    EXPECT_EQ(other.EndArrow(), nullptr);
}

// A template's formulas, handles, adjust values and path go into a shape type of the root; the first
// template of an id serves every shape that names it.
TEST(VmlShapes, TemplatesBecomeShapeTypes) {
    // The template has adjust values 16200 and 5400, two formulas and three handles; the first
    // handle sets invx and switch, the second writes invy as "false".
    const std::string type =
        "<v:shapetype id=\"_x0000_t15\" coordsize=\"21600,21600\" o:spt=\"15\" adj=\"16200,5400\" "
        "path=\"m@0,l,,,21600@0,21600,21600,10800xe\" filled=\"t\"><v:stroke joinstyle=\"miter\"/>"
        "<v:formulas><v:f eqn=\"val #0\"/><v:f eqn=\"prod #0 1 2\"/></v:formulas>"
        "<v:path gradientshapeok=\"t\" o:connecttype=\"custom\" o:connectlocs=\"@1,0;0,10800\" "
        "textboxrect=\"0,0,10800,21600;0,0,16200,21600\" arrowok=\"t\"/>"
        "<v:handles><v:h position=\"#0,topLeft\" xrange=\"0,21600\" invx=\"t\" switch=\"t\"/>"
        "<v:h position=\"topLeft,#1\" invy=\"false\"/><v:h position=\"#2,#2\"/></v:handles></v:shapetype>";
    // A second template with the same id but another coordsize is not read into a new type: the
    // shape after it shares the first template's shape type object.
    const std::string second = "<v:shapetype id=\"_x0000_t15\" coordsize=\"100,100\"/>";
    auto loaded = LoadBody(P(Pict(type + "<v:shape type=\"#_x0000_t15\" adj=\"1000\" style=\"width:1pt\"/>") +
                             Pict(second + "<v:shape type=\"#_x0000_t15\" style=\"width:1pt\"/>")));
    const std::vector<TDvkGraphicObj*> graphics = Graphics(Para(loaded->Doc, 0));
    ASSERT_EQ(graphics.size(), 2u);
    auto* first = dynamic_cast<TDvkGraphicShape*>(graphics[0]);
    auto* later = dynamic_cast<TDvkGraphicShape*>(graphics[1]);
    ASSERT_TRUE(first && later);
    EXPECT_EQ(later->ShapeType(), first->ShapeType());
    const TDvkShapeType& shapeType = *first->ShapeType();
    EXPECT_EQ(shapeType.Id(), u"_x0000_t15");
    EXPECT_EQ(shapeType.CoordsWidth(), 21600);
    EXPECT_EQ(shapeType.CoordsHeight(), 21600);
    EXPECT_EQ(shapeType.FormulaCount(), 2);
    EXPECT_TRUE(shapeType.FFilled);
    EXPECT_GT(shapeType.Path().Count(), 0);
    auto& handles = const_cast<TDvkShapeType&>(shapeType).Handles();
    ASSERT_EQ(handles.Count(), 3);
    EXPECT_TRUE(handles.GetItems(0)->FInvX);
    EXPECT_TRUE(handles.GetItems(0)->FSwitchXY);
    EXPECT_FALSE(handles.GetItems(1)->FInvY);
    // Two adjust values of its own, and as many as it has handles: the third is the coordinate width.
    ASSERT_EQ(shapeType.Adjust().Count(), 3);
    EXPECT_EQ(shapeType.Adjust().GetItems(0), 16200);
    EXPECT_EQ(shapeType.Adjust().GetItems(2), 21600);
    // The shape starts from the template's values and takes its own.
    ASSERT_NE(first->Adjust(), nullptr);
    // The shape's adj of 1000 replaces only the first value, so its list reads 1000 and then the
    // template's 5400.
    EXPECT_EQ(first->Adjust()->GetItems(0), 1000);
    EXPECT_EQ(first->Adjust()->GetItems(1), 5400);

    // A path of its own with coordsize 100,200 gives a generated type of height 200; with no
    // arrowok anywhere, FArrowsOk stays false.
    auto own = LoadShape("<v:shape path=\"m,l,100,100xe\" coordsize=\"100,200\"/>");
    const TDvkShapeType* ownType = OnlyGraphic<TDvkGraphicShape>(*own).ShapeType();
    ASSERT_NE(ownType, nullptr);
    EXPECT_EQ(ownType->Id(), u"DvkDvkDvk_1");
    EXPECT_EQ(ownType->CoordsHeight(), 200);
    EXPECT_FALSE(ownType->FArrowsOk);

    // Arrows are allowed on a shape whose picture holds a template that allows them.
    auto arrows = LoadShape(type + "<v:shape type=\"#_x0000_t15\"/>");
    EXPECT_TRUE(OnlyGraphic<TDvkGraphicShape>(*arrows).ShapeType()->FArrowsOk);
}

// A picture's v:imagedata finds the picture of its relationship, in a w:pict as in a w:object; the text
// box of an object is never read, whatever runs it holds.
TEST(VmlShapes, PicturesOfPicturesAndObjects) {
    // A tiny PNG is added under relationship rIdImg; the shapes of both the w:pict and the
    // w:object name it by r:id and must resolve to one TDvkPicture.
    DocxParts parts;
    AddImagePart(parts, "rIdImg", "image1.png", TinyPng(20, 10));
    const std::string pictureType =
        "<v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" o:preferrelative=\"t\" "
        "path=\"m@4@5l@4@11@9@11@9@5xe\" filled=\"f\" stroked=\"f\"><v:stroke joinstyle=\"miter\"/>"
        "<v:formulas><v:f eqn=\"if lineDrawn pixelLineWidth 0\"/><v:f eqn=\"sum @0 1 0\"/></v:formulas>"
        "<v:path o:extrusionok=\"f\" gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
        "<o:lock v:ext=\"edit\" aspectratio=\"t\"/></v:shapetype>";
    const std::string picture =
        "<v:shape id=\"_x0000_i1025\" type=\"#_x0000_t75\" style=\"width:72pt;height:36pt\">"
        "<v:imagedata r:id=\"rIdImg\" o:title=\"\"/>";
    // The object's shape holds a text box with bold, italic, sized words and an insertion; none of
    // it may become a sub-document or body words.
    parts.body = P(Pict(pictureType + picture + "</v:shape>")) +
                 P("<w:r><w:object w:dxaOrig=\"1440\" w:dyaOrig=\"720\">" + picture +
                   TextBox(P("<w:r><w:rPr><w:b/><w:i/><w:sz w:val=\"40\"/></w:rPr><w:t>bold words</w:t></w:r>"
                             "<w:ins w:id=\"1\" w:author=\"A\"><w:r><w:t>inserted</w:t></w:r></w:ins>")) +
                   "</v:shape><o:OLEObject Type=\"Embed\" ProgID=\"Equation.3\" ShapeID=\"_x0000_i1025\" "
                   "r:id=\"rId6\"/></w:object></w:r>");
    auto loaded = LoadPackage(parts.Bytes());
    // The picture is looked up by its target path inside the package, media/image1.png.
    const TDvkPicture* image = loaded->Doc.Pictures()->FindByTarget(u"media/image1.png");
    ASSERT_NE(image, nullptr);
    // Both paragraphs must give one inline general shape pointing at the image, with the size its
    // style gives, 72 by 36 points.
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TDvkLogPara& para = Para(loaded->Doc, i);
        const std::vector<TDvkGraphicObj*> graphics = Graphics(para);
        ASSERT_EQ(graphics.size(), 1u);
        auto* shape = dynamic_cast<TDvkGraphicShape*>(graphics.front());
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(IsInline(para, *shape));
        EXPECT_EQ(shape->FPicture, image);
        EXPECT_DOUBLE_EQ(shape->Width(), 72);
        EXPECT_DOUBLE_EQ(shape->Height(), 36);
    }
    // No sub-document and zero words: neither paragraph has text of its own, and the object's box
    // is never read.
    EXPECT_EQ(loaded->Doc.TextBoxes()->Count(), 0);
    EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 0);
}

// A shape inside an insertion carries the insertion, as any run does.
TEST(VmlShapes, InlineShapesTakeTheirTrackChange) {
    // The w:pict run sits inside a w:ins, and the rect is sized only, which the wrap table shows
    // as inline.
    auto loaded =
        LoadBody(P("<w:ins w:id=\"1\" w:author=\"A\">" + Pict("<v:rect style=\"width:5pt\"/>") + "</w:ins>"));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    // The shape's run is the paragraph's only item, and it carries an insertion revision like any
    // text run.
    ASSERT_EQ(para.Count(), 1);
    ASSERT_NE(para.GetItems(0)->Revision(), nullptr);
    EXPECT_EQ(para.GetItems(0)->Revision()->RevType(), TDvkRevisionType::artInsert);
}

// ---- attribute values ----

TEST(VmlColorToRgb, NamesAndHexadecimalNumbers) {
    // Names match without regard to case and a trailing " [n]" index is dropped; hex after "#" is
    // read as a plain number, so "#f00" gives 0x000F00 and eight digits keep their low six; nine
    // digits, no digits, a sign, a non-hex digit, a leading space, an empty string, "window" and a
    // fill function all give 0.
    const struct {
        const char* text;
        uint32_t rgb;
    } cases[] = {
        {"Red", 0xFF0000},
        {"#00ff00 [3]", 0x00FF00},
        {"window", 0},
        {"black", 0},
        {"white", 0xFFFFFF},
        {"SILVER [1]", 0xC0C0C0},
        {"gray", 0x808080},
        {"maroon", 0x800000},
        {"purple", 0x800080},
        {"fuchsia", 0xFF00FF},
        {"green", 0x008000},
        {"lime", 0x00FF00},
        {"olive", 0x808000},
        {"yellow", 0xFFFF00},
        {"navy", 0x000080},
        {"blue", 0x0000FF},
        {"teal", 0x008080},
        {"aqua", 0x00FFFF},
        {"#A0a0A0", 0xA0A0A0},
        {"#f00", 0x000F00},
        {"#FF00FF00", 0x00FF00},
        {"#123456789", 0},
        {"#", 0},
        {"#-1", 0},
        {"#+1", 0},
        {"#12x", 0},
        {"", 0},
        {" red", 0},
        {"fill darken(118)", 0},
    };
    // The input text is streamed into each failure so a wrong case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(VmlColorToRgb(c.text), c.rgb) << c.text;
}

} // namespace
