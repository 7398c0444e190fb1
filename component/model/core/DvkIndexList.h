// Owning lists whose items know their own position in O(1).
//
// Invariant: while the list is not Updating, every item's Index() equals its position. Every
// add, insert, extract, delete, move or exchange renumbers from the first changed position, so an
// append costs O(1) whether or not the list is Updating; clearing Updating renumbers once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Raises Exception "List index out of bounds (%d)".
[[noreturn]] void RaiseListIndexError(int32_t AIndex);

class TDvkIndexObject {
public:
    TDvkIndexObject() = default;
    TDvkIndexObject(const TDvkIndexObject&) = delete;
    TDvkIndexObject& operator=(const TDvkIndexObject&) = delete;
    virtual ~TDvkIndexObject() = default;

    int32_t Index() const noexcept { return FIndex; }
    // Only the owning list (and its subclasses) should call this.
    void SetIndex(int32_t AValue) noexcept { FIndex = AValue; }

protected:
    int32_t FIndex = -1; // -1 while in no list
};

enum class TDvkListNotification : uint8_t { lnAdded = 0, lnExtracted = 1, lnDeleted = 2 };

class TDvkIndexObjectList {
public:
    TDvkIndexObjectList() = default;
    TDvkIndexObjectList(const TDvkIndexObjectList&) = delete;
    TDvkIndexObjectList& operator=(const TDvkIndexObjectList&) = delete;
    // Sets Updating first, then frees the items from the last to the first.
    virtual ~TDvkIndexObjectList();

    int32_t Count() const noexcept { return static_cast<int32_t>(fItems.size()); }
    bool Empty() const noexcept { return fItems.empty(); }
    void Reserve(int32_t ACapacity);

    // Appends; the item's Index becomes its position, which is returned.
    int32_t Add(std::unique_ptr<TDvkIndexObject> AObject);
    // Inserts before AIndex (0..Count).
    void Insert(int32_t AIndex, std::unique_ptr<TDvkIndexObject> AObject);
    // Removes and frees the item at AIndex (removed from the list before it is freed).
    void Delete(int32_t AIndex);
    // Removes the item at AIndex and hands it over.
    std::unique_ptr<TDvkIndexObject> Extract(int32_t AIndex);
    // Removes AObject and hands it over; nullptr when the list does not hold it.
    std::unique_ptr<TDvkIndexObject> Extract(const TDvkIndexObject* AObject);
    // Removes and frees AObject; its former position, or -1 when absent.
    int32_t Remove(const TDvkIndexObject* AObject);
    // Position of AObject, or -1 (O(1) while not Updating).
    int32_t IndexOf(const TDvkIndexObject* AObject) const;
    void Exchange(int32_t AIndex1, int32_t AIndex2);
    void Move(int32_t ACurIndex, int32_t ANewIndex);
    // Frees every item from the last to the first, each removed before it is freed.
    virtual void Clear();

    // Raises "List index out of bounds (%d)" for a bad index.
    TDvkIndexObject* GetItems(int32_t AIndex) const;
    TDvkIndexObject* First() const noexcept { return fItems.empty() ? nullptr : fItems.front().get(); }
    TDvkIndexObject* Last() const noexcept { return fItems.empty() ? nullptr : fItems.back().get(); }

    bool Updating() const noexcept { return fUpdating; }
    // Clearing the flag renumbers the whole list at once.
    void SetUpdating(bool AValue);

    // Sets every item's Index to its position, first to last.
    void Reindex() { ReindexFrom(0); }

protected:
    // Renumbers from AFirst on; subclasses extend it (the run list recomputes start positions).
    virtual void ReindexFrom(int32_t AFirst);
    // Called after an item was added, extracted or deleted (for a deletion, before it is freed).
    // The default renumbers from APos unless Updating.
    virtual void Notify(TDvkIndexObject* AItem, int32_t APos, TDvkListNotification AAction);
    // Unchecked access for subclasses.
    TDvkIndexObject* At(int32_t AIndex) const noexcept { return fItems[static_cast<size_t>(AIndex)].get(); }
    // Removes, in one pass, the items from AFirst on that ADrop marks (ADrop[i] for the item at AFirst + i)
    // and hands them over in list order; the list is renumbered once from AFirst (unless Updating), and no
    // item is notified on its own.
    std::vector<std::unique_ptr<TDvkIndexObject>> ExtractMarked(int32_t AFirst,
                                                                const std::vector<bool>& ADrop);

private:
    void CheckIndex(int32_t AIndex) const;
    std::vector<std::unique_ptr<TDvkIndexObject>> fItems;
    bool fUpdating = false;
};

// Typed access over TDvkIndexObjectList for lists that hold one item class.
template <class T> class TDvkIndexObjectListOf : public TDvkIndexObjectList {
public:
    using TDvkIndexObjectList::Add;
    int32_t Add(std::unique_ptr<T> AObject) {
        return TDvkIndexObjectList::Add(std::unique_ptr<TDvkIndexObject>(std::move(AObject)));
    }
    T* GetItems(int32_t AIndex) const { return static_cast<T*>(TDvkIndexObjectList::GetItems(AIndex)); }
    T* First() const noexcept { return static_cast<T*>(TDvkIndexObjectList::First()); }
    T* Last() const noexcept { return static_cast<T*>(TDvkIndexObjectList::Last()); }
    std::unique_ptr<T> ExtractItem(int32_t AIndex) {
        return std::unique_ptr<T>(static_cast<T*>(TDvkIndexObjectList::Extract(AIndex).release()));
    }
};
