// Logical positions (a paragraph and a 1-based character position) and selections, as far as reading
// needs them: validity, comparison inside one list and the plain text of a range.
#pragma once

#include <cstdint>

#include "component/common/UString.h"

class TDvkLogPara;
class TDvkCharRun;
class TDvkLogParaItem;
class TDvkTableCell;

class TDvkLogPos {
public:
    int32_t CharPos() const { return FCharPos; }
    void SetCharPos(int32_t Value); // "Invalid char pos" for 0 or below
    TDvkLogPara* Para() const { return FPara; }
    bool ParaChanged() const { return FParaChanged; }

    void Clear();
    void Invalidate() { Clear(); }
    bool Assigned() const { return FPara != nullptr; }
    bool Valid() const;
    void Assign(const TDvkLogPos& APos);
    void Assign(TDvkLogPara* APara);
    void Assign(TDvkLogPara* APara, TDvkCharRun* ARun);
    void Assign(TDvkLogParaItem* AItem, int32_t ACharPos); // "Invalid para type" is not raised: tables map
    void Assign(TDvkTableCell* ACell);
    void AssignEnd(TDvkLogPara* APara, TDvkCharRun* ARun);
    void AssignEnd(TDvkLogPara* APara);
    int32_t EndOfParaPos() const;
    void MoveRelative(int32_t AOffset) { FCharPos += AOffset; }
    void MoveEndOfPara();
    void MoveBeginningOfPara() { FCharPos = 1; }
    TDvkCharRun* CharRun() const;
    // Positive when APos lies after this position, 0 when equal, negative when before (document order).
    int32_t Compare(const TDvkLogPos& APos) const;
    bool CPIsAtBOP() const { return FCharPos == 1; }
    bool CPIsAtEOP() const { return FCharPos == EndOfParaPos(); }

private:
    int32_t FCharPos = 1;
    TDvkLogPara* FPara = nullptr; // not owned; the flow outlives the position while it is in use
    bool FParaChanged = true;
};

class TDvkLogSelection {
public:
    TDvkLogPos& FirstPos() { return FFirst; }
    TDvkLogPos& LastPos() { return FLast; }
    const TDvkLogPos& FirstPos() const { return FFirst; }
    const TDvkLogPos& LastPos() const { return FLast; }
    bool Valid() const;
    bool SamePara() const { return FFirst.Para() == FLast.Para(); }
    void Clear();
    // The text of the range; empty when the selection is not valid.
    UString GetPlainText() const;
    UString PlainText() const { return GetPlainText(); }

private:
    TDvkLogPos FFirst;
    TDvkLogPos FLast;
};
