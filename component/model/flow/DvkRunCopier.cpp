/*
 * Copies character runs into a destination run list and remembers what the copies must share. Each
 * copy is created by the destination's CreateSame and then assigned from its source. Copies of
 * linked markers are recorded as source/copy pairs. A simple-field copy takes over the field copy
 * already made for the same source field. After every copy is placed, Finish turns each copied
 * bookmark's first marker into a new bookmark of the destination when that name is free there,
 * then forgets the markers. The pairs persist between calls, so Finish ends one copy operation.
 */
#include "component/model/flow/DvkRunCopier.h"

#include <algorithm>

#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"

namespace {

// Only text-like run types carry characters that the ranged copy trims.
bool KeepsText(const TDvkCharRun& ARun) {
    return IsTextLikeType(ARun.Type_());
}

} // namespace

std::unique_ptr<TDvkCharRun> TDvkRunCopier::Copy(TDvkCharRuns& ADest, const TDvkCharRun& ASrc) {
    std::unique_ptr<TDvkCharRun> copy = ADest.CreateSame(ASrc);
    copy->Assign(ASrc);
    // Linked runs are recorded so that Finish can find the copy of a bookmark's last marker from
    // its source.
    if (ASrc.Type_() == TDvkCharRunType::acrtLinked) {
        auto* src = const_cast<TDvkCharRunLinked*>(static_cast<const TDvkCharRunLinked*>(&ASrc));
        if (auto* dst = dynamic_cast<TDvkCharRunLinked*>(copy.get())) FMarkers.emplace_back(src, dst);
    }
    if (ASrc.Type_() == TDvkCharRunType::acrtSimpleField)
        KeepFieldTogether(static_cast<const TDvkCharRunSimpleField&>(ASrc),
                          static_cast<TDvkCharRunSimpleField&>(*copy));
    return copy;
}

void TDvkRunCopier::KeepFieldTogether(const TDvkCharRunSimpleField& ASrc, TDvkCharRunSimpleField& ACopy) {
    if (!ASrc.SimpField()) return;
    // Searches the earlier pairs linearly. A later run of the same source field shares the first
    // copy's field while that field is still alive. If it has expired, the run keeps its own field
    // and no new pair is added.
    for (const auto& [src, copied] : FFields) {
        if (src != ASrc.SimpField()) continue;
        if (const std::shared_ptr<TDvkSimpleField> field = copied.lock()) ACopy.ShareField(field.get());
        return;
    }
    // The first copied run of a source field registers a weak pointer to its own field, or an
    // empty one if the copy has none.
    FFields.emplace_back(ASrc.SimpField(), ACopy.SimpField() ? ACopy.SimpField()->weak_from_this()
                                                             : std::weak_ptr<TDvkSimpleField>());
}

std::unique_ptr<TDvkCharRun> TDvkRunCopier::Copy(TDvkCharRuns& ADest, const TDvkCharRun& ASrc, int32_t ACP1,
                                                 int32_t ACP2) {
    std::unique_ptr<TDvkCharRun> copy = Copy(ADest, ASrc);
    if (KeepsText(ASrc)) {
        const UString& text = ASrc.RawText();
        const int32_t len = static_cast<int32_t>(text.size());
        // Bounds are turned into offsets within the run and clamped, and the end is never below
        // the start. For example, a run starting at 100 with 8 characters, ACP1 103 and ACP2 200
        // gives from 3 and to 8, so five characters are copied.
        const int32_t from = std::clamp(ACP1 - ASrc.StartPos(), 0, len);
        const int32_t to = std::clamp(ACP2 - ASrc.StartPos(), from, len);
        copy->SetRawText(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    }
    return copy;
}

void TDvkRunCopier::Finish() {
    // Finds the copy made for a given source marker, or null if that marker was not copied in this
    // operation.
    auto copyOf = [this](const TDvkCharRunLinked* ASrc) -> TDvkCharRunLinked* {
        for (const auto& [src, dst] : FMarkers)
            if (src == ASrc) return dst;
        return nullptr;
    };
    for (const auto& [src, first] : FMarkers) {
        TDvkBookmark* source = src->AsBookmark();
        // A pair qualifies only when its source is a bookmark's first marker (no LinkedPrev) and
        // its copy sits in a paragraph whose root data is present.
        if (!source || src->LinkedPrev() || !first->Parent() || !first->Parent()->RootData()) continue;
        TDvkBookmarks* marks = first->Parent()->RootData()->Bookmarks();
        // An existing bookmark of the same name in the destination leaves the copied markers as
        // plain markers.
        if (!marks || marks->Find(source->Name())) continue;
        // A single-marker bookmark pairs its copy with itself. Otherwise the copy of the source's
        // last marker must be part of this copy, or the pair is skipped.
        TDvkCharRunLinked* last = src->LinkedNext() ? copyOf(src->GetLast()) : first;
        if (!last || !last->Parent()) continue;
        auto selection = std::make_unique<TDvkFieldSelectionImpl>();
        TDvkFieldSelectionImpl* sel = selection.get();
        TDvkBookmark* mark = marks->Add(source->Name(), std::move(selection));
        mark->FFirstCol = source->FFirstCol;
        mark->FLastCol = source->FLastCol;
        // The new bookmark is attached to the first copy, its selection spans first to last, and
        // the two copies are linked to each other before Resync.
        first->SetField(mark, true);
        sel->FFirstRun = first;
        sel->FLastRun = last;
        if (last != first) {
            first->SetLinkedNext(last);
            last->SetLinkedPrev(first);
        }
        sel->Resync();
    }
    // Clearing the pairs makes a repeated Finish do nothing until new copies are made.
    FMarkers.clear();
}
