// Editing one paragraph: deleting, copying and inserting ranges, typing, formatting ranges and marking
// ranges with revisions.
#include <algorithm>
#include <vector>

#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkLogPos.h"
#include "component/model/flow/DvkRunCopier.h"

namespace {

// Protection counts as enforced only when the root data, its DOP and the DOP's protection all
// exist and the enforcement flag is set; a missing link anywhere means no check.
bool ProtectionEnforced(const TDvkRootData* ARoot) {
    const TDvkDOP* dop = ARoot ? ARoot->DOP() : nullptr;
    return dop && dop->Protection() && dop->Protection()->FEnforcement;
}

// Whether the run holds characters of ACP1..ACP2 (exclusive end); a run without characters counts when
// it stands inside the range or on either edge of it.
bool RunInRange(const TDvkCharRun& ARun, int32_t ACP1, int32_t ACP2) {
    // A run without characters counts when its start lies in ACP1..ACP2 with both ends included.
    // Runs with characters need a real overlap: a run starting at 3 with two characters covers
    // 3..4, and for the range 4..6 we get 3 < 6 and 5 > 4, so it counts.
    if (ARun.ShownLen() == 0) return ARun.StartPos() >= ACP1 && ARun.StartPos() <= ACP2;
    return ARun.StartPos() < ACP2 && ARun.StartPos() + ARun.ShownLen() > ACP1;
}

// Runs carrying such a revision (Id -1, insertion type) are removed outright by DeleteText instead
// of being marked deleted.
bool IsOwnInsertion(const TDvkRevisionData* ARevision) {
    return ARevision && ARevision->Id() == -1 && ARevision->RevType() == TDvkRevisionType::artInsert;
}

} // namespace

// The runs that hold exactly ACP1..ACP2 (exclusive end) after splitting text-like runs at both ends;
// false when the range holds no run.
static bool SplitToRange(TDvkCharRuns& ARuns, int32_t ACP1, int32_t ACP2, int32_t& AFirst, int32_t& ALast) {
    // Only a non-atom run that strictly contains ACP is split, so a position already on a run
    // boundary or inside an atom leaves the list unchanged.
    auto cut = [&ARuns](int32_t ACP) {
        TDvkCharRun* r = ARuns.FindAbsolute(ACP, true);
        if (r && r->IsNotAtom() && r->StartPos() < ACP && ACP < r->EndPos()) ARuns.SplitAndInsert(r, ACP);
    };
    cut(ACP1);
    // The end is looked up again after the first cut, so it finds whichever piece now holds it.
    cut(ACP2);
    AFirst = -1;
    ALast = -1;
    // AFirst and ALast are the first and last matching indexes found over the whole list.
    for (int32_t i = 0; i < ARuns.Count(); ++i) {
        if (!RunInRange(*ARuns.GetItems(i), ACP1, ACP2)) continue;
        if (AFirst < 0) AFirst = i;
        ALast = i;
    }
    return AFirst >= 0;
}

// As SplitToRange, but runs without characters standing on either edge are left out: a marker there
// belongs to the text beside the range, so deleting or marking the range leaves it alone.
static bool SplitToInnerRange(TDvkCharRuns& ARuns, int32_t ACP1, int32_t ACP2, int32_t& AFirst, int32_t& ALast) {
    // Example: for the range 3..7, a run without characters at 3 is dropped from the front and one
    // at 7 from the back, while one at 5 stays.
    if (!SplitToRange(ARuns, ACP1, ACP2, AFirst, ALast)) return false;
    auto onEdge = [&ARuns](int32_t AIndex, int32_t ACP) {
        const TDvkCharRun* r = ARuns.GetItems(AIndex);
        return r->ShownLen() == 0 && r->StartPos() == ACP;
    };
    while (AFirst <= ALast && onEdge(AFirst, ACP1))
        ++AFirst;
    while (ALast >= AFirst && onEdge(ALast, ACP2))
        --ALast;
    return AFirst <= ALast;
}

void TDvkLogPara::DeleteText(int32_t ACharPos1, int32_t ACharPos2, const TDvkRevisionData* ARevision) {
    // The range is clamped to start at 1 or later and end no later than the end-of-paragraph
    // position: 0..100 in a paragraph ending at 20 becomes 1..20.
    const int32_t from = std::max(ACharPos1, 1);
    const int32_t to = std::min(ACharPos2, std::max(EndOfParaPos(), 1));
    if (to <= from || Count() == 0) return;
    // Under enforced protection, a single read-only run touching the range cancels the whole
    // deletion before anything is split.
    if (ProtectionEnforced(RootData())) {
        for (int32_t i = 0; i < Count(); ++i)
            if (TDvkCharRun* r = GetItems(i); RunInRange(*r, from, to) && r->ReadOnly()) return;
    }
    int32_t first = 0, last = 0;
    if (!SplitToInnerRange(FCharRuns, from, to, first, last)) return;
    // The walk runs backwards so that deleting index i does not shift the indexes still to be
    // visited.
    for (int32_t i = last; i >= first; --i) {
        TDvkCharRun* r = FCharRuns.GetItems(i);
        // Without a revision every run is removed. With one, runs that are Id -1 insertions are
        // removed, runs already marked deleted are left as they are, and all others get their own
        // clone of the revision.
        if (!ARevision || IsOwnInsertion(r->Revision()))
            FCharRuns.Delete(i);
        else if (!r->Revision() || r->Revision()->RevType() != TDvkRevisionType::artDelete)
            r->AddRevision(ARevision->Clone());
    }
    FCharRuns.Combine2();
    ReportDirty();
}

void TDvkLogPara::DeleteTextToEnd(int32_t ACharPos) {
    // Len() + 1 as the exclusive end reaches past the last character; DeleteText clamps it anyway.
    // With no revision, the runs are removed rather than marked.
    DeleteText(ACharPos, Len() + 1, nullptr);
}

TDvkLogPara* TDvkLogPara::Clone(TDvkLogParas& AParas, const TDvkLogPos& ALogPos1,
                                const TDvkLogPos& ALogPos2) const {
    // One copier serves every run of the copy, and Finish is called once, after all runs are
    // copied.
    TDvkRunCopier copier;
    TDvkLogPara* copy = Clone(AParas, ALogPos1.CharPos(), ALogPos2.CharPos(), copier);
    copier.Finish();
    return copy;
}

TDvkLogPara* TDvkLogPara::Clone(TDvkLogParas& AParas, int32_t ACharPos1, int32_t ACharPos2,
                                TDvkRunCopier& ACopier) const {
    TDvkLogPara* copy = AParas.AddBare();
    copy->Assign(*this, false);
    // A copy that reaches the end of the paragraph carries its mark.
    copy->SetPilcrow(FPilcrow && ACharPos2 >= EndOfParaPos());
    // A non-empty range copies every run touching it, passing the range to the copier. An empty
    // range (equal positions) copies only runs without characters standing at that position.
    for (int32_t i = 0; i < Count(); ++i)
        if (const TDvkCharRun* r = GetItems(i);
            RunInRange(*r, ACharPos1, ACharPos2) && (ACharPos2 > ACharPos1 || r->ShownLen() == 0))
            copy->FCharRuns.Add(ACopier.Copy(copy->FCharRuns, *r, ACharPos1, ACharPos2));
    return copy;
}

void TDvkLogPara::InsertText(const UString& S, int32_t ACP, bool) {
    TDvkCharRun* r = FCharRuns.FindAbsolute(ACP, true);
    // Example: typing at the exact start of a run with text whose previous run is text-like puts
    // the text at the end of that previous run.
    if (r && r->Len() > 0 && ACP == r->StartPos() && r->Prev() && IsTextLikeType(r->Prev()->Type_()))
        r = r->Prev(); // text typed at a run boundary joins the run before
    // An empty list, or a position outside every run, gets a fresh run.
    if (!r) r = FCharRuns.Add();
    if (r->IsAtom()) {
        // Text typed at an atom goes before it: into the text that ends there, else a new run.
        TDvkCharRun* point = MakeInsertionPoint(ACP, true);
        // When no text run ends at the atom, a new run with the atom's CHPX is inserted after the
        // insertion point, or at the atom's own index when there is no point.
        if (!point || point->IsAtom()) point = FCharRuns.Insert(point ? point->Index() + 1 : r->Index(), r->CHPX());
        r = point;
    }
    const UString text = r->RawText();
    // The offset is clamped into the run's text, so a position past its end appends: a run
    // starting at 10 with "abc" and ACP 13 gives offset 3.
    const size_t at =
        static_cast<size_t>(std::clamp(ACP - r->StartPos(), 0, static_cast<int32_t>(text.size())));
    r->SetText(text.substr(0, at) + S + text.substr(at));
    ReportDirty();
}

void TDvkLogPara::Insert(int32_t ADestCharPos, const TDvkLogPara& ASrcPara, int32_t ASrcCharPos1,
                         int32_t ASrcCharPos2) {
    // The destination must lie in some run; otherwise nothing is inserted.
    if (!FCharRuns.FindAbsolute(ADestCharPos, true)) return;
    // Copies first: the source may be this paragraph.
    TDvkRunCopier copier;
    std::vector<std::unique_ptr<TDvkCharRun>> copies;
    for (int32_t i = 0; i < ASrcPara.Count(); ++i)
        if (const TDvkCharRun* r = ASrcPara.GetItems(i); RunInRange(*r, ASrcCharPos1, ASrcCharPos2))
            copies.push_back(copier.Copy(FCharRuns, *r, ASrcCharPos1, ASrcCharPos2));
    // The insertion point is made only after copying, and the copies go in order right after it,
    // or at the end of the list when there is none.
    TDvkCharRun* d = MakeInsertionPoint(ADestCharPos, true);
    int32_t at = d ? d->Index() + 1 : Count();
    for (auto& copy : copies)
        FCharRuns.Insert(at++, std::move(copy));
    copier.Finish();
    FCharRuns.Combine2();
    ReportDirty();
}

void TDvkLogPara::Insert(int32_t ADestCharPos, const TDvkLogSelection& ASelection) {
    // Only a valid selection lying inside one paragraph is inserted; anything else is ignored.
    if (!ASelection.Valid() || !ASelection.SamePara()) return;
    Insert(ADestCharPos, *ASelection.FirstPos().Para(), ASelection.FirstPos().CharPos(),
           ASelection.LastPos().CharPos());
}

// CP2 is inclusive here. The run returned holds CP1..CP2, while null and atoms come back
// unchanged. Example: a run over 1..10 with CP1 4 and CP2 6 is split at 4 and at 7, and the middle
// piece 4..6 is returned.
TDvkCharRun* TDvkLogPara::SplitAndInsertCR(TDvkCharRun* CR, int32_t CP1, int32_t CP2) {
    if (!CR || CR->IsAtom()) return CR;
    const bool cutLeft = CP1 > CR->StartPos();
    const bool cutRight = CP2 < CR->LastPos();
    if (cutLeft && cutRight) {
        TDvkCharRun* middle = FCharRuns.SplitAndInsert(CR, CP1);
        FCharRuns.SplitAndInsert(middle, CP2 + 1);
        return middle;
    }
    if (cutLeft) return FCharRuns.SplitAndInsert(CR, CP1);
    if (!cutRight) return CR;
    FCharRuns.SplitAndInsert(CR, CP2 + 1);
    return CR;
}

void TDvkLogPara::FormatRangeUncond(const TDvkCHPX* ACHPX, int32_t ACharPos1, int32_t ACharPos2) {
    if (!ACHPX || ACHPX->Count() == 0) return;
    int32_t first = 0, last = 0;
    // ACharPos2 is inclusive here, so +1 turns it into the exclusive end SplitToRange takes. Each
    // run's formatting is replaced, whereas FormatChars merges into it.
    if (!SplitToRange(FCharRuns, ACharPos1, ACharPos2 + 1, first, last)) return;
    for (int32_t i = first; i <= last; ++i)
        FCharRuns.GetItems(i)->SetCHPX(ACHPX);
    FCharRuns.Combine2();
    ReportDirty();
}

void TDvkLogPara::FormatChars(const TDvkCHPX* ACHPX, int32_t ACharPos1, int32_t ACharPos2) {
    if (!ACHPX || ACHPX->Count() == 0) return;
    int32_t first = 0, last = 0;
    // Here ACharPos2 is already exclusive. Merging can leave a run's CHPX empty, in which case it
    // is dropped from the run.
    if (!SplitToRange(FCharRuns, ACharPos1, ACharPos2, first, last)) return;
    for (int32_t i = first; i <= last; ++i) {
        TDvkCharRun* r = FCharRuns.GetItems(i);
        r->AddCHPX()->Merge(ACHPX);
        r->DeleteCHPXIfEmpty();
    }
    FCharRuns.Combine2();
    ReportDirty();
}

void TDvkLogPara::ApplyRevision(const TDvkRevisionData* ARevision, int32_t ACharPos1, int32_t ACharPos2) {
    int32_t first = 0, last = 0;
    // Runs without characters on the range's edges are left unmarked. A null revision passes null
    // to every run in the range.
    if (!SplitToInnerRange(FCharRuns, ACharPos1, ACharPos2, first, last)) return;
    for (int32_t i = first; i <= last; ++i)
        FCharRuns.GetItems(i)->AddRevision(ARevision ? ARevision->Clone() : nullptr);
    FCharRuns.Combine2();
    ReportDirty();
}

void TDvkLogPara::ResyncMarkers() {
    // For each linked run, the selection of its first member's field is resynced when
    // RunSelectionOf yields one.
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* l = dynamic_cast<TDvkCharRunLinked*>(GetItems(i)))
            if (TDvkFieldSelectionImpl* sel = RunSelectionOf(l->GetFirst()->Field())) sel->Resync();
}

void TDvkLogPara::MakeHyperlink(TDvkHyperlink* AHyperlink, int32_t ACharPos1, int32_t ACharPos2) {
    int32_t first = 0, last = 0;
    // A null hyperlink or a range holding no run does nothing.
    if (!AHyperlink || !SplitToRange(FCharRuns, ACharPos1, ACharPos2, first, last)) return;
    for (int32_t i = first; i <= last; ++i) {
        TDvkCharRun* r = FCharRuns.GetItems(i);
        // Only text runs with characters become part of the hyperlink; markers and other run types
        // in the range are skipped.
        if (r->Type_() != TDvkCharRunType::acrtText || r->Len() == 0) continue;
        ApplyHyperlinkStyle(FCharRuns.MakeHyperlink(AHyperlink, i));
    }
    ReportDirty();
}
