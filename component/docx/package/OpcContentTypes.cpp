/*
 * Binding tables for "[Content_Types].xml". Default and Override entries copy their two attributes
 * into text fields. Types appends each Default or Override child to its own list through
 * opcxml::AddItem, which raises once a list holds kMaxListItems entries. The root also accepts a
 * lone Default or Override as its top element. Each table is a function-local static constexpr, so
 * every instance of a class shares the one table.
 */
#include "component/docx/package/OpcContentTypes.h"

using namespace xpg;

namespace xpgDvkParseContentType {

const TClass& TCT_Default::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Default::Extension>("Extension"),
                                      Attr<&TCT_Default::ContentType>("ContentType")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Override::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Override::PartName>("PartName"),
                                      Attr<&TCT_Override::ContentType>("ContentType")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Types::Table() const {
    // Both kinds of entry share one Types element but go to separate lists, so the relative order
    // of Defaults and Overrides is kept only within each kind.
    static constexpr TChild children[] = {Child("Default", &opcxml::AddItem<&TCT_Types::DefaultXpgList>),
                                          Child("Override", &opcxml::AddItem<&TCT_Types::OverrideXpgList>)};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& T__ROOT__::Table() const {
    // Besides Types, a bare Default or Override at the top is kept in its single slot instead of a
    // list.
    static constexpr TChild children[] = {One<&T__ROOT__::Types>("Types"),
                                          One<&T__ROOT__::Default>("Default"),
                                          One<&T__ROOT__::Override>("Override")};
    static constexpr TClass table{.Children = children};
    return table;
}

} // namespace xpgDvkParseContentType
