// Drawings add no words: a document counts part by part as the same document with every w:drawing
// removed, for real documents that hold drawings and for made ones with inline and anchored pictures,
// text boxes, groups and charts inside mc:AlternateContent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "component/docx/xml/zip/ZipArchive.h"
#include "component/model/core/DvkPropObjects.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/PartWords.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

// AXml without its w:drawing elements (they never nest).
std::string WithoutDrawings(std::string_view AXml) {
    std::string out;
    size_t from = 0;
    for (size_t at = AXml.find("<w:drawing"); at != std::string_view::npos;
         at = AXml.find("<w:drawing", at + 1)) {
        // "<w:drawing" is 10 characters, so this is the character right after the name. Only '>',
        // '/' or a space ends the name; "<w:drawingGrid/>" gives 'G' and is kept.
        const char next = at + 10 < AXml.size() ? AXml[at + 10] : '\0';
        if (next != '>' && next != '/' && next != ' ') continue; // another element, such as w:drawingGrid
        const size_t tagEnd = AXml.find('>', at);
        // An unterminated start tag stops the scan. Everything from `from` on is then copied
        // unchanged by the append after the loop.
        if (tagEnd == std::string_view::npos) break;
        size_t end = tagEnd + 1;
        // A start tag ending in "/>" is a whole element. Otherwise the element runs to the next
        // "</w:drawing>", and 12 is the length of that close tag.
        if (AXml[tagEnd - 1] != '/') {
            const size_t close = AXml.find("</w:drawing>", tagEnd);
            if (close == std::string_view::npos) break;
            end = close + 12;
        }
        // Copies the text between the previous removed element and this one, then resumes copying
        // after the removed element.
        out.append(AXml.substr(from, at - from));
        from = end;
        // The loop's find starts at at + 1, so setting at to end - 1 makes the next search begin
        // exactly at end.
        at = end - 1;
    }
    out.append(AXml.substr(from));
    return out;
}

// The package with every w:drawing removed from its parts.
std::string RepackWithoutDrawings(const std::string& ADocx) {
    zip::ZipArchive archive;
    archive.Open(ADocx);
    StoredZip out;
    // Every entry is copied in order under its raw name. Only names ending in ".xml" are stripped,
    // so ".rels" files and media keep their bytes.
    for (size_t i = 0; i < archive.Count(); ++i) {
        const std::string name = archive.Entry(i).RawName;
        const std::string bytes(archive.Extract(i).View());
        out.Add(name, name.ends_with(".xml") ? WithoutDrawings(bytes) : bytes);
    }
    return out.Bytes();
}

int CountDrawings(const std::string& ADocx) {
    zip::ZipArchive archive;
    archive.Open(ADocx);
    int count = 0;
    for (size_t i = 0; i < archive.Count(); ++i) {
        const std::string bytes(archive.Extract(i).View());
        // Counts only the exact text "<w:drawing>". A w:drawing written with attributes or as
        // "<w:drawing/>" is not counted here, even though WithoutDrawings removes it.
        for (size_t at = bytes.find("<w:drawing>"); at != std::string::npos;
             at = bytes.find("<w:drawing>", at + 1))
            ++count;
    }
    return count;
}

// Every paragraph style a document uses, as the style that parts are split by.
std::set<UString> UsedStyles(const TDvkLogDocEditor& ADoc) {
    // Heading1 is always present, so a document with no paragraph styles is still split at least
    // one way. The set also drops repeated styles.
    std::set<UString> styles{u"Heading1"};
    for (int32_t i = 0; i < ADoc.Paras().Count(); ++i) {
        const TDvkLogParaItem& item = *ADoc.Paras().GetItems(i);
        // Only paragraphs are looked at, so styles used only inside table cells are not added.
        if (!item.IsPara()) continue;
        const auto& para = static_cast<const TDvkLogPara&>(item);
        if (para.PAPX() && para.PAPX()->GetStyle()) styles.insert(para.PAPX()->GetStyle()->StyleName());
    }
    return styles;
}

void ExpectSameCountsWithoutDrawings(const std::string& ADocx) {
    auto with = LoadPackage(ADocx);
    auto without = LoadPackage(RepackWithoutDrawings(ADocx));
    // For each style, the part list, the heading count and the total must all match between the
    // package with drawings and the package without.
    for (const UString& style : UsedStyles(with->Doc)) {
        SCOPED_TRACE(ToUtf8(style));
        const TPartWords a = CountPartWords(with->Doc.Paras(), style);
        const TPartWords b = CountPartWords(without->Doc.Paras(), style);
        EXPECT_EQ(a.Parts, b.Parts);
        EXPECT_EQ(a.Headings, b.Headings);
        EXPECT_EQ(a.Total, b.Total);
    }
    // The visible text of each body item, tables included, must also match item for item.
    EXPECT_EQ(ItemTexts(with->Doc), ItemTexts(without->Doc));
}

TEST(DrawingInvariant, WithoutWDrawingTheRemoverLeavesTheRest) {
    // Traces each remover case: the drawingGrid element stays, the nested w:drawing with its child
    // goes, and the self-closing w:drawing goes.
    EXPECT_EQ(WithoutDrawings("<w:p><w:drawingGrid/><w:r><w:drawing><x/></w:drawing><w:t>a</w:t></w:r>"
                              "<w:drawing/></w:p>"),
              "<w:p><w:drawingGrid/><w:r><w:t>a</w:t></w:r></w:p>");
}

TEST(DrawingInvariant, RealDocumentsWithDrawings) {
    const fs::path folder = CorpusPath("docx/real");
    QS_SKIP_WITHOUT_CORPUS(folder);
    int withDrawings = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".docx") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string docx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Documents with no bare "<w:drawing>" start tag are skipped, since removing drawings
        // would leave them unchanged.
        if (CountDrawings(docx) == 0) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++withDrawings;
        ExpectSameCountsWithoutDrawings(docx);
    }
    EXPECT_GT(withDrawings, 0);
}

// An anchored drawing shell around AGraphic. AWrap is placed before wp:docPr and defaults to
// square wrapping, so most callers get a non-inline anchor.
std::string AnchoredXml(const std::string& AGraphic,
                        const std::string& AWrap = "<wp:wrapSquare wrapText=\"bothSides\"/>") {
    return "<w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
           "relativeHeight=\"1\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
           "allowOverlap=\"1\"><wp:simplePos "
           "x=\"0\" y=\"0\"/><wp:positionH "
           "relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
           "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent "
           "cx=\"914400\" cy=\"914400\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" +
           AWrap + "<wp:docPr id=\"9\" name=\"Shape 9\"/><wp:cNvGraphicFramePr/>" + AGraphic +
           "</wp:anchor></w:drawing>";
}

// A run whose Choice branch requires "wps". Passing an empty AFallback leaves an empty mc:Fallback
// element.
std::string AlternateContent(const std::string& AChoice, const std::string& AFallback) {
    return "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">" + AChoice + "</mc:Choice><mc:Fallback>" +
           AFallback + "</mc:Fallback></mc:AlternateContent></w:r>";
}

TEST(DrawingInvariant, MadeDocumentsWithEveryKindOfDrawing) {
    const std::string textBox =
        "<wps:wsp><wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1\" "
        "cy=\"1\"/>"
        "</a:xfrm><a:prstGeom "
        "prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r>"
        "<w:t>text box words here</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
    // The same text-box words written as a w:pict fallback. It holds no w:drawing, so the remover
    // leaves it in both packages.
    const std::string vmlBox =
        "<w:pict><v:shape style=\"width:72pt;height:72pt\"><v:textbox><w:txbxContent><w:p>"
        "<w:r><w:t>text box words here</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
        "</w:pict>";
    const std::string group =
        "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr/>" + PicXml("rIdImg", 3, 914400, 914400) +
        "<wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>grouped words</w:t></w:r></w:p>"
        "</w:txbxContent></wps:txbx></wps:wsp>" +
        PicXml("rIdImg", 4, 1, 1) + "</wpg:wgp>";
    const std::string chart = "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                              "r:id=\"rIdChart\"/>";
    const std::string heading = "<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>";
    DocxParts parts;
    parts.styles =
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/></w:style>";
    // Seven drawings are written: three through InlinePictureRun, three through AnchoredXml
    // (picture, text box and group) and the inline chart. There is also a w:pict fallback, and a
    // table cell with a picture.
    parts.body =
        P(heading + R("Chapter ") + InlinePictureRun("rIdImg", 1) + R("One")) +
        P(R("Some words ") + InlinePictureRun("rIdImg", 2, 914400, 914400, 5400000) +
          R(" around a picture.")) +
        P(R("Anchored") + "<w:r>" +
          AnchoredXml(GraphicXml(kPictureUri, PicXml("rIdImg", 5, 914400, 914400))) + "</w:r>" +
          R(" picture.")) +
        P(R("A text box") +
          AlternateContent(AnchoredXml(GraphicXml(
                               "http://schemas.microsoft.com/office/word/2010/wordprocessingShape", textBox)),
                           vmlBox) +
          R(" in alternate content.")) +
        P(heading + R("Chapter Two")) +
        P(R("A group") +
          AlternateContent(AnchoredXml(GraphicXml(
                               "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup", group)),
                           "") +
          R(" and a chart") +
          AlternateContent("<w:drawing><wp:inline>" +
                               GraphicXml("http://schemas.openxmlformats.org/drawingml/2006/chart", chart) +
                               "</wp:inline></w:drawing>",
                           "") +
          R(" end.")) +
        "<w:tbl><w:tr><w:tc><w:p>" + InlinePictureRun("rIdImg", 6) + R("cell words") +
        "</w:p></w:tc></w:tr></w:tbl>";
    AddImagePart(parts, "rIdImg", "image1.png");
    const std::string docx = parts.Bytes();
    // ASSERT, so the comparison never runs on a package whose drawings the count does not see,
    // which would make the check pass trivially.
    ASSERT_GE(CountDrawings(docx), 7);
    ExpectSameCountsWithoutDrawings(docx);

    auto loaded = LoadPackage(docx);
    const TPartWords counted = CountPartWords(loaded->Doc.Paras(), u"Heading1");
    EXPECT_EQ(counted.Headings, 2);
    ASSERT_EQ(counted.Parts.size(), 2u);
    // The heading is "Chapter " + inline picture + "One". Its part name comes out as "Chapter
    // One", so the picture between the runs contributes no characters.
    EXPECT_EQ(counted.Parts[0].first, "Chapter One");
}

} // namespace
