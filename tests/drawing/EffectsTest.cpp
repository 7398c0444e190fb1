// DrawingML effects (those of a blip and those of shape properties): never read inside w:drawing,
// complete bindings where prefixes are kept.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// With the default kStripped prefixes, as inside w:drawing, the shape properties take no
// effectLst. No effect list is made, and both the list and its shadow child are reported by their
// unprefixed names.
TEST(Effects, InsideADrawingTheEffectChoiceDeclines) {
    auto loaded = Load<dml::TCT_ShapeProperties>(
        "<pic:spPr><a:effectLst><a:outerShdw blurRad=\"50800\"/></a:effectLst></pic:spPr>");
    EXPECT_EQ(loaded->Item().FA_EG_EffectProperties.FA_EffectLst, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"effectLst\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"outerShdw\""));
    // The shadow is absorbed together with its attributes, so no report mentions its blurRad.
    EXPECT_FALSE(loaded->Reported("blurRad"));
}

// With prefixes kept, the effect properties read a complete outer shadow through the effect list,
// together with its color choice child.
TEST(Effects, OuterShadow) {
    auto loaded = Load<dml::TEG_EffectProperties>(
        "<a:spPr><a:effectLst><a:outerShdw blurRad=\"50800\" dist=\"38100\" dir=\"2700000\" algn=\"TL\" "
        "rotWithShape=\"0\"><a:srgbClr val=\"000000\"/></a:outerShdw></a:effectLst></a:spPr>",
        kKept);
    const dml::TCT_OuterShadowEffect& shadow = *loaded->Item().FA_EffectLst->FA_OuterShdw;
    EXPECT_EQ(shadow.FBlurRad, 50800);
    EXPECT_EQ(shadow.FDist, 38100);
    EXPECT_EQ(shadow.FDir, 2700000);
    EXPECT_EQ(shadow.FAlgn, TST_RectAlignment::straTl);
    // rotWithShape="0" reads as false.
    EXPECT_FALSE(shadow.FRotWithShape);
    // sx and sy are absent from the fragment, so both hold the default 100000 that the binding
    // supplies.
    EXPECT_EQ(shadow.FSx, 100000);
    EXPECT_EQ(shadow.FSy, 100000);
    EXPECT_NE(shadow.FA_EG_ColorChoice.FA_SrgbClr, nullptr);
}

TEST(Effects, BooleansAndEnumerationsOfEffects) {
    auto yes = Load<dml::TCT_OuterShadowEffect>("<a:outerShdw rotWithShape=\"yes\" algn=\"top\"/>", kKept);
    // "yes" is among the spellings read as true.
    EXPECT_TRUE(yes->Item().FRotWithShape);
    EXPECT_EQ(yes->Item().FAlgn, TST_RectAlignment::straB); // "top" is no alignment: reported, default kept
    EXPECT_TRUE(yes->Reported("Invalid value \"algn=\"top\"\""));

    // Each case gives a blur element with the grow and rad it should yield. With no attributes,
    // grow is true and rad is 0. grow="no" leaves grow true while "F" turns it off, so these two
    // spellings are handled differently.
    struct Case {
        const char* Xml;
        bool Grow;
        int32_t Rad;
    };
    for (const Case& c : {Case{"<a:blur/>", true, 0}, Case{"<a:blur grow=\"no\" rad=\"5\"/>", true, 5},
                          Case{"<a:blur grow=\"F\"/>", false, 0}}) {
        auto blur = Load<dml::TCT_BlurEffect>(c.Xml, kKept);
        EXPECT_EQ(blur->Item().FGrow, c.Grow) << c.Xml;
        EXPECT_EQ(blur->Item().FRad, c.Rad) << c.Xml;
    }
    // useA="FALSE" reads as false in any case. An empty clrTo is still created as an object.
    auto change = Load<dml::TCT_ColorChangeEffect>("<a:clrChange useA=\"FALSE\"><a:clrFrom><a:srgbClr "
                                                   "val=\"FFFFFF\"/></a:clrFrom><a:clrTo/></a:clrChange>",
                                                   kKept);
    EXPECT_FALSE(change->Item().FUseA);
    EXPECT_NE(change->Item().FA_ClrFrom->FA_EG_ColorChoice.FA_SrgbClr, nullptr);
    EXPECT_NE(change->Item().FA_ClrTo, nullptr);
}

// Defaults differ from effect to effect. The amt of alphaModFix becomes 100000. The rad of
// softEdge stays at the unset marker kXpgUnsetInt. The rad of alphaOutset becomes 0.
TEST(Effects, DefaultsAndFirstAttributes) {
    EXPECT_EQ(Load<dml::TCT_AlphaModulateFixedEffect>("<a:alphaModFix/>", kKept)->Item().FAmt, 100000);
    EXPECT_EQ(Load<dml::TCT_SoftEdgesEffect>("<a:softEdge/>", kKept)->Item().FRad, kXpgUnsetInt);
    EXPECT_EQ(Load<dml::TCT_AlphaOutsetEffect>("<a:alphaOutset/>", kKept)->Item().FRad, 0);
    auto biLevel = Load<dml::TCT_BiLevelEffect>("<a:biLevel foo=\"1\" thresh=\"5\"/>", kKept);
    // foo comes first and is reported, and thresh after it is not read, so FThresh keeps the unset
    // marker.
    EXPECT_EQ(biLevel->Item().FThresh, kXpgUnsetInt);
    EXPECT_TRUE(biLevel->Reported("Unknown Attribute \"foo\""));
}

// Names that share a byte sum reach their own fields.
TEST(Effects, SharedByteSums) {
    // "hue" is 104+117+101 = 322 and "amt" is 97+109+116 = 322, yet each value lands in its own
    // field.
    auto tint = Load<dml::TCT_TintEffect>("<a:tint hue=\"3000000\" amt=\"50000\"/>", kKept);
    EXPECT_EQ(tint->Item().FHue, 3000000);
    EXPECT_EQ(tint->Item().FAmt, 50000);
    // "sy" is 115+121 = 236 and "tx" is 116+120 = 236, and each reaches its own field. sx is
    // absent and keeps 100000.
    auto xfrm = Load<dml::TCT_TransformEffect>("<a:xfrm sy=\"50000\" tx=\"12700\"/>", kKept);
    EXPECT_EQ(xfrm->Item().FSy, 50000);
    EXPECT_EQ(xfrm->Item().FTx, 12700);
    EXPECT_EQ(xfrm->Item().FSx, 100000);
}

// A container keeps one list for each effect kind. Elements of one kind are appended in document
// order, even when elements of other kinds come between them.
TEST(Effects, AContainerKeepsEachKindInOrder) {
    auto loaded = Load<dml::TCT_EffectContainer>(
        "<a:effectDag type=\"tree\" name=\"n\"><a:blur rad=\"1\"/><a:glow rad=\"2\"><a:noColor/></a:glow>"
        "<a:blur rad=\"3\"/><a:cont><a:relOff tx=\"4\" ty=\"5\"/></a:cont><a:blend blend=\"darken\"><a:cont/>"
        "</a:blend><a:fill><a:noFill/></a:fill><a:unknown/></a:effectDag>",
        kKept);
    const dml::TCT_EffectContainer& dag = loaded->Item();
    EXPECT_EQ(dag.FType, TST_EffectContainerType::stectTree);
    EXPECT_EQ(ToUtf8(dag.FName), "n");
    const dml::TEG_Effect& effects = dag.FA_EG_Effect;
    // The two blurs are separated by glow and a cont, yet both are in one list: index 0 holds rad
    // 1 and index 1 holds rad 3.
    ASSERT_EQ(effects.FA_BlurXpgList->Count(), 2);
    EXPECT_EQ(effects.FA_BlurXpgList->GetItems(1)->FRad, 3);
    EXPECT_EQ(effects.FA_GlowXpgList->GetItems(0)->FRad, 2);
    // The glow does not take noColor, which is reported with its kept prefix, while the glow still
    // gets rad 2.
    EXPECT_TRUE(loaded->Reported("Unknown Element \"a:noColor\""));
    // cont nests a whole container of its own: its first relOff holds ty 5.
    EXPECT_EQ(effects.FA_ContXpgList->GetItems(0)->FA_EG_Effect.FA_RelOffXpgList->GetItems(0)->FTy, 5);
    EXPECT_EQ(effects.FA_BlendXpgList->GetItems(0)->FBlend, TST_BlendMode::stbmDarken);
    EXPECT_NE(effects.FA_BlendXpgList->GetItems(0)->FA_Cont, nullptr);
    EXPECT_NE(effects.FA_FillXpgList->GetItems(0)->FA_EG_FillProperties.FA_NoFill, nullptr);
    // The unknown last child is reported without undoing the children read before it.
    EXPECT_TRUE(loaded->Reported("Unknown Element \"a:unknown\""));
}

// Builds one cont that holds one empty element of each of the 30 kinds, then checks that there are
// no reports and that each kind's list has exactly one item.
TEST(Effects, EveryKindOfAContainer) {
    const char* kinds[] = {"alphaBiLevel", "alphaCeiling", "alphaFloor", "alphaInv", "alphaMod",
                           "alphaModFix",  "alphaOutset",  "alphaRepl",  "biLevel",  "blend",
                           "blur",         "clrChange",    "clrRepl",    "duotone",  "effect",
                           "fill",         "fillOverlay",  "glow",       "grayscl",  "hsl",
                           "innerShdw",    "lum",          "outerShdw",  "prstShdw", "reflection",
                           "relOff",       "softEdge",     "tint",       "xfrm",     "cont"};
    std::string xml = "<a:cont>";
    for (const char* kind : kinds)
        xml += std::string("<a:") + kind + "/>";
    xml += "</a:cont>";
    auto loaded = Load<dml::TCT_EffectContainer>(xml, kKept);
    EXPECT_TRUE(loaded->Doc.Reports.empty());
    const dml::TEG_Effect& e = loaded->Item().FA_EG_Effect;
    // lists must keep the order of kinds, because a failure is labelled by kinds[i].
    const TXPGBaseObjectList* lists[] = {
        e.FA_AlphaBiLevelXpgList.get(), e.FA_AlphaCeilingXpgList.get(), e.FA_AlphaFloorXpgList.get(),
        e.FA_AlphaInvXpgList.get(),     e.FA_AlphaModXpgList.get(),     e.FA_AlphaModFixXpgList.get(),
        e.FA_AlphaOutsetXpgList.get(),  e.FA_AlphaReplXpgList.get(),    e.FA_BiLevelXpgList.get(),
        e.FA_BlendXpgList.get(),        e.FA_BlurXpgList.get(),         e.FA_ClrChangeXpgList.get(),
        e.FA_ClrReplXpgList.get(),      e.FA_DuotoneXpgList.get(),      e.FA_EffectXpgList.get(),
        e.FA_FillXpgList.get(),         e.FA_FillOverlayXpgList.get(),  e.FA_GlowXpgList.get(),
        e.FA_GraysclXpgList.get(),      e.FA_HslXpgList.get(),          e.FA_InnerShdwXpgList.get(),
        e.FA_LumXpgList.get(),          e.FA_OuterShdwXpgList.get(),    e.FA_PrstShdwXpgList.get(),
        e.FA_ReflectionXpgList.get(),   e.FA_RelOffXpgList.get(),       e.FA_SoftEdgeXpgList.get(),
        e.FA_TintXpgList.get(),         e.FA_XfrmXpgList.get(),         e.FA_ContXpgList.get()};
    for (size_t i = 0; i < std::size(lists); ++i) {
        // ASSERT ends the test before Count() is called on a missing list.
        ASSERT_NE(lists[i], nullptr) << kinds[i];
        EXPECT_EQ(lists[i]->Count(), 1) << kinds[i];
    }
}

// Unlike the container, the effect list has a single slot for each kind.
TEST(Effects, ShadowsReflectionAndTheEffectList) {
    auto loaded =
        Load<dml::TCT_EffectList>("<a:effectLst><a:innerShdw blurRad=\"1\" dist=\"2\" dir=\"3\"/><a:prstShdw "
                                  "prst=\"shdw20\" dist=\"4\"/>"
                                  "<a:reflection stA=\"5\" endPos=\"6\" fadeDir=\"7\"/><a:softEdge "
                                  "rad=\"8\"/><a:fillOverlay blend=\"mult\">"
                                  "<a:solidFill/></a:fillOverlay><a:blur/><a:blur rad=\"9\"/></a:effectLst>",
                                  kKept);
    const dml::TCT_EffectList& list = loaded->Item();
    EXPECT_EQ(list.FA_InnerShdw->FDir, 3);
    // prst="shdw20" reaches stpsvShdw20.
    EXPECT_EQ(list.FA_PrstShdw->FPrst, TST_PresetShadowVal::stpsvShdw20);
    EXPECT_EQ(list.FA_Reflection->FStA, 5);
    EXPECT_EQ(list.FA_Reflection->FEndPos, 6);
    // sy is absent from the reflection and defaults to 100000, as in the outer shadow.
    EXPECT_EQ(list.FA_Reflection->FSy, 100000);
    EXPECT_EQ(list.FA_SoftEdge->FRad, 8);
    EXPECT_EQ(list.FA_FillOverlay->FBlend, TST_BlendMode::stbmMult);
    EXPECT_NE(list.FA_FillOverlay->FA_EG_FillProperties.FA_SolidFill, nullptr);
    EXPECT_EQ(list.FA_Blur->FRad, 9); // a repeated slot is read again
}

// Attributes of the blip effects are read into their own fields. clrRepl and alphaInv take one
// color choice child each.
TEST(Effects, BlipEffectAttributes) {
    auto hsl = Load<dml::TCT_HSLEffect>("<a:hsl hue=\"1\" sat=\"2\" lum=\"3\"/>", kKept);
    EXPECT_EQ(hsl->Item().FSat, 2);
    auto lum = Load<dml::TCT_LuminanceEffect>("<a:lum bright=\"4\" contrast=\"5\"/>", kKept);
    EXPECT_EQ(lum->Item().FContrast, 5);
    auto repl = Load<dml::TCT_AlphaReplaceEffect>("<a:alphaRepl a=\"6\"/>", kKept);
    EXPECT_EQ(repl->Item().FA, 6);
    auto clrRepl =
        Load<dml::TCT_ColorReplaceEffect>("<a:clrRepl><a:sysClr val=\"window\"/></a:clrRepl>", kKept);
    EXPECT_NE(clrRepl->Item().FA_EG_ColorChoice.FA_SysClr, nullptr);
    auto inv = Load<dml::TCT_AlphaInverseEffect>("<a:alphaInv><a:hslClr/></a:alphaInv>", kKept);
    EXPECT_NE(inv->Item().FA_EG_ColorChoice.FA_HslClr, nullptr);
}

} // namespace
