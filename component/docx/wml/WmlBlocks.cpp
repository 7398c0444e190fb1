/*
 * Binding tables of WordprocessingML block, cell and row content. Each class maps element names to
 * single slots or list items, and a table can also name group handlers that work alongside those
 * names. Block and cell containers make one TEG_RunLevelElts lazily and pass the element to it.
 * Cell and row containers add one list item per element, each wrapping one new object, so tc, sdt
 * and customXml stay in document order within a single list. TCT_Tbl dispatches by hand rather
 * than by table and sends each kind of child to its own holder.
 */
#include "component/docx/wml/WmlBlocks.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

namespace {

// The run-level group is made on first use and kept, so every run-level element of this block
// content goes into the same TEG_RunLevelElts. The result is whatever that group's HandleElement
// returns.
TXPGBase* AskBlockRunLevel(TXPGBase& ASelf, TXPGReader& AReader) {
    auto& self = static_cast<TCT_BlockContent&>(ASelf);
    if (!self.FEG_RunLevelElts) self.FEG_RunLevelElts = Make<TEG_RunLevelElts>(self.FOwner);
    return self.FEG_RunLevelElts->HandleElement(AReader);
}

// Same lazy run-level group as for block content. It is a separate function because the owning
// type, and therefore the cast, differs.
TXPGBase* AskCellRunLevel(TXPGBase& ASelf, TXPGReader& AReader) {
    auto& self = static_cast<TEG_ContentCellContent&>(ASelf);
    if (!self.FEG_RunLevelElts) self.FEG_RunLevelElts = Make<TEG_RunLevelElts>(self.FOwner);
    return self.FEG_RunLevelElts->HandleElement(AReader);
}

// A new cell-level item holding a new object in the slot M.
template <auto M> TXPGBase* AddCellItem(TXPGBase& ASelf, TXPGReader&) {
    // Every call appends a fresh TCT_CellContent, so two tc in a row give two items and their
    // order is kept.
    TCT_CellContent* item = static_cast<TEG_ContentCellContent&>(ASelf).FCells.Add();
    auto& slot = item->*M;
    // The object's type is the element_type of the pointer in slot M, so one template serves tc,
    // sdt and customXml.
    slot = Make<typename std::remove_reference_t<decltype(slot)>::element_type>(ASelf.FOwner);
    return slot.get();
}

// The row adders forward to the list so that this table and TCT_Tbl create rows through the same
// code.
TXPGBase* AddRowTr(TXPGBase& ASelf, TXPGReader&) {
    return static_cast<TEG_ContentRowContent&>(ASelf).FRows.AddTr();
}
TXPGBase* AddRowSdt(TXPGBase& ASelf, TXPGReader&) {
    return static_cast<TEG_ContentRowContent&>(ASelf).FRows.AddSdt();
}
TXPGBase* AddRowCustomXml(TXPGBase& ASelf, TXPGReader&) {
    return static_cast<TEG_ContentRowContent&>(ASelf).FRows.AddCustomXml();
}

} // namespace

// ---- block content ----

TCT_BlockContent::TCT_BlockContent(TXPGDocBase* AOwner) : TXpgTableObject(AOwner) {}

TCT_BlockContent::~TCT_BlockContent() = default;

const TClass& TCT_BlockContent::Table() const {
    using C = TCT_BlockContent;
    // Block elements each go to a single slot; run-level content is reached through the
    // AskBlockRunLevel group.
    static constexpr TChild children[] = {One<&C::FP>("p"), One<&C::FTbl>("tbl"), One<&C::FSdt>("sdt"),
                                          One<&C::FCustomXml>("customXml")};
    static constexpr THandleFn groups[] = {&AskBlockRunLevel};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

const TClass& TCT_SdtContentBlock::Table() const {
    // No element name is matched here; the PerChildItem group over FBlockContents is the only
    // handler.
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_SdtContentBlock::FBlockContents>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_SdtBlock::Table() const {
    using C = TCT_SdtBlock;
    static constexpr TChild children[] = {One<&C::FSdtPr>("sdtPr"), One<&C::FSdtEndPr>("sdtEndPr"),
                                          One<&C::FSdtContent>("sdtContent")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_CustomXmlBlock::Table() const {
    using C = TCT_CustomXmlBlock;
    static constexpr TChild children[] = {One<&C::FCustomXmlPr>("customXmlPr")};
    static constexpr THandleFn groups[] = {PerChildItem<&C::FBlockContents>()};
    // Both attributes are kept as text.
    static constexpr TAttr attrs[] = {Attr<&C::FUri>("uri"), Attr<&C::FElement>("element")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

// ---- cells ----

const TClass& TCT_Tc::Table() const {
    // Only tcPr has a slot; the cell's block content goes through PerChildItem over
    // FBlockContents.
    static constexpr TChild children[] = {One<&TCT_Tc::FTcPr>("tcPr")};
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_Tc::FBlockContents>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

TCT_CellContent::TCT_CellContent(TXPGDocBase* AOwner) : TXPGBase(AOwner) {}

TCT_CellContent::~TCT_CellContent() = default;

TEG_ContentCellContent::TEG_ContentCellContent(TXPGDocBase* AOwner) : TXpgTableObject(AOwner) {}

TEG_ContentCellContent::~TEG_ContentCellContent() = default;

const TClass& TEG_ContentCellContent::Table() const {
    // tc, sdt and customXml all append to FCells instead of separate lists, so their order
    // relative to one another survives.
    static constexpr TChild children[] = {Child("tc", &AddCellItem<&TCT_CellContent::FTc>),
                                          Child("sdt", &AddCellItem<&TCT_CellContent::FSdt>),
                                          Child("customXml", &AddCellItem<&TCT_CellContent::FCustomXml>)};
    static constexpr THandleFn groups[] = {&AskCellRunLevel};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

const TClass& TCT_SdtContentCell::Table() const {
    // All of the sdt's cell content goes to the shared cell-content group, so the tables for the
    // contents of tc, sdt and customXml do not diverge.
    static constexpr THandleFn groups[] = {Group<&TCT_SdtContentCell::FEG_ContentCellContent>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_SdtCell::Table() const {
    using C = TCT_SdtCell;
    static constexpr TChild children[] = {One<&C::FSdtPr>("sdtPr"), One<&C::FSdtEndPr>("sdtEndPr"),
                                          One<&C::FSdtContent>("sdtContent")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_CustomXmlCell::Table() const {
    using C = TCT_CustomXmlCell;
    static constexpr TChild children[] = {One<&C::FCustomXmlPr>("customXmlPr")};
    // Same cell-content group as a row uses, so cells wrapped in customXml are read like direct
    // ones.
    static constexpr THandleFn groups[] = {Group<&C::FEG_ContentCellContent>()};
    static constexpr TAttr attrs[] = {Attr<&C::FUri>("uri"), Attr<&C::FElement>("element")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

// ---- rows ----

const TClass& TCT_Row::Table() const {
    using C = TCT_Row;
    static constexpr TChild children[] = {One<&C::FTrPr>("trPr"), One<&C::FTblPrEx>("tblPrEx")};
    static constexpr THandleFn groups[] = {Group<&C::FEG_ContentCellContent>()};
    // The four revision ids are read with AttrHex rather than as text.
    static constexpr TAttr attrs[] = {AttrHex<&C::FRsidRPr>("rsidRPr"), AttrHex<&C::FRsidR>("rsidR"),
                                      AttrHex<&C::FRsidDel>("rsidDel"), AttrHex<&C::FRsidTr>("rsidTr")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

TCT_RowContent::TCT_RowContent(TXPGDocBase* AOwner) : TXPGBase(AOwner) {}

TCT_RowContent::~TCT_RowContent() = default;

// Each adder appends one TCT_RowContent, fills exactly one of its slots and returns the new object
// as the handler for the element.
TCT_Row* TCT_RowContentXpgList::AddTr() {
    TCT_RowContent* item = Add();
    item->FTr = Make<TCT_Row>(FOwner);
    return item->FTr.get();
}

TCT_SdtRow* TCT_RowContentXpgList::AddSdt() {
    TCT_RowContent* item = Add();
    item->FSdt = Make<TCT_SdtRow>(FOwner);
    return item->FSdt.get();
}

TCT_CustomXmlRow* TCT_RowContentXpgList::AddCustomXml() {
    TCT_RowContent* item = Add();
    item->FCustomXml = Make<TCT_CustomXmlRow>(FOwner);
    return item->FCustomXml.get();
}

// TCT_Tbl takes this path for any child it does not name.
TEG_RangeMarkupElements* TCT_RowContentXpgList::AddEG_RangeMarkupElements() {
    TCT_RowContent* item = Add();
    item->FEG_RangeMarkupElements = Make<TEG_RangeMarkupElements>(FOwner);
    return item->FEG_RangeMarkupElements.get();
}

const TClass& TEG_ContentRowContent::Table() const {
    static constexpr TChild children[] = {Child("tr", &AddRowTr), Child("sdt", &AddRowSdt),
                                          Child("customXml", &AddRowCustomXml)};
    // Unlike the sdt and customXml row wrappers, which use TUnknown::ReportSkip, this table uses
    // TUnknown::None for names other than tr, sdt and customXml.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

const TClass& TCT_SdtContentRow::Table() const {
    static constexpr THandleFn groups[] = {Group<&TCT_SdtContentRow::FEG_ContentRowContent>()};
    static constexpr TClass table{.Groups = groups, .Unknown = TUnknown::ReportSkip};
    return table;
}

const TClass& TCT_SdtRow::Table() const {
    using C = TCT_SdtRow;
    static constexpr TChild children[] = {One<&C::FSdtPr>("sdtPr"), One<&C::FSdtEndPr>("sdtEndPr"),
                                          One<&C::FSdtContent>("sdtContent")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_CustomXmlRow::Table() const {
    using C = TCT_CustomXmlRow;
    static constexpr TChild children[] = {One<&C::FCustomXmlPr>("customXmlPr")};
    static constexpr THandleFn groups[] = {Group<&C::FEG_ContentRowContent>()};
    static constexpr TAttr attrs[] = {Attr<&C::FUri>("uri"), Attr<&C::FElement>("element")};
    static constexpr TClass table{
        .Children = children, .Groups = groups, .Attributes = attrs, .Unknown = TUnknown::ReportSkip};
    return table;
}

// ---- the table ----

TCT_Tbl::TCT_Tbl(TXPGDocBase* AOwner) : TXPGBase(AOwner) {}

TCT_Tbl::~TCT_Tbl() = default;

TXPGBase* TCT_Tbl::HandleElement(TXPGReader& AReader) {
    // Hand-written dispatch: tr, sdt and customXml join FRows in document order; tblPr and tblGrid
    // are each made once; permEnd goes to the lazily made run-level group; everything else becomes
    // a range-markup row item.
    const std::string_view name = AReader.Name();
    TXPGBase* result = nullptr;
    if (name == "tr") {
        result = FRows.AddTr();
    } else if (name == "sdt") {
        result = FRows.AddSdt();
    } else if (name == "customXml") {
        result = FRows.AddCustomXml();
    } else if (name == "tblPr") {
        // A second tblPr reuses the first object, so its properties are read into that same object
        // again.
        if (!FTblPr) FTblPr = Make<TCT_TblPrBase>(FOwner);
        result = FTblPr.get();
    } else if (name == "tblGrid") {
        if (!FTblGrid) FTblGrid = Make<TCT_TblGridBase>(FOwner);
        result = FTblGrid.get();
    } else if (name == "permEnd") {
        // Only permEnd takes this branch; a permStart falls to the else branch like any other
        // unnamed element.
        if (!FEG_RunLevelElts) FEG_RunLevelElts = Make<TEG_RunLevelElts>(FOwner);
        result = FEG_RunLevelElts->HandleElement(AReader);
    } else {
        // Range markup between rows; anything else is skipped with its content, silently.
        result = FRows.AddEG_RangeMarkupElements()->HandleElement(AReader);
    }
    return MarkRead(this, result);
}
