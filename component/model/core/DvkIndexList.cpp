/*
 * Keeps owned items in a vector and stores each item's position in the item, so finding an item
 * usually costs one comparison. Add, Insert, Delete, Extract and Clear report through the virtual
 * Notify, whose default renumbers from the changed position; ExtractMarked, Exchange and Move call
 * ReindexFrom directly. While Updating no renumbering happens until SetUpdating(false) renumbers
 * everything once.
 */
#include "component/model/core/DvkIndexList.h"

#include <algorithm>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkNumbers.h"

void RaiseListIndexError(int32_t AIndex) {
    throw Exception(u"List index out of bounds (" + IntToStr(AIndex) + u")");
}

TDvkIndexObjectList::~TDvkIndexObjectList() {
    fUpdating = true;
    while (!fItems.empty()) {
        // Moved out before pop_back so each item is already out of the vector when its destructor
        // runs; Notify is not called here.
        std::unique_ptr<TDvkIndexObject> last = std::move(fItems.back());
        fItems.pop_back();
    }
}

void TDvkIndexObjectList::Reserve(int32_t ACapacity) {
    if (ACapacity > 0) fItems.reserve(static_cast<size_t>(ACapacity));
}

void TDvkIndexObjectList::CheckIndex(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
}

int32_t TDvkIndexObjectList::Add(std::unique_ptr<TDvkIndexObject> AObject) {
    int32_t pos = Count();
    TDvkIndexObject* item = AObject.get();
    fItems.push_back(std::move(AObject));
    // Set directly so the new item is numbered even while Updating; a null item is stored without
    // an index.
    if (item) item->SetIndex(pos);
    Notify(item, pos, TDvkListNotification::lnAdded);
    return pos;
}

void TDvkIndexObjectList::Insert(int32_t AIndex, std::unique_ptr<TDvkIndexObject> AObject) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    TDvkIndexObject* item = AObject.get();
    fItems.insert(fItems.begin() + AIndex, std::move(AObject));
    Notify(item, AIndex, TDvkListNotification::lnAdded);
}

void TDvkIndexObjectList::Delete(int32_t AIndex) {
    CheckIndex(AIndex);
    // Moved out before erase so Notify still gets a live pointer; the item is freed when this
    // function returns.
    std::unique_ptr<TDvkIndexObject> item = std::move(fItems[static_cast<size_t>(AIndex)]);
    fItems.erase(fItems.begin() + AIndex);
    Notify(item.get(), AIndex, TDvkListNotification::lnDeleted);
}

std::unique_ptr<TDvkIndexObject> TDvkIndexObjectList::Extract(int32_t AIndex) {
    CheckIndex(AIndex);
    std::unique_ptr<TDvkIndexObject> item = std::move(fItems[static_cast<size_t>(AIndex)]);
    fItems.erase(fItems.begin() + AIndex);
    Notify(item.get(), AIndex, TDvkListNotification::lnExtracted);
    return item;
}

std::vector<std::unique_ptr<TDvkIndexObject>>
TDvkIndexObjectList::ExtractMarked(int32_t AFirst, const std::vector<bool>& ADrop) {
    std::vector<std::unique_ptr<TDvkIndexObject>> gone;
    if (AFirst < 0 || AFirst > Count()) RaiseListIndexError(AFirst);
    size_t kept = static_cast<size_t>(AFirst);
    // Compacts in place with kept as the write slot. AFirst 1, items A B C D, ADrop {1,0,1}: B
    // goes, C moves to slot 1, D goes; the list becomes A C and B, D are returned. Items past
    // ADrop's end are kept.
    for (size_t i = kept; i < fItems.size(); ++i) {
        const size_t mark = i - static_cast<size_t>(AFirst);
        if (mark < ADrop.size() && ADrop[mark])
            gone.push_back(std::move(fItems[i]));
        else if (kept++ != i)
            fItems[kept - 1] = std::move(fItems[i]);
    }
    fItems.resize(kept);
    if (!fUpdating) ReindexFrom(AFirst);
    return gone;
}

std::unique_ptr<TDvkIndexObject> TDvkIndexObjectList::Extract(const TDvkIndexObject* AObject) {
    int32_t pos = IndexOf(AObject);
    return pos < 0 ? nullptr : Extract(pos);
}

int32_t TDvkIndexObjectList::Remove(const TDvkIndexObject* AObject) {
    int32_t pos = IndexOf(AObject);
    if (pos >= 0) Delete(pos);
    return pos;
}

int32_t TDvkIndexObjectList::IndexOf(const TDvkIndexObject* AObject) const {
    if (!AObject) return -1;
    int32_t guess = AObject->Index();
    // The stored index is used only if that slot really holds AObject, so a stale index falls back
    // to the linear scan.
    if (guess >= 0 && guess < Count() && At(guess) == AObject) return guess;
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i) == AObject) return i;
    return -1;
}

void TDvkIndexObjectList::Exchange(int32_t AIndex1, int32_t AIndex2) {
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    std::swap(fItems[static_cast<size_t>(AIndex1)], fItems[static_cast<size_t>(AIndex2)]);
    if (!fUpdating) ReindexFrom(std::min(AIndex1, AIndex2));
}

void TDvkIndexObjectList::Move(int32_t ACurIndex, int32_t ANewIndex) {
    CheckIndex(ACurIndex);
    CheckIndex(ANewIndex);
    if (ACurIndex == ANewIndex) return;
    auto first = fItems.begin();
    // A forward move rotates [cur, new] left: 1 to 3 turns A B C D into A C D B; backward, 3 to 1
    // gives A D B C.
    if (ACurIndex < ANewIndex)
        std::rotate(first + ACurIndex, first + ACurIndex + 1, first + ANewIndex + 1);
    else
        std::rotate(first + ANewIndex, first + ACurIndex, first + ACurIndex + 1);
    if (!fUpdating) ReindexFrom(std::min(ACurIndex, ANewIndex));
}

void TDvkIndexObjectList::Clear() {
    while (!fItems.empty()) {
        // Popping from the end makes each Notify renumber from pos, which equals the new Count, so
        // nothing is renumbered.
        int32_t pos = Count() - 1;
        std::unique_ptr<TDvkIndexObject> last = std::move(fItems.back());
        fItems.pop_back();
        Notify(last.get(), pos, TDvkListNotification::lnDeleted);
    }
}

TDvkIndexObject* TDvkIndexObjectList::GetItems(int32_t AIndex) const {
    CheckIndex(AIndex);
    return At(AIndex);
}

void TDvkIndexObjectList::SetUpdating(bool AValue) {
    fUpdating = AValue;
    // Only clearing the flag renumbers; setting it changes no index.
    if (!AValue) Reindex();
}

void TDvkIndexObjectList::ReindexFrom(int32_t AFirst) {
    for (int32_t i = std::max(AFirst, 0); i < Count(); ++i)
        if (TDvkIndexObject* item = At(i)) item->SetIndex(i);
}

void TDvkIndexObjectList::Notify(TDvkIndexObject*, int32_t APos, TDvkListNotification) {
    if (!fUpdating) ReindexFrom(APos);
}
