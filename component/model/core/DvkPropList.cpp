/*
 * Implements the sparse property bag as a vector of items kept sorted by id, where each item holds
 * one variant value and the concrete bag's kind table, read through KindOfId, says what that value
 * means. The Add* methods insert at the sorted place without looking for an existing id. The Set*
 * methods go through Ensure, so they keep one item per id. Get* and the index accessors read
 * through Find's binary search or ItemAt's range check. Clear, both Assign overloads, Inherit and
 * Merge copy values through CopyPlainValue and end by calling the virtual Changed hook; Remove,
 * Toggle, Add* and Set* do not call it.
 */
#include "component/model/core/DvkPropList.h"

#include <algorithm>
#include <cmath>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"

namespace {

// Equal treats two floats as the same when they differ by at most this: 1.0 and 1.000004 match,
// while 1.0 and 1.00002 do not.
constexpr double kFloatTolerance = 0.00001;

// These are the kinds that Inherit and Merge copy; owned objects and ids outside the kind table
// are skipped there.
bool IsPlainKind(TDvkPropKind kind) {
    return kind != TDvkPropKind::None && kind != TDvkPropKind::OwnedObject;
}

} // namespace

// The check applies only where pointers are 8 bytes wide; there the Id plus the variant must stay
// within 24 bytes.
static_assert(sizeof(void*) != 8 || sizeof(TDvkPropItem) == 24, "an item stays at 24 bytes");

// --- one item --------------------------------------------------------------------------------------

uint64_t TDvkPropItem::RawBits() const {
    // An integer, Boolean or float keeps its bits here, a string answers its character count and
    // an object answers 0, so ValInt on a 5-character string item gives 5.
    if (const auto* raw = std::get_if<uint64_t>(&fValue)) return *raw;
    if (const auto* str = std::get_if<TDvkSharedText>(&fValue)) return str->Str().size();
    return 0;
}

const UString& TDvkPropItem::Str() const {
    // The empty string is a function-local static, so the returned reference stays valid after the
    // call for items that hold no string.
    static const UString kEmpty;
    const auto* str = std::get_if<TDvkSharedText>(&fValue);
    return str ? str->Str() : kEmpty;
}

TDvkDocPropOwnedObj* TDvkPropItem::Owned() const {
    const auto* owned = std::get_if<std::unique_ptr<TDvkDocPropOwnedObj>>(&fValue);
    return owned ? owned->get() : nullptr;
}

TDvkPropRefObj* TDvkPropItem::Obj() const {
    const auto* ref = std::get_if<TDvkPropRefObj*>(&fValue);
    return ref ? *ref : nullptr;
}

// --- kinds -------------------------------------------------------------------------------------------

TDvkPropKind TDvkPropList::KindOfId(TDvkPropId AId) const {
    // Ids are indexes into the concrete bag's table: with 40 entries, ids 0..39 map to their
    // entries, while -1 or 40 give None.
    const std::span<const TDvkPropKind> kinds = IdKinds();
    const int32_t id = AId.Value();
    return (id >= 0 && size_t(id) < kinds.size()) ? kinds[size_t(id)] : TDvkPropKind::None;
}

// --- items ---------------------------------------------------------------------------------------

TDvkPropItem& TDvkPropList::Append(TDvkPropId AId) {
    // Inserting at the sorted place keeps the list ordered as a full re-sort would.
    auto at = std::upper_bound(fItems.begin(), fItems.end(), AId.Value(),
                               [](int32_t id, const TDvkPropItem& item) { return id < item.Id; });
    // upper_bound puts the new item after any item already carrying the same id: with ids
    // [2,5,5,9], Append(5) inserts at index 3, and Find(5) still answers 1.
    return *fItems.emplace(at, AId.Value());
}

int32_t TDvkPropList::Find(TDvkPropId AId) const {
    // lower_bound finds the first item whose id is not below AId, so among duplicates added by
    // Add* the earliest wins; the id test rejects a larger neighbour or the end.
    auto at = std::lower_bound(fItems.begin(), fItems.end(), AId.Value(),
                               [](const TDvkPropItem& item, int32_t id) { return item.Id < id; });
    return (at != fItems.end() && at->Id == AId.Value()) ? static_cast<int32_t>(at - fItems.begin()) : -1;
}

TDvkPropItem* TDvkPropList::ItemOf(TDvkPropId AId) {
    int32_t i = Find(AId);
    return i < 0 ? nullptr : &fItems[static_cast<size_t>(i)];
}

const TDvkPropItem* TDvkPropList::ItemOf(TDvkPropId AId) const {
    int32_t i = Find(AId);
    return i < 0 ? nullptr : &fItems[static_cast<size_t>(i)];
}

TDvkPropItem& TDvkPropList::Ensure(TDvkPropId AId) {
    // Ensure reuses the first item with this id, so the Set* methods overwrite it instead of
    // adding a duplicate; only an absent id gets a new item at its sorted place.
    if (TDvkPropItem* item = ItemOf(AId)) return *item;
    return Append(AId);
}

const TDvkPropItem& TDvkPropList::ItemAt(int32_t AIndex) const {
    // The check rejects negative indexes and an index equal to Count before the vector is touched.
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)];
}

void TDvkPropList::AddEmpty(TDvkPropId AId) {
    Append(AId);
}
void TDvkPropList::AddInteger(TDvkPropId AId, int32_t AValue) {
    Append(AId).SetInt(AValue);
}
void TDvkPropList::AddFloat(TDvkPropId AId, double AValue) {
    Append(AId).SetFloat(AValue);
}
void TDvkPropList::AddBoolean(TDvkPropId AId, bool AValue) {
    Append(AId).SetBool(AValue);
}

void TDvkPropList::AddString(TDvkPropId AId, UStringView AValue) {
    Append(AId).SetStr(AValue);
}

void TDvkPropList::AddObject(TDvkPropId AId, TDvkPropRefObj* AValue) {
    Append(AId).SetObj(AValue);
}

void TDvkPropList::AddOwnedObject(TDvkPropId AId, const TDvkDocPropOwnedObj* AValue) {
    // The bag keeps its own copy made through Clone; a nil AValue, or a Clone that yields nothing,
    // stores an empty pointer that Owned answers as nil.
    std::unique_ptr<TDvkDocPropOwnedObj> copy = AValue ? AValue->Clone() : nullptr;
    Append(AId).SetOwned(std::move(copy));
}

const TDvkPropItem* TDvkPropList::GetAsProp(TDvkPropId AId) const {
    return ItemOf(AId);
}

TDvkPropRefObj* TDvkPropList::GetAsObject(TDvkPropId AId) const {
    const TDvkPropItem* item = ItemOf(AId);
    return item ? item->Obj() : nullptr;
}

// Only the lowest byte of the raw bits decides, so an integer 256 stored under this index reads
// false.
bool TDvkPropList::BoolValue(int32_t AIndex) const {
    return ItemAt(AIndex).ValBool();
}
// The kind comes from the item's id through the kind table, not from what the variant currently
// holds.
TDvkPropKind TDvkPropList::ItemKind(int32_t AIndex) const {
    return KindOfId(ItemAt(AIndex).Id);
}
const UString& TDvkPropList::StringValue(int32_t AIndex) const {
    return ItemAt(AIndex).Str();
}
double TDvkPropList::FloatValue(int32_t AIndex) const {
    return ItemAt(AIndex).ValFloat();
}
TDvkPropRefObj* TDvkPropList::ObjectValue(int32_t AIndex) const {
    return ItemAt(AIndex).Obj();
}
TDvkDocPropOwnedObj* TDvkPropList::OwnedObjectValue(int32_t AIndex) const {
    return ItemAt(AIndex).Owned();
}

// --- typed get / set -------------------------------------------------------------------------------

bool TDvkPropList::GetBoolean(TDvkPropId AId, bool& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValBool();
    return item != nullptr;
}

bool TDvkPropList::GetInteger(TDvkPropId AId, int32_t& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    // ValInt keeps the low 32 raw bits; for a Boolean item this gives 0 or 1.
    if (item) AValue = item->ValInt();
    return item != nullptr;
}

bool TDvkPropList::GetCardinal(TDvkPropId AId, uint32_t& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValDWord();
    return item != nullptr;
}

bool TDvkPropList::GetFloat(TDvkPropId AId, double& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValFloat();
    return item != nullptr;
}

bool TDvkPropList::GetString(TDvkPropId AId, UString& AValue) const {
    AValue.clear();
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->Str();
    return item != nullptr;
}

bool TDvkPropList::GetObject(TDvkPropId AId, TDvkPropRefObj*& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->Obj();
    return item != nullptr;
}

TDvkDocPropOwnedObj* TDvkPropList::GetOwnedObject(TDvkPropId AId) const {
    const TDvkPropItem* item = ItemOf(AId);
    return item ? item->Owned() : nullptr;
}

void TDvkPropList::SetBoolean(TDvkPropId AId, bool AValue) {
    Ensure(AId).SetBool(AValue);
}
void TDvkPropList::SetInteger(TDvkPropId AId, int32_t AValue) {
    Ensure(AId).SetInt(AValue);
}
void TDvkPropList::SetCardinal(TDvkPropId AId, uint32_t AValue) {
    Ensure(AId).SetDWord(AValue);
}
void TDvkPropList::SetFloat(TDvkPropId AId, double AValue) {
    Ensure(AId).SetFloat(AValue);
}

void TDvkPropList::SetString(TDvkPropId AId, UStringView AValue) {
    // This overload builds a new TDvkSharedText from the characters, whereas the other overload
    // shares the text it is given.
    Ensure(AId).SetStr(AValue);
}

void TDvkPropList::SetString(TDvkPropId AId, TDvkSharedText AValue) {
    Ensure(AId).SetStr(std::move(AValue));
}

void TDvkPropList::SetObject(TDvkPropId AId, TDvkPropRefObj* AValue) {
    Ensure(AId).SetObj(AValue);
}

void TDvkPropList::SetOwnedObject(TDvkPropId AId, std::unique_ptr<TDvkDocPropOwnedObj> AValue) {
    // Assigning the variant destroys any object the item owned before; a string or raw value it
    // held is simply replaced.
    Ensure(AId).SetOwned(std::move(AValue));
}

void TDvkPropList::ReplaceString(int32_t AIndex, UStringView AValue) {
    // ItemAt is const and is called only for its range check; the write goes to fItems directly
    // and turns the item into a string item whatever it held.
    ItemAt(AIndex); // index check
    fItems[static_cast<size_t>(AIndex)].SetStr(AValue);
}

void TDvkPropList::ReplaceObject(int32_t AIndex, TDvkPropRefObj* AValue) {
    ItemAt(AIndex);
    fItems[static_cast<size_t>(AIndex)].SetObj(AValue);
}

// --- whole-bag operations ----------------------------------------------------------------------------

void TDvkPropList::Remove(TDvkPropId AId) {
    int32_t i = Find(AId);
    // Only the first item with that id is erased, and any owned value is destroyed with it;
    // Changed is not called.
    if (i >= 0) fItems.erase(fItems.begin() + i);
}

void TDvkPropList::Clear() {
    // Items and the values they own are destroyed before the hook runs, so Changed sees an empty
    // bag.
    fItems.clear();
    Changed();
}

// CopyPlainValue copies according to the kind the table gives, not the variant the source holds: a
// string is shared through its TDvkSharedText, and an owned object is cloned.
void TDvkPropList::CopyPlainValue(const TDvkPropItem& ASrc, TDvkPropItem& ADst, TDvkPropKind AKind) {
    switch (AKind) {
    case TDvkPropKind::Boolean:
        ADst.SetBool(ASrc.ValBool());
        break;
    case TDvkPropKind::Integer:
        // Integers travel as 32 raw bits, so -1 is stored as 0xFFFFFFFF and reads back as -1
        // through ValInt.
        ADst.SetDWord(ASrc.ValDWord());
        break;
    case TDvkPropKind::Float:
        ADst.SetFloat(ASrc.ValFloat());
        break;
    case TDvkPropKind::String:
        // A string-kind source that holds no string gives the destination an empty string, so the
        // destination's variant matches its kind.
        if (const TDvkSharedText* shared = ASrc.SharedStr())
            ADst.SetStr(*shared);
        else
            ADst.SetStr(UString());
        break;
    case TDvkPropKind::Object:
        ADst.SetObj(ASrc.Obj());
        break;
    case TDvkPropKind::OwnedObject:
        ADst.SetOwned(ASrc.Owned() ? ASrc.Owned()->Clone() : nullptr);
        break;
    case TDvkPropKind::None:
        break;
    }
}

void TDvkPropList::Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles) {
    // Copying into itself would clear the source first, so this case returns at once, just as a
    // nil list does.
    if (!AList || AList == this) return;
    // Clear already calls Changed, and the end of the loop calls it a second time.
    Clear();
    for (const TDvkPropItem& src : AList->fItems) {
        TDvkPropKind kind = KindOfId(src.Id);
        if (kind == TDvkPropKind::None) throw Exception(u"Unknown PropList item");
        TDvkPropRefObj* ref = src.Obj();
        // Only style references are remapped; other referenced objects, and any reference when
        // AStyles is nil, are kept as they are.
        if (kind == TDvkPropKind::Object && AStyles && ref && ref->IsStyle()) {
            // A bag never refers to a style of another sheet: the target sheet's style with that
            // id, or no item at all.
            ref = AStyles->FindStyleRef(ref->StyleId());
            if (!ref) continue;
        }
        // The source is already in id order, so each Append lands at the end of this list.
        TDvkPropItem& dst = Append(src.Id);
        CopyPlainValue(src, dst, kind);
        // CopyPlainValue stored the source's pointer; this replaces it with the remapped
        // reference.
        if (kind == TDvkPropKind::Object) dst.SetObj(ref);
    }
    Changed();
}

void TDvkPropList::Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles,
                          TDvkStyleSheetLink* ASrcStyles) {
    if (!AList || AList == this) return;
    Clear();
    for (const TDvkPropItem& src : AList->fItems) {
        TDvkPropKind kind = KindOfId(src.Id);
        if (kind == TDvkPropKind::None) throw Exception(u"Unknown PropList item");
        TDvkPropRefObj* ref = nullptr;
        if (kind == TDvkPropKind::Object) {
            // In this overload a referenced object survives only if it is a style and AStyles is
            // given.
            if (!AStyles || !src.Obj() || !src.Obj()->IsStyle()) continue;
            // AddIfNotHasRef may add a copy of the style to AStyles, with ASrcStyles as its source
            // sheet.
            ref = AStyles->AddIfNotHasRef(src.Obj(), ASrcStyles);
            if (!ref) continue;
        }
        TDvkPropItem& dst = Append(src.Id);
        CopyPlainValue(src, dst, kind);
        if (kind == TDvkPropKind::Object) dst.SetObj(ref);
    }
    Changed();
}

void TDvkPropList::Toggle(TDvkPropId AId) {
    // The check uses only the kind table; the integer 1 that AddInteger stores reads as true
    // because ValBool tests the low byte; Changed is not called.
    if (KindOfId(AId) != TDvkPropKind::Boolean) throw Exception(u"Can not toggle this type");
    if (Has(AId))
        Remove(AId);
    else
        AddInteger(AId, 1);
}

bool TDvkPropList::Equal(const TDvkPropList* AList) const {
    // Two empty bags also compare unequal, because a Count of 0 returns false.
    if (!AList || AList->Count() != Count() || Count() == 0) return false;
    // Both lists are sorted by id, so comparing position by position pairs up items with the same
    // id.
    for (size_t i = 0; i < fItems.size(); ++i) {
        const TDvkPropItem& a = fItems[i];
        const TDvkPropItem& b = AList->fItems[i];
        if (a.Id != b.Id) return false;
        bool same = false;
        switch (KindOfId(a.Id)) {
        case TDvkPropKind::Boolean:
            same = a.ValBool() == b.ValBool();
            break;
        case TDvkPropKind::Integer:
            // All 32 bits are compared, so integers, colours or enumerations differing in any bit
            // are unequal.
            same = a.ValDWord() == b.ValDWord();
            break;
        case TDvkPropKind::Float:
            same = std::fabs(a.ValFloat() - b.ValFloat()) <= kFloatTolerance;
            break;
        case TDvkPropKind::String:
            same = a.Str() == b.Str();
            break;
        case TDvkPropKind::Object:
            same = a.Obj() == b.Obj();
            break;
        case TDvkPropKind::OwnedObject:
            // Both items must hold an object, and the left one must opt in through ComparedInBags;
            // two nil owned objects make the bags unequal.
            same = a.Owned() && b.Owned() && a.Owned()->ComparedInBags() && a.Owned()->Equal(b.Owned());
            break;
        case TDvkPropKind::None:
            throw Exception(u"Unhandled prop value");
        }
        if (!same) return false;
    }
    return true;
}

void TDvkPropList::Inherit(const TDvkPropList* AList) {
    if (!AList || AList == this) return;
    for (const TDvkPropItem& src : AList->fItems) {
        TDvkPropKind kind = KindOfId(src.Id);
        // Ids of no kind are skipped silently here, whereas Assign raises for them.
        if (IsPlainKind(kind) && !Has(src.Id)) CopyPlainValue(src, Append(src.Id), kind);
    }
    Changed();
}

void TDvkPropList::Merge(const TDvkPropList* AList) {
    if (!AList || AList == this) return;
    for (const TDvkPropItem& src : AList->fItems) {
        TDvkPropKind kind = KindOfId(src.Id);
        // Ensure overwrites an item this bag already has, so AList wins on shared ids: this bag's
        // 3=True with AList's 3=False gives 3=False.
        if (IsPlainKind(kind)) CopyPlainValue(src, Ensure(src.Id), kind);
    }
    Changed();
}

// --- diagnostics -------------------------------------------------------------------------------------

void TDvkPropList::AddDebugLines(std::vector<UString>& AList, int32_t AIndent) const {
    for (const TDvkPropItem& item : fItems) {
        UString value;
        switch (KindOfId(item.Id)) {
        case TDvkPropKind::Boolean:
            value = item.ValBool() ? u"True" : u"False";
            break;
        case TDvkPropKind::Integer:
            value = IntToStr(item.ValInt());
            break;
        case TDvkPropKind::Float:
            value = FloatToStrDot(item.ValFloat());
            break;
        case TDvkPropKind::String:
            // Strings are quoted, so an empty one shows as two quote marks.
            value = u"\"" + item.Str() + u"\"";
            break;
        case TDvkPropKind::Object:
            // A style shows its id after the word style; other objects and nil show as fixed
            // words.
            value = item.Obj()
                        ? (item.Obj()->IsStyle() ? u"style " + item.Obj()->StyleId() : UString(u"object"))
                        : UString(u"nil");
            break;
        case TDvkPropKind::OwnedObject:
            value = item.Owned() ? u"owned object" : u"nil";
            break;
        case TDvkPropKind::None:
            value = u"?";
            break;
        }
        // Each line reads the indent, the numeric id, an equals sign and the value; for example id
        // 7 holding integer 12 gives 7=12 after the indent.
        AList.push_back(IndentSpaces(AIndent) + IntToStr(item.Id) + u"=" + value);
    }
}

UString TDvkPropList::AsText() const {
    std::vector<UString> lines;
    GetDebugList(lines, 0);
    UString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += u", ";
        text += lines[i];
    }
    return text;
}

uint64_t TDvkPropList::HeldBytes() const {
    constexpr uint64_t kHeapHeader = 16;
    constexpr uint64_t kOwnedBytes = 192; // a border, shading, tab stop list or revision, and its header
    // Capacity is counted, not size, so reserved but empty slots add bytes; a vector that never
    // allocated counts 0, and capacity 4 with 24-byte items gives 4*24+16=112.
    uint64_t bytes = fItems.capacity() > 0 ? fItems.capacity() * sizeof(TDvkPropItem) + kHeapHeader : 0;
    for (const TDvkPropItem& item : fItems) {
        // Each string is asked Shared(); only a text this bag alone holds adds its HeldBytes.
        if (const TDvkSharedText* text = item.SharedStr(); text && !text->Shared()) bytes += text->HeldBytes();
        // Every owned object adds the same fixed amount, whatever its class.
        if (item.Owned()) bytes += kOwnedBytes;
    }
    return bytes;
}
