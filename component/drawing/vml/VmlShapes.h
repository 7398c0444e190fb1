// VML shapes: the shape base with its nine kinds, the shape template (v:shapetype), the group
// (v:group) and the element group of children that all of them carry.
//
// VML is read with prefixes kept (the w:pict and w:object holders switch the dispatcher to keep them),
// so names are matched exactly as written: "v:shape", "o:spid", "w10:wrap". Another prefix for the
// same namespace is not recognised.
//
// What the conversion reads:
//   of a shape (TCT_ShapeStd, its kind by StdShapeType()): FId, FType, FPath, FStyle, FAdj, FHref,
//   FTitle, FAlt, FFillColor, FStroked, FStrokeColor, FStrokeWeight, FCoordsize, FO_Hr, FO_Hrstd,
//   FO_Hralign, Fw10Wrap, FX1..FY2 of a line, FArcsize of a rounded rectangle, and of its element group
//   (FV_EG_ShapeElements) the stroke FV_Stroke, FirstImageData() and FirstTextPath();
//   of a shape template: FId, FAdj, FPath, FCoordsize, FFilled, and of its element group FFormulas,
//   FV_Path and FV_Handles.
//   of a group: its templates (FV_ShapetypeXpgList), its shapes that hold a text box and its last shape.
// A v:textbox inside a shape of any kind is handed to the shape's text-box holder: the w:pict or w:object
// holder for a shape that stands in it (the holder decides what becomes of the box), the group for a
// shape inside a group (the shape keeps its box, FTextBox).
//
// A container (the VML reader, a group) keeps its last shape only (ShapeStd()): the shape before goes,
// with its memory, when the next one begins (xpg::TXpgLastChild). A group also keeps, in document
// order, the shapes that hold a text box (TextBoxShapes()), since every text box becomes a text-box
// sub-document, and every template, since its shapes name them.
#pragma once

#include <array>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/docx/xml/binding/XpgEnums.h"
#include "component/docx/xml/binding/XpgLastChild.h"
#include "component/drawing/vml/VmlElements.h"
#include "component/drawing/vml/VmlNesting.h"
#include "component/drawing/vml/VmlOffice.h"
#include "component/drawing/vml/VmlValues.h"

namespace vml {

// v:formulas: the trimmed "eqn" value of each v:f in document order (an empty one when it has none).
class TCT_Formulas final : public TXPGBase {
public:
    explicit TCT_Formulas(TXPGDocBase* AOwner) : TXPGBase(AOwner), FItems(xpg::ArenaOf(AOwner)) {}
    void Add(TXpgXMLAttributeList& AAttributes);
    std::pmr::vector<TXpgText> FItems;
};

// The children a shape, template or group may have. A name it does not know answers none, so that its
// holder tries its own children. v:handles and v:formulas answer the group itself, so their v:h and
// v:f children reach it; a v:f before any v:formulas is dropped.
class TEG_ShapeElements final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;
    // The first of their kind, or none.
    const TCT_ImageData* FirstImageData() const;
    const TCT_TextPath* FirstTextPath() const;

    std::unique_ptr<TCT_Path> FV_Path;
    std::unique_ptr<TCT_Formulas> FFormulas;
    std::unique_ptr<TCT_HXpgList> FV_Handles;
    std::unique_ptr<TCT_FillXpgList> FV_FillXpgList;
    std::unique_ptr<TCT_StrokeChild> FV_Stroke;
    std::unique_ptr<TCT_ShadowXpgList> FV_ShadowXpgList;
    std::unique_ptr<TCT_TextPathXpgList> FV_TextpathXpgList;
    std::unique_ptr<TCT_ImageDataXpgList> FV_ImagedataXpgList;
    std::unique_ptr<TCT_SkewXpgList> FO_SkewXpgList;
    std::unique_ptr<TCT_ExtrusionXpgList> FO_ExtrusionXpgList;
    std::unique_ptr<TCT_CalloutXpgList> FO_CalloutXpgList;
    std::unique_ptr<TCT_LockXpgList> FO_LockXpgList;
    std::unique_ptr<TCT_ClipPathXpgList> FO_ClippathXpgList;
    std::unique_ptr<TCT_SignatureLineXpgList> FO_SignaturelineXpgList;
};

// The 32 core attributes that shapes, templates and groups share, and their element group.
class TVmlShapeCore : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;

    TXpgText FHref;
    TXpgText FTarget;
    TXpgText FClass;
    TXpgText FTitle;
    TXpgText FAlt;
    TXpgText FCoordsize;
    TXpgText FCoordorigin;
    TXpgText FWrapcoords;
    TST_TrueFalse FPrint = TST_TrueFalse::sttfUnset;
    TXpgText FO_Spid;
    TXpgText FO_Oned;
    int32_t FO_Regroupid = kXpgUnsetInt;
    TXpgText FO_Doubleclicknotify;
    TXpgText FO_Button;
    TXpgText FO_Userhidden;
    TXpgText FO_Bullet;
    TXpgText FO_Hr;
    TXpgText FO_Hrstd;
    TXpgText FO_Hrnoshade;
    double FO_Hrpct = kUnsetNumber;
    TXpgText FO_Hralign;
    TXpgText FO_Allowincell;
    TXpgText FO_Allowoverlap;
    TXpgText FO_Userdrawn;
    TXpgText FO_Bordertopcolor;
    TXpgText FO_Borderleftcolor;
    TXpgText FO_Borderbottomcolor;
    TXpgText FO_Borderrightcolor;
    int32_t FO_Dgmlayout = kXpgUnsetInt;
    int32_t FO_Dgmnodekind = kXpgUnsetInt;
    int32_t FO_Dgmlayoutmru = kXpgUnsetInt;
    TXpgText FO_Insetmode;
    TEG_ShapeElements FV_EG_ShapeElements{FOwner};
};

class TCT_ShapeStd;

// Where the v:textbox of a shape goes. The w:pict and w:object holders know the WordprocessingML inside
// a text box and make the objects that read it; a group gives each of its shapes a box of its own.
class TVmlTextBoxHolder {
public:
    // The object that reads the v:textbox element of AShape; none skips it with its content.
    virtual TXPGBase* ReadTextBox(TXPGReader& AReader, TCT_ShapeStd& AShape) = 0;
    // A new object that reads a v:textbox, in the document's current memory, for a caller that keeps
    // it; none when this holder reads no text boxes.
    virtual std::unique_ptr<TXPGBase> MakeTextBox(TXPGReader& AReader) = 0;

protected:
    ~TVmlTextBoxHolder() = default;
};

// A drawing shape. Its children: the element group, then v:textbox (to the text-box holder) and
// w10:wrap (sets Fw10Wrap; the element gets no object); anything else is reported and absorbed, so an
// unknown child's attributes are read as the shape's own. Every kind hands its v:textbox to the holder.
class TCT_ShapeStd : public TVmlShapeCore {
public:
    TCT_ShapeStd(TXPGDocBase* AOwner, TVmlTextBoxHolder* ATextBoxHolder)
        : TVmlShapeCore(AOwner), FTextBoxReader(ATextBoxHolder) {}
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    // The element's name ("v:rect"); empty for the base.
    virtual std::string_view TagName() const { return {}; }
    virtual TXpgStdShapeType StdShapeType() const { return TXpgStdShapeType::xsstShape; }

    TVmlTextBoxHolder* FTextBoxReader; // the holder or the group that made it; it outlives its shapes
    TXpgText FId;
    TXpgText FType;
    TXpgText FStyle;
    TXpgText FPath;
    TXpgText FAdj;
    TXpgText FFillColor;
    bool FStroked = true;
    TXpgText FStrokeColor;
    TXpgText FStrokeWeight;
    TST_w10Wrap Fw10Wrap = TST_w10Wrap::stw10wNone;
    // The last text box of a shape inside a group (the object the holder made for it); none elsewhere.
    xpg::TXpgLastChild<TXPGBase> FTextBox;

protected:
    // Whether AReader is at a v:textbox that goes to a holder.
    bool AtTextBox(const TXPGReader& AReader) const;
    // The holder's object for that v:textbox; its answer stands, none included: a holder that reads no
    // text boxes skips it.
    TXPGBase* PassTextBox(TXPGReader& AReader);

private:
    void ReadWrap(TXpgXMLAttributeList& AAttributes);
};

class TCT_Shape final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    const xpg::TClass& Table() const override;
    std::string_view TagName() const override { return "v:shape"; }
    int32_t FO_Gfxdata = kXpgUnsetInt;
    TXpgText FEquationxml;
    std::unique_ptr<TCT_Ink> FO_Ink;
};

class TCT_Rect final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    std::string_view TagName() const override { return "v:rect"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstRect; }
};

class TCT_Oval final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    std::string_view TagName() const override { return "v:oval"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstOval; }
};

class TCT_Image final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    std::string_view TagName() const override { return "v:image"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstImage; }
};

// End points in points, from "from" and "to" ("x,y" lengths, VmlLengthToPoints with default 0).
class TCT_Line final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    const xpg::TClass& Table() const override;
    std::string_view TagName() const override { return "v:line"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstLine; }
    double FX1 = 0;
    double FY1 = 0;
    double FX2 = 0;
    double FY2 = 0;
};

class TCT_RoundRect final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    const xpg::TClass& Table() const override;
    std::string_view TagName() const override { return "v:roundrect"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstRoundRect; }
    TXpgText FArcsize;
};

// Reads only its angles; a w10:wrap inside it is an unknown element.
class TCT_Arc final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    std::string_view TagName() const override { return "v:arc"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstArc; }
    double FStartAngle = kUnsetNumber;
    double FEndAngle = kUnsetNumber;
};

// Reads only its four points.
class TCT_Curve final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    const xpg::TClass& Table() const override;
    std::string_view TagName() const override { return "v:curve"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstCurve; }
    TXpgText FFrom;
    TXpgText FControl1;
    TXpgText FControl2;
    TXpgText FTo;
};

// Reads only "points"; of its other children only o:ink is kept, the rest is taken silently.
class TCT_PolyLine final : public TCT_ShapeStd {
public:
    using TCT_ShapeStd::TCT_ShapeStd;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    std::string_view TagName() const override { return "v:polyline"; }
    TXpgStdShapeType StdShapeType() const override { return TXpgStdShapeType::xsstPolyline; }
    TXpgText FPoints;
    std::unique_ptr<TCT_Ink> FO_Ink;
};

// v:shapetype, a template that shapes name in their "type". A child other than the element group's
// (v:textbox and w10:wrap among them) is reported and absorbed.
class TCT_Shapetype final : public TVmlShapeCore {
public:
    using TVmlShapeCore::TVmlShapeCore;
    const xpg::TClass& Table() const override;
    TXpgText FId;
    TXpgText FAdj;
    TXpgText FPath;
    bool FFilled = false; // "true", "1" or "t" in any case; anything else is false, without a report
    TXpgText FO_Master;
};
using TCT_ShapetypeXpgList = TXpgList<TCT_Shapetype>;

// v:group. Its last shape is ShapeStd(); the shapes before it that hold a text box are kept in
// document order (TextBoxShapes()), the others go as the next shape begins. Every template is kept, in
// document order. A nested group is made on first sight and reused. What nobody takes is absorbed
// silently. Groups inside groups count towards the nesting bound.
class TCT_Group final : public TVmlShapeCore, public TVmlTextBoxHolder {
public:
    TCT_Group(TXPGDocBase* AOwner, TVmlTextBoxHolder* ATextBoxHolder)
        : TVmlShapeCore(AOwner), FTextBoxReader(ATextBoxHolder) {}
    const xpg::TClass& Table() const override;
    void BeforeTag(TXPGReader& AReader) override;
    void AfterTag() override;
    TCT_ShapeStd* ShapeStd() const { return FV_ShapeStd.get(); }
    const std::vector<xpg::TOwnMemory<TCT_ShapeStd>>& TextBoxShapes() const { return FTextBoxShapes; }

    // The shape keeps its box; the box is made by the group's holder.
    TXPGBase* ReadTextBox(TXPGReader& AReader, TCT_ShapeStd& AShape) override;
    std::unique_ptr<TXPGBase> MakeTextBox(TXPGReader& AReader) override;
    // A new last shape, made by AMake with this group as its text-box holder.
    TXPGBase* NewShape(TXPGReader& AReader, std::unique_ptr<TCT_ShapeStd> (*AMake)(TXPGDocBase*,
                                                                                   TVmlTextBoxHolder*));

    TVmlTextBoxHolder* FTextBoxReader; // the holder of the reader; it outlives the group
    TST_EditAs FEditas = TST_EditAs::steaUnset;
    TXpgText FO_Tableproperties;
    TXpgText FO_Tablelimits;
    std::unique_ptr<TCT_Group> FV_Group;
    std::unique_ptr<TCT_ShapetypeXpgList> FV_ShapetypeXpgList;
    xpg::TXpgLastChild<TCT_ShapeStd> FV_ShapeStd;

private:
    std::vector<xpg::TOwnMemory<TCT_ShapeStd>> FTextBoxShapes;
    TVmlNesting FNesting;
};

// ---- table pieces shared with the VML reader ----

template <class T, size_t A, size_t B>
consteval std::array<T, A + B> Join(const std::array<T, A>& AFirst, const std::array<T, B>& ASecond) {
    std::array<T, A + B> all{};
    for (size_t i = 0; i < A; ++i)
        all[i] = AFirst[i];
    for (size_t i = 0; i < B; ++i)
        all[A + i] = ASecond[i];
    return all;
}

template <class K> std::unique_ptr<TCT_ShapeStd> MakeShape(TXPGDocBase* AOwner, TVmlTextBoxHolder* AHolder) {
    return xpg::Make<K>(AOwner, AHolder);
}

// A new shape of kind K: the container's new last shape (its NewShape).
template <class C, class K> TXPGBase* AddShape(TXPGBase& ASelf, TXPGReader& AReader) {
    return static_cast<C&>(ASelf).NewShape(AReader, &MakeShape<K>);
}

// The nine shape elements of a container C.
template <class C> consteval std::array<xpg::TChild, 9> ShapeChildren() {
    return {xpg::Child("v:shape", &AddShape<C, TCT_Shape>),
            xpg::Child("v:rect", &AddShape<C, TCT_Rect>),
            xpg::Child("v:oval", &AddShape<C, TCT_Oval>),
            xpg::Child("v:line", &AddShape<C, TCT_Line>),
            xpg::Child("v:image", &AddShape<C, TCT_Image>),
            xpg::Child("v:roundrect", &AddShape<C, TCT_RoundRect>),
            xpg::Child("v:arc", &AddShape<C, TCT_Arc>),
            xpg::Child("v:curve", &AddShape<C, TCT_Curve>),
            xpg::Child("v:polyline", &AddShape<C, TCT_PolyLine>)};
}

// A group in the slot at Slot, made on first sight with the text-box reader at Reader, then reused.
template <auto Slot, auto Reader> TXPGBase* OneGroup(TXPGBase& ASelf, TXPGReader&) {
    auto& group = xpg::Field<Slot>(ASelf);
    if (!group) group = xpg::Make<TCT_Group>(ASelf.FOwner, xpg::Field<Reader>(ASelf));
    return group.get();
}

// v:formulas makes the formula list at M and answers the asking object, so its v:f children reach it.
template <auto M> TXPGBase* OpenFormulas(TXPGBase& ASelf, TXPGReader&) {
    auto& list = xpg::Field<M>(ASelf);
    if (!list) list = xpg::Make<TCT_Formulas>(ASelf.FOwner);
    return &ASelf;
}

// v:f adds its equation to AList when there is one; answers the asking object.
TXPGBase* AddFormulaTo(TXPGBase& ASelf, TCT_Formulas* AList, TXPGReader& AReader);
template <auto M> TXPGBase* AddFormula(TXPGBase& ASelf, TXPGReader& AReader) {
    return AddFormulaTo(ASelf, xpg::Field<M>(ASelf).get(), AReader);
}

} // namespace vml
