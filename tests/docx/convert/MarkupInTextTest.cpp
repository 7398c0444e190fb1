// A processing instruction, comment or CDATA section inside a run's text leaves the text on both of its
// sides to the run, in the body, the notes, the headers and the text boxes.
#include <gtest/gtest.h>

#include "component/model/flow/DvkLogParas.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/HeapInUse.h"
#include "tests/fixtures/MarkupInText.h"
#include "tests/fixtures/PeakMemory.h"

using namespace qs_test;

namespace {

// One run whose text is AText; its wrapper is a hyperlink.
std::string RunOf(const TMarkupShape& AShape, const std::string& AMarkup) {
    const std::string open = "<w:r><w:t xml:space=\"preserve\">";
    const std::string close = "</w:t></w:r>";
    return open +
           AShape.Make(AMarkup, close + "<w:hyperlink w:anchor=\"a\">" + open,
                       close + "</w:hyperlink>" + open) +
           close;
}

int64_t Words(const TDvkLogDocEditor* ADoc) {
    return ADoc ? CountParasWords(ADoc->Paras()) : -1;
}

TEST(MarkupInText, TheTextOnBothSidesIsTheRunsInEveryFlow) {
    for (const std::string& markup : kMarkupInText)
        for (const TMarkupShape& shape : MarkupShapes()) {
            SCOPED_TRACE(markup + " " + shape.Name);
            const std::string para = P(RunOf(shape, markup));
            DocxParts parts;
            AddPart(parts, "rIdN", "footnotes", "footnotes.xml",
                    Wrap("footnotes", "<w:footnote w:id=\"1\">" + para + "</w:footnote>"));
            AddPart(parts, "rIdH", "header", "header1.xml", Wrap("hdr", para));
            parts.body = para +
                         P("<w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r><w:pict><v:rect "
                           "style=\"width:10pt\"><v:textbox><w:txbxContent>" +
                           para + "</w:txbxContent></v:textbox></v:rect></w:pict></w:r>") +
                         "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>";
            auto loaded = LoadPackage(parts.Bytes());
            EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 2);
            EXPECT_EQ(Words(loaded->Doc.Footnotes()), 2);
            EXPECT_EQ(Words(loaded->Doc.Headers()->Default_()), 2);
            ASSERT_EQ(loaded->Doc.TextBoxes()->Count(), 1);
            EXPECT_EQ(Words(loaded->Doc.TextBoxes()->GetItems(0)), 2);
        }
}

// A long text joined around a processing instruction, a comment or a CDATA section takes what the same
// text alone takes: it is joined where it stands, not copied.
TEST(MarkupInText, ALongTextJoinedAroundMarkupTakesWhatThePlainTextTakes) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the sanitizers swell the memory of every load";
    const std::string text = qs_test::LongText("plain words of a long page ", 16u << 20);
    const auto peakOf = [&](const std::string& AMarkup) {
        DocxParts parts;
        parts.body = P("<w:r><w:t>" + AMarkup + text + "</w:t></w:r>");
        TXpgMemoryStream stream(parts.Bytes()); // held before the measure, as a file on disk would be
        return qs_test::PeakBytesOf([&] {
            TLoaded loaded;
            TDvkReadDOCX reader(&loaded.Doc);
            reader.LoadFromStream(stream);
        });
    };
    const size_t plain = peakOf("");
    for (const std::string& markup : kMarkupInText)
        EXPECT_LT(peakOf(markup), plain + text.size() / 4) << markup << ": the plain text peaks at " << plain;
}

} // namespace
