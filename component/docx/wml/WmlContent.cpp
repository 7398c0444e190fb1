/*
 * Binds WordprocessingML paragraph content to the classes of WmlContent.h. Each Table() returns
 * one static constexpr TClass that names the child elements, groups and attributes of its class.
 * Elements reach handler functions or HandleElement overrides, which create the target objects as
 * they are needed. Tracked changes keep their document order through a shared order list: a
 * TCT_RunTrackChange hands its FOrder to its TEG_ContentRunContent, which passes it on to its run
 * list and run-level elements, and each add pushes the new item there. TCT_R::HandleElement splits
 * the children of one w:r into successive run objects.
 */
#include "component/docx/wml/WmlContent.h"

#include "component/docx/wml/WmlPicture.h"
#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

namespace {

// A run-level item that also goes to the order list of the enclosing tracked change.
template <auto M> TXPGBase* AddOrdered(TXPGBase& ASelf, TXPGReader& AReader) {
    // The item is pushed only after HandleMany has made it, so FOrder grows in the same order the
    // children are read. Outside a tracked change FOrder is null and nothing is recorded. The cast
    // holds because only TEG_ContentRunContent's table names this handler.
    TXPGBase* item = HandleMany<M>(ASelf, AReader);
    if (TXpgOrderList* order = static_cast<TEG_ContentRunContent&>(ASelf).FOrder) order->push_back(item);
    return item;
}

// The run list gets this content's FOrder. TCT_RXpgList::Add pushes each run into it, so AddRun
// must not push again, or every run would appear twice in the change's order list.
TXPGBase* AddRun(TXPGBase& ASelf, TXPGReader&) {
    auto& self = static_cast<TEG_ContentRunContent&>(ASelf);
    if (!self.FRuns) self.FRuns = Make<TCT_RXpgList>(self.FOwner, self.FOrder);
    return self.FRuns->Add();
}

// RunLevelElts() creates FEG_RunLevelElts with the same FOrder, so a change nested directly in a
// change is recorded in the outer one's order list.
TXPGBase* AskRunLevel(TXPGBase& ASelf, TXPGReader& AReader) {
    return static_cast<TEG_ContentRunContent&>(ASelf).RunLevelElts().HandleElement(AReader);
}

// All four change kinds share one class and differ only in the target list and FType. The push
// goes to the order list of the TEG_RunLevelElts, which is the enclosing change's list, not the
// new change's own FOrder. At top level that list is null.
template <auto M, TCT_RunTrackChangeType Kind> TXPGBase* AddChange(TXPGBase& ASelf, TXPGReader& AReader) {
    auto* change = static_cast<TCT_RunTrackChange*>(HandleMany<M>(ASelf, AReader));
    change->FType = Kind;
    if (TXpgOrderList* order = static_cast<TEG_RunLevelElts&>(ASelf).FOrder) order->push_back(change);
    return change;
}

// This run list is made without an order list, so ruby runs never enter a tracked change's FOrder.
// Because TCT_R::Add passes the list itself, the extra runs split off from a ruby run are also
// appended here.
TXPGBase* AddRubyRun(TXPGBase& ASelf, TXPGReader&) {
    auto& self = static_cast<TEG_RubyContent&>(ASelf);
    if (!self.FRXpgList) self.FRXpgList = Make<TCT_RXpgList>(self.FOwner);
    return self.FRXpgList->Add();
}

// "unbounded" is the largest id; other text must be a decimal number.
void AssignChangeId(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    // The comparison is exact on the raw bytes. "unbounded" gives 2147483647, the int32 maximum,
    // while "12" goes through ConvertValue and gives 12.
    auto& self = static_cast<TCT_RunTrackChange&>(ASelf);
    if (AAttributes.ValueBytes(AIndex) == "unbounded")
        self.FId = 2147483647;
    else
        ConvertValue(ASelf, AAttributes, AIndex, self.FId);
}

// The hyperlink table maps both "r:id" and "id" onto FR_Id, so either attribute sets the same
// field. This one stores what the owner's KeepText returns for the raw value.
void AssignHyperlinkId(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    static_cast<TCT_Hyperlink&>(ASelf).FR_Id = ASelf.FOwner->KeepText(AAttributes.ValueBytes(AIndex));
}

} // namespace

// ---- run leaves ----

const TClass& TCT_Br::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Br::FType>("type"), Attr<&TCT_Br::FClear>("clear")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Sym::Table() const {
    // char is read as hexadecimal and font as text. Without the attribute, FChar stays
    // kXpgUnsetHex.
    static constexpr TAttr attrs[] = {Attr<&TCT_Sym::FFont>("font"), AttrHex<&TCT_Sym::FChar>("char")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_FtnEdnRef::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_FtnEdnRef::FCustomMarkFollows>("customMarkFollows"),
                                      Attr<&TCT_FtnEdnRef::FId>("id")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_PTab::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_PTab::FAlignment>("alignment"),
                                      Attr<&TCT_PTab::FRelativeTo>("relativeTo"),
                                      Attr<&TCT_PTab::FLeader>("leader")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_FldChar::Table() const {
    using C = TCT_FldChar;
    // fldData is read as element text into a TCT_Text. ffData and numberingChange fill single
    // slots.
    static constexpr TChild children[] = {OneText<&C::FFldData>("fldData"), One<&C::FFfData>("ffData"),
                                          One<&C::FNumberingChange>("numberingChange")};
    static constexpr TAttr attrs[] = {Attr<&C::FFldCharType>("fldCharType"), Attr<&C::FFldLock>("fldLock"),
                                      Attr<&C::FDirty>("dirty")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

// ---- runs ----

TCT_RXpgList::TCT_RXpgList(TXPGDocBase* AOwner, TXpgOrderList* AOrder) : TXpgList(AOwner), FOrder(AOrder) {}

TCT_RXpgList::~TCT_RXpgList() = default;

TCT_R* TCT_RXpgList::Add() {
    TCT_R* run = Append(Make<TCT_R>(FOwner, this));
    if (FOrder) FOrder->push_back(run);
    return run;
}

TEG_RunLevelElts::TEG_RunLevelElts(TXPGDocBase* AOwner, TXpgOrderList* AOrder)
    : TXpgTableObject(AOwner), FOrder(AOrder) {}

TEG_RunLevelElts::~TEG_RunLevelElts() = default;

const TClass& TEG_RunLevelElts::Table() const {
    using C = TEG_RunLevelElts;
    using K = TCT_RunTrackChangeType;
    // The four change elements go through AddChange rather than Many, so each one also gets its
    // FType set and is recorded in the enclosing order list.
    static constexpr TChild children[] = {
        Many<&C::FProofErrXpgList>("proofErr"),
        Many<&C::FPermStartXpgList>("permStart"),
        Many<&C::FPermEndXpgList>("permEnd"),
        Child("ins", &AddChange<&C::FInsXpgList, K::ctrtctIns>),
        Child("del", &AddChange<&C::FDelXpgList, K::ctrtctDel>),
        Child("moveFrom", &AddChange<&C::FMoveFromXpgList, K::ctrtctMoveFrom>),
        Child("moveTo", &AddChange<&C::FMoveToXpgList, K::ctrtctMoveTo>)};
    // Range markup is reached through a group, which creates FEG_RangeMarkupElements only when one
    // of its elements appears.
    static constexpr THandleFn groups[] = {Group<&C::FEG_RangeMarkupElements>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

TEG_RubyContent::TEG_RubyContent(TXPGDocBase* AOwner) : TXpgTableObject(AOwner) {}

TEG_RubyContent::~TEG_RubyContent() = default;

const TClass& TEG_RubyContent::Table() const {
    // Runs go through AddRubyRun, and everything else is offered to the embedded FEG_RunLevelElts.
    static constexpr TChild children[] = {Child("r", &AddRubyRun)};
    static constexpr THandleFn groups[] = {Group<&TEG_RubyContent::FEG_RunLevelElts>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

const TClass& TCT_RubyContent::Table() const {
    static constexpr THandleFn groups[] = {Group<&TCT_RubyContent::FEG_RubyContent>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_Ruby::Table() const {
    using C = TCT_Ruby;
    static constexpr TChild children[] = {One<&C::FRubyPr>("rubyPr"), One<&C::FRt>("rt"),
                                          One<&C::FRubyBase>("rubyBase")};
    static constexpr TClass table{.Children = children};
    return table;
}

// Names match exactly. A repeated w:rPr reuses the existing FRPr. A later w:t replaces FT, and any
// other name answers null so the caller can try its next handler.
TXPGBase* TEG_RPr::HandleElement(TXPGReader& AReader) {
    const std::string_view name = AReader.Name();
    if (name == "rPr") {
        if (!FRPr) FRPr = Make<TCT_RPr>(FOwner);
        return MarkRead(this, FRPr.get());
    }
    if (name == "t") {
        // A w:t without text leaves FT empty. TCT_R does not count that as content, so the run's
        // next child still lands in the same run object.
        FT = AReader.HasText() ? FOwner->KeepText(AReader.TextBytes()) : TXpgText();
        return this;
    }
    return nullptr;
}

TEG_RunInnerContent::TEG_RunInnerContent(TXPGDocBase* AOwner) : TXpgTableObject(AOwner) {}

TEG_RunInnerContent::~TEG_RunInnerContent() = default;

const TClass& TEG_RunInnerContent::Table() const {
    using C = TEG_RunInnerContent;
    static constexpr TChild children[] = {One<&C::FBr>("br"),
                                          OneText<&C::FT>("t"),
                                          OneText<&C::FDelText>("delText"),
                                          OneText<&C::FInstrText>("instrText"),
                                          OneText<&C::FDelInstrText>("delInstrText"),
                                          One<&C::FNoBreakHyphen>("noBreakHyphen"),
                                          One<&C::FSoftHyphen>("softHyphen"),
                                          One<&C::FDayShort>("dayShort"),
                                          One<&C::FMonthShort>("monthShort"),
                                          One<&C::FYearShort>("yearShort"),
                                          One<&C::FDayLong>("dayLong"),
                                          One<&C::FMonthLong>("monthLong"),
                                          One<&C::FYearLong>("yearLong"),
                                          One<&C::FAnnotationRef>("annotationRef"),
                                          One<&C::FFootnoteRef>("footnoteRef"),
                                          One<&C::FEndnoteRef>("endnoteRef"),
                                          One<&C::FSeparator>("separator"),
                                          One<&C::FContinuationSeparator>("continuationSeparator"),
                                          One<&C::FSym>("sym"),
                                          One<&C::FPgNum>("pgNum"),
                                          One<&C::FCr>("cr"),
                                          One<&C::FTab>("tab"),
                                          One<&C::FObject>("object"),
                                          One<&C::FPict>("pict"),
                                          One<&C::FFldChar>("fldChar"),
                                          One<&C::FRuby>("ruby"),
                                          One<&C::FFootnoteReference>("footnoteReference"),
                                          One<&C::FEndnoteReference>("endnoteReference"),
                                          One<&C::FCommentReference>("commentReference"),
                                          One<&C::FPtab>("ptab"),
                                          One<&C::FLastRenderedPageBreak>("lastRenderedPageBreak"),
                                          One<&C::FWordDrawing>("drawing")};
    // Unknown names answer none here, so TCT_R can report them itself instead of having them
    // absorbed.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

TCT_R::TCT_R(TXPGDocBase* AOwner, TCT_RXpgList* ARunsList) : TXpgTableObject(AOwner), FRunsList(ARunsList) {}

TCT_R::~TCT_R() = default;

// The inner content is made on first use, so a run holding only properties and text never
// allocates it.
TEG_RunInnerContent& TCT_R::Inner() {
    if (!FEG_RunInnerContent) FEG_RunInnerContent = Make<TEG_RunInnerContent>(FOwner);
    return *FEG_RunInnerContent;
}

// Trace for w:r holding rPr, t "a" and tab: rPr fills FRPr and the run stays empty. t sets FT and
// FHasContent. tab then arrives with FHasContent set, so a new run with FAssignCHPX takes it in
// its FTab slot. A later rPr would also go to a new run.
TXPGBase* TCT_R::HandleElement(TXPGReader& AReader) {
    // A run object holds one piece of content: whatever follows goes to a new run object, so every
    // child of the w:r keeps its place.
    if (FHasContent && FRunsList) {
        TCT_R* next = FRunsList->Add();
        next->FAssignCHPX = true;
        return MarkRead(this, next->HandleElement(AReader));
    }
    // Only w:t makes FEG_RPr answer itself, so this test marks non-empty text as the run's content
    // while w:rPr leaves the run open.
    if (TXPGBase* result = FEG_RPr.HandleElement(AReader)) {
        if (result == &FEG_RPr && !FEG_RPr.FT.empty()) FHasContent = true;
        return MarkRead(this, result);
    }
    // Every inner element counts as content, even an empty one such as w:tab.
    if (TXPGBase* result = Inner().HandleElement(AReader)) {
        FHasContent = true;
        return MarkRead(this, result);
    }
    // The unknown element is reported, and the run answers itself rather than none.
    FOwner->ReportUnknownElement(AReader.Name());
    return this;
}

const TClass& TCT_R::Table() const {
    static constexpr TAttr attrs[] = {AttrHex<&TCT_R::FRsidRPr>("rsidRPr"),
                                      AttrHex<&TCT_R::FRsidDel>("rsidDel"), AttrHex<&TCT_R::FRsidR>("rsidR")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// ---- run-level content ----

TEG_ContentRunContent::TEG_ContentRunContent(TXPGDocBase* AOwner, TXpgOrderList* AOrder)
    : TXpgTableObject(AOwner), FOrder(AOrder) {}

TEG_ContentRunContent::~TEG_ContentRunContent() = default;

// The run-level elements are made lazily, with this content's FOrder, so tracked changes and other
// items inside them keep their place in the enclosing change.
TEG_RunLevelElts& TEG_ContentRunContent::RunLevelElts() {
    if (!FEG_RunLevelElts) FEG_RunLevelElts = Make<TEG_RunLevelElts>(FOwner, FOrder);
    return *FEG_RunLevelElts;
}

const TClass& TEG_ContentRunContent::Table() const {
    using C = TEG_ContentRunContent;
    // w:dir and w:bdo share FDirXpgList. Everything except w:r passes through AddOrdered, while
    // runs are ordered by their list.
    static constexpr TChild children[] = {Child("r", &AddRun),
                                          Child("sdt", &AddOrdered<&C::FSdtXpgList>),
                                          Child("smartTag", &AddOrdered<&C::FSmartTagXpgList>),
                                          Child("customXml", &AddOrdered<&C::FCustomXmlXpgList>),
                                          Child("dir", &AddOrdered<&C::FDirXpgList>),
                                          Child("bdo", &AddOrdered<&C::FDirXpgList>)};
    // Names these children do not match go to the run-level elements. Those never answer none, so
    // unknown elements are absorbed there.
    static constexpr THandleFn groups[] = {&AskRunLevel};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

TCT_RunTrackChange::TCT_RunTrackChange(TXPGDocBase* AOwner) : TXpgTableObject(AOwner) {}

TCT_RunTrackChange::~TCT_RunTrackChange() = default;

const TClass& TCT_RunTrackChange::Table() const {
    using C = TCT_RunTrackChange;
    static constexpr THandleFn groups[] = {Group<&C::FEG_ContentRunContent>()};
    // The id goes through AssignChangeId to handle "unbounded". Without the attribute, FId stays
    // at its default of 0.
    static constexpr TAttr attrs[] = {AttrFn("id", &AssignChangeId), Attr<&C::FAuthor>("author"),
                                      Attr<&C::FDate>("date")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = TAttrMode::EverySilent};
    return table;
}

TEG_PContent::TEG_PContent(TXPGDocBase* AOwner) : TXpgTableObject(AOwner) {}

TEG_PContent::~TEG_PContent() = default;

const TClass& TEG_PContent::Table() const {
    using C = TEG_PContent;
    // Sub-documents collect in a list, while a field and a hyperlink each fill one slot. Run
    // content is reached through the group.
    static constexpr TChild children[] = {Many<&C::FSubDocXpgList>("subDoc"),
                                          One<&C::FFldSimple>("fldSimple"), One<&C::FHyperlink>("hyperlink")};
    static constexpr THandleFn groups[] = {Group<&C::FEG_ContentRunContent>()};
    static constexpr TClass table{.Children = children, .Groups = groups, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_Hyperlink::Table() const {
    using C = TCT_Hyperlink;
    // PerChildItem keeps one TEG_PContent per child, so text inside a hyperlink keeps its order
    // next to nested fields and hyperlinks.
    static constexpr THandleFn groups[] = {PerChildItem<&C::FEG_PContents>()};
    static constexpr TAttr attrs[] = {Attr<&C::FTgtFrame>("tgtFrame"),       Attr<&C::FTooltip>("tooltip"),
                                      Attr<&C::FDocLocation>("docLocation"), Attr<&C::FHistory>("history"),
                                      Attr<&C::FAnchor>("anchor"),           Attr<&C::FR_Id>("r:id"),
                                      AttrFn("id", &AssignHyperlinkId)};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_SimpleField::Table() const {
    using C = TCT_SimpleField;
    static constexpr TChild children[] = {OneText<&C::FFldData>("fldData")};
    // A field's w:fldData is a direct child, read as text; its other children become per-child
    // paragraph items.
    static constexpr THandleFn groups[] = {PerChildItem<&C::FEG_PContents>()};
    static constexpr TAttr attrs[] = {Attr<&C::FInstr>("instr"), Attr<&C::FFldLock>("fldLock"),
                                      Attr<&C::FDirty>("dirty")};
    static constexpr TClass table{
        .Children = children, .Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_SmartTagPr::Table() const {
    static constexpr TChild children[] = {Many<&TCT_SmartTagPr::FAttrXpgList>("attr")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_SmartTagRun::Table() const {
    using C = TCT_SmartTagRun;
    static constexpr TChild children[] = {One<&C::FSmartTagPr>("smartTagPr")};
    // Smart tag properties fill one slot. Each content child becomes its own paragraph item, as
    // for hyperlinks.
    static constexpr THandleFn groups[] = {PerChildItem<&C::FEG_PContents>()};
    static constexpr TAttr attrs[] = {Attr<&C::FUri>("uri"), Attr<&C::FElement>("element")};
    static constexpr TClass table{
        .Children = children, .Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_CustomXmlRun::Table() const {
    using C = TCT_CustomXmlRun;
    static constexpr TChild children[] = {One<&C::FCustomXmlPr>("customXmlPr")};
    static constexpr THandleFn groups[] = {PerChildItem<&C::FEG_PContents>()};
    static constexpr TAttr attrs[] = {Attr<&C::FUri>("uri"), Attr<&C::FElement>("element")};
    static constexpr TClass table{
        .Children = children, .Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_DirContentRun::Table() const {
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_DirContentRun::FEG_PContents>()};
    // FVal keeps the raw text of val. Its content is per-child paragraph items, as for hyperlinks.
    static constexpr TAttr attrs[] = {Attr<&TCT_DirContentRun::FVal>("val")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_SdtContentRun::Table() const {
    // Unknown children are reported and skipped rather than absorbed.
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_SdtContentRun::FEG_PContents>()};
    static constexpr TClass table{.Groups = groups, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_SdtRun::Table() const {
    using C = TCT_SdtRun;
    static constexpr TChild children[] = {One<&C::FSdtPr>("sdtPr"), One<&C::FSdtEndPr>("sdtEndPr"),
                                          One<&C::FSdtContent>("sdtContent")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_P::Table() const {
    using C = TCT_P;
    static constexpr TChild children[] = {One<&C::FPPr>("pPr")};
    static constexpr THandleFn groups[] = {PerChildItem<&C::FEG_PContents>()};
    // All five revision ids are read as hexadecimal. Without the attribute, each one stays
    // kXpgUnsetHex.
    static constexpr TAttr attrs[] = {AttrHex<&C::FRsidRPr>("rsidRPr"), AttrHex<&C::FRsidR>("rsidR"),
                                      AttrHex<&C::FRsidDel>("rsidDel"), AttrHex<&C::FRsidP>("rsidP"),
                                      AttrHex<&C::FRsidRDefault>("rsidRDefault")};
    static constexpr TClass table{.Children = children,
                                  .Groups = groups,
                                  .Attributes = attrs,
                                  .Unknown = TUnknown::ReportSkip,
                                  .AttrMode = TAttrMode::EverySilent};
    return table;
}
