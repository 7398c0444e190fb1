// The DrawingML picture (pic:pic) with its non-visual properties, picture fill, shape properties and
// style. The picture and its non-visual part key their children by local name whatever the prefix,
// so inside w:drawing they are read; the hyperlinks, extension lists and locks of the non-visual
// properties are keyed by "a:" names.
#pragma once

#include <memory>

#include "component/drawing/dml/DmlHyperlink.h"
#include "component/drawing/dml/DmlShapeProperties.h"

namespace dml {

// pic:cNvPr and the other cNvPr elements; attributes it does not know (title) are ignored.
class TCT_NonVisualDrawingProps final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FId = kXpgUnsetInt;
    TXpgText FName;
    TXpgText FDescr;
    bool FHidden = false;
    std::unique_ptr<TCT_Hyperlink> FA_HlinkClick;
    std::unique_ptr<TCT_Hyperlink> FA_HlinkHover;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

// a:picLocks.
class TCT_PictureLocking final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    bool FNoGrp = false, FNoSelect = false, FNoRot = false, FNoChangeAspect = false, FNoMove = false;
    bool FNoResize = false, FNoEditPoints = false, FNoAdjustHandles = false, FNoChangeArrowheads = false;
    bool FNoChangeShapeType = false, FNoCrop = false;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

// pic:cNvPicPr: only its first attribute is looked at (preferRelativeResize).
class TCT_NonVisualPictureProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    bool FPreferRelativeResize = true;
    std::unique_ptr<TCT_PictureLocking> FA_PicLocks;
    const xpg::TClass& Table() const override;
};

// pic:nvPicPr.
class TCT_PictureNonVisual final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_NonVisualDrawingProps> FCNvPr;
    std::unique_ptr<TCT_NonVisualPictureProperties> FCNvPicPr;
    const xpg::TClass& Table() const override;
};

// pic:pic.
class TCT_DrwPicture final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXpgText FMacro;
    bool FFPublished = false;
    std::unique_ptr<TCT_PictureNonVisual> FNvPicPr;
    std::unique_ptr<TCT_BlipFillProperties> FBlipFill;
    std::unique_ptr<TCT_ShapeProperties> FSpPr;
    std::unique_ptr<TCT_ShapeStyle> FStyle;
    const xpg::TClass& Table() const override;
};

} // namespace dml
