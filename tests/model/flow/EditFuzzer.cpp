/*
 * Random edits are run on a document, with the model checked after each one. Run calls Step and
 * then CheckStep, and stops at the first failure, reporting FKind. Step picks a paragraph with
 * AnyPara, which also sets FEditDoc to that paragraph's root. It then takes a range a..b from
 * AnyPos and PosAfter, builds a character property bag, and carries out one of 32 edit kinds.
 * Paste, EditSelections, AddFieldOfSeveralRuns, InsertTable and ReplaceMarkupText handle the
 * compound kinds. Every choice is drawn from FRandom, so a seed fixes the whole sequence of
 * choices.
 */
#include "tests/model/flow/EditFuzzer.h"

#include <string>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkTable.h"
#include "tests/model/flow/EditFuzzChecks.h"
#include "tests/model/flow/FlowFixture.h"

namespace edit_fuzz {

namespace {

// AAt wraps onto the list, so any non-negative draw works: with 5 paragraphs, 12 picks index 2. An
// empty list gives nullptr.
TDvkLogPara* AnyOf(const std::vector<TDvkLogPara*>& AParas, int32_t AAt) {
    return AParas.empty() ? nullptr : AParas[static_cast<size_t>(AAt % static_cast<int32_t>(AParas.size()))];
}

// Once a flow is over this size, Step only deletes.
constexpr size_t kMaxParas = 150;   // paragraphs of one flow, cells and nested cells included
// Paste refuses a clipboard with text boxes once the document holds this many.
constexpr int32_t kMaxTextBoxes = 8; // text boxes of the document

// For example, Numbered("cell ", 3) gives "cell 3".
UString Numbered(const char* APrefix, int32_t AN) {
    return U(APrefix) + FromUtf8(std::to_string(AN));
}

} // namespace

// The trace names the step in every failure message. The assertions in CheckStep return only from
// their own helper, so both failure kinds are tested here. Stopping keeps later edits from running
// on a model that is already broken.
void TEditFuzzer::Run(int ASteps) {
    for (int i = 0; i < ASteps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Step();
        CheckStep(FDoc);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
            ADD_FAILURE() << "after an edit of kind " << FKind;
            return;
        }
    }
}

// Both ends are inclusive. Each call builds a fresh distribution, and all the state lives in
// FRandom.
int32_t TEditFuzzer::Pick(int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(FRandom);
}

// ParasDeep includes the paragraphs of cells, so edits reach into tables. A flow with no
// paragraphs gives nullptr.
TDvkLogPara* TEditFuzzer::AnyParaOf(TDvkLogDocEditor& ADoc) {
    return AnyOf(ParasDeep(ADoc.Paras()), Pick(0, 1 << 20));
}

TDvkLogPara* TEditFuzzer::AnyPara() {
    // The body most of the time, else any other flow.
    const std::vector<TNamedFlow> flows = EveryFlow(FDoc);
    // About half the time the body is chosen; otherwise any flow from EveryFlow is, which may be
    // the body again. FEditDoc is set before we know the flow has paragraphs.
    FEditDoc = Pick(0, 1) ? &FDoc : flows[static_cast<size_t>(Pick(0, static_cast<int32_t>(flows.size()) - 1))].Doc;
    // An empty flow, such as a notes flow without notes, falls back to the body. Even the body may
    // be empty, in which case this returns nullptr.
    if (TDvkLogPara* para = AnyParaOf(*FEditDoc)) return para;
    FEditDoc = &FDoc;
    return AnyParaOf(FDoc);
}

// Positions run from 1 to EndOfParaPos: for "abcdef", that is 1..7. The max keeps the bounds in
// order when EndOfParaPos is 0.
TDvkLogPos TEditFuzzer::AnyPos(TDvkLogPara* APara) {
    TDvkLogPos p;
    p.Assign(APara, Pick(1, std::max(APara->EndOfParaPos(), 1)));
    return p;
}

// The second paragraph is up to three items on, clipped to the list's last item. For example, from
// index 4, a draw of 3 with 6 items gives index 5.
TDvkLogPos TEditFuzzer::PosAfter(const TDvkLogPos& APos) {
    TDvkLogParas* list = APos.Para()->Paras();
    int32_t index = std::min(APos.Para()->Index() + Pick(0, 3), list->Count() - 1);
    // This steps back over tables to a paragraph, at worst back to APos's own paragraph.
    while (index > APos.Para()->Index() && !list->GetItems(index)->IsPara())
        --index;
    TDvkLogPara* para = list->GetParas(index);
    TDvkLogPos p;
    // In the same paragraph, the position starts at APos, so the range never runs backwards.
    if (para == APos.Para())
        p.Assign(para, Pick(APos.CharPos(), std::max(para->EndOfParaPos(), 1)));
    else
        p.Assign(para, Pick(1, std::max(para->EndOfParaPos(), 1)));
    return p;
}

// The flow's own manager or the main document's, each half the time.
TDvkRevision* TEditFuzzer::AnyRevision() {
    return Pick(0, 1) ? FEditDoc->Revision() : FDoc.Revision();
}

void TEditFuzzer::Paste(const TDvkLogSelection& ASelection) {
    TDvkErrorManager errors;
    // errors is declared first, so it outlives the clipboard editor that points to it.
    TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
    ASelection.CopyContent(clip.Paras());
    // The target may be in a different flow from the copied range, and AnyPara moves FEditDoc to
    // it.
    TDvkLogPara* target = AnyPara();
    if (!target || clip.Paras().Empty()) return;
    // Each pasted anchor of a text box makes a text box: their number stays bounded like the flows' size.
    if (FDoc.TextBoxes()->Count() >= kMaxTextBoxes && clip.TextBoxes()->Count() > 0) return;
    TDvkLogParas& list = *target->Paras();
    // This text is kept so that a failed paste can be compared against the flow as it was.
    const UString before = list.GetPlainText();
    try {
        // A clipboard holding a table may be refused with an Exception.
        list.Insert(AnyPos(target), clip.Paras());
    } catch (const Exception&) {
        // A paste the flow cannot take fails before it changes anything.
        ASSERT_EQ(ToUtf8(list.GetPlainText()), ToUtf8(before)) << "a failed paste changed the flow";
    }
}

void TEditFuzzer::EditSelections(TDvkLogPara* APara) {
    // Two or three ranges of one flow, which may overlap, start together or join paragraphs.
    TDvkLogSelections list;
    for (int n = Pick(2, 3); n > 0; --n) {
        // Two draws in three use APara; otherwise any paragraph of the current flow is used.
        TDvkLogPara* para = Pick(0, 2) ? APara : AnyParaOf(*FEditDoc);
        // Only paragraphs of APara's own list are kept, so all the ranges share one list.
        if (!para || para->Paras() != APara->Paras()) para = APara;
        const TDvkLogPos a = AnyPos(para);
        const TDvkLogPos b = PosAfter(a);
        list.Add(a.Para(), a.CharPos(), b.CharPos(), b.Para());
    }
    // Three endings: replace the ranges' text, delete hard, or delete as a tracked revision. In
    // the last case rev stays alive until Delete returns.
    switch (Pick(0, 2)) {
    case 0:
        list.SetPlainText(U("sel"));
        (void)list.HasText();
        break;
    case 1:
        list.Delete(nullptr);
        break;
    default: {
        auto rev = AnyRevision()->Add(U("fuzz"), TDvkRevisionType::artDelete);
        list.Delete(rev.get());
        break;
    }
    }
}

void TEditFuzzer::AddFieldOfSeveralRuns(TDvkLogPara* APara, int32_t ACharPos) {
    // InsertField can give nullptr, and then nothing more is added.
    TDvkCharRunSimpleField* first = APara->InsertField(nullptr, ACharPos, U("7"), Pick(0, 1) ? U("PAGE") : U("AUTHOR"));
    if (!first) return;
    first->SetRawText(U("7"));
    int32_t at = first->Index();
    // One or two further runs share the first run's field and follow it at rising indexes: a first
    // run at index 4 gets more runs at 5 and then 6.
    for (int n = Pick(1, 2); n > 0; --n) {
        TDvkCharRunSimpleField* more = APara->Runs().InsertSimpleField(nullptr, first->SimpField(), false, ++at);
        more->SetRawText(U("x"));
    }
}

void TEditFuzzer::InsertTable(TDvkLogPara* APara) {
    // At the start or the end of the paragraph: at the end of a cell's last paragraph the cell then ends
    // with a nested table.
    TDvkLogPos p;
    if (Pick(0, 1))
        p.AssignEnd(APara);
    else
        p.Assign(APara, 1);
    // InsertTableAtPos gives nullptr at a position where it places no table.
    TDvkTable* table = APara->Paras()->InsertTableAtPos(p);
    if (!table) return;
    table->SetDimension(Pick(1, 2), Pick(1, 2));
    // An empty cell always gets a paragraph, and any other cell gets one half the time. Pick is
    // drawn only for cells that are not empty.
    for (int32_t r = 0; r < table->Count(); ++r)
        for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c)
            if (table->GetRows(r)->GetCells(c)->Paras().Empty() || Pick(0, 1))
                table->GetRows(r)->GetCells(c)->Paras().AppendPara(Numbered("cell ", Pick(0, 9)));
}

void TEditFuzzer::ReplaceMarkupText() {
    // Only the main document's bookmarks are edited here.
    TDvkBookmarks& marks = *FDoc.Bookmarks();
    if (marks.Count() == 0) return;
    TDvkBookmark* mark = marks.GetItems(Pick(0, marks.Count() - 1));
    (void)mark->GetPlainText();
    mark->SetPlainText(Numbered("mark ", Pick(0, 9)));
}

void TEditFuzzer::Step() {
    TDvkLogPara* para = AnyPara();
    if (!para) {
        // No flow has a paragraph: the body is validated, and no edit is made this step.
        FDoc.Paras().Validate();
        return;
    }
    // This is bound before the switch: kind 19/20 and Paste call AnyPara again, which moves
    // FEditDoc, but doc still names this step's flow.
    TDvkLogDocEditor& doc = *FEditDoc;
    // The list is validated before a and b are taken, so the positions are computed on a validated
    // list.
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
    // The draws run 0..31. Kind 31 has no case of its own and goes to default.
    FKind = Pick(0, 31);
    // A flow that grew large loses paragraphs instead: long runs keep a document of a bounded size, so
    // every step's checks stay quick.
    if (ParasDeep(doc.Paras()).size() > kMaxParas)
        FKind = Pick(0, 1) ? 0 : 28;
    switch (FKind) {
    case 0:
        list.DeleteText(a, b, nullptr);
        break;
    case 1: {
        auto rev = AnyRevision()->Add(U("fuzz"), TDvkRevisionType::artDelete);
        list.DeleteText(a, b, rev.get());
        break;
    }
    case 2:
        list.SplitAtPos(a);
        break;
    case 3:
        // The index may be the last item, where MergeNext has nothing to merge.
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
        // The tab stays as text, and the line end starts a new paragraph.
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
        auto rev = AnyRevision()->Add(U("fuzz"), Pick(0, 1) ? TDvkRevisionType::artInsert : TDvkRevisionType::artDelete);
        // The end may lie past the paragraph's end.
        para->ApplyRevision(rev.get(), a.CharPos(), a.CharPos() + Pick(0, 5));
        break;
    }
    case 12:
        Paste(sel);
        break;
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
        sel.MakeBookmark(Numbered("b", Pick(0, 9)));
        break;
    case 16:
        sel.SplitParas();
        break;
    case 17: {
        // The search matches any case, so an inserted "E" can be found again. The cap of five ends
        // the loop either way.
        para->BeginFindText(U("e"), 1, {});
        int32_t at = 0;
        for (int n = 0; n < 5 && para->FindTextNext(at); ++n)
            para->InsertPlainText(at, U("E"));
        para->EndFindText();
        break;
    }
    case 18: {
        // Only moves on a copy of a, with the results ignored. The cell and revision moves are
        // tried even outside tables and revisions.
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
        // A note referenced in any flow (notes flows, headers and text boxes too), with text of its own.
        TDvkLogPara* target = AnyPara();
        // A position of 0 places the reference at the paragraph's end, as TwoNotes in the editing
        // tests shows.
        const int32_t at = Pick(0, std::max(target->EndOfParaPos() - 1, 0));
        TDvkLogPara* note = Pick(0, 1) ? FDoc.InsertFootnote(target, at) : FDoc.InsertEndnote(target, at);
        note->AppendPlainText(Numbered("note ", Pick(0, 99)));
        break;
    }
    case 21:
        EditSelections(para);
        break;
    case 22: {
        // Either the flow's own manager or that of one of the first three flows EveryFlow lists.
        TDvkRevision* rev = Pick(0, 1) ? doc.Revision() : EveryFlow(FDoc)[static_cast<size_t>(Pick(0, 2))].Doc->Revision();
        if (Pick(0, 1))
            rev->AcceptAll();
        else
            rev->RejectAll();
        break;
    }
    case 23: {
        TDvkRevision* rev = doc.Revision();
        // The iteration starts at a, in the direction given by the flag. When no revision is found
        // there, nothing changes.
        if (rev->BeginIterate(a, Pick(0, 1) == 1)) {
            (void)rev->IterRange()->PlainText();
            if (Pick(0, 1))
                rev->Accept();
            else
                rev->Reject();
        }
        break;
    }
    case 24:
        AddFieldOfSeveralRuns(para, a.CharPos());
        break;
    case 25:
        for (const TNamedFlow& flow : EveryFlow(FDoc))
            flow.Doc->UpdateFields();
        break;
    case 26:
        InsertTable(para);
        break;
    case 27:
        ReplaceMarkupText();
        break;
    case 28:
        // The list keeps at least one item.
        if (list.Count() > 1) list.Delete(Pick(0, list.Count() - 1));
        break;
    case 29:
        // The temporary revision data lives until the end of the full expression, so Delete works
        // with live data.
        sel.Delete(Pick(0, 1) ? nullptr : AnyRevision()->Add(U("fuzz"), TDvkRevisionType::artDelete).get());
        break;
    case 30: {
        // SplitAtPos leaves the left part in para, and the tab and the text then go into that left
        // part. The insert position is drawn after the tab has lengthened it.
        TDvkLogPara* split = para->Paras()->SplitAtPos(a);
        (void)split;
        para->AppendTab();
        para->InsertText(U("at"), Pick(1, std::max(para->EndOfParaPos(), 1)), false);
        break;
    }
    default: {
        // Kind 31: ranges are gathered, the selection's text is read, and the selection is
        // formatted.
        doc.Revision()->Collect();
        (void)sel.GetPlainText();
        sel.Format(&bag);
        break;
    }
    }
}

} // namespace edit_fuzz
