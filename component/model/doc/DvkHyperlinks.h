// Hyperlink targets, shared by the runs that show them (use-counted, owned by the list).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"

enum class TDvkHyperlinkType : uint8_t { ahtURL = 0, ahtBookmark = 1 };

// Empty common base of hyperlinks and simple fields.
class TDvkMonoField {
public:
    virtual ~TDvkMonoField() = default;
};

class TDvkHyperlink : public TDvkMonoField {
public:
    TDvkHyperlink(const UString& AAddress, TDvkHyperlinkType AType);

    // Plain counters of the runs that show the link; 0 frees nothing.
    void Use() { ++FRefCount; }
    void Release() { --FRefCount; }
    int32_t RefCount() const { return FRefCount; }

    TDvkHyperlinkType Type_() const { return FType; }
    void SetType(TDvkHyperlinkType v) { FType = v; }
    const UString& Address() const { return FAddress; }
    void SetAddress(const UString& v) { FAddress = v; }
    const UString& Id() const { return FId; }
    void SetId(const UString& v) { FId = v; }

private:
    int32_t FRefCount = 0;
    TDvkHyperlinkType FType;
    UString FAddress;
    UString FId; // relationship id
};

class TDvkHyperlinks {
public:
    TDvkHyperlink* Add(const UString& AAddress, TDvkHyperlinkType AType);
    // One URL link per entry: "id;address" or just the address.
    void Add(const std::vector<UString>& AList);
    TDvkHyperlink* AddUniqueBookmark(const UString& AAddress);
    TDvkHyperlink* FindByAddress(const UString& AAddress) const;
    TDvkHyperlink* FindById(const UString& AId) const;
    TDvkHyperlink* GetItems(int Index) const;
    TDvkHyperlink* Last() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear();

private:
    std::vector<std::unique_ptr<TDvkHyperlink>> FItems;
};
