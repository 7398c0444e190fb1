// Random edit sequences (fixed seeds) over a document built here and over the real documents of the
// corpus, in every flow: after every step the checks of EditFuzzChecks hold; after every sequence the
// model repairs itself with Validate and keeps its invariants, accepting every revision keeps them too,
// and nothing reads freed memory (run under the sanitizers).
//
// CI runs a short sequence. scripts/edit-fuzz.sh runs long ones, one seed or document per process, through
// these variables: QS_EDIT_FUZZ_SEED (the first seed), QS_EDIT_FUZZ_SEEDS (how many), QS_EDIT_FUZZ_STEPS
// (steps per built document), QS_EDIT_FUZZ_DOCX (one .docx to edit instead of the corpus's real
// documents) and QS_EDIT_FUZZ_DOCX_STEPS (steps per document).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "component/docx/file/DocxFile.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkTable.h"
#include "tests/fixtures/Corpus.h"
#include "tests/model/flow/EditFuzzChecks.h"
#include "tests/model/flow/EditFuzzer.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace edit_fuzz;

int Setting(const char* AName, int ADefault) {
    const char* value = std::getenv(AName);
    return value && *value ? std::atoi(value) : ADefault;
}

void FuzzAndCheck(TDvkLogDocEditor& ADoc, uint32_t ASeed, int ASteps) {
    CheckStep(ADoc);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the document is not right before any edit";
    TEditFuzzer(ADoc, ASeed).Run(ASteps);
    if (::testing::Test::HasFailure()) return;
    for (const TNamedFlow& flow : EveryFlow(ADoc)) {
        TDvkLogParas& list = flow.Doc->Paras();
        if (list.Empty()) continue; // a notes flow without notes
        list.Validate();
        CheckList(list);
        (void)list.GetPlainText();
    }
    for (const TDvkFootnotesList* notes : {ADoc.FootnotesList(), ADoc.EndnotesList()})
        for (int32_t i = 0; i < notes->Count(); ++i)
            (void)notes->GetItems(i)->GetPlainText();
    for (const TNamedFlow& flow : EveryFlow(ADoc))
        flow.Doc->Revision()->AcceptAll();
    ADoc.Paras().Validate();
    CheckList(ADoc.Paras());
    CheckStep(ADoc);
}

// A document with something of every kind the edits meet: a table with a nested one ending a cell, notes
// that refer to notes, a field of several runs, a bookmark and a comment across paragraphs, revisions in
// the body and the notes, a header and a text box.
void Build(TDvkLogDocEditor& ADoc) {
    TDvkLogParas& body = ADoc.Paras();
    body.AppendPara(U("The first paragraph, with some words."));
    TDvkLogPara* p = body.AppendPara(U("Second "));
    TDvkCharRunSimpleField* field = p->AppendField(U("7"), U("PAGE"));
    p->Runs().AddSimpleField(nullptr, field->SimpField(), false)->SetRawText(U("0"));
    p->AppendPlainText(U(" and more text"));
    p->AppendTab();
    p->AppendHyperlink(U("https://example.org/"), U("link"));
    p->InsertBookmark(2, 9, U("mark"));
    auto rev = ADoc.Revision()->Add(U("someone"), TDvkRevisionType::artInsert);
    p->ApplyRevision(rev.get(), 3, 8);
    TDvkTable* table = body.AddTable(2, 2);
    table->GetCells(0, 0)->Paras().AppendPara(U("cell one"));
    table->GetCells(1, 1)->Paras().AppendPara(U("cell four"));
    TDvkLogParas& third = table->GetCells(1, 0)->Paras();
    third.AppendPara(U("before the nested table"));
    third.AddTable(1, 1)->GetCells(0, 0)->Paras().AppendPara(U("nested, ending the cell"));
    TDvkLogPara* last = body.AppendPara(U("Last words after the table."));
    last->AppendComment(U("me"), U("a note"));
    TDvkLogSelection across;
    across.FirstPos().Assign(p, 3);
    across.LastPos().Assign(last, 5);
    across.MakeBookmark(U("across"));
    ADoc.InsertFootnote(p, 4)->AppendPlainText(U("A footnote."));
    TDvkLogPara* note = ADoc.InsertFootnote(last, 0);
    note->AppendPlainText(U("The last footnote, "));
    ADoc.InsertFootnote(note, note->EndOfParaPos() - 1)->AppendPlainText(U("a note of a note."));
    auto deleted = ADoc.Revision()->Add(U("someone"), TDvkRevisionType::artDelete);
    note->ApplyRevision(deleted.get(), 3, 6);
    ADoc.InsertEndnote(last, 2)->AppendPlainText(U("An endnote."));
    TDvkLogDocEditor* header = ADoc.Headers()->AddDefault();
    header->Paras().AppendPara(U("A header"));
    last->AddTextBox();
    TDvkLogDocEditor* box = ADoc.TextBoxes()->GetItems(ADoc.TextBoxes()->Count() - 1);
    box->Paras().AppendPara(U("Text in a box."));
    ADoc.InsertEndnote(box->Paras().GetParas(box->Paras().Count() - 1), 3)->AppendPlainText(U("From a box."));
    body.Validate();
}

TEST(EditFuzz, BuiltDocumentStaysConsistent) {
    const int first = Setting("QS_EDIT_FUZZ_SEED", 1);
    const int seeds = Setting("QS_EDIT_FUZZ_SEEDS", 24);
    const int steps = Setting("QS_EDIT_FUZZ_STEPS", 200);
    for (int seed = first; seed < first + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TDvkErrorManager errors;
        TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, &errors, nullptr);
        Build(doc);
        const UString before = doc.Paras().GetPlainText();
        FuzzAndCheck(doc, static_cast<uint32_t>(seed), steps);
        if (::testing::Test::HasFailure()) return;
        EXPECT_NE(doc.Paras().GetPlainText(), before); // the edits took effect
    }
}

// False for a document the reader refuses: it is not edited.
bool FuzzDocx(const fs::path& APath, uint32_t ASeed, int ASteps) {
    SCOPED_TRACE(APath.filename().string());
    TDocxFileVcl file;
    try {
        file.LoadFromFile(FromUtf8(APath.string()));
    } catch (const std::exception&) {
        return false;
    }
    FuzzAndCheck(*file.Editor(), ASeed, ASteps);
    return true;
}

TEST(EditFuzz, CorpusDocumentsStayConsistent) {
    const int steps = Setting("QS_EDIT_FUZZ_DOCX_STEPS", 60);
    if (const char* one = std::getenv("QS_EDIT_FUZZ_DOCX"); one && *one) {
        EXPECT_TRUE(FuzzDocx(one, static_cast<uint32_t>(Setting("QS_EDIT_FUZZ_SEED", 100)), steps))
            << "the reader refused " << one;
        return;
    }
    const fs::path dir = qs_test::CorpusPath("docx/real");
    QS_SKIP_WITHOUT_CORPUS(dir);
    uint32_t seed = 100;
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".docx") continue;
        loaded += FuzzDocx(entry.path(), ++seed, steps) ? 1 : 0;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(loaded, 0);
}

} // namespace
