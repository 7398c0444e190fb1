// The hyperlink of a drawing object (a:hlinkClick, a:hlinkHover) and the sound it may play (a:snd).
// The relationship attributes are named with their "r:" prefix and the owner keys these elements by
// "a:" names, so neither is read inside w:drawing.
#pragma once

#include <memory>

#include "component/drawing/dml/DmlExtensions.h"

namespace dml {

class TCT_EmbeddedWAVAudioFile final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXpgText FR_Embed;
    TXpgText FName;
    bool FBuiltIn = false;
    const xpg::TClass& Table() const override;
};

// Attributes it does not know are ignored without a report.
class TCT_Hyperlink final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXpgText FR_Id;
    TXpgText FInvalidUrl;
    TXpgText FAction;
    TXpgText FTgtFrame;
    TXpgText FTooltip;
    bool FHistory = true;
    bool FHighlightClick = false;
    bool FEndSnd = false;
    std::unique_ptr<TCT_EmbeddedWAVAudioFile> FA_Snd;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

} // namespace dml
