// Block content, tables, rows and cells: everything in document order, nothing dropped.
#include <gtest/gtest.h>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

// One letter per block: p(aragraph), t(able), s(dt), c(ustomXml), - (run-level or unknown).
std::string Kinds(const TCT_BlockContents& ABlocks) {
    std::string kinds;
    // The tests are tried in a fixed order, so a block with several members set is named by the
    // first one found, with FP winning over FTbl and so on. A block with none of the four set
    // gives '-'; the bookmarkStart and the unknown altChunk in the first test show up that way.
    for (const auto& block : ABlocks)
        kinds += block->FP ? 'p' : block->FTbl ? 't' : block->FSdt ? 's' : block->FCustomXml ? 'c' : '-';
    return kinds;
}

// Five body elements give five letters, "pt-p-": the bookmarkStart becomes a run-level block, and
// the unknown altChunk still takes a slot and is reported. The sectPr is kept out of the block
// list and lands in FSectPr.
TEST(WmlBlock, BodyItemsAndSection) {
    auto loaded =
        LoadBody("<w:p/><w:tbl/><w:bookmarkStart w:id=\"0\" w:name=\"x\"/><w:p/><w:altChunk r:id=\"r\"/>"
                 "<w:sectPr w:rsidR=\"0000002A\"><w:pgSz w:w=\"12240\"/></w:sectPr>");
    EXPECT_EQ(Kinds(loaded->Body().FBlockContents), "pt-p-");
    ASSERT_NE(loaded->Body().FSectPr, nullptr);
    // rsidR is read as hex, so "0000002A" is 0x2A, which is 42.
    EXPECT_EQ(loaded->Body().FSectPr->FRsidR, 42);
    // Block(2) is the bookmarkStart. Its block holds run-level elements whose range markup carries
    // the bookmark.
    EXPECT_NE(loaded->Block(2).FEG_RunLevelElts->FEG_RangeMarkupElements->FBookmarkStart, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"altChunk\""));
}

TEST(WmlBlock, ContentControlsAndCustomXmlKeepBlockOrder) {
    auto loaded =
        LoadBody("<w:sdt><w:sdtPr><w:alias w:val=\"a\"/></w:sdtPr><w:sdtContent><w:p/><w:tbl/>"
                 "<w:customXml w:uri=\"u\" w:element=\"e\"><w:customXmlPr/><w:p/><w:sdt><w:sdtContent>"
                 "<w:p/></w:sdtContent></w:sdt></w:customXml><w:p/></w:sdtContent></w:sdt>");
    const TCT_SdtBlock& sdt = *loaded->Block(0).FSdt;
    ASSERT_NE(sdt.FSdtPr, nullptr);
    // The single alias child gives a list of one, not a single pointer.
    EXPECT_EQ(sdt.FSdtPr->FAliasXpgList->Count(), 1);
    // Inside the sdt the content is p, tbl, customXml, p. The customXml's own children are kept in
    // a separate list, so they don't change this level's letters.
    EXPECT_EQ(Kinds(sdt.FSdtContent->FBlockContents), "ptcp");
    // Index 2 is the 'c' in "ptcp".
    const TCT_CustomXmlBlock& custom = *sdt.FSdtContent->FBlockContents.GetItems(2)->FCustomXml;
    EXPECT_EQ(ToUtf8(custom.FUri), "u");
    EXPECT_EQ(ToUtf8(custom.FElement), "e");
    EXPECT_NE(custom.FCustomXmlPr, nullptr);
    EXPECT_EQ(Kinds(custom.FBlockContents), "ps");
    // The sdt nested inside the customXml keeps its own one-paragraph content list, three levels
    // down from the body.
    EXPECT_EQ(Kinds(custom.FBlockContents.GetItems(1)->FSdt->FSdtContent->FBlockContents), "p");
}

// A w:hdr root has no w:document, yet its blocks are loaded into what Body() returns. On
// TDocxDocument, Body() is a pointer that can be null, unlike the reference used on LoadBody's
// result.
TEST(WmlBlock, HeaderContentLandsInTheBody) {
    auto loaded = std::make_unique<TDocxDocument>();
    loaded->LoadFromBytes(std::string("<w:hdr ") + std::string(kNs) + "><w:p/><w:p/><w:tbl/></w:hdr>");
    ASSERT_NE(loaded->Body(), nullptr);
    EXPECT_EQ(Kinds(loaded->Body()->FBlockContents), "ppt");
    // The namespace declarations added from kNs are expected among the root's attributes, so the
    // count is above zero.
    EXPECT_GT(loaded->Root()->FRootAttributes.Count(), 0);
}

// A document element with no body child still yields a non-null Document(), while Body() stays
// null.
TEST(WmlBlock, DocumentWithoutBodyHasNone) {
    TDocxDocument doc;
    doc.LoadFromBytes("<w:document xmlns:w=\"x\"/>");
    ASSERT_NE(doc.Document(), nullptr);
    EXPECT_EQ(doc.Body(), nullptr);
}

TEST(WmlBlock, AlternateContentAtBodyLevelReadsTheChoice) {
    auto loaded =
        LoadBody("<mc:AlternateContent><mc:Choice Requires=\"x\"><w:p><w:r><w:t>new</w:t></w:r></w:p>"
                 "</mc:Choice><mc:Fallback><w:p><w:r><w:t>old</w:t></w:r></w:p></mc:Fallback>"
                 "</mc:AlternateContent>");
    // The Choice's paragraph, then an item that absorbed the Fallback with its content.
    EXPECT_EQ(Kinds(loaded->Body().FBlockContents), "p-");
    // Para(0) is the Choice's paragraph, and its first content item yields the single run text
    // "new". The Fallback's "old" is absent from it.
    EXPECT_EQ(DescribeRuns(RunsOf(*loaded->Para(0).FEG_PContents.GetItems(0))),
              std::vector<std::string>{"new"});
}

// Rows: r(ow), s(dt), c(ustomXml), m(arkup); cells: c(ell), s(dt), x (custom XML).
std::string RowKinds(const TCT_RowContentXpgList& ARows) {
    std::string kinds;
    for (const auto& row : ARows)
        kinds += row->FTr                       ? 'r'
                 : row->FSdt                    ? 's'
                 : row->FCustomXml              ? 'c'
                 : row->FEG_RangeMarkupElements ? 'm'
                                                : '?';
    return kinds;
}

std::string CellKinds(const TEG_ContentCellContent& ACells) {
    std::string kinds;
    for (const auto& cell : ACells.FCells)
        kinds += cell->FTc ? 'c' : cell->FSdt ? 's' : cell->FCustomXml ? 'x' : '?';
    return kinds;
}

TEST(WmlTable, RowsKeepTheirPlaceAmongControlsAndMarkup) {
    auto loaded = LoadBody("<w:tbl><w:tblPr><w:tblW w:w=\"5000\"/><w:tblCaption w:val=\"cap\"/></w:tblPr>"
                           "<w:tblGrid><w:gridCol w:w=\"10\"/><w:gridCol w:w=\"20\"/></w:tblGrid><w:tblGrid>"
                           "<w:gridCol w:w=\"30\"/></w:tblGrid><w:tr/><w:bookmarkStart w:id=\"1\"/>"
                           "<w:sdt><w:sdtContent><w:tr/><w:tr/></w:sdtContent></w:sdt>"
                           "<w:customXml><w:sdt><w:sdtContent><w:tr/></w:sdtContent></w:sdt></w:customXml>"
                           "<w:tr/><w:permEnd w:id=\"p\"/></w:tbl>");
    const TCT_Tbl& table = *loaded->Block(0).FTbl;
    EXPECT_EQ(table.FTblPr->FTblW->FW, 5000);
    // The tblW has no w:type attribute, and the expected type is still sttwDxa.
    EXPECT_EQ(table.FTblPr->FTblW->FType, TST_TblWidth::sttwDxa);
    EXPECT_EQ(ToUtf8(table.FTblPr->FTblCaption->FVal), "cap");
    // Both tblGrid elements feed one column list: the first gives widths 10 and 20, the second
    // gives 30, so Count is 3 and item 2 has width 30.
    EXPECT_EQ(table.FTblGrid->FGridColXpgList->Count(), 3);
    EXPECT_EQ(table.FTblGrid->FGridColXpgList->GetItems(2)->FW, 30);
    // tr, bookmarkStart, sdt, customXml and tr give "rmscr". The sdt holds two rows, and the
    // customXml holds an sdt, which is why the custom row below reads "s".
    EXPECT_EQ(RowKinds(table.FRows), "rmscr");
    EXPECT_EQ(RowKinds(table.FRows.GetItems(2)->FSdt->FSdtContent->FEG_ContentRowContent.FRows), "rr");
    const TCT_CustomXmlRow& custom = *table.FRows.GetItems(3)->FCustomXml;
    EXPECT_EQ(RowKinds(custom.FEG_ContentRowContent.FRows), "s");
    // The permEnd after the last row is not a row item. It goes to the table's run-level elements
    // instead.
    EXPECT_EQ(table.FEG_RunLevelElts->FPermEndXpgList->Count(), 1);
}

TEST(WmlTable, CellsKeepTheirPlaceAmongControls) {
    auto loaded =
        LoadBody("<w:tbl><w:tr w:rsidR=\"00AB\"><w:trPr><w:trHeight w:val=\"300\" w:hRule=\"exact\"/>"
                 "<w:cantSplit/></w:trPr><w:tc><w:tcPr><w:tcW w:w=\"100\" w:type=\"pct\"/><w:gridSpan "
                 "w:val=\"2\"/><w:vMerge/><w:hMerge/></w:tcPr><w:p/><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr>"
                 "</w:tbl><w:p/></w:tc><w:sdt><w:sdtContent><w:tc/></w:sdtContent></w:sdt><w:customXml>"
                 "<w:tc/></w:customXml><w:tc/></w:tr></w:tbl>");
    const TCT_Row& row = *loaded->Block(0).FTbl->FRows.GetItems(0)->FTr;
    // rsidR "00AB" is hex, 0xAB, which is 171.
    EXPECT_EQ(row.FRsidR, 0xAB);
    EXPECT_EQ(row.FTrPr->FTrHeight->FVal, 300);
    EXPECT_EQ(row.FTrPr->FTrHeight->FHRule, TST_HeightRule::sthrExact);
    // cantSplit is reported as unknown, and the trHeight before it in the same trPr is still read.
    EXPECT_TRUE(loaded->Reported("Unknown Element \"cantSplit\""));
    // tc, sdt, customXml and tc give "csxc".
    EXPECT_EQ(CellKinds(row.FEG_ContentCellContent), "csxc");
    const TCT_Tc& cell = *row.FEG_ContentCellContent.FCells.GetItems(0)->FTc;
    EXPECT_EQ(cell.FTcPr->FTcW->FW, 100);
    EXPECT_EQ(cell.FTcPr->FTcW->FType, TST_TblWidth::sttwPct);
    EXPECT_EQ(cell.FTcPr->FGridSpan->FVal, 2);
    // A vMerge with no w:val is read as stmContinue.
    EXPECT_EQ(cell.FTcPr->FvMerge->FVal, TST_Merge::stmContinue);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"hMerge\""));
    // The nested table sits between the cell's two paragraphs, giving "ptp".
    EXPECT_EQ(Kinds(cell.FBlockContents), "ptp");
    EXPECT_EQ(
        CellKinds(row.FEG_ContentCellContent.FCells.GetItems(1)->FSdt->FSdtContent->FEG_ContentCellContent),
        "c");
    EXPECT_EQ(CellKinds(row.FEG_ContentCellContent.FCells.GetItems(2)->FCustomXml->FEG_ContentCellContent),
              "c");
}

TEST(WmlTable, CellBordersAndMergeValues) {
    auto loaded =
        LoadBody("<w:tbl><w:tr><w:tc><w:tcPr><w:tcBorders><w:tl2br w:val=\"single\"/><w:tr2bl "
                 "w:val=\"double\"/></w:tcBorders><w:vMerge w:val=\"RESTART\"/></w:tcPr></w:tc><w:tc><w:tcPr>"
                 "<w:vMerge w:foo=\"1\" w:val=\"restart\"/></w:tcPr></w:tc></w:tr></w:tbl>");
    const auto& cells = loaded->Block(0).FTbl->FRows.GetItems(0)->FTr->FEG_ContentCellContent.FCells;
    const TCT_TcPr& first = *cells.GetItems(0)->FTc->FTcPr;
    EXPECT_EQ(first.FTcBorders->FTl2br->FVal, TST_Border::stbSingle);
    EXPECT_EQ(first.FTcBorders->FTr2bl->FVal, TST_Border::stbDouble);
    // The upper-case "RESTART" still maps to stmRestart.
    EXPECT_EQ(first.FvMerge->FVal, TST_Merge::stmRestart);
    // Only the first attribute of a one-attribute element is looked at.
    EXPECT_EQ(cells.GetItems(1)->FTc->FTcPr->FvMerge->FVal, TST_Merge::stmContinue);
    // In the second cell foo comes first, so it is reported and the val after it is never read,
    // which leaves the merge at stmContinue.
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"foo\""));
}

} // namespace

namespace {

using namespace wmltest;

// The two headerReference elements give r:id and w:type in opposite orders, and both are read.
TEST(WmlSection, BodySectionProperties) {
    auto loaded = LoadBody(
        "<w:p/><w:sectPr><w:headerReference r:id=\"rId8\" w:type=\"default\"/><w:headerReference "
        "w:type=\"first\" "
        "r:id=\"rId9\"/><w:footerReference w:type=\"default\" r:id=\"rId10\"/><w:type w:val=\"nextPage\" "
        "w:other=\"x\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1800\" "
        "w:bottom=\"1440\" w:left=\"1800\" w:header=\"720\" w:footer=\"720\" "
        "w:gutter=\"0\"/><w:cols/><w:titlePg/>"
        "<w:bidi w:val=\"0\"/><w:footnotePr><w:numRestart w:val=\"eachPage\"/></w:footnotePr><w:newThing/>"
        "</w:sectPr>");
    const TCT_SectPr& section = *loaded->Body().FSectPr;
    const TEG_HdrFtrReferences& refs = section.FEG_HdrFtrReferences;
    ASSERT_EQ(refs.FHeaderReferenceXpgList->Count(), 2);
    EXPECT_EQ(refs.FHeaderReferenceXpgList->GetItems(0)->FType, TST_HdrFtr::sthfDefault);
    EXPECT_EQ(ToUtf8(refs.FHeaderReferenceXpgList->GetItems(0)->FId), "rId8");
    EXPECT_EQ(refs.FHeaderReferenceXpgList->GetItems(1)->FType, TST_HdrFtr::sthfFirst);
    EXPECT_EQ(refs.FFooterReferenceXpgList->Count(), 1);
    const TEG_SectPrContents& contents = section.FEG_SectPrContents;
    EXPECT_EQ(contents.FType->FVal, TST_SectionMark::stsmNextPage);
    EXPECT_EQ(contents.FPgSz->FW, 11906);
    EXPECT_EQ(contents.FPgSz->FH, 16838);
    // No w:orient is given, so the orientation stays stpoUnset.
    EXPECT_EQ(contents.FPgSz->FOrient, TST_PageOrientation::stpoUnset);
    EXPECT_EQ(contents.FPgMar->FLeft, 1800);
    // An empty w:cols gives FNum 1, FSpace 0 and no column list.
    EXPECT_EQ(contents.FCols->FNum, 1);
    EXPECT_EQ(contents.FCols->FSpace, 0);
    EXPECT_EQ(contents.FCols->FColXpgList, nullptr);
    // titlePg with no w:val is on, while bidi with w:val "0" below is off.
    EXPECT_TRUE(contents.FTitlePg->IsOn());
    EXPECT_FALSE(contents.FBidi->IsOn());
    EXPECT_EQ(contents.FFootnotePr->FEG_FtnEdnNumProps.FNumRestart->FVal, TST_RestartNumber::strnEachPage);
    // Only the unknown element is reported; the attribute after w:type's first is not looked at.
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Element \"newThing\""});
}

} // namespace

namespace {

using namespace wmltest;

TEST(WmlTable, LookAndConditionalFormatting) {
    auto loaded =
        LoadBody("<w:tbl><w:tblPr><w:tblLook w:val=\"04A0\" w:firstRow=\"1\"/></w:tblPr><w:tr><w:trPr>"
                 "<w:cnfStyle w:firstRow=\"1\" w:val=\"100000000000\"/></w:trPr></w:tr></w:tbl><w:tbl>"
                 "<w:tblPr><w:tblLook w:firstRow=\"1\" w:val=\"04A0\"/></w:tblPr></w:tbl>");
    const TCT_Tbl& first = *loaded->Block(0).FTbl;
    // tblLook's w:val is hex: 0x04A0 is 1184. Here w:val comes first, so it is read and the
    // firstRow after it is never looked at.
    EXPECT_EQ(first.FTblPr->FTblLook->FVal, 1184);
    // cnfStyle lists firstRow before w:val, so w:val is not read and FVal stays empty.
    EXPECT_TRUE(first.FRows.GetItems(0)->FTr->FTrPr->FCnfStyle->FVal.empty());
    // The second table also lists firstRow first, which leaves tblLook at kXpgUnsetHex.
    EXPECT_EQ(loaded->Block(1).FTbl->FTblPr->FTblLook->FVal, kXpgUnsetHex);
    // One report from the cnfStyle and one from the second tblLook, both of which put firstRow
    // first. The first tblLook's trailing firstRow raises none.
    EXPECT_EQ(loaded->Reports, (std::vector<std::string>{"Row 0: Unknown Attribute \"firstRow\"",
                                                         "Row 0: Unknown Attribute \"firstRow\""}));
}

TEST(WmlBlock, OtherTopElementIsAbsorbed) {
    TDocxDocument doc;
    std::vector<std::string> reports;
    // Hooked up before LoadFromBytes, so reports raised while loading are gathered.
    CollectReports(doc, reports);
    doc.LoadFromBytes("<w:glossaryDocument><w:docParts><w:docPart/></w:docParts></w:glossaryDocument>");
    EXPECT_EQ(doc.Body(), nullptr);
    // The whole glossaryDocument element is absorbed under one report, and no body is made.
    EXPECT_EQ(reports.front(), "Row 0: Unknown Element \"glossaryDocument\"");
}

} // namespace
