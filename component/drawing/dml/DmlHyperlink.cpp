/*
 * Binding tables for a drawing object's hyperlink and the sound it names. Text attributes go to
 * TXpgText fields and flags to bools, while the sound and the extension list go to their own
 * slots.
 */
#include "component/drawing/dml/DmlHyperlink.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

const TClass& TCT_EmbeddedWAVAudioFile::Table() const {
    using C = TCT_EmbeddedWAVAudioFile;
    // The relationship id is named "r:embed" with its prefix, unlike the blip's "embed".
    static constexpr TAttr attrs[] = {Attr<&C::FName>("name"), Attr<&C::FR_Embed>("r:embed"),
                                      Bool<&C::FBuiltIn, false>("builtIn")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Hyperlink::Table() const {
    using C = TCT_Hyperlink;
    static constexpr TChild children[] = {One<&C::FA_Snd>("a:snd"), One<&C::FA_ExtLst>("a:extLst")};
    // In each Bool entry the second argument equals the field's initializer: true for history,
    // false for the others.
    static constexpr TAttr attrs[] = {Attr<&C::FR_Id>("r:id"),
                                      Bool<&C::FEndSnd, false>("endSnd"),
                                      Attr<&C::FAction>("action"),
                                      Attr<&C::FTooltip>("tooltip"),
                                      Bool<&C::FHistory, true>("history"),
                                      Attr<&C::FTgtFrame>("tgtFrame"),
                                      Attr<&C::FInvalidUrl>("invalidUrl"),
                                      Bool<&C::FHighlightClick, false>("highlightClick")};
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kSilent};
    return table;
}

} // namespace dml
