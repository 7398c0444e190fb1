// Sparse property bags: (id, typed value) items kept sorted by id, found by binary search. The
// concrete bag (character, paragraph, table) has a kind table: which kind of value each id holds.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkPropObjects.h"
#include "component/model/core/DvkSharedText.h"

// Kind of an id's value, as the bag's kind table gives it.
enum class TDvkPropKind : uint8_t {
    None = 0,
    Boolean = 1,
    Integer = 2, // integers, colours and enumerations share 32 raw bits
    Float = 3,
    String = 4,
    Object = 5,      // referenced, not owned (style, list level)
    OwnedObject = 6, // owned (border, shading, tab stops, revision data)
};

// One entry of a bag's kind table.
template <class TId> struct TDvkPropIdKind {
    TId Id;
    TDvkPropKind Kind;
};

// A bag's kind table indexed by id, from its entries listed in id order; an entry out of order stops
// the build.
template <class TId, size_t N>
consteval std::array<TDvkPropKind, N> DvkKindTable(const TDvkPropIdKind<TId> (&AEntries)[N]) {
    std::array<TDvkPropKind, N> kinds{};
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<size_t>(AEntries[i].Id) != i) throw "kind table entries are listed in id order";
        kinds[i] = AEntries[i].Kind;
    }
    return kinds;
}

// An item id: a bag's own id enumeration, or its number.
class TDvkPropId {
public:
    constexpr TDvkPropId(int32_t AValue) : fValue(AValue) {}
    template <class E>
    requires std::is_enum_v<E>
    constexpr TDvkPropId(E AId) : fValue(static_cast<int32_t>(AId)) {}
    constexpr int32_t Value() const { return fValue; }

private:
    int32_t fValue;
};

// One item: its id and its value. A Boolean, integer or float lives in 8 raw bytes; a string (shared
// with the copies of the item) or an owned object is held through a pointer; a referenced object is only
// pointed to. A string item answers its length as its raw value. 24 bytes whatever the kind.
class TDvkPropItem {
public:
    int32_t Id = 0;

    explicit TDvkPropItem(int32_t AId = 0) : Id(AId) {}

    int32_t ValInt() const { return static_cast<int32_t>(ValDWord()); }
    uint32_t ValDWord() const { return static_cast<uint32_t>(RawBits()); }
    bool ValBool() const { return (RawBits() & 0xFFu) != 0; }
    double ValFloat() const {
        const uint64_t raw = RawBits();
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return d;
    }
    void SetInt(int32_t v) { fValue = uint64_t(static_cast<uint32_t>(v)); }
    void SetDWord(uint32_t v) { fValue = uint64_t(v); }
    void SetBool(bool v) { fValue = uint64_t(v ? 1u : 0u); }
    void SetFloat(double v) {
        uint64_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        fValue = raw;
    }

    // The string held, or an empty one.
    const UString& Str() const;
    void SetStr(UStringView AValue) { fValue = TDvkSharedText(AValue); }
    void SetStr(TDvkSharedText AValue) { fValue = std::move(AValue); }
    // The string held as it is shared, or none.
    const TDvkSharedText* SharedStr() const { return std::get_if<TDvkSharedText>(&fValue); }
    // The owned object held, or nil.
    TDvkDocPropOwnedObj* Owned() const;
    void SetOwned(std::unique_ptr<TDvkDocPropOwnedObj> AValue) { fValue = std::move(AValue); }
    // The referenced object, or nil.
    TDvkPropRefObj* Obj() const;
    void SetObj(TDvkPropRefObj* AValue) { fValue = AValue; }

private:
    uint64_t RawBits() const;

    std::variant<uint64_t, TDvkSharedText, std::unique_ptr<TDvkDocPropOwnedObj>, TDvkPropRefObj*> fValue;
};

class TDvkPropList {
public:
    TDvkPropList() = default;
    TDvkPropList(const TDvkPropList&) = delete;
    TDvkPropList& operator=(const TDvkPropList&) = delete;
    virtual ~TDvkPropList() = default;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }

    // The kind of AId's value in this bag's kind table; None for an id outside it.
    TDvkPropKind KindOfId(TDvkPropId AId) const;

    // Called after Clear, Assign, Inherit and Merge.
    virtual void Changed() {}
    // Frees every value, calls Changed, then empties the list.
    virtual void Clear();
    // Nothing for a nil AList; else clear and copy every item. A style is referred to by the
    // style AStyles holds under the same id (dropped when AStyles has none). Raises
    // "Unknown PropList item" for an item of no kind.
    virtual void Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles);
    // As above, but styles come from AStyles->AddIfNotHasRef(style, ASrcStyles); every other
    // referenced object (and every style when AStyles is nil) is dropped.
    virtual void Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles,
                        TDvkStyleSheetLink* ASrcStyles);
    virtual void GetDebugList(std::vector<UString>& AList, int32_t AIndent) const = 0;
    // Removes the item of AId when present, freeing its value.
    virtual void Remove(TDvkPropId AId);
    // The debug lines joined by ", ".
    UString AsText() const;
    // What the bag holds on the heap besides its own object: its items, the strings it alone holds (a
    // string it shares is counted where it was made) and its owned objects.
    uint64_t HeldBytes() const;

    // Low-level adding: append without looking for the id (callers use them for absent ids).
    void AddEmpty(TDvkPropId AId);
    void AddInteger(TDvkPropId AId, int32_t AValue);
    void AddFloat(TDvkPropId AId, double AValue);
    void AddBoolean(TDvkPropId AId, bool AValue);
    void AddString(TDvkPropId AId, UStringView AValue);
    void AddObject(TDvkPropId AId, TDvkPropRefObj* AValue);
    // Stores a copy of AValue.
    void AddOwnedObject(TDvkPropId AId, const TDvkDocPropOwnedObj* AValue);

    // Index of AId, or -1.
    int32_t Find(TDvkPropId AId) const;
    bool Has(TDvkPropId AId) const { return Find(AId) >= 0; }
    const TDvkPropItem* GetAsProp(TDvkPropId AId) const;
    TDvkPropRefObj* GetAsObject(TDvkPropId AId) const;
    bool BoolValue(int32_t AIndex) const;

    // Typed access by index. ItemAt raises "List index out of bounds (%d)".
    const TDvkPropItem& ItemAt(int32_t AIndex) const;
    TDvkPropKind ItemKind(int32_t AIndex) const;
    const UString& StringValue(int32_t AIndex) const;
    double FloatValue(int32_t AIndex) const;
    TDvkPropRefObj* ObjectValue(int32_t AIndex) const;
    TDvkDocPropOwnedObj* OwnedObjectValue(int32_t AIndex) const;
    // The id of the item at an index.
    int32_t GetItemType(int32_t AIndex) const { return ItemAt(AIndex).Id; }

    // True and the value when AId is present; false and AValue untouched otherwise
    // (GetString empties AValue first).
    bool GetBoolean(TDvkPropId AId, bool& AValue) const;
    bool GetInteger(TDvkPropId AId, int32_t& AValue) const;
    bool GetCardinal(TDvkPropId AId, uint32_t& AValue) const;
    bool GetFloat(TDvkPropId AId, double& AValue) const;
    bool GetString(TDvkPropId AId, UString& AValue) const;
    bool GetObject(TDvkPropId AId, TDvkPropRefObj*& AValue) const;
    // The owned object of AId, or nil.
    TDvkDocPropOwnedObj* GetOwnedObject(TDvkPropId AId) const;
    // The owned object of AId as the class the bag keeps under that id, or nil.
    template <class T> T* OwnedObjectAs(TDvkPropId AId) const { return static_cast<T*>(GetOwnedObject(AId)); }
    // The enumeration value of AId, or AFallback when absent.
    template <class E> E EnumValue(TDvkPropId AId, E AFallback) const {
        const TDvkPropItem* item = ItemOf(AId);
        return item ? static_cast<E>(item->ValDWord()) : AFallback;
    }

    // Overwrite the present item or add one.
    void SetBoolean(TDvkPropId AId, bool AValue);
    void SetInteger(TDvkPropId AId, int32_t AValue);
    void SetCardinal(TDvkPropId AId, uint32_t AValue);
    void SetFloat(TDvkPropId AId, double AValue);
    void SetString(TDvkPropId AId, UStringView AValue);
    // Shares AValue (no copy of its characters).
    void SetString(TDvkPropId AId, TDvkSharedText AValue);
    void SetObject(TDvkPropId AId, TDvkPropRefObj* AValue);
    // Takes AValue itself (no copy), freeing a previous value.
    void SetOwnedObject(TDvkPropId AId, std::unique_ptr<TDvkDocPropOwnedObj> AValue);
    template <class E> void SetEnum(TDvkPropId AId, E AValue) {
        SetInteger(AId, static_cast<int32_t>(AValue));
    }
    void ReplaceString(int32_t AIndex, UStringView AValue);
    void ReplaceObject(int32_t AIndex, TDvkPropRefObj* AValue);

    // Raises "Can not toggle this type" unless a Boolean id; absent -> added as true; present ->
    // removed whatever its value.
    void Toggle(TDvkPropId AId);
    // False unless both hold the same number (at least one) of items with equal ids and values:
    // doubles within 0.00001, owned objects through Equal only when they are ComparedInBags.
    // Raises "Unhandled prop value" for an item of no kind.
    bool Equal(const TDvkPropList* AList) const;
    // Adds the items of AList whose ids this bag lacks (owned objects are not inherited).
    void Inherit(const TDvkPropList* AList);
    // Overwrites or adds every item of AList (owned objects are not merged).
    void Merge(const TDvkPropList* AList);

protected:
    // The kind of every id of the concrete bag, indexed by id.
    virtual std::span<const TDvkPropKind> IdKinds() const = 0;
    // The item of AId, created (sorted in) when absent.
    TDvkPropItem& Ensure(TDvkPropId AId);
    TDvkPropItem* ItemOf(TDvkPropId AId);
    const TDvkPropItem* ItemOf(TDvkPropId AId) const;
    // One line per item for GetDebugList: indent, id, value.
    void AddDebugLines(std::vector<UString>& AList, int32_t AIndent) const;

private:
    TDvkPropItem& Append(TDvkPropId AId);
    void CopyPlainValue(const TDvkPropItem& ASrc, TDvkPropItem& ADst, TDvkPropKind AKind);

    std::vector<TDvkPropItem> fItems; // sorted by Id
};
