#include "tests/model/flow/EditFuzzChecks.h"

#include <algorithm>
#include <unordered_set>

#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkTable.h"
#include "tests/model/flow/FlowFixture.h"

namespace edit_fuzz {

namespace {

// A set of pointers that is built once and then only asked: a sorted vector, quick to build.
template <class T> class TPointerSet {
public:
    void Add(const T* AItem) { FItems.push_back(AItem); }
    void Seal() { std::sort(FItems.begin(), FItems.end()); }
    size_t count(const T* AItem) const { return std::binary_search(FItems.begin(), FItems.end(), AItem) ? 1 : 0; }

private:
    std::vector<const T*> FItems;
};

struct TLive {
    TPointerSet<TDvkLogPara> Paras;
    TPointerSet<TDvkCharRun> Runs;
};

TLive LiveOf(const std::vector<TDvkLogPara*>& AParas) {
    TLive live;
    for (const TDvkLogPara* para : AParas) {
        live.Paras.Add(para);
        for (int32_t k = 0; k < para->Count(); ++k)
            live.Runs.Add(para->GetItems(k));
    }
    live.Paras.Seal();
    live.Runs.Seal();
    return live;
}

// Each marker's chain neighbours point back at it, and a range object's ends are live runs in the
// paragraphs it names.
void CheckMarkers(const TDvkLogPara& APara, const TLive& ALive) {
    for (int32_t k = 0; k < APara.Count(); ++k) {
        auto* linked = dynamic_cast<TDvkCharRunLinked*>(APara.GetItems(k));
        if (!linked) continue;
        if (linked->LinkedNext()) {
            ASSERT_EQ(linked->LinkedNext()->LinkedPrev(), linked);
        }
        if (linked->LinkedPrev()) {
            ASSERT_EQ(linked->LinkedPrev()->LinkedNext(), linked);
        }
        TDvkFieldSelectionImpl* sel = RunSelectionOf(linked->GetFirst()->Field());
        if (!sel) continue;
        // An end may lie in another flow (a range from a cell into its surroundings is one flow).
        for (auto [run, para] : {std::pair{sel->FFirstRun, sel->FFirstPara}, std::pair{sel->FLastRun, sel->FLastPara}}) {
            if (!run) continue;
            if (ALive.Runs.count(run)) {
                ASSERT_TRUE(ALive.Paras.count(para)) << "a range end names a paragraph that went";
            }
            ASSERT_EQ(run->Parent()->OwnerPara(), para);
        }
        (void)sel->GetPlainText();
    }
}

// Every note run of a flow refers to nothing or to an item of its kind's list; a note's own mark is that
// item's mark.
void CheckNoteRuns(const std::vector<TDvkLogPara*>& AParas, const TDvkFootnotesList& AFootnotes,
                   const TDvkFootnotesList& AEndnotes) {
    std::unordered_set<const TDvkFootnoteBaseItem*> footnotes, endnotes;
    for (int32_t i = 0; i < AFootnotes.Count(); ++i)
        footnotes.insert(AFootnotes.GetItems(i));
    for (int32_t i = 0; i < AEndnotes.Count(); ++i)
        endnotes.insert(AEndnotes.GetItems(i));
    for (const TDvkLogPara* para : AParas)
        for (int32_t k = 0; k < para->Count(); ++k) {
            auto* note = dynamic_cast<const TDvkCharRunFootnote*>(para->GetItems(k));
            if (!note || !note->Footnote()) continue;
            const auto& items = note->IsEndnoteMark() ? endnotes : footnotes;
            ASSERT_TRUE(items.count(note->Footnote())) << "a note run refers to a note that went";
            if (!note->IsRef()) {
                ASSERT_EQ(note->Footnote()->CharRun(), note) << "a second mark for one note";
            }
        }
}

// The references of the body's paragraphs in reading order that place their notes show the notes in
// their list's order (a copy of a reference only shows its note's number).
void CheckNoteOrder(const std::vector<TDvkLogPara*>& ABody) {
    int32_t last[2] = {-1, -1};
    for (const TDvkLogPara* para : ABody)
        for (int32_t k = 0; k < para->Count(); ++k) {
            auto* ref = dynamic_cast<const TDvkCharRunFootnote*>(para->GetItems(k));
            if (!ref || !ref->IsRef() || !ref->PlacesNote()) continue;
            int32_t& before = last[ref->IsEndnoteMark() ? 1 : 0];
            ASSERT_GT(ref->Footnote()->Index(), before)
                << (ref->IsEndnoteMark() ? "endnote" : "footnote") << " references out of document order";
            before = ref->Footnote()->Index();
        }
}

// A walk with the owners' next-paragraph steps visits every paragraph once, in reading order.
void CheckReadingOrder(TDvkLogParas& AList, const char* AKind) {
    const std::vector<TDvkLogPara*> expected = ParasDeep(AList, true);
    size_t at = 0;
    for (TDvkLogPara* para = AList.First(); para && at <= expected.size(); para = para->Next(), ++at)
        ASSERT_TRUE(at < expected.size() && expected[at] == para)
            << "the " << AKind << " walk leaves the reading order at paragraph " << at;
    ASSERT_EQ(at, expected.size()) << "the " << AKind << " walk stops after " << at << " of " << expected.size();
}

// Ranges gathered since the last change refer to live runs in the paragraphs they name.
void CheckRevisionRanges(TDvkRevision& ARevision, const TLive& ALive) {
    if (ARevision.Invalid()) return; // they are gathered again before any use
    for (int32_t i = 0; i < ARevision.Ranges()->Count(); ++i) {
        const TDvkRevisionRange* range = ARevision.Ranges()->GetItems(i);
        ASSERT_TRUE(ALive.Runs.count(range->CR1()) && ALive.Runs.count(range->CR2()))
            << "revision range " << i << " refers to a run that went";
        ASSERT_EQ(range->CR1()->Parent()->OwnerPara(), range->Para1());
        ASSERT_EQ(range->CR2()->Parent()->OwnerPara(), range->Para2());
    }
}

} // namespace

void CheckStep(TDvkLogDocEditor& ADoc) {
    ASSERT_TRUE(RunPositionsHoldInEveryFlow(ADoc));
    ASSERT_TRUE(NoteItemsHold(ADoc));
    std::vector<TDvkLogPara*> all;
    for (const TNamedFlow& flow : EveryFlow(ADoc)) {
        SCOPED_TRACE(flow.Name);
        const std::vector<TDvkLogPara*> paras = ParasDeep(flow.Doc->Paras());
        const TLive live = LiveOf(paras);
        for (TDvkLogPara* para : paras) {
            CheckMarkers(*para, live);
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (flow.Doc == &ADoc) CheckNoteOrder(ParasDeep(ADoc.Paras(), true)); // a cell merged into another is not read
        CheckNoteRuns(paras, *ADoc.FootnotesList(), *ADoc.EndnotesList());
        CheckRevisionRanges(*flow.Doc->Revision(), live);
        if (!flow.Doc->Paras().Empty()) CheckReadingOrder(flow.Doc->Paras(), flow.Name.c_str());
        if (::testing::Test::HasFatalFailure()) return;
        all.insert(all.end(), paras.begin(), paras.end());
    }
    // The document's tables of range objects hold live ones, and a note's placing reference is a live one.
    const TLive live = LiveOf(all);
    for (const TDvkFootnotesList* notes : {ADoc.FootnotesList(), ADoc.EndnotesList()})
        for (int32_t i = 0; i < notes->Count(); ++i)
            if (const TDvkCharRunFootnote* ref = notes->GetItems(i)->Reference()) {
                ASSERT_TRUE(live.Runs.count(ref)) << "note " << i << " is placed by a run that went";
                ASSERT_EQ(ref->Footnote(), notes->GetItems(i));
            }
    TDvkBookmarks& marks = *ADoc.Bookmarks();
    for (int i = 0; i < marks.Count(); ++i) {
        auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(marks.GetItems(i)->Selection());
        ASSERT_TRUE(!sel || !sel->FFirstRun || live.Runs.count(sel->FFirstRun)) << "a bookmark's start went";
        ASSERT_TRUE(!sel || !sel->FLastRun || live.Runs.count(sel->FLastRun)) << "a bookmark's end went";
    }
}

void CheckList(TDvkLogParas& AList) {
    ASSERT_GT(AList.Count(), 0);
    for (int32_t i = 0; i < AList.Count(); ++i) {
        TDvkLogParaItem* item = AList.GetItems(i);
        ASSERT_EQ(item->Index(), i);
        ASSERT_EQ(item->Paras(), &AList);
        if (item->IsTable()) {
            ForEachCell(*static_cast<TDvkTable*>(item), [](TDvkTableCell& ACell) { CheckList(ACell.Paras()); });
            continue;
        }
        auto* para = static_cast<TDvkLogPara*>(item);
        ASSERT_GT(para->Count(), 0);
        for (int32_t k = 0; k < para->Count(); ++k)
            ASSERT_EQ(para->GetItems(k)->Parent(), &para->Runs());
        ASSERT_TRUE(RunPositionsHold(*para));
    }
}

} // namespace edit_fuzz
