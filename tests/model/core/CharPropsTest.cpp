/*
 * Tests character property bags, which store only the properties set on them and answer every
 * other property from the master they were built with. Font names look one step into a character
 * style, while the Styled getters walk the whole based-on chain. Inline format codes can set
 * properties from text. Master Clear, Assign and Merge each keep or skip particular fields. The
 * bag stack saves and restores bags by copy.
 */
#include "component/model/core/DvkCHP.h"

#include <gtest/gtest.h>

#include "tests/model/core/FakeStyles.h"

namespace {

// Each test gets fresh masters, whose defaults the tests rely on (Arial, size 10), and an empty
// bag tied to the character master.
class CharPropsTest : public ::testing::Test {
protected:
    Masters m;
    TDvkCHPX bag{&m.chp};
};

// The bag reads the master each time it is asked. Bold and the Ascii font set on the master after
// the bag was made show through, while the bag itself still stores nothing.
TEST_F(CharPropsTest, EmptyBagAnswersTheMaster) {
    EXPECT_EQ(bag.FontName(), u"Arial");
    EXPECT_EQ(bag.EastAsia(), u"Arial");
    EXPECT_EQ(bag.Size(), 10.0);
    EXPECT_EQ(bag.HighlightColor(), TDvkHighlighColor::ahcNone);
    EXPECT_EQ(bag.FillColor(), 0xFF000000u);
    EXPECT_EQ(bag.Underline(), TDvkChpUnderline::dvxcuNone);
    EXPECT_FALSE(bag.Misspelled());
    m.chp.SetBold(true);
    m.chp.SetAscii(u"Consolas");
    EXPECT_TRUE(bag.Bold());
    EXPECT_EQ(bag.Ascii(), u"Consolas");
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_EQ(bag.Style(), nullptr);
    EXPECT_EQ(bag.Border(), nullptr);
    EXPECT_EQ(bag.Revision(), nullptr);
}

// SetTColor takes 0xBBGGRR, so 0x0000FF reads back through Color as 0xFF0000. In the same way,
// SetFillTColor(0x563412) gives a FillColor of 0x123456. ColorRGB(0, 0x80, 0) gives 0x008000.
TEST_F(CharPropsTest, SettersStoreUnconditionally) {
    bag.SetBold(false); // equal to the master, stored anyway
    bag.SetSize(10.0);
    EXPECT_EQ(bag.Count(), 2);
    bag.SetTColor(0x0000FF); // red as 0xBBGGRR
    EXPECT_EQ(bag.Color(), 0xFF0000u);
    EXPECT_EQ(bag.TColor(), 0x0000FFu);
    bag.SetFillTColor(0x563412);
    EXPECT_EQ(bag.FillColor(), 0x123456u);
    bag.ColorRGB(0, 0x80, 0);
    EXPECT_EQ(bag.Color(), 0x008000u);
}

TEST_F(CharPropsTest, FontNameSetsAsciiAndHighAnsiButNotEastAsia) {
    bag.SetFontName(u"Cambria");
    EXPECT_EQ(bag.FontName(), u"Cambria");
    EXPECT_EQ(bag.Ascii(), u"Cambria");
    EXPECT_EQ(bag.hAnsi(), u"Cambria");
    EXPECT_EQ(bag.EastAsia(), u"Arial");
}

// The style's font names are answered without being copied into the bag, so Has(FontName) stays
// false. Ascii was not set on the style, so it comes from the master, which is empty here.
TEST_F(CharPropsTest, FontNamesLookOneStepIntoTheCharacterStyle) {
    FakeSheet sheet(m);
    FakeStyle* style = sheet.Add(TDvkStyleType::astCharRun, u"Code");
    style->chpx->SetFontName(u"Courier");
    style->chpx->SetEastAsia(u"MS Mincho");
    bag.SetStyle(style);
    EXPECT_FALSE(style->hidden) << "a style set on a bag is used";
    EXPECT_EQ(bag.FontName(), u"Courier");
    EXPECT_EQ(bag.EastAsia(), u"MS Mincho");
    EXPECT_EQ(bag.Ascii(), u"") << "Ascii answers the master";
    EXPECT_FALSE(bag.Has(int32_t(TDvkChpId::dvxciFontName)));

    // One step only: the style's own master fallback and its based-on style are not used.
    FakeStyle* base = sheet.Add(TDvkStyleType::astCharRun, u"Base");
    base->chpx->SetFontName(u"Georgia");
    FakeStyle* plain = sheet.Add(TDvkStyleType::astCharRun, u"Plain");
    plain->basedOn = base;
    bag.SetStyle(plain);
    // Plain has no font of its own. Georgia on its based-on style is ignored, and the master's
    // Arial answers.
    EXPECT_EQ(bag.FontName(), u"Arial");

    // A paragraph style stored in the character slot is not treated as a character style.
    FakeStyle* para = sheet.Add(TDvkStyleType::astPara, u"Para");
    para->chpx->SetFontName(u"Verdana");
    bag.SetStyle(para);
    EXPECT_EQ(bag.FontName(), u"Arial");
    // Setting a null style clears the reference, so StyleRef returns null.
    bag.SetStyle(nullptr);
    EXPECT_EQ(bag.StyleRef(), nullptr);
}

// The bag's colour is 0, so StyledColor falls to Red's 0xFF0000 through Middle. The underline kind
// comes from Red, and the underline colour from Middle. Once the bag has its own non-black colour,
// that colour wins.
TEST_F(CharPropsTest, StyledGettersWalkTheBasedOnChain) {
    FakeSheet sheet(m);
    FakeStyle* red = sheet.Add(TDvkStyleType::astCharRun, u"Red");
    red->chpx->SetColor(0xFF0000);
    red->chpx->SetUnderline(TDvkChpUnderline::dvxcuDouble);
    FakeStyle* middle = sheet.Add(TDvkStyleType::astCharRun, u"Middle");
    middle->basedOn = red;
    middle->chpx->SetUnderlineColor(0x00FF00);
    bag.SetStyle(middle);
    bag.SetColor(0); // black asks the chain
    EXPECT_EQ(bag.StyledColor(), 0xFF0000u);
    EXPECT_EQ(bag.StyledUnderline(), TDvkChpUnderline::dvxcuDouble);
    EXPECT_EQ(bag.StyledULColor(), 0x00FF00u);
    bag.SetColor(0x0000FF);
    EXPECT_EQ(bag.StyledColor(), 0x0000FFu);
}

// Two styles based on each other, and a style based on itself, both end the walk. The defaults
// come back: colour 0 and no underline.
TEST_F(CharPropsTest, LoopingBasedOnChainEnds) {
    FakeSheet sheet(m);
    FakeStyle* a = sheet.Add(TDvkStyleType::astCharRun, u"A");
    FakeStyle* b = sheet.Add(TDvkStyleType::astCharRun, u"B");
    a->basedOn = b;
    b->basedOn = a;
    bag.SetStyle(a);
    EXPECT_EQ(bag.StyledColor(), 0u);
    FakeStyle* self = sheet.Add(TDvkStyleType::astCharRun, u"Self");
    self->basedOn = self;
    bag.SetStyle(self);
    EXPECT_EQ(bag.StyledUnderline(), TDvkChpUnderline::dvxcuNone);
}

// TextTransform is recomputed only by some setters. Toggle leaves it stale, then
// SetSmallCaps(false) recomputes it from caps now all off, and SetChpxAsBoolean on small caps
// turns it back on. Clear resets it.
TEST_F(CharPropsTest, TextTransformFollowsCapsUntilTheNextChange) {
    bag.SetAllCaps(true);
    EXPECT_TRUE(bag.TextTransform());
    bag.Toggle(int32_t(TDvkChpId::dvxciAllCaps));
    EXPECT_FALSE(bag.AllCaps());
    EXPECT_TRUE(bag.TextTransform()) << "stale until Changed";
    bag.SetSmallCaps(false);
    EXPECT_FALSE(bag.TextTransform());
    bag.SetChpxAsBoolean(TDvkChpId::dvxciSmallCaps, true);
    EXPECT_TRUE(bag.TextTransform());
    bag.Clear();
    EXPECT_FALSE(bag.TextTransform());
}

// Setting a Boolean through a non-Boolean id such as size is ignored. Read as an integer, the
// 0xFF000000 fill marker becomes a negative int32. Reading a property through the wrong kind (bold
// as integer, colour as float) gives 0, while size as float and font name as string give the
// master's values.
TEST_F(CharPropsTest, GenericAccessById) {
    bag.SetChpxAsBoolean(TDvkChpId::dvxciItalic, true);
    bag.SetChpxAsBoolean(TDvkChpId::dvxciSize, true); // not a Boolean id: no change
    EXPECT_TRUE(bag.GetChpxAsBoolean(TDvkChpId::dvxciItalic));
    EXPECT_FALSE(bag.Assigned(TDvkChpId::dvxciSize));
    EXPECT_EQ(bag.GetChpxAsInteger(TDvkChpId::dvxciFillColor), int32_t(0xFF000000u));
    EXPECT_EQ(bag.GetChpxAsInteger(TDvkChpId::dvxciBold), 0);
    EXPECT_EQ(bag.GetChpxAsFloat(TDvkChpId::dvxciSize), 10.0);
    EXPECT_EQ(bag.GetChpxAsFloat(TDvkChpId::dvxciColor), 0.0);
    EXPECT_EQ(bag.GetChpxAsString(TDvkChpId::dvxciFontName), u"Arial");
    EXPECT_EQ(bag.GetChpxAsString(TDvkChpId::dvxciAscii), u"");
}

// AddBorder makes a border with single style on first use and returns the same border afterwards.
// The revision slot owns whatever object it is given: RevisionObj returns it, while Revision
// returns null because it is not revision data.
TEST_F(CharPropsTest, BorderAndRevisionAreOwned) {
    TDvkDocPropBorder* border = bag.AddBorder();
    EXPECT_EQ(border->Style(), TST_Border::stbSingle);
    EXPECT_EQ(bag.AddBorder(), border);
    bag.AddRevision(std::make_unique<TDvkDocPropBorder>()); // any owned value; not revision data
    EXPECT_NE(bag.RevisionObj(), nullptr);
    EXPECT_EQ(bag.Revision(), nullptr);
    bag.RemoveRevision();
    EXPECT_EQ(bag.RevisionObj(), nullptr);
}

// The \s code takes the next two characters as the size. "14" gives 14, "00" is raised to 1, and
// "xy" is unreadable, so the size stays at the master's 10; in each case the two characters leave
// the text. \b turns bold back off. An unknown code such as \Q stops code reading, and the whole
// text is then kept.
TEST_F(CharPropsTest, FormatCodes) {
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* rest;
        bool bold;
        double size;
    } cases[] = {
        {"bold and size", u"\\B\\s14Hello", u"Hello", true, 14},
        {"size clamped up", u"\\s00x", u"x", false, 1},
        {"size unreadable", u"\\sxyz", u"z", false, 10},
        {"no codes", u"x", u"x", false, 10},
        {"only codes", u"\\B\\b", u"", false, 10},
        {"backslash starting no code is text", u"\\Q\\Bz", u"\\Q\\Bz", false, 10},
        {"trailing backslash is text", u"\\B\\", u"\\", true, 10},
    };
    for (const Case& c : cases) {
        TDvkCHPX fmt(&m.chp);
        // The rest text is filled with junk beforehand to show that AssignFmtText overwrites it.
        UString rest = u"junk";
        fmt.AssignFmtText(c.text, rest);
        EXPECT_EQ(rest, c.rest) << c.name;
        EXPECT_EQ(fmt.Bold(), c.bold) << c.name;
        EXPECT_EQ(fmt.Size(), c.size) << c.name;
    }
    TDvkCHPX fmt(&m.chp);
    UString rest;
    fmt.AssignFmtText(u"\\C00FF00\\F\"Times New Roman\"\\I\\UText", rest);
    EXPECT_EQ(rest, u"Text");
    EXPECT_EQ(fmt.Color(), 0x00FF00u);
    EXPECT_EQ(fmt.FontName(), u"Times New Roman");
    EXPECT_TRUE(fmt.Italic());
    EXPECT_EQ(fmt.Underline(), TDvkChpUnderline::dvxcuSingle);
    TDvkCHPX unclosed(&m.chp);
    // With no closing quote, \B still applies. Reading stops at \F, which stays in the rest text,
    // and the font name keeps answering the master's Arial.
    unclosed.AssignFmtText(u"\\B\\F\"Broken name", rest);
    EXPECT_EQ(rest, u"\\F\"Broken name");
    EXPECT_TRUE(unclosed.Bold());
    EXPECT_EQ(unclosed.FontName(), u"Arial");
}

// Clear resets bold, fill colour and the default-font flag, but keeps the hover link colour and
// the East Asian font.
TEST(CharMaster, ClearAssignMergeAndCreationEvent) {
    TDvkCHP master;
    master.SetColorHLinkHoover(0x0000FF);
    master.SetEastAsia(u"SimSun");
    master.SetBold(true);
    master.SetFillColor(0x111111);
    master.SetHasDefaultFont(true);
    master.Clear();
    EXPECT_FALSE(master.Bold());
    EXPECT_EQ(master.FillColor(), 0xFF000000u);
    EXPECT_EQ(master.ColorHLinkHoover(), 0x0000FFu) << "kept";
    EXPECT_EQ(master.EastAsia(), u"SimSun") << "kept";
    EXPECT_FALSE(master.HasDefaultFont());

    TDvkCHP copy;
    master.SetSize(12);
    master.SetHighlightColor(TDvkHighlighColor::ahcYellow);
    copy.SetHasDefaultFont(true);
    // Assign copies size and East Asian font but not the highlight. It also brings over the
    // source's cleared default-font flag, so the copy's own true flag is lost.
    copy.Assign(master);
    EXPECT_EQ(copy.Size(), 12);
    EXPECT_EQ(copy.EastAsia(), u"SimSun");
    EXPECT_EQ(copy.HighlightColor(), TDvkHighlighColor::ahcNone) << "highlight is not copied";
    EXPECT_FALSE(copy.HasDefaultFont());

    TDvkCHPX bag(&master);
    bag.SetSize(20);
    bag.SetMisspelled(true);
    bag.SetAscii(u"Mono");
    bag.SetUnderline(TDvkChpUnderline::dvxcuWave);
    // Merge takes the bag's stored size and underline, but not its Ascii font.
    master.Merge(bag);
    EXPECT_EQ(master.Size(), 20);
    EXPECT_EQ(master.Underline(), TDvkChpUnderline::dvxcuWave);
    EXPECT_EQ(master.Ascii(), u"") << "Ascii is skipped";

    int created = 0;
    TDvkCHPX* seen = nullptr;
    // The creation callback runs once for each bag built on this master and receives that bag. The
    // master's CHPX then points back to the master.
    master.SetOnCreateCHPX([&](TDvkCHPX* sender) {
        ++created;
        seen = sender;
    });
    TDvkCHPX fresh(&master);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(seen, &fresh);
    ASSERT_NE(master.CHPX(), nullptr);
    EXPECT_EQ(master.CHPX()->CHP(), &master);
}

// Push stores a copy, so italic set afterwards is gone after Pop while bold remains. A second Pop
// on the empty stack returns false.
TEST(CharStack, PushCopiesPopRestores) {
    Masters m;
    TDvkCHPXStack stack;
    TDvkCHPX bag(&m.chp);
    bag.SetBold(true);
    stack.Push(bag);
    bag.SetItalic(true);
    EXPECT_TRUE(stack.Peek()->Bold());
    EXPECT_TRUE(stack.Pop(bag));
    EXPECT_FALSE(bag.Has(int32_t(TDvkChpId::dvxciItalic)));
    EXPECT_TRUE(bag.Bold());
    EXPECT_FALSE(stack.Pop(bag));
}

} // namespace
