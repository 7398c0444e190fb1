// Random edit sequences (fixed seeds) over a document built here and over the real documents of the
// corpus: after every sequence the model repairs itself with Validate and keeps its invariants (indexes,
// run positions, marker chains, range ends), and nothing reads freed memory (run under the sanitizers).
#include <filesystem>
#include <functional>
#include <random>

#include "component/docx/file/DocxFile.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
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
        int32_t pos = 1;
        for (int32_t k = 0; k < para->Count(); ++k) {
            TDvkCharRun* run = para->GetItems(k);
            ASSERT_EQ(run->Index(), k);
            ASSERT_EQ(run->Parent(), &para->Runs());
            ASSERT_EQ(run->StartPos(), pos);
            pos += run->ShownLen();
            auto* linked = dynamic_cast<TDvkCharRunLinked*>(run);
            if (!linked) continue;
            if (linked->LinkedNext()) {
                ASSERT_EQ(linked->LinkedNext()->LinkedPrev(), linked);
            }
            if (linked->LinkedPrev()) {
                ASSERT_EQ(linked->LinkedPrev()->LinkedNext(), linked);
            }
            // A range object's ends are live runs in the paragraphs it names.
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
}

class EditFuzzer {
public:
    EditFuzzer(TDvkLogDocEditor& ADoc, uint32_t ASeed) : FDoc(ADoc), FRandom(ASeed) {}

    void Run(int ASteps) {
        for (int i = 0; i < ASteps; ++i)
            Step();
    }

private:
    int32_t Pick(int32_t AFrom, int32_t ATo) {
        return std::uniform_int_distribution<int32_t>(AFrom, ATo)(FRandom);
    }
    TDvkLogPara* AnyPara() {
        std::vector<TDvkLogPara*> paras;
        CollectParas(FDoc.Paras(), paras);
        return paras.empty() ? nullptr
                             : paras[static_cast<size_t>(Pick(0, static_cast<int32_t>(paras.size()) - 1))];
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
        switch (Pick(0, 19)) {
        case 0:
            list.DeleteText(a, b, nullptr);
            break;
        case 1: {
            auto rev = FDoc.Revision()->Add(U("fuzz"), TDvkRevisionType::artDelete);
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
            auto rev = FDoc.Revision()->Add(U("fuzz"), TDvkRevisionType::artInsert);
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
                FDoc.Revision()->AcceptIn(range);
            else
                FDoc.Revision()->RejectIn(range);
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
        default: {
            FDoc.Revision()->Collect();
            (void)sel.GetPlainText();
            sel.Format(&bag);
            break;
        }
        }
    }

    TDvkLogDocEditor& FDoc;
    std::mt19937 FRandom;
};

void FuzzAndCheck(TDvkLogDocEditor& ADoc, uint32_t ASeed, int ASteps) {
    EditFuzzer(ADoc, ASeed).Run(ASteps);
    ADoc.Paras().Validate();
    CheckList(ADoc.Paras());
    (void)ADoc.Paras().GetPlainText();
    ADoc.Revision()->Collect();
    ADoc.Revision()->AcceptAll();
    ADoc.Paras().Validate();
    CheckList(ADoc.Paras());
}

TEST(EditFuzz, BuiltDocumentStaysConsistent) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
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
        body.AppendPara(U("Last words after the table."))->AppendComment(U("me"), U("a note"));
        body.Validate();
        const UString before = body.GetPlainText();
        FuzzAndCheck(doc, seed, 300);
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
    }
    EXPECT_GT(loaded, 0);
}

} // namespace
