// What the two bindings of the package bookkeeping parts ("[Content_Types].xml" and the
// relationships parts) share. Both are classes of the one binding engine (XpgBinding.h); they read
// element names without their prefix, so a part that writes its namespace with a prefix
// ("r:Relationships") reads like one that does not, and give mc:AlternateContent no special meaning.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "component/docx/xml/binding/XpgReader.h"

namespace opcxml {

// A bookkeeping part never needs more entries; a hostile one must not fill the memory.
constexpr int kMaxListItems = 100000;

// Appends a new item to the list M of ASelf (an item with a Content field gets the element's text
// there); raises when the list would pass kMaxListItems.
template <auto M> TXPGBase* AddItem(TXPGBase& ASelf, TXPGReader& AReader);
// The single slot M of ASelf, made on first sight, with the element's text as its Content.
template <auto M> TXPGBase* OneWithText(TXPGBase& ASelf, TXPGReader& AReader);
[[noreturn]] void RaiseTooMany();

// Base of the two roots: keeps the attributes of every element it handles, as name="value" (the
// namespace declarations of the top element), then dispatches by its table.
class TPartRoot : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    std::vector<UString> RootAttributes;
};

// The binding document of one part: the root (TRoot), the dispatcher, and the engine's arena.
template <class TRoot> class TPartDocument : public TXPGDocBase {
public:
    TPartDocument() : FRoot(xpg::Make<TRoot>(this)), FReader(*this, FRoot.get()) {
        FReader.SetIncludeNamespace(false);
        FReader.SetAlternateContent(false);
    }
    void LoadFromStream(TXpgStream& AStream) { FReader.LoadFromStream(AStream); }
    void LoadFromBytes(std::string_view ABytes) { FReader.LoadFromBytes(ABytes); }
    void LoadFromBuffer(TXpgBuffer ABytes) { FReader.LoadFromBuffer(std::move(ABytes)); }
    TRoot& Root() { return *FRoot; }

protected:
    std::unique_ptr<TRoot> FRoot;
    TXPGReader FReader; // reads into FRoot
};

template <class T> void TakeText(T& AItem, TXPGReader& AReader) {
    if constexpr (requires { AItem.Content; })
        if (AReader.HasText()) AItem.Content = AItem.FOwner->KeepText(AReader.TextBytes());
}

template <auto M> TXPGBase* AddItem(TXPGBase& ASelf, TXPGReader& AReader) {
    auto& list = xpg::Field<M>(ASelf);
    if (list.Count() >= kMaxListItems) RaiseTooMany();
    auto* item = list.Add();
    TakeText(*item, AReader);
    return item;
}

template <auto M> TXPGBase* OneWithText(TXPGBase& ASelf, TXPGReader& AReader) {
    TXPGBase* item = xpg::HandleOne<M>(ASelf, AReader);
    TakeText(*xpg::Field<M>(ASelf), AReader);
    return item;
}

} // namespace opcxml
