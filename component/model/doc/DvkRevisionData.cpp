/*
 * Holds tracked-change data and copies, compares and clones it through the generic owned-object
 * interface. Clone asks the virtual NewSame for an object of the same dynamic type and then runs
 * the virtual AssignRevision, so the character and paragraph variants also copy their
 * former-formatting bag. AddCHPX or AddPAPX creates that bag on first use over a master. Assign
 * and Equal accept any owned object and act only when a dynamic_cast to the revision type
 * succeeds, and the destructor passes this object as sender to the deletion handler.
 */
#include "component/model/doc/DvkRevisionData.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"

// --- TDvkRevisionData ---------------------------------------------------------------------------

TDvkRevisionData::TDvkRevisionData() = default;

TDvkRevisionData::~TDvkRevisionData() {
    // Detached before firing, so a handler can never call back into a half-destroyed object twice.
    TDeletedEvent ev = std::move(FDelEvent);
    FDelEvent = nullptr;
    // This runs in the base destructor, so for the formatting variants the derived part and its
    // former bag are already destroyed when the handler receives the sender.
    if (ev) ev(this);
}

void TDvkRevisionData::AssignRevision(const TDvkRevisionData& src) {
    FId = src.FId;
    FDate = src.FDate;
    FAuthor = src.FAuthor;
    FRevType = src.FRevType;
    FObject = src.FObject;
    FColor = src.FColor;
    FEnabled = src.FEnabled;
    // The handler is copied too, so a clone fires the same handler, with itself as sender, when it
    // is destroyed.
    FDelEvent = src.FDelEvent;
}

std::unique_ptr<TDvkRevisionData> TDvkRevisionData::NewSame() const {
    return std::make_unique<TDvkRevisionData>();
}

std::unique_ptr<TDvkRevisionData> TDvkRevisionData::Clone() const {
    auto copy = NewSame();
    copy->AssignRevision(*this);
    return copy;
}

std::unique_ptr<TDvkDocPropOwnedObj> TDvkRevisionData::CreateSame() const {
    return NewSame();
}

void TDvkRevisionData::Assign(const TDvkDocPropOwnedObj* AOwnedObj) {
    // A source of any other type leaves this object unchanged.
    if (auto* src = dynamic_cast<const TDvkRevisionData*>(AOwnedObj)) AssignRevision(*src);
}

bool TDvkRevisionData::Equal(const TDvkDocPropOwnedObj* AOwnedObj) const {
    auto* other = dynamic_cast<const TDvkRevisionData*>(AOwnedObj);
    // Name, date, colour, object and enabled flag play no part; a null or non-revision argument
    // gives false.
    return other && other->FId == FId && other->FRevType == FRevType && other->FAuthor == FAuthor;
}

bool TDvkRevisionData::CanCombine(const TDvkRevisionData& other) const {
    // This calls the virtual Equal, so for the character variant the former bags must match as
    // well; SameSession does not check them.
    return FId == -1 && other.FId == -1 && Equal(&other);
}

bool TDvkRevisionData::SameSession(const TDvkRevisionData& other) const {
    return FId == -1 && other.FId == -1 && FRevType == other.FRevType && FAuthor == other.FAuthor;
}

// --- formatting variants ------------------------------------------------------------------------

TDvkRevisionDataCHPX::TDvkRevisionDataCHPX() = default;
TDvkRevisionDataCHPX::~TDvkRevisionDataCHPX() = default;

TDvkCHPX* TDvkRevisionDataCHPX::AddCHPX(TDvkCHP* AMasterCHP) {
    // The master is used only when the bag is created; a later call returns the existing bag
    // whatever master it passes.
    if (!FCHPX) FCHPX = std::make_unique<TDvkCHPX>(AMasterCHP);
    return FCHPX.get();
}

// A copy keeps the former formatting too, over the same master.
void TDvkRevisionDataCHPX::AssignRevision(const TDvkRevisionData& src) {
    TDvkRevisionData::AssignRevision(src);
    auto* other = dynamic_cast<const TDvkRevisionDataCHPX*>(&src);
    // A source of another kind copies the base fields only and leaves this object's bag as it was.
    if (!other || other == this) return;
    if (!other->FCHPX) {
        FCHPX.reset();
        return;
    }
    AddCHPX(other->FCHPX->CHP())->Assign(other->FCHPX.get(), nullptr);
}

bool TDvkRevisionDataCHPX::Equal(const TDvkDocPropOwnedObj* AOwnedObj) const {
    auto* other = dynamic_cast<const TDvkRevisionDataCHPX*>(AOwnedObj);
    if (!other || !TDvkRevisionData::Equal(AOwnedObj)) return false;
    if (!FCHPX || !other->FCHPX) return !FCHPX && !other->FCHPX;
    return FCHPX->Equal(other->FCHPX.get());
}

std::unique_ptr<TDvkRevisionData> TDvkRevisionDataCHPX::NewSame() const {
    return std::make_unique<TDvkRevisionDataCHPX>();
}

TDvkRevisionDataPAPX::TDvkRevisionDataPAPX() = default;
TDvkRevisionDataPAPX::~TDvkRevisionDataPAPX() = default;

TDvkPAPX* TDvkRevisionDataPAPX::AddPAPX(TDvkPAP* AMasterPAP) {
    if (!FPAPX) FPAPX = std::make_unique<TDvkPAPX>(AMasterPAP);
    return FPAPX.get();
}

// This mirrors the character variant; Equal is not overridden here, so paragraph revisions compare
// by id, type and author only.
void TDvkRevisionDataPAPX::AssignRevision(const TDvkRevisionData& src) {
    TDvkRevisionData::AssignRevision(src);
    auto* other = dynamic_cast<const TDvkRevisionDataPAPX*>(&src);
    if (!other || other == this) return;
    if (!other->FPAPX) {
        FPAPX.reset();
        return;
    }
    AddPAPX(other->FPAPX->PAP())->Assign(other->FPAPX.get(), nullptr);
}

std::unique_ptr<TDvkRevisionData> TDvkRevisionDataPAPX::NewSame() const {
    return std::make_unique<TDvkRevisionDataPAPX>();
}
