// Logical positions (a paragraph and a 1-based character position), selections (a first and a last
// position) and selection lists, with the moves and range commands of editing.
//
// A position is valid when its paragraph is set and 1 <= CharPos <= EndOfParaPos (the position after
// the paragraph's last character). A selection covers the characters from its first position up to,
// not including, its last position. Positions hold paragraphs without owning them: any change of the
// flow that frees a paragraph leaves the positions on it to be set again (SetWithinLimits).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkText.h"

class TDvkLogPara;
class TDvkLogParas;
class TDvkCharRun;
class TDvkLogParaItem;
class TDvkTableCell;
class TDvkTable;
class TDvkCHPX;
class TDvkPAPX;
class TDvkHyperlink;
class TDvkBookmark;
class TDvkGraphicObj;
class TDvkRevisionData;
class TDvkLogSelections;
enum class TDvkHyperlinkType : uint8_t;

// How two compared positions stand to each other in the nesting of tables.
enum class TDvkPosCompareResult : uint8_t {
    apcrParaInSameParas = 0,
    apcrRootParasAndTable = 1,
    apcrTableAndRootPara = 2,
    apcrCellAndParaInSameCell = 3,
    apcrParaAndCellInSameCell = 4,
    apcrDifferentCells = 5,
    apcrDifferentTables = 6,
};

enum class TDvkSelectionMode : uint8_t { dvxsmText = 0, dvxsmCells = 1, dvxsmRows = 2 };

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
    void Assign(TDvkLogParaItem* AItem, int32_t ACharPos); // a table: position 1 of its first paragraph
    // "Invalid para type" when APara is a table; then the position through the CharPos setter.
    void Assign(TDvkLogPara* APara, int32_t ACharPos);
    void Assign(TDvkTableCell* ACell);
    void Assign(TDvkBookmark* ABookmark);
    void AssignEnd(TDvkLogPara* APara, TDvkCharRun* ARun);
    void AssignEnd(TDvkLogPara* APara);
    int32_t EndOfParaPos() const;

    // The run at the position (exact lookup), its own character set (the master defaults' set when it
    // has none) and its effective one, the paragraph's set and the hyperlink of a hyperlink run there.
    TDvkCharRun* CharRun() const;
    TDvkCHPX* CHPX() const;
    const TDvkCHPX* EffectiveCHPX() const;
    TDvkPAPX* PAPX() const;
    TDvkHyperlink* Hyperlink() const;

    // Positive when APos lies after this position, 0 when equal, negative when before (document order).
    int32_t Compare(const TDvkLogPos& APos) const;
    int32_t Compare(const TDvkLogPos& APos, TDvkPosCompareResult& AData) const;
    // False unless both positions are valid.
    bool Equal(const TDvkLogPos& APos) const;
    bool Greater(const TDvkLogPos& APos) const;
    bool GreaterEqual(const TDvkLogPos& APos) const;
    bool Less(const TDvkLogPos& APos) const;
    bool LessEqual(const TDvkLogPos& APos) const;

    bool CPIsAtBOP() const { return FCharPos == 1; }
    bool CPIsAtEOP() const { return FCharPos == EndOfParaPos(); }
    bool CPIsAtLastChar() const { return FCharPos == EndOfParaPos() - 1; }
    bool CPIsAtPilcrow() const { return FCharPos == EndOfParaPos() + 1; }
    bool IsAtEndOfPara() const { return FPara && FCharPos >= EndOfParaPos(); }
    bool IsAtBeginningOfParas() const;
    bool IsAtEndOfParas() const;
    bool IsAtBeginningOfDoc() const;
    bool IsAtEndOfDoc() const;
    bool SameCell(const TDvkLogPos& APos) const;
    bool SameTable(const TDvkLogPos& APos) const;
    int32_t CharPosDec() const { return FCharPos > 1 ? FCharPos - 1 : 1; }
    TDvkCharType CharType() const;
    // The run at the position when it or its character set carries revision data, else null.
    TDvkCharRun* IsInRevision() const;

    // ---- moves (each answers whether the position moved) ----
    void MoveRelative(int32_t AOffset) { FCharPos += AOffset; }
    bool MovePosNext();
    bool MovePosPrev();
    void MoveEndOfPara();
    void MoveBeginningOfPara() { FCharPos = 1; }
    void MoveEndOfDoc();
    void MoveBeginningOfDoc();
    bool MoveParaNext();
    bool MoveParaPrev();
    bool MoveCellNext();
    bool MoveCellPrev();
    bool MoveCellDown();
    bool MoveCellUp();
    bool MoveCellLeft();
    bool MoveCellRight();
    bool MoveCharNext();
    bool MoveCharPrev();
    bool MoveWordNext();
    bool MoveWordPrev();
    bool MoveWordEnd();
    bool MoveStartOfCharType(TDvkCharType AType);
    bool MoveEndOfCharType(TDvkCharType AType);
    bool MoveRevisionNext();
    bool MoveRevisionPrev();
    bool MoveRevisionBeginning();
    bool MoveRevisionEnd();
    bool MoveEditNext();
    bool MoveEditPrev();
    // Brings the position back into AFlow after edits: a paragraph AFlow no longer holds (found by
    // identity only, so a freed one is never read) becomes AFlow's first paragraph at 1; a position
    // below 1 becomes 1 and one beyond the end position becomes the end position.
    void SetWithinLimits(const TDvkLogParas& AFlow);

    // Insert at the position through the paragraph (text only when the position is valid).
    void InsertText(const UString& AText);
    TDvkGraphicObj* InsertGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic);

private:
    // The class of the character at the position; the end of a paragraph is actEndOfPara.
    TDvkCharType TypeHere() const;
    void Set(TDvkLogPara* APara, int32_t ACharPos);
    // To the first (or last) paragraph of the cell ANeighbour gives, else the fallback move.
    bool LeaveTableDown();
    bool StepToCell(TDvkTableCell* (TDvkTableCell::*ANeighbour)(), bool ALastPara,
                    bool (TDvkLogPos::*AFallback)());

    int32_t FCharPos = 1;
    TDvkLogPara* FPara = nullptr; // not owned; the flow outlives the position while it is in use
    bool FParaChanged = true;
};

class TDvkLogSelection {
public:
    explicit TDvkLogSelection(TDvkLogSelections* AParent = nullptr) : FParent(AParent) {}

    TDvkLogSelections* Parent() const { return FParent; }
    TDvkLogPos& FirstPos() { return FFirst; }
    TDvkLogPos& LastPos() { return FLast; }
    const TDvkLogPos& FirstPos() const { return FFirst; }
    const TDvkLogPos& LastPos() const { return FLast; }
    // Both positions valid and first <= last.
    bool Valid() const;
    bool SamePara() const { return FFirst.Para() == FLast.Para(); }
    void Clear();
    bool Assigned() const { return FFirst.Assigned() && FLast.Assigned(); }
    bool IsEmpty() const;
    int32_t Len() const;

    // The text of the range; empty when the selection is not valid.
    UString GetPlainText() const;
    UString PlainText() const { return GetPlainText(); }
    // Replaces the range by AText formatted as the first position; the last position ends behind it.
    void SetPlainText(const UString& AText);

    void Assign(const TDvkLogSelection& ASelection);
    void Assign(TDvkBookmark* ABookmark);
    void Assign(TDvkLogPara* APara);
    void Assign(TDvkLogParas& AParas);

    bool HasPara(const TDvkLogPara* APara) const;
    bool IsEntirePara() const;
    bool IsEntireParas() const;
    bool IsText() const;
    bool IsCells() const;
    bool IsEntireCell() const;
    TDvkSelectionMode SelectionMode() const;
    bool IsRectCells() const;
    TDvkRevisionData* IsRevision() const;
    bool LastPosIsPilcrow() const;
    // The runs at the first position and at the position before the last.
    void CharRuns(TDvkCharRun*& ARun1, TDvkCharRun*& ARun2) const;

    bool Hit(const TDvkLogPos& APos) const;
    bool Hit(const TDvkLogPara* APara, int32_t ACharPos, bool ACmpEqual) const;
    bool Hit(const TDvkLogSelection& ASelection) const;

    // ---- range commands (nothing happens for an invalid selection) ----
    void Delete(const TDvkRevisionData* ARevision);
    void Format(const TDvkCHPX* ACHPX);
    bool CopyContent(TDvkLogParas& AParas) const;
    void TagPilcrow();
    void SplitParas();
    TDvkBookmark* MakeBookmark(const UString& AName);
    TDvkHyperlink* MakeHyperlink(const UString& AAddress);
    TDvkHyperlink* MakeHyperlink(const UString& AAddress, TDvkHyperlinkType AType);
    void MakeBullet();
    void MakeNumbering();
    void MakeMultilevelList();
    void RemoveBulletNumbering();
    void IncMultilevelListLevel();
    void DecMultilevelListLevel();
    void ChangeMultilevelListLevel(int32_t ALevel);
    bool MergeCells();
    bool SelectWordAtFirstPos();
    bool SelectHyperlinkAtFirstPos();
    void SetToBeginningOfDoc();
    void SetToEndOfDoc();
    bool MoveWordNext();
    bool MoveWordPrev();
    // Calls AProc for every run from the first to the last position while it answers true.
    using TCharRunProc = std::function<bool(TDvkLogPara* APara, TDvkCharRun* ARun)>;
    void IterateCharRuns(const TCharRunProc& AProc) const;

private:
    // The paragraphs from the first to the last position in the walk of the first's owner.
    std::vector<TDvkLogPara*> Paras() const;
    TDvkTableCell* FirstCell() const;
    TDvkTableCell* LastCell() const;
    void ShareNumbering(const std::function<void(TDvkLogPara&)>& ABegin);

    // The positions of the other selections of the list, which an edit of this range moves.
    std::vector<TDvkLogPos*> OtherPositions() const;

    TDvkLogSelections* FParent; // the list that holds this selection, or null
    TDvkLogPos FFirst;
    TDvkLogPos FLast;
};

class TDvkLogSelections {
public:
    TDvkLogSelection* Add();
    TDvkLogSelection* Add(const TDvkLogSelection& ASelection);
    TDvkLogSelection* Add(TDvkLogPara* APara1, int32_t ACharPos1, int32_t ACharPos2, TDvkLogPara* APara2);
    TDvkLogSelection* Add(TDvkLogPara* APara1, TDvkLogPara* APara2);
    // One selection per bookmark that is a range.
    void Assign(const std::vector<TDvkBookmark*>& ABookmarks);
    void Clear();
    // Deletes every selection's range, last first, then clears.
    void Delete(const TDvkRevisionData* ARevision);
    TDvkLogSelection* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    TDvkLogSelection* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    TDvkLogSelection* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    bool HasText() const;
    // The drawing object of a single one-character selection over a graphic run, else the selected one.
    TDvkGraphicObj* IsGraphic() const;
    void Select(TDvkGraphicObj* AGraphic) { FGraphic = AGraphic; }
    void SetPlainText(const UString& AText);
    void IterateCharRuns(const TDvkLogSelection::TCharRunProc& AProc) const;
    // Moves APos before the earliest or after the latest selection of its list; false when neither can.
    bool SetPosToOutside(TDvkLogPos& APos) const;

    // The positions of every selection but ASkip, for an edit of ASkip's range to move.
    std::vector<TDvkLogPos*> Positions(const TDvkLogSelection* ASkip);

private:
    std::vector<std::unique_ptr<TDvkLogSelection>> FItems;
    TDvkGraphicObj* FGraphic = nullptr; // not owned
};
