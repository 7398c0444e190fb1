// Paragraph content: runs and what they hold, hyperlinks, simple fields, tracked changes, run-level
// content controls, custom XML, smart tags, bidirectional wrappers, range markup between runs, and the
// paragraph itself.
//
// How the conversion walks a paragraph (TCT_P):
//   FEG_PContents: one TEG_PContent per child element (other than w:pPr), in document order. Of each
//   item exactly one of these holds the child: FHyperlink, FFldSimple, FSubDocXpgList, or its
//   FEG_ContentRunContent (runs FRuns, content controls FSdtXpgList, smart tags FSmartTagXpgList,
//   custom XML FCustomXmlXpgList, w:dir / w:bdo FDirXpgList, or FEG_RunLevelElts: tracked changes,
//   permissions, proofing marks, range markup, and unknown elements it absorbed).
//   Hyperlinks, simple fields, smart tags, run-level custom XML, w:dir / w:bdo and the content of
//   run-level content controls hold a TEG_PContentList of their own, one item per child, the same way.
//   A tracked change (TCT_RunTrackChange) keeps FOrder: every run, nested change, content control,
//   smart tag, custom XML and w:dir / w:bdo that stands directly in it, in document order.
// Runs: a TCT_R holds its properties (FEG_RPr.FRPr) and at most one piece of content: its text
// (FEG_RPr.FT) or one slot of FEG_RunInnerContent. Each further child of the same w:r goes into a new
// run object appended to the same list (and to the change's FOrder), with FAssignCHPX set: it takes
// the character properties of the runs before it. So every child of a w:r keeps its document order.
#pragma once

#include <memory>
#include <vector>

#include "component/docx/wml/WmlFormField.h"
#include "component/docx/wml/WmlParaProps.h"
#include "component/docx/wml/WmlRangeMarkup.h"
#include "component/docx/wml/WmlRunProps.h"
#include "component/docx/wml/WmlSdtPr.h"
#include "component/drawing/wp/WordDrawing.h"

class TCT_R;
class TEG_PContent;
class TCT_RunTrackChange;
class TCT_SdtRun;
class TCT_SmartTagRun;
class TCT_CustomXmlRun;
class TCT_DirContentRun;
class TCT_Hyperlink;
class TCT_SimpleField;

// References in document order; the objects are owned by the lists that made them.
using TXpgOrderList = std::vector<TXPGBase*>;

// ---- run leaves ----

// w:delText, w:instrText, w:delInstrText, w:fldData (and w:t written through the inner content):
// the element's text in FContent. Attributes and children are ignored silently.
class TCT_Text final : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXpgText FContent;
};

class TCT_Br final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_BrType FType = TST_BrType::stbtUnset;
    TST_BrClear FClear = TST_BrClear::stbcUnset;
    const xpg::TClass& Table() const override;
};

class TCT_Sym final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FFont;
    int32_t FChar = kXpgUnsetHex;
    const xpg::TClass& Table() const override;
};

class TCT_FtnEdnRef final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_OnOff FCustomMarkFollows = TST_OnOff::stooUnset;
    int32_t FId = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_PTab final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_PTabAlignment FAlignment = TST_PTabAlignment::stptaUnset;
    TST_PTabRelativeTo FRelativeTo = TST_PTabRelativeTo::stptrtUnset;
    TST_PTabLeader FLeader = TST_PTabLeader::stptlUnset;
    const xpg::TClass& Table() const override;
};

class TCT_FldChar final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_FldCharType FFldCharType = TST_FldCharType::stfctUnset;
    TST_OnOff FFldLock = TST_OnOff::stooUnset;
    TST_OnOff FDirty = TST_OnOff::stooUnset;
    std::unique_ptr<TCT_Text> FFldData;
    std::unique_ptr<TCT_FFData> FFfData;
    std::unique_ptr<TCT_TrackChangeNumbering> FNumberingChange;
    const xpg::TClass& Table() const override;
};

// w:drawing: the drawing binding's (component/drawing); no text of a drawing reaches the runs.
using TCT_WordDrawing = wp::TCT_WordDrawing;
// w:pict and w:object hold legacy VML (WmlPicture.h); a text box in it never reaches the runs.
class TCT_Picture;
class TCT_Object;

// ---- runs ----

// A list of runs; when it belongs to a tracked change, every run added is also appended to the
// change's order list.
class TCT_RXpgList final : public TXpgList<TCT_R> {
public:
    explicit TCT_RXpgList(TXPGDocBase* AOwner, TXpgOrderList* AOrder = nullptr);
    ~TCT_RXpgList() override;
    TCT_R* Add();

    TXpgOrderList* FOrder; // owned by the tracked change that owns this list's group
};

// Elements between runs: proofing marks, permissions, tracked changes, and range markup through its
// group. It never answers none: what nobody knows is reported and absorbed here, so known elements
// nested in an unknown one are still read.
class TEG_RunLevelElts final : public TXpgTableObject {
public:
    explicit TEG_RunLevelElts(TXPGDocBase* AOwner, TXpgOrderList* AOrder = nullptr);
    ~TEG_RunLevelElts() override;

    std::unique_ptr<TCT_ProofErrXpgList> FProofErrXpgList;
    std::unique_ptr<TCT_PermStartXpgList> FPermStartXpgList;
    std::unique_ptr<TCT_PermXpgList> FPermEndXpgList;
    std::unique_ptr<TEG_RangeMarkupElements> FEG_RangeMarkupElements; // made on first need
    std::unique_ptr<TXpgList<TCT_RunTrackChange>> FInsXpgList;
    std::unique_ptr<TXpgList<TCT_RunTrackChange>> FDelXpgList;
    std::unique_ptr<TXpgList<TCT_RunTrackChange>> FMoveFromXpgList;
    std::unique_ptr<TXpgList<TCT_RunTrackChange>> FMoveToXpgList;
    TXpgOrderList* FOrder; // not owned; none outside tracked changes

    const xpg::TClass& Table() const override;
};
using TCT_RunTrackChangeXpgList = TXpgList<TCT_RunTrackChange>;

// Ruby guide text (w:rt) and base text (w:rubyBase).
class TEG_RubyContent final : public TXpgTableObject {
public:
    explicit TEG_RubyContent(TXPGDocBase* AOwner);
    ~TEG_RubyContent() override;
    std::unique_ptr<TCT_RXpgList> FRXpgList;
    TEG_RunLevelElts FEG_RunLevelElts{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_RubyContent final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_RubyContent FEG_RubyContent{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_Ruby final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_RubyPr> FRubyPr;
    std::unique_ptr<TCT_RubyContent> FRt;
    std::unique_ptr<TCT_RubyContent> FRubyBase;
    const xpg::TClass& Table() const override;
};

// w:rPr and w:t of a run, by exact name; the text of w:t is kept in FT. Attributes are ignored.
class TEG_RPr final : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    std::unique_ptr<TCT_RPr> FRPr;
    TXpgText FT;
};

// Everything else a run holds, one slot per kind; a name it does not know answers none.
class TEG_RunInnerContent final : public TXpgTableObject {
public:
    explicit TEG_RunInnerContent(TXPGDocBase* AOwner);
    ~TEG_RunInnerContent() override;
    std::unique_ptr<TCT_Br> FBr;
    std::unique_ptr<TCT_Text> FT;
    std::unique_ptr<TCT_Text> FDelText;
    std::unique_ptr<TCT_Text> FInstrText;
    std::unique_ptr<TCT_Text> FDelInstrText;
    std::unique_ptr<TCT_Empty> FNoBreakHyphen;
    std::unique_ptr<TCT_Empty> FSoftHyphen;
    std::unique_ptr<TCT_Empty> FDayShort;
    std::unique_ptr<TCT_Empty> FMonthShort;
    std::unique_ptr<TCT_Empty> FYearShort;
    std::unique_ptr<TCT_Empty> FDayLong;
    std::unique_ptr<TCT_Empty> FMonthLong;
    std::unique_ptr<TCT_Empty> FYearLong;
    std::unique_ptr<TCT_Empty> FAnnotationRef;
    std::unique_ptr<TCT_Empty> FFootnoteRef;
    std::unique_ptr<TCT_Empty> FEndnoteRef;
    std::unique_ptr<TCT_Empty> FSeparator;
    std::unique_ptr<TCT_Empty> FContinuationSeparator;
    std::unique_ptr<TCT_Sym> FSym;
    std::unique_ptr<TCT_Empty> FPgNum;
    std::unique_ptr<TCT_Empty> FCr;
    std::unique_ptr<TCT_Empty> FTab;
    std::unique_ptr<TCT_Object> FObject;
    std::unique_ptr<TCT_Picture> FPict;
    std::unique_ptr<TCT_FldChar> FFldChar;
    std::unique_ptr<TCT_Ruby> FRuby;
    std::unique_ptr<TCT_FtnEdnRef> FFootnoteReference;
    std::unique_ptr<TCT_FtnEdnRef> FEndnoteReference;
    std::unique_ptr<TCT_Markup> FCommentReference;
    std::unique_ptr<TCT_PTab> FPtab;
    std::unique_ptr<TCT_Empty> FLastRenderedPageBreak;
    std::unique_ptr<TCT_WordDrawing> FWordDrawing;
    const xpg::TClass& Table() const override;
};

class TCT_R final : public TXpgTableObject {
public:
    TCT_R(TXPGDocBase* AOwner, TCT_RXpgList* ARunsList);
    ~TCT_R() override;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    // The run object holds its one piece of content (non-empty text or an inner element).
    bool HasContent() const { return FHasContent; }

    int32_t FRsidRPr = kXpgUnsetHex;
    int32_t FRsidDel = kXpgUnsetHex;
    int32_t FRsidR = kXpgUnsetHex;
    TEG_RPr FEG_RPr{FOwner};
    std::unique_ptr<TEG_RunInnerContent> FEG_RunInnerContent; // made on first need
    TCT_RXpgList* FRunsList;                                  // the list holding this run; it owns the run
    bool FAssignCHPX = false;

private:
    TEG_RunInnerContent& Inner();
    bool FHasContent = false;
};

// ---- run-level content ----

// Runs, run-level content controls, smart tags, custom XML and w:dir / w:bdo, then the run-level
// elements. It never answers none.
class TEG_ContentRunContent final : public TXpgTableObject {
public:
    explicit TEG_ContentRunContent(TXPGDocBase* AOwner, TXpgOrderList* AOrder = nullptr);
    ~TEG_ContentRunContent() override;

    std::unique_ptr<TCT_RXpgList> FRuns;
    std::unique_ptr<TXpgList<TCT_SdtRun>> FSdtXpgList;
    std::unique_ptr<TXpgList<TCT_SmartTagRun>> FSmartTagXpgList;
    std::unique_ptr<TXpgList<TCT_CustomXmlRun>> FCustomXmlXpgList;
    std::unique_ptr<TXpgList<TCT_DirContentRun>> FDirXpgList; // w:dir and w:bdo
    std::unique_ptr<TEG_RunLevelElts> FEG_RunLevelElts;       // made on first need
    TXpgOrderList* FOrder;                                    // not owned; none outside tracked changes

    const xpg::TClass& Table() const override;
    TEG_RunLevelElts& RunLevelElts();
};

enum class TCT_RunTrackChangeType : uint16_t {
    ctrtctIns = 0,
    ctrtctDel = 1,
    ctrtctMoveFrom = 2,
    ctrtctMoveTo = 3
};

// w:ins, w:del, w:moveFrom, w:moveTo at run level. FOrder lists what stands directly in it.
class TCT_RunTrackChange final : public TXpgTableObject {
public:
    explicit TCT_RunTrackChange(TXPGDocBase* AOwner);
    ~TCT_RunTrackChange() override;

    TXpgOrderList FOrder;
    TEG_ContentRunContent FEG_ContentRunContent{FOwner, &FOrder};
    TXpgText FAuthor;
    TXpgDateTime FDate = 0;
    int32_t FId = 0;
    TCT_RunTrackChangeType FType = TCT_RunTrackChangeType::ctrtctIns;

    const xpg::TClass& Table() const override;
};

// Paragraph content: sub-document references, one simple field, one hyperlink, then the run content.
// It never answers none.
class TEG_PContent final : public TXpgTableObject {
public:
    explicit TEG_PContent(TXPGDocBase* AOwner);
    ~TEG_PContent() override;

    std::unique_ptr<TCT_RelXpgList> FSubDocXpgList;
    std::unique_ptr<TCT_SimpleField> FFldSimple;
    std::unique_ptr<TCT_Hyperlink> FHyperlink;
    TEG_ContentRunContent FEG_ContentRunContent{FOwner};

    const xpg::TClass& Table() const override;
};
using TEG_PContentList = TXpgList<TEG_PContent>;

class TCT_Hyperlink final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FTgtFrame;
    TXpgText FTooltip;
    TXpgText FDocLocation;
    TST_OnOff FHistory = TST_OnOff::stooUnset;
    TXpgText FAnchor;
    TXpgText FR_Id;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SimpleField final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FInstr;
    TST_OnOff FFldLock = TST_OnOff::stooUnset;
    TST_OnOff FDirty = TST_OnOff::stooUnset;
    std::unique_ptr<TCT_Text> FFldData;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SmartTagPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_AttrXpgList> FAttrXpgList;
    const xpg::TClass& Table() const override;
};

// w:smartTag: its content keeps one item per child, in order.
class TCT_SmartTagRun final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FUri;
    TXpgText FElement;
    std::unique_ptr<TCT_SmartTagPr> FSmartTagPr;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};

// w:customXml inside a paragraph: its content keeps one item per child, in order.
class TCT_CustomXmlRun final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FUri;
    TXpgText FElement;
    std::unique_ptr<TCT_CustomXmlPr> FCustomXmlPr;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};

// w:dir (embedded direction) and w:bdo (bidirectional override): FVal is rtl or ltr; the runs inside
// are ordinary text.
class TCT_DirContentRun final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FVal;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SdtContentRun final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SdtRun final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_SdtPr> FSdtPr;
    std::unique_ptr<TCT_SdtEndPr> FSdtEndPr;
    std::unique_ptr<TCT_SdtContentRun> FSdtContent;
    const xpg::TClass& Table() const override;
};

// ---- the paragraph ----

class TCT_P final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FRsidRPr = kXpgUnsetHex;
    int32_t FRsidR = kXpgUnsetHex;
    int32_t FRsidDel = kXpgUnsetHex;
    int32_t FRsidP = kXpgUnsetHex;
    int32_t FRsidRDefault = kXpgUnsetHex;
    std::unique_ptr<TCT_PPr> FPPr;
    TEG_PContentList FEG_PContents{FOwner};
    const xpg::TClass& Table() const override;
};
using TCT_PXpgList = TXpgList<TCT_P>;
