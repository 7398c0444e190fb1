/*
 * Keeps a paragraph's tab stops as an owned list sorted by position, where positions at most
 * kTabTolerance apart count as the same stop. The list creates every stop itself, with itself as
 * parent, and hands out raw pointers that stay valid until that stop is deleted or the list is
 * cleared. Adding by position sorts at once. Copying a stop in, and Insert, leave the order to the
 * caller.
 */
#include "component/model/core/DvkTabStops.h"

#include <algorithm>
#include <cmath>

#include "component/model/core/DvkIndexList.h"

namespace {

// Positions at most this far apart are one stop for Equal, Find and Sort; the boundary itself
// counts as near.
constexpr double kTabTolerance = 0.1;

bool Near(double a, double b) {
    return std::fabs(a - b) <= kTabTolerance;
}

} // namespace

void TDvkTabStop::Assign(const TDvkTabStop& ATab) {
    fPosition = ATab.fPosition;
    fAlignment = ATab.fAlignment;
    fLeader = ATab.fLeader;
}

bool TDvkTabStop::Equal(const TDvkTabStop& ATab) const {
    return Near(fPosition, ATab.fPosition) && fAlignment == ATab.fAlignment && fLeader == ATab.fLeader;
}

std::unique_ptr<TDvkDocPropOwnedObj> TDvkTabStops::CreateSame() const {
    return std::make_unique<TDvkTabStops>();
}

// Input of any other type is ignored and leaves the list unchanged.
void TDvkTabStops::Assign(const TDvkDocPropOwnedObj* AOwnedObj) {
    if (const auto* other = dynamic_cast<const TDvkTabStops*>(AOwnedObj)) Assign(*other);
}

bool TDvkTabStops::Equal(const TDvkDocPropOwnedObj*) const {
    return false;
}

// The returned pointer stays valid across the Sort below, because swapping unique_ptrs moves only
// the owners and never the stop itself.
TDvkTabStop* TDvkTabStops::Add(double APosition, TDvkTabStopAlignment AAlignment, TDvkTabStopLeader ALeader) {
    auto stop = std::make_unique<TDvkTabStop>(this);
    stop->SetPosition(APosition);
    stop->SetAlignment(AAlignment);
    stop->SetLeader(ALeader);
    TDvkTabStop* added = stop.get();
    fItems.push_back(std::move(stop));
    Sort();
    return added;
}

TDvkTabStop* TDvkTabStops::Add(const TDvkTabStop& ATab) {
    auto stop = std::make_unique<TDvkTabStop>(this);
    stop->Assign(ATab);
    fItems.push_back(std::move(stop));
    return fItems.back().get();
}

void TDvkTabStops::Add(std::span<const double> APositions) {
    for (double position : APositions)
        Add(position, TDvkTabStopAlignment::atsaLeft, TDvkTabStopLeader::atslNone);
}

// The self check matters, because clearing first would destroy the source stops. Re-adding through
// the sorting Add leaves the copy sorted even when the source was not.
void TDvkTabStops::Assign(const TDvkTabStops& ATabStops) {
    if (&ATabStops == this) return;
    fItems.clear();
    for (const auto& src : ATabStops.fItems)
        Add(src->Position(), src->Alignment(), src->Leader());
}

void TDvkTabStops::Sort() {
    // Near positions compare equal, which is not a strict weak order (nearness does not chain),
    // so a plain insertion sort is used: any comparison is safe and near stops keep their order.
    auto before = [](const TDvkTabStop& a, const TDvkTabStop& b) {
        // Example: 10.0 and 10.05 are near, so neither goes before the other and they keep their
        // order; 10.0 and 10.2 are ordered by value.
        return !Near(a.Position(), b.Position()) && a.Position() < b.Position();
    };
    for (size_t i = 1; i < fItems.size(); ++i)
        for (size_t j = i; j > 0 && before(*fItems[j], *fItems[j - 1]); --j)
            std::swap(fItems[j], fItems[j - 1]);
}

// Linear scan in list order, so after an unsorted Add or Insert the first near stop may not be the
// lowest.
int32_t TDvkTabStops::Find(double APosition) const {
    for (size_t i = 0; i < fItems.size(); ++i)
        if (Near(fItems[i]->Position(), APosition)) return static_cast<int32_t>(i);
    return -1;
}

// AIndex equal to Count appends. The new stop has position 0 and is not sorted into place.
TDvkTabStop* TDvkTabStops::Insert(int32_t AIndex) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    auto at = fItems.insert(fItems.begin() + AIndex, std::make_unique<TDvkTabStop>(this));
    return at->get();
}

// GetItems is called only for its index check, so an out-of-range AIndex raises before the erase.
void TDvkTabStops::Delete(int32_t AIndex) {
    GetItems(AIndex);
    fItems.erase(fItems.begin() + AIndex);
}

TDvkTabStop* TDvkTabStops::GetItems(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)].get();
}
