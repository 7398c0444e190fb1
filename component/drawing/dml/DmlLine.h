// The DrawingML outline (a:ln) with its fill, dash, join and line ends. The line fill group keys its
// four fills by local name whatever the prefix, so inside w:drawing a picture's outline gives its
// width, compound type, alignment, cap and fill; its own children and the dash and join groups are
// keyed by "a:" names and read only where prefixes are kept (a dash, join or line end inside w:drawing
// is reported and absorbed by the line, which keeps its own values).
#pragma once

#include <memory>

#include "component/drawing/dml/DmlExtensions.h"
#include "component/drawing/dml/DmlFills.h"

namespace dml {

class TCT_PresetLineDashProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_PresetLineDashVal FVal = TST_PresetLineDashVal::stpldvUnset;
    const xpg::TClass& Table() const override;
};

class TCT_DashStop final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FD = kXpgUnsetInt, FSp = kXpgUnsetInt; // thousandths of a percent of the line width
    const xpg::TClass& Table() const override;
};
using TCT_DashStopXpgList = TXpgList<TCT_DashStop>;

class TCT_DashStopList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_DashStopXpgList> FA_DsXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_LineJoinRound final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_LineJoinBevel final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_LineJoinMiterProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FLim = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_LineEndProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_LineEndType FType = TST_LineEndType::stletUnset;
    TST_LineEndWidth FW = TST_LineEndWidth::stlewUnset;
    TST_LineEndLength FLen = TST_LineEndLength::stlelUnset;
    const xpg::TClass& Table() const override;
};

// The fill of a line; reading never clears it, so a:noFill and a:solidFill can both be present.
class TEG_LineFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_NoFillProperties> FA_NoFill;
    std::unique_ptr<TCT_SolidColorFillProperties> FA_SolidFill;
    std::unique_ptr<TCT_GradientFillProperties> FA_GradFill;
    std::unique_ptr<TCT_PatternFillProperties> FA_PattFill;
    const xpg::TClass& Table() const override;
};

class TEG_LineDashProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_PresetLineDashProperties> FA_PrstDash;
    std::unique_ptr<TCT_DashStopList> FA_CustDash;
    const xpg::TClass& Table() const override;
};

class TEG_LineJoinProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_LineJoinRound> FA_Round;
    std::unique_ptr<TCT_LineJoinBevel> FA_Bevel;
    std::unique_ptr<TCT_LineJoinMiterProperties> FA_Miter;
    const xpg::TClass& Table() const override;
};

// a:ln. The width starts at 0 (EMU, 12700 per point).
class TCT_LineProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FW = 0;
    TST_LineCap FCap = TST_LineCap::stlcUnset;
    TST_CompoundLine FCmpd = TST_CompoundLine::stclUnset;
    TST_PenAlignment FAlgn = TST_PenAlignment::stpaUnset;
    TEG_LineFillProperties FA_EG_LineFillProperties{FOwner};
    TEG_LineDashProperties FA_EG_LineDashProperties{FOwner};
    TEG_LineJoinProperties FA_EG_LineJoinProperties{FOwner};
    std::unique_ptr<TCT_LineEndProperties> FA_HeadEnd;
    std::unique_ptr<TCT_LineEndProperties> FA_TailEnd;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

} // namespace dml
