// Conversion of DrawingML pictures: a w:drawing whose anchor or inline holds a pic:pic becomes a picture
// shape, inline as a graphic run of the paragraph or anchored to it. Pictures have no text, so nothing
// here changes a word count. Drawings without a picture (shapes, text boxes, groups without pictures,
// charts) are not converted.
//
// Values a drawing does not give (the binding's unset markers) leave the shape's own: a missing extent
// keeps the picture's pixel size, a missing distance the default margin.
#include "component/docx/convert/DvkReadDOCXDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCX.h"
#include "component/drawing/wp/WordDrawing.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"

// ---- colours ----

namespace {

// The scheme colours of the default theme, $RRGGBB, in the order of TST_SchemeColorVal.
constexpr uint32_t kSchemeColors[] = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
                                      0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080,
                                      0x7F7F7F, 0x000000, 0xFFFFFF, 0x1F497D, 0xEEECE1};
static_assert(std::size(kSchemeColors) == 17);

uint8_t LuminanceByte(double AValue) {
    return uint8_t(std::clamp(std::lround(AValue), 0L, 255L));
}

uint32_t SchemeColorToRgb(const dml::TCT_SchemeColor& AColor) {
    const auto index = size_t(AColor.FVal);
    const uint32_t rgb = index < std::size(kSchemeColors) ? kSchemeColors[index] : 0xFFFFFF;
    const dml::TEG_ColorTransform& transforms = AColor.FA_EG_ColorTransform;
    const double mod = transforms.GetAsDouble("lumMod");
    const double off = transforms.GetAsDouble("lumOff");
    // The byte scale of hue, luminance and saturation loses a little: only a colour whose luminance
    // changes goes through it.
    if (std::isnan(mod) && std::isnan(off)) return rgb;
    uint8_t h = 0, l = 0, s = 0;
    ColorToHLS(SwapRedBlue(rgb), h, l, s);
    if (!std::isnan(mod)) l = ApplyLumMod(l, mod / 100000);
    if (!std::isnan(off)) l = ApplyLumOff(l, off / 100000);
    return SwapRedBlue(HLSToColor(h, l, s));
}

} // namespace

uint8_t ApplyLumMod(uint8_t ALum, double AFraction) {
    return LuminanceByte(ALum * AFraction);
}

uint8_t ApplyLumOff(uint8_t ALum, double AFraction) {
    return LuminanceByte(ALum + AFraction * 255);
}

uint32_t DrawingColorToRgb(const dml::TEG_ColorChoice& AColor) {
    if (AColor.FA_SchemeClr) return SchemeColorToRgb(*AColor.FA_SchemeClr);
    if (AColor.FA_SrgbClr && AColor.FA_SrgbClr->FVal != kXpgUnsetHex)
        return uint32_t(AColor.FA_SrgbClr->FVal);
    return 0xFFFFFF;
}

// ---- pictures ----

namespace {

bool Given(int32_t AValue) {
    return AValue != kXpgUnsetInt;
}

const dml::TCT_Blip* BlipOf(const dml::TCT_DrwPicture* APict) {
    return APict && APict->FBlipFill ? APict->FBlipFill->FA_Blip.get() : nullptr;
}

void ReadSize(TDvkGraphicObj& AShape, const wp::TCT_PositiveSize2D* AExtent) {
    if (!AExtent) return;
    if (Given(AExtent->FCx)) AShape.SetWidth(EmuToPt(AExtent->FCx));
    if (Given(AExtent->FCy)) AShape.SetHeight(EmuToPt(AExtent->FCy));
}

void ReadMargins(TDvkGraphicObj& AShape, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
    for (auto [value, margin] :
         {std::pair{ALeft, &AShape.FOMargLeft}, std::pair{ATop, &AShape.FOMargTop},
          std::pair{ARight, &AShape.FOMargRight}, std::pair{ABottom, &AShape.FOMargBottom}})
        if (Given(value)) *margin = EmuToPt(value);
}

// Angle and crop; the flips when the picture has a transform.
void ReadPictureProps(TDvkGraphicPicture& AShape, const dml::TCT_DrwPicture& APict) {
    const dml::TCT_Transform2D* xfrm = APict.FSpPr ? APict.FSpPr->FA_Xfrm.get() : nullptr;
    if (xfrm) {
        AShape.SetAngle(-xfrm->FRot / 60000.0 * std::numbers::pi / 180);
        AShape.FFlipX = xfrm->FFlipH;
        AShape.FFlipY = xfrm->FFlipV;
    }
    if (const dml::TCT_RelativeRect* crop = APict.FBlipFill->FA_SrcRect.get()) {
        AShape.FCropLeft = crop->FL / 100000.0;
        AShape.FCropRight = crop->FR / 100000.0;
        AShape.FCropTop = crop->FT / 100000.0;
        AShape.FCropBottom = crop->FB / 100000.0;
    }
}

// The outline: stroked when the picture has shape properties with a line that is not "no fill".
void ReadOutline(TDvkGraphicPicture& AShape, const dml::TCT_DrwPicture& APict) {
    if (!APict.FSpPr) return;
    const dml::TCT_LineProperties* line = APict.FSpPr->FA_Ln.get();
    AShape.FStroked = line && !line->FA_EG_LineFillProperties.FA_NoFill;
    if (!AShape.FStroked) return;
    AShape.FStrokeWeight = line->FW / 12700.0;
    if (!XpgIsUnset(line->FCmpd)) AShape.FLineStyle = static_cast<TDvkGrCompoundLineStyle>(line->FCmpd);
    if (const dml::TCT_SolidColorFillProperties* fill = line->FA_EG_LineFillProperties.FA_SolidFill.get())
        AShape.FStrokeColor = DrawingColorToRgb(fill->FA_EG_ColorChoice);
}

std::vector<UString> SplitAtPlus(const UString& AText) {
    std::vector<UString> pieces(1);
    for (char16_t c : AText)
        if (c == u'+')
            pieces.emplace_back();
        else
            pieces.back() += c;
    return pieces;
}

// A barcode that the component's own writer stored as a picture named
// "DvkBarcode+type+font size+text": drawn on a canvas of its size. Pieces the name lacks take the
// barcode's defaults. None when the name is no barcode's.
std::unique_ptr<TDvkGraphicPicture> MakeBarcode(TDvkPictures& APictures, const UString& AName, double AWidth,
                                                double AHeight) {
    constexpr std::u16string_view kPrefix = u"DvkBarcode";
    if (AName.size() < kPrefix.size() || !SameIgnoringAsciiCase(AName.substr(0, kPrefix.size()), kPrefix))
        return nullptr;
    const std::vector<UString> pieces = SplitAtPlus(AName);
    char canvasName[64];
    std::snprintf(canvasName, sizeof canvasName, "Barcode%.0fx%.0f", AWidth, AHeight);
    TDvkGraphicBMPCanvas* canvas = nullptr;
    try {
        canvas = APictures.AddIfNotHas(FromUtf8(canvasName), RoundToInt(AWidth), RoundToInt(AHeight));
    } catch (const Exception&) {
        return nullptr; // the name belongs to a picture of the document: shown as that picture
    }
    const TDvkBarcodeType type =
        pieces.size() > 1 ? BarcodeTypeFromName(pieces[1]) : TDvkBarcodeType::abctUnknown;
    auto barcode = std::make_unique<TDvkGraphicBarcode>(canvas, type);
    if (pieces.size() > 2) barcode->FFontsize = StrToFloatDot(pieces[2], 0);
    if (pieces.size() > 3) barcode->SetText(pieces[3]);
    return barcode;
}

TDvkGrObjHorizPos HorizAlign(TST_AlignH AAlign) {
    switch (AAlign) {
    case TST_AlignH::stahLeft:
        return TDvkGrObjHorizPos::agohpLeft;
    case TST_AlignH::stahRight:
        return TDvkGrObjHorizPos::agohpRight;
    case TST_AlignH::stahCenter:
        return TDvkGrObjHorizPos::agohpCenter;
    case TST_AlignH::stahInside:
        return TDvkGrObjHorizPos::agohpInside;
    case TST_AlignH::stahOutside:
        return TDvkGrObjHorizPos::agohpOutside;
    case TST_AlignH::stahUnassigned:
    case TST_AlignH::stahUnset:
        return TDvkGrObjHorizPos::agohpAbsolute;
    }
    return TDvkGrObjHorizPos::agohpAbsolute; // reached only by a value outside the enumeration
}

TDvkGrObjVertPos VertAlign(TST_AlignV AAlign) {
    switch (AAlign) {
    case TST_AlignV::stavTop:
        return TDvkGrObjVertPos::agovpTop;
    case TST_AlignV::stavBottom:
        return TDvkGrObjVertPos::agovpBottom;
    case TST_AlignV::stavCenter:
        return TDvkGrObjVertPos::agovpCenter;
    case TST_AlignV::stavInside:
        return TDvkGrObjVertPos::agovpInside;
    case TST_AlignV::stavOutside:
        return TDvkGrObjVertPos::agovpOutside;
    case TST_AlignV::stavUnassigned:
    case TST_AlignV::stavUnset:
        return TDvkGrObjVertPos::agovpAbsolute;
    }
    return TDvkGrObjVertPos::agovpAbsolute; // reached only by a value outside the enumeration
}

TDvkGrObjPositionType PositionType(bool AAbsolute) {
    return AAbsolute ? TDvkGrObjPositionType::agoptAbsolute : TDvkGrObjPositionType::agoptAlignment;
}

void ReadPositions(TDvkGraphicObj& AShape, const wp::TCT_Anchor& AAnchor) {
    if (const wp::TCT_PosH* pos = AAnchor.FPositionH.get()) {
        if (pos->FPosOffset != wp::kUnsetPosOffset) AShape.FPosLeft = EmuToPt(pos->FPosOffset);
        if (!XpgIsUnset(pos->FRelativeFrom))
            AShape.FHorizPosRel = static_cast<TDvkGrObjHorizPosRelative>(pos->FRelativeFrom);
        AShape.FHorizPos = HorizAlign(pos->FAlign);
        AShape.FHorizPosType = PositionType(AShape.FHorizPos == TDvkGrObjHorizPos::agohpAbsolute);
    }
    if (const wp::TCT_PosV* pos = AAnchor.FPositionV.get()) {
        if (pos->FPosOffset != wp::kUnsetPosOffset) AShape.FPosTop = EmuToPt(pos->FPosOffset);
        if (!XpgIsUnset(pos->FRelativeFrom))
            AShape.FVertPosRel = static_cast<TDvkGrObjVertPosRelative>(pos->FRelativeFrom);
        AShape.FVertPos = VertAlign(pos->FAlign);
        AShape.FVertPosType = PositionType(AShape.FVertPos == TDvkGrObjVertPos::agovpAbsolute);
    }
}

// A square wrap floats the picture to the side its position puts it on: by its alignment, else by
// whether its left edge is at least as far from the left as its right end is from the right.
TDvkGrObjWrap SquareWrap(const wp::TCT_PosH* APos, double AWidth, double AClientWidth) {
    if (APos && APos->FAlign == TST_AlignH::stahLeft) return TDvkGrObjWrap::agow_ParaLeft;
    if (APos && APos->FAlign == TST_AlignH::stahRight) return TDvkGrObjWrap::agow_ParaRight;
    if (!APos || APos->FPosOffset == wp::kUnsetPosOffset) return TDvkGrObjWrap::agow_ParaRight;
    const double left = EmuToPt(APos->FPosOffset);
    const double rightEnd = left + AWidth;
    return left >= AClientWidth - rightEnd ? TDvkGrObjWrap::agow_ParaRight : TDvkGrObjWrap::agow_ParaLeft;
}

TDvkGrObjWrap AnchorWrap(const wp::TCT_Anchor& AAnchor, double AWidth, double AClientWidth) {
    const wp::TEG_WrapType& wrap = AAnchor.FEG_WrapType;
    if (wrap.FWrapNone)
        return AAnchor.FBehindDoc == 1 ? TDvkGrObjWrap::agowBehind : TDvkGrObjWrap::agowInFront;
    if (wrap.FWrapSquare) return SquareWrap(AAnchor.FPositionH.get(), AWidth, AClientWidth);
    return TDvkGrObjWrap::agowInLine;
}

} // namespace

TDvkPicture* TDvkReadDOCX::FindPictureByRId(const UString& ARId) {
    if (ARId.empty()) return nullptr;
    const UString target = FManager->FindPictTargetByRId(ARId);
    if (target.empty()) return nullptr;
    if (!FPicturesIndexed) {
        // The first picture of a target wins, as in the picture list's own search.
        const TDvkPictures& pictures = *FDoc->Pictures();
        for (int32_t i = 0; i < pictures.Count(); ++i)
            if (!pictures.GetItems(i)->Target().empty())
                FPicturesByTarget.emplace(pictures.GetItems(i)->Target(), pictures.GetItems(i));
        FPicturesIndexed = true;
    }
    const auto found = FPicturesByTarget.find(target);
    return found == FPicturesByTarget.end() ? nullptr : found->second;
}

TDvkCharRun* TDvkReadDOCX::ReadDrawing(const wp::TCT_WordDrawing& ADrawing, TDvkLogPara& APara) {
    if (const wp::TCT_Anchor* anchor = ADrawing.FAnchor.get()) return ReadAnchoredPicture(*anchor, APara);
    if (const wp::TCT_Inline* in = ADrawing.FInline.get()) return ReadInlinePicture(*in, APara);
    return nullptr;
}

TDvkCharRun* TDvkReadDOCX::AddGraphicRun(std::unique_ptr<TDvkGraphicObj> AShape, TDvkLogPara& APara) {
    Spend(kRunCost);
    AShape->FWrap = TDvkGrObjWrap::agowInLine;
    TDvkCharRunGraphic* run = APara.Runs().AddGraphic(std::move(AShape));
    ApplyRunTrackChange(*run);
    return run;
}

TDvkCharRun* TDvkReadDOCX::ReadAnchoredPicture(const wp::TCT_Anchor& AAnchor, TDvkLogPara& APara) {
    const dml::TCT_Blip* blip = BlipOf(AAnchor.FPict.get());
    TDvkPicture* picture = blip ? FindPictureByRId(blip->FR_Embed.Str()) : nullptr;
    if (!picture) return nullptr;
    auto shape = std::make_unique<TDvkGraphicPicture>(picture);
    ReadSize(*shape, AAnchor.FExtent.get());
    ReadMargins(*shape, AAnchor.FDistL, AAnchor.FDistT, AAnchor.FDistR, AAnchor.FDistB);
    ReadPictureProps(*shape, *AAnchor.FPict);
    ReadOutline(*shape, *AAnchor.FPict);
    shape->FLockAnchor = AAnchor.FLocked == 1;
    ReadPositions(*shape, AAnchor);
    const double clientWidth = FDoc->SEP() ? FDoc->SEP()->ClientWidth() : 0;
    shape->FWrap = AnchorWrap(AAnchor, shape->Width(), clientWidth);
    switch (shape->FWrap) {
    case TDvkGrObjWrap::agowInLine:
        return AddGraphicRun(std::move(shape), APara);
    case TDvkGrObjWrap::agow_ParaLeft:
    case TDvkGrObjWrap::agow_ParaRight:
        shape->FPosLeft = 0;
        shape->FPosTop = 0;
        break;
    case TDvkGrObjWrap::agowBehind:
    case TDvkGrObjWrap::agowInFront:
        break;
    }
    APara.AddGraphic(std::move(shape));
    return nullptr;
}

TDvkCharRun* TDvkReadDOCX::ReadInlinePicture(const wp::TCT_Inline& AInline, TDvkLogPara& APara) {
    const dml::TCT_Blip* blip = BlipOf(AInline.FPict.get());
    TDvkPicture* picture = blip ? FindPictureByRId(blip->FR_Embed.Str()) : nullptr;
    if (!picture) return nullptr;
    const dml::TCT_DrwPicture& pict = *AInline.FPict;
    auto shape = std::make_unique<TDvkGraphicPicture>(picture);
    ReadSize(*shape, AInline.FExtent.get());
    const dml::TCT_NonVisualDrawingProps* cNvPr = pict.FNvPicPr ? pict.FNvPicPr->FCNvPr.get() : nullptr;
    if (cNvPr && !cNvPr->FName.empty()) {
        if (auto barcode =
                MakeBarcode(*FDoc->Pictures(), cNvPr->FName.Str(), shape->Width(), shape->Height())) {
            barcode->SetWidth(shape->Width());
            barcode->SetHeight(shape->Height());
            shape = std::move(barcode);
        }
    }
    ReadMargins(*shape, AInline.FDistL, AInline.FDistT, AInline.FDistR, AInline.FDistB);
    ReadPictureProps(*shape, pict);
    ReadOutline(*shape, pict);
    return AddGraphicRun(std::move(shape), APara);
}
