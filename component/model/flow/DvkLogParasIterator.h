// Walkers over a flow and two small containers the readers use.
#pragma once

#include <functional>
#include <vector>

#include "component/model/flow/DvkTable.h"

// Event-driven walk: paragraphs (then their runs) and tables (then, row by row, each cell and its list).
class TDvkLogParasIterator {
public:
    std::function<void(TDvkLogPara*)> OnPara;
    std::function<void(TDvkTable*)> OnTable;
    std::function<void(TDvkTableCell*)> OnCell;
    std::function<void(TDvkCharRun*)> OnCharRun;
    void Iterate(TDvkLogParas& AParas);
};

// Run-by-run walk in reading order through the owner's NextPara / PrevPara.
class TDvkCharRunIterator {
public:
    explicit TDvkCharRunIterator(TDvkLogParas& AParas);
    void BeginIterate();
    void BeginIterate(TDvkLogPara* APara, TDvkCharRun* ACR);
    bool IterateNext();
    bool IteratePrev();
    TDvkCharRun* CharRun() const { return FCurrCharRun; }
    TDvkLogPara* Para() const { return FCurrPara; }
    bool ParaChanged() const { return FParaChanged; }

private:
    TDvkLogParas* FParas; // the walked flow; the caller keeps it alive
    TDvkLogPara* FCurrPara = nullptr;
    TDvkCharRun* FCurrCharRun = nullptr;
    bool FParaChanged = false;
};

// Tables being filled, innermost on top; not owning.
class TDvkTableStack {
public:
    void Push(TDvkTable* ATable) { FItems.push_back(ATable); }
    TDvkTable* Pop();
    TDvkTable* Peek() const { return FItems.empty() ? nullptr : FItems.back(); }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
    std::vector<TDvkTable*> FItems;
};

// A list of cells; not owning.
class TDvkTableCellList {
public:
    void Add(TDvkTableCell* ACell) { FItems.push_back(ACell); }
    TDvkTableCell* GetItems(int32_t AIndex) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
    std::vector<TDvkTableCell*> FItems;
};
