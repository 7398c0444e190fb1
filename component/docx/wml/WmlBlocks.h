// Block content: the items of a body, a table cell, a block-level content control or custom XML
// element, and tables with their rows and cells (with the row- and cell-level content controls and
// custom XML that may stand where a row or a cell stands).
//
// How the conversion walks block content (TCT_BlockContents): one TCT_BlockContent per child element
// in document order; of each, one of FP, FTbl, FSdt (content: FSdtContent->FBlockContents) or
// FCustomXml (FBlockContents) is set, or none (the element went to FEG_RunLevelElts: bookmarks,
// permissions, tracked changes, or something unknown absorbed there).
// A table (TCT_Tbl) keeps FRows in document order: each item holds a row (FTr), a row-level content
// control (FSdt, its rows in FSdtContent->FEG_ContentRowContent.FRows), a row-level custom XML element
// (FCustomXml, rows in FEG_ContentRowContent.FRows) or range markup. A row keeps its cells the same
// way in FEG_ContentCellContent.FCells: a cell (FTc), a cell-level content control (FSdt) or custom
// XML element (FCustomXml), each with the cells inside it in the same form.
#pragma once

#include "component/docx/wml/WmlContent.h"
#include "component/docx/wml/WmlTableProps.h"

class TCT_Tbl;
class TCT_SdtBlock;
class TCT_CustomXmlBlock;
class TCT_Tc;
class TCT_SdtCell;
class TCT_CustomXmlCell;
class TCT_Row;
class TCT_SdtRow;
class TCT_CustomXmlRow;

class TCT_BlockContent final : public TXpgTableObject {
public:
    explicit TCT_BlockContent(TXPGDocBase* AOwner);
    ~TCT_BlockContent() override;
    std::unique_ptr<TCT_CustomXmlBlock> FCustomXml;
    std::unique_ptr<TCT_SdtBlock> FSdt;
    std::unique_ptr<TCT_P> FP;
    std::unique_ptr<TCT_Tbl> FTbl;
    std::unique_ptr<TEG_RunLevelElts> FEG_RunLevelElts; // made on first need
    const xpg::TClass& Table() const override;
};
using TCT_BlockContents = TXpgList<TCT_BlockContent>;

class TCT_SdtContentBlock final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TCT_BlockContents FBlockContents{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SdtBlock final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_SdtPr> FSdtPr;
    std::unique_ptr<TCT_SdtEndPr> FSdtEndPr;
    std::unique_ptr<TCT_SdtContentBlock> FSdtContent;
    const xpg::TClass& Table() const override;
};
using TCT_SdtBlockXpgList = TXpgList<TCT_SdtBlock>;

class TCT_CustomXmlBlock final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FUri;
    TXpgText FElement;
    std::unique_ptr<TCT_CustomXmlPr> FCustomXmlPr;
    TCT_BlockContents FBlockContents{FOwner};
    const xpg::TClass& Table() const override;
};
using TCT_CustomXmlBlockXpgList = TXpgList<TCT_CustomXmlBlock>;

// ---- cells ----

class TCT_Tc final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TcPr> FTcPr;
    TCT_BlockContents FBlockContents{FOwner};
    const xpg::TClass& Table() const override;
};
using TCT_TcXpgList = TXpgList<TCT_Tc>;

// One cell-level item of a row: exactly one of the three is set.
class TCT_CellContent final : public TXPGBase {
public:
    explicit TCT_CellContent(TXPGDocBase* AOwner);
    ~TCT_CellContent() override;
    std::unique_ptr<TCT_Tc> FTc;
    std::unique_ptr<TCT_SdtCell> FSdt;
    std::unique_ptr<TCT_CustomXmlCell> FCustomXml;
};
using TCT_CellContentXpgList = TXpgList<TCT_CellContent>;

// The content of a row, a cell-level content control or custom XML element. It never answers none.
class TEG_ContentCellContent final : public TXpgTableObject {
public:
    explicit TEG_ContentCellContent(TXPGDocBase* AOwner);
    ~TEG_ContentCellContent() override;
    TCT_CellContentXpgList FCells{FOwner};
    std::unique_ptr<TEG_RunLevelElts> FEG_RunLevelElts; // made on first need
    const xpg::TClass& Table() const override;
};

class TCT_SdtContentCell final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_ContentCellContent FEG_ContentCellContent{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SdtCell final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_SdtPr> FSdtPr;
    std::unique_ptr<TCT_SdtEndPr> FSdtEndPr;
    std::unique_ptr<TCT_SdtContentCell> FSdtContent;
    const xpg::TClass& Table() const override;
};

class TCT_CustomXmlCell final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FUri;
    TXpgText FElement;
    std::unique_ptr<TCT_CustomXmlPr> FCustomXmlPr;
    TEG_ContentCellContent FEG_ContentCellContent{FOwner};
    const xpg::TClass& Table() const override;
};

// ---- rows ----

class TCT_Row final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FRsidRPr = kXpgUnsetHex;
    int32_t FRsidR = kXpgUnsetHex;
    int32_t FRsidDel = kXpgUnsetHex;
    int32_t FRsidTr = kXpgUnsetHex;
    std::unique_ptr<TCT_TblPrEx> FTblPrEx;
    std::unique_ptr<TCT_TrPr> FTrPr;
    TEG_ContentCellContent FEG_ContentCellContent{FOwner};
    const xpg::TClass& Table() const override;
};
using TCT_RowXpgList = TXpgList<TCT_Row>;

// One row-level item: a row, a row-level content control or custom XML element, or range markup.
class TCT_RowContent final : public TXPGBase {
public:
    explicit TCT_RowContent(TXPGDocBase* AOwner);
    ~TCT_RowContent() override;
    std::unique_ptr<TEG_RangeMarkupElements> FEG_RangeMarkupElements;
    std::unique_ptr<TCT_Row> FTr;
    std::unique_ptr<TCT_SdtRow> FSdt;
    std::unique_ptr<TCT_CustomXmlRow> FCustomXml;
};

class TCT_RowContentXpgList final : public TXpgList<TCT_RowContent> {
public:
    using TXpgList::TXpgList;
    TCT_Row* AddTr();
    TCT_SdtRow* AddSdt();
    TCT_CustomXmlRow* AddCustomXml();
    TEG_RangeMarkupElements* AddEG_RangeMarkupElements();
};

// The rows of a row-level content control or custom XML element; a name it does not know answers none.
class TEG_ContentRowContent final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TCT_RowContentXpgList FRows{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SdtContentRow final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_ContentRowContent FEG_ContentRowContent{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SdtRow final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_SdtPr> FSdtPr;
    std::unique_ptr<TCT_SdtEndPr> FSdtEndPr;
    std::unique_ptr<TCT_SdtContentRow> FSdtContent;
    const xpg::TClass& Table() const override;
};

class TCT_CustomXmlRow final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FUri;
    TXpgText FElement;
    std::unique_ptr<TCT_CustomXmlPr> FCustomXmlPr;
    TEG_ContentRowContent FEG_ContentRowContent{FOwner};
    const xpg::TClass& Table() const override;
};

// ---- the table ----

class TCT_Tbl final : public TXPGBase {
public:
    explicit TCT_Tbl(TXPGDocBase* AOwner);
    ~TCT_Tbl() override;
    TXPGBase* HandleElement(TXPGReader& AReader) override;

    std::unique_ptr<TCT_TblPrBase> FTblPr;
    std::unique_ptr<TCT_TblGridBase> FTblGrid;
    TCT_RowContentXpgList FRows{FOwner};
    std::unique_ptr<TEG_RunLevelElts> FEG_RunLevelElts; // made on first need
};
using TCT_TblXpgList = TXpgList<TCT_Tbl>;
