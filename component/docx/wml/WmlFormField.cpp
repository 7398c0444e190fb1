/*
 * Gives the form-field and ruby classes their binding tables. Each table maps element names to
 * members, for the reader to fill in as it meets each child. Only w:helpText, and through
 * inheritance w:statusText, reads attributes. Every other table here lists child elements only.
 */
#include "component/docx/wml/WmlFormField.h"

using namespace xpg;

const TClass& TCT_FFHelpText::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_FFHelpText::FType>("type"),
                                      Attr<&TCT_FFHelpText::FVal>("val")};
    // The same table serves TCT_FFStatusText, which differs only in its starting FType.
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_FFCheckBox::Table() const {
    using C = TCT_FFCheckBox;
    // Each child is a single optional element, so FSize, FSizeAuto, FDefault and FChecked stay
    // null when absent.
    static constexpr TChild children[] = {One<&C::FSize>("size"), One<&C::FSizeAuto>("sizeAuto"),
                                          One<&C::FDefault>("default"), One<&C::FChecked>("checked")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_FFDDList::Table() const {
    using C = TCT_FFDDList;
    // listEntry may repeat; each w:listEntry is appended to FListEntryXpgList in document order,
    // while result and default hold one number each.
    static constexpr TChild children[] = {One<&C::FResult>("result"), One<&C::FDefault>("default"),
                                          Many<&C::FListEntryXpgList>("listEntry")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_FFTextInput::Table() const {
    using C = TCT_FFTextInput;
    static constexpr TChild children[] = {One<&C::FType>("type"), One<&C::FDefault>("default"),
                                          One<&C::FMaxLength>("maxLength"), One<&C::FFormat>("format")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_FFData::Table() const {
    using C = TCT_FFData;
    // Only one of checkBox, ddList and textInput is expected, but the table accepts all three and
    // fills whichever appear.
    static constexpr TChild children[] = {One<&C::FName>("name"),
                                          One<&C::FEnabled>("enabled"),
                                          One<&C::FCalcOnExit>("calcOnExit"),
                                          One<&C::FEntryMacro>("entryMacro"),
                                          One<&C::FExitMacro>("exitMacro"),
                                          One<&C::FHelpText>("helpText"),
                                          One<&C::FStatusText>("statusText"),
                                          One<&C::FCheckBox>("checkBox"),
                                          One<&C::FDdList>("ddList"),
                                          One<&C::FTextInput>("textInput")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_RubyPr::Table() const {
    using C = TCT_RubyPr;
    // The three size children all use TCT_HpsMeasure, and lid is read as a language leaf rather
    // than a number.
    static constexpr TChild children[] = {
        One<&C::FRubyAlign>("rubyAlign"),     One<&C::FHps>("hps"), One<&C::FHpsRaise>("hpsRaise"),
        One<&C::FHpsBaseText>("hpsBaseText"), One<&C::FLid>("lid"), One<&C::FDirty>("dirty")};
    static constexpr TClass table{.Children = children};
    return table;
}
