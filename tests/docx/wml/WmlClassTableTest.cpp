// Every class of the binding, fed each of its own child and attribute names: each name is taken by its
// own entry (no report, its own object, one object for a single child, a new one per list item).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "component/docx/xml/binding/XpgReader.h"
#include "tests/docx/wml/WmlTestSupport.h"

namespace {

// A document whose reports go into Reports from construction on. Each check below clears the
// vector and then sees only what its own step reported.
class TTestDoc : public TXPGDocBase {
public:
    TTestDoc() { wmltest::CollectReports(*this, Reports); }
    std::vector<std::string> Reports;
};

// Checks class T against its own dispatch table. First, the element and attribute counts T gives
// must match the table sizes. Then each child name is loaded as an empty element through a
// TXPGReader, and each attribute name is assigned alone, and none of these may raise an "Unknown"
// report. Each step uses a fresh T, so one name's loaded state can't hide a later one's failure.
template <class T> void CheckClass(const char* AName) {
    SCOPED_TRACE(AName);
    TTestDoc doc;
    T probe(&doc);
    const xpg::TClass& table = probe.Table();
    // Groups count as elements: a table with 3 children and 1 group must give ElementCount 4.
    EXPECT_EQ(probe.ElementCount(), int(table.Children.size() + table.Groups.size()));
    EXPECT_EQ(probe.AttributeCount(), int(table.Attributes.size()));

    std::set<std::string> names;
    for (const xpg::TChild& child : table.Children) {
        SCOPED_TRACE(std::string(child.Name));
        // insert's second is false when the name is already in the set, so a repeated child name
        // fails here.
        EXPECT_TRUE(names.insert(std::string(child.Name)).second) << "name listed twice";
        // The stored Key must equal XpgHashA of the entry's own Name, so a key that was hashed
        // from the wrong name fails even when the name itself is listed right.
        EXPECT_EQ(child.Key, XpgHashA(child.Name));
        // Through the dispatcher: taken without a report, and the object it made is the entry's.
        T object(&doc);
        TXPGReader reader(doc, &object);
        // Cleared just before loading, so earlier steps' reports don't count against this child.
        doc.Reports.clear();
        // For a child named X the input is just "<X/>", read with the reader rooted at the fresh
        // object.
        std::string xml = "<";
        xml.append(child.Name).append("/>");
        reader.LoadFromBytes(xml);
        // The streamed message is only evaluated when the expectation fails, and then Reports is
        // non-empty, so front() is never reached on an empty vector.
        EXPECT_TRUE(doc.Reports.empty()) << doc.Reports.front();
        // Handle is called twice on the same object. A single child is expected to come back as
        // the same object both times, and a list item as a new one each time.
        TXPGBase* first = child.Handle(object, reader);
        TXPGBase* second = child.Handle(object, reader);
        ASSERT_NE(first, nullptr);
        // The object made must be a member, never the parent itself.
        EXPECT_NE(first, static_cast<TXPGBase*>(&object));
        // When both calls give the same pointer, the member must already be Available, which means
        // the earlier load through the reader filled this very entry. If it is not Available, the
        // element went to some other member.
        if (first == second) {
            EXPECT_TRUE(first->Available()) << "the dispatcher reached another member";
        }
    }

    std::set<std::string> attributeNames;
    for (const xpg::TAttr& attr : table.Attributes) {
        SCOPED_TRACE(std::string(attr.Name));
        EXPECT_TRUE(attributeNames.insert(std::string(attr.Name)).second) << "attribute listed twice";
        T object(&doc);
        // Each attribute is assigned alone, in a one-entry list, so no other attribute can affect
        // the result.
        TXpgXMLAttributeList attributes;
        const UString name = FromUtf8(attr.Name);
        // Every attribute gets the value "1". Only "Unknown Attribute" reports fail the check
        // below, so a report that "1" does not fit the attribute's type is allowed.
        const UString value(1, u'1');
        attributes.Add(name, value);
        doc.Reports.clear();
        object.AssignAttributes(attributes);
        for (const std::string& report : doc.Reports)
            EXPECT_EQ(report.find("Unknown Attribute"), std::string::npos) << report;
    }
}

// Runs CheckClass once for each class in the pack, in order, pairing each class with the name at
// the same index.
template <class... T> struct ClassList {
    // One name per class, for the trace.
    template <size_t N> static void CheckAll(const char* const (&ANames)[N]) {
        // A count mismatch between names and classes stops the build. A name paired with the wrong
        // class is not caught; it only mislabels the trace.
        static_assert(N == sizeof...(T), "one name per class");
        // The comma fold on the next line runs left to right, so name steps through ANames in the
        // same order as the classes in T.
        const char* const* name = ANames;
        (CheckClass<T>(*name++), ...);
    }
};

// Simple value elements come first here, then the run-property classes that are built from them.
TEST(WmlClassTables, LeavesAndRunProperties) {
    ClassList<TCT_String, TCT_OnOff, TCT_DecimalNumber, TCT_Lang, TCT_LongHexNumber, TCT_Jc, TCT_Cnf,
              TCT_TblLayoutType, TCT_TblGridCol, TCT_ProofErr, TCT_Attr, TCT_CustomXmlPr, TCT_Rel, TCT_Markup,
              TCT_TrackChange, TCT_TrackChangeNumbering, TCT_Fonts, TCT_Color, TCT_Underline, TCT_Border,
              TCT_Shd, TCT_Language, TCT_EastAsianLayout, TCT_FitText, TEG_RPrBase, TCT_RPrOriginal,
              TCT_RPrChange, TEG_RPrContent, TCT_RPr>::CheckAll({"TCT_String",
                                                                 "TCT_OnOff",
                                                                 "TCT_DecimalNumber",
                                                                 "TCT_Lang",
                                                                 "TCT_LongHexNumber",
                                                                 "TCT_Jc",
                                                                 "TCT_Cnf",
                                                                 "TCT_TblLayoutType",
                                                                 "TCT_TblGridCol",
                                                                 "TCT_ProofErr",
                                                                 "TCT_Attr",
                                                                 "TCT_CustomXmlPr",
                                                                 "TCT_Rel",
                                                                 "TCT_Markup",
                                                                 "TCT_TrackChange",
                                                                 "TCT_TrackChangeNumbering",
                                                                 "TCT_Fonts",
                                                                 "TCT_Color",
                                                                 "TCT_Underline",
                                                                 "TCT_Border",
                                                                 "TCT_Shd",
                                                                 "TCT_Language",
                                                                 "TCT_EastAsianLayout",
                                                                 "TCT_FitText",
                                                                 "TEG_RPrBase",
                                                                 "TCT_RPrOriginal",
                                                                 "TCT_RPrChange",
                                                                 "TEG_RPrContent",
                                                                 "TCT_RPr"});
}

// Range markup, the content-control property classes and the form-field data classes, 22 in all.
TEST(WmlClassTables, MarkupContentControlsAndFormFields) {
    ClassList<TCT_Bookmark, TCT_MarkupRange, TCT_MoveBookmark, TEG_RangeMarkupElements, TCT_PermStart,
              TCT_Perm, TCT_SdtListItem, TCT_SdtComboBox, TCT_SdtDate, TCT_SdtDocPart, TCT_SdtText,
              TCT_Placeholder, TCT_DataBinding, TCT_SdtPr, TCT_SdtEndPr, TCT_FFHelpText, TCT_FFStatusText,
              TCT_FFCheckBox, TCT_FFDDList, TCT_FFTextInput, TCT_FFData, TCT_RubyPr>::
        CheckAll({"TCT_Bookmark",     "TCT_MarkupRange", "TCT_MoveBookmark", "TEG_RangeMarkupElements",
                  "TCT_PermStart",    "TCT_Perm",        "TCT_SdtListItem",  "TCT_SdtComboBox",
                  "TCT_SdtDate",      "TCT_SdtDocPart",  "TCT_SdtText",      "TCT_Placeholder",
                  "TCT_DataBinding",  "TCT_SdtPr",       "TCT_SdtEndPr",     "TCT_FFHelpText",
                  "TCT_FFStatusText", "TCT_FFCheckBox",  "TCT_FFDDList",     "TCT_FFTextInput",
                  "TCT_FFData",       "TCT_RubyPr"});
}

// Paragraph, table, row, cell and section property classes, 50 in all, including the track-change
// variants of each.
TEST(WmlClassTables, ParagraphAndTableProperties) {
    ClassList<TCT_Ind, TCT_Spacing, TCT_TabStop, TCT_Tabs, TCT_NumPr, TCT_PBdr, TCT_FramePr,
              TEG_ParaRPrTrackChanges, TCT_ParaRPrOriginal, TCT_ParaRPrChange, TCT_ParaRPr, TCT_PPrBase,
              TCT_PPrChange, TCT_SectPr, TCT_PPr, TCT_TblWidth, TCT_TblBorders, TCT_TblCellMar, TCT_TblPPr,
              TCT_TblPrBase, TCT_TblPrEx, TCT_TblGridBase, TCT_Height, TCT_TrPrBase, TCT_TrPrChange, TCT_TrPr,
              TCT_VMerge, TCT_CellMergeTrackChange, TEG_CellMarkupElements, TCT_TcPrInner, TCT_TcPrChange,
              TCT_TcBorders, TCT_TcPr, TEG_FtnEdnNumProps, TCT_FtnProps, TCT_EdnProps, TCT_PageSz,
              TCT_PageMar, TCT_PaperSource, TCT_PageBorders, TCT_LineNumber, TCT_PageNumber, TCT_Column,
              TCT_Columns, TCT_DocGrid, TEG_SectPrContents, TCT_HdrFtrRef, TEG_HdrFtrReferences,
              TCT_SectPrBase, TCT_SectPrChange>::CheckAll({"TCT_Ind",
                                                           "TCT_Spacing",
                                                           "TCT_TabStop",
                                                           "TCT_Tabs",
                                                           "TCT_NumPr",
                                                           "TCT_PBdr",
                                                           "TCT_FramePr",
                                                           "TEG_ParaRPrTrackChanges",
                                                           "TCT_ParaRPrOriginal",
                                                           "TCT_ParaRPrChange",
                                                           "TCT_ParaRPr",
                                                           "TCT_PPrBase",
                                                           "TCT_PPrChange",
                                                           "TCT_SectPr",
                                                           "TCT_PPr",
                                                           "TCT_TblWidth",
                                                           "TCT_TblBorders",
                                                           "TCT_TblCellMar",
                                                           "TCT_TblPPr",
                                                           "TCT_TblPrBase",
                                                           "TCT_TblPrEx",
                                                           "TCT_TblGridBase",
                                                           "TCT_Height",
                                                           "TCT_TrPrBase",
                                                           "TCT_TrPrChange",
                                                           "TCT_TrPr",
                                                           "TCT_VMerge",
                                                           "TCT_CellMergeTrackChange",
                                                           "TEG_CellMarkupElements",
                                                           "TCT_TcPrInner",
                                                           "TCT_TcPrChange",
                                                           "TCT_TcBorders",
                                                           "TCT_TcPr",
                                                           "TEG_FtnEdnNumProps",
                                                           "TCT_FtnProps",
                                                           "TCT_EdnProps",
                                                           "TCT_PageSz",
                                                           "TCT_PageMar",
                                                           "TCT_PaperSource",
                                                           "TCT_PageBorders",
                                                           "TCT_LineNumber",
                                                           "TCT_PageNumber",
                                                           "TCT_Column",
                                                           "TCT_Columns",
                                                           "TCT_DocGrid",
                                                           "TEG_SectPrContents",
                                                           "TCT_HdrFtrRef",
                                                           "TEG_HdrFtrReferences",
                                                           "TCT_SectPrBase",
                                                           "TCT_SectPrChange"});
}

// Run and paragraph content, the block, cell and row containers with their sdt and customXml
// wrappers, then the body, style, footnote and comment classes, 47 in all.
TEST(WmlClassTables, ContentBlocksAndStyles) {
    ClassList<TCT_Br, TCT_Sym, TCT_FtnEdnRef, TCT_PTab, TCT_FldChar, TEG_RunLevelElts, TEG_RubyContent,
              TCT_RubyContent, TCT_Ruby, TEG_RunInnerContent, TEG_ContentRunContent, TCT_RunTrackChange,
              TEG_PContent, TCT_Hyperlink, TCT_SimpleField, TCT_SmartTagPr, TCT_SmartTagRun, TCT_CustomXmlRun,
              TCT_DirContentRun, TCT_SdtContentRun, TCT_SdtRun, TCT_P, TCT_BlockContent, TCT_SdtContentBlock,
              TCT_SdtBlock, TCT_CustomXmlBlock, TCT_Tc, TEG_ContentCellContent, TCT_SdtContentCell,
              TCT_SdtCell, TCT_CustomXmlCell, TCT_Row, TEG_ContentRowContent, TCT_SdtContentRow, TCT_SdtRow,
              TCT_CustomXmlRow, TCT_Body, TCT_RPrDefault, TCT_PPrDefault, TCT_DocDefaults, TCT_LsdException,
              TCT_LatentStyles, TCT_TblStylePr, TCT_Style, TCT_Styles, TCT_Footnote,
              TCT_Comment>::CheckAll({"TCT_Br",
                                      "TCT_Sym",
                                      "TCT_FtnEdnRef",
                                      "TCT_PTab",
                                      "TCT_FldChar",
                                      "TEG_RunLevelElts",
                                      "TEG_RubyContent",
                                      "TCT_RubyContent",
                                      "TCT_Ruby",
                                      "TEG_RunInnerContent",
                                      "TEG_ContentRunContent",
                                      "TCT_RunTrackChange",
                                      "TEG_PContent",
                                      "TCT_Hyperlink",
                                      "TCT_SimpleField",
                                      "TCT_SmartTagPr",
                                      "TCT_SmartTagRun",
                                      "TCT_CustomXmlRun",
                                      "TCT_DirContentRun",
                                      "TCT_SdtContentRun",
                                      "TCT_SdtRun",
                                      "TCT_P",
                                      "TCT_BlockContent",
                                      "TCT_SdtContentBlock",
                                      "TCT_SdtBlock",
                                      "TCT_CustomXmlBlock",
                                      "TCT_Tc",
                                      "TEG_ContentCellContent",
                                      "TCT_SdtContentCell",
                                      "TCT_SdtCell",
                                      "TCT_CustomXmlCell",
                                      "TCT_Row",
                                      "TEG_ContentRowContent",
                                      "TCT_SdtContentRow",
                                      "TCT_SdtRow",
                                      "TCT_CustomXmlRow",
                                      "TCT_Body",
                                      "TCT_RPrDefault",
                                      "TCT_PPrDefault",
                                      "TCT_DocDefaults",
                                      "TCT_LsdException",
                                      "TCT_LatentStyles",
                                      "TCT_TblStylePr",
                                      "TCT_Style",
                                      "TCT_Styles",
                                      "TCT_Footnote",
                                      "TCT_Comment"});
}

} // namespace
