// Base of the generated XML binding: binding documents, element objects, owning lists, and the
// declarative class tables that one generic engine interprets. Every binding of the program stands
// on it: the package parts (content types, relationships), WordprocessingML, and the drawing
// vocabularies.
//
// A part is read in one pass: the dispatcher (XpgReader.h) hands every start tag to the object of the
// enclosing element, whose HandleElement answers the object for the new element (or none: the
// element is skipped with its content); the attributes then go to that object's AssignAttributes.
//
// How a class declares itself
// ---------------------------
// A class is its members plus one table (next to it in its .cpp); the engine does the rest:
//
//     class TCT_Fonts final : public TXpgTableObject {          // in the header
//     public:
//         using TXpgTableObject::TXpgTableObject;
//         TXpgText FAscii;                                       // a string attribute
//         TST_Hint FHint = TST_Hint::sthUnset;                   // an enumeration attribute
//         std::unique_ptr<TCT_Color> FColor;                     // a single child, made on first sight
//         std::unique_ptr<TXpgList<TCT_Tab>> FTabs;              // a repeated child
//         TEG_Group FGroup{FOwner};                              // an element group held by value
//         const xpg::TClass& Table() const override;
//     };
//
//     const xpg::TClass& TCT_Fonts::Table() const {              // in the .cpp
//         using C = TCT_Fonts;
//         static constexpr xpg::TChild children[] = {xpg::One<&C::FColor>("color"),
//                                                    xpg::Many<&C::FTabs>("tab")};
//         static constexpr xpg::THandleFn groups[] = {xpg::Group<&C::FGroup>()};
//         static constexpr xpg::TAttr attrs[] = {xpg::Attr<&C::FAscii>("ascii"),
//                                                xpg::Attr<&C::FHint>("hint")};
//         static constexpr xpg::TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
//         return table;
//     }
//
// Rules a class keeps:
// - Field types say what an entry does: `std::unique_ptr<T>` for a single child, a
//   `std::unique_ptr<TXpgList<T>>` (or a `TXpgList<T>` held by value, constructed with FOwner) for a
//   repeated one, a group by value or through a `std::unique_ptr`; values are `TXpgText`, integers,
//   enumerations (registered in XpgEnums), `TXpgDateTime`, `TST_Lang`, `TST_HexColor`.
// - Element names and attribute names in the table are names as the dispatcher presents them: local
//   names, or prefix:local in prefix mode ("v:shape"); a prefixed name therefore matches only where
//   prefixes are kept. `xpg::AnyPrefix(entry)` compares the local name whatever the element's prefix.
//   Keys are byte sums, computed at compile time; a key is only a fast path: the name is confirmed
//   before an entry is taken, so "sub" is never read as "ins". A class whose attribute names share
//   a byte sum can key them by the RS hash instead (`TClass::AttrKey`).
// - `TClass::Unknown` says what happens to an element nobody takes, `TClass::AttrMode` how
//   attributes are read; a handler the table cannot express is an `xpg::Child(name, function)` or
//   an override of HandleElement that still asks `xpg::HandleByTable` for the rest.
// - A class derived from `TXpgStrictTableObject` never takes the attributes of an element it absorbs.
// - A class never allocates: element objects are made by the engine (`xpg::Make<T>(FOwner, ...)` in
//   a hand-written handler, never `new` or `std::make_unique`, which do not compile for them), and
//   strings are `TXpgText` from `FOwner->KeepText(...)`.
//
// Memory: every element object, list and string of a part comes from an arena, and element texts
// and attribute values stay views into the part's scanned buffer, which the document keeps. The arena
// is the binding document's (a monotonic buffer), except below the items of a list made with
// xpg::kArenaPerItem (the blocks of a body): those items and everything read inside their elements go
// to the list's own arena (XpgBlockArena.h), which gives memory back as the items are released
// (TXpgList::Release), so a walker that converts block by block returns the memory as it goes.
// Deleting an element object (a `std::unique_ptr` going away) runs its destructor only; the memory goes
// back with its arena, in one step. The dispatcher keeps raw pointers to objects, which stay valid
// because lists hold pointers and never move their items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/xml/XpgAttributeList.h"
#include "component/docx/xml/XpgPErrors.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/binding/XpgBlockArena.h"
#include "component/docx/xml/binding/XpgBudgetResource.h"
#include "component/docx/xml/binding/XpgEnumTable.h"
#include "component/docx/xml/binding/XpgText.h"
#include "component/docx/xml/binding/XpgValues.h"

class TXPGReader;

enum TXpgAssigned : uint8_t { xaElements = 0, xaAttributes = 1, xaContent = 2, xaRead = 3 };
using TXpgAssigneds = uint8_t; // one bit per TXpgAssigned
constexpr TXpgAssigneds XpgFlag(TXpgAssigned AFlag) {
    return TXpgAssigneds(1u << AFlag);
}

// Base of every binding document: owns the problem collector its element objects report to, the arena
// they live in and the scanned buffers their texts point into.
class TXPGDocBase {
public:
    TXPGDocBase();
    virtual ~TXPGDocBase();
    TXPGDocBase(const TXPGDocBase&) = delete;
    TXPGDocBase& operator=(const TXPGDocBase&) = delete;

    TXpgPErrors& Errors() { return *FErrors; }
    void ReportUnknownElement(std::string_view AName);
    void ReportUnknownAttribute(std::string_view AName);
    // A value that does not convert: the field keeps its value.
    void ReportInvalidValue(std::string_view AName, std::string_view AValue);

    // ---- memory (the engine's; classes never call these) ----
    // The arena new objects and strings go to: the document's own, or that of the list item whose
    // element is being read (the dispatcher puts the outer one back at the element's end).
    std::pmr::memory_resource* Arena() { return FCurrentArena; }
    void SetArena(std::pmr::memory_resource* AArena) { FCurrentArena = AArena ? AArena : &FArena; }
    // Bytes that live as long as the document: a view when they lie in the buffer being scanned (it
    // is kept), else a copy in the arena.
    TXpgText KeepText(std::string_view ABytes);
    // The dispatcher announces the buffer it scans and hands it over when the scan ends.
    void BeginScan(std::string_view ABytes) {
        FScanning = ABytes;
        FNestingLevels = 0; // a scan that raised may have left levels open
    }
    void KeepBuffer(TXpgBuffer ABuffer);
    // The heap the arenas take their blocks from; with a budget set, every block is spent from it (the
    // load that parses into this document sets it before the parse; the budget outlives the document).
    std::pmr::memory_resource* Heap() { return &FHeap; }
    void SetBudget(TLoadBudget* ABudget) { FHeap.SetBudget(ABudget); }

    // Levels of structures that nest through other elements (text boxes inside text boxes, shape
    // groups inside groups) open at the reading position: the classes that open them count and bound
    // them here, the engine only keeps the number.
    int& NestingLevels() { return FNestingLevels; }

protected:
    std::unique_ptr<TXpgPErrors> FErrors;

private:
    std::vector<TXpgBuffer> FBuffers; // every part scanned into this document
    std::string_view FScanning;       // the buffer of the scan under way
    xpg::TBudgetResource FHeap;
    // A member of the base: freed after the derived documents have destroyed their trees.
    std::pmr::monotonic_buffer_resource FArena{4096, &FHeap};
    std::pmr::memory_resource* FCurrentArena = &FArena;
    int FNestingLevels = 0;
};

// Base of every element object.
class TXPGBase {
public:
    explicit TXPGBase(TXPGDocBase* AOwner) : FOwner(AOwner) {}
    virtual ~TXPGBase() = default;
    TXPGBase(const TXPGBase&) = delete;
    TXPGBase& operator=(const TXPGBase&) = delete;

    // Element objects live in an arena (xpg::Make puts them there): deleting one only runs its
    // destructor, the arena frees the memory in one step. Plain new does not compile.
    static void operator delete(void*) noexcept {}
    static void* operator new(std::size_t) = delete;

    virtual int CheckAssigned() { return 1; }
    // The base absorbs every child element, with its content, silently.
    virtual TXPGBase* HandleElement(TXPGReader& AReader);
    virtual void AssignAttributes(TXpgXMLAttributeList& AAttributes);
    virtual void BeforeTag(TXPGReader& AReader);
    virtual void AfterTag() {}
    virtual int ElementCount() const { return 0; }
    virtual int AttributeCount() const { return 0; }

    bool Assigned() const { return FAssigneds != 0; }
    bool Available() const { return (FAssigneds & XpgFlag(xaRead)) != 0; }
    TXpgAssigneds Assigneds() const { return FAssigneds; }

    // The binding document; it owns the whole tree, so it outlives every object in it.
    TXPGDocBase* FOwner;
    TXpgAssigneds FAssigneds = 0;
};

// Base of every owning list of element objects; lists live in the arena like the objects.
class TXPGBaseObjectList {
public:
    explicit TXPGBaseObjectList(TXPGDocBase* AOwner) : FOwner(AOwner) {}
    virtual ~TXPGBaseObjectList() = default;
    TXPGBaseObjectList(const TXPGBaseObjectList&) = delete;
    TXPGBaseObjectList& operator=(const TXPGBaseObjectList&) = delete;

    static void operator delete(void*) noexcept {}
    static void* operator new(std::size_t) = delete;

    virtual int Count() const = 0;
    virtual TXPGBase* GetItemBase(int AIndex) const = 0;

    TXPGDocBase* FOwner; // kept valid by the binding document
    bool FAssigned = false;
};

namespace xpg {

// A new element object (or list) in AOwner's current arena: the one way to make one. Should the
// constructor raise, the memory simply stays with the arena.
template <class T, class... A> std::unique_ptr<T> Make(TXPGDocBase* AOwner, A&&... AArgs) {
    void* memory = AOwner->Arena()->allocate(sizeof(T), alignof(T));
    return std::unique_ptr<T>(::new (memory) T(AOwner, std::forward<A>(AArgs)...));
}

// The arena of a document, or the heap for lists made without one.
inline std::pmr::memory_resource* ArenaOf(TXPGDocBase* AOwner) {
    return AOwner ? AOwner->Arena() : std::pmr::get_default_resource();
}

enum TArenaMode : uint8_t { kArenaOfOwner, kArenaPerItem };

// An item taken out of a list. Of a kArenaPerItem list it still holds its memory in the list's
// arena: the item goes first, then the hold.
template <class T> class TReleased {
public:
    TReleased() = default;
    TReleased(std::unique_ptr<T> AItem, TBlockArena* AArena, uint32_t APiece)
        : FItem(std::move(AItem)), FArena(AArena), FPiece(APiece) {}
    TReleased(TReleased&& AOther) noexcept { *this = std::move(AOther); }
    TReleased& operator=(TReleased&& AOther) noexcept {
        Reset();
        FItem = std::move(AOther.FItem);
        FArena = std::exchange(AOther.FArena, nullptr);
        FPiece = AOther.FPiece;
        return *this;
    }
    ~TReleased() { Reset(); }

    T* get() const { return FItem.get(); }
    T* operator->() const { return FItem.get(); }
    T& operator*() const { return *FItem; }
    explicit operator bool() const { return bool(FItem); }

private:
    void Reset() {
        FItem.reset();
        if (FArena) std::exchange(FArena, nullptr)->ReleaseItem(FPiece);
    }

    std::unique_ptr<T> FItem;
    TBlockArena* FArena = nullptr; // the list's, which outlives what it hands out
    uint32_t FPiece = 0;
};

} // namespace xpg

// The generated list of one item class: Add makes an item with the list's owner and appends it. The
// pointers themselves are kept in the arena too. With kArenaPerItem, the items go to the list's own
// arena, which also takes whatever is read inside each item's element, and Release hands an item over
// with its hold on that memory.
template <class T> class TXpgList : public TXPGBaseObjectList {
public:
    using TItem = T;
    explicit TXpgList(TXPGDocBase* AOwner, xpg::TArenaMode AMode = xpg::kArenaOfOwner)
        : TXPGBaseObjectList(AOwner), FPieces(xpg::ArenaOf(AOwner)), FItems(xpg::ArenaOf(AOwner)) {
        if (AMode == xpg::kArenaPerItem)
            FArena =
                std::make_unique<xpg::TBlockArena>(AOwner ? AOwner->Heap() : std::pmr::new_delete_resource());
    }

    T* Add() {
        if (FArena) {
            FPieces.resize(FItems.size());
            FPieces.push_back(FArena->BeginItem());
            FOwner->SetArena(FArena.get());
        }
        return Append(xpg::Make<T>(FOwner));
    }
    T* Append(std::unique_ptr<T> AItem) {
        FItems.push_back(std::move(AItem));
        return FItems.back().get();
    }
    int Count() const override { return int(FItems.size()); }
    T* GetItems(int AIndex) const { return FItems[size_t(AIndex)].get(); }
    // Hands item AIndex to the caller (a walker that is done with it) with its arena; its slot stays,
    // empty.
    xpg::TReleased<T> Release(int AIndex) {
        std::unique_ptr<T> item = std::move(FItems[size_t(AIndex)]);
        const bool held = FArena && item && size_t(AIndex) < FPieces.size();
        return {std::move(item), held ? FArena.get() : nullptr, held ? FPieces[size_t(AIndex)] : 0};
    }
    TXPGBase* GetItemBase(int AIndex) const override { return GetItems(AIndex); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // Declared first, so the items go before the memory they live in.
    std::unique_ptr<xpg::TBlockArena> FArena; // kArenaPerItem only
    std::pmr::vector<uint32_t> FPieces;       // per item, the piece it began in
    std::pmr::vector<std::unique_ptr<T>> FItems;
};

// A list of strings with a delimiter (root pseudo-elements keep their document element's attributes).
class TStringXpgList {
public:
    void Add(const UString& AValue) { FItems.push_back(AValue); }
    // name="value" followed by a space.
    void AddNameValue(const UString& AName, const UString& AValue);
    // name="value" of every attribute, as written (root pseudo-elements keep their element's this way).
    void AddAttributes(TXpgXMLAttributeList& AAttributes);
    int Count() const { return int(FItems.size()); }
    const UString& GetItems(int AIndex) const { return FItems[size_t(AIndex)]; }
    int IndexOf(const UString& AValue) const;
    void Clear() { FItems.clear(); }
    UString GetDelimitedText() const;
    // One string per line.
    UString Text() const;
    char16_t Delimiter() const { return FDelimiter; }
    void SetDelimiter(char16_t AValue) { FDelimiter = AValue; }

private:
    std::vector<UString> FItems;
    char16_t FDelimiter = u' ';
};

namespace xpg {

using THandleFn = TXPGBase* (*)(TXPGBase& ASelf, TXPGReader& AReader);
using TAssignFn = void (*)(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex);

// How a child entry compares its name with the element's.
enum class TMatch : uint8_t {
    Name,      // the name as presented: the local name, or prefix:local in prefix mode ("a:avLst"
               // then matches only where prefixes are kept)
    LocalName, // the local name, whatever prefix the element carries
};

struct TChild {
    std::string_view Name;
    uint32_t Key;
    THandleFn Handle;
    TMatch Match = TMatch::Name;
};

struct TAttr {
    std::string_view Name;
    uint32_t Key; // byte sum of the name
    TAssignFn Assign;
    uint32_t KeyRS; // RS hash of the name, for classes whose names share a byte sum
};

// What a class does with a child element that neither its children nor its groups take.
enum class TUnknown : uint8_t {
    ReportAbsorb, // "Unknown Element"; the object takes the element's attributes and children
    ReportSkip,   // "Unknown Element"; none: the element is skipped with its content
    Absorb,       // silently absorbed (leaf classes)
    None,         // silently none (element groups)
};

// How a class reads the attributes of its element.
enum class TAttrMode : uint8_t {
    Every,       // every attribute; unknown names are reported
    FirstOnly,   // one-attribute classes look at the first attribute only
    EverySilent, // every attribute; unknown names are ignored
};

// Which key an attribute is first compared by; the name confirms it either way.
enum class TAttrKey : uint8_t {
    ByteSum, // the byte sum
    RS,      // the RS hash: two names of the class share a byte sum ("tx" and "sy")
};

struct TClass {
    std::span<const TChild> Children{};
    std::span<const THandleFn> Groups{}; // asked in order after the own children
    std::span<const TAttr> Attributes{};
    TUnknown Unknown = TUnknown::ReportAbsorb;
    TAttrMode AttrMode = TAttrMode::Every;
    TAttrKey AttrKey = TAttrKey::ByteSum;
};

// The child entry whose name is the element's name, or none.
TXPGBase* DispatchChildren(TXPGBase& ASelf, const TClass& AClass, TXPGReader& AReader);
// Own children, then groups; none when nobody takes the element.
TXPGBase* Dispatch(TXPGBase& ASelf, const TClass& AClass, TXPGReader& AReader);
// The class's policy for an element nobody took.
TXPGBase* Unknown(TXPGBase& ASelf, TUnknown APolicy, TXPGReader& AReader);
// Dispatch, unknown policy and the read mark: the generated HandleElement.
TXPGBase* HandleByTable(TXPGBase& ASelf, const TClass& AClass, TXPGReader& AReader);
void AssignByTable(TXPGBase& ASelf, const TClass& AClass, TXpgXMLAttributeList& AAttributes);
// Sets the read mark on an answer other than the asking object itself.
TXPGBase* MarkRead(TXPGBase* ASelf, TXPGBase* AResult);

// ---- member access ----

template <class C, class F> C ClassOfMember(F C::*);
template <auto M> using MemberClass = decltype(ClassOfMember(M));

template <auto M> auto& Field(TXPGBase& ASelf) {
    return static_cast<MemberClass<M>&>(ASelf).*M;
}

template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

// A single child: created on first sight, reused when the element repeats.
template <auto M> TXPGBase* HandleOne(TXPGBase& ASelf, TXPGReader&) {
    auto& field = Field<M>(ASelf);
    using T = typename std::remove_reference_t<decltype(field)>::element_type;
    if (!field) field = Make<T>(ASelf.FOwner);
    return field.get();
}

// A repeated child: the list is made on first sight, each occurrence a new item.
template <auto M> TXPGBase* HandleMany(TXPGBase& ASelf, TXPGReader&) {
    auto& field = Field<M>(ASelf);
    using L = typename std::remove_reference_t<decltype(field)>::element_type;
    if (!field) field = Make<L>(ASelf.FOwner);
    return field->Add();
}

// An element group held by value, or made on first need when held through a pointer.
template <auto M> TXPGBase* HandleGroup(TXPGBase& ASelf, TXPGReader& AReader) {
    auto& field = Field<M>(ASelf);
    if constexpr (IsUniquePtr<std::remove_reference_t<decltype(field)>>::value) {
        using G = typename std::remove_reference_t<decltype(field)>::element_type;
        if (!field) field = Make<G>(ASelf.FOwner);
        return field->HandleElement(AReader);
    } else {
        return field.HandleElement(AReader);
    }
}

// Every child element gets a new item appended to the list (held by value) and is handed to it.
template <auto M> TXPGBase* HandlePerChildItem(TXPGBase& ASelf, TXPGReader& AReader) {
    auto* item = Field<M>(ASelf).Add();
    return item->HandleElement(AReader);
}

// A single child that keeps the element's text (its FContent), replacing an earlier one. Defined in
// XpgReader.h, which a table using it includes.
template <auto M> TXPGBase* HandleOneText(TXPGBase& ASelf, TXPGReader& AReader);

template <auto M> constexpr TChild One(std::string_view AName) {
    return {AName, XpgHashA(AName), &HandleOne<M>};
}
template <auto M> constexpr TChild Many(std::string_view AName) {
    return {AName, XpgHashA(AName), &HandleMany<M>};
}
template <auto M> constexpr TChild OneText(std::string_view AName) {
    return {AName, XpgHashA(AName), &HandleOneText<M>};
}
constexpr TChild Child(std::string_view AName, THandleFn AHandle) {
    return {AName, XpgHashA(AName), AHandle};
}
// The entry compares the local name of the element, whatever its prefix ("spPr" takes pic:spPr,
// a:spPr and spPr alike). A prefix given with the entry's name is dropped.
constexpr TChild AnyPrefix(TChild AChild) {
    const size_t colon = AChild.Name.find(':');
    if (colon != std::string_view::npos) AChild.Name.remove_prefix(colon + 1);
    AChild.Key = XpgHashA(AChild.Name);
    AChild.Match = TMatch::LocalName;
    return AChild;
}
template <auto M> constexpr THandleFn Group() {
    return &HandleGroup<M>;
}
template <auto M> constexpr THandleFn PerChildItem() {
    return &HandlePerChildItem<M>;
}

// ---- attribute conversions ----

void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TXpgText& AField);
void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, int32_t& AField);
void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TXpgDateTime& AField);
void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TST_Lang& AField);
void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TST_HexColor& AField);
void ConvertHex(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, int32_t& AField);
void ReportInvalid(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex);

template <class E>
requires std::is_enum_v<E>
void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, E& AField) {
    if (!XpgTryStrToEnum(AAttributes.ValueBytes(AIndex), AField)) ReportInvalid(ASelf, AAttributes, AIndex);
}

template <auto M> void AssignField(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    ConvertValue(ASelf, AAttributes, AIndex, Field<M>(ASelf));
}
template <auto M> void AssignHexField(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    ConvertHex(ASelf, AAttributes, AIndex, Field<M>(ASelf));
}

// An attribute converted by the type of its field (text as is, integer, enumeration, date-time,
// language, colour).
template <auto M> constexpr TAttr Attr(std::string_view AName) {
    return {AName, XpgHashA(AName), &AssignField<M>, XpgHashB(AName)};
}
// An attribute read as a hexadecimal number.
template <auto M> constexpr TAttr AttrHex(std::string_view AName) {
    return {AName, XpgHashA(AName), &AssignHexField<M>, XpgHashB(AName)};
}
constexpr TAttr AttrFn(std::string_view AName, TAssignFn AAssign) {
    return {AName, XpgHashA(AName), AAssign, XpgHashB(AName)};
}

} // namespace xpg

// Base of every table-driven class: the generic HandleElement and AssignAttributes over Table().
class TXpgTableObject : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    void AssignAttributes(TXpgXMLAttributeList& AAttributes) override;
    int ElementCount() const override;
    int AttributeCount() const override;
    virtual const xpg::TClass& Table() const = 0;
};

// A table-driven class that takes attributes from its own element only: when it absorbs an element
// (its handler answers the object itself), that element's attributes go to nobody, so what the class
// does not know never overwrites what it read. Its descendants are still offered to the class.
class TXpgStrictTableObject : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
};

namespace xpg {
// AResult of a strict class's own handler: its attributes are dropped when it is the class itself.
TXPGBase* Strict(TXPGBase& ASelf, TXPGReader& AReader, TXPGBase* AResult);
} // namespace xpg
