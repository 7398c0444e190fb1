#include "component/model/core/DvkPropList.h"

#include <algorithm>
#include <cmath>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"

namespace {

constexpr double kFloatTolerance = 0.00001;

bool IsPlainKind(TDvkPropKind kind) {
    return kind != TDvkPropKind::None && kind != TDvkPropKind::OwnedObject;
}

} // namespace

TDvkPropKind TDvkPropList::KindOfId(int32_t AId) const {
    if (IsBooleanId(AId)) return TDvkPropKind::Boolean;
    if (IsIntegerId(AId)) return TDvkPropKind::Integer;
    if (IsFloatId(AId)) return TDvkPropKind::Float;
    if (IsStringId(AId)) return TDvkPropKind::String;
    if (IsObjectId(AId)) return TDvkPropKind::Object;
    if (IsOwnedObjectId(AId)) return TDvkPropKind::OwnedObject;
    return TDvkPropKind::None;
}

// --- items ---------------------------------------------------------------------------------------

TDvkPropItem& TDvkPropList::Append(int32_t AId) {
    // Inserting at the sorted place keeps the list ordered as a full re-sort would.
    auto at = std::upper_bound(fItems.begin(), fItems.end(), AId,
                               [](int32_t id, const TDvkPropItem& item) { return id < item.Id; });
    at = fItems.emplace(at);
    at->Id = AId;
    return *at;
}

int32_t TDvkPropList::Find(int32_t AId) const {
    auto at = std::lower_bound(fItems.begin(), fItems.end(), AId,
                               [](const TDvkPropItem& item, int32_t id) { return item.Id < id; });
    return (at != fItems.end() && at->Id == AId) ? static_cast<int32_t>(at - fItems.begin()) : -1;
}

TDvkPropItem* TDvkPropList::ItemOf(int32_t AId) {
    int32_t i = Find(AId);
    return i < 0 ? nullptr : &fItems[static_cast<size_t>(i)];
}

const TDvkPropItem* TDvkPropList::ItemOf(int32_t AId) const {
    int32_t i = Find(AId);
    return i < 0 ? nullptr : &fItems[static_cast<size_t>(i)];
}

TDvkPropItem& TDvkPropList::Ensure(int32_t AId) {
    if (TDvkPropItem* item = ItemOf(AId)) return *item;
    return Append(AId);
}

const TDvkPropItem& TDvkPropList::ItemAt(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)];
}

void TDvkPropList::AddEmpty(int32_t AId) {
    Append(AId);
}
void TDvkPropList::AddInteger(int32_t AId, int32_t AValue) {
    Append(AId).SetInt(AValue);
}
void TDvkPropList::AddFloat(int32_t AId, double AValue) {
    Append(AId).SetFloat(AValue);
}
void TDvkPropList::AddBoolean(int32_t AId, bool AValue) {
    Append(AId).SetBool(AValue);
}

void TDvkPropList::AddString(int32_t AId, UStringView AValue) {
    TDvkPropItem& item = Append(AId);
    item.Str.assign(AValue);
    item.SetInt(static_cast<int32_t>(AValue.size()));
}

void TDvkPropList::AddObject(int32_t AId, TDvkPropRefObj* AValue) {
    Append(AId).Obj = AValue;
}

void TDvkPropList::AddOwnedObject(int32_t AId, const TDvkDocPropOwnedObj* AValue) {
    std::unique_ptr<TDvkDocPropOwnedObj> copy = AValue ? AValue->Clone() : nullptr;
    Append(AId).Owned = std::move(copy);
}

const TDvkPropItem* TDvkPropList::GetAsProp(int32_t AId) const {
    return ItemOf(AId);
}

TDvkPropRefObj* TDvkPropList::GetAsObject(int32_t AId) const {
    const TDvkPropItem* item = ItemOf(AId);
    return item ? item->Obj : nullptr;
}

bool TDvkPropList::BoolValue(int32_t AIndex) const {
    return ItemAt(AIndex).ValBool();
}
TDvkPropKind TDvkPropList::ItemKind(int32_t AIndex) const {
    return KindOfId(ItemAt(AIndex).Id);
}
const UString& TDvkPropList::StringValue(int32_t AIndex) const {
    return ItemAt(AIndex).Str;
}
double TDvkPropList::FloatValue(int32_t AIndex) const {
    return ItemAt(AIndex).ValFloat();
}
TDvkPropRefObj* TDvkPropList::ObjectValue(int32_t AIndex) const {
    return ItemAt(AIndex).Obj;
}
TDvkDocPropOwnedObj* TDvkPropList::OwnedObjectValue(int32_t AIndex) const {
    return ItemAt(AIndex).Owned.get();
}

// --- typed get / set -------------------------------------------------------------------------------

bool TDvkPropList::GetBoolean(int32_t AId, bool& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValBool();
    return item != nullptr;
}

bool TDvkPropList::GetInteger(int32_t AId, int32_t& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValInt();
    return item != nullptr;
}

bool TDvkPropList::GetCardinal(int32_t AId, uint32_t& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValDWord();
    return item != nullptr;
}

bool TDvkPropList::GetFloat(int32_t AId, double& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->ValFloat();
    return item != nullptr;
}

bool TDvkPropList::GetString(int32_t AId, UString& AValue) const {
    AValue.clear();
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->Str;
    return item != nullptr;
}

bool TDvkPropList::GetObject(int32_t AId, TDvkPropRefObj*& AValue) const {
    const TDvkPropItem* item = ItemOf(AId);
    if (item) AValue = item->Obj;
    return item != nullptr;
}

TDvkDocPropOwnedObj* TDvkPropList::GetOwnedObject(int32_t AId) const {
    const TDvkPropItem* item = ItemOf(AId);
    return item ? item->Owned.get() : nullptr;
}

void TDvkPropList::SetBoolean(int32_t AId, bool AValue) {
    Ensure(AId).SetBool(AValue);
}
void TDvkPropList::SetInteger(int32_t AId, int32_t AValue) {
    Ensure(AId).SetInt(AValue);
}
void TDvkPropList::SetCardinal(int32_t AId, uint32_t AValue) {
    Ensure(AId).SetDWord(AValue);
}
void TDvkPropList::SetFloat(int32_t AId, double AValue) {
    Ensure(AId).SetFloat(AValue);
}

void TDvkPropList::SetString(int32_t AId, UStringView AValue) {
    TDvkPropItem& item = Ensure(AId);
    item.Str.assign(AValue);
    item.SetInt(static_cast<int32_t>(AValue.size()));
}

void TDvkPropList::SetObject(int32_t AId, TDvkPropRefObj* AValue) {
    Ensure(AId).Obj = AValue;
}

void TDvkPropList::SetOwnedObject(int32_t AId, std::unique_ptr<TDvkDocPropOwnedObj> AValue) {
    Ensure(AId).Owned = std::move(AValue);
}

void TDvkPropList::ReplaceString(int32_t AIndex, UStringView AValue) {
    ItemAt(AIndex); // index check
    TDvkPropItem& item = fItems[static_cast<size_t>(AIndex)];
    item.Str.assign(AValue);
    item.SetInt(static_cast<int32_t>(AValue.size()));
}

void TDvkPropList::ReplaceObject(int32_t AIndex, TDvkPropRefObj* AValue) {
    ItemAt(AIndex);
    fItems[static_cast<size_t>(AIndex)].Obj = AValue;
}

// --- whole-bag operations ----------------------------------------------------------------------------

void TDvkPropList::Remove(int32_t AId) {
    int32_t i = Find(AId);
    if (i >= 0) fItems.erase(fItems.begin() + i);
}

void TDvkPropList::Clear() {
    fItems.clear();
    Changed();
}

void TDvkPropList::CopyPlainValue(const TDvkPropItem& ASrc, TDvkPropItem& ADst, TDvkPropKind AKind) {
    switch (AKind) {
    case TDvkPropKind::Boolean:
        ADst.SetBool(ASrc.ValBool());
        break;
    case TDvkPropKind::Integer:
        ADst.SetDWord(ASrc.ValDWord());
        break;
    case TDvkPropKind::Float:
        ADst.SetFloat(ASrc.ValFloat());
        break;
    case TDvkPropKind::String:
        ADst.Str = ASrc.Str;
        ADst.SetInt(ASrc.ValInt());
        break;
    case TDvkPropKind::Object:
        ADst.Obj = ASrc.Obj;
        break;
    case TDvkPropKind::OwnedObject:
        ADst.Owned = ASrc.Owned ? ASrc.Owned->Clone() : nullptr;
        break;
    case TDvkPropKind::None:
        break;
    }
}

void TDvkPropList::Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles) {
    if (!AList || AList == this) return;
    Clear();
    for (const TDvkPropItem& src : AList->fItems) {
        TDvkPropKind kind = KindOfId(src.Id);
        if (kind == TDvkPropKind::None) throw Exception(u"Unknown PropList item");
        TDvkPropRefObj* ref = src.Obj;
        if (kind == TDvkPropKind::Object && AStyles && ref && ref->IsStyle()) {
            // A bag never refers to a style of another sheet: the target sheet's style with that
            // id, or no item at all.
            ref = AStyles->FindStyleRef(ref->StyleId());
            if (!ref) continue;
        }
        TDvkPropItem& dst = Append(src.Id);
        CopyPlainValue(src, dst, kind);
        if (kind == TDvkPropKind::Object) dst.Obj = ref;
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
            if (!AStyles || !src.Obj || !src.Obj->IsStyle()) continue;
            ref = AStyles->AddIfNotHasRef(src.Obj, ASrcStyles);
            if (!ref) continue;
        }
        TDvkPropItem& dst = Append(src.Id);
        CopyPlainValue(src, dst, kind);
        if (kind == TDvkPropKind::Object) dst.Obj = ref;
    }
    Changed();
}

void TDvkPropList::Toggle(int32_t AId) {
    if (!IsBooleanId(AId)) throw Exception(u"Can not toggle this type");
    if (Has(AId))
        Remove(AId);
    else
        AddInteger(AId, 1);
}

bool TDvkPropList::Equal(const TDvkPropList* AList) const {
    if (!AList || AList->Count() != Count() || Count() == 0) return false;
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
            same = a.ValDWord() == b.ValDWord();
            break;
        case TDvkPropKind::Float:
            same = std::fabs(a.ValFloat() - b.ValFloat()) <= kFloatTolerance;
            break;
        case TDvkPropKind::String:
            same = a.Str == b.Str;
            break;
        case TDvkPropKind::Object:
            same = a.Obj == b.Obj;
            break;
        case TDvkPropKind::OwnedObject:
            same = a.Owned && b.Owned && a.Owned->ComparedInBags() && a.Owned->Equal(b.Owned.get());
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
        if (IsPlainKind(kind) && !Has(src.Id)) CopyPlainValue(src, Append(src.Id), kind);
    }
    Changed();
}

void TDvkPropList::Merge(const TDvkPropList* AList) {
    if (!AList || AList == this) return;
    for (const TDvkPropItem& src : AList->fItems) {
        TDvkPropKind kind = KindOfId(src.Id);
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
            value = u"\"" + item.Str + u"\"";
            break;
        case TDvkPropKind::Object:
            value = item.Obj ? (item.Obj->IsStyle() ? u"style " + item.Obj->StyleId() : UString(u"object"))
                             : UString(u"nil");
            break;
        case TDvkPropKind::OwnedObject:
            value = item.Owned ? u"owned object" : u"nil";
            break;
        case TDvkPropKind::None:
            value = u"?";
            break;
        }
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
