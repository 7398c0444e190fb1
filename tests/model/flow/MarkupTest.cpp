// Form fields, copying documents with bookmarks, watermarks and automatic numbering.
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

using FlowMarkup = FlowDoc;

// Each field is a linked run at the paragraph start that spans 3 runs. A combo box shows the value
// at its default index, so 1 gives "green". Index -1, an empty text field and a check box all show
// four spaces. Comma text "a,b" is split into values.
TEST_F(FlowMarkup, FormFieldsShowTheirDefaults) {
    struct Case {
        const char* name;
        std::function<TDvkComplexField*(TDvkLogPara&)> add;
        const char* shown;
    };
    const std::vector<UString> values = {U("red"), U("green")};
    const std::vector<Case> cases = {
        {"combo box with a default",
         [&](TDvkLogPara& p) { return p.AppendFormFieldComboBox(nullptr, U("c"), values, 1); }, "green"},
        {"combo box without a default",
         [&](TDvkLogPara& p) { return p.AppendFormFieldComboBox(nullptr, U("c"), values, -1); }, "    "},
        {"combo box from comma text",
         [](TDvkLogPara& p) { return p.AppendFormFieldComboBox(nullptr, U("c"), U("a,b"), 0); }, "a"},
        {"empty text field",
         [](TDvkLogPara& p) { return p.AppendFormFieldText(nullptr, U("t"), 10, UString()); }, "    "},
        {"text field", [](TDvkLogPara& p) { return p.AppendFormFieldText(nullptr, U("t"), 10, U("name")); },
         "name"},
        {"check box", [](TDvkLogPara& p) { return p.AppendFormFieldCheckBox(nullptr, U("k"), true); },
         "    "},
    };
    for (const Case& c : cases) {
        TDvkLogPara* p = Body().AppendPara();
        TDvkComplexField* field = c.add(*p);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(S(p->GetPlainText()), c.shown) << c.name;
        EXPECT_EQ(p->CRFirst()->Type_(), TDvkCharRunType::acrtLinked) << c.name;
        EXPECT_EQ(static_cast<TDvkCharRunLinked*>(p->CRFirst())->AsComplex(), field) << c.name;
        EXPECT_EQ(static_cast<TDvkCharRunLinked*>(p->CRFirst())->LinkSpan(), 3) << c.name;
    }
}

TEST_F(FlowMarkup, InsertedFormFieldNeedsARunAtThePosition) {
    TDvkLogPara* empty = Body().AppendPara();
    // Position 1 of a paragraph without runs has no run to insert at, so nothing is added and null
    // is returned.
    EXPECT_EQ(empty->InsertFormFieldText(1, U("t"), 5, U("x")), nullptr);
    EXPECT_EQ(empty->Count(), 0);
    TDvkLogPara* p = Para("ab");
    // Position 2 of "ab" lies before 'b', so the field's shown value "y" lands between the two
    // letters.
    TDvkComplexField* field = p->InsertFormFieldComboBox(2, U("c"), U("x,y"), 1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(S(p->GetPlainText()), "ayb");
    EXPECT_EQ(S(field->PlainText()), "y");
}

TEST_F(FlowMarkup, CopyingADocumentRecreatesItsBookmarks) {
    TDvkLogDocEditor source(TDvkLogDocType::aldtMain, &errors, nullptr);
    source.AppendPara(U("first"));
    source.AppendPara(U("see "))->AppendBookmark(U("target"), U("here"));
    Para("existing");
    // The source paragraphs go after the existing one, so the bookmarked paragraph becomes item 2.
    // The bookmark is re-created in this document's store, with its selection pointing at copied
    // runs.
    doc.Append(source);
    TDvkBookmark* copy = doc.Bookmarks()->Find(U("target"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(S(copy->GetPlainText()), "here");
    auto* sel = static_cast<TDvkFieldSelectionImpl*>(copy->Selection());
    EXPECT_EQ(sel->FFirstPara, Body().GetParas(2));
    EXPECT_EQ(sel->FFirstRun->AsBookmark(), copy);
    EXPECT_EQ(sel->FFirstRun->LinkedNext(), sel->FLastRun);
}

TEST_F(FlowMarkup, WatermarkIsAShapeOnTheFirstParagraph) {
    Para("text");
    EXPECT_EQ(S(doc.Watermark()), "");
    doc.SetWatermark(U("DRAFT"));
    EXPECT_EQ(S(doc.Watermark()), "DRAFT");
    // A second watermark replaces the first, leaving a single graphic on the first paragraph.
    doc.SetWatermark(U("COPY"));
    EXPECT_EQ(S(doc.Watermark()), "COPY");
    EXPECT_EQ(Body().GetParas(0)->Graphics()->Count(), 1);
}

TEST_F(FlowMarkup, AutomaticNumberingOfNewParagraphs) {
    TDvkParaStyle* listStyle = doc.Styles()->AddPara(U("ListParagraph"), U("List Paragraph"));
    Para("plain");
    // While bullets are on, each new paragraph gets the same numbering and the "ListParagraph"
    // style.
    doc.BeginBullet();
    TDvkLogPara* bullet = Body().AppendPara();
    ASSERT_NE(bullet->PAPX()->Numbering(), nullptr);
    EXPECT_EQ(bullet->PAPX()->ParaStyle(), listStyle);
    TDvkLogPara* next = Body().AppendPara();
    EXPECT_EQ(next->PAPX()->Numbering(), bullet->PAPX()->Numbering());
    doc.EndBulletNumbering();
    // After numbering ends, a paragraph that follows a bulleted one inherits neither numbering,
    // style nor left indent.
    TDvkLogPara* after = Body().AppendPara();
    EXPECT_EQ(after->PAPX()->Numbering(), nullptr);
    EXPECT_EQ(after->PAPX()->ParaStyle(), nullptr);
    EXPECT_EQ(after->PAPX()->IndentLeft(), 0);
}

TEST_F(FlowMarkup, TableOfContentsEntriesPointAtBookmarks) {
    TDvkLogPara* toc = Body().AddTOCItem(UString(), U("Chapter"));
    TDvkCharRunInstrText* instr = toc->Runs().FindInstrText(u" PAGEREF");
    ASSERT_NE(instr, nullptr);
    // The reference adds a bookmark named by the PAGEREF field's id. A paragraph without such a
    // field gets no reference, and null is returned.
    TDvkLogPara* after = Body().AddTOCReference(toc, UString(), U("Chapter"));
    ASSERT_NE(after, nullptr);
    EXPECT_NE(doc.Bookmarks()->Find(instr->InstrId()), nullptr);
    EXPECT_EQ(Body().AddTOCReference(Para("no field"), UString(), U("x")), nullptr);
}

} // namespace
