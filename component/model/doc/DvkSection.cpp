/*
 * Keeps section page size, margins and columns, and resolves each read against web layout and the
 * master section. A stored negative value means unset, and the getter then returns the master's
 * stored field, one level only. When the document options turn web layout on, page size comes from
 * those options instead and all four margins use the web margin. Columns get their offsets as they
 * are added, so copying rebuilds them through Add.
 */
#include "component/model/doc/DvkSection.h"

#include <algorithm>

#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkListAccess.h"

// --- columns ------------------------------------------------------------------------------------

TDvkSEPCol* TDvkSEPCols::Add(double AWidth, double ASpace) {
    TDvkSEPCol col;
    col.FWidth = AWidth;
    col.FSpace = ASpace;
    // The first column keeps offset 0, and each later one adds its own width and gap to the
    // previous offset: Add(100,10), Add(100,10), Add(50,5) give offsets 0, 110 and 165.
    if (!FItems.empty()) col.FXOffs = FItems.back().FXOffs + AWidth + ASpace;
    FItems.push_back(col);
    // The pointer is into the vector, so a later Add that reallocates invalidates it.
    return &FItems.back();
}

void TDvkSEPCols::Assign(const TDvkSEPCols& ACols) {
    if (&ACols == this) return;
    // Rebuilt through Add, so offsets are recomputed rather than copied.
    FItems.clear();
    for (const TDvkSEPCol& col : ACols.FItems)
        Add(col.FWidth, col.FSpace);
}

bool TDvkSEPCols::Equal(const TDvkSEPCols& ACols) const {
    if (FItems.size() != ACols.FItems.size()) return false;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i].Equal(ACols.FItems[i])) return false;
    return true;
}

// Guarded: an empty list has no mean gap (0 instead of a division by zero).
double TDvkSEPCols::AverageColSpace() const {
    if (FItems.empty()) return 0;
    double sum = 0;
    for (const TDvkSEPCol& col : FItems)
        sum += col.FSpace;
    return sum / static_cast<double>(FItems.size());
}

const TDvkSEPCol& TDvkSEPCols::GetItems(int Index) const {
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)];
}

// --- TDvkSEP ------------------------------------------------------------------------------------

TDvkSEP::TDvkSEP(TDvkSEP* AMasterSEP, TDvkDOP* ADOP) : FMasterSEP(AMasterSEP), FDOP(ADOP) {
    Clear();
}

void TDvkSEP::Clear() {
    FCols.Clear();
    FPageWidth = FPageHeight = -1.0;
    FMargLeft = FMargTop = FMargRight = FMargBottom = -1.0;
    FMargWeb = 18.0;
}

bool TDvkSEP::WebLayout() const {
    return FDOP && FDOP->FWebLayout;
}

double TDvkSEP::OwnOrMaster(double own, double TDvkSEP::*field) const {
    // This reads the master's raw field, not its getter, so an unset master value comes back
    // negative: own -1 with master 612 gives 612, and own -1 with master -1 gives -1.
    if (own >= 0 || !FMasterSEP) return own;
    return FMasterSEP->*field;
}

double TDvkSEP::PageWidth() const {
    // In web layout the stored and master sizes are ignored.
    return WebLayout() ? FDOP->FScreenWidth : OwnOrMaster(FPageWidth, &TDvkSEP::FPageWidth);
}
double TDvkSEP::PageHeight() const {
    return WebLayout() ? FDOP->FWebHeight : OwnOrMaster(FPageHeight, &TDvkSEP::FPageHeight);
}
double TDvkSEP::MargLeft() const {
    return WebLayout() ? FMargWeb : OwnOrMaster(FMargLeft, &TDvkSEP::FMargLeft);
}
double TDvkSEP::MargTop() const {
    return WebLayout() ? FMargWeb : OwnOrMaster(FMargTop, &TDvkSEP::FMargTop);
}
double TDvkSEP::MargRight() const {
    return WebLayout() ? FMargWeb : OwnOrMaster(FMargRight, &TDvkSEP::FMargRight);
}
double TDvkSEP::MargBottom() const {
    return WebLayout() ? FMargWeb : OwnOrMaster(FMargBottom, &TDvkSEP::FMargBottom);
}
double TDvkSEP::MargHeader() const {
    // Header, footer and gutter start at 0 and ignore web layout, so they fall back to the master
    // only once set negative.
    return OwnOrMaster(FMargHeader, &TDvkSEP::FMargHeader);
}
double TDvkSEP::MargFooter() const {
    return OwnOrMaster(FMargFooter, &TDvkSEP::FMargFooter);
}
double TDvkSEP::Gutter() const {
    return OwnOrMaster(FGutter, &TDvkSEP::FGutter);
}

int32_t TDvkSEP::PageCode() const {
    // Same fallback as OwnOrMaster, but for the integer page code.
    if (FPageCode >= 0 || !FMasterSEP) return FPageCode;
    return FMasterSEP->FPageCode;
}

void TDvkSEP::SetLandscape(bool Value) {
    // This acts on the stored sizes: a section with both sizes unset (-1) counts as portrait, and
    // the swap leaves it unchanged.
    if (Value != Landscape()) std::swap(FPageWidth, FPageHeight);
}

void TDvkSEP::ZeroMargs() {
    FMargLeft = FMargTop = FMargRight = FMargBottom = 0;
}

void TDvkSEP::AddCols(int ACount, double ASpace) {
    FCols.Clear();
    if (ACount < 2) return;
    // The columns split what is left of the client width after the gaps between them: client 500,
    // three columns and gap 10 give (500 - 20) / 3 = 160 each. Fewer than two columns leaves the
    // list empty.
    const double width = (ClientWidth() - (ACount - 1) * ASpace) / ACount;
    for (int i = 0; i < ACount; ++i)
        FCols.Add(width, ASpace);
}

void TDvkSEP::CheckValues() {
    // Clamping turns an unset -1 page size into 100 and an unset margin into 0, so afterwards
    // nothing falls back to the master. A page 400 wide caps each side margin at 200.
    FPageWidth = std::clamp(FPageWidth, 100.0, 300000.0);
    FPageHeight = std::clamp(FPageHeight, 100.0, 300000.0);
    const double halfWidth = FPageWidth / 2;
    const double halfHeight = FPageHeight / 2;
    FMargLeft = std::clamp(FMargLeft, 0.0, halfWidth);
    FMargRight = std::clamp(FMargRight, 0.0, halfWidth);
    FMargTop = std::clamp(FMargTop, 0.0, halfHeight);
    FMargBottom = std::clamp(FMargBottom, 0.0, halfHeight);
    FMargHeader = std::clamp(FMargHeader, 0.0, halfHeight);
    FMargFooter = std::clamp(FMargFooter, 0.0, halfHeight);
}

void TDvkSEP::Assign(const TDvkSEP& ASEP) {
    if (&ASEP == this) return;
    FType = ASEP.FType;
    FPageCode = ASEP.FPageCode;
    FPageWidth = ASEP.FPageWidth;
    FPageHeight = ASEP.FPageHeight;
    FCols.Assign(ASEP.FCols);
    FMargLeft = ASEP.FMargLeft;
    FMargTop = ASEP.FMargTop;
    FMargRight = ASEP.FMargRight;
    FMargBottom = ASEP.FMargBottom;
    FMargHeader = ASEP.FMargHeader;
    FMargFooter = ASEP.FMargFooter;
    // The master section is kept, while the document options come from the source.
    FDOP = ASEP.FDOP;
}

std::unique_ptr<TDvkSEP> TDvkSEP::Clone() const {
    // The clone falls back to the same master and reads the same options.
    auto copy = std::make_unique<TDvkSEP>(FMasterSEP, FDOP);
    copy->Assign(*this);
    return copy;
}

bool TDvkSEP::Equal(const TDvkSEP& ASEP) const {
    // Stored values are compared exactly, so an unset field and an explicit value equal to the
    // master's do not match.
    return FCols.Equal(ASEP.FCols) && FType == ASEP.FType && FPageCode == ASEP.FPageCode &&
           FPageWidth == ASEP.FPageWidth && FPageHeight == ASEP.FPageHeight && FMargLeft == ASEP.FMargLeft &&
           FMargTop == ASEP.FMargTop && FMargRight == ASEP.FMargRight && FMargBottom == ASEP.FMargBottom &&
           FMargHeader == ASEP.FMargHeader && FMargFooter == ASEP.FMargFooter && FGutter == ASEP.FGutter;
}
