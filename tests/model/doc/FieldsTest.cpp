/*
 * Checks the field model in three parts. Simple fields are built from an instruction string: its
 * leading keyword chooses the type, and an instruction starting with '=' builds a formula subtype.
 * Complex fields keep their type, instruction and form data in step. The hyperlink table is tested
 * with its lookups and use counts. Complex fields take a test selection that supplies their plain
 * text and the same-paragraph answer.
 */
#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkParameters.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkSimpleField.h"
#include "tests/model/doc/DocTestSelection.h"

namespace {

TEST(DocSimpleField, KeywordDecidesType) {
    struct Case {
        const char16_t* instr;
        TDvkSimpleFieldType type;
    };
    // After trimming, the keyword is matched whole and without case. A keyword that merely begins
    // with a known one, such as PAGEREF, stays unknown, and so does empty input.
    const Case cases[] = {
        {u"  page  ", TDvkSimpleFieldType::asftPage},
        {u"NUMPAGES \\* Arabic", TDvkSimpleFieldType::asftNumpages},
        {u"SaveDate", TDvkSimpleFieldType::asftSaveDate},
        {u"TOC \\o \"1-3\"", TDvkSimpleFieldType::asftUnknown},
        {u"PAGEREF x", TDvkSimpleFieldType::asftUnknown},
        {u"", TDvkSimpleFieldType::asftUnknown},
    };
    for (const Case& c : cases) {
        auto field = CreateSimpleField(c.instr);
        EXPECT_EQ(field->Type_(), c.type) << ToUtf8(c.instr);
        // None of these instructions starts with '=', so none builds the formula subclass.
        EXPECT_EQ(dynamic_cast<TDvkFormulaField*>(field.get()), nullptr);
    }
    // The stored instruction is kept trimmed.
    EXPECT_EQ(CreateSimpleField(u"  page  ")->InstrText(), u"page");
}

TEST(DocSimpleField, FormulaKeepsFormulaAndMask) {
    // The formula is the trimmed part before the switch. The text after the number switch becomes
    // the mask, with its quotes removed.
    auto field = CreateSimpleField(u" =SUM(ABOVE) \\# \"0.00\" ");
    auto* formula = dynamic_cast<TDvkFormulaField*>(field.get());
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->Type_(), TDvkSimpleFieldType::asftFormula);
    EXPECT_EQ(formula->Formula(), u"=SUM(ABOVE)");
    EXPECT_EQ(formula->Mask(), u"0.00");
    EXPECT_FALSE(formula->IsCompiled());
    const uint8_t tokens[] = {1, 2, 3};
    // Setting token bytes marks the formula compiled. Setting new formula text clears that state,
    // so the tokens must be set again.
    formula->SetPtgs(tokens, 3);
    EXPECT_TRUE(formula->IsCompiled());
    formula->SetFormula(u"=1");
    EXPECT_FALSE(formula->IsCompiled());

    auto plain = CreateSimpleField(u"=2*3");
    EXPECT_EQ(static_cast<TDvkFormulaField*>(plain.get())->Formula(), u"=2*3");
    EXPECT_TRUE(static_cast<TDvkFormulaField*>(plain.get())->Mask().empty());
}

TEST(DocSimpleField, MergeFieldNameForSimpleAndComplex) {
    const UString instr = u"MERGEFIELD \"First Name\" \\* MERGEFORMAT";
    auto simple = CreateSimpleField(instr);
    EXPECT_EQ(simple->Type_(), TDvkSimpleFieldType::asftMergeField);
    EXPECT_EQ(simple->Name(), u"First Name");
    // The quoted name and the format switch each become one parameter, and the value of item 1 is
    // the bare switch word.
    ASSERT_EQ(simple->Params()->Count(), 2);
    EXPECT_EQ(simple->Params()->GetItems(1)->Value(), u"MERGEFORMAT");

    TDvkComplexField complex(std::make_unique<TTestSelection>());
    // The complex field trims the padded instruction and keeps the same unquoted name in FName.
    complex.SetInstrText(u" " + instr + u" ");
    EXPECT_EQ(complex.Type_(), TDvkComplexFieldType::acftMergeField);
    EXPECT_EQ(complex.FName, u"First Name");
    // The keyword with nothing after it yields an empty name.
    EXPECT_EQ(MergeFieldName(u"MERGEFIELD"), u"");
}

TEST(DocSimpleField, AsTextByType) {
    // An unknown field shows its instruction, REF shows its keyword in double angle brackets, and
    // PAGE shows nothing.
    EXPECT_EQ(CreateSimpleField(u"TOC \\o")->AsText(), u"TOC \\o");
    EXPECT_EQ(CreateSimpleField(u"REF bm")->AsText(), u"<<REF>>");
    EXPECT_EQ(CreateSimpleField(u"PAGE")->AsText(), u"");
    EXPECT_FALSE(CreateSimpleField(u"DATE")->AsText().empty());
    auto a = CreateSimpleField(u"AUTHOR");
    TDvkSimpleField b(u"PAGE", TDvkSimpleFieldType::asftPage);
    b.SetLocked(true);
    // Assign copies the type and the lock state from another simple field.
    a->Assign(b);
    EXPECT_EQ(a->Type_(), TDvkSimpleFieldType::asftPage);
    EXPECT_TRUE(a->Locked());
}

TEST(DocComplexField, FormTypesOwnFormData) {
    TDvkComplexField field(std::make_unique<TTestSelection>());
    EXPECT_EQ(field.Type_(), TDvkComplexFieldType::acftUnknown);
    // Asking a field of unknown type for its form data throws.
    EXPECT_THROW(field.AsText(), Exception);
    field.SetType(TDvkComplexFieldType::acftFormText);
    // Choosing a form type writes its keyword, padded with blanks, as the instruction and creates
    // the matching form data.
    EXPECT_EQ(field.InstrText(), u" FORMTEXT ");
    ASSERT_NE(field.AsText(), nullptr);
    EXPECT_FALSE(field.CanBeSimpleField());
    try {
        // Each typed accessor throws, with a message naming the kind expected, when the field
        // holds another kind.
        field.AsCheckBox();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Field is not check box");
    }
    field.SetType(TDvkComplexFieldType::acftFormList);
    EXPECT_EQ(field.AsComboBox()->GetText(), u"");
    // The combo text is the value at the zero-based index FResult: 1 gives "b", and 2 is past the
    // list and gives empty.
    field.AsComboBox()->FValues = {u"a", u"b"};
    field.AsComboBox()->FResult = 1;
    EXPECT_EQ(field.AsComboBox()->GetText(), u"b");
    field.AsComboBox()->FResult = 2;
    EXPECT_EQ(field.AsComboBox()->GetText(), u"");
    // A plain field type frees the form data.
    field.SetType(TDvkComplexFieldType::acftField);
    EXPECT_EQ(field.Data(), nullptr);
    // The instruction still starts with a blank.
    EXPECT_FALSE(field.CanBeSimpleField());
    field.SetInstrText(u"PAGE");
    EXPECT_TRUE(field.CanBeSimpleField());
    try {
        field.AsComboBox();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Field is not combo box");
    }
}

TEST(DocComplexField, CanBeSimpleFieldConditions) {
    struct Case {
        const char* name;
        std::function<void(TDvkComplexField&)> change;
        bool expected;
    };
    // Each case starts from a one-paragraph selection with PAGE as the instruction and changes one
    // property. Form options, a leading blank or a selection spanning two paragraphs rule out the
    // simple form; an empty instruction or a name alone do not.
    const Case cases[] = {
        {"plain PAGE", [](TDvkComplexField&) {}, true},
        {"empty instruction", [](TDvkComplexField& f) { f.SetInstrText(u""); }, true},
        {"leading blank", [](TDvkComplexField& f) { f.SetInstrText(u" PAGE"); }, false},
        {"calc on exit", [](TDvkComplexField& f) { f.FCalcOnExit = true; }, false},
        {"disabled", [](TDvkComplexField& f) { f.FEnabled = false; }, false},
        {"macro", [](TDvkComplexField& f) { f.FExitMacro = u"m"; }, false},
        {"help", [](TDvkComplexField& f) { f.FHelpText = u"h"; }, false},
        {"two paragraphs",
         [](TDvkComplexField& f) { f.SetSelection(std::make_unique<TTestSelection>(false)); }, false},
        {"name only", [](TDvkComplexField& f) { f.FName = u"n"; }, true},
    };
    for (const Case& c : cases) {
        TDvkComplexField field(std::make_unique<TTestSelection>(true, u"7"));
        field.SetInstrText(u"PAGE");
        c.change(field);
        EXPECT_EQ(field.CanBeSimpleField(), c.expected) << c.name;
    }
}

TEST(DocComplexField, HyperlinkInstructionAndPlainText) {
    TDvkComplexField field(std::make_unique<TTestSelection>(true, u"shown"));
    field.SetType(TDvkComplexFieldType::acftFormCheckBox);
    // The HYPERLINK keyword overrides the form type set before. Everything after the keyword goes
    // into FName verbatim, quotes and switches included.
    field.SetInstrText(u" HYPERLINK \"http://x\" \\o \"tip\"");
    EXPECT_EQ(field.Type_(), TDvkComplexFieldType::acftHyperlink);
    EXPECT_EQ(field.FName, u"\"http://x\" \\o \"tip\"");
    EXPECT_EQ(field.Data(), nullptr); // no form data outlives a form type
    // Plain text is read from and written to the selection.
    EXPECT_EQ(field.PlainText(), u"shown");
    field.SetPlainText(u"new");
    EXPECT_EQ(field.PlainText(), u"new");
}

TEST(DocHyperlinks, AddFindAndUniqueBookmark) {
    TDvkHyperlinks links;
    TDvkHyperlink* url = links.Add(u"http://a", TDvkHyperlinkType::ahtURL);
    // AddUniqueBookmark returns an existing entry with the same address, whatever its type; only
    // an address not yet present is added as a bookmark.
    EXPECT_EQ(links.AddUniqueBookmark(u"http://a"), url);
    EXPECT_EQ(url->Type_(), TDvkHyperlinkType::ahtURL);
    TDvkHyperlink* bm = links.AddUniqueBookmark(u"_Toc1");
    EXPECT_EQ(bm->Type_(), TDvkHyperlinkType::ahtBookmark);
    EXPECT_EQ(links.FindByAddress(u"_toc1"), nullptr); // exact comparison

    // Each entry is split at ';' into id and address, and an entry without ';' becomes all
    // address. The table then holds five items, so index 3 is the one with the empty id and 9 is
    // out of range.
    links.Add(std::vector<UString>{u"rId5;http://b", u";http://c", u"http://d"});
    EXPECT_EQ(links.FindById(u"rId5")->Address(), u"http://b");
    EXPECT_EQ(links.GetItems(3)->Id(), u"");
    EXPECT_EQ(links.GetItems(3)->Address(), u"http://c");
    EXPECT_EQ(links.Last()->Address(), u"http://d");
    EXPECT_THROW(links.GetItems(9), Exception);
}

TEST(DocHyperlinks, UseCountsFreeNothing) {
    TDvkHyperlinks links;
    TDvkHyperlink* link = links.Add(u"x", TDvkHyperlinkType::ahtURL);
    // Use and Release only move the count: one use and two releases leave -1, and the link stays
    // in the table.
    link->Use();
    link->Release();
    link->Release();
    EXPECT_EQ(link->RefCount(), -1);
    EXPECT_EQ(links.Count(), 1);
}

} // namespace
