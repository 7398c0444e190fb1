// Character runs and the run list: plain text by kind, positions, joining, splitting, finding.
#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

using FlowRuns = FlowDoc;

// One paragraph recipe and the plain text it must give.
struct PlainCase {
    const char* name;
    std::function<void(TDvkLogPara&)> build;
    const char* plain;
};

TEST_F(FlowRuns, PlainTextByRunKind) {
    // The link is shared with the hyperlink case below, which captures the pointer by value.
    TDvkHyperlink* link = doc.Hyperlinks()->Add(U("http://x.org"), TDvkHyperlinkType::ahtURL);
    const std::vector<PlainCase> cases = {
        {"tab gives a tab character",
         [](TDvkLogPara& p) {
             p.AppendPlainText(U("Hello"));
             p.AppendTab(1);
             p.AppendPlainText(U("World"));
         },
         "Hello\tWorld"},
        {"line break gives CR LF",
         [](TDvkLogPara& p) {
             p.AppendPlainText(U("ab"));
             p.AppendBreak(TDvkCharRunBreakType::acrbtLineBreak);
             p.AppendPlainText(U("c"));
         },
         "ab\r\nc"},
        {"page break gives CR LF",
         [](TDvkLogPara& p) {
             p.AppendPlainText(U("a"));
             p.AppendBreak(TDvkCharRunBreakType::acrbtPageBreak);
         },
         "a\r\n"},
        {"column break gives CR LF",
         [](TDvkLogPara& p) {
             p.AppendPlainText(U("a"));
             p.AppendBreak(TDvkCharRunBreakType::acrbtColumn);
             p.AppendPlainText(U("b"));
         },
         "a\r\nb"},
        {"markers and note separators give nothing",
         [](TDvkLogPara& p) {
             p.AppendPlainText(U("a"));
             p.Runs().AddMarker(7);
             p.Runs().AddBreak(TDvkCharRunBreakType::acrbtSeparator);
         },
         "a"},
        {"hyperlink gives its text", [link](TDvkLogPara& p) { p.AppendHyperlink(link, U("site")); }, "site"},
        {"field characters, instruction, note marks and markers give nothing",
         [](TDvkLogPara& p) {
             // Only the field result shows; the field characters and the PAGE instruction add
             // nothing.
             p.AppendComplexField(U("result"), U("PAGE"));
             p.Runs().AddFootnoteRef();
             p.Runs().AddLinked(nullptr, static_cast<TDvkLinkedObject*>(nullptr),
                                TDvkCharRunLinkedType::acrltComment);
             p.Runs().AddPicture(std::string(), TDvkPictureType::aptUnknown);
         },
         "result"},
    };
    // Each case gets a fresh paragraph in the body, so no case sees another case's runs.
    for (const PlainCase& c : cases) {
        TDvkLogPara* p = Body().AppendPara();
        c.build(*p);
        EXPECT_EQ(S(p->GetPlainText()), c.plain) << c.name;
    }
}

// File text keeps tabs but leaves out the field result, while plain text includes it.
TEST_F(FlowRuns, FileTextKeepsTabsAndDropsFields) {
    TDvkLogPara* p = Para("Hello");
    p->AppendTab(1);
    p->AppendPlainText(U("World"));
    p->AppendField(U("42"), U("PAGE"));
    EXPECT_EQ(S(p->GetFileText()), "Hello\tWorld");
    EXPECT_EQ(S(p->GetPlainText()), "Hello\tWorld42");
}

// Start positions are 1-based and advance by each run's shown length: "ab" covers 1 to 2, the tab
// is 3, "cd" starts at 4, and the paragraph end is 6.
TEST_F(FlowRuns, StartPositionsCountShownText) {
    TDvkLogPara* p = Para("ab");
    p->AppendTab(1);
    p->Runs().Add()->SetRawText(U("cd"));
    ASSERT_EQ(p->Count(), 3);
    EXPECT_EQ(p->GetItems(0)->StartPos(), 1);
    EXPECT_EQ(p->GetItems(1)->StartPos(), 3);
    EXPECT_EQ(p->GetItems(2)->StartPos(), 4);
    EXPECT_EQ(p->EndOfParaPos(), 6);

    // A note mark numbered 12 shows two characters but stores one.
    TDvkLogPara* q = Body().AppendPara();
    TDvkCharRunFootnote* ref = q->Runs().AddFootnoteRef();
    TDvkFootnoteItem item;
    // Index 11 shows as 12, so the mark shows two characters while its stored length is 1; after
    // Reindex the next run starts at 1 + 2 = 3.
    item.SetIndex(11);
    ref->SetFootnote(&item);
    q->Runs().Add()->SetRawText(U("x"));
    q->Runs().Reindex();
    EXPECT_EQ(S(ref->GetText()), "12");
    EXPECT_EQ(ref->Len(), 1);
    EXPECT_EQ(q->GetItems(1)->StartPos(), 3);
    // With no note attached the mark shows a question mark.
    ref->SetFootnote(nullptr);
    EXPECT_EQ(S(ref->GetText()), "?");
}

// Appending text with the same formatting as the last run extends that run; different formatting
// starts a new run, which Texts shows with a bar.
TEST_F(FlowRuns, AppendPlainTextJoinsOnlyEqualFormatting) {
    TDvkCHPX bold(doc.MasterCHP());
    bold.SetBold(true);
    TDvkCHPX italic(doc.MasterCHP());
    italic.SetItalic(true);
    TDvkLogPara* same = Body().AppendPara();
    same->AppendPlainText(&bold, U("one "));
    same->AppendPlainText(&bold, U("two"));
    EXPECT_EQ(Texts(*same), "one two");
    TDvkLogPara* differ = Body().AppendPara();
    differ->AppendPlainText(&bold, U("one "));
    differ->AppendPlainText(&italic, U("two"));
    EXPECT_EQ(Texts(*differ), "one |two");
}

// After text, a break is followed by a fresh empty text run (tBt); when the paragraph ends with a
// tab, the break goes before the tab (tBT).
TEST_F(FlowRuns, AppendBreakPlacement) {
    TDvkLogPara* afterText = Para("text");
    afterText->AppendBreak(TDvkCharRunBreakType::acrbtLineBreak);
    EXPECT_EQ(Kinds(*afterText), "tBt");
    EXPECT_EQ(afterText->GetItems(2)->RawText(), UString());

    TDvkLogPara* afterTab = Para("x");
    afterTab->AppendTab(1);
    afterTab->AppendBreak(TDvkCharRunBreakType::acrbtLineBreak);
    EXPECT_EQ(Kinds(*afterTab), "tBT");
}

// Combine joins the two plain text runs, drops the empty one and keeps the hyperlink apart; the
// link then starts at 3 because "ab" fills positions 1 and 2.
TEST_F(FlowRuns, CombineJoinsEqualNeighboursAndDropsEmptyText) {
    TDvkHyperlink* link = doc.Hyperlinks()->Add(U("http://x.org"), TDvkHyperlinkType::ahtURL);
    TDvkLogPara* p = Body().AppendPara();
    p->Runs().Add()->SetRawText(U("a"));
    p->Runs().Add()->SetRawText(U("b"));
    p->Runs().Add();
    p->Runs().AddHyperlink(nullptr, link)->SetRawText(U("c"));
    p->Runs().Combine();
    EXPECT_EQ(Kinds(*p), "tH");
    EXPECT_EQ(Texts(*p), "ab|c");
    EXPECT_EQ(p->GetItems(1)->StartPos(), 3);
}

// With enforcement on, the empty bold run is read-only and is kept, yet both combine paths still
// join the three runs after it; the joined run is index 1 and starts at 1 because the empty run
// has no length.
TEST_F(FlowRuns, CombineGoesOnPastAProtectedEmptyRun) {
    doc.DOP()->Protection()->FEnforcement = true;
    for (const bool strict : {false, true}) {
        TDvkLogPara* p = Body().AppendPara();
        p->Runs().Add()->AddCHPX()->SetBold(true); // empty, protected, unlike the next run
        for (const char* t : {"a", "b", "c"})
            p->Runs().Add()->SetRawText(U(t));
        ASSERT_TRUE(p->CRFirst()->ReadOnlyActive());
        if (strict)
            p->Runs().Combine(0, p->Count() - 1);
        else
            p->Runs().Combine2();
        EXPECT_EQ(Texts(*p), "|abc") << strict;
        EXPECT_EQ(p->CRLast()->StartPos(), 1) << strict;
        EXPECT_EQ(p->CRLast()->Index(), 1) << strict;
    }
    doc.DOP()->Protection()->FEnforcement = false;
}

TEST_F(FlowRuns, CombineOfALongParagraphJoinsEachStretchOnce) {
    // Stretches of three equal runs, then a bold one, an empty one and a tab: one pass joins each stretch.
    TDvkLogPara* p = Body().AppendPara();
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        for (const char* t : {"x", "y", "z"})
            p->Runs().Add()->SetRawText(U(t));
        TDvkCharRun* bold = p->Runs().Add();
        bold->SetRawText(U("B"));
        bold->AddCHPX()->SetBold(true);
        p->Runs().Add();
        p->Runs().AddTab();
        expected += std::string(i ? "|" : "") + "xyz|B|\t";
    }
    // Each stretch ends as xyz, B and a tab with the empty run dropped, so 2000 stretches give
    // 6000 runs.
    p->CombineCharRuns();
    EXPECT_EQ(Kinds(*p).size(), 3u * 2000);
    EXPECT_EQ(Texts(*p), expected);
    // Indexes and 1-based start positions must run on without gaps over the whole result.
    int32_t pos = 1;
    for (int32_t i = 0; i < p->Count(); ++i) {
        ASSERT_EQ(p->GetItems(i)->Index(), i);
        ASSERT_EQ(p->GetItems(i)->StartPos(), pos) << i;
        pos += p->GetItems(i)->ShownLen();
    }
}

// A case transform is how a run shows its text: joining and splitting runs keep the text as written,
// whatever the letters (a first letter outside ASCII too) and however the runs fall.
TEST_F(FlowRuns, JoiningAndSplittingKeepTheStoredTextUnderACaseTransform) {
    enum class Caps { None, All, Small };
    const struct {
        const char* name;
        Caps caps;
    } transforms[] = {{"no transform", Caps::None}, {"caps", Caps::All}, {"small caps", Caps::Small}};
    const std::vector<std::vector<const char*>> layouts = {
        {"Chapter One"}, {"Chapter", " One"}, {"Chap", "", "ter One"}, {"\u00DC", "bung"}, {"\u00DCbung"}};
    for (const auto& transform : transforms) {
        for (const auto& pieces : layouts) {
            std::string written;
            for (const char* piece : pieces)
                written += piece;
            SCOPED_TRACE(std::string(transform.name) + ": " + written);
            TDvkLogPara* p = Body().AppendPara();
            for (const char* piece : pieces) {
                TDvkCharRun* r = p->Runs().Add();
                r->SetRawText(U(piece));
                if (transform.caps == Caps::All) r->AddCHPX()->SetAllCaps(true);
                if (transform.caps == Caps::Small) r->AddCHPX()->SetSmallCaps(true);
            }
            // Whatever the transform, equal runs join into one whose stored and plain text are the
            // pieces as written.
            p->CombineCharRuns();
            EXPECT_EQ(p->Count(), 1);
            EXPECT_EQ(Texts(*p), written);
            EXPECT_EQ(S(p->GetPlainText()), written);
            // Split inside the run (as at a rendered page break) and joined again.
            TDvkCharRun* right = p->Runs().SplitAndInsert(p->CRFirst(), 3);
            EXPECT_EQ(S(p->CRFirst()->RawText()) + S(right->RawText()), written);
            p->Runs().Combine();
            EXPECT_EQ(Texts(*p), written);
            EXPECT_TRUE(RunPositionsHold(*p));
        }
    }
}

// Runs of different links stay apart, while the two runs of link b join.
TEST_F(FlowRuns, AdjacentLinksKeepTheirOwnTargets) {
    TDvkHyperlink* a = doc.Hyperlinks()->Add(U("http://a.org"), TDvkHyperlinkType::ahtURL);
    TDvkHyperlink* b = doc.Hyperlinks()->Add(U("http://b.org"), TDvkHyperlinkType::ahtURL);
    TDvkLogPara* p = Body().AppendPara();
    p->Runs().AddHyperlink(nullptr, a)->SetRawText(U("one"));
    p->Runs().AddHyperlink(nullptr, b)->SetRawText(U("two"));
    p->Runs().AddHyperlink(nullptr, b)->SetRawText(U("three"));
    p->CombineCharRuns();
    ASSERT_EQ(p->Count(), 2);
    EXPECT_EQ(static_cast<TDvkCharRunHyperlink*>(p->GetItems(0))->Hyperlink(), a);
    EXPECT_EQ(static_cast<TDvkCharRunHyperlink*>(p->GetItems(1))->Hyperlink(), b);
    EXPECT_EQ(Texts(*p), "one|twothree");
    EXPECT_EQ(b->RefCount(), 1); // the joined run was released
}

TEST_F(FlowRuns, EveryHyperlinkRunCountsOnceAsAUserOfItsLink) {
    TDvkHyperlink* link = doc.Hyperlinks()->Add(U("http://a.org"), TDvkHyperlinkType::ahtURL);
    TDvkLogPara* p = Body().AppendPara();
    TDvkCharRun* run = p->Runs().AddHyperlink(nullptr, link);
    run->SetRawText(U("linked"));
    EXPECT_EQ(link->RefCount(), 1);
    { // a free copy counts while it lives
        // The copy holds its own reference to the link, and destroying it at the end of the block
        // releases that reference.
        std::unique_ptr<TDvkCharRun> copy = run->Clone();
        EXPECT_EQ(link->RefCount(), 2);
    }
    EXPECT_EQ(link->RefCount(), 1);
    // Splitting gives the new half its own reference, so the count becomes 2.
    p->Runs().SplitAndInsert(run, run->StartPos() + 3);
    ASSERT_EQ(Texts(*p), "lin|ked");
    EXPECT_EQ(link->RefCount(), 2);
    TDvkLogPara* copied = Body().AppendPara();
    // Appending copies of both halves adds two more references; clearing the body then releases
    // all four.
    copied->Runs().Append(p->Runs());
    EXPECT_EQ(link->RefCount(), 4);
    Body().Clear();
    EXPECT_EQ(link->RefCount(), 0);
}

TEST_F(FlowRuns, RevisionsDecideWhichCombineJoins) {
    // Both paragraphs get two runs, each with an insert revision whose id is -1.
    auto build = [this]() {
        TDvkLogPara* p = Body().AppendPara();
        for (const char* t : {"a", "b"}) {
            TDvkCharRun* r = p->Runs().Add();
            r->SetRawText(U(t));
            auto rev = std::make_unique<TDvkRevisionData>();
            rev->SetId(-1);
            rev->SetRevType(TDvkRevisionType::artInsert);
            r->AddRevision(std::move(rev));
        }
        return p;
    };
    // Combine2 joins runs with these revisions, while Combine over the same range keeps them
    // apart.
    TDvkLogPara* lenient = build();
    lenient->Runs().Combine2();
    EXPECT_EQ(Texts(*lenient), "ab");
    TDvkLogPara* strict = build();
    strict->Runs().Combine(0, 1);
    EXPECT_EQ(Texts(*strict), "a|b");
}

TEST_F(FlowRuns, SplitRules) {
    TDvkLogPara* p = Para("hello");
    TDvkCharRun* r = p->CRFirst();
    // Split takes an absolute position: start + 2 cuts "hello" after "he", keeps the left part in
    // the list and hands the right part to the caller.
    std::unique_ptr<TDvkCharRun> right = p->Runs().Split(r, r->StartPos() + 2);
    EXPECT_EQ(S(right->RawText()), "llo");
    EXPECT_EQ(S(r->RawText()), "he");
    EXPECT_THROW(
        {
            try {
                // A position past the run raises with this message.
                p->Runs().Split(r, 10);
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "Invalid pos in Split");
                throw;
            }
        },
        Exception);
    TDvkCharRun* tab = p->Runs().AddTab();
    try {
        // A tab is an atom and cannot be split.
        p->Runs().Split(tab, tab->StartPos());
        ADD_FAILURE() << "splitting a tab must fail";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Char run is atom");
    }
}

// For exact lookup, position 0 finds nothing, a position past the end finds the last run, and 3
// and 4 fall on either side of the boundary between "abc" and "de".
TEST_F(FlowRuns, FindAbsoluteBounds) {
    TDvkLogPara* p = Para("abc");
    p->Runs().Add()->SetRawText(U("de"));
    EXPECT_EQ(p->Runs().FindAbsolute(100, true), p->CRLast());
    EXPECT_EQ(p->Runs().FindAbsolute(0, true), nullptr);
    EXPECT_EQ(p->Runs().FindAbsolute(3, true), p->CRFirst());
    EXPECT_EQ(p->Runs().FindAbsolute(4, true), p->CRLast());
    // Non-exact lookup prefers an empty formatted run right before the character.
    TDvkLogPara* q = Body().AppendPara();
    q->Runs().Add()->SetRawText(U("ab"));
    TDvkCharRun* empty = q->Runs().Add();
    q->Runs().Add()->SetRawText(U("cd"));
    // Position 3 is the first character of "cd"; non-exact lookup returns the empty run just
    // before it.
    EXPECT_EQ(q->Runs().FindAbsolute(3, false), empty);
    EXPECT_EQ(q->Runs().FindAbsolute(3, true), q->CRLast());
}

// Enforced protection makes the runs read-only: joining and splitting still change the structure,
// but SetText is ignored.
TEST_F(FlowRuns, JoiningAndSplittingAreStructuralUnderProtection) {
    TDvkLogPara* p = Body().AppendPara();
    p->Runs().Add()->SetRawText(U("keep "));
    p->Runs().Add()->SetRawText(U("all"));
    doc.DOP()->Protection()->FEnforcement = true;
    ASSERT_TRUE(p->CRFirst()->ReadOnlyActive());
    p->CombineCharRuns();
    EXPECT_EQ(Texts(*p), "keep all");
    std::unique_ptr<TDvkCharRun> right = p->Runs().Split(p->CRFirst(), 3);
    EXPECT_EQ(S(p->CRFirst()->RawText()) + S(right->RawText()), "keep all");
    // Ordinary edits of protected runs are ignored.
    p->CRFirst()->SetText(U("changed"));
    // The run still holds "ke" from the split at 3, not the new text.
    EXPECT_EQ(S(p->CRFirst()->RawText()), "ke");
    // New atoms keep their stored character, so positions still advance past them.
    TDvkCharRun* tab = p->Runs().AddTab();
    p->Runs().Add()->SetRawText(U("x"));
    // The tab stores one character, so the next run starts one past it.
    EXPECT_EQ(tab->Len(), 1);
    EXPECT_EQ(p->CRLast()->StartPos(), tab->StartPos() + 1);
    doc.DOP()->Protection()->FEnforcement = false;
}

// All caps changes only the shown text; plain and stored text keep the letters as written.
TEST_F(FlowRuns, TextTransformShowsCaseButKeepsStoredText) {
    TDvkLogPara* p = Body().AppendPara();
    TDvkCharRun* r = p->Runs().Add();
    r->SetRawText(U("Mixed"));
    r->AddCHPX()->SetAllCaps(true);
    EXPECT_EQ(S(r->GetText()), "MIXED");
    EXPECT_EQ(S(r->GetPlainText()), "Mixed");
    EXPECT_EQ(S(r->RawText()), "Mixed");
}

TEST_F(FlowRuns, CreateSameByKind) {
    TDvkLogPara* p = Body().AppendPara();
    TDvkCharRunLinked* bookmarkMarker = p->Runs().AddLinked(nullptr, static_cast<TDvkLinkedObject*>(nullptr),
                                                            TDvkCharRunLinkedType::acrltBookmark);
    TDvkCharRunLinked* commentMarker = p->Runs().AddLinked(nullptr, static_cast<TDvkLinkedObject*>(nullptr),
                                                           TDvkCharRunLinkedType::acrltComment);
    // A bookmark marker gives another linked run, but a comment marker gives a plain text run.
    EXPECT_EQ(p->Runs().CreateSame(*bookmarkMarker)->Type_(), TDvkCharRunType::acrtLinked);
    EXPECT_EQ(p->Runs().CreateSame(*commentMarker)->Type_(), TDvkCharRunType::acrtText);
    // A continuation field run refers to the field of the destination's last field run, or owns a copy.
    TDvkSimpleField field(U("PAGE"), TDvkSimpleFieldType::asftPage);
    p->Runs().AddSimpleField(nullptr, &field, false);
    // This second field run refers to the same field without owning it.
    TDvkCharRunSimpleField* orphan = p->Runs().AddSimpleField(nullptr, &field, false);
    EXPECT_FALSE(orphan->OwnsField());
    TDvkLogPara* other = Body().AppendPara();
    // The destination has no field run yet, so the copy owns its own copy of the field, with the
    // same instruction.
    auto copy = other->Runs().CreateSame(*orphan);
    auto* copied = static_cast<TDvkCharRunSimpleField*>(copy.get());
    EXPECT_TRUE(copied->OwnsField());
    EXPECT_NE(copied->SimpField(), &field);
    EXPECT_EQ(S(copied->SimpField()->InstrText()), "PAGE");
    TDvkCharRunSimpleField* head = other->Runs().AddSimpleField(nullptr, &field, false);
    // Now the destination ends with a field run, so the new run shares that run's field and owns
    // nothing.
    auto* joined = static_cast<TDvkCharRunSimpleField*>(other->Runs().Add(other->Runs().CreateSame(*orphan)));
    EXPECT_EQ(joined->SimpField(), head->SimpField());
    EXPECT_FALSE(joined->OwnsField());
}

TEST_F(FlowRuns, TocBookmarkNamesCountUp) {
    // Names are _Toc plus eight digits, and each call takes the next number.
    const UString first = NextTocBookmarkName();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(S(first.substr(0, 4)), "_Toc");
    const int n = std::stoi(S(first.substr(4)));
    char expected[16];
    std::snprintf(expected, sizeof expected, "_Toc%08d", n + 1);
    EXPECT_EQ(S(NextTocBookmarkName()), expected);
}

TEST_F(FlowRuns, FirstMarkerHandsTheBookmarkToTheNextRun) {
    TDvkLogPara* p = Para("x");
    // Adding a bookmark puts a first marker run into the paragraph, reached here through the
    // bookmark's field selection.
    TDvkBookmark* mark = p->AppendBookmark(U("bm"));
    ASSERT_NE(mark, nullptr);
    auto* sel = static_cast<TDvkFieldSelectionImpl*>(mark->Selection());
    TDvkCharRunLinked* first = sel->FFirstRun;
    // Two more linked runs are chained after the first marker, giving a span of three.
    TDvkCharRunLinked* middle = first->AddNext(nullptr, &p->Runs());
    TDvkCharRunLinked* last = first->AddNext(nullptr, &p->Runs());
    EXPECT_EQ(first->LinkSpan(), 3);
    // Deleting the first marker passes the bookmark and its ownership to the middle run, which
    // becomes first; the bookmark stays registered under its name.
    p->Runs().Delete(first->Index());
    EXPECT_EQ(middle->AsBookmark(), mark);
    EXPECT_TRUE(middle->OwnsField());
    EXPECT_EQ(middle->Position(), TDvkCharRunLinkedPos::acrlpFirst);
    EXPECT_EQ(last->Position(), TDvkCharRunLinkedPos::acrlpLast);
    EXPECT_EQ(doc.Bookmarks()->Find(U("bm")), mark);
}

TEST_F(FlowRuns, DeleteLinkedRejectsOtherRuns) {
    TDvkLogPara* p = Para("x");
    try {
        // Index 0 is a text run, so both linked deletions raise.
        p->Runs().DeleteLinked(0);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Char run is not linked");
    }
    EXPECT_THROW(p->Runs().DeleteLinkedAndContent(0), Exception);
}

TEST_F(FlowRuns, AddRunListTakesOwnershipByMove) {
    TDvkLogPara* p = Para("a");
    TDvkCharRuns extra(doc.ParaManager());
    extra.Add()->SetRawText(U("b"));
    extra.AddTab();
    // Appending by move leaves the source list empty and reparents each run to the paragraph's
    // list.
    p->Append(std::move(extra));
    EXPECT_EQ(extra.Count(), 0);
    EXPECT_EQ(Kinds(*p), "ttT");
    EXPECT_EQ(Texts(*p), "a|b|\t");
    EXPECT_EQ(p->CRLast()->Parent(), &p->Runs());
}

TEST_F(FlowRuns, FormattedTextReadsLeadingCodes) {
    TDvkLogPara* p = Body().AppendPara();
    // A leading \B turns bold on and \b turns it off, so the text splits into a bold run and a
    // plain run without the codes.
    p->AppendFormattedText(U("\\Bbold\\b plain"));
    ASSERT_EQ(p->Count(), 2);
    EXPECT_EQ(S(p->GetPlainText()), "bold plain");
    EXPECT_FALSE(p->GetItems(1)->EffectiveCHPX()->Bold());
    ASSERT_NE(p->GetItems(0)->CHPX(), nullptr);
    EXPECT_TRUE(p->GetItems(0)->CHPX()->Bold());
    EXPECT_EQ(S(p->GetItems(0)->RawText()), "bold");
}

} // namespace
