#include "component/drawing/dml/DmlHyperlink.h"

namespace dml {

using xpg::One;
using xpg::TAttr;
using xpg::TChild;
using xpg::TClass;

const TClass& TCT_EmbeddedWAVAudioFile::Table() const {
    using C = TCT_EmbeddedWAVAudioFile;
    static constexpr TAttr attrs[] = {xpg::Attr<&C::FName>("name"), xpg::Attr<&C::FR_Embed>("r:embed"),
                                      Bool<&C::FBuiltIn, false>("builtIn")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Hyperlink::Table() const {
    using C = TCT_Hyperlink;
    static constexpr TChild children[] = {One<&C::FA_Snd>("a:snd"), One<&C::FA_ExtLst>("a:extLst")};
    static constexpr TAttr attrs[] = {xpg::Attr<&C::FR_Id>("r:id"),
                                      Bool<&C::FEndSnd, false>("endSnd"),
                                      xpg::Attr<&C::FAction>("action"),
                                      xpg::Attr<&C::FTooltip>("tooltip"),
                                      Bool<&C::FHistory, true>("history"),
                                      xpg::Attr<&C::FTgtFrame>("tgtFrame"),
                                      xpg::Attr<&C::FInvalidUrl>("invalidUrl"),
                                      Bool<&C::FHighlightClick, false>("highlightClick")};
    static constexpr TClass table{
        .Children = children, .Attributes = attrs, .AttrMode = xpg::TAttrMode::EverySilent};
    return table;
}

} // namespace dml
