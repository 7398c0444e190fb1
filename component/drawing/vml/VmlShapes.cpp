/*
 * Builds the attribute and child tables of the VML shapes, the shape template and the group, plus
 * the hooks they call while reading. Most tables start from kCoreAttributes, and all but
 * v:polyline's name the shape element group, which gathers v:path, v:fill, formulas and the Office
 * extension elements into FV_EG_ShapeElements. The base shape, arc and polyline check for
 * v:textbox before consulting their table and hand it to the holder they were made with. A group
 * is itself such a holder: it keeps each text-box shape it would otherwise replace and counts one
 * nesting level while its children are open.
 */
#include "component/drawing/vml/VmlShapes.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

namespace vml {

namespace {

// Used as the v:handles handler: returning the holder itself sends the v:h tags inside v:handles
// to the same element group, which collects them in FV_Handles.
TXPGBase* Self(TXPGBase& ASelf, TXPGReader&) {
    return &ASelf;
}

using Core = TVmlShapeCore;
// Shared by the shape attributes, the template and the group. The array length 32 must equal the
// entry count, since extra entries fail to compile. Both unprefixed and o: names are matched
// exactly as written.
constexpr std::array<TAttr, 32> kCoreAttributes = {Attr<&Core::FHref>("href"),
                                                   Attr<&Core::FTarget>("target"),
                                                   Attr<&Core::FClass>("class"),
                                                   Attr<&Core::FTitle>("title"),
                                                   Attr<&Core::FAlt>("alt"),
                                                   Attr<&Core::FCoordsize>("coordsize"),
                                                   Attr<&Core::FCoordorigin>("coordorigin"),
                                                   Attr<&Core::FWrapcoords>("wrapcoords"),
                                                   Attr<&Core::FPrint>("print"),
                                                   Attr<&Core::FO_Spid>("o:spid"),
                                                   Attr<&Core::FO_Oned>("o:oned"),
                                                   Attr<&Core::FO_Regroupid>("o:regroupid"),
                                                   Attr<&Core::FO_Doubleclicknotify>("o:doubleclicknotify"),
                                                   Attr<&Core::FO_Button>("o:button"),
                                                   Attr<&Core::FO_Userhidden>("o:userhidden"),
                                                   Attr<&Core::FO_Bullet>("o:bullet"),
                                                   Attr<&Core::FO_Hr>("o:hr"),
                                                   Attr<&Core::FO_Hrstd>("o:hrstd"),
                                                   Attr<&Core::FO_Hrnoshade>("o:hrnoshade"),
                                                   Number<&Core::FO_Hrpct>("o:hrpct"),
                                                   Attr<&Core::FO_Hralign>("o:hralign"),
                                                   Attr<&Core::FO_Allowincell>("o:allowincell"),
                                                   Attr<&Core::FO_Allowoverlap>("o:allowoverlap"),
                                                   Attr<&Core::FO_Userdrawn>("o:userdrawn"),
                                                   Attr<&Core::FO_Bordertopcolor>("o:bordertopcolor"),
                                                   Attr<&Core::FO_Borderleftcolor>("o:borderleftcolor"),
                                                   Attr<&Core::FO_Borderbottomcolor>("o:borderbottomcolor"),
                                                   Attr<&Core::FO_Borderrightcolor>("o:borderrightcolor"),
                                                   Attr<&Core::FO_Dgmlayout>("o:dgmlayout"),
                                                   Attr<&Core::FO_Dgmnodekind>("o:dgmnodekind"),
                                                   Attr<&Core::FO_Dgmlayoutmru>("o:dgmlayoutmru"),
                                                   Attr<&Core::FO_Insetmode>("o:insetmode")};

using Std = TCT_ShapeStd;
// Extends the core list for every shape kind built on it; stroked goes through Bool with true as
// its second argument, while fillcolor, strokecolor and strokeweight stay text.
constexpr auto kShapeAttributes =
    Join(kCoreAttributes,
         std::to_array<TAttr>({Attr<&Std::FId>("id"), Attr<&Std::FType>("type"), Attr<&Std::FStyle>("style"),
                               Attr<&Std::FPath>("path"), Attr<&Std::FAdj>("adj"),
                               Attr<&Std::FFillColor>("fillcolor"), Bool<&Std::FStroked, true>("stroked"),
                               Attr<&Std::FStrokeColor>("strokecolor"),
                               Attr<&Std::FStrokeWeight>("strokeweight")}));

// The single group handler named by every table in this file except v:polyline's; it points
// element-group tags at the FV_EG_ShapeElements member of the shape core.
constexpr THandleFn kShapeElements[] = {Group<&Core::FV_EG_ShapeElements>()};

// "x,y": the text before the first comma is x, the rest y; without a comma y is 0.
void ReadPoint(std::string_view AText, double& AX, double& AY) {
    // Example: "10pt,20pt" has its comma at 4, so x converts "10pt" and y converts "20pt"; "5" has
    // no comma, so substr(0, npos) keeps all of it for x and y is 0. With "1,2,3", y receives
    // "2,3" whole.
    const size_t comma = AText.find(',');
    AX = VmlLengthToPoints(AText.substr(0, comma), 0);
    AY = comma == std::string_view::npos ? 0 : VmlLengthToPoints(AText.substr(comma + 1), 0);
}

// Attribute handler for a point attribute: it writes both halves into the double fields X and Y of
// the object being read, as v:line's from and to do.
template <auto X, auto Y> void AssignPoint(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    ReadPoint(AAttributes.ValueBytes(AIndex), Field<X>(ASelf), Field<Y>(ASelf));
}

} // namespace

// ---- the element group ----

void TCT_Formulas::Add(TXpgXMLAttributeList& AAttributes) {
    // A v:f without eqn still adds an item, an empty view, so the n-th item always matches the
    // n-th v:f read; the trimmed text goes through the owner's KeepText, and the list stores what
    // that returns.
    const int index = AAttributes.IndexOf("eqn");
    const std::string_view equation =
        index < 0 ? std::string_view() : TrimXmlSpace(AAttributes.ValueBytes(index));
    FItems.push_back(FOwner->KeepText(equation));
}

// With a null AList the v:f is dropped; either way the holder itself is returned, so it takes the
// v:f tag.
TXPGBase* AddFormulaTo(TXPGBase& ASelf, TCT_Formulas* AList, TXPGReader& AReader) {
    if (AList) AList->Add(AReader.AttrList());
    return &ASelf;
}

const TClass& TEG_ShapeElements::Table() const {
    using C = TEG_ShapeElements;
    // v:path and v:stroke keep one object each, and the other elements collect every occurrence in
    // lists. v:handles maps to Self, so v:h inside it lands in FV_Handles, just as a v:h standing
    // directly in the group does.
    static constexpr TChild children[] = {One<&C::FV_Path>("v:path"),
                                          One<&C::FV_Stroke>("v:stroke"),
                                          Many<&C::FV_FillXpgList>("v:fill"),
                                          Many<&C::FV_ShadowXpgList>("v:shadow"),
                                          Many<&C::FV_TextpathXpgList>("v:textpath"),
                                          Many<&C::FV_ImagedataXpgList>("v:imagedata"),
                                          Many<&C::FO_SkewXpgList>("o:skew"),
                                          Many<&C::FO_ExtrusionXpgList>("o:extrusion"),
                                          Many<&C::FO_CalloutXpgList>("o:callout"),
                                          Many<&C::FO_LockXpgList>("o:lock"),
                                          Many<&C::FO_ClippathXpgList>("o:clippath"),
                                          Many<&C::FO_SignaturelineXpgList>("o:signatureline"),
                                          Child("v:handles", &Self),
                                          Many<&C::FV_Handles>("v:h"),
                                          Child("v:formulas", &OpenFormulas<&C::FFormulas>),
                                          Child("v:f", &AddFormula<&C::FFormulas>)};
    // With Unknown set to None, the group takes no tag it does not list.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

const TCT_ImageData* TEG_ShapeElements::FirstImageData() const {
    // Null when no v:imagedata was read; otherwise only the first one is returned, whatever
    // follows it.
    return FV_ImagedataXpgList && FV_ImagedataXpgList->Count() > 0 ? FV_ImagedataXpgList->GetItems(0)
                                                                   : nullptr;
}

const TCT_TextPath* TEG_ShapeElements::FirstTextPath() const {
    return FV_TextpathXpgList && FV_TextpathXpgList->Count() > 0 ? FV_TextpathXpgList->GetItems(0) : nullptr;
}

// ---- shapes ----

TXPGBase* TCT_ShapeStd::HandleElement(TXPGReader& AReader) {
    // The text box check comes first, so a holder gets v:textbox before the table could take it;
    // w10:wrap is read from its attributes alone, and returning nullptr keeps no object for that
    // tag.
    if (AtTextBox(AReader)) return PassTextBox(AReader);
    if (AReader.Name() == "w10:wrap") {
        ReadWrap(AReader.AttrList());
        return nullptr;
    }
    return HandleByTable(*this, Table(), AReader);
}

bool TCT_ShapeStd::AtTextBox(const TXPGReader& AReader) const {
    // Without a holder, v:textbox is not intercepted and falls to the table like any other tag.
    return FTextBoxReader && AReader.Name() == "v:textbox";
}

TXPGBase* TCT_ShapeStd::PassTextBox(TXPGReader& AReader) {
    // The holder reads the box against this shape, and its answer passes through MarkRead together
    // with the shape.
    return MarkRead(this, FTextBoxReader->ReadTextBox(AReader, *this));
}

void TCT_ShapeStd::ReadWrap(TXpgXMLAttributeList& AAttributes) {
    struct TWrapName {
        std::string_view Name;
        TST_w10Wrap Wrap;
    };
    static constexpr TWrapName kNames[] = {{"square", TST_w10Wrap::stw10wSquare},
                                           {"tight", TST_w10Wrap::stw10wTight},
                                           {"through", TST_w10Wrap::stw10wTrough},
                                           {"topAndBottom", TST_w10Wrap::stw10wTopAndBottom}};
    // Without a type attribute the wrap is left as it was. With one, Fw10Wrap is first reset to
    // none and then set only on an exact, case-sensitive match after trimming, e.g. type=" tight "
    // gives stw10wTight, while "Tight" gives stw10wNone.
    const int index = AAttributes.IndexOf("type");
    if (index < 0) return;
    const std::string_view type = TrimXmlSpace(AAttributes.ValueBytes(index));
    Fw10Wrap = TST_w10Wrap::stw10wNone;
    for (const TWrapName& name : kNames)
        if (name.Name == type) Fw10Wrap = name.Wrap;
}

const TClass& TCT_ShapeStd::Table() const {
    static constexpr TClass table{.Groups = kShapeElements, .Attributes = kShapeAttributes};
    return table;
}

const TClass& TCT_Shape::Table() const {
    static constexpr TChild children[] = {One<&TCT_Shape::FO_Ink>("o:ink")};
    static constexpr auto attrs =
        Join(kShapeAttributes, std::to_array<TAttr>({Attr<&TCT_Shape::FO_Gfxdata>("o:gfxdata"),
                                                     Attr<&TCT_Shape::FEquationxml>("equationxml")}));
    static constexpr TClass table{.Children = children, .Groups = kShapeElements, .Attributes = attrs};
    return table;
}

const TClass& TCT_Line::Table() const {
    using C = TCT_Line;
    // from and to are parsed into points, e.g. from="0,0" to="72pt,10" fills FX1 and FY1 from "0"
    // and "0", then FX2 from "72pt" and FY2 from "10".
    static constexpr auto attrs =
        Join(kShapeAttributes, std::to_array<TAttr>({AttrFn("from", &AssignPoint<&C::FX1, &C::FY1>),
                                                     AttrFn("to", &AssignPoint<&C::FX2, &C::FY2>)}));
    static constexpr TClass table{.Groups = kShapeElements, .Attributes = attrs};
    return table;
}

const TClass& TCT_RoundRect::Table() const {
    static constexpr auto attrs =
        Join(kShapeAttributes, std::to_array<TAttr>({Attr<&TCT_RoundRect::FArcsize>("arcsize")}));
    static constexpr TClass table{.Groups = kShapeElements, .Attributes = attrs};
    return table;
}

// Routes v:textbox as the base shape does but has no w10:wrap step, so for an arc that tag falls
// to the table.
TXPGBase* TCT_Arc::HandleElement(TXPGReader& AReader) {
    if (AtTextBox(AReader)) return PassTextBox(AReader);
    return HandleByTable(*this, Table(), AReader);
}

const TClass& TCT_Arc::Table() const {
    // Only the two angles are bound, as numbers. kShapeAttributes is not joined, so this table
    // does not store an arc's id, style or core attributes.
    static constexpr TAttr attrs[] = {Number<&TCT_Arc::FStartAngle>("startAngle"),
                                      Number<&TCT_Arc::FEndAngle>("endAngle")};
    static constexpr TClass table{.Groups = kShapeElements, .Attributes = attrs};
    return table;
}

const TClass& TCT_Curve::Table() const {
    using C = TCT_Curve;
    // The four points stay text, unlike v:line's parsed doubles.
    static constexpr TAttr attrs[] = {Attr<&C::FFrom>("from"), Attr<&C::FControl1>("control1"),
                                      Attr<&C::FControl2>("control2"), Attr<&C::FTo>("to")};
    static constexpr TClass table{.Groups = kShapeElements, .Attributes = attrs};
    return table;
}

TXPGBase* TCT_PolyLine::HandleElement(TXPGReader& AReader) {
    if (AtTextBox(AReader)) return PassTextBox(AReader);
    return HandleByTable(*this, Table(), AReader);
}

const TClass& TCT_PolyLine::Table() const {
    // With no .Groups here, fill, stroke and the other element tags are not read into an element
    // group; Absorb takes every child other than o:ink.
    static constexpr TChild children[] = {One<&TCT_PolyLine::FO_Ink>("o:ink")};
    static constexpr TAttr attrs[] = {Attr<&TCT_PolyLine::FPoints>("points")};
    static constexpr TClass table{.Children = children, .Attributes = attrs, .Unknown = TUnknown::Absorb};
    return table;
}

// ---- template and group ----

const TClass& TCT_Shapetype::Table() const {
    using C = TCT_Shapetype;
    // The template takes the core attributes but not shape ones such as style or fillcolor; filled
    // goes through AssignLenientBool into FFilled.
    static constexpr auto attrs =
        Join(kCoreAttributes, std::to_array<TAttr>({Attr<&C::FO_Master>("o:master"), Attr<&C::FId>("id"),
                                                    Attr<&C::FAdj>("adj"), Attr<&C::FPath>("path"),
                                                    AttrFn("filled", &AssignLenientBool<&C::FFilled>)}));
    static constexpr TClass table{.Groups = kShapeElements, .Attributes = attrs};
    return table;
}

const TClass& TCT_Group::Table() const {
    using C = TCT_Group;
    // A nested v:group gets its own slot along with this group's FTextBoxReader, v:shapetype
    // inside a group goes into a list, and Absorb takes any other unlisted tag.
    static constexpr auto children =
        Join(ShapeChildren<C>(),
             std::to_array<TChild>({Child("v:group", &OneGroup<&C::FV_Group, &C::FTextBoxReader>),
                                    Many<&C::FV_ShapetypeXpgList>("v:shapetype")}));
    static constexpr auto attrs =
        Join(kCoreAttributes, std::to_array<TAttr>({Attr<&C::FEditas>("editas"),
                                                    Attr<&C::FO_Tableproperties>("o:tableproperties"),
                                                    Attr<&C::FO_Tablelimits>("o:tablelimits")}));
    static constexpr TClass table{
        .Children = children, .Groups = kShapeElements, .Attributes = attrs, .Unknown = TUnknown::Absorb};
    return table;
}

void TCT_Group::BeforeTag(TXPGReader&) {
    // Each group counts one nesting level while any of its children is open, so groups nested more
    // than kMaxVmlNesting deep stop the load.
    FNesting.Enter(*FOwner);
}

void TCT_Group::AfterTag() {
    FNesting.Leave(*FOwner);
}

TXPGBase* TCT_Group::ReadTextBox(TXPGReader& AReader, TCT_ShapeStd& AShape) {
    // The new box replaces the shape's FTextBox and is built through MakeTextBox from the holder
    // this group was given; with no such holder, MakeTextBox yields nullptr.
    return AShape.FTextBox.Replace(AReader, FOwner, [&] { return MakeTextBox(AReader); });
}

std::unique_ptr<TXPGBase> TCT_Group::MakeTextBox(TXPGReader& AReader) {
    return FTextBoxReader ? FTextBoxReader->MakeTextBox(AReader) : nullptr;
}

TXPGBase* TCT_Group::NewShape(TXPGReader& AReader,
                              std::unique_ptr<TCT_ShapeStd> (*AMake)(TXPGDocBase*, TVmlTextBoxHolder*)) {
    // A shape with a text box stays: its box becomes a sub-document.
    if (FV_ShapeStd && FV_ShapeStd.get()->FTextBox) FTextBoxShapes.push_back(FV_ShapeStd.Take());
    // Shapes made here get the group as their holder, so their v:textbox comes back to
    // ReadTextBox. Example: for a rect with a box, then an oval, then a rect with a box, the first
    // rect moves to FTextBoxShapes when the oval begins, and the oval is then freed when the
    // second rect replaces it.
    return FV_ShapeStd.Replace(AReader, FOwner, [&] { return AMake(FOwner, this); });
}

} // namespace vml
