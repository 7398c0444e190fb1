// Random edit sequences (fixed seeds) over a document built here and over the real documents of the
// corpus, in the body and in the notes flows, notes inserted and deleted among them: after every step
// every paragraph keeps its run positions, marker chains and range ends, and every note item links only
// to live paragraphs; after every sequence the model repairs itself with Validate and keeps its
// invariants (indexes too), and nothing reads freed memory (run under the sanitizers).
#include <filesystem>
#include <functional>
#include <random>
#include <unordered_set>

#include "component/docx/file/DocxFile.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkTable.h"
#include "tests/fixtures/Corpus.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

namespace fs = std::filesystem;

void CollectParas(TDvkLogParas& AList, std::vector<TDvkLogPara*>& AOut) {
    for (int32_t i = 0; i < AList.Count(); ++i) {
        TDvkLogParaItem* item = AList.GetItems(i);
        if (item->IsPara()) {
            AOut.push_back(static_cast<TDvkLogPara*>(item));
            continue;
        }
        auto* table = static_cast<TDvkTable*>(item);
        for (int32_t r = 0; r < table->Count(); ++r)
            for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c)
                CollectParas(table->GetRows(r)->GetCells(c)->Paras(), AOut);
    }
}

// Each marker's chain neighbours point back at it, and a range object's ends are live runs in the
// paragraphs it names.
void CheckMarkers(const TDvkLogPara& APara) {
    for (int32_t k = 0; k < APara.Count(); ++k) {
        auto* linked = dynamic_cast<TDvkCharRunLinked*>(APara.GetItems(k));
        if (!linked) continue;
        if (linked->LinkedNext()) {
            ASSERT_EQ(linked->LinkedNext()->LinkedPrev(), linked);
        }
        if (linked->LinkedPrev()) {
            ASSERT_EQ(linked->LinkedPrev()->LinkedNext(), linked);
        }
        if (TDvkFieldSelectionImpl* sel = RunSelectionOf(linked->GetFirst()->Field())) {
            if (sel->FFirstRun) {
                ASSERT_EQ(sel->FFirstRun->Parent()->OwnerPara(), sel->FFirstPara);
            }
            if (sel->FLastRun) {
                ASSERT_EQ(sel->FLastRun->Parent()->OwnerPara(), sel->FLastPara);
            }
            (void)sel->GetPlainText();
        }
    }
}

// The invariants every list of the flow keeps after Validate.
void CheckList(TDvkLogParas& AList) {
    ASSERT_GT(AList.Count(), 0);
    for (int32_t i = 0; i < AList.Count(); ++i) {
        TDvkLogParaItem* item = AList.GetItems(i);
        ASSERT_EQ(item->Index(), i);
        ASSERT_EQ(item->Paras(), &AList);
        if (item->IsTable()) {
            auto* table = static_cast<TDvkTable*>(item);
            for (int32_t r = 0; r < table->Count(); ++r)
                for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c)
                    CheckList(table->GetRows(r)->GetCells(c)->Paras());
            continue;
        }
        auto* para = static_cast<TDvkLogPara*>(item);
        ASSERT_GT(para->Count(), 0);
        for (int32_t k = 0; k < para->Count(); ++k)
            ASSERT_EQ(para->GetItems(k)->Parent(), &para->Runs());
        ASSERT_TRUE(RunPositionsHold(*para));
        CheckMarkers(*para);
    }
}

// The flows an edit may touch: the body and the two notes flows.
std::vector<TDvkLogParas*> Flows(TDvkLogDocEditor& ADoc) {
    return {&ADoc.Paras(), &ADoc.Footnotes()->Paras(), &ADoc.Endnotes()->Paras()};
}

// A note item links to nothing or to paragraphs of its notes flow, and its mark is a live run there.
void CheckNotes(const TDvkFootnotesList& AList, const std::vector<TDvkLogPara*>& AFlowParas) {
    const std::unordered_set<const TDvkLogPara*> live(AFlowParas.begin(), AFlowParas.end());
    for (int32_t i = 0; i < AList.Count(); ++i) {
        const TDvkFootnoteItem* item = AList.GetItems(i);
        int link = 0;
        for (const TDvkLogPara* para : {item->FNotePara(), item->StartPara(), item->EndPara()})
            ASSERT_TRUE(!para || live.count(para)) << "note " << i << " link " << link++;
        if (item->CharRun()) {
            ASSERT_EQ(item->CharRun()->Footnote(), item);
            ASSERT_TRUE(live.count(item->CharRun()->Parent()->OwnerPara())) << "note " << i;
        }
    }
}

// What holds after every single edit, before any repair.
void CheckStep(TDvkLogDocEditor& ADoc) {
    for (TDvkLogParas* flow : Flows(ADoc)) {
        std::vector<TDvkLogPara*> paras;
        CollectParas(*flow, paras);
        for (TDvkLogPara* para : paras) {
            ASSERT_TRUE(RunPositionsHold(*para)) << ToUtf8(para->GetText());
            CheckMarkers(*para);
        }
        if (flow == &ADoc.Footnotes()->Paras()) CheckNotes(*ADoc.FootnotesList(), paras);
        if (flow == &ADoc.Endnotes()->Paras()) CheckNotes(*ADoc.EndnotesList(), paras);
    }
}

class EditFuzzer {
public:
    EditFuzzer(TDvkLogDocEditor& ADoc, uint32_t ASeed) : FDoc(ADoc), FRandom(ASeed) {}

    void Run(int ASteps) {
        for (int i = 0; i < ASteps; ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            Step();
            CheckStep(FDoc);
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "after an edit of kind " << FKind;
                return;
            }
        }
    }

private:
    int32_t Pick(int32_t AFrom, int32_t ATo) {
        return std::uniform_int_distribution<int32_t>(AFrom, ATo)(FRandom);
    }
    static TDvkLogPara* AnyOf(const std::vector<TDvkLogPara*>& AParas, int32_t AAt) {
        return AParas.empty() ? nullptr : AParas[static_cast<size_t>(AAt % static_cast<int32_t>(AParas.size()))];
    }
    TDvkLogPara* AnyBodyPara() {
        std::vector<TDvkLogPara*> paras;
        CollectParas(FDoc.Paras(), paras);
        return AnyOf(paras, Pick(0, 1 << 20));
    }
    // A paragraph of the body most of the time, else of a notes flow; FEditDoc becomes its document.
    TDvkLogPara* AnyPara() {
        const int32_t flow = Pick(0, 5);
        FEditDoc = flow == 4 ? FDoc.Footnotes() : flow == 5 ? FDoc.Endnotes() : &FDoc;
        std::vector<TDvkLogPara*> paras;
        CollectParas(FEditDoc->Paras(), paras);
        if (paras.empty()) {
            FEditDoc = &FDoc;
            return AnyBodyPara();
        }
        return AnyOf(paras, Pick(0, 1 << 20));
    }
    TDvkLogPos AnyPos(TDvkLogPara* APara) {
        TDvkLogPos p;
        p.Assign(APara, Pick(1, std::max(APara->EndOfParaPos(), 1)));
        return p;
    }
    // A second position after APos in the same list, up to three paragraphs on.
    TDvkLogPos PosAfter(const TDvkLogPos& APos) {
        TDvkLogParas* list = APos.Para()->Paras();
        int32_t index = std::min(APos.Para()->Index() + Pick(0, 3), list->Count() - 1);
        while (index > APos.Para()->Index() && !list->GetItems(index)->IsPara())
            --index;
        TDvkLogPara* para = list->GetParas(index);
        TDvkLogPos p;
        if (para == APos.Para())
            p.Assign(para, Pick(APos.CharPos(), std::max(para->EndOfParaPos(), 1)));
        else
            p.Assign(para, Pick(1, std::max(para->EndOfParaPos(), 1)));
        return p;
    }
    void Step() {
        TDvkLogPara* para = AnyPara();
        if (!para) {
            FDoc.Paras().Validate();
            return;
        }
        TDvkLogDocEditor& doc = *FEditDoc;
        para->Paras()->Validate();
        const TDvkLogPos a = AnyPos(para);
        const TDvkLogPos b = PosAfter(a);
        TDvkLogSelection sel;
        sel.FirstPos().Assign(a);
        sel.LastPos().Assign(b);
        TDvkLogParas& list = *para->Paras();
        TDvkCHPX bag(FDoc.MasterCHP());
        bag.SetBold(Pick(0, 1) == 1);
        bag.SetSize(Pick(8, 20));
        FKind = Pick(0, 21);
        switch (FKind) {
        case 0:
            list.DeleteText(a, b, nullptr);
            break;
        case 1: {
            auto rev = doc.Revision()->Add(U("fuzz"), TDvkRevisionType::artDelete);
            list.DeleteText(a, b, rev.get());
            break;
        }
        case 2:
            list.SplitAtPos(a);
            break;
        case 3:
            list.MergeNext(Pick(0, list.Count() - 1));
            break;
        case 4:
            para->InsertText(U("ty"), a.CharPos(), false);
            break;
        case 5:
            para->InsertPlainText(a.CharPos(), U("plain"));
            break;
        case 6:
            para->InsertFormattedText(nullptr, a.CharPos(), U("\\Bb\\q\\s12x\\F\"y"));
            break;
        case 7:
            para->InsertFileText(a.CharPos(), U("f\tg\r\nh"));
            break;
        case 8:
            list.FormatRange(&bag, a, b);
            break;
        case 9:
            list.FormatRangeUncond(&bag, a, b);
            break;
        case 10:
            list.ToggleFormat(TDvkChpId::dvxciItalic, a, b);
            break;
        case 11: {
            auto rev = doc.Revision()->Add(U("fuzz"), TDvkRevisionType::artInsert);
            para->ApplyRevision(rev.get(), a.CharPos(), a.CharPos() + Pick(0, 5));
            break;
        }
        case 12: {
            TDvkErrorManager errors;
            TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
            sel.CopyContent(clip.Paras());
            TDvkLogPara* target = AnyPara();
            if (target && !clip.Paras().Empty()) target->Paras()->Insert(AnyPos(target), clip.Paras());
            break;
        }
        case 13: {
            TDvkLogSelection range;
            range.Assign(sel);
            if (Pick(0, 1))
                doc.Revision()->AcceptIn(range);
            else
                doc.Revision()->RejectIn(range);
            break;
        }
        case 14:
            sel.SetPlainText(U("new"));
            break;
        case 15:
            sel.MakeBookmark(U("b") + FromUtf8(std::to_string(Pick(0, 9))));
            break;
        case 16:
            sel.SplitParas();
            break;
        case 17: {
            para->BeginFindText(U("e"), 1, {});
            int32_t at = 0;
            for (int n = 0; n < 5 && para->FindTextNext(at); ++n)
                para->InsertPlainText(at, U("E"));
            para->EndFindText();
            break;
        }
        case 18: {
            TDvkLogPos p = a;
            for (int n = 0; n < 10; ++n) {
                switch (Pick(0, 5)) {
                case 0:
                    p.MoveWordNext();
                    break;
                case 1:
                    p.MoveWordPrev();
                    break;
                case 2:
                    p.MoveCharNext();
                    break;
                case 3:
                    p.MoveRevisionNext();
                    break;
                case 4:
                    p.MoveCellDown();
                    break;
                default:
                    p.MoveParaPrev();
                    break;
                }
            }
            (void)p.CharType();
            break;
        }
        case 19:
        case 20: {
            // A note referenced somewhere in the body, with some text of its own.
            TDvkLogPara* target = AnyBodyPara();
            const int32_t at = Pick(0, std::max(target->EndOfParaPos() - 1, 0));
            TDvkLogPara* note = Pick(0, 1) ? FDoc.InsertFootnote(target, at) : FDoc.InsertEndnote(target, at);
            note->AppendPlainText(U("note ") + FromUtf8(std::to_string(Pick(0, 99))));
            break;
        }
        default: {
            doc.Revision()->Collect();
            (void)sel.GetPlainText();
            sel.Format(&bag);
            break;
        }
        }
    }

    TDvkLogDocEditor& FDoc;
    TDvkLogDocEditor* FEditDoc = &FDoc; // the root of the flow the current step edits
    int32_t FKind = 0;                   // the kind of the current step's edit
    std::mt19937 FRandom;
};

void FuzzAndCheck(TDvkLogDocEditor& ADoc, uint32_t ASeed, int ASteps) {
    EditFuzzer(ADoc, ASeed).Run(ASteps);
    if (::testing::Test::HasFatalFailure()) return;
    for (TDvkLogParas* flow : Flows(ADoc)) {
        if (flow->Empty()) continue; // a notes flow without notes
        flow->Validate();
        CheckList(*flow);
        (void)flow->GetPlainText();
    }
    for (const TDvkFootnotesList* list : {ADoc.FootnotesList(), ADoc.EndnotesList()})
        for (int32_t i = 0; i < list->Count(); ++i)
            (void)list->GetItems(i)->GetPlainText();
    ADoc.Revision()->Collect();
    ADoc.Revision()->AcceptAll();
    ADoc.Paras().Validate();
    CheckList(ADoc.Paras());
    CheckStep(ADoc);
}

TEST(EditFuzz, BuiltDocumentStaysConsistent) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TDvkErrorManager errors;
        TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, &errors, nullptr);
        TDvkLogParas& body = doc.Paras();
        body.AppendPara(U("The first paragraph, with some words."));
        TDvkLogPara* p = body.AppendPara(U("Second "));
        p->AppendField(U("7"), U("PAGE"));
        p->AppendPlainText(U(" and more text"));
        p->AppendTab();
        p->AppendHyperlink(U("https://example.org/"), U("link"));
        p->InsertBookmark(2, 9, U("mark"));
        auto rev = doc.Revision()->Add(U("someone"), TDvkRevisionType::artInsert);
        p->ApplyRevision(rev.get(), 3, 8);
        TDvkTable* table = body.AddTable(2, 2);
        table->GetCells(0, 0)->Paras().AppendPara(U("cell one"));
        table->GetCells(1, 1)->Paras().AppendPara(U("cell four"));
        table->GetCells(1, 0)->Paras().AddTable(1, 1)->GetCells(0, 0)->Paras().AppendPara(U("nested"));
        TDvkLogPara* last = body.AppendPara(U("Last words after the table."));
        last->AppendComment(U("me"), U("a note"));
        doc.InsertFootnote(p, 4)->AppendPlainText(U("A footnote."));
        doc.InsertFootnote(last, 0)->AppendPlainText(U("The last footnote."));
        doc.InsertEndnote(last, 2)->AppendPlainText(U("An endnote."));
        body.Validate();
        const UString before = body.GetPlainText();
        FuzzAndCheck(doc, seed, 300);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_NE(body.GetPlainText(), before); // the edits took effect
    }
}

TEST(EditFuzz, CorpusDocumentsStayConsistent) {
    const fs::path dir = qs_test::CorpusPath("docx/real");
    QS_SKIP_WITHOUT_CORPUS(dir);
    uint32_t seed = 100;
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        TDocxFileVcl file;
        try {
            file.LoadFromFile(FromUtf8(entry.path().string()));
        } catch (const std::exception&) {
            continue; // documents the reader refuses are not edited
        }
        ++loaded;
        FuzzAndCheck(*file.Editor(), ++seed, 150);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(loaded, 0);
}

} // namespace
