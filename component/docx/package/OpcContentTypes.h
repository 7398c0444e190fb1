// Binding of "[Content_Types].xml".
#pragma once

#include <memory>
#include <vector>

#include "component/docx/package/OpcPartDocument.h"

namespace xpgDvkParseContentType {

// Children are absorbed silently; their attributes reach the entry.
class TCT_Default final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // The table has only attributes, no children.
    const xpg::TClass& Table() const override;
    // Filled only when the element carries the attribute.
    TXpgText Extension, ContentType;
};

class TCT_Override final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;
    TXpgText PartName, ContentType;
};

using TCT_DefaultXpgList = TXpgList<TCT_Default>;
using TCT_OverrideXpgList = TXpgList<TCT_Override>;

class TCT_Types final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    const xpg::TClass& Table() const override;
    // The lists make their entries through FOwner, the document that owns the binding.
    TCT_DefaultXpgList DefaultXpgList{FOwner};
    TCT_OverrideXpgList OverrideXpgList{FOwner};
};

// Derives from opcxml::TPartRoot, so the attributes of the elements it handles are collected as
// name="value" in RootAttributes before the table dispatches them.
class T__ROOT__ final : public opcxml::TPartRoot {
public:
    using TPartRoot::TPartRoot;
    const xpg::TClass& Table() const override;

    std::unique_ptr<TCT_Default> Default;
    std::unique_ptr<TCT_Override> Override;
    std::unique_ptr<TCT_Types> Types;
};

class TXPGDocContentType : public opcxml::TPartDocument<T__ROOT__> {
public:
    // Each accessor gives nullptr when the loaded part had no element of that name at its top.
    TCT_Types* Types() { return FRoot->Types.get(); }
    TCT_Default* Default() { return FRoot->Default.get(); }
    TCT_Override* Override() { return FRoot->Override.get(); }
};

} // namespace xpgDvkParseContentType
