// The document root: creation, clearing, tear-down, sub-documents and the model-building operations.
#include <cstdlib>
#include <functional>
#include <sstream>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

using FlowRoot = FlowDoc;

// The expected sizes are in points, at 72 points to 25.4 mm: 210 mm gives 595.2755..., 297 mm
// gives 841.8897..., the four margins of 25 mm give 70.8661... each and the header and footer
// distances of 12.5 mm give 35.4330...
TEST_F(FlowRoot, NewMainRootHasA4PageAndMargins) {
    EXPECT_NEAR(doc.SEP()->MargLeft(), 70.86614173228347, 1e-9);
    EXPECT_NEAR(doc.SEP()->MargRight(), 70.86614173228347, 1e-9);
    EXPECT_NEAR(doc.SEP()->MargTop(), 70.86614173228347, 1e-9);
    EXPECT_NEAR(doc.SEP()->MargBottom(), 70.86614173228347, 1e-9);
    EXPECT_NEAR(doc.SEP()->MargHeader(), 35.43307086614173, 1e-9);
    EXPECT_NEAR(doc.SEP()->MargFooter(), 35.43307086614173, 1e-9);
    EXPECT_NEAR(doc.SEP()->PageWidth(), 595.2755905511812, 1e-9);
    EXPECT_NEAR(doc.SEP()->PageHeight(), 841.8897637795276, 1e-9);
    EXPECT_FALSE(doc.SEP()->Landscape());
    EXPECT_TRUE(doc.Paras().Empty());
    EXPECT_NE(doc.Footnotes(), nullptr);
    EXPECT_NE(doc.Endnotes(), nullptr);
}

TEST_F(FlowRoot, PaperSizeHookIsAsked) {
    // The hook is global and is consulted when a root is built; returning true makes its width and
    // height, in millimetres, replace the default page size.
    SetDefaultPaperSizeHook([](double& w, double& h) {
        w = 215.9;
        h = 279.4;
        return true;
    });
    TDvkLogDocEditor letter(TDvkLogDocType::aldtMain, &errors, nullptr);
    // The hook is cleared straight after the one construction that needs it, so roots made by
    // later tests get the default size again.
    SetDefaultPaperSizeHook(nullptr);
    // The hook's 215.9 by 279.4 mm comes out as 215.9 × 72 / 25.4 = 612 and 279.4 × 72 / 25.4 =
    // 792 points.
    EXPECT_NEAR(letter.SEP()->PageWidth(), 612, 1e-9);
    EXPECT_NEAR(letter.SEP()->PageHeight(), 792, 1e-9);
}

// The author is read from the environment when the root is constructed: USERNAME is used when set,
// and USER only when it is not.
TEST_F(FlowRoot, AuthorFromUserNameThenUser) {
    const char* oldUserName = std::getenv("USERNAME");
    const std::string saved = oldUserName ? oldUserName : "";
    const char* oldUser = std::getenv("USER");
    const std::string savedUser = oldUser ? oldUser : "";
    setenv("USERNAME", "ann", 1);
    EXPECT_EQ(S(TDvkLogDocEditor(TDvkLogDocType::aldtMain, &errors, nullptr).Author()), "ann");
    // With USERNAME removed, the next root has to fall back to USER.
    unsetenv("USERNAME");
    setenv("USER", "bob", 1);
    EXPECT_EQ(S(TDvkLogDocEditor(TDvkLogDocType::aldtMain, &errors, nullptr).Author()), "bob");
    // Both variables are put back as they were; USER is removed when it was absent before, because
    // this test set it.
    if (oldUserName) setenv("USERNAME", saved.c_str(), 1);
    if (oldUser)
        setenv("USER", savedUser.c_str(), 1);
    else
        unsetenv("USER");
}

TEST_F(FlowRoot, ClearEmptiesContentButKeepsPageSetup) {
    doc.SEP()->SetMargLeft(10);
    doc.Styles()->AddPara(U("Heading1"), U("heading 1"));
    Para("text")->AppendBookmark(U("bm"));
    doc.Paras().GetParas(0)->AppendHyperlink(U("http://x.org"), U("link"));
    doc.Headers()->AddDefault()->AppendPlainText(U("head"));
    doc.Paras().GetParas(0)->AddTextBox();
    doc.AppendFootnote()->AppendPlainText(U("note"));
    // Clear drops the styles, bookmarks, hyperlinks, headers, text boxes and notes added above,
    // but keeps the section's page setup, as the left margin of 10 shows.
    doc.Clear();
    EXPECT_TRUE(doc.Paras().Empty());
    EXPECT_EQ(doc.Styles()->Find(U("Heading1")), nullptr);
    EXPECT_EQ(doc.Bookmarks()->Count(), 0);
    EXPECT_EQ(doc.Hyperlinks()->Count(), 0);
    EXPECT_EQ(doc.Headers()->Default_(), nullptr);
    EXPECT_EQ(doc.TextBoxes()->Count(), 0);
    EXPECT_EQ(doc.FootnotesList()->Count(), 0);
    EXPECT_TRUE(doc.Footnotes()->Paras().Empty());
    EXPECT_EQ(doc.SEP()->MargLeft(), 10);
    // The root is usable again after clearing.
    doc.AppendPlainText(U("again"));
    EXPECT_EQ(S(doc.GetPlainText()), "again");
}

// A header is a sub-document with its own paragraph list, so clearing it leaves the main body's
// text alone.
TEST_F(FlowRoot, SubDocumentClearTouchesOnlyItsOwnFlow) {
    Para("body");
    TDvkLogDocEditor* header = doc.Headers()->AddDefault();
    header->Clear();
    EXPECT_TRUE(header->Paras().Empty());
    EXPECT_EQ(S(doc.GetPlainText()), "body");
}

TEST_F(FlowRoot, TearDownWithEverythingAttachedIsSafe) {
    auto root = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtMain, &errors, nullptr);
    root->Revision()->SetTrackChanges(true);
    TDvkLogPara* p = root->AppendPara(U("text"));
    p->AppendHyperlink(U("http://x.org"), U("link"));
    p->AppendBookmark(U("bm"), U("marked"));
    p->AppendComment(U("me"), U("remark"));
    p->AppendField(U("1"), U("PAGE"));
    p->AddTextBox();
    TDvkLogDocEditor* header = root->Headers()->AddFirst();
    header->AppendPara(U("head"))->AppendHyperlink(U("http://y.org"), U("y"));
    TDvkTable* table = root->Paras().AddTable(2, 2);
    table->FirstCell()->Paras().AppendPara(U("cell"));
    root->AppendFootnote()->AppendPlainText(U("note"));
    root->AppendEndnote();
    // Destroying the root must unhook every attached object (tracked changes, links inside a
    // header, table cells, notes) without throwing.
    EXPECT_NO_THROW(root.reset());
}

// A sub-document has no dirty state of its own; marking it dirty, or editing its paragraphs, marks
// the main root dirty.
TEST_F(FlowRoot, DirtyFlagsPropagateToTheMainDocument) {
    TDvkLogDocEditor* header = doc.Headers()->AddDefault();
    doc.SetDirty(false);
    header->SetDirty(true);
    EXPECT_TRUE(doc.Dirty());
    doc.SetDirty(false);
    // Paragraph 0 exists because AddDefault creates each header with one empty paragraph.
    header->Paras().GetParas(0)->AppendPlainText(U("x"));
    EXPECT_TRUE(doc.Dirty());
}

TEST_F(FlowRoot, SubDocumentsCannotHaveSubDocuments) {
    try {
        // The footnotes flow is itself a sub-document, so asking it for a text box throws instead
        // of nesting a further sub-document.
        doc.Footnotes()->AddTextBox(nullptr, nullptr);
        // Reached only when no exception was thrown.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Document can not have sub docs");
    }
}

TEST_F(FlowRoot, HeaderSets) {
    TDvkLogDocEditor* first = doc.Headers()->AddDefault();
    // Asking again for the default header returns the one already made, not a second one.
    EXPECT_EQ(doc.Headers()->AddDefault(), first);
    ASSERT_EQ(first->Paras().Count(), 1);
    EXPECT_EQ(first->SubDocType(), 1);
    EXPECT_EQ(first->Type_(), TDvkLogDocType::aldtHeader);
    // Headers share the main root's style sheet instead of keeping their own.
    EXPECT_EQ(first->Styles(), doc.Styles());

    TDvkLogDocEditor other(TDvkLogDocType::aldtMain, &errors, nullptr);
    other.Headers()->AddFirst()->AppendPlainText(U("first page"));
    doc.Headers()->DeleteDefault();
    // Assign copies the other set, which has only a first-page header, so the default slot stays
    // empty and the first-page text is copied over.
    doc.Headers()->Assign(*other.Headers());
    EXPECT_EQ(doc.Headers()->Default_(), nullptr);
    ASSERT_NE(doc.Headers()->First(), nullptr);
    EXPECT_EQ(S(doc.Headers()->First()->GetPlainText()), "first page");
}

// Appending text goes to the last paragraph of the body; when the body ends with a table, that is
// the last paragraph of the table's last cell.
TEST_F(FlowRoot, AppendTargetIsTheLastParagraph) {
    doc.AppendPlainText(U("one"));
    EXPECT_EQ(doc.Paras().Count(), 1);
    TDvkTable* table = doc.Paras().AddTable(2, 1);
    doc.AppendPlainText(U("cell text"));
    // In a table of two rows and one column, the last cell is row 1, column 0.
    EXPECT_EQ(S(table->GetCells(1, 0)->Paras().GetPlainText()), "cell text");
    // The body now holds the first paragraph and the table; the cell text added no top-level
    // paragraph.
    EXPECT_EQ(doc.Paras().Count(), 2);
}

TEST_F(FlowRoot, NotesKeepTheOrderOfTheirReferences) {
    TDvkLogPara* body = Para("body");
    TDvkLogPara* n1 = doc.AppendFootnote();
    n1->AppendPlainText(U("one"));
    TDvkLogPara* n2 = doc.AppendFootnote();
    n2->AppendPlainText(U("two"));
    ASSERT_EQ(doc.FootnotesList()->Count(), 2);
    EXPECT_EQ(doc.FootnotesList()->GetItems(0)->FNotePara(), n1);
    EXPECT_EQ(doc.FootnotesList()->GetItems(1)->Index(), 1);
    // Kinds maps each run to a letter of the fixture: the body's text alternates with 'f'
    // reference marks, and each note paragraph opens with an 'F' run before its text.
    EXPECT_EQ(Kinds(*body), "tftft");
    EXPECT_EQ(Kinds(*n1), "Ft");
    ASSERT_NE(n1->PAPX(), nullptr);

    // A note referenced before the first one takes its place in the list and in the notes flow.
    TDvkLogPara* n0 = doc.InsertFootnote(body, 1);
    // The note inserted at character 1 of the body is referenced before both earlier marks, so it
    // moves to the front of the notes list and of the notes flow.
    n0->AppendPlainText(U("zero"));
    EXPECT_EQ(doc.FootnotesList()->GetItems(0)->FNotePara(), n0);
    EXPECT_EQ(doc.FootnotesList()->GetItems(1)->FNotePara(), n1);
    EXPECT_EQ(doc.Footnotes()->Paras().GetParas(0), n0);
    // Paragraphs of a flow are joined with "\r\n".
    EXPECT_EQ(S(doc.Footnotes()->GetPlainText()), "zero\r\none\r\ntwo");
    // Reference marks show their numbers, so "b" + "1" + "ody" ... counts shown characters.
    EXPECT_EQ(S(body->GetText()), "b1ody23");
    // Plain text leaves out the reference marks, while GetText shows their numbers, renumbered 1,
    // 2, 3 in reference order.
    EXPECT_EQ(S(body->GetPlainText()), "body");
}

TEST_F(FlowRoot, DuplicateBookmarkIsReportedNotRaised) {
    TDvkLogPara* p = Para("text");
    ASSERT_NE(doc.AppendBookmark(U("Mark")), nullptr);
    const int32_t runs = p->Count();
    // Bookmark names are matched without regard to case, so "mark" clashes with "Mark"; the clash
    // is logged with the error manager and null is returned instead of an exception.
    EXPECT_EQ(doc.AppendBookmark(U("mark")), nullptr);
    EXPECT_EQ(errors.ErrorCount(), 1);
    // The paragraph's run count is unchanged, so the refused bookmark left nothing behind.
    EXPECT_EQ(p->Count(), runs);
    // A range starting at the end of the paragraph is refused before the name is looked at.
    EXPECT_EQ(p->InsertBookmark(p->EndOfParaPos(), p->EndOfParaPos(), U("mark")), nullptr);
    EXPECT_EQ(errors.ErrorCount(), 1);
}

TEST_F(FlowRoot, BookmarkWithTextCoversItsText) {
    TDvkLogPara* p = Para("see ");
    TDvkBookmark* mark = p->AppendBookmark(U("bm"), U("this"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(S(p->GetPlainText()), "see this");
    EXPECT_EQ(S(mark->GetPlainText()), "this");
    // Given a text, the bookmark becomes a range over the text it appended.
    EXPECT_TRUE(mark->IsRange());
}

TEST_F(FlowRoot, SimpleFieldsShowOnlyWhatTheDocumentHeld) {
    TDvkLogPara* p = Body().AppendPara();
    TDvkSimpleField* field = new TDvkSimpleField(U("AUTHOR"), TDvkSimpleFieldType::asftUnknown);
    // The last argument marks this run as the start of the field.
    TDvkCharRunSimpleField* run = p->Runs().AddSimpleField(nullptr, field, true);
    EXPECT_EQ(S(run->RawText()), "");
    EXPECT_EQ(S(doc.GetPlainText()), "");
    // A field's run stays empty, and adds nothing to the document's text, until UpdateFields
    // writes the field's current result into it.
    doc.UpdateFields();
    EXPECT_EQ(S(run->RawText()), S(field->AsText()));
}

// A field of several runs, as the document reader makes it: "Date: ", the field's runs, " end".
struct FieldOfRuns {
    // The paragraph holding the field.
    TDvkLogPara* Para;
    // The field shared by all the runs in Runs.
    TDvkSimpleField* Field;
    std::vector<TDvkCharRunSimpleField*> Runs;
};
// The three field runs hold "12/", "13/" and "26"; only the first is added with the start flag,
// because Runs is empty only on the first pass.
FieldOfRuns AddFieldOfRuns(TDvkLogParas& ABody, TDvkSimpleFieldType AType, const char* AInstr) {
    FieldOfRuns f{ABody.AppendPara(), new TDvkSimpleField(U(AInstr), AType), {}};
    f.Para->AppendPlainText(U("Date: "));
    for (const char* piece : {"12/", "13/", "26"}) {
        f.Runs.push_back(f.Para->Runs().AddSimpleField(nullptr, f.Field, f.Runs.empty()));
        f.Runs.back()->SetRawText(U(piece));
    }
    f.Para->Runs().Add()->SetRawText(U(" end")); // a text run of its own, not more of the field
    return f;
}

// Updating shows a field's result once, in the run that starts the field, whatever was done to the
// field's other runs; a copy of one of its runs is a field of its own and shows its result once too.
TEST_F(FlowRoot, UpdatingShowsAFieldOfSeveralRunsOnce) {
    struct Case {
        const char* name;
        std::function<void(TDvkLogDocEditor&, FieldOfRuns&)> edit;
        // The expected body text is written with a placeholder and filled in once the field's
        // result is known.
        const char* expected; // the body's text, # standing for the field's result
    };
    const Case cases[] = {
        {"untouched", [](TDvkLogDocEditor&, FieldOfRuns&) {}, "Date: # end"},
        {"the first run deleted",
         [](TDvkLogDocEditor&, FieldOfRuns& F) { F.Para->Runs().Delete(F.Runs[0]->Index()); }, "Date: # end"},
        {"a middle run deleted",
         [](TDvkLogDocEditor&, FieldOfRuns& F) { F.Para->Runs().Delete(F.Runs[1]->Index()); }, "Date: # end"},
        {"the first run split inside",
         [](TDvkLogDocEditor&, FieldOfRuns& F) {
             // Splitting one character past the run's start leaves the field's start run in two
             // pieces.
             F.Para->Runs().SplitAndInsert(F.Runs[0], F.Runs[0]->StartPos() + 1);
         },
         "Date: # end"},
        {"a middle run split inside",
         [](TDvkLogDocEditor&, FieldOfRuns& F) {
             F.Para->Runs().SplitAndInsert(F.Runs[1], F.Runs[1]->StartPos() + 1);
         },
         "Date: # end"},
        {"the paragraph split inside the field",
         [](TDvkLogDocEditor& D, FieldOfRuns& F) {
             // The paragraph is split inside the second run; the result stays in the first
             // paragraph and the second keeps only " end".
             D.Paras().SplitAtPos(At(F.Para, F.Runs[1]->StartPos() + 1));
         },
         "Date: #\r\n end"},
        {"a middle run copied to the paragraph's end",
         [](TDvkLogDocEditor& D, FieldOfRuns& F) {
             // The clip list is given no owner but shares the root's paragraph manager, so the
             // cloned runs can be inserted back into the body.
             TDvkLogParas clip(nullptr, D.ParaManager());
             D.Paras().Clone(clip, At(F.Para, F.Runs[1]->StartPos()), At(F.Para, F.Runs[1]->EndPos()));
             // Pasted after " end", the copied run forms a field of its own and shows a second
             // result there.
             D.Paras().Insert(At(F.Para, F.Para->EndOfParaPos()), clip);
         },
         "Date: # end#"},
        {"the whole field copied after itself",
         [](TDvkLogDocEditor& D, FieldOfRuns& F) {
             TDvkLogParas clip(nullptr, D.ParaManager());
             // Copying all three runs and pasting them right after the third gives two whole
             // fields side by side.
             D.Paras().Clone(clip, At(F.Para, F.Runs[0]->StartPos()), At(F.Para, F.Runs[2]->EndPos()));
             D.Paras().Insert(At(F.Para, F.Runs[2]->EndPos()), clip);
         },
         "Date: ## end"},
    };
    // Each case runs once with a field of unknown type (AUTHOR) and once with a DATE field.
    for (const TDvkSimpleFieldType type : {TDvkSimpleFieldType::asftUnknown, TDvkSimpleFieldType::asftDate}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case gets its own error manager and root, so no edit carries over into the next
            // case.
            TDvkErrorManager caseErrors;
            TDvkLogDocEditor root(TDvkLogDocType::aldtMain, &caseErrors, nullptr);
            FieldOfRuns field =
                AddFieldOfRuns(root.Paras(), type, type == TDvkSimpleFieldType::asftDate ? "DATE" : "AUTHOR");
            // The result is read before editing; an empty result would let every comparison pass
            // without checking where the result was shown.
            const std::string result = S(field.Field->AsText());
            ASSERT_FALSE(result.empty());
            c.edit(root, field);
            for (int round = 0; round < 2; ++round) { // a second update changes nothing
                root.UpdateFields();
                // Each '#' is replaced by the result and the search resumes past the inserted
                // text, so a '#' inside the result is never replaced again.
                std::string expected = c.expected;
                for (size_t at = expected.find('#'); at != std::string::npos;
                     at = expected.find('#', at + result.size()))
                    expected.replace(at, 1, result);
                // The round number is printed on failure to show whether the first or the second
                // update went wrong.
                EXPECT_EQ(S(root.Paras().GetPlainText()), expected) << round;
            }
        }
    }
}

TEST_F(FlowRoot, ReadersAreCalledThroughTheirInterface) {
    RegisterHTMLReader({}); // the readers' library registers the real one when it is linked in
    std::istringstream html("<p>x</p>");
    try {
        // With no HTML reader registered, appending HTML throws an exception whose message names
        // the missing reader.
        doc.AppendHTMLText(html);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("no HTML reader"), std::string::npos);
    }

    // A stand-in reader appends a paragraph of the stream's text.
    class Echo : public TDvkImportDoc {
    public:
        using TDvkImportDoc::TDvkImportDoc;
        // File loading is never used by this test, so both overloads do nothing.
        void LoadFromFile(const std::string&) override {}
        void LoadFromFile(const std::string&, TDvkLogParas*) override {}
        // Loading into the document forwards to the overload below, using the paragraph list of
        // the root held in FDoc.
        void LoadFromStream(std::istream& in, bool) override { LoadFromStream(in, &FDoc->Paras(), true); }
        void LoadFromStream(std::istream& in, TDvkLogParas* AParas, bool) override {
            // The whole stream is read into one string.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The text "fail" makes the reader throw, to check how the root handles a failed read.
            if (text == "fail") throw Exception("Error while reading RTF document (1)");
            AParas->AppendPara(FromUtf8(text));
        }
    };
    // The factory is called with the editor that asked, and the reader it returns receives that
    // editor.
    RegisterRTFReader([](TDvkLogDocEditor* AEditor) { return std::make_unique<Echo>(AEditor); });
    Para("kept");
    std::istringstream rtf("added");
    // Repaint is switched off so the test can see AppendRichText switch it back on.
    doc.SetRepaint(false);
    doc.AppendRichText(rtf);
    EXPECT_EQ(S(doc.GetPlainText()), "kept\r\nadded");
    // After a successful read, repainting is on again.
    EXPECT_TRUE(doc.Repaint());
    doc.SetRepaint(false);
    std::istringstream bad("fail");
    EXPECT_THROW(doc.AppendRichText(bad), Exception);
    // After a failed read, the exception passes through and repainting stays off.
    EXPECT_FALSE(doc.Repaint());
    // The reader is unregistered so later tests do not get this one.
    RegisterRTFReader(nullptr);
}

TEST_F(FlowRoot, TrackedFormattingUsesTheMainRootsRevisionList) {
    doc.Revision()->SetTrackChanges(true);
    TDvkLogDocEditor* header = doc.Headers()->AddDefault();
    doc.Headers()->DeleteDefault(); // a freed sub-document must not be called back
    (void)header;
    // With changes tracked, a character bag built from the master gets a revision taken from the
    // main root's list.
    TDvkCHPX bag(doc.MasterCHP());
    EXPECT_NE(bag.Revision(), nullptr);
    // With tracking off, a new bag gets no revision.
    doc.Revision()->SetTrackChanges(false);
    TDvkCHPX plain(doc.MasterCHP());
    EXPECT_EQ(plain.Revision(), nullptr);
}

TEST_F(FlowRoot, ClearingResetsTheMastersWithoutTheirCreationHandlers) {
    // Bags made while loading the next document (default styles, runs) carry no formatting revisions left
    // over from the previous one.
    doc.Revision()->SetTrackChanges(true);
    doc.Clear();
    // Clear leaves track-changes on.
    ASSERT_TRUE(doc.Revision()->TrackChanges());
    TDvkCHPX chars(doc.MasterCHP());
    // Even so, bags made from the cleared masters get no revision, because Clear resets the
    // masters without their creation handlers.
    EXPECT_EQ(chars.Revision(), nullptr);
    TDvkPAPX paras(doc.MasterPAP());
    EXPECT_EQ(paras.Revision(), nullptr);
}

TEST_F(FlowRoot, FindTableSearchesDepthFirst) {
    TDvkTable* outer = doc.Paras().AddTable(1, 1);
    // A table nested in the outer table's only cell.
    TDvkTable* inner = outer->FirstCell()->Paras().AddTable();
    inner->TAPX()->SetCaption(U("inner"));
    // FindTable looks into table cells, so it finds a table nested inside another one.
    EXPECT_EQ(doc.FindTable(U("inner")), inner);
    // Captions are compared with case taken into account.
    EXPECT_EQ(doc.FindTable(U("Inner")), nullptr);
}

TEST_F(FlowRoot, AppendingAtTheEditingPositionGoesToTheEnd) {
    // On an empty body, the first UI append creates the paragraph it writes to.
    doc.AppendTextUI(U("first"));
    ASSERT_EQ(doc.Paras().Count(), 1);
    doc.AppendTabUI();
    doc.AppendTextUI(U("second"));
    EXPECT_EQ(S(doc.GetPlainText()), "first\tsecond");
    // A new paragraph from AppendParaUI holds one run.
    doc.AppendParaUI();
    EXPECT_EQ(doc.Paras().GetParas(1)->Count(), 1);
    // The table's Count is its number of rows, and each new cell starts with one paragraph.
    TDvkTable* table = doc.AppendTableUI(2, 2);
    EXPECT_EQ(table->Count(), 2);
    EXPECT_EQ(table->GetCells(1, 1)->Paras().Count(), 1);
    // After the table is appended, the editing position is its last cell, row 1, column 1.
    doc.AppendTextUI(U("cell"));
    EXPECT_EQ(S(table->GetCells(1, 1)->Paras().GetPlainText()), "cell");
}

TEST_F(FlowRoot, UnreadablePictureDataAddsNothing) {
    TDvkLogPara* p = Para("x");
    std::istringstream junk("not a picture");
    // A stream that cannot be read as a picture gives null, and the paragraph keeps its single
    // text run.
    EXPECT_EQ(p->AppendPicture(junk, TDvkPictureType::aptUnknown), nullptr);
    EXPECT_EQ(p->Count(), 1);
}

TEST_F(FlowRoot, FormatRangeAcrossParagraphs) {
    TDvkLogPara* a = Para("abcd");
    Para("middle");
    TDvkLogPara* c = Para("wxyz");
    TDvkCHPX bold(doc.MasterCHP());
    bold.SetBold(true);
    TDvkLogPos from, to;
    // The character positions given to FormatRange count from 1, and the range ends before the
    // "to" character.
    from.Assign(a);
    from.SetCharPos(3);
    to.Assign(c);
    to.SetCharPos(3);
    // Starting at character 3 of "abcd" splits it into "ab" and a bold "cd"; the middle paragraph
    // turns bold whole; ending at character 3 of "wxyz" makes a bold "wx" and leaves "yz" plain.
    doc.FormatRange(&bold, from, to);
    EXPECT_EQ(Texts(*a), "ab|cd");
    EXPECT_TRUE(a->CRLast()->EffectiveCHPX()->Bold());
    EXPECT_FALSE(a->CRFirst()->EffectiveCHPX()->Bold());
    EXPECT_TRUE(doc.Paras().GetParas(1)->CRFirst()->EffectiveCHPX()->Bold());
    EXPECT_EQ(Texts(*c), "wx|yz");
    EXPECT_TRUE(c->CRFirst()->EffectiveCHPX()->Bold());
    // A one-character range formats that character.
    TDvkCHPX italic(doc.MasterCHP());
    italic.SetItalic(true);
    to.Assign(c);
    to.SetCharPos(4);
    from.Assign(c);
    from.SetCharPos(3);
    // From character 3 to character 4 covers only "y", so the run is cut into "wx", "y" and "z".
    doc.FormatRange(&italic, from, to);
    EXPECT_EQ(Texts(*c), "wx|y|z");
    EXPECT_TRUE(c->GetItems(1)->EffectiveCHPX()->Italic());
    EXPECT_FALSE(c->GetItems(2)->EffectiveCHPX()->Italic());
}

TEST_F(FlowRoot, NoteLimitsCoverTheNotesParagraphs) {
    Para("body");
    TDvkLogParas& notes = doc.Footnotes()->Paras();
    notes.AppendPara(U("lead")); // before the first mark: belongs to the first note
    TDvkLogPara* first = doc.AppendFootnote();
    first->AppendPlainText(U("one"));
    notes.AppendPara(U("more"));
    TDvkLogPara* second = doc.AppendFootnote();
    second->AppendPlainText(U("two"));
    TDvkFootnoteItem* a = doc.FootnotesList()->GetItems(0);
    TDvkFootnoteItem* b = doc.FootnotesList()->GetItems(1);
    // CalcLimits works out which paragraphs of the notes flow belong to a note.
    a->CalcLimits();
    b->CalcLimits();
    EXPECT_EQ(S(a->StartPara()->GetPlainText()), "lead");
    // The first note ends with the paragraph just before the second note's own paragraph, so
    // "more" belongs to it too.
    EXPECT_EQ(S(a->EndPara()->GetPlainText()), "more");
    EXPECT_EQ(S(a->GetPlainText()), "lead\r\none\r\nmore");
    // The second note's range is just its own paragraph, since nothing follows it.
    EXPECT_EQ(b->StartPara(), second);
    EXPECT_EQ(b->EndPara(), second);
    // An unknown file id gives null.
    EXPECT_EQ(doc.FootnotesList()->FindByFileId(99), nullptr);
    TDvkFootnotesList fresh;
    EXPECT_EQ(fresh.Add()->Index(), 0);
    EXPECT_EQ(fresh.Add()->Index(), 0); // numbered only by Reindex
    // Reindex numbers the items by their place in the list.
    fresh.Reindex();
    EXPECT_EQ(fresh.GetItems(1)->Index(), 1);
}

} // namespace
