/*
 * Each numbering class gets its static table of child element names and attribute names, each
 * bound to the member it fills, and TDocxNumbering is wired to a reader that starts at
 * T__ROOT_Numbering_. The tables nest as the part does. The root's w:numbering fills
 * TCT_Numbering, whose lists take picture bullets, abstract definitions and instances. An abstract
 * definition lists TCT_Lvl levels. An instance names its abstract definition by number and may
 * override levels through TCT_NumLvl, which can carry a whole TCT_Lvl of its own. Each Table()
 * returns a function-local static constexpr object, so each class has one table, built at compile
 * time, whose reference stays valid for the program's life.
 */
#include "component/docx/wml/WmlNumbering.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

const TClass& TCT_LevelText::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_LevelText::FVal>("val"), Attr<&TCT_LevelText::FNull>("null")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_LvlLegacy::Table() const {
    using C = TCT_LvlLegacy;
    static constexpr TAttr attrs[] = {Attr<&C::FLegacy>("legacy"), Attr<&C::FLegacySpace>("legacySpace"),
                                      Attr<&C::FLegacyIndent>("legacyIndent")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// A level of an abstract definition or of an override has twelve property children and three
// attributes. Its tplc goes through AttrHex where the others use Attr, matching the kXpgUnsetHex
// default its member has in the header.
const TClass& TCT_Lvl::Table() const {
    using C = TCT_Lvl;
    static constexpr TChild children[] = {One<&C::FStart>("start"),
                                          One<&C::FNumFmt>("numFmt"),
                                          One<&C::FLvlRestart>("lvlRestart"),
                                          One<&C::FPStyle>("pStyle"),
                                          One<&C::FIsLgl>("isLgl"),
                                          One<&C::FSuff>("suff"),
                                          One<&C::FLvlText>("lvlText"),
                                          One<&C::FLvlPicBulletId>("lvlPicBulletId"),
                                          One<&C::FLegacy>("legacy"),
                                          One<&C::FLvlJc>("lvlJc"),
                                          One<&C::FPPr>("pPr"),
                                          One<&C::FRPr>("rPr")};
    static constexpr TAttr attrs[] = {Attr<&C::FIlvl>("ilvl"), AttrHex<&C::FTplc>("tplc"),
                                      Attr<&C::FTentative>("tentative")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_NumLvl::Table() const {
    using C = TCT_NumLvl;
    static constexpr TChild children[] = {One<&C::FStartOverride>("startOverride"), One<&C::FLvl>("lvl")};
    static constexpr TAttr attrs[] = {Attr<&C::FIlvl>("ilvl")};
    // FirstOnly is set on the four classes keyed by an id attribute (TCT_NumLvl, TCT_Num,
    // TCT_AbstractNum, TCT_NumPicBullet) and not on TCT_Lvl or the attribute-only leaves.
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_Num::Table() const {
    using C = TCT_Num;
    // An instance refers to its abstract definition only by the number in its w:abstractNumId
    // child, and nothing here resolves that number. A reader must match it against FAbstractNumId
    // of the entries in FAbstractNumXpgList.
    static constexpr TChild children[] = {One<&C::FAbstractNumId>("abstractNumId"),
                                          Many<&C::FLvlOverrideXpgList>("lvlOverride")};
    static constexpr TAttr attrs[] = {Attr<&C::FNumId>("numId")};
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_AbstractNum::Table() const {
    using C = TCT_AbstractNum;
    static constexpr TChild children[] = {
        One<&C::FNsid>("nsid"),           One<&C::FMultiLevelType>("multiLevelType"),
        One<&C::FTmpl>("tmpl"),           One<&C::FName>("name"),
        One<&C::FStyleLink>("styleLink"), One<&C::FNumStyleLink>("numStyleLink"),
        Many<&C::FLvlXpgList>("lvl")};
    static constexpr TAttr attrs[] = {Attr<&C::FAbstractNumId>("abstractNumId")};
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_NumPicBullet::Table() const {
    static constexpr TChild children[] = {One<&TCT_NumPicBullet::FPict>("pict")};
    static constexpr TAttr attrs[] = {Attr<&TCT_NumPicBullet::FNumPicBulletId>("numPicBulletId")};
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = TAttrMode::FirstOnly};
    return table;
}

const TClass& TCT_Numbering::Table() const {
    using C = TCT_Numbering;
    static constexpr TChild children[] = {
        Many<&C::FNumPicBulletXpgList>("numPicBullet"), Many<&C::FAbstractNumXpgList>("abstractNum"),
        Many<&C::FNumXpgList>("num"), One<&C::FNumIdMacAtCleanup>("numIdMacAtCleanup")};
    static constexpr TClass table{.Children = children};
    return table;
}

// The root has a single child slot, numbering. FNumbering is set only through this entry, so a
// part whose document element has another local name leaves it null.
const TClass& T__ROOT_Numbering_::Table() const {
    static constexpr TChild children[] = {One<&T__ROOT_Numbering_::FNumbering>("numbering")};
    static constexpr TClass table{.Children = children};
    return table;
}

// The attribute list is copied into FRootAttributes before the base handler dispatches the element
// through Table(). The attributes are therefore kept whatever that dispatch then does with the
// element.
TXPGBase* T__ROOT_Numbering_::HandleElement(TXPGReader& AReader) {
    // Namespace declarations and compatibility attributes are kept, never reported.
    FRootAttributes.AddAttributes(AReader.AttrList());
    return TXpgTableObject::HandleElement(AReader);
}

// FRoot is declared before FReader, so it is built first and FRoot.get() is already valid when the
// reader takes it together with this document. Destruction runs the other way, so the reader goes
// before the root it points at.
TDocxNumbering::TDocxNumbering()
    : FRoot(xpg::Make<T__ROOT_Numbering_>(this)), FReader(std::make_unique<TXPGReader>(*this, FRoot.get())) {}

TDocxNumbering::~TDocxNumbering() = default;

void TDocxNumbering::LoadFromStream(TXpgStream& AStream) {
    FReader->LoadFromStream(AStream);
}

// All three loaders hand their input straight to the one reader, which fills the same root. Only
// the buffer form moves its bytes into the reader, giving up ownership of them.
void TDocxNumbering::LoadFromBytes(std::string_view ABytes) {
    FReader->LoadFromBytes(ABytes);
}

void TDocxNumbering::LoadFromBuffer(TXpgBuffer ABytes) {
    FReader->LoadFromBuffer(std::move(ABytes));
}
