// The content of a run's w:drawing: one wp:anchor (a floating drawing) or wp:inline (a drawing in the
// line of text) with its size, position, wrapping and distance from the text, and the picture
// (pic:pic) its a:graphic carries.
//
// Children are keyed by local name (prefixes are stripped inside w:drawing). The anchor and the inline
// absorb what they do not know (wp:docPr, a:graphic, a:graphicData, extension elements) together with
// its descendants, so the pic:pic inside a:graphicData reaches FPict; any other content of the graphic
// (a word-processing shape, group, chart or diagram) is absorbed whole and its text never read, and a
// pic:pic inside it is read into the same picture (a later one overwrites the earlier's values).
#pragma once

#include <memory>

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/drawing/dml/DmlPicture.h"

namespace wp {

using dml::kUnsetBool;
using dml::TDmlObject;

// wp:extent: EMU.
class TCT_PositiveSize2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FCx = kXpgUnsetInt, FCy = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// wp:simplePos and the points of a wrap polygon: EMU.
class TCT_Point2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FX = 0, FY = 0;
    const xpg::TClass& Table() const override;
};
using TCT_Point2DXpgList = TXpgList<TCT_Point2D>;

// wp:effectExtent: EMU added on each side for effects.
class TCT_EffectExtent final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FL = kXpgUnsetInt, FT = kXpgUnsetInt, FR = kXpgUnsetInt, FB = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// The position offset (EMU) that marks "no offset given".
inline constexpr int32_t kUnsetPosOffset = 0x7FFFFFFF;

// wp:positionH (TCT_PosH) and wp:positionV (TCT_PosV): their wp:posOffset and wp:align are read in
// place; only their first attribute is looked at.
template <class TRelFrom, class TAlign> class TCT_Position final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    TRelFrom FRelativeFrom = static_cast<TRelFrom>(0xFFFF);
    int32_t FPosOffset = kUnsetPosOffset;
    TAlign FAlign = static_cast<TAlign>(0); // Unassigned
};
using TCT_PosH = TCT_Position<TST_RelFromH, TST_AlignH>;
using TCT_PosV = TCT_Position<TST_RelFromV, TST_AlignV>;
extern template class TCT_Position<TST_RelFromH, TST_AlignH>;
extern template class TCT_Position<TST_RelFromV, TST_AlignV>;

// wp:wrapPolygon: only its first attribute is looked at (edited).
class TCT_WrapPath final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    uint8_t FEdited = kUnsetBool;
    std::unique_ptr<TCT_Point2D> FStart;
    std::unique_ptr<TCT_Point2DXpgList> FLineToXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_WrapNone final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_WrapSquare final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_WrapText FWrapText = TST_WrapText::stwtUnset;
    int32_t FDistT = kXpgUnsetInt, FDistB = kXpgUnsetInt, FDistL = kXpgUnsetInt, FDistR = kXpgUnsetInt;
    std::unique_ptr<TCT_EffectExtent> FEffectExtent;
    const xpg::TClass& Table() const override;
};

// wp:wrapTight, and wp:wrapThrough.
class TCT_WrapTight final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_WrapText FWrapText = TST_WrapText::stwtUnset;
    int32_t FDistL = kXpgUnsetInt, FDistR = kXpgUnsetInt;
    std::unique_ptr<TCT_WrapPath> FWrapPolygon;
    const xpg::TClass& Table() const override;
};

using TCT_WrapThrough = TCT_WrapTight;

class TCT_WrapTopBottom final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FDistT = kXpgUnsetInt, FDistB = kXpgUnsetInt;
    std::unique_ptr<TCT_EffectExtent> FEffectExtent;
    const xpg::TClass& Table() const override;
};

// The wrap choice of an anchor; a document that names several fills several slots.
class TEG_WrapType final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_WrapNone> FWrapNone;
    std::unique_ptr<TCT_WrapSquare> FWrapSquare;
    std::unique_ptr<TCT_WrapTight> FWrapTight;
    std::unique_ptr<TCT_WrapThrough> FWrapThrough;
    std::unique_ptr<TCT_WrapTopBottom> FWrapTopAndBottom;
    const xpg::TClass& Table() const override;
};

// wp:anchor: distances in EMU; the booleans are kUnsetBool while not given.
class TCT_Anchor final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FDistT = kXpgUnsetInt, FDistB = kXpgUnsetInt, FDistL = kXpgUnsetInt, FDistR = kXpgUnsetInt;
    int32_t FRelativeHeight = kXpgUnsetInt;
    uint8_t FBehindDoc = kUnsetBool, FLocked = kUnsetBool, FLayoutInCell = kUnsetBool, FHidden = kUnsetBool,
            FAllowOverlap = kUnsetBool;
    std::unique_ptr<TCT_Point2D> FSimplePos;
    std::unique_ptr<TCT_PosH> FPositionH;
    std::unique_ptr<TCT_PosV> FPositionV;
    std::unique_ptr<TCT_PositiveSize2D> FExtent;
    std::unique_ptr<TCT_EffectExtent> FEffectExtent;
    TEG_WrapType FEG_WrapType{FOwner};
    std::unique_ptr<dml::TCT_DrwPicture> FPict;
    const xpg::TClass& Table() const override;
};

// wp:inline: distances in EMU, 0 when not given.
class TCT_Inline final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FDistT = 0, FDistB = 0, FDistL = 0, FDistR = 0;
    std::unique_ptr<TCT_PositiveSize2D> FExtent;
    std::unique_ptr<TCT_EffectExtent> FEffectExtent;
    std::unique_ptr<dml::TCT_DrwPicture> FPict;
    const xpg::TClass& Table() const override;
};

// w:drawing. It keeps the attributes of every element offered to it, as written (prefix included), for
// writing the drawing back.
class TCT_WordDrawing final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    dml::TKeptAttributes FRootAttributes{xpg::ArenaOf(FOwner)};
    std::unique_ptr<TCT_Anchor> FAnchor;
    std::unique_ptr<TCT_Inline> FInline;
};

} // namespace wp
