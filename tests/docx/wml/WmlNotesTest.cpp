// Notes and comments parts: one object per note or comment, each with its own body.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/docx/wml/WmlTestSupport.h"
#include "tests/fixtures/HeapInUse.h"

namespace {

using namespace wmltest;
using qs_test::HeapInUse;

std::unique_ptr<TDocxDocument> LoadPart(const std::string& AXml, std::vector<std::string>& AReports) {
    auto doc = std::make_unique<TDocxDocument>();
    CollectReports(*doc, AReports);
    doc->LoadFromBytes(AXml);
    return doc;
}

TEST(WmlNotes, FootnotesWithTypesAndIds) {
    std::vector<std::string> reports;
    auto doc =
        LoadPart(std::string("<w:footnotes ") + std::string(kNs) +
                     "><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p/></w:footnote><w:footnote "
                     "w:type=\"continuationNotice\" w:id=\"12a\"/><w:footnote w:id=\"2\" w:type=\"other\">"
                     "<w:p><w:r><w:t>note</w:t></w:r></w:p><w:tbl/></w:footnote><w:footnote/></w:footnotes>",
                 reports);
    ASSERT_NE(doc->Footnotes(), nullptr);
    EXPECT_EQ(doc->Endnotes(), nullptr);
    const TCT_Footnotes& notes = *doc->Footnotes();
    ASSERT_EQ(notes.Count(), 4);
    EXPECT_EQ(notes.GetItems(0)->FType, TST_FootnoteType::stftSeparator);
    EXPECT_EQ(notes.GetItems(0)->FId, -1);
    EXPECT_EQ(notes.GetItems(1)->FType, TST_FootnoteType::stftContinuationNotice);
    EXPECT_EQ(notes.GetItems(1)->FId, -1);
    EXPECT_EQ(notes.GetItems(1)->FBody, nullptr);
    EXPECT_EQ(notes.GetItems(2)->FId, 2);
    EXPECT_EQ(notes.GetItems(2)->FType, TST_FootnoteType::stftNormal);
    EXPECT_EQ(notes.GetItems(2)->FBody->FBlockContents.Count(), 2);
    EXPECT_EQ(notes.GetItems(3)->FId, -1);
    // The top element is reported, and the type that does not convert; an id that is no number is -1.
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "Row 0: Unknown Element \"footnotes\"");
}

TEST(WmlNotes, EndnotesAndComments) {
    std::vector<std::string> reports;
    auto endnotes = LoadPart("<w:endnotes><w:endnote w:id=\"1\"><w:p/></w:endnote></w:endnotes>", reports);
    ASSERT_NE(endnotes->Endnotes(), nullptr);
    EXPECT_EQ(endnotes->Endnotes()->GetItems(0)->FId, 1);

    auto comments =
        LoadPart("<w:comments><w:comment w:id=\"4\" w:author=\"Ann\" w:initials=\"A\" "
                 "w:date=\"2020-01-01T00:00:00Z\"><w:p><w:r><w:foo/><w:t>c</w:t></w:r></w:p></w:comment>"
                 "<w:comment/><w:comment w:id=\"12a\"/></w:comments>",
                 reports);
    const TCT_Comments& list = *comments->Comments();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItems(0)->FId, 4);
    EXPECT_EQ(ToUtf8(list.GetItems(0)->FAuthor), "Ann");
    EXPECT_EQ(ToUtf8(list.GetItems(0)->FInitials), "A");
    EXPECT_EQ(list.GetItems(0)->FBody->FBlockContents.Count(), 1);
    EXPECT_EQ(list.GetItems(1)->FId, 0);
    EXPECT_EQ(list.GetItems(2)->FId, -1);
    EXPECT_NE(std::find(reports.begin(), reports.end(), "Row 0: Unknown Element \"foo\""), reports.end());
}

// The heap that AXml's part holds once loaded.
size_t HeapOfPart(const std::string& AXml) {
    const size_t before = HeapInUse();
    auto doc = std::make_unique<TDocxDocument>();
    doc->LoadFromBytes(AXml);
    const size_t after = HeapInUse();
    return after > before ? after - before : 0;
}

// A notes part holds its notes packed as a body holds its blocks: a note takes no memory of its own
// beyond what its blocks need, however many notes there are, and each can be given back once read.
TEST(WmlNotes, ManyNotesTakeTheMemoryOfTheirBlocks) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    constexpr int kNotes = 4000;
    const std::string para = "<w:p><w:r><w:t>a few words of a note</w:t></w:r></w:p>";
    std::string notes = std::string("<w:footnotes ") + std::string(kNs) + ">";
    std::string body = std::string("<w:document ") + std::string(kNs) + "><w:body>";
    for (int i = 1; i <= kNotes; ++i) {
        notes += "<w:footnote w:id=\"" + std::to_string(i) + "\">" + para + "</w:footnote>";
        body += para;
    }
    notes += "</w:footnotes>";
    body += "</w:body></w:document>";
    const size_t bodyHeap = HeapOfPart(body);
    const size_t notesHeap = HeapOfPart(notes);
    EXPECT_LT(notesHeap, 2 * bodyHeap)
        << notesHeap << " bytes for the notes, " << bodyHeap << " for the body";

    std::vector<std::string> reports;
    auto doc = LoadPart(notes, reports);
    TCT_Footnotes& list = *doc->Footnotes();
    const size_t loaded = HeapInUse();
    for (int i = 0; i < list.Count(); ++i) {
        xpg::TReleased<TCT_Footnote> note = list.Release(i);
        EXPECT_EQ(note->FId, i + 1);
        EXPECT_EQ(note->FBody->FBlockContents.Count(), 1);
    }
    // What the tree took beyond the part's own bytes.
    const size_t tree = notesHeap > notes.size() ? notesHeap - notes.size() : 0;
    EXPECT_LT(HeapInUse(), loaded - tree / 2) << "released notes give their memory back";
}

} // namespace
