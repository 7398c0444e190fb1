/*
 * Builds the list numbering definitions. TDvkNumberings owns lists in creation order and finds
 * them by id through FById. Each TDvkNumberingsList owns up to nine levels, numbered 0..8 by
 * position. Each TDvkNumbering owns its own character and paragraph bags created over the owner's
 * master CHP and PAP. The preset builders fill all nine levels and derive left indents from the
 * owner's Indent step. Each level's hanging indent is that one step.
 */
#include "component/model/doc/DvkNumbering.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkListAccess.h"
#include "component/model/doc/DvkPictures.h"

namespace {

// Lists have the nine levels 0..8; anything else is refused, so a hostile level number can never
// make a list grow without bound.
constexpr int32_t kMaxLevel = 8;
constexpr char16_t kBulletChar[] = u"\uF06C";

// Builds the level placeholder used in level text from '%' and the given 1-based level number.
UString LevelRef(int32_t ALevelNumber) {
    return Prefixed(u'%', IntToStr(ALevelNumber));
}

} // namespace

// --- TDvkNumbering ------------------------------------------------------------------------------

TDvkNumbering::TDvkNumbering(TDvkNumberings* AOwner, TDvkNumberingsList* ANumList)
    : FOwner(AOwner), FNumList(ANumList), FCHPX(std::make_unique<TDvkCHPX>(AOwner->CHP())),
      FPAPX(std::make_unique<TDvkPAPX>(AOwner->PAP())) {}

TDvkNumbering::~TDvkNumbering() = default;

// Returns 0 for a level that belongs to no list.
int32_t TDvkNumbering::Id() const {
    return FNumList ? FNumList->Id() : 0;
}

// With an Indent step of 18, a left of 36 gives a hanging indent of 18, so the number starts at
// 18.
void TDvkNumbering::SetIndents(double ALeft) {
    FPAPX->SetIndentLeft(ALeft);
    FPAPX->SetIndentHanging(FOwner->Indent());
}

// With step 18, level 0 gets left 36 and level 8 gets left 180.
void TDvkNumbering::InitBullet(int32_t ALevel, const UString& ABulletText) {
    const double step = FOwner->Indent();
    FStyle = TDvkNumberingStyleType::anstBullet;
    FAlign = TDvkPapTextAlign::dvxptaLeft;
    FText = ABulletText;
    FCHPX->SetFontName(u"Wingdings");
    FCHPX->SetSize(8);
    SetIndents(step + (ALevel + 1) * step);
}

// L is 1-based, so level 0 refers to placeholder 1. Bullet style ignores any caller text and uses
// the fixed bullet character. Roman numerals are right-aligned.
void TDvkNumbering::InitNumbering(int32_t ALevel, TDvkNumberingStyleType AStyle) {
    const double step = FOwner->Indent();
    const int32_t L = ALevel + 1;
    FStyle = AStyle;
    FAlign = TDvkPapTextAlign::dvxptaLeft;
    switch (AStyle) {
    case TDvkNumberingStyleType::anstNone:
        FText.clear();
        break;
    case TDvkNumberingStyleType::anstBullet:
        FText = kBulletChar;
        FCHPX->SetFontName(u"Wingdings");
        FCHPX->SetSize(8);
        break;
    case TDvkNumberingStyleType::anstDecimal:
    case TDvkNumberingStyleType::anstLowerLetter:
    case TDvkNumberingStyleType::anstUpperLetter:
        FText = LevelRef(L) + u".";
        break;
    case TDvkNumberingStyleType::anstDecimalParen:
    case TDvkNumberingStyleType::anstLowerLetterParen:
        FText = LevelRef(L) + u")";
        break;
    case TDvkNumberingStyleType::anstLowerRoman:
    case TDvkNumberingStyleType::anstUpperRoman:
        FText = LevelRef(L) + u".";
        FAlign = TDvkPapTextAlign::dvxptaRight;
        break;
    }
    SetIndents(step + L * step);
}

// Indents here follow the style: 1_a_i uses step + ALevel*step (level 0 gets one step), while
// 1_1_1 uses step + L*step.
void TDvkNumbering::InitMultilevel(TDvkMultilevelListStyle AStyle, int32_t ALevel) {
    const double step = FOwner->Indent();
    const int32_t L = ALevel + 1;
    FAlign = TDvkPapTextAlign::dvxptaLeft;
    switch (AStyle) {
    case TDvkMultilevelListStyle::amls_1_a_i: {
        static constexpr TDvkNumberingStyleType kByLevel[] = {TDvkNumberingStyleType::anstDecimal,
                                                              TDvkNumberingStyleType::anstLowerLetter,
                                                              TDvkNumberingStyleType::anstLowerRoman};
        // Styles cycle by level: 0 decimal, 1 lower letter, 2 lower roman, 3 decimal again. The
        // extra +3 keeps a negative level in range.
        FStyle = kByLevel[((ALevel % 3) + 3) % 3];
        FText = LevelRef(L) + u".";
        SetIndents(step + ALevel * step);
        break;
    }
    case TDvkMultilevelListStyle::amls_1_1_1:
        FStyle = TDvkNumberingStyleType::anstDecimal;
        FText.clear();
        // Each level quotes every level above it: level 2 gets references to levels 1, 2 and 3,
        // each followed by a dot.
        for (int32_t k = 1; k <= L; ++k)
            FText += LevelRef(k) + u".";
        SetIndents(step + L * step);
        break;
    }
}

// Any previous picture is dropped first; a null picture leaves the level with none.
void TDvkNumbering::AddPicture(TDvkPicture* APicture) {
    FPicture.reset();
    if (!APicture) return;
    FPicture = std::make_unique<TDvkGraphicPicture>(APicture);
    FPicture->ClearCrop();
}

// Emits one summary line, then the CHPX and PAPX lines one step deeper.
void TDvkNumbering::GetDebugList(std::vector<UString>& AList, int32_t AIndent) const {
    AList.push_back(IndentSpaces(AIndent) + u"Level " + IntToStr(FLevel) + u": style " +
                    IntToStr(static_cast<int>(FStyle)) + u", text \"" + FText + u"\", start " +
                    IntToStr(FStartVal));
    AList.push_back(IndentSpaces(AIndent + 1) + u"CHPX: " + FCHPX->AsText());
    AList.push_back(IndentSpaces(AIndent + 1) + u"PAPX: " + FPAPX->AsText());
}

// --- TDvkNumberingsList -------------------------------------------------------------------------

TDvkNumberingsList::TDvkNumberingsList(TDvkNumberings* AOwner, int32_t AId, int32_t AIndex)
    : FOwner(AOwner), FId(AId), FIndex(AIndex) {}

// Levels are freed last-first.
TDvkNumberingsList::~TDvkNumberingsList() {
    while (!FItems.empty())
        FItems.pop_back();
}

// The new level's number is the count before the push, so a list's levels are always 0..Count-1 in
// order.
TDvkNumbering* TDvkNumberingsList::Add() {
    auto level = std::make_unique<TDvkNumbering>(FOwner, this);
    level->SetLevel(Count());
    FItems.push_back(std::move(level));
    return FItems.back().get();
}

// Fills in every missing level up to ALevel and returns the last one made. It returns nullptr both
// for a level outside 0..8 and for a level that already exists.
TDvkNumbering* TDvkNumberingsList::Add(int32_t ALevel) {
    if (ALevel < 0 || ALevel > kMaxLevel) return nullptr;
    TDvkNumbering* last = nullptr;
    while (Count() <= ALevel)
        last = Add();
    return last;
}

// The index is clamped instead of raised: -1 reads level 0 and 20 reads level 8. nullptr is
// returned when that level has not been created.
TDvkNumbering* TDvkNumberingsList::GetItems(int32_t Index) const {
    const int32_t i = Index < 0 ? 0 : (Index > kMaxLevel ? kMaxLevel : Index);
    return i < Count() ? FItems[static_cast<size_t>(i)].get() : nullptr;
}

// The position passed at creation; IndexOf scans for the current one.
int32_t TDvkNumberingsList::Index() const {
    return FIndex;
}

void TDvkNumberingsList::MakeNineLevels() {
    while (Count() <= kMaxLevel)
        Add();
}

// Every level is reset, whatever it held before; level 0 is returned.
TDvkNumbering* TDvkNumberingsList::MakeBullet(const UString& ABulletText) {
    MakeNineLevels();
    for (int32_t level = 0; level <= kMaxLevel; ++level)
        FItems[static_cast<size_t>(level)]->InitBullet(level, ABulletText);
    return FItems.front().get();
}

TDvkNumbering* TDvkNumberingsList::MakeNumbering(TDvkNumberingStyleType AStyle) {
    MakeNineLevels();
    for (int32_t level = 0; level <= kMaxLevel; ++level)
        FItems[static_cast<size_t>(level)]->InitNumbering(level, AStyle);
    return FItems.front().get();
}

TDvkNumbering* TDvkNumberingsList::MakeMultilevel(TDvkMultilevelListStyle AStyle) {
    MakeNineLevels();
    for (int32_t level = 0; level <= kMaxLevel; ++level)
        FItems[static_cast<size_t>(level)]->InitMultilevel(AStyle, level);
    return FItems.front().get();
}

// --- TDvkNumberings -----------------------------------------------------------------------------

TDvkNumberings::TDvkNumberings()
    : FCHP(std::make_unique<TDvkCHP>()), FPAP(std::make_unique<TDvkPAP>()),
      FPictBullets(std::make_unique<TDvkPictures>()) {}

// The levels go first: their bags sit over the masters and their picture shapes count pictures
// of the bullet store.
TDvkNumberings::~TDvkNumberings() {
    Clear();
}

// The id map is emptied before the lists it points to are freed, last-first.
void TDvkNumberings::Clear() {
    FById.clear();
    while (!FItems.empty())
        FItems.pop_back();
}

// Returns nullptr for an unknown id.
TDvkNumberingsList* TDvkNumberings::FindList(int32_t AId) const {
    const auto found = FById.find(AId);
    return found == FById.end() ? nullptr : found->second;
}

// try_emplace keeps the first list mapped to an id. A second list with the same id is still
// appended, but FindList never returns it.
TDvkNumberingsList* TDvkNumberings::AppendList(int32_t AId) {
    const int32_t index = Count();
    FItems.push_back(std::make_unique<TDvkNumberingsList>(this, AId, index));
    FById.try_emplace(AId, FItems.back().get());
    return FItems.back().get();
}

// The first use of an id creates its list.
TDvkNumbering* TDvkNumberings::Add(int32_t AId, int32_t ALevel) {
    if (ALevel < 0 || ALevel > kMaxLevel) return nullptr;
    TDvkNumberingsList* list = FindList(AId);
    if (!list) list = AppendList(AId);
    return list->Add(ALevel);
}

// Always works in list 0. The indents are fixed and do not use Indent(): level 2 gets left 2*18+36
// = 72 and hanging 18. An existing level makes Add(0, ALevel) return nullptr, and so this does
// too.
TDvkNumbering* TDvkNumberings::Add(int32_t ALevel) {
    TDvkNumbering* level = Add(0, ALevel);
    if (!level) return nullptr;
    level->SetStyle(TDvkNumberingStyleType::anstBullet);
    level->SetAlign(TDvkPapTextAlign::dvxptaLeft);
    level->SetText(kBulletChar);
    level->CHPX()->SetFontName(u"Wingdings");
    level->CHPX()->SetSize(8);
    level->PAPX()->SetIndentLeft(ALevel * 18.0 + 36.0);
    level->PAPX()->SetIndentHanging(18.0);
    return level;
}

// An existing level comes back untouched; only a missing one gets the bullet preset.
TDvkNumbering* TDvkNumberings::AddOrGet(int32_t ALevel) {
    if (TDvkNumbering* level = Find(0, ALevel)) return level;
    return Add(ALevel);
}

// The new list's id is the current list count.
TDvkNumbering* TDvkNumberings::AddNewBullet(const UString& ABulletText) {
    return AppendList(Count())->MakeBullet(ABulletText);
}

TDvkNumbering* TDvkNumberings::AddNewNumbering(TDvkNumberingStyleType AStyle) {
    return AppendList(Count())->MakeNumbering(AStyle);
}

TDvkNumbering* TDvkNumberings::AddNewMultilevel(TDvkMultilevelListStyle AStyle) {
    return AppendList(Count())->MakeMultilevel(AStyle);
}

// Returns nullptr for an unknown id, a negative level or a level not yet created.
TDvkNumbering* TDvkNumberings::Find(int32_t AId, int32_t ALevel) const {
    TDvkNumberingsList* list = FindList(AId);
    if (!list || ALevel < 0 || list->Count() <= ALevel) return nullptr;
    return list->GetItems(ALevel);
}

// Copies the master bags, the indent step and each list's id and level numbers. Style, text,
// alignment and the level bags are not copied from the source levels.
void TDvkNumberings::Assign(const TDvkNumberings& ANumberings) {
    if (&ANumberings == this) return;
    Clear();
    FCHP->Assign(*ANumberings.FCHP);
    FPAP->Assign(*ANumberings.FPAP);
    FIndent = ANumberings.FIndent;
    for (const auto& src : ANumberings.FItems) {
        TDvkNumberingsList* list = AppendList(src->Id());
        for (int32_t i = 0; i < src->Count(); ++i)
            list->Add(src->GetItems(i)->Level());
    }
}

// Unlike the per-list GetItems, an out-of-range index goes to RaiseListIndexError instead of being
// clamped.
TDvkNumberingsList* TDvkNumberings::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)].get();
}

// A linear scan by pointer; -1 when the list is not here.
int32_t TDvkNumberings::IndexOf(const TDvkNumberingsList* AList) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AList) return static_cast<int32_t>(i);
    return -1;
}
