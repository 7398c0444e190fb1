// Everything outside the body: sections, headers and footers, notes, comments and document properties.
// Their text reaches sub-documents and comment objects, never the body's paragraph list.
#include <gtest/gtest.h>

#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkLogParas.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/FlowChecks.h"

using namespace qs_test;

namespace {

// Registers a header part under relationship AId, stored as AId + ".xml" with AInner wrapped in an
// hdr root. Its own relationships therefore belong in word/_rels/AId.xml.rels, which the picture
// tests rely on.
void AddHeader(DocxParts& AParts, const std::string& AId, const std::string& AInner) {
    AddPart(AParts, AId, "header", AId + ".xml", Wrap("hdr", AInner));
}

// Builds one headerReference that ties a slot type to a relationship id.
std::string HeaderRef(const std::string& AType, const std::string& AId) {
    return "<w:headerReference w:type=\"" + AType + "\" r:id=\"" + AId + "\"/>";
}

std::string SectPr(const std::string& AInner) {
    return "<w:sectPr>" + AInner + "</w:sectPr>";
}

// Builds a footnote or endnote element with the given id. With AMark, a "<tag>Ref" run comes
// before the text, so Note("footnote", 1, "a") gives a footnote with id 1 whose paragraph holds a
// footnoteRef run and then "a".
std::string Note(const char* ATag, int AId, const std::string& AText, bool AMark = true) {
    const std::string mark = std::string("<w:r><w:") + ATag + "Ref/></w:r>";
    return std::string("<w:") + ATag + " w:id=\"" + std::to_string(AId) + "\">" +
           P((AMark ? mark : std::string()) + R(AText)) + "</w:" + ATag + ">";
}

std::string SubDocText(const TDvkLogDocEditor* ADoc) {
    // "(none)" stands for a missing sub-document, so case tables can expect absence as a plain
    // string.
    return ADoc ? SeenText(ADoc->Paras()) : std::string("(none)");
}

// ---- headers and footers ----

TEST(HeadersFooters, ChosenByTypeOnlyWithEvenAndOddHeaders) {
    // Each case gives the settings part content and the text expected in each of the three header
    // slots.
    struct TCase {
        const char* name;
        std::string settings;
        std::string defaultText, firstText, evenText;
    };
    const TCase cases[] = {
        // Without w:evenAndOddHeaders every header is the default one; the last referenced stays.
        {"no settings", "", "even", "(none)", "(none)"},
        {"settings without the flag", "<w:defaultTabStop w:val=\"720\"/>", "even", "(none)", "(none)"},
        // Its presence counts, whatever its value.
        {"flag set", "<w:evenAndOddHeaders/>", "default", "first", "even"},
        {"flag with value 0", "<w:evenAndOddHeaders w:val=\"0\"/>", "default", "first", "even"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocxParts parts;
        parts.settings = c.settings;
        AddHeader(parts, "rIdH1", P(R("default")));
        AddHeader(parts, "rIdH2", P(R("first")));
        AddHeader(parts, "rIdH3", P(R("even")));
        // All three headers are referenced in one sectPr, in the order default, first, even,
        // together with titlePg. Without the flag all three land in the default slot and the last
        // one, "even", stays there.
        parts.body = P(R("body")) + SectPr(HeaderRef("default", "rIdH1") + HeaderRef("first", "rIdH2") +
                                           HeaderRef("even", "rIdH3") + "<w:titlePg/>");
        auto loaded = LoadPackage(parts.Bytes());
        const TDvkHeadersFooters& headers = *loaded->Doc.Headers();
        EXPECT_EQ(SubDocText(headers.Default_()), c.defaultText);
        EXPECT_EQ(SubDocText(headers.First()), c.firstText);
        EXPECT_EQ(SubDocText(headers.Even()), c.evenText);
        // Header text never enters the body's paragraph list.
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"body"});
        // titlePg is read whether or not the flag is present.
        EXPECT_TRUE(loaded->Doc.SEP()->TitlePg());
    }
}

TEST(HeadersFooters, EmptyOrMissingPartsMakeNothing) {
    DocxParts parts;
    // This header holds only an empty paragraph and a paragraph with properties but no runs.
    AddHeader(parts, "rIdH1", P("") + "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:p>");
    AddPart(parts, "rIdF1", "footer", "footer1.xml", Wrap("ftr", P(R("page footer"))));
    parts.body = P(R("body")) + SectPr(HeaderRef("default", "rIdH1") + HeaderRef("first", "rIdNone") +
                                       "<w:footerReference w:type=\"default\" r:id=\"rIdF1\"/>");
    auto loaded = LoadPackage(parts.Bytes());
    // A header with no text makes no sub-document, and a missing relationship fills no slot.
    // Neither raises a warning, while the footer still loads.
    EXPECT_EQ(loaded->Doc.Headers()->Default_(), nullptr);
    EXPECT_EQ(loaded->Doc.Headers()->First(), nullptr);
    EXPECT_EQ(SubDocText(loaded->Doc.Footers()->Default_()), "page footer");
    EXPECT_TRUE(Warnings(*loaded).empty());
}

// A header's picture is named by the header part's own relationships, not by the main document's.
TEST(HeadersFooters, APictureInAHeaderTakesThePictureItsPartNames) {
    DocxParts parts;
    // The main document maps rIdLogo to body.png at 10 by 10. The header's own relationships file
    // maps the same id to media/logo.png at 40 by 30, so only the header's map gives the expected
    // picture.
    AddImagePart(parts, "rIdLogo", "body.png", TinyPng(10, 10));
    AddHeader(parts, "rIdH1", P(R("title ") + InlinePictureRun("rIdLogo", 1)));
    parts.members.emplace_back("word/media/logo.png", TinyPng(40, 30));
    parts.members.emplace_back(
        "word/_rels/rIdH1.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rIdLogo\" "
        "Type=\"" +
            std::string(kImageRelType) + "\" Target=\"media/logo.png\"/></Relationships>");
    parts.body = P(R("body")) + SectPr(HeaderRef("default", "rIdH1"));
    auto loaded = LoadPackage(parts.Bytes());
    const TDvkLogDocEditor* header = loaded->Doc.Headers()->Default_();
    ASSERT_NE(header, nullptr);
    const TDvkLogPara& para = *header->Paras().GetParas(0);
    const TDvkGraphicPicture* picture = nullptr;
    // Scans every run in the header's first paragraph and keeps the picture of the last graphic
    // run found.
    for (int32_t i = 0; i < para.Count(); ++i)
        if (auto* run = dynamic_cast<TDvkCharRunGraphic*>(para.GetItems(i)))
            picture = dynamic_cast<TDvkGraphicPicture*>(run->Graphic());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Picture(), nullptr);
    EXPECT_EQ(picture->Picture(), loaded->Doc.Pictures()->FindByTarget(u"media/logo.png"));
    // The picture adds nothing to the header's seen text, which stays "title ".
    EXPECT_EQ(SubDocText(header), "title ");
    EXPECT_EQ(ItemTexts(loaded->Doc), (std::vector<std::string>{"body"}));
}

// A picture is made once for its target, however many headers, footers and the body refer to it.
TEST(HeadersFooters, APictureOfManyPartsIsMadeOnce) {
    DocxParts parts;
    // The body knows shared.png as rIdShared. Each of the two headers maps rIdA to shared.png and
    // both rIdB and rIdC to own.png, so six header relationships name only two targets.
    AddImagePart(parts, "rIdShared", "shared.png", TinyPng(10, 10));
    parts.members.emplace_back("word/media/own.png", TinyPng(20, 20));
    const auto rels = [](const std::string& AInner) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
               AInner + "</Relationships>";
    };
    const auto image = [](const std::string& AId, const std::string& ATarget) {
        return "<Relationship Id=\"" + AId + "\" Type=\"" + std::string(kImageRelType) + "\" Target=\"" +
               ATarget + "\"/>";
    };
    for (const char* id : {"rIdH1", "rIdH2"}) {
        AddHeader(parts, id, P(R(id)));
        parts.members.emplace_back(std::string("word/_rels/") + id + ".xml.rels",
                                   rels(image("rIdA", "media/shared.png") + image("rIdB", "media/own.png") +
                                        image("rIdC", "media/own.png")));
    }
    parts.body = P(R("body")) + SectPr(HeaderRef("default", "rIdH1") + HeaderRef("first", "rIdH2"));
    auto loaded = LoadPackage(parts.Bytes());
    // Two pictures result. The first keeps the body's relationship id because the body registered
    // that target first.
    ASSERT_EQ(loaded->Doc.Pictures()->Count(), 2);
    EXPECT_EQ(loaded->Doc.Pictures()->GetItems(0)->Target(), u"media/shared.png");
    EXPECT_EQ(loaded->Doc.Pictures()->GetItems(0)->RId(), u"rIdShared");
    EXPECT_EQ(loaded->Doc.Pictures()->GetItems(1)->Target(), u"media/own.png");
}

// The final section's header is read first; a section break met in the body replaces it.
TEST(HeadersFooters, SectionBreakInTheBodyHasTheLastWord) {
    DocxParts parts;
    AddHeader(parts, "rIdH1", P(R("first section")));
    AddHeader(parts, "rIdH2", P(R("last section")));
    // A paragraph-level sectPr ends the first section with rIdH1 and an oddPage type, and the
    // final sectPr names rIdH2. Since the final one is read first and the break replaces it,
    // "first section" is what stays.
    parts.body = "<w:p><w:pPr>" + SectPr(HeaderRef("default", "rIdH1") + "<w:type w:val=\"oddPage\"/>") +
                 "</w:pPr>" + R("one") + "</w:p>" + P(R("two")) + SectPr(HeaderRef("default", "rIdH2"));
    auto loaded = LoadPackage(parts.Bytes());
    EXPECT_EQ(SubDocText(loaded->Doc.Headers()->Default_()), "first section");
    EXPECT_EQ(ItemTexts(loaded->Doc), (std::vector<std::string>{"one", "two"}));
    // The section break is kept on the paragraph that holds it, and its MasterSEP is the
    // document's final section.
    const TDvkSEP* section = Para(loaded->Doc, 0).SEP();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Type_(), TDvkSEPType::astOddPage);
    EXPECT_EQ(section->MasterSEP(), loaded->Doc.SEP());
    // The paragraph without a break carries no section.
    EXPECT_EQ(Para(loaded->Doc, 1).SEP(), nullptr);
}

// A later reference whose part is missing, damaged or empty leaves the slot to the one before it.
TEST(HeadersFooters, LaterReferencesWithoutContentKeepTheEarlierHeader) {
    DocxParts parts;
    // rIdH2 holds only an empty paragraph, rIdH3 is not XML, and rIdNone has no relationship.
    AddHeader(parts, "rIdH1", P(R("kept")));
    AddHeader(parts, "rIdH2", P(""));
    AddPart(parts, "rIdH3", "header", "broken.xml", "no XML here");
    std::string body =
        "<w:p><w:pPr>" + SectPr(HeaderRef("default", "rIdH1")) + "</w:pPr>" + R("one") + "</w:p>";
    // Many section breaks naming the same parts read each part once at most.
    for (int i = 0; i < 200; ++i)
        body += "<w:p><w:pPr>" +
                SectPr(HeaderRef("default", "rIdH2") + HeaderRef("default", "rIdH3") +
                       HeaderRef("default", "rIdNone")) +
                "</w:pPr>" + R("x") + "</w:p>";
    // The 200 breaks plus the final sectPr name rIdH3 201 times, yet exactly one warning is
    // expected, so a failing part is reported once. The count of 201 paragraphs is the first one
    // plus the 200 breaks; the final sectPr adds none.
    parts.body = body + SectPr(HeaderRef("default", "rIdH3"));
    auto loaded = LoadPackage(parts.Bytes());
    EXPECT_EQ(SubDocText(loaded->Doc.Headers()->Default_()), "kept");
    EXPECT_EQ(Warnings(*loaded).size(), 1u);
    EXPECT_EQ(loaded->Doc.Paras().Count(), 201);
}

// A section break inside a header names no header of the document: reading it neither disturbs the walk
// over the document's references (the header may fail after it) nor replaces what they give.
TEST(HeadersFooters, SectionBreaksInsideAHeaderAreNotFollowed) {
    std::string deep;
    // Each pass wraps the previous result in one more table and adds an "x" paragraph. kMaxNesting
    // + 2 passes exceed the limit, so any part containing this fails to read.
    for (int i = 0; i < kMaxNesting + 2; ++i)
        deep = "<w:tbl><w:tr><w:tc>" + deep + P(R("x")) + "</w:tc></w:tr></w:tbl>";
    std::string innerRefs;
    // Twenty pairs of references to rIdH3 and rIdF2, placed inside header rIdH2's own section
    // break.
    for (int i = 0; i < 20; ++i)
        innerRefs += HeaderRef("default", "rIdH3") + "<w:footerReference w:type=\"default\" r:id=\"rIdF2\"/>";
    const std::string breakInHeader = "<w:p><w:pPr>" + SectPr(innerRefs) + "</w:pPr>" + R("own") + "</w:p>";
    struct TCase {
        const char* name;
        std::string header2;
        const char *header, *footer;
        size_t warnings;
    };
    // In the first case, rIdH2 fails after its inner break, so the default slot keeps "kept" from
    // the final section's rIdH1 and one warning is raised. In the second, rIdH2 reads and replaces
    // it with "own". In both cases the inner references never reach the document's slots, so the
    // footer stays "footer".
    const TCase cases[] = {
        {"the header then fails", breakInHeader + deep, "kept", "footer", 1},
        {"the header is read", breakInHeader, "own", "footer", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocxParts parts;
        AddHeader(parts, "rIdH1", P(R("kept")));
        AddHeader(parts, "rIdH2", c.header2);
        AddHeader(parts, "rIdH3", P(R("inner")));
        AddPart(parts, "rIdF1", "footer", "footer1.xml", Wrap("ftr", P(R("footer"))));
        AddPart(parts, "rIdF2", "footer", "footer2.xml", Wrap("ftr", P(R("inner footer"))));
        parts.body =
            "<w:p><w:pPr>" + SectPr(HeaderRef("default", "rIdH2")) + "</w:pPr>" + R("one") + "</w:p>" +
            P(R("two")) +
            SectPr(HeaderRef("default", "rIdH1") + "<w:footerReference w:type=\"default\" r:id=\"rIdF1\"/>");
        std::unique_ptr<TLoaded> loaded;
        // The assignment sits inside ASSERT_NO_THROW so that a throw stops the case before loaded
        // is used.
        ASSERT_NO_THROW(loaded = LoadPackage(parts.Bytes()));
        EXPECT_EQ(SubDocText(loaded->Doc.Headers()->Default_()), c.header);
        EXPECT_EQ(SubDocText(loaded->Doc.Footers()->Default_()), c.footer);
        EXPECT_EQ(ItemTexts(loaded->Doc), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(Warnings(*loaded).size(), c.warnings);
    }
}

// Open ranges, fields and waiting starts belong to the flow they stand in: a sub-document neither takes the
// body's nor leaves its own behind (its paragraphs may be gone by then).
TEST(SubDocuments, RangesAndFieldsStayInTheirOwnFlow) {
    DocxParts parts;
    // The footnote starts bookmark 7, opens a field that is never closed, and starts comment range
    // 3. The body holds bookmarkEnd 7 and commentRangeEnd 3.
    AddPart(parts, "rIdN", "footnotes", "footnotes.xml",
            Wrap("footnotes", "<w:footnote w:id=\"1\">" +
                                  P("<w:r><w:footnoteRef/></w:r>" + R("note") +
                                    "<w:bookmarkStart w:id=\"7\" w:name=\"inNote\"/>") +
                                  P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" + R("open field")) +
                                  P("<w:commentRangeStart w:id=\"3\"/>") + "</w:footnote>"));
    AddPart(parts, "rIdC", "comments", "comments.xml",
            Wrap("comments", "<w:comment w:id=\"3\">" + P(R("remark")) + "</w:comment>"));
    parts.body =
        P(R("one") + "<w:bookmarkEnd w:id=\"7\"/>") + P(R("two") + "<w:commentRangeEnd w:id=\"3\"/>");
    auto loaded = LoadPackage(parts.Bytes());
    // The field left open in the note hides nothing of the body; the note's ranges never reach it.
    EXPECT_EQ(ItemTexts(loaded->Doc), (std::vector<std::string>{"one", "two"}));
    for (int32_t p = 0; p < 2; ++p)
        for (int32_t r = 0; r < Para(loaded->Doc, p).Count(); ++r)
            EXPECT_NE(Para(loaded->Doc, p).GetItems(r)->Type_(), TDvkCharRunType::acrtLinked);
    // No comment object results, although comment 3 has text.
    EXPECT_EQ(loaded->Doc.Comments()->Count(), 0);
    // The note's comment range took the text, so the body's end of that id finds nothing open.
    EXPECT_NE(loaded->Doc.Bookmarks()->Find(u"inNote"), nullptr);
}

// A part that cannot be read costs that part only: it is reported and the body is counted as usual.
TEST(SubDocuments, DamagedPartsAreReportedAndSkipped) {
    std::string deep;
    // The same over-deep tables as above, used to make a header or an endnotes part fail.
    for (int i = 0; i < kMaxNesting + 2; ++i)
        deep = "<w:tbl><w:tr><w:tc>" + deep + P(R("x")) + "</w:tc></w:tr></w:tbl>";
    struct TCase {
        const char* name;
        const char* type;
        const char* target;
        std::string xml;
        const char* reported;
    };
    // Each case damages one kind of part, and reported gives the wording that kind's warning must
    // contain.
    const TCase cases[] = {
        {"header with broken XML", "header", "rIdX.xml", "no XML here", "header"},
        {"header nested too deeply", "header", "rIdX.xml", Wrap("hdr", deep), "header"},
        {"footnotes with broken XML", "footnotes", "footnotes.xml", " no XML ", "footnotes part"},
        {"endnotes nested too deeply", "endnotes", "endnotes.xml",
         Wrap("endnotes", "<w:endnote w:id=\"1\">" + deep + "</w:endnote>"), "endnotes part"},
        {"comments with broken XML", "comments", "comments.xml", " no XML ", "comments part"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocxParts parts;
        AddPart(parts, "rIdX", c.type, c.target, c.xml);
        // The body always references footnote 1, which resolves to nothing here. A header
        // reference is added only for the header cases.
        parts.body = P(R("body text") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +
                     (std::string(c.type) == "header" ? SectPr(HeaderRef("default", "rIdX")) : std::string());
        std::unique_ptr<TLoaded> loaded;
        ASSERT_NO_THROW(loaded = LoadPackage(parts.Bytes()));
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"body text"});
        // Every sub-document stays empty whichever part was damaged, and the endnotes list gets no
        // entries.
        EXPECT_EQ(loaded->Doc.Headers()->Default_(), nullptr);
        EXPECT_EQ(SeenText(loaded->Doc.Footnotes()->Paras()), "");
        EXPECT_EQ(SeenText(loaded->Doc.Endnotes()->Paras()), "");
        EXPECT_EQ(loaded->Doc.EndnotesList()->Count(), 0);
        const std::vector<std::string> warnings = Warnings(*loaded);
        ASSERT_EQ(warnings.size(), 1u);
        // For example, the footnotes case needs "The footnotes part" and "it was skipped" in its
        // single warning.
        EXPECT_NE(warnings[0].find(std::string("The ") + c.reported), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("it was skipped"), std::string::npos) << warnings[0];
    }
}

// ---- notes ----

TEST(Notes, SeparatorsAreSkippedAndNotesFindTheirParagraphs) {
    DocxParts parts;
    AddPart(parts, "rIdN", "footnotes", "footnotes.xml",
            Wrap("footnotes", "<w:footnote w:type=\"separator\" w:id=\"-1\">" +
                                  P("<w:r><w:separator/></w:r>") +
                                  "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\">" +
                                  P(R("cont")) + "</w:footnote>" + Note("footnote", 1, "first note") +
                                  "<w:footnote w:id=\"2\">" + P("<w:r><w:footnoteRef/></w:r>" + R("second")) +
                                  P(R("more")) + "</w:footnote>" + Note("footnote", 3, "no mark", false)));
    AddPart(parts, "rIdE", "endnotes", "endnotes.xml", Wrap("endnotes", Note("endnote", 5, "an endnote")));
    parts.body = P(R("text") + "<w:r><w:footnoteReference w:id=\"2\"/></w:r>" +
                   "<w:r><w:footnoteReference w:id=\"9\"/></w:r>" +
                   "<w:r><w:endnoteReference w:id=\"5\"/></w:r>" + R(" end"));
    auto loaded = LoadPackage(parts.Bytes());
    const TDvkLogDocEditor& doc = loaded->Doc;
    EXPECT_EQ(ItemTexts(doc), std::vector<std::string>{"text end"});

    const TDvkFootnotesList& list = *doc.FootnotesList();
    // Both separator kinds are skipped, leaving notes 1, 2 and 3. FileId keeps each note's w:id.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItems(0)->FileId(), 1);
    EXPECT_EQ(list.GetItems(1)->FileId(), 2);
    EXPECT_EQ(list.GetItems(1)->Index(), 1);
    // The footnotes flow has four paragraphs joined by CR LF, and the separators' text is absent.
    EXPECT_EQ(SeenText(doc.Footnotes()->Paras()), "first note\r\nsecond\r\nmore\r\nno mark");
    EXPECT_EQ(list.GetItems(0)->FNotePara(), doc.Footnotes()->Paras().GetParas(0));
    EXPECT_EQ(list.GetItems(1)->FNotePara(), doc.Footnotes()->Paras().GetParas(1));
    // Note 2 starts at its mark's paragraph, 1, and ends at its own last paragraph, 2.
    EXPECT_EQ(list.GetItems(1)->EndPara(), doc.Footnotes()->Paras().GetParas(2));
    // A note without its own mark keeps its text but has no note paragraph.
    EXPECT_EQ(list.GetItems(2)->FNotePara(), nullptr);
    // CharRun is the mark run, the first item of the note's first paragraph.
    EXPECT_EQ(list.GetItems(0)->CharRun(), doc.Footnotes()->Paras().GetParas(0)->GetItems(0));

    // The body's references point at their notes; one naming no note is plain text.
    const TDvkLogPara& para = Para(doc, 0);
    // Only runs that are footnote runs are collected. The reference to id 9 names no note and
    // yields none, leaving the footnote reference and the endnote mark.
    std::vector<const TDvkCharRunFootnote*> refs;
    for (int32_t i = 0; i < para.Count(); ++i)
        if (auto* run = dynamic_cast<const TDvkCharRunFootnote*>(para.GetItems(i))) refs.push_back(run);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_TRUE(refs[0]->IsRef());
    EXPECT_EQ(refs[0]->Footnote(), list.GetItems(1));
    EXPECT_TRUE(refs[1]->IsEndnoteMark());
    // Endnotes have their own list, so endnote 5 resolves there and not among the footnotes.
    EXPECT_EQ(refs[1]->Footnote(), doc.EndnotesList()->GetItems(0));
    EXPECT_EQ(SeenText(doc.Endnotes()->Paras()), "an endnote");
}

// A reference finds its note by id, whatever the notes' order; of two notes with one id the first.
TEST(Notes, ReferencesFindTheirNotesByIdInAnyOrder) {
    DocxParts parts;
    // The file order of footnote ids is 5, 3, 9, 3, and both notes with id 3 stay in the list.
    AddPart(parts, "rIdN", "footnotes", "footnotes.xml",
            Wrap("footnotes", Note("footnote", 5, "five") + Note("footnote", 3, "three") +
                                  Note("footnote", 9, "nine") + Note("footnote", 3, "three again")));
    AddPart(parts, "rIdE", "endnotes", "endnotes.xml", Wrap("endnotes", Note("endnote", 3, "end three")));
    std::string refs;
    for (const char* id : {"9", "3", "7", "5"})
        refs += std::string("<w:r><w:footnoteReference w:id=\"") + id + "\"/></w:r>";
    // The references ask for 9, 3, 7 and 5. They resolve to list items 2, 1 and 0; 3 takes the
    // first note with that id, and 7 makes no run. The endnote reference with id 3 resolves in the
    // endnote list, a separate id space.
    parts.body = P(R("x") + refs + "<w:r><w:endnoteReference w:id=\"3\"/></w:r>");
    auto loaded = LoadPackage(parts.Bytes());
    const TDvkLogDocEditor& doc = loaded->Doc;
    const TDvkFootnotesList& notes = *doc.FootnotesList();
    ASSERT_EQ(notes.Count(), 4);
    std::vector<const TDvkFootnoteBaseItem*> found;
    for (int32_t i = 0; i < Para(doc, 0).Count(); ++i)
        if (auto* run = dynamic_cast<const TDvkCharRunFootnote*>(Para(doc, 0).GetItems(i)))
            found.push_back(run->Footnote());
    EXPECT_EQ(found,
              (std::vector<const TDvkFootnoteBaseItem*>{notes.GetItems(2), notes.GetItems(1),
                                                        notes.GetItems(0), doc.EndnotesList()->GetItems(0)}));
}

// Ten or more notes: marks and references show two digits from the tenth on, and every run after them
// starts where those digits end, in the body and in the notes flows (a note may refer to another).
TEST(Notes, TwoDigitNumbersKeepRunPositionsInEveryFlow) {
    for (const char* kind : {"footnote", "endnote"}) {
        SCOPED_TRACE(kind);
        const std::string tag = kind;
        std::string notes;
        std::string refs;
        // Twelve marked notes, each referenced from the body and followed by " w". Note 12 also
        // references note 11.
        for (int id = 1; id <= 12; ++id) {
            // The last note refers to the eleventh, whose number widens only when the list is renumbered.
            const std::string inner =
                id == 12 ? "<w:r><w:" + tag + "Reference w:id=\"11\"/></w:r>" + R(" see") : std::string();
            notes += "<w:" + tag + " w:id=\"" + std::to_string(id) + "\">" +
                     P("<w:r><w:" + tag + "Ref/></w:r>" + R("Note text") + inner) + "</w:" + tag + ">";
            refs += "<w:r><w:" + tag + "Reference w:id=\"" + std::to_string(id) + "\"/></w:r>" + R(" w");
        }
        DocxParts parts;
        AddPart(parts, "rIdN", tag + "s", tag + "s.xml", Wrap(tag + "s", notes));
        parts.body = P(R("x") + refs);
        auto loaded = LoadPackage(parts.Bytes());
        TDvkLogDocEditor& doc = loaded->Doc;
        // RunPositionsHoldInEveryFlow from the shared fixtures must hold after loading, with the
        // two-digit numbers in place.
        EXPECT_TRUE(RunPositionsHoldInEveryFlow(doc));
        TDvkLogParas& flow = tag == "footnote" ? doc.Footnotes()->Paras() : doc.Endnotes()->Paras();
        ASSERT_EQ(flow.Count(), 12);
        // The twelfth paragraph shows its mark "12", its text, the reference to note 11 as "11",
        // then " see".
        EXPECT_EQ(ToUtf8(flow.GetParas(11)->GetText()), "12Note text11 see");
        // What a search finds in the tenth note is what an edit removes.
        TDvkLogPara* tenth = flow.GetParas(9);
        int32_t at = 0;
        // The tenth paragraph's text is "10Note text", so "Note " starts at offset 2. Deleting
        // offsets 2 to 7 must leave "10text". If positions still assumed a one-digit mark, the
        // found offset and the removed range would disagree.
        tenth->BeginFindText(u"Note ", 1, {});
        ASSERT_TRUE(tenth->FindTextNext(at));
        tenth->DeleteText(at, at + 5, nullptr);
        EXPECT_EQ(ToUtf8(tenth->GetText()), "10text");
    }
}

// Notes with and without their own mark, mixed: a note with its mark starts at it (at the flow's first
// paragraph when no marked note comes before), ends at its own last paragraph when read, and its text runs
// on to the next marked note; a note without its mark keeps its paragraphs in the flow but has none itself.
// In a pattern 'u' is a note without its mark, 'm' one with it, 'M' one with it and a second paragraph.
TEST(Notes, NotesWithAndWithoutTheirMarkTakeTheirParagraphs) {
    for (const char* kind : {"footnote", "endnote"}) {
        for (const std::string pattern : {"m", "u", "uum", "mu", "umum", "uuMmuM", "MuuMu", "mmm", "uuu"}) {
            SCOPED_TRACE(std::string(kind) + " " + pattern);
            const std::string tag = kind;
            std::string notes;
            // For pattern "uuMmuM" the flow is n1, n2, n3, 3b, n4, n5, n6, 6b. This gives
            // firstPara = 0, 1, 2, 4, 5, 6 and lastPara = 0, 1, 3, 4, 5, 7.
            std::vector<std::string> paraTexts; // the flow's paragraphs as a note's text shows them
            std::vector<int> firstPara, lastPara;
            for (size_t k = 0; k < pattern.size(); ++k) {
                const std::string id = std::to_string(k + 1);
                const bool marked = pattern[k] != 'u';
                std::string inner = P((marked ? "<w:r><w:" + tag + "Ref/></w:r>" : std::string()) + R("n" + id));
                firstPara.push_back(int(paraTexts.size()));
                paraTexts.push_back("n" + id); // a note's plain text leaves its mark out
                if (pattern[k] == 'M') {
                    inner += P(R(id + "b"));
                    paraTexts.push_back(id + "b");
                }
                lastPara.push_back(int(paraTexts.size()) - 1);
                notes += "<w:" + tag + " w:id=\"" + id + "\">" + inner + "</w:" + tag + ">";
            }
            DocxParts parts;
            AddPart(parts, "rIdN", tag + "s", tag + "s.xml", Wrap(tag + "s", notes));
            parts.body = P(R("x"));
            auto loaded = LoadPackage(parts.Bytes());
            TDvkLogDocEditor& doc = loaded->Doc;
            const TDvkFootnotesList& list = tag == "footnote" ? *doc.FootnotesList() : *doc.EndnotesList();
            const TDvkLogParas& flow = tag == "footnote" ? doc.Footnotes()->Paras() : doc.Endnotes()->Paras();
            ASSERT_EQ(list.Count(), int32_t(pattern.size()));
            ASSERT_EQ(flow.Count(), int32_t(paraTexts.size()));
            // Tracks whether a marked note has come earlier. The first marked note starts at flow
            // paragraph 0 and takes in the paragraphs of unmarked notes before it.
            bool markedBefore = false;
            for (size_t k = 0; k < pattern.size(); ++k) {
                SCOPED_TRACE("note " + std::to_string(k + 1));
                TDvkFootnoteItem& note = *list.GetItems(int32_t(k));
                if (pattern[k] == 'u') {
                    EXPECT_EQ(note.FNotePara(), nullptr);
                    EXPECT_EQ(note.StartPara(), nullptr);
                    EXPECT_EQ(note.EndPara(), nullptr);
                    // An unmarked note has no paragraphs of its own and empty plain text, though
                    // its paragraphs stay in the flow.
                    EXPECT_EQ(ToUtf8(note.GetPlainText()), "");
                    continue;
                }
                // For "uuMmuM", note 3 starts at 0 and runs to paragraph 3, just before note 4,
                // giving "n1 n2 n3 3b". Note 4 starts at 4; the scan skips unmarked note 5 to
                // marked note 6, so it ends at 5. Note 6 runs to the flow's end at 7.
                const int first = markedBefore ? firstPara[k] : 0;
                size_t next = k + 1;
                while (next < pattern.size() && pattern[next] == 'u')
                    ++next;
                const int last = next < pattern.size() ? firstPara[next] - 1 : int(paraTexts.size()) - 1;
                std::string text;
                for (int i = first; i <= last; ++i)
                    text += (i > first ? "\r\n" : "") + paraTexts[size_t(i)];
                // FNotePara is the note's own first paragraph and StartPara is where its text
                // begins. EndPara is its own last paragraph, while its plain text can run further,
                // up to the next marked note.
                EXPECT_EQ(note.FNotePara(), flow.GetParas(firstPara[k]));
                EXPECT_EQ(note.StartPara(), flow.GetParas(first));
                EXPECT_EQ(note.EndPara(), flow.GetParas(lastPara[k]));
                EXPECT_EQ(ToUtf8(note.GetPlainText()), text);
                markedBefore = true;
            }
        }
    }
}

TEST(Notes, APartOfSeparatorsOnlyAddsNothing) {
    DocxParts parts;
    // The part holds only a separator, even one with id 0, and adds neither notes nor paragraphs.
    AddPart(
        parts, "rIdN", "footnotes", "footnotes.xml",
        Wrap("footnotes", "<w:footnote w:type=\"separator\" w:id=\"0\">" + P(R("sep")) + "</w:footnote>"));
    parts.body = P(R("x"));
    auto loaded = LoadPackage(parts.Bytes());
    EXPECT_EQ(loaded->Doc.FootnotesList()->Count(), 0);
    EXPECT_EQ(loaded->Doc.Footnotes()->Paras().Count(), 0);
}

// ---- comments ----

TEST(Comments, RangesTakeTheirTexts) {
    DocxParts parts;
    // Comment 1 starts with an empty paragraph. Comment 2 has two lines. Comment 3's range starts
    // but never ends. The body's range 4 has no comment in the part.
    AddPart(parts, "rIdC", "comments", "comments.xml",
            Wrap("comments", "<w:comment w:id=\"1\" w:author=\"Ann\">" + P("") + P(R("Fix")) +
                                 "</w:comment><w:comment w:id=\"2\">" + P(R("Two")) + P(R("lines")) +
                                 "</w:comment><w:comment w:id=\"3\">" + P(R("never ends")) + "</w:comment>"));
    parts.body = P("<w:commentRangeStart w:id=\"1\"/>" + R("commented") + "<w:commentRangeEnd w:id=\"1\"/>" +
                   "<w:r><w:commentReference w:id=\"1\"/></w:r>") +
                 P("<w:commentRangeStart w:id=\"2\"/>" + R("across")) +
                 P(R("paragraphs") + "<w:commentRangeEnd w:id=\"2\"/>") +
                 P("<w:commentRangeStart w:id=\"4\"/>" + R("no text") + "<w:commentRangeEnd w:id=\"4\"/>") +
                 P("<w:commentRangeStart w:id=\"3\"/>" + R("open"));
    auto loaded = LoadPackage(parts.Bytes());
    const TDvkLogDocEditor& doc = loaded->Doc;
    EXPECT_EQ(ItemTexts(doc),
              (std::vector<std::string>{"commented", "across", "paragraphs", "no text", "open"}));
    const TDvkComments& comments = *doc.Comments();
    // Only comments 1 and 2 are made: 3 has no range end and 4 has no comment. Comment 1's empty
    // first line is dropped, leaving only "Fix".
    ASSERT_EQ(comments.Count(), 2);
    EXPECT_EQ(comments.GetItems(0)->FText, std::vector<UString>{u"Fix"});
    EXPECT_EQ(comments.GetItems(1)->FText, (std::vector<UString>{u"Two", u"lines"}));
    // A range whose comment has no text makes no linked runs.
    const TDvkLogPara& noText = Para(doc, 3);
    for (int32_t i = 0; i < noText.Count(); ++i)
        EXPECT_NE(noText.GetItems(i)->Type_(), TDvkCharRunType::acrtLinked);
}

// A comment's lines are what its reader sees: deleted and moved-away text is left out, as in the body.
TEST(Comments, LinesLeaveRemovedTextOut) {
    // A deletion and a move away, reused by the cases below, whose text a comment's lines must
    // leave out.
    const std::string del = "<w:del w:id=\"9\" w:author=\"A\"><w:r><w:delText xml:space=\"preserve\">gone "
                            "words</w:delText></w:r></w:del>";
    const std::string moveFrom = "<w:moveFrom w:id=\"8\" w:author=\"A\">" + R("moved away") + "</w:moveFrom>";
    struct TCase {
        const char* name;
        std::string inner;
        std::vector<UString> lines;
    };
    // Inserted and moved-here text stays while moved-away text goes. In the last case, the
    // trailing paragraph holding only moved-away text stays as an empty last line.
    const TCase cases[] = {
        {"deletion after text", P(R("alpha") + del), {u"alpha"}},
        {"inserted, moved away and moved here",
         P(R("kept ") + "<w:ins w:id=\"6\" w:author=\"A\">" + R("added ") + "</w:ins>" + moveFrom +
           "<w:moveTo w:id=\"7\" w:author=\"A\">" + R("moved here") + "</w:moveTo>"),
         {u"kept added moved here"}},
        // A first line that only held deleted text is empty and goes, as an empty first line does.
        {"first line deleted whole", P(del) + P(R("Fix")) + P(moveFrom), {u"Fix", u""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocxParts parts;
        AddPart(parts, "rIdC", "comments", "comments.xml",
                Wrap("comments", "<w:comment w:id=\"1\">" + c.inner + "</w:comment>"));
        parts.body =
            P("<w:commentRangeStart w:id=\"1\"/>" + R("commented") + "<w:commentRangeEnd w:id=\"1\"/>");
        auto loaded = LoadPackage(parts.Bytes());
        ASSERT_EQ(loaded->Doc.Comments()->Count(), 1);
        EXPECT_EQ(loaded->Doc.Comments()->GetItems(0)->FText, c.lines);
    }
}

// ---- sections ----

TEST(Sections, FinalSectionProperties) {
    struct TCase {
        const char* name;
        std::string sectPr;
        double width, height;
        int columns;
        bool bidi;
    };
    // Twips divide by 20 into points: 11906 and 16838 give 595.3 and 841.9, and 12240 and 15840
    // give 612 and 792. Landscape swaps the two sizes. A column count of 100000000 is clamped to
    // 45, and -5 or no cols element gives no columns.
    const TCase cases[] = {
        {"A4 in twips", "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>", 595.3, 841.9, 0, false},
        {"landscape", "<w:pgSz w:w=\"11906\" w:h=\"16838\" w:orient=\"landscape\"/>", 841.9, 595.3, 0, false},
        {"two columns", "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:cols w:num=\"2\" w:space=\"720\"/>", 612,
         792, 2, false},
        {"columns clamped to 45", "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:cols w:num=\"100000000\"/>", 612,
         792, 45, false},
        {"no column count below one", "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:cols w:num=\"-5\"/>", 612, 792,
         0, false},
        {"right to left", "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:bidi/>", 612, 792, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The paragraph has an explicit jc so that it has properties whose RTL flag can be
        // checked.
        auto loaded = LoadBody("<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>" + R("x") + "</w:p>" +
                               SectPr(c.sectPr + "<w:pgMar w:top=\"1440\" w:left=\"1800\"/>"));
        const TDvkSEP& sep = *loaded->Doc.SEP();
        EXPECT_NEAR(sep.PageWidth(), c.width, 0.05);
        EXPECT_NEAR(sep.PageHeight(), c.height, 0.05);
        EXPECT_EQ(sep.Cols().Count(), c.columns);
        // Margins convert the same way: 1440 becomes 72 and 1800 becomes 90.
        EXPECT_DOUBLE_EQ(sep.MargTop(), 72.0);
        EXPECT_DOUBLE_EQ(sep.MargLeft(), 90.0);
        EXPECT_EQ(sep.BiDi(), c.bidi);
        // Every paragraph takes the final section's direction.
        ASSERT_NE(Para(loaded->Doc, 0).PAPX(), nullptr);
        EXPECT_EQ(Para(loaded->Doc, 0).PAPX()->RTL(), c.bidi);
    }
}

// ---- document properties ----

TEST(DocumentProperties, CoreAndExtendedProperties) {
    DocxParts parts;
    parts.body = P(R("x"));
    // Assignment replaces the member list, so the package holds exactly these two property parts
    // beside the generated ones.
    parts.members = {
        {"docProps/core.xml",
         "<cp:coreProperties xmlns:cp=\"urn:cp\" xmlns:dc=\"urn:dc\" xmlns:dcterms=\"urn:t\">"
         "<dc:title>The Title</dc:title><dc:creator>Ann</dc:creator><cp:keywords>k1 k2</cp:keywords>"
         "<cp:revision>7</cp:revision><dcterms:created>2020-01-02T00:00:00Z</dcterms:created>"
         "<cp:lastPrinted>not a date</cp:lastPrinted></cp:coreProperties>"},
        {"docProps/app.xml", "<Properties xmlns=\"urn:app\"><Application>Writer</Application>"
                             "<Company>ACME</Company></Properties>"}};
    // Root relationships point the package at the two property parts.
    parts.extraRootRels =
        "<Relationship Id=\"rIdC\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/><Relationship Id=\"rIdA\" Type=\"" +
        kRelTypes + "extended-properties\" Target=\"docProps/app.xml\"/>";
    auto loaded = LoadPackage(parts.Bytes());
    const TDvkDocumentProperties& props = *loaded->Doc.DocumentProps();
    EXPECT_EQ(props.FTitle, u"The Title");
    EXPECT_EQ(props.FAuthor, u"Ann");
    EXPECT_EQ(props.FTags, u"k1 k2");
    EXPECT_EQ(props.FRevision, u"7");
    // A field missing from the core part stays empty, and an unparseable date gives 0.0.
    EXPECT_EQ(props.FSubject, u"");
    // The tolerance of 1.0 allows for the local-time conversion of the created value.
    EXPECT_NEAR(props.FCreated, 43832.0, 1.0); // 2 January 2020, in local time
    EXPECT_DOUBLE_EQ(props.FLastPrinted, 0.0);
    EXPECT_EQ(props.FApplication, u"Writer");
    EXPECT_EQ(props.FCompany, u"ACME");
}

} // namespace
