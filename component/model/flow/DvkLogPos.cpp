#include "component/model/flow/DvkLogPos.h"

#include <algorithm>
#include <vector>

#include "component/common/Exceptions.h"
#include "component/model/flow/DvkTable.h"

namespace {

// The place of a paragraph in document order: item indexes from the top-level flow down, with row and
// cell indexes for every table on the way.
std::vector<int32_t> PathOf(const TDvkLogPara* APara) {
    std::vector<int32_t> path;
    const TDvkLogParaItem* item = APara;
    while (item) {
        path.push_back(item->Index());
        const TDvkTableCell* cell = item->Paras() ? item->Paras()->Cell() : nullptr;
        if (!cell) break;
        path.push_back(cell->Index());
        path.push_back(cell->Row()->Index());
        item = cell->Table();
    }
    return std::vector<int32_t>(path.rbegin(), path.rend());
}

} // namespace

void TDvkLogPos::SetCharPos(int32_t Value) {
    if (Value <= 0) throw Exception("Invalid char pos");
    FCharPos = Value;
}

void TDvkLogPos::Clear() {
    FPara = nullptr;
    FCharPos = 1;
}

bool TDvkLogPos::Valid() const {
    return FPara && FCharPos >= 1 && FCharPos <= std::max(FPara->EndOfParaPos(), 1);
}

void TDvkLogPos::Assign(const TDvkLogPos& APos) {
    FParaChanged = FPara != APos.FPara;
    FPara = APos.FPara;
    FCharPos = APos.FCharPos;
}

void TDvkLogPos::Assign(TDvkLogPara* APara) {
    FParaChanged = FPara != APara;
    FPara = APara;
    FCharPos = 1;
}

void TDvkLogPos::Assign(TDvkLogPara* APara, TDvkCharRun* ARun) {
    Assign(APara);
    FCharPos = ARun ? ARun->StartPos() : 1;
}

void TDvkLogPos::Assign(TDvkLogParaItem* AItem, int32_t ACharPos) {
    if (AItem && AItem->IsTable()) {
        Assign(static_cast<TDvkTable*>(AItem)->FirstPara());
        return;
    }
    Assign(static_cast<TDvkLogPara*>(AItem));
    SetCharPos(ACharPos);
}

void TDvkLogPos::Assign(TDvkTableCell* ACell) {
    Assign(ACell ? ACell->FirstPara() : nullptr);
}

void TDvkLogPos::AssignEnd(TDvkLogPara* APara, TDvkCharRun* ARun) {
    Assign(APara);
    FCharPos = ARun ? ARun->EndPos() : 1;
}

void TDvkLogPos::AssignEnd(TDvkLogPara* APara) {
    Assign(APara);
    FCharPos = APara ? std::max(APara->EndOfParaPos(), 1) : 1;
}

int32_t TDvkLogPos::EndOfParaPos() const {
    return FPara ? FPara->EndOfParaPos() : 0;
}

void TDvkLogPos::MoveEndOfPara() {
    FCharPos = std::max(EndOfParaPos(), 1);
}

TDvkCharRun* TDvkLogPos::CharRun() const {
    return FPara ? FPara->Runs().FindAbsolute(FCharPos, true) : nullptr;
}

int32_t TDvkLogPos::Compare(const TDvkLogPos& APos) const {
    if (FPara == APos.FPara) return APos.FCharPos - FCharPos;
    const std::vector<int32_t> mine = PathOf(FPara);
    const std::vector<int32_t> theirs = PathOf(APos.FPara);
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i] != theirs[i]) return theirs[i] - mine[i];
    return static_cast<int32_t>(theirs.size()) - static_cast<int32_t>(mine.size());
}

bool TDvkLogSelection::Valid() const {
    return FFirst.Valid() && FLast.Valid() && FFirst.Compare(FLast) >= 0;
}

void TDvkLogSelection::Clear() {
    FFirst.Clear();
    FLast.Clear();
}

UString TDvkLogSelection::GetPlainText() const {
    if (!Valid()) return UString();
    TDvkLogPara* first = FFirst.Para();
    TDvkLogPara* last = FLast.Para();
    if (first == last) return first->AsPlainText(FFirst.CharPos(), FLast.CharPos() - 1);
    UString out = first->AsPlainText(FFirst.CharPos(), first->EndOfParaPos());
    out += u"\r\n";
    for (TDvkLogPara* p = first->Next(); p && p != last; p = p->Next()) {
        out += p->GetPlainText();
        out += u"\r\n";
    }
    if (FLast.CharPos() < last->EndOfParaPos()) out += last->AsPlainText(1, FLast.CharPos() - 1);
    return out;
}
