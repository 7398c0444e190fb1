// Numbering: every level of every abstract numbering that a numbering instance uses becomes a level of the
// document's numbering list, keyed by (abstract numbering id, level); a paragraph's w:numPr finds its level
// through its instance.
#include "component/docx/convert/DvkReadDOCX.h"

#include <unordered_set>

#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlNumbering.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/flow/DvkLogDocument.h"

namespace {

using docx_convert::IsNumberingLevel;

// A numbering instance without w:abstractNumId.
constexpr int32_t kNoAbstractNum = kXpgUnsetInt;

// The relationship id of a picture bullet's picture: the image data of the bullet's VML shape; empty when
// the bullet has none.
UString PictureBulletRId(const TCT_NumPicBullet& ABullet) {
    const vml::TVMLReader* vmlReader = ABullet.FPict ? ABullet.FPict->VML() : nullptr;
    const vml::TCT_ShapeStd* shape = vmlReader ? vmlReader->ShapeStd() : nullptr;
    const vml::TCT_ImageData* image = shape ? shape->FV_EG_ShapeElements.FirstImageData() : nullptr;
    return image ? image->FO_Relid.Str() : UString();
}

// w:numPicBulletId -> the bullet's picture in the numbering's picture-bullet list.
using TPictureBullets = std::unordered_map<int32_t, TDvkPicture*>;

TPictureBullets ReadPictureBullets(const TCT_Numbering& ANumbering, const TDvkPictures& APictures) {
    TPictureBullets bullets;
    if (!ANumbering.FNumPicBulletXpgList) return bullets;
    // The first picture of each relationship id, found by id for every bullet.
    std::unordered_map<UString, TDvkPicture*> byRId;
    for (int32_t i = 0; i < APictures.Count(); ++i)
        byRId.try_emplace(APictures.GetItems(i)->RId(), APictures.GetItems(i));
    for (const auto& bullet : *ANumbering.FNumPicBulletXpgList) {
        const UString rId = PictureBulletRId(*bullet);
        if (rId.empty()) continue;
        if (const auto found = byRId.find(rId); found != byRId.end())
            bullets.try_emplace(bullet->FNumPicBulletId, found->second);
    }
    return bullets;
}

// The number formats the model has a style of its own for.
struct TFormatStyle {
    TST_NumberFormat Format;
    TDvkNumberingStyleType Style;
};
constexpr TFormatStyle kFormatStyles[] = {
    {TST_NumberFormat::stnfDecimal, TDvkNumberingStyleType::anstDecimal},
    {TST_NumberFormat::stnfUpperRoman, TDvkNumberingStyleType::anstUpperRoman},
    {TST_NumberFormat::stnfLowerRoman, TDvkNumberingStyleType::anstLowerRoman},
    {TST_NumberFormat::stnfUpperLetter, TDvkNumberingStyleType::anstUpperLetter},
    {TST_NumberFormat::stnfLowerLetter, TDvkNumberingStyleType::anstLowerLetter},
};

void ReadNumberFormat(const TCT_NumFmt& AFormat, const TCT_Lvl& ALvl, TDvkNumbering& ALevel) {
    const TST_NumberFormat format = AFormat.FVal;
    for (const TFormatStyle& entry : kFormatStyles)
        if (entry.Format == format) return ALevel.SetStyle(entry.Style);
    if (format == TST_NumberFormat::stnfBullet) {
        ALevel.SetStyle(TDvkNumberingStyleType::anstBullet);
        if (ALvl.FLvlText) ALevel.SetText(ALvl.FLvlText->FVal);
        return;
    }
    // An ordinal sets nothing; the other formats are decimal with the extended format of the same order.
    if (format == TST_NumberFormat::stnfOrdinal ||
        uint16_t(format) > uint16_t(TST_NumberFormat::stnfThaiCounting))
        return;
    ALevel.SetStyle(TDvkNumberingStyleType::anstDecimal);
    ALevel.SetStyleEx(TDvkNumberingStyleExType(uint8_t(format)));
}

TDvkPapTextAlign AlignmentOf(const TCT_Jc* AJc) {
    if (AJc && AJc->FVal == TST_Jc::stjCenter) return TDvkPapTextAlign::dvxptaCenter;
    if (AJc && AJc->FVal == TST_Jc::stjRight) return TDvkPapTextAlign::dvxptaRight;
    return TDvkPapTextAlign::dvxptaLeft;
}

} // namespace

void TDvkReadDOCX::ReadNumbering() {
    const TCT_Numbering* numbering = FManager->DocxNumbering()->Numbering();
    if (!numbering || !numbering->FNumXpgList) return;
    // The first instance of an id decides (levels of styles and of other levels refer to it too).
    for (const auto& num : *numbering->FNumXpgList)
        FNumAbstractIds.try_emplace(num->FNumId,
                                    num->FAbstractNumId ? num->FAbstractNumId->FVal : kNoAbstractNum);
    if (!numbering->FAbstractNumXpgList) return;

    const TPictureBullets bullets = ReadPictureBullets(*numbering, *FDoc->Numberings()->PictBullets());
    // Abstract numberings by id; one shared by several instances is read once.
    std::unordered_map<int32_t, std::vector<const TCT_AbstractNum*>> abstracts;
    for (const auto& abstract : *numbering->FAbstractNumXpgList)
        abstracts[abstract->FAbstractNumId].push_back(abstract.get());
    std::unordered_set<int32_t> done;
    for (const auto& num : *numbering->FNumXpgList) {
        if (!num->FAbstractNumId) continue;
        const int32_t id = num->FAbstractNumId->FVal;
        const auto found = abstracts.find(id);
        if (found == abstracts.end() || !done.insert(id).second) continue;
        for (const TCT_AbstractNum* abstract : found->second) {
            if (!abstract->FLvlXpgList) continue;
            for (const auto& lvl : *abstract->FLvlXpgList) {
                if (!IsNumberingLevel(lvl->FIlvl)) continue;
                // Nil when the level exists already: the first definition of a level holds.
                TDvkNumbering* level = FDoc->Numberings()->Add(id, lvl->FIlvl);
                if (!level) continue;
                Spend(kParaCost);
                level->SetStyleEx(TDvkNumberingStyleExType::anstxNone);
                level->SetAlign(AlignmentOf(lvl->FLvlJc.get()));
                if (lvl->FNumFmt) ReadNumberFormat(*lvl->FNumFmt, *lvl, *level);
                if (lvl->FSuff && uint16_t(lvl->FSuff->FVal) <= uint16_t(TST_LevelSuffix::stlsNothing))
                    level->SetSuffix(int32_t(lvl->FSuff->FVal));
                if (lvl->FLvlText) level->SetText(lvl->FLvlText->FVal);
                if (lvl->FStart && lvl->FStart->FVal != kXpgUnsetInt) level->SetStartVal(lvl->FStart->FVal);
                if (lvl->FLvlPicBulletId && lvl->FLvlPicBulletId->FVal >= 0)
                    if (const auto bullet = bullets.find(lvl->FLvlPicBulletId->FVal); bullet != bullets.end())
                        level->AddPicture(bullet->second);
                if (lvl->FRPr) ReadRunPropsInto(lvl->FRPr->FEG_RPrContent.FEG_RPrBase, *level->CHPX());
                if (lvl->FPPr) ReadParaProps(*lvl->FPPr, *level->PAPX());
            }
        }
    }
}

TDvkNumbering* TDvkReadDOCX::FindNumbering(int32_t ANumId, int32_t ALevel) const {
    const auto found = FNumAbstractIds.find(ANumId);
    if (found == FNumAbstractIds.end() || found->second == kNoAbstractNum) return nullptr;
    return FDoc->Numberings()->Find(found->second, ALevel);
}
