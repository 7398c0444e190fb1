/*
 * Walks a paragraph flow in two ways. The event walk calls whichever callbacks are set for each
 * paragraph, its runs, each table and each cell, and descends into cell flows recursively. The
 * cursor steps run by run across paragraph boundaries, forwards or backwards, and flags the step
 * that entered another paragraph. The file also holds a non-owning table stack whose Pop and Peek
 * answer null when empty, and a cell list with range-checked index access.
 */
#include "component/model/flow/DvkLogParasIterator.h"

#include "component/model/core/DvkIndexList.h"

// Depth first: each cell of a table is walked completely, nested tables included, before the next
// item of AParas. Any item that is not a paragraph is treated as a table.
void TDvkLogParasIterator::Iterate(TDvkLogParas& AParas) {
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        TDvkLogParaItem* item = AParas.GetItems(i);
        if (item->IsPara()) {
            auto* para = static_cast<TDvkLogPara*>(item);
            if (OnPara) OnPara(para);
            // OnPara always fires before the paragraph's runs, and the runs are visited only when
            // OnCharRun is set.
            if (OnCharRun)
                for (int32_t k = 0; k < para->Count(); ++k)
                    OnCharRun(para->GetItems(k));
            continue;
        }
        auto* table = static_cast<TDvkTable*>(item);
        if (OnTable) OnTable(table);
        for (int32_t r = 0; r < table->Count(); ++r) {
            TDvkTableRow* row = table->GetRows(r);
            for (int32_t c = 0; c < row->Count(); ++c) {
                TDvkTableCell* cell = row->GetCells(c);
                if (OnCell) OnCell(cell);
                // The cell's own flow gets the same callbacks, so nested paragraphs and tables
                // raise OnPara, OnTable and OnCell too.
                Iterate(cell->Paras());
            }
        }
    }
}

TDvkCharRunIterator::TDvkCharRunIterator(TDvkLogParas& AParas) : FParas(&AParas) {
    BeginIterate();
}

// An empty flow leaves both pointers null, so IterateNext answers false at once.
void TDvkCharRunIterator::BeginIterate() {
    FCurrPara = FParas->First();
    FCurrCharRun = FCurrPara ? FCurrPara->CRFirst() : nullptr;
    FParaChanged = true;
}

// FParaChanged keeps its previous value here.
void TDvkCharRunIterator::BeginIterate(TDvkLogPara* APara, TDvkCharRun* ACR) {
    FCurrPara = APara;
    FCurrCharRun = ACR;
}

// Answers whether a run is current after the step. FParaChanged is true only on the step that
// crossed into another paragraph, e.g. from the last run of A to the first run of the paragraph
// after A.
bool TDvkCharRunIterator::IterateNext() {
    FParaChanged = false;
    if (!FCurrPara) return false;
    FCurrCharRun = FCurrCharRun ? FCurrCharRun->Next() : nullptr;
    if (!FCurrCharRun) {
        // Past the ends there is no current paragraph any more.
        FCurrPara = FCurrPara->Next();
        if (FCurrPara) {
            FCurrCharRun = FCurrPara->CRFirst();
            FParaChanged = true;
        }
    }
    return FCurrCharRun != nullptr;
}

bool TDvkCharRunIterator::IteratePrev() {
    FParaChanged = false;
    if (!FCurrPara) return false;
    FCurrCharRun = FCurrCharRun ? FCurrCharRun->Prev() : nullptr;
    if (!FCurrCharRun) {
        // Past the ends there is no current paragraph any more.
        FCurrPara = FCurrPara->Prev();
        if (FCurrPara) {
            FCurrCharRun = FCurrPara->CRLast();
            FParaChanged = true;
        }
    }
    return FCurrCharRun != nullptr;
}

// Answers null when the stack is empty instead of throwing.
TDvkTable* TDvkTableStack::Pop() {
    if (FItems.empty()) return nullptr;
    TDvkTable* top = FItems.back();
    FItems.pop_back();
    return top;
}

TDvkTableCell* TDvkTableCellList::GetItems(int32_t AIndex) const {
    // Negative or too-large indexes go to RaiseListIndexError before the vector is read.
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return FItems[static_cast<size_t>(AIndex)];
}
