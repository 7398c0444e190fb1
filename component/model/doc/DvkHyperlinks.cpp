/*
 * Keeps the hyperlink targets of a document in one owning list. Links are added one at a time, or
 * in bulk from "id;address" entries. Callers get back a raw pointer that stays valid until Clear.
 * Lookups by address or by id scan the list in insertion order and return the first match.
 * AddUniqueBookmark reuses any existing link with the same address before creating one.
 */
#include "component/model/doc/DvkHyperlinks.h"

#include "component/model/doc/DvkListAccess.h"

TDvkHyperlink::TDvkHyperlink(const UString& AAddress, TDvkHyperlinkType AType)
    : FType(AType), FAddress(AAddress) {}

TDvkHyperlink* TDvkHyperlinks::Add(const UString& AAddress, TDvkHyperlinkType AType) {
    FItems.push_back(std::make_unique<TDvkHyperlink>(AAddress, AType));
    return FItems.back().get();
}

// The split is at the first ';', so "r1;a;b" gives id "r1" and address "a;b". An entry with no ';'
// becomes a URL link whose id is left as constructed.
void TDvkHyperlinks::Add(const std::vector<UString>& AList) {
    for (const UString& entry : AList) {
        const size_t sep = entry.find(u';');
        if (sep == UString::npos) {
            Add(entry, TDvkHyperlinkType::ahtURL);
            continue;
        }
        TDvkHyperlink* link = Add(entry.substr(sep + 1), TDvkHyperlinkType::ahtURL);
        link->SetId(entry.substr(0, sep));
    }
}

// A link of any type with this address is returned as is, so an existing URL link with the same
// address is reused instead of a bookmark.
TDvkHyperlink* TDvkHyperlinks::AddUniqueBookmark(const UString& AAddress) {
    if (TDvkHyperlink* link = FindByAddress(AAddress)) return link;
    return Add(AAddress, TDvkHyperlinkType::ahtBookmark);
}

TDvkHyperlink* TDvkHyperlinks::FindByAddress(const UString& AAddress) const {
    for (const auto& link : FItems)
        if (link->Address() == AAddress) return link.get();
    return nullptr;
}

TDvkHyperlink* TDvkHyperlinks::FindById(const UString& AId) const {
    for (const auto& link : FItems)
        if (link->Id() == AId) return link.get();
    return nullptr;
}

// An index below 0 or at or past Count goes to RaiseListIndexError before any element is read.
TDvkHyperlink* TDvkHyperlinks::GetItems(int Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

// Gives nullptr on an empty list.
TDvkHyperlink* TDvkHyperlinks::Last() const {
    return FItems.empty() ? nullptr : FItems.back().get();
}

// Links are freed last-first, whatever their use counts.
void TDvkHyperlinks::Clear() {
    while (!FItems.empty())
        FItems.pop_back();
}
