/*
 * Implements the text-marking range objects and the three tables that index them. Each object
 * keeps a back-pointer to its table and leaves the table from its destructor. When a table is
 * cleared or destroyed, it first nulls those back-pointers so that no destructor calls back into
 * it. It frees only the objects that no run owns (OwnerRun is null). Bookmarks use an order vector
 * with holes plus a map from lower-cased name to bookmarks. Compact squeezes out the holes and
 * renumbers each bookmark's slot.
 */
#include "component/model/doc/DvkMarkup.h"

#include <algorithm>

#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"

// --- TDvkMarkup ---------------------------------------------------------------------------------

TDvkMarkup::TDvkMarkup(std::unique_ptr<TDvkFieldSelection> ASelection) : FSelection(std::move(ASelection)) {}

TDvkMarkup::~TDvkMarkup() = default;

// Without a selection the text is empty, and SetPlainText then does nothing.
UString TDvkMarkup::GetPlainText() const {
    return FSelection ? FSelection->GetPlainText() : UString();
}

void TDvkMarkup::SetPlainText(const UString& AText) {
    if (FSelection) FSelection->SetPlainText(AText);
}

bool TDvkMarkup::IsRange() const {
    return FSelection && FSelection->IsRange();
}

// The previous selection is freed by the unique_ptr assignment.
void TDvkMarkup::SetSelection(std::unique_ptr<TDvkFieldSelection> ASelection) {
    FSelection = std::move(ASelection);
}

// --- comments -----------------------------------------------------------------------------------

TDvkComment::TDvkComment(std::unique_ptr<TDvkFieldSelection> ASelection)
    : TDvkMarkup(std::move(ASelection)), FDateTime(DvkNow()) {}

// Clear nulls FOwner before deleting, so a comment freed by its list does not call back into it.
TDvkComment::~TDvkComment() {
    if (FOwner) FOwner->Remove(this);
}

// The lines are joined with no trailing break: {"a","b"} gives "a\r\nb", and no lines give an
// empty text.
UString TDvkComment::Text() const {
    UString text;
    for (size_t i = 0; i < FText.size(); ++i) {
        if (i > 0) text += u"\r\n";
        text += FText[i];
    }
    return text;
}

// Lines end at CR LF, a lone CR or a lone LF.
void TDvkComment::SetText(const UString& AText) {
    // Tracing "a\r\nb\n": "a" is cut at the CR and the LF is skipped (start=3), then "b" is cut at
    // the LF (start=5 = size). No empty last line is added, so "a\n\nb" gives "a","","b" but a
    // trailing break is lost on a round trip through Text.
    FText.clear();
    size_t start = 0;
    for (size_t i = 0; i < AText.size(); ++i) {
        if (AText[i] != u'\r' && AText[i] != u'\n') continue;
        FText.push_back(AText.substr(start, i - start));
        // CR LF counts as one break, but LF CR counts as two.
        if (AText[i] == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line.
    if (start < AText.size()) FText.push_back(AText.substr(start));
}

TDvkComments::~TDvkComments() {
    Clear();
}

// A null pointer is ignored, and a comment held by another list leaves it first. Adding a comment
// already in this list appends a second entry for it.
void TDvkComments::Add(TDvkComment* AComment) {
    if (!AComment) return;
    if (AComment->FOwner && AComment->FOwner != this) AComment->FOwner->Remove(AComment);
    AComment->FOwner = this;
    FItems.push_back(AComment);
}

TDvkComment* TDvkComments::GetItems(int Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

// Only the first matching entry is erased. AComment is dereferenced, so it must be non-null, and
// FOwner is cleared only if it points here.
void TDvkComments::Remove(TDvkComment* AComment) {
    auto it = std::find(FItems.begin(), FItems.end(), AComment);
    if (it != FItems.end()) FItems.erase(it);
    if (AComment->FOwner == this) AComment->FOwner = nullptr;
}

// Comments stay with the runs that own them; one that no run took goes with the list.
void TDvkComments::Clear() {
    // The items are moved out first, so the list is already empty while the comments are processed
    // in reverse order.
    std::vector<TDvkComment*> items = std::move(FItems);
    FItems.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        (*it)->FOwner = nullptr;
        // A run-owned comment survives with a null FOwner, and its later destruction touches no
        // list.
        if (!(*it)->OwnerRun()) delete *it;
    }
}

// --- bookmarks ----------------------------------------------------------------------------------

TDvkBookmark::TDvkBookmark(TDvkBookmarks* AOwner, std::unique_ptr<TDvkFieldSelection> ASelection)
    : TDvkMarkup(std::move(ASelection)), FOwner(AOwner) {}

// Forget turns this bookmark's entry into a hole; nothing is shifted.
TDvkBookmark::~TDvkBookmark() {
    if (FOwner) FOwner->Forget(this);
}

TDvkBookmarks::~TDvkBookmarks() {
    ReleaseAll();
}

// FSlot is the size before the push, which is the new entry's index. Names differing only in case
// share one key, and repeated names append to the same map list in table order.
TDvkBookmark* TDvkBookmarks::Add(const UString& AName, std::unique_ptr<TDvkFieldSelection> ASelection) {
    auto* bookmark = new TDvkBookmark(this, std::move(ASelection));
    bookmark->FName = AName;
    UString key = LowerCase(AName);
    bookmark->FSlot = FItems.size();
    FItems.push_back({key, bookmark});
    FIndex[std::move(key)].push_back(bookmark);
    return bookmark;
}

// The lookup ignores case through LowerCase; with duplicates the earliest-added bookmark under the
// name wins.
TDvkBookmark* TDvkBookmarks::Find(const UString& AName) const {
    auto it = FIndex.find(LowerCase(AName));
    return it == FIndex.end() || it->second.empty() ? nullptr : it->second.front();
}

// Compact runs first, so Index counts only live bookmarks.
TDvkBookmark* TDvkBookmarks::GetItems(int Index) const {
    Compact();
    if (Index < 0 || Index >= static_cast<int>(FItems.size())) RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)].Bookmark;
}

// Live count without compacting: 10 entries with 3 holes give 7.
int TDvkBookmarks::Count() const {
    return static_cast<int>(FItems.size() - FHoles);
}

// A bookmark already at kNoSlot returns at once, so a second Forget or Remove does nothing. The
// entry's stored key finds the map list, and a key whose list empties is dropped.
void TDvkBookmarks::Unindex(TDvkBookmark* ABookmark) {
    if (ABookmark->FSlot == TDvkBookmark::kNoSlot) return;
    Entry& entry = FItems[ABookmark->FSlot];
    auto it = FIndex.find(entry.Key);
    if (it != FIndex.end()) {
        auto& list = it->second;
        if (auto pos = std::find(list.begin(), list.end(), ABookmark); pos != list.end()) list.erase(pos);
        if (list.empty()) FIndex.erase(it);
    }
    entry.Bookmark = nullptr;
    ++FHoles;
    ABookmark->FSlot = TDvkBookmark::kNoSlot;
    // Holes are squeezed out once they are the majority, so the table never grows without bound.
    if (FHoles > 64 && FHoles * 2 > FItems.size()) Compact();
}

void TDvkBookmarks::Forget(TDvkBookmark* ABookmark) {
    Unindex(ABookmark);
}

// Marked const because it only touches mutable members. Live entries keep their order, and each
// slot is rewritten so later Unindex calls land on the right entry: [A, hole, B] becomes [A, B],
// with B's slot going from 2 to 1.
void TDvkBookmarks::Compact() const {
    if (FHoles == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (!FItems[i].Bookmark) continue;
        FItems[i].Bookmark->FSlot = out;
        if (out != i) FItems[out] = std::move(FItems[i]);
        ++out;
    }
    FItems.resize(out);
    FHoles = 0;
}

// Compacting first leaves no null Bookmark for the loop to dereference. FOwner is nulled before
// any delete, so the destructors skip Forget on a table being emptied.
void TDvkBookmarks::ReleaseAll() {
    Compact();
    std::vector<Entry> items = std::move(FItems);
    FItems.clear();
    FIndex.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TDvkBookmark* bookmark = it->Bookmark;
        bookmark->FOwner = nullptr;
        bookmark->FSlot = TDvkBookmark::kNoSlot;
        if (!bookmark->OwnerRun()) delete bookmark;
    }
}

// Clear takes the same path as the destructor, so bookmarks no run owns are freed here too.
void TDvkBookmarks::Clear() {
    ReleaseAll();
}

// Takes the bookmark from its marker run first, so the run never frees it a second time.
bool TDvkBookmarks::Delete(const UString& AName) {
    // The destructor calls Forget, which removes the entry and map slot; other bookmarks with the
    // same name stay.
    TDvkBookmark* bookmark = Find(AName);
    if (!bookmark) return false;
    bookmark->DetachFromOwnerRun();
    delete bookmark;
    return true;
}

// The bookmark stays alive with FOwner still set but its slot at kNoSlot, so its later Forget
// returns at once.
void TDvkBookmarks::Remove(const UString& AName) {
    if (TDvkBookmark* bookmark = Find(AName)) Unindex(bookmark);
}

// Pairs are appended to whatever AList already holds, using the stored name with its original
// case.
void TDvkBookmarks::CopyToList(std::vector<std::pair<UString, TDvkBookmark*>>& AList) const {
    Compact();
    for (const Entry& entry : FItems)
        AList.emplace_back(entry.Bookmark->Name(), entry.Bookmark);
}

// After compaction FTempId runs 0..Count-1 in table order.
void TDvkBookmarks::Reindex() {
    Compact();
    for (size_t i = 0; i < FItems.size(); ++i)
        FItems[i].Bookmark->FTempId = static_cast<int32_t>(i);
}

// --- permissions --------------------------------------------------------------------------------

TDvkPermission::TDvkPermission(TDvkPermissions* AOwner, std::unique_ptr<TDvkFieldSelection> ASelection)
    : TDvkMarkup(std::move(ASelection)), FOwner(AOwner) {}

// Forget removes it from the list's vector.
TDvkPermission::~TDvkPermission() {
    if (FOwner) FOwner->Forget(this);
}

TDvkPermissions::~TDvkPermissions() {
    Clear();
}

// No check for a repeated id.
TDvkPermission* TDvkPermissions::Add(const UString& AId, std::unique_ptr<TDvkFieldSelection> ASelection) {
    auto* permission = new TDvkPermission(this, std::move(ASelection));
    permission->FId = AId;
    FItems.push_back(permission);
    return permission;
}

// A linear search that erases the first match only.
void TDvkPermissions::Forget(TDvkPermission* APermission) {
    auto it = std::find(FItems.begin(), FItems.end(), APermission);
    if (it != FItems.end()) FItems.erase(it);
}

// Same teardown as comments: back-pointers nulled first, then only run-less permissions freed,
// last-first.
void TDvkPermissions::Clear() {
    std::vector<TDvkPermission*> items = std::move(FItems);
    FItems.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        (*it)->FOwner = nullptr;
        if (!(*it)->OwnerRun()) delete *it;
    }
}

// A bounds-checked read through ItemAt.
TDvkPermission* TDvkPermissions::GetItems(int Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}
