// Editing paragraphs and lists: deleting, splitting, inserting, copying and pasting ranges, formatting
// ranges, searching and classifying characters.
#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkTable.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

// Fixture for the editing tests: helpers for the body's text, a bold property bag and a deletion
// revision.
class Editing : public FlowDoc {
protected:
    // Paragraphs are joined with "\r\n", as the expected strings show.
    std::string BodyText() { return S(Body().GetPlainText()); }
    // A new bag on each call, based on the document's master properties.
    std::unique_ptr<TDvkCHPX> Bold() {
        auto bag = std::make_unique<TDvkCHPX>(doc.MasterCHP());
        bag->SetBold(true);
        return bag;
    }
    // The caller holds the revision data and must keep it alive while runs refer to it.
    std::unique_ptr<TDvkRevisionData> Deletion() {
        return doc.Revision()->Add(U("me"), TDvkRevisionType::artDelete);
    }
};

TEST_F(Editing, DeleteTextInOneParagraph) {
    // Positions count from 1, before the first character, and the range [from, to) is removed:
    // "middle" 2..4 removes "bc".
    struct Case {
        const char* name;
        int32_t from, to;
        const char* left;
    } cases[] = {
        {"middle", 2, 4, "adef"},
        {"from the start", 1, 3, "cdef"},
        {"to the end", 4, 7, "abc"},
        {"empty range", 3, 3, "abcdef"},
        {"beyond the end is clipped", 5, 99, "abcd"},
    };
    for (const Case& c : cases) {
        TDvkLogPara* p = Para("abcdef");
        p->DeleteText(c.from, c.to, nullptr);
        EXPECT_EQ(S(p->GetPlainText()), c.left) << c.name;
    }
    // With a revision the text stays, the deleted runs marked.
    TDvkLogPara* p = Para("abcdef");
    auto rev = Deletion();
    p->DeleteText(2, 4, rev.get());
    EXPECT_EQ(S(p->GetPlainText()), "abcdef");
    EXPECT_EQ(Texts(*p), "a|bc|def");
    ASSERT_NE(p->GetItems(1)->Revision(), nullptr);
    EXPECT_EQ(p->GetItems(1)->Revision()->RevType(), TDvkRevisionType::artDelete);
}

TEST_F(Editing, DeleteTextAcrossParagraphs) {
    // For example, "middle to middle" is (0,3)..(1,2): "ab" of the first paragraph joins "ghi" of
    // the second.
    struct Case {
        const char* name;
        int32_t p1, cp1, p2, cp2;
        const char* left;
    } cases[] = {
        {"middle to middle joins the parts", 0, 3, 1, 2, "abghi\r\nxyz"},
        {"over a whole middle paragraph", 0, 2, 2, 2, "ayz"},
        {"whole first paragraph", 0, 1, 1, 1, "fghi\r\nxyz"},
        {"end of first to start of next", 0, 5, 1, 1, "abcdfghi\r\nxyz"},
        {"everything", 0, 1, 2, 4, ""},
    };
    for (const Case& c : cases) {
        Body().Clear();
        Para("abcd");
        Para("fghi");
        Para("xyz");
        Body().DeleteText(At(Body().GetParas(c.p1), c.cp1), At(Body().GetParas(c.p2), c.cp2), nullptr);
        EXPECT_EQ(BodyText(), c.left) << c.name;
        // Even after "everything", a paragraph is left, and every paragraph keeps at least one
        // run.
        EXPECT_GE(Body().Count(), 1) << c.name;
        for (int32_t i = 0; i < Body().Count(); ++i)
            EXPECT_GT(Body().GetParas(i)->Count(), 0) << c.name;
    }
    // With a revision nothing goes and nothing joins.
    Body().Clear();
    TDvkLogPara* a = Para("abcd");
    TDvkLogPara* b = Para("fghi");
    auto rev = Deletion();
    // Both the end of a and the start of b become marked runs.
    Body().DeleteText(At(a, 3), At(b, 2), rev.get());
    EXPECT_EQ(BodyText(), "abcd\r\nfghi");
    EXPECT_NE(a->CRLast()->Revision(), nullptr);
    EXPECT_NE(b->CRFirst()->Revision(), nullptr);
}

TEST_F(Editing, SplitAndMergeKeepParagraphProperties) {
    TDvkLogPara* p = Para("abcdef");
    p->AddPAPX()->SetIndentLeft(12);
    p->SetPilcrow(false);
    // The right part comes back as a new paragraph with a copy of the indent. The missing mark
    // goes with it, while the left part gets a mark.
    TDvkLogPara* right = Body().SplitAtPos(At(p, 3));
    EXPECT_EQ(BodyText(), "ab\r\ncdef");
    EXPECT_DOUBLE_EQ(right->PAPX()->IndentLeft(), 12);
    EXPECT_TRUE(p->Pilcrow());
    EXPECT_FALSE(right->Pilcrow());
    // A split at position 1 gives an empty paragraph before, at index 0.
    TDvkLogPara* before = Body().SplitAtPos(At(p, 1));
    EXPECT_EQ(before->Index(), 0);
    EXPECT_EQ(BodyText(), "\r\nab\r\ncdef");
    // A split at the end gives an empty paragraph after, at index 3.
    TDvkLogPara* after = Body().SplitAtPos(At(right, right->EndOfParaPos()));
    EXPECT_EQ(after->Index(), 3);
    EXPECT_TRUE(Body().MergeNext(1));
    EXPECT_EQ(BodyText(), "\r\nabcdef\r\n");
    // Item 2 is now the last paragraph, so there is nothing to merge.
    EXPECT_FALSE(Body().MergeNext(2));
}

TEST_F(Editing, TextInsertedInsideARunGoesInAtThePosition) {
    struct Case {
        const char* name;
        void (*insert)(TDvkLogPara&, int32_t);
        int32_t at;
        const char* text;
    } cases[] = {
        {"plain", [](TDvkLogPara& P, int32_t A) { P.InsertPlainText(A, U("XY")); }, 3, "abXYcdef"},
        {"plain at the start", [](TDvkLogPara& P, int32_t A) { P.InsertPlainText(A, U("XY")); }, 1,
         "XYabcdef"},
        {"typed", [](TDvkLogPara& P, int32_t A) { P.InsertText(U("XY"), A, false); }, 5, "abcdXYef"},
        {"formatted", [](TDvkLogPara& P, int32_t A) { P.InsertFormattedText(nullptr, A, U("\\BX\\bY")); }, 3,
         "abXYcdef"},
        {"file text", [](TDvkLogPara& P, int32_t A) { P.InsertFileText(A, U("X\tY")); }, 3, "abX\tYcdef"},
    };
    for (const Case& c : cases) {
        TDvkLogPara* p = Para("abcdef");
        c.insert(*p, c.at);
        EXPECT_EQ(S(p->GetPlainText()), c.text) << c.name;
        Body().Clear();
    }
    // A line end in file text starts a new paragraph with the text after the position.
    TDvkLogPara* p = Para("abcdef");
    p->InsertFileText(3, U("X\r\nY"));
    EXPECT_EQ(BodyText(), "abX\r\nYcdef");
    // Formatting codes: the bold piece is bold, a backslash that starts no code is text.
    Body().Clear();
    p = Body().AppendPara();
    // \B starts bold and \b ends it. \q starts no code, so it is kept as text.
    p->AppendFormattedText(U("\\Bbold\\q\\b plain"));
    EXPECT_EQ(S(p->GetPlainText()), "bold\\q plain");
    EXPECT_TRUE(p->CRFirst()->EffectiveCHPX()->Bold());
    EXPECT_FALSE(p->CRLast()->EffectiveCHPX()->Bold());
}

TEST_F(Editing, CopyAndPasteRoundTripsKeepTextFieldsBookmarksAndRevisions) {
    TDvkLogPara* a = Para("one ");
    // The field shows "7". The bookmark over positions 5..6 covers exactly that "7".
    a->AppendField(U("7"), U(" PAGE "));
    a->AppendPlainText(U(" two"));
    TDvkLogPara* b = Para("three four");
    ASSERT_NE(a->InsertBookmark(5, 6, U("mark")), nullptr);
    auto rev = doc.Revision()->Add(U("me"), TDvkRevisionType::artInsert);
    b->ApplyRevision(rev.get(), 1, 6);
    const std::string before = BodyText();
    // Copy into a clipboard document, cut, paste back at the same place.
    TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
    TDvkLogSelection range;
    range.FirstPos().Assign(a, 1);
    // From the start of a to position 6 of b: all of a, and "three" of b.
    range.LastPos().Assign(b, 6);
    ASSERT_TRUE(range.CopyContent(clip.Paras()));
    EXPECT_EQ(S(clip.Paras().GetParas(0)->GetPlainText()), "one 7 two");
    EXPECT_NE(clip.Bookmarks()->Find(U("mark")), nullptr);
    range.Delete(nullptr);
    // What is left is the rest of b.
    EXPECT_EQ(BodyText(), " four");
    EXPECT_EQ(doc.Bookmarks()->Find(U("mark")), nullptr);
    // Pasting at the start of the remaining paragraph restores the original text.
    Body().Insert(At(Body().GetParas(0), 1), clip.Paras());
    EXPECT_EQ(BodyText(), before);
    // The field, the bookmark and the revision are back.
    TDvkLogPara* first = Body().GetParas(0);
    bool field = false;
    for (int32_t i = 0; i < first->Count(); ++i)
        if (auto* f = dynamic_cast<TDvkCharRunSimpleField*>(first->GetItems(i)))
            field = field || S(f->SimpField()->InstrText()) == "PAGE";
    EXPECT_TRUE(field) << Kinds(*first) << " " << Texts(*first);
    TDvkBookmark* mark = doc.Bookmarks()->Find(U("mark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(S(mark->GetPlainText()), "7");
    doc.Revision()->Collect();
    // The revision comes back as one range covering "three".
    ASSERT_EQ(doc.Revision()->Ranges()->Count(), 1);
    EXPECT_EQ(S(doc.Revision()->Ranges()->GetItems(0)->PlainText()), "three");
}

TEST_F(Editing, PastingAListEndsEveryItemButTheLast) {
    TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
    clip.Paras().AppendPara(U("A")); // no paragraph mark flag: still a paragraph of its own
    clip.Paras().AppendPara(U("B"));
    TDvkLogPara* target = Para("xy");
    // In "xy" at position 2, the first item ends with a mark, and the last item joins the text
    // after it.
    Body().Insert(At(target, 2), clip.Paras());
    EXPECT_EQ(BodyText(), "xA\r\nBy");
    clip.Paras().GetParas(1)->SetPilcrow(true);
    Body().Clear();
    target = Para("xy");
    Body().Insert(At(target, 2), clip.Paras());
    // With its mark flag set, the last item ends too, so "y" starts a paragraph of its own.
    EXPECT_EQ(BodyText(), "xA\r\nB\r\ny");
    // Copies of paragraphs at an index; a table among them is refused.
    Body().Insert(0, clip.Paras());
    EXPECT_EQ(Body().Count(), 5);
    clip.Paras().AddTable(1, 1);
    EXPECT_THROW(Body().Insert(0, clip.Paras()), Exception);
}

TEST_F(Editing, CopyingBetweenDocumentsKeepsStyleReferences) {
    TDvkParaStyle* heading = doc.Styles()->AddPara(U("Heading1"), U("heading 1"));
    TDvkLogPara* p = Para("title");
    p->AddPAPX()->SetStyle(heading);
    TDvkLogDocEditor other(TDvkLogDocType::aldtMain, &errors, nullptr);
    TDvkLogSelection all;
    all.Assign(Body());
    ASSERT_TRUE(all.CopyContent(other.Paras()));
    TDvkParaStyle* copied = other.Paras().GetParas(0)->PAPX()->ParaStyle();
    ASSERT_NE(copied, nullptr);
    // The style is recreated in the target document and found there by its id.
    EXPECT_NE(copied, heading);
    EXPECT_EQ(copied, other.Styles()->GetParas(U("Heading1")));
}

TEST_F(Editing, FormattingARangeAcrossRunsAndTableCells) {
    TDvkLogPara* a = Para("abcdef");
    TDvkTable* t = Body().AddTable(2, 1);
    t->GetCells(0, 0)->Paras().AppendPara(U("cell"));
    TDvkLogPara* z = Para("xyz");
    std::unique_ptr<TDvkCHPX> bold = Bold();
    // The range runs from "c" of a to "y" of z, passing through the table. Both end paragraphs
    // split at the range's edges.
    Body().FormatRange(bold.get(), At(a, 3), At(z, 2));
    EXPECT_EQ(Texts(*a), "ab|cdef");
    EXPECT_FALSE(a->CRFirst()->EffectiveCHPX()->Bold());
    EXPECT_TRUE(a->CRLast()->EffectiveCHPX()->Bold());
    EXPECT_TRUE(t->GetCells(0, 0)->Paras().GetParas(0)->CRFirst()->EffectiveCHPX()->Bold());
    EXPECT_EQ(Texts(*z), "x|yz");
    EXPECT_TRUE(z->CRFirst()->EffectiveCHPX()->Bold());
    EXPECT_FALSE(z->CRLast()->EffectiveCHPX()->Bold());
    // One character, then toggling it back.
    Body().FormatRange(bold.get(), At(z, 3), At(z, 4));
    EXPECT_TRUE(z->GetItems(z->Count() - 1)->EffectiveCHPX()->Bold());
    // With "x" and "z" bold and "y" not, the toggle leaves all three runs not bold.
    Body().ToggleFormat(TDvkChpId::dvxciBold, At(z, 1), At(z, 4));
    EXPECT_EQ(S(z->GetPlainText()), "xyz");
    for (int32_t i = 0; i < z->Count(); ++i)
        EXPECT_FALSE(z->GetItems(i)->EffectiveCHPX()->Bold());
    // A selection formats cells on its walk too.
    TDvkLogSelection s;
    s.FirstPos().Assign(t->GetCells(0, 0)->Paras().GetParas(0), 1);
    s.LastPos().Assign(z, 2);
    TDvkCHPX italic(doc.MasterCHP());
    italic.SetItalic(true);
    s.Format(&italic);
    EXPECT_TRUE(t->GetCells(0, 0)->Paras().GetParas(0)->CRFirst()->EffectiveCHPX()->Italic());
    EXPECT_TRUE(z->CRFirst()->EffectiveCHPX()->Italic());
}

TEST_F(Editing, SearchWithItsOptions) {
    // 1-based positions: "cd" starts at 3, 5, 8, 12 ("Cd") and 16 (inside "xcdx").
    TDvkLogPara* p = Para("abcdcd cd, Cd xcdx");
    struct Case {
        const char* name;
        const char* text;
        TDvkFindTextOptions options;
        std::vector<int32_t> found;
    } cases[] = {
        {"any case", "cd", {}, {3, 5, 8, 12, 16}},
        {"upper text, any case", "CD", {}, {3, 5, 8, 12, 16}},
        {"match case", "CD", {TDvkFindTextOption::aftoMatchCase}, {}},
        {"whole words", "cd", {TDvkFindTextOption::aftoWholeWordsOnly}, {8, 12}},
        {"wildcards", "c?,", {TDvkFindTextOption::aftoWildcards}, {8}},
        {"star", "x*x", {TDvkFindTextOption::aftoWildcards}, {15}},
    };
    for (const Case& c : cases) {
        p->BeginFindText(U(c.text), 1, c.options);
        std::vector<int32_t> found;
        // A failed FindTextNext sets at back to 0.
        int32_t at = 0;
        while (p->FindTextNext(at))
            found.push_back(at);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(at, 0) << c.name;
        EXPECT_FALSE(p->FindTextNext(at)) << c.name; // a failed search stays failed
        EXPECT_EQ(p->FindData()->FindCharPos(), 18) << c.name; // the length of the text searched in
        p->EndFindText();
    }
    // A change of the paragraph during a search is seen, on the same text the positions count.
    p->BeginFindText(U("zz"), 1, {});
    // The text is inserted after the search began, and is still found at position 1.
    p->InsertPlainText(1, U("zz"));
    int32_t at = 0;
    ASSERT_TRUE(p->FindTextNext(at));
    EXPECT_EQ(at, 1);
}

TEST_F(Editing, CharacterClassesAndWords) {
    // a1 b2 ,3 space4 c5 nbsp6 d7 -8 e9 space10 space11 f12. Position 15 lies past the text.
    TDvkLogPara* p = Para("ab, c\u00A0d-e  f");
    struct Case {
        int32_t at;
        TDvkCharType type;
    } cases[] = {{1, TDvkCharType::actNotPunctuation},
                 {3, TDvkCharType::actPunctuation},
                 {4, TDvkCharType::actWhitespace},
                 {6, TDvkCharType::actPunctuation},
                 {15, TDvkCharType::actInvalid}};
    for (const Case& c : cases)
        EXPECT_EQ(p->CharTypeAtPos(c.at), c.type) << c.at;
    int32_t cp = 2;
    // From inside "ab", the next word starts at 5 ("c"), and going back from there reaches 1.
    EXPECT_TRUE(p->FindNextWord(cp));
    EXPECT_EQ(cp, 5);
    EXPECT_TRUE(p->FindPrevWord(cp));
    EXPECT_EQ(cp, 1);
    int32_t w1 = 0, w2 = 0;
    // The word at 2 spans 1..3, so the end is the comma's position. A space (4) is not a word.
    ASSERT_TRUE(p->WordAtPos(2, w1, w2));
    EXPECT_EQ(w1, 1);
    EXPECT_EQ(w2, 3);
    EXPECT_FALSE(p->WordAtPos(4, w1, w2));
    cp = 8;
    // The hyphen at 8 counts as a break character.
    EXPECT_TRUE(p->FindFirstCharOfCharType(TDvkCharType::actBreak, cp));
    EXPECT_EQ(cp, 8);
    cp = 12;
    // From the "f" at 12, the search lands on the space at 11.
    EXPECT_TRUE(p->FindLastCharOfCharType(TDvkCharType::actWhitespace, cp));
    EXPECT_EQ(cp, 11);
    std::unique_ptr<TDvkCHPX> bold = Bold();
    EXPECT_TRUE(p->FormatWord(bold.get(), 2));
    EXPECT_TRUE(p->CRFirst()->EffectiveCHPX()->Bold());
}

TEST_F(Editing, NoteReferencesAndPageBreaks) {
    TDvkLogPara* p = Para("text");
    doc.InsertEndnote(p, 0);
    // The second argument decides whether endnote references are found.
    EXPECT_EQ(p->FindNextFootnoteRef(1, false), nullptr);
    EXPECT_NE(p->FindNextFootnoteRef(1, true), nullptr);
    Body().InsertPageBreak(At(p, 3));
    EXPECT_EQ(Kinds(*p), "tBt"); // the break, then an empty run where text typed next goes
    EXPECT_EQ(Body().Count(), 2);
    // A table goes in at a paragraph's start, but not at position 2 inside it.
    EXPECT_NE(Body().InsertTableAtPos(At(Body().GetParas(1), 1)), nullptr);
    EXPECT_EQ(Body().InsertTableAtPos(At(Body().GetParas(2), 2)), nullptr);
}

// Markers of zero length standing on an edge of a deleted range belong to the text beside it.
TEST_F(Editing, DeletingBesideAMarkerKeepsTheMarker) {
    struct Case {
        const char* name;
        bool comment;
        int32_t from, to;
        const char* left;
        // The bookmark or comment covers "cd", at positions 3..5 of "abcdef".
        const char* marked; // the range's text; nullptr: the range is gone
    } cases[] = {
        {"bookmark, text after it", false, 5, 7, "abcd", "cd"},
        {"bookmark, its last character", false, 4, 5, "abcef", "c"},
        {"bookmark, its first character", false, 3, 4, "abdef", "d"},
        {"bookmark, text before it", false, 1, 3, "cdef", "cd"},
        {"bookmark, exactly its text", false, 3, 5, "abef", ""},
        {"bookmark, over both ends", false, 2, 6, "af", nullptr},
        {"comment, text after it", true, 5, 7, "abcd", "cd"},
        {"comment, text before it", true, 1, 3, "cdef", "cd"},
        {"comment, over both ends", true, 2, 6, "af", nullptr},
    };
    for (const Case& c : cases) {
        Body().Clear();
        TDvkLogPara* p = Body().AppendPara();
        TDvkMarkup* range = nullptr;
        if (c.comment) {
            p->AppendPlainText(U("ab"));
            TDvkComment* comment = p->AppendComment(U("me"), U("remark"));
            p->AppendPlainText(U("cd"));
            p->EndComment(comment);
            p->AppendPlainText(U("ef"));
            range = comment;
        } else {
            p->AppendPlainText(U("abcdef"));
            range = p->InsertBookmark(3, 5, U("mark"));
        }
        ASSERT_NE(range, nullptr) << c.name;
        ASSERT_EQ(S(range->GetPlainText()), "cd") << c.name;
        Body().DeleteText(At(p, c.from), At(p, c.to), nullptr);
        EXPECT_EQ(BodyText(), c.left) << c.name;
        EXPECT_TRUE(RunPositionsHold(*p)) << c.name;
        // A comment's presence is seen by a linked-marker run ('L' in Kinds), a bookmark's by its
        // name.
        const bool kept = c.comment ? Kinds(*p).find('L') != std::string::npos
                                    : doc.Bookmarks()->Find(U("mark")) != nullptr;
        if (!c.marked) {
            EXPECT_FALSE(kept) << c.name;
            EXPECT_EQ(Kinds(*p).find('L'), std::string::npos) << c.name << " " << Kinds(*p);
            continue;
        }
        ASSERT_TRUE(kept) << c.name << " " << Kinds(*p);
        EXPECT_TRUE(range->IsRange()) << c.name << " " << Kinds(*p);
        EXPECT_EQ(S(range->GetPlainText()), c.marked) << c.name;
    }
}

TEST_F(Editing, RejectingAnInsertionBesideABookmarkKeepsIt) {
    for (const bool reject : {true, false}) {
        Body().Clear();
        TDvkLogPara* p = Para("abcdef");
        TDvkBookmark* mark = p->InsertBookmark(3, 5, U("mark"));
        ASSERT_NE(mark, nullptr);
        auto rev = doc.Revision()->Add(U("me"), TDvkRevisionType::artInsert);
        // The insertion covers "ef", which starts exactly at the bookmark's end.
        p->ApplyRevision(rev.get(), 5, 7);
        if (reject)
            doc.Revision()->RejectAll();
        else
            doc.Revision()->AcceptAll();
        EXPECT_EQ(BodyText(), reject ? "abcd" : "abcdef");
        ASSERT_EQ(doc.Bookmarks()->Find(U("mark")), mark);
        EXPECT_TRUE(mark->IsRange()) << Kinds(*p);
        EXPECT_EQ(S(mark->GetPlainText()), "cd");
    }
}

// Two positions in one paragraph of a cell act on that paragraph alone.
TEST_F(Editing, RangesInsideOneCellStayInThatParagraph) {
    struct Case {
        const char* name;
        void (*apply)(TDvkLogParas&, const TDvkCHPX*, const TDvkLogPos&, const TDvkLogPos&);
        const char* text;
        const char* bold; // per run of the first cell's paragraph: b bold, - not
    } cases[] = {
        {"format", [](TDvkLogParas& L, const TDvkCHPX* B, const TDvkLogPos& P1,
                      const TDvkLogPos& P2) { L.FormatRange(B, P1, P2); },
         "abcdef", "-b-"},
        {"unconditional format", [](TDvkLogParas& L, const TDvkCHPX* B, const TDvkLogPos& P1,
                                    const TDvkLogPos& P2) { L.FormatRangeUncond(B, P1, P2); },
         "abcdef", "-b-"},
        {"toggle", [](TDvkLogParas& L, const TDvkCHPX*, const TDvkLogPos& P1,
                      const TDvkLogPos& P2) { L.ToggleFormat(TDvkChpId::dvxciBold, P1, P2); },
         "abcdef", "-b-"},
        {"delete", [](TDvkLogParas& L, const TDvkCHPX*, const TDvkLogPos& P1,
                      const TDvkLogPos& P2) { L.DeleteText(P1, P2, nullptr); },
         "adef", "-"},
    };
    std::unique_ptr<TDvkCHPX> bold = Bold();
    for (const Case& c : cases) {
        Body().Clear();
        Para("before");
        TDvkTable* t = Body().AddTable(2, 1);
        TDvkLogPara* cell = t->GetCells(0, 0)->Paras().AppendPara(U("abcdef"));
        TDvkLogPara* other = t->GetCells(1, 0)->Paras().AppendPara(U("other"));
        // The range 2..4 covers "bc" of the cell's paragraph. Formatting splits the paragraph into
        // three runs, while deleting leaves one.
        c.apply(Body(), bold.get(), At(cell, 2), At(cell, 4));
        EXPECT_EQ(S(cell->GetPlainText()), c.text) << c.name;
        std::string runs;
        for (int32_t i = 0; i < cell->Count(); ++i)
            runs += cell->GetItems(i)->EffectiveCHPX()->Bold() ? 'b' : '-';
        EXPECT_EQ(runs, c.bold) << c.name << " " << Texts(*cell);
        EXPECT_FALSE(other->CRFirst()->EffectiveCHPX()->Bold()) << c.name;
        EXPECT_EQ(S(other->GetPlainText()), "other") << c.name;
    }
}

// Adds a two-footnote paragraph and a check that note items link only to paragraphs of the notes
// flow.
class EditingNotes : public Editing {
protected:
    // "abcdef" with footnotes after "c" and after "f"; their paragraphs hold "first note" and
    // "second note" behind their marks.
    TDvkLogPara* TwoNotes() {
        TDvkLogPara* p = Para("abcdef");
        doc.InsertFootnote(p, 3)->AppendPlainText(U("first note"));
        doc.InsertFootnote(p, 0)->AppendPlainText(U("second note"));
        return p;
    }
    // The flow that holds the footnotes' paragraphs.
    TDvkLogParas& Notes() { return doc.Footnotes()->Paras(); }
    // Whether AItem's paragraph links are unset or paragraphs of the notes flow.
    bool LinksLive(const TDvkFootnoteItem& AItem) {
        // An unset link counts as live. Otherwise the paragraph must be one of the flow's items.
        auto live = [this](const TDvkLogPara* P) {
            if (!P) return true;
            for (int32_t i = 0; i < Notes().Count(); ++i)
                if (Notes().GetItems(i) == P) return true;
            return false;
        };
        return live(AItem.FNotePara()) && live(AItem.StartPara()) && live(AItem.EndPara());
    }
};

TEST_F(EditingNotes, DeletingNoteParagraphsLeavesNoDanglingLinks) {
    struct Case {
        const char* name;
        int32_t from; // in the first note's paragraph
        // Deleting from inside the first note's paragraph into the second's joins or removes them.
        int32_t to;   // in the second note's paragraph; 0: its end
    } cases[] = {
        {"inside the first into the second", 3, 4},
        {"the whole first into the second", 1, 4},
        {"the whole of both", 1, 0},
    };
    for (const Case& c : cases) {
        Body().Clear();
        Notes().Clear();
        doc.FootnotesList()->Clear();
        TDvkLogPara* p = TwoNotes();
        TDvkLogPara* second = Notes().GetParas(1);
        Notes().DeleteText(At(Notes().GetParas(0), c.from),
                           At(second, c.to ? c.to : second->EndOfParaPos()), nullptr);
        TDvkFootnotesList& list = *doc.FootnotesList();
        for (int32_t i = 0; i < list.Count(); ++i)
            EXPECT_TRUE(LinksLive(*list.GetItems(i))) << c.name << " note " << i;
        // New notes before either reference find their place among the paragraphs that are left.
        TDvkLogPara* before2 = doc.InsertFootnote(p, 5);
        TDvkLogPara* before1 = doc.InsertFootnote(p, 1);
        for (TDvkLogPara* made : {before1, before2}) {
            ASSERT_NE(made, nullptr) << c.name;
            EXPECT_EQ(made->Paras(), &Notes()) << c.name;
        }
        EXPECT_LT(before1->Index(), before2->Index()) << c.name;
        for (int32_t i = 0; i < list.Count(); ++i) {
            // The list's indexes match the notes' places after the inserts.
            EXPECT_EQ(list.GetItems(i)->Index(), i) << c.name;
            EXPECT_TRUE(LinksLive(*list.GetItems(i))) << c.name << " note " << i;
            (void)list.GetItems(i)->GetPlainText();
        }
        for (int32_t i = 0; i < Notes().Count(); ++i)
            EXPECT_TRUE(RunPositionsHold(*Notes().GetParas(i))) << c.name;
    }
}

// A note inserted before others renumbers them; where a number gains a digit, the runs after it move on.
TEST_F(EditingNotes, RenumberedMarksKeepRunPositions) {
    TDvkLogPara* first = Para("first");
    TDvkLogPara* later = Para("later");
    // Each note goes at the end of "later", taking numbers 1..9. The cell's note is the tenth.
    for (int i = 0; i < 9; ++i)
        doc.InsertFootnote(later, 0)->AppendPlainText(U("note"));
    TDvkLogPara* cell = Body().AddTable(1, 1)->GetCells(0, 0)->Paras().AppendPara(U("cell"));
    doc.InsertFootnote(cell, 0)->AppendPlainText(U("cell note")); // the tenth
    cell->AppendPlainText(U("tail"));
    // A note inserted before all of them shifts each number up by one: "later" then shows 2..10,
    // and the cell shows 11.
    doc.InsertFootnote(first, 2)->AppendPlainText(U("new first"));
    EXPECT_EQ(S(later->GetText()), "later2345678910");
    EXPECT_EQ(S(cell->GetText()), "cell11tail");
    std::vector<TDvkLogPara*> paras = {first, later, cell};
    for (int32_t i = 0; i < Notes().Count(); ++i)
        paras.push_back(Notes().GetParas(i));
    for (TDvkLogPara* para : paras)
        EXPECT_TRUE(RunPositionsHold(*para)) << S(para->GetText());
    // The paragraph ends behind both digits of its last mark.
    TDvkLogPos end;
    end.AssignEnd(later);
    // "later" has 5 letters, the marks 2..9 are 8 characters and "10" is 2, which makes 15
    // characters. The end is therefore 16.
    EXPECT_EQ(end.CharPos(), 16);
    TDvkLogPos last = At(later, 15);
    ASSERT_TRUE(last.MoveCharNext());
    EXPECT_EQ(last.Para(), later);
    EXPECT_EQ(last.CharPos(), 16);
}

} // namespace
