// Paragraph properties (w:pPr) with their parts: indentation, spacing, alignment, tab stops, numbering
// reference, borders, text frame, the paragraph mark's run properties and tracked changes; and the
// section element a paragraph (or the body) carries.
#pragma once

#include "component/docx/wml/WmlRunProps.h"
#include "component/docx/wml/WmlSection.h"

// Absent attributes read as 0 (not unset).
class TCT_Ind final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FLeft = 0;
    int32_t FLeftChars = 0;
    int32_t FRight = 0;
    int32_t FRightChars = 0;
    int32_t FHanging = 0;
    int32_t FHangingChars = 0;
    int32_t FFirstLine = 0;
    int32_t FFirstLineChars = 0;
    const xpg::TClass& Table() const override;
};

class TCT_Spacing final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // kXpgUnsetInt marks a missing attribute, so unlike TCT_Ind a spacing of 0 can be told apart
    // from no spacing given.
    int32_t FBefore = kXpgUnsetInt;
    int32_t FBeforeLines = kXpgUnsetInt;
    TST_OnOff FBeforeAutospacing = TST_OnOff::stooUnset;
    int32_t FAfter = kXpgUnsetInt;
    int32_t FAfterLines = kXpgUnsetInt;
    TST_OnOff FAfterAutospacing = TST_OnOff::stooUnset;
    int32_t FLine = kXpgUnsetInt;
    TST_LineSpacingRule FLineRule = TST_LineSpacingRule::stlsrUnset;
    const xpg::TClass& Table() const override;
};

class TCT_TabStop final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_TabJc FVal = TST_TabJc::sttjUnset;
    TST_TabTlc FLeader = TST_TabTlc::stttUnset;
    int32_t FPos = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};
using TCT_TabStopXpgList = TXpgList<TCT_TabStop>;

// The list exists from the start, so a w:tabs without children has an empty list.
class TCT_Tabs final : public TXpgTableObject {
public:
    // Unlike the other classes here, this constructor is written out so it can make the list at
    // once. It passes the same owner to the list, so both belong to one document.
    explicit TCT_Tabs(TXPGDocBase* AOwner)
        : TXpgTableObject(AOwner), FTabXpgList(xpg::Make<TCT_TabStopXpgList>(AOwner)) {}
    std::unique_ptr<TCT_TabStopXpgList> FTabXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_NumPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Either number may be null when its child element is missing from w:numPr.
    std::unique_ptr<TCT_DecimalNumber> FIlvl;
    std::unique_ptr<TCT_DecimalNumber> FNumId;
    std::unique_ptr<TCT_TrackChangeNumbering> FNumberingChange;
    std::unique_ptr<TCT_TrackChange> FIns;
    const xpg::TClass& Table() const override;
};

class TCT_PBdr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_Border> FTop;
    std::unique_ptr<TCT_Border> FLeft;
    std::unique_ptr<TCT_Border> FBottom;
    std::unique_ptr<TCT_Border> FRight;
    std::unique_ptr<TCT_Border> FBetween;
    std::unique_ptr<TCT_Border> FBar;
    const xpg::TClass& Table() const override;
};

class TCT_FramePr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Every attribute starts at its type's unset value, so after loading a frame shows only what
    // the part set.
    TST_DropCap FDropCap = TST_DropCap::stdcUnset;
    int32_t FLines = kXpgUnsetInt;
    int32_t FW = kXpgUnsetInt;
    int32_t FH = kXpgUnsetInt;
    int32_t FVSpace = kXpgUnsetInt;
    int32_t FHSpace = kXpgUnsetInt;
    TST_Wrap FWrap = TST_Wrap::stwUnset;
    TST_HAnchor FHAnchor = TST_HAnchor::sthaUnset;
    TST_VAnchor FVAnchor = TST_VAnchor::stvaUnset;
    int32_t FX = kXpgUnsetInt;
    TST_XAlign FXAlign = TST_XAlign::stxaUnset;
    int32_t FY = kXpgUnsetInt;
    TST_YAlign FYAlign = TST_YAlign::styaUnset;
    TST_HeightRule FHRule = TST_HeightRule::sthrUnset;
    TST_OnOff FAnchorLock = TST_OnOff::stooUnset;
    const xpg::TClass& Table() const override;
};

// Change marks of the paragraph mark; a name it does not know answers none.
class TEG_ParaRPrTrackChanges final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TrackChange> FIns;
    std::unique_ptr<TCT_TrackChange> FDel;
    std::unique_ptr<TCT_TrackChange> FMoveFrom;
    std::unique_ptr<TCT_TrackChange> FMoveTo;
    const xpg::TClass& Table() const override;
};

class TCT_ParaRPrOriginal final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Held by value and built with this object's FOwner, so both groups exist as soon as the
    // object does. The base that holds FOwner is constructed before these member initializers run.
    TEG_ParaRPrTrackChanges FEG_ParaRPrTrackChanges{FOwner};
    TEG_RPrBase FEG_RPrBase{FOwner};
    const xpg::TClass& Table() const override;
};

// Its id, author and date are not kept (ignored silently).
class TCT_ParaRPrChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_ParaRPrOriginal> FRPr;
    const xpg::TClass& Table() const override;
};

// The paragraph mark's run properties (w:rPr inside w:pPr).
class TCT_ParaRPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // By value, as in TCT_ParaRPrOriginal. Both groups exist even when the mark's w:rPr is empty.
    TEG_ParaRPrTrackChanges FEG_ParaRPrTrackChanges{FOwner};
    TEG_RPrBase FEG_RPrBase{FOwner};
    // Null unless w:rPrChange occurred. The original it holds has no such member, so one change is
    // the deepest nesting.
    std::unique_ptr<TCT_ParaRPrChange> FRPrChange;
    const xpg::TClass& Table() const override;
};

// The paragraph properties proper (also the former properties inside w:pPrChange).
class TCT_PPrBase final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_String> FPStyle;
    std::unique_ptr<TCT_OnOff> FKeepNext;
    std::unique_ptr<TCT_OnOff> FKeepLines;
    std::unique_ptr<TCT_OnOff> FPageBreakBefore;
    std::unique_ptr<TCT_FramePr> FFramePr;
    std::unique_ptr<TCT_OnOff> FWidowControl;
    std::unique_ptr<TCT_NumPr> FNumPr;
    std::unique_ptr<TCT_OnOff> FSuppressLineNumbers;
    std::unique_ptr<TCT_PBdr> FPBdr;
    std::unique_ptr<TCT_Shd> FShd;
    std::unique_ptr<TCT_Tabs> FTabs;
    std::unique_ptr<TCT_OnOff> FSuppressAutoHyphens;
    std::unique_ptr<TCT_OnOff> FKinsoku;
    std::unique_ptr<TCT_OnOff> FWordWrap;
    std::unique_ptr<TCT_OnOff> FOverflowPunct;
    std::unique_ptr<TCT_OnOff> FTopLinePunct;
    std::unique_ptr<TCT_OnOff> FAutoSpaceDE;
    std::unique_ptr<TCT_OnOff> FAutoSpaceDN;
    std::unique_ptr<TCT_OnOff> FBidi;
    std::unique_ptr<TCT_OnOff> FAdjustRightInd;
    std::unique_ptr<TCT_OnOff> FSnapToGrid;
    std::unique_ptr<TCT_Spacing> FSpacing;
    std::unique_ptr<TCT_Ind> FInd;
    std::unique_ptr<TCT_OnOff> FContextualSpacing;
    std::unique_ptr<TCT_OnOff> FMirrorIndents;
    std::unique_ptr<TCT_OnOff> FSuppressOverlap;
    std::unique_ptr<TCT_Jc> FJc;
    std::unique_ptr<TCT_TextDirection> FTextDirection;
    std::unique_ptr<TCT_TextAlignment> FTextAlignment;
    std::unique_ptr<TCT_TextboxTightWrap> FTextboxTightWrap;
    std::unique_ptr<TCT_DecimalNumber> FOutlineLvl;
    std::unique_ptr<TCT_DecimalNumber> FDivId;
    std::unique_ptr<TCT_Cnf> FCnfStyle;
    const xpg::TClass& Table() const override;
};

class TCT_PPrChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // The former paragraph properties. As a TCT_PPrBase they have no slot for the mark's run
    // properties, a section or a further change.
    std::unique_ptr<TCT_PPrBase> FPPr;
    TXpgText FAuthor;
    // A missing date and a missing id both read as 0, so an id of 0 cannot be told from none.
    TXpgDateTime FDate = 0;
    int32_t FId = 0;
    const xpg::TClass& Table() const override;
};

// w:pPr: the mark's run properties, section and change by name; everything else to the base
// properties, made on first need.
class TCT_PPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // These three are the children matched by name. FPPrBase below is the group every other child
    // of w:pPr is handed to.
    std::unique_ptr<TCT_ParaRPr> FRPr;
    std::unique_ptr<TCT_SectPr> FSectPr;
    std::unique_ptr<TCT_PPrChange> FPPrChange;
    std::unique_ptr<TCT_PPrBase> FPPrBase;
    const xpg::TClass& Table() const override;
};
