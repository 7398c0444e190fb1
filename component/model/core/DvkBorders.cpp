/*
 * Implements single border lines and the containers built from them. A TDvkDocPropBorders set
 * reads each side through fSide and keeps ownership apart in fOwned, so a side can hold a border
 * it created, one it took, or one it only points at. Drop is the one path that empties a side. The
 * list fills sets side by side and starts a new set once the last one has all four sides, and the
 * stack keeps owned copies made with Assign.
 */
#include "component/model/core/DvkBorders.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"

// --- TDvkDocPropBorder -----------------------------------------------------------------------------

std::unique_ptr<TDvkDocPropOwnedObj> TDvkDocPropBorder::CreateSame() const {
    return std::make_unique<TDvkDocPropBorder>();
}

void TDvkDocPropBorder::Assign(const TDvkDocPropOwnedObj* AOwnedObj) {
    // An argument that is not a border is ignored, and this border stays unchanged.
    if (const auto* other = dynamic_cast<const TDvkDocPropBorder*>(AOwnedObj)) Assign(*other);
}

void TDvkDocPropBorder::Assign(const TDvkDocPropBorder& ABorder) {
    fWidth = ABorder.fWidth;
    fColor = ABorder.fColor;
    fStyle = ABorder.fStyle;
    fSpace = ABorder.fSpace;
}

bool TDvkDocPropBorder::Equal(const TDvkDocPropOwnedObj* AOwnedObj) const {
    // The doubles are compared exactly, so widths 0.5 and 0.5000001 differ; a null argument or one
    // that is not a border counts as unequal.
    const auto* other = dynamic_cast<const TDvkDocPropBorder*>(AOwnedObj);
    return other && fWidth == other->fWidth && fColor == other->fColor && fStyle == other->fStyle &&
           fSpace == other->fSpace;
}

void TDvkDocPropBorder::Clear() {
    // The style becomes stbNone, so a cleared border reports Assigned() false, just like a fresh
    // one whose style is stbNil.
    SetVals(0, kDvkColorAuto, TST_Border::stbNone, 0);
}

bool TDvkDocPropBorder::Assigned() const {
    return fStyle != TST_Border::stbNil && fStyle != TST_Border::stbNone;
}

void TDvkDocPropBorder::SetVals(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace) {
    fWidth = AWidth;
    fColor = AColor;
    fStyle = AStyle;
    fSpace = ASpace;
}

void TDvkDocPropBorder::ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB) {
    fColor = ::ColorRGB(AR, AG, AB);
}

uint32_t TDvkDocPropBorder::TColor() const {
    return SwapRedBlue(fColor);
}

void TDvkDocPropBorder::SetTColor(uint32_t AValue) {
    fColor = SwapRedBlue(AValue);
}

void TDvkDocPropBorder::GetDebugList(UStringView ACaption, std::vector<UString>& AList,
                                     int32_t AIndent) const {
    UString pad = IndentSpaces(AIndent + 1);
    AList.push_back(IndentSpaces(AIndent) + UString(ACaption));
    AList.push_back(pad + u"Width=" + FloatToStrDot(fWidth));
    AList.push_back(pad + u"Color=" + IntToStr(fColor));
    // Styles at or past kStBorderCount have no entry in kStBorderNames and are printed as their
    // number.
    UString style = static_cast<int>(fStyle) < kStBorderCount
                        ? FromUtf8(kStBorderNames[static_cast<int>(fStyle)])
                        : IntToStr(static_cast<int>(fStyle));
    AList.push_back(pad + u"Style=" + style);
    AList.push_back(pad + u"Space=" + FloatToStrDot(fSpace));
}

// --- TDvkDocPropBorders ----------------------------------------------------------------------------

TDvkDocPropBorders::TDvkDocPropBorders(bool AOwnsBorders, bool ADestroyBorders)
    : fOwnsBr(AOwnsBorders), fDestroyBr(ADestroyBorders) {
    // Each side gets a bare owned border with style stbNil, so Assigned() is still false for each
    // of them.
    if (AOwnsBorders) AddAll();
}

TDvkDocPropBorders::~TDvkDocPropBorders() = default;

void TDvkDocPropBorders::Drop(int ASide) {
    // The view is cleared together with any owned border; a border that is only pointed at is
    // forgotten, never freed.
    fSide[ASide] = nullptr;
    fOwned[ASide].reset();
}

TDvkDocPropBorder* TDvkDocPropBorders::Add(TDvkBorderSide ASide) {
    int s = static_cast<int>(ASide);
    // An existing border, owned or pointed at, is returned as it is; only an empty side gets a new
    // owned one.
    if (!fSide[s]) {
        fOwned[s] = std::make_unique<TDvkDocPropBorder>();
        fSide[s] = fOwned[s].get();
    }
    return fSide[s];
}

void TDvkDocPropBorders::AddAll() {
    for (TDvkBorderSide side :
         {TDvkBorderSide::Left, TDvkBorderSide::Top, TDvkBorderSide::Right, TDvkBorderSide::Bottom})
        Add(side);
}

void TDvkDocPropBorders::Point(TDvkBorderSide ASide, TDvkDocPropBorder* ABorder) {
    int s = static_cast<int>(ASide);
    // Pointing a side at the border it already shows does nothing; without this check the Drop
    // below would free an owned border and leave fSide pointing at freed memory.
    if (fSide[s] == ABorder) return;
    Drop(s);
    fSide[s] = ABorder;
}

void TDvkDocPropBorders::Take(TDvkBorderSide ASide, std::unique_ptr<TDvkDocPropBorder> ABorder) {
    int s = static_cast<int>(ASide);
    // Drop frees whatever the side owned first; fOwned then takes the new border and fSide follows
    // it.
    Drop(s);
    fOwned[s] = std::move(ABorder);
    fSide[s] = fOwned[s].get();
}

void TDvkDocPropBorders::Clear() {
    for (int s = 0; s < 4; ++s)
        Drop(s);
}

void TDvkDocPropBorders::Assign(const TDvkDocPropBorders& ABorders) {
    // Self-assignment returns early, because Clear would otherwise empty the source before it is
    // copied.
    if (&ABorders == this) return;
    Clear();
    for (int s = 0; s < 4; ++s) {
        // Only the sides that are present are copied, each as an owned border, even where the
        // source only points at its border.
        if (const TDvkDocPropBorder* src = ABorders.fSide[s])
            Add(static_cast<TDvkBorderSide>(s))->Assign(*src);
    }
}

bool TDvkDocPropBorders::Assigned() const {
    return fSide[0] || fSide[1] || fSide[2] || fSide[3];
}

bool TDvkDocPropBorders::AllAssigned() const {
    return fSide[0] && fSide[1] && fSide[2] && fSide[3];
}

bool TDvkDocPropBorders::AllEqual() const {
    if (!AllAssigned()) return false;
    // Sides 1 to 3 are each compared with side 0.
    for (int s = 1; s < 4; ++s)
        if (!fSide[0]->Equal(fSide[s])) return false;
    return true;
}

void TDvkDocPropBorders::DeleteNil() {
    // Only stbNil borders are dropped; stbNone borders stay.
    for (int s = 0; s < 4; ++s)
        if (fSide[s] && fSide[s]->Style() == TST_Border::stbNil) Drop(s);
}

// --- TDvkDocPropBordersList -------------------------------------------------------------------------

TDvkDocPropBorders* TDvkDocPropBordersList::Add() {
    // Sets in the list start empty (no AddAll) and own every border added to them.
    fItems.push_back(std::make_unique<TDvkDocPropBorders>(false, true));
    return fItems.back().get();
}

TDvkDocPropBorder* TDvkDocPropBordersList::AddSide(TDvkBorderSide ASide) {
    // Example: on an empty list, AddTop makes set 0, and AddLeft, AddRight and AddBottom fill it;
    // the next AddTop finds it full and starts set 1. Adding a side the last set already has
    // returns that same border.
    TDvkDocPropBorders* set = LastAllAssigned() ? Add() : Last();
    fLastAdded = set->Add(ASide);
    return fLastAdded;
}

TDvkDocPropBorder* TDvkDocPropBordersList::LastAdded() {
    // After Clear or Assign nothing is remembered, so this appends a set even when the list
    // already holds some.
    if (!fLastAdded) fLastAdded = Add()->AddTop();
    return fLastAdded;
}

TDvkDocPropBorders* TDvkDocPropBordersList::GetItems(int32_t AIndex) const {
    // An index outside 0..Count()-1 raises through RaiseListIndexError.
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)].get();
}

bool TDvkDocPropBordersList::LastAllAssigned() const {
    return fItems.empty() || fItems.back()->AllAssigned();
}

void TDvkDocPropBordersList::Assign(const TDvkDocPropBordersList& AList) {
    if (&AList == this) return;
    Clear();
    for (const auto& set : AList.fItems)
        Add()->Assign(*set);
}

void TDvkDocPropBordersList::Clear() {
    // fLastAdded is reset before the sets are freed, because it points into one of them.
    fLastAdded = nullptr;
    fItems.clear();
}

// --- TDvkDocPropBordersStack ------------------------------------------------------------------------

void TDvkDocPropBordersStack::Push(const TDvkDocPropBorders& ABorders) {
    // The copy owns each of its borders, so the stack entry outlives borders the source only
    // pointed at.
    auto copy = std::make_unique<TDvkDocPropBorders>(false, true);
    copy->Assign(ABorders);
    fItems.push_back(std::move(copy));
}

bool TDvkDocPropBordersStack::Pop(TDvkDocPropBorders& ABorders) {
    if (fItems.empty()) return false;
    // The top is detached before Assign, which clears ABorders and copies the sides anew.
    std::unique_ptr<TDvkDocPropBorders> top = std::move(fItems.back());
    fItems.pop_back();
    ABorders.Assign(*top);
    return true;
}
