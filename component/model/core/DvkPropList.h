// Sparse property bags: (id, typed value) items kept sorted by id, found by binary search. The
// concrete bag (character, paragraph, table) says which kind of value each id holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkPropObjects.h"

// Kind of an item's value; the first of the bag's id tests that answers true decides it.
enum class TDvkPropKind : uint8_t {
    None = 0,
    Boolean = 1,
    Integer = 2, // integers, colours and enumerations share 32 raw bits
    Float = 3,
    String = 4,
    Object = 5,      // referenced, not owned (style, list level)
    OwnedObject = 6, // owned (border, shading, tab stops, revision data)
};

struct TDvkPropItem {
    int32_t Id = 0;
    UString Str;                                // string items
    std::unique_ptr<TDvkDocPropOwnedObj> Owned; // owned-object items
    TDvkPropRefObj* Obj = nullptr;              // referenced-object items

    int32_t ValInt() const { return static_cast<int32_t>(static_cast<uint32_t>(fRaw)); }
    uint32_t ValDWord() const { return static_cast<uint32_t>(fRaw); }
    bool ValBool() const { return (fRaw & 0xFFu) != 0; }
    double ValFloat() const {
        double d;
        std::memcpy(&d, &fRaw, sizeof d);
        return d;
    }
    void SetInt(int32_t v) { fRaw = static_cast<uint32_t>(v); }
    void SetDWord(uint32_t v) { fRaw = v; }
    void SetBool(bool v) { fRaw = v ? 1u : 0u; }
    void SetFloat(double v) { std::memcpy(&fRaw, &v, sizeof v); }

private:
    uint64_t fRaw = 0; // the 8-byte value
};

class TDvkPropList {
public:
    TDvkPropList() = default;
    TDvkPropList(const TDvkPropList&) = delete;
    TDvkPropList& operator=(const TDvkPropList&) = delete;
    virtual ~TDvkPropList() = default;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }

    // Value kinds of ids, decided by the concrete bag.
    virtual bool IsBooleanId(int32_t AId) const = 0;
    virtual bool IsStringId(int32_t AId) const = 0;
    virtual bool IsIntegerId(int32_t AId) const = 0;
    virtual bool IsFloatId(int32_t AId) const = 0;
    virtual bool IsObjectId(int32_t AId) const = 0;
    virtual bool IsOwnedObjectId(int32_t AId) const = 0;
    TDvkPropKind KindOfId(int32_t AId) const;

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
    virtual void Remove(int32_t AId);
    // The debug lines joined by ", ".
    UString AsText() const;

    // Low-level adding: append without looking for the id (callers use them for absent ids).
    void AddEmpty(int32_t AId);
    void AddInteger(int32_t AId, int32_t AValue);
    void AddFloat(int32_t AId, double AValue);
    void AddBoolean(int32_t AId, bool AValue);
    void AddString(int32_t AId, UStringView AValue);
    void AddObject(int32_t AId, TDvkPropRefObj* AValue);
    // Stores a copy of AValue.
    void AddOwnedObject(int32_t AId, const TDvkDocPropOwnedObj* AValue);

    // Index of AId, or -1.
    int32_t Find(int32_t AId) const;
    bool Has(int32_t AId) const { return Find(AId) >= 0; }
    const TDvkPropItem* GetAsProp(int32_t AId) const;
    TDvkPropRefObj* GetAsObject(int32_t AId) const;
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
    bool GetBoolean(int32_t AId, bool& AValue) const;
    bool GetInteger(int32_t AId, int32_t& AValue) const;
    bool GetCardinal(int32_t AId, uint32_t& AValue) const;
    bool GetFloat(int32_t AId, double& AValue) const;
    bool GetString(int32_t AId, UString& AValue) const;
    bool GetObject(int32_t AId, TDvkPropRefObj*& AValue) const;
    // The owned object of AId, or nil.
    TDvkDocPropOwnedObj* GetOwnedObject(int32_t AId) const;

    // Overwrite the present item or add one.
    void SetBoolean(int32_t AId, bool AValue);
    void SetInteger(int32_t AId, int32_t AValue);
    void SetCardinal(int32_t AId, uint32_t AValue);
    void SetFloat(int32_t AId, double AValue);
    void SetString(int32_t AId, UStringView AValue);
    void SetObject(int32_t AId, TDvkPropRefObj* AValue);
    // Takes AValue itself (no copy), freeing a previous value.
    void SetOwnedObject(int32_t AId, std::unique_ptr<TDvkDocPropOwnedObj> AValue);
    void ReplaceString(int32_t AIndex, UStringView AValue);
    void ReplaceObject(int32_t AIndex, TDvkPropRefObj* AValue);

    // Raises "Can not toggle this type" unless a Boolean id; absent -> added as true; present ->
    // removed whatever its value.
    void Toggle(int32_t AId);
    // False unless both hold the same number (at least one) of items with equal ids and values:
    // doubles within 0.00001, owned objects through Equal only when they are ComparedInBags.
    // Raises "Unhandled prop value" for an item of no kind.
    bool Equal(const TDvkPropList* AList) const;
    // Adds the items of AList whose ids this bag lacks (owned objects are not inherited).
    void Inherit(const TDvkPropList* AList);
    // Overwrites or adds every item of AList (owned objects are not merged).
    void Merge(const TDvkPropList* AList);

protected:
    // The item of AId, created (sorted in) when absent.
    TDvkPropItem& Ensure(int32_t AId);
    TDvkPropItem* ItemOf(int32_t AId);
    const TDvkPropItem* ItemOf(int32_t AId) const;
    // One line per item for GetDebugList: indent, id, value.
    void AddDebugLines(std::vector<UString>& AList, int32_t AIndent) const;

private:
    TDvkPropItem& Append(int32_t AId);
    void CopyPlainValue(const TDvkPropItem& ASrc, TDvkPropItem& ADst, TDvkPropKind AKind);

    std::vector<TDvkPropItem> fItems; // sorted by Id
};
