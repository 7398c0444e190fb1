// The VML reader of a w:pict or w:object holder: every child of the holder that is not its own goes
// here, and the reader keeps one object per kind of VML element.
//
// What the conversion reads: ShapeStd() (the last drawing shape: v:shape, v:rect, v:oval, v:line,
// v:image, v:roundrect, v:arc, v:curve or v:polyline; none when there was none), Shapetype() and the
// group (its text boxes). A shape goes with its memory when the next begins. v:shapetype, v:group, v:path,
// v:fill, v:stroke, v:shadow, v:handles, v:imagedata and v:textpath are made on first sight and reused;
// v:formulas fills FFormulas as a shape's element group does. Anything else is reported as an unknown
// element and absorbed by the reader, so it never answers none. The Office extension elements are read
// only inside shapes, templates and groups.
#pragma once

#include <memory>

#include "component/drawing/vml/VmlShapes.h"

namespace vml {

class TVMLReader final : public TXpgTableObject {
public:
    // ATextBoxReader: the holder that owns this reader; every shape made here hands it its v:textbox.
    TVMLReader(TXPGDocBase* AOwner, TVmlTextBoxHolder* ATextBoxReader)
        : TXpgTableObject(AOwner), FTextBoxReader(ATextBoxReader) {}
    const xpg::TClass& Table() const override;
    TCT_ShapeStd* ShapeStd() const { return FV_ShapeStd.get(); }
    TCT_Shapetype* Shapetype() const { return FV_Shapetype.get(); }
    TXPGBase* NewShape(TXPGReader& AReader, std::unique_ptr<TCT_ShapeStd> (*AMake)(TXPGDocBase*,
                                                                                   TVmlTextBoxHolder*)) {
        return FV_ShapeStd.Replace(AReader, FOwner, [&] { return AMake(FOwner, FTextBoxReader); });
    }

    TVmlTextBoxHolder* FTextBoxReader; // the holder; it owns this reader
    xpg::TXpgLastChild<TCT_ShapeStd> FV_ShapeStd;
    std::unique_ptr<TCT_Shapetype> FV_Shapetype;
    std::unique_ptr<TCT_Group> FV_Group;
    std::unique_ptr<TCT_Path> FV_Path;
    std::unique_ptr<TCT_Fill> FV_Fill;
    std::unique_ptr<TCT_Stroke> FV_Stroke;
    std::unique_ptr<TCT_Shadow> FV_Shadow;
    std::unique_ptr<TCT_Handles> FV_Handles;
    std::unique_ptr<TCT_ImageData> FV_Imagedata;
    std::unique_ptr<TCT_TextPath> FV_Textpath;
    std::unique_ptr<TCT_Formulas> FFormulas;
};

} // namespace vml
