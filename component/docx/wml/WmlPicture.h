// The run children that hold legacy VML: w:pict (a picture, a shape, a horizontal rule, most often the
// VML fallback of a text box) and w:object (an embedded object with its VML preview), and the text box
// of a VML shape, whose content is WordprocessingML again.
//
// Prefix mode: both holders switch the dispatcher to keep prefixes from the start of each of their
// children to its end, so the VML below them is matched as written ("v:shape"). The picture switches it
// off when it makes a text box for a v:textbox (its attributes lose their prefixes), and the text box
// keeps it off for each of its children and their content (w:txbxContent, w:p, w:tbl ...) and on again
// at each child's end, for the VML that may follow.
//
// What the conversion reads:
//   TCT_Picture: VML() (the shape type, the last shape and the group, vml::TVMLReader) and TextBox()
//   (the last text box of the picture or of a shape standing in it: its FBlockContents become a
//   text-box sub-document, FInset its insets); a shape inside a group keeps its own box (FTextBox, a
//   TCT_TextBox);
//   TCT_Object: VML(); a v:textbox inside an object is reported and skipped whole.
// A text box's blocks are walked like a body's (WmlBlocks.h); they never belong to the body.
#pragma once

#include <memory>

#include "component/docx/wml/WmlBlocks.h"
#include "component/drawing/vml/VmlReader.h"

// w:control of an embedded object; reached only for an element named exactly "control" (a document
// that writes WordprocessingML without prefix), while prefixes are kept: "r:id" matches as written.
class TCT_Control final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;
    TXpgText FName;
    TXpgText FShapeid;
    TXpgText FR_Id;
};

// v:textbox: a child named "txbxContent" is taken by the box itself, every other child becomes a block
// of FBlockContents, as in a body. Only "inset" of its attributes is kept; the rest are ignored
// silently. Text boxes inside text boxes count towards the nesting bound.
class TCT_TextBox final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;
    void BeforeTag(TXPGReader& AReader) override;
    void AfterTag() override;

    TCT_BlockContents FBlockContents{FOwner};
    TXpgText FInset;               // as written
    TXPGReader* FReader = nullptr; // the part's reader, kept from the first child; used only while it reads

private:
    vml::TVmlNesting FNesting;
};
using TCT_TextBoxXpgList = TXpgList<TCT_TextBox>;

// w:pict. Its attributes are ignored silently. A v:textbox (of the picture or of a shape standing in
// it) makes a new text box, which replaces the one before, freed with its memory; a shape inside a
// group keeps the box the picture makes for it. Every other child goes to the VML reader; the picture
// never answers none.
class TCT_Picture final : public TXPGBase, public vml::TVmlTextBoxHolder {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    void BeforeTag(TXPGReader& AReader) override;
    void AfterTag() override;
    TXPGBase* ReadTextBox(TXPGReader& AReader, vml::TCT_ShapeStd& AShape) override;
    std::unique_ptr<TXPGBase> MakeTextBox(TXPGReader& AReader) override;
    vml::TVMLReader* VML() const { return FVMLReader.get(); }
    TCT_TextBox* TextBox() const { return FTextBox.get(); }

    std::unique_ptr<vml::TVMLReader> FVMLReader; // made at the first child
    xpg::TXpgLastChild<TCT_TextBox> FTextBox;
    TXPGReader* FXMLReader = nullptr; // the part's reader, kept from the first child; not owned

private:
    TXPGBase* ReadOwnTextBox(TXPGReader& AReader);
    std::unique_ptr<TCT_TextBox> NewTextBox(TXPGReader& AReader);
};

// w:object. Its own attributes are read before prefixes are kept ("w:dxaOrig" is "dxaOrig"); its
// children go to the VML reader, except "control".
class TCT_Object final : public TXpgTableObject, public vml::TVmlTextBoxHolder {
public:
    using TXpgTableObject::TXpgTableObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    // A text box of an embedded object is reported and skipped whole.
    TXPGBase* ReadTextBox(TXPGReader& AReader, vml::TCT_ShapeStd& AShape) override;
    std::unique_ptr<TXPGBase> MakeTextBox(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    void BeforeTag(TXPGReader& AReader) override;
    void AfterTag() override;
    vml::TVMLReader* VML() const { return FVMLReader.get(); }

    int32_t FDxaOrig = kXpgUnsetInt;
    int32_t FDyaOrig = kXpgUnsetInt;
    std::unique_ptr<TCT_Control> FControl;
    std::unique_ptr<vml::TVMLReader> FVMLReader; // made at the first child
    TXPGReader* FXMLReader = nullptr;            // the part's reader, kept from the first child; not owned

private:
    TXPGBase* SkipTextBox(TXPGReader& AReader);
};
