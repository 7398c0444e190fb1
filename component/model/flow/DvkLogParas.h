// The ordered list of paragraph items of one text flow: the body of a document root or sub-document, or
// the content of one table cell.
//
// Plain text: items joined by CR LF, with a final CR LF only when the last item is a paragraph whose
// Pilcrow is set; a table contributes its cells' texts (see TDvkTable::GetPlainText).
// Appending at the end only numbers the new item; inside BeginUpdate/EndUpdate inserts and deletes do
// not renumber the others either, and EndUpdate renumbers once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "component/model/doc/DvkNumbering.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogPos.h"

class TDvkTable;
class TDvkTableCell;
class TDvkRootData;
class TDvkDOP;
class TDvkPAP;
class TDvkGraphicShape;
enum class TDvkChpId : uint8_t;

// Bullet characters chosen by BeginBullet.
enum class TDvkBulletListStyle : uint8_t {
    ablsDefault = 0,
    ablsDisc = 1,
    ablsCircle = 2,
    ablsSquare = 3,
    ablsCheck = 4,
    ablsRight = 5,
    ablsNone = 6,
};

using TDvkLogParaEvent = std::function<void(TDvkLogPara* APara)>;
using TDvkLogParaChangeEvent =
    std::function<void(TDvkLogPara* APara, TDvkCharRun* ACharRun, TDvkCharRunChange AChange)>;
using TDvkFloatResEvent = std::function<double()>;

class TDvkLogParas : public TDvkIndexObjectList {
public:
    TDvkLogParas(TDvkLogParaIterator* AIterator, TDvkRootData* AParaManager, TDvkTableCell* ACell = nullptr);
    ~TDvkLogParas() override;

    TDvkLogParaIterator* Iterator() const { return FIterator; }
    TDvkTableCell* Cell() const { return FCell; }
    TDvkRootData* RootData() const { return FRootManager; }
    TDvkDOP* DOP() const;
    TDvkPAP* MasterPAP() const;
    bool InheritCHPX() const;
    void SetInheritCHPX(bool Value);

    // Automatic numbering of new paragraphs.
    TDvkNumberingStyleType AutoNumbering() const { return FAutoNumbering; }
    void SetAutoNumbering(TDvkNumberingStyleType Value) { FAutoNumbering = Value; }
    int32_t NumberingLevel() const { return FNumberingLevel; }
    void SetNumberingLevel(int32_t Value) { FNumberingLevel = Value; }
    TDvkBulletListStyle BulletStyle() const { return FBulletStyle; }
    void SetBulletStyle(TDvkBulletListStyle Value) { FBulletStyle = Value; }

    TDvkLogParaEvent OnDirtyPara;
    TDvkFloatResEvent OnParentWidth;
    TDvkLogParaChangeEvent OnParaChange;

    // Item access (0-based; index error outside the list).
    TDvkLogParaItem* GetItems(int32_t Index) const;
    TDvkLogPara* GetParas(int32_t Index) const; // "Para item is not para"
    TDvkTable* GetTables(int32_t Index) const;  // "Para item is not table"
    TDvkLogParaItem* FirstItem() const { return GetItems(0); }
    TDvkLogParaItem* LastItem() const { return GetItems(Count() - 1); }
    TDvkLogPara* First() const;
    TDvkLogPara* Last() const;
    TDvkLogPara* FirstParaInside() const;
    TDvkLogPara* LastParaInside() const;
    TDvkLogPara* ParaAtIndex(int32_t Index) const;
    TDvkLogPara* Next(const TDvkLogParaItem* APara) const;
    TDvkLogPara* Prev(int32_t AIndex) const;
    TDvkLogPara* Prev(const TDvkLogParaItem* APara) const { return Prev(APara->Index()); }
    int32_t Level() const;
    TDvkLogParas* RootParas();
    int32_t TextLength() const;
    bool HasText() const;
    // Owned positions at character 1 of First() and at the end of Last(); cleared when there is none.
    TDvkLogPos& FirstPos();
    TDvkLogPos& LastPos();
    int32_t PPIX() const;
    int32_t PPIY() const;

    // Text.
    UString GetPlainText() const;
    UString PlainText() const { return GetPlainText(); }
    void SetPlainText(const UString& Value);
    UString GetFileText() const;
    UString FileText() const { return GetFileText(); }
    void SetFileText(const UString& Value);
    std::vector<UString> GetStrings() const;
    // One line per paragraph of what a reader sees (TDvkLogPara::GetVisibleText); tables left out.
    std::vector<UString> GetVisibleStrings() const;
    void SetStrings(const std::vector<UString>& AStrings);
    void AppendStrings(const std::vector<UString>& AStrings);

    // Building.
    TDvkLogPara* AppendPara();
    TDvkLogPara* AppendPara(const UString& AText);
    TDvkLogPara* AppendPara(const TDvkPAPX* APAPX);
    TDvkLogPara* AddBare();
    void AddBare(std::unique_ptr<TDvkLogPara> Para);
    TDvkLogPara* AddBare(const TDvkPAPX* APAPX);
    TDvkLogPara* Insert(int32_t AIndex);
    TDvkLogPara* InsertBare(int32_t AIndex, const TDvkLogPara* AInheritFrom, const UString& AText);
    TDvkLogPara* InsertBare(int32_t AIndex, TDvkCharRuns&& ARuns);
    TDvkTable* AddTable();
    TDvkTable* AddTable(int32_t ACols, int32_t ARows);
    TDvkTable* InsertTable(int32_t Index);
    void Append(const TDvkLogParas& AParas);
    void Assign(const TDvkLogParas& AParas, bool AAssignText);
    void SnatchParas(TDvkLogParas& AParas);
    TDvkLogPara* AddTOCItem(const UString& AStyle, const UString& AText);
    TDvkLogPara* AddBullet(TDvkNumberings* ANumberings, const TDvkPAPX* APAPX, int32_t ALevel);
    TDvkLogPara* AddTOCReference(TDvkLogPara* ATOCPara, const UString& AStyle, const UString& AText);

    // Repair and bulk operations.
    void Validate();
    void CombineCharRuns();
    void CombineCharRuns(int32_t AIndex1, int32_t AIndex2);
    void CompactCHPXPAPX();
    void SetEmpty();
    void SetEmptyKeepStyles();
    void Clear() override;
    // Frees the item; a paragraph ending a section hands its section properties to the paragraph that
    // follows it when that one has none.
    void Delete(int32_t AIndex);
    std::unique_ptr<TDvkLogParaItem> ExtractItem(int32_t AIndex);
    void BeginUpdate() { SetUpdating(true); }
    void EndUpdate() { SetUpdating(false); }
    void MakeDirty(TDvkLogPara* APara1, TDvkLogPara* APara2);
    void ClearRows();
    void FormatAll(const TDvkCHPX* ACHPX);
    void ApplyRevision(const TDvkRevisionData* ARevision);
    void ApplyParaFormat(const TDvkPAPX* APAPX, TDvkLogPara* APara1, TDvkLogPara* APara2);
    bool MergeNext(int32_t Index);

    // ---- editing (positions in this list or in cells of its tables, see ItemIndexOf) ----
    // Deletes from AFirstPos up to ALastPos; with ARevision the text stays, marked as deleted.
    void DeleteText(const TDvkLogPos& AFirstPos, const TDvkLogPos& ALastPos,
                    const TDvkRevisionData* ARevision);
    void DeleteText(const TDvkLogSelection& ASelection, const TDvkRevisionData* ARevision);
    // Splits the position's paragraph there; the paragraph that starts at the split is returned. The
    // split paragraph's watchers are told.
    TDvkLogPara* SplitAtPos(const TDvkLogPos& APos);
    // Pastes copies of AParas at ALogPos: every item but the last ends a paragraph; the last ends one
    // only when it is a paragraph with Pilcrow set (or a table), else its runs go in at the position.
    void Insert(const TDvkLogPos& ALogPos, const TDvkLogParas& AParas);
    void Insert(const TDvkLogPos& ALogPos, const TDvkTable& ATable);
    // Copies of AParas' paragraphs at AIndex; a table among them fails with "Para item is not para".
    void Insert(int32_t AIndex, const TDvkLogParas& AParas);
    TDvkTable* InsertTableAtPos(const TDvkLogPos& APos);
    void InsertPageBreak(const TDvkLogPos& APos);
    // Appends to AParas copies of the range from ALogPos1 up to ALogPos2.
    void Clone(TDvkLogParas& AParas, const TDvkLogPos& ALogPos1, const TDvkLogPos& ALogPos2) const;
    // Character formatting of the range from APos1 up to APos2 (merged, or replacing the sets).
    void FormatRange(const TDvkCHPX* ACHPX, const TDvkLogPos& APos1, const TDvkLogPos& APos2);
    void FormatRangeUncond(const TDvkCHPX* ACHPX, const TDvkLogPos& APos1, const TDvkLogPos& APos2);
    void ToggleFormat(TDvkChpId Id, const TDvkLogPos& APos1, const TDvkLogPos& APos2);
    void ClearMisspelled();
    void ClearSelectedTables();
    bool FindGraphic(const TDvkGraphicObj* AGraphic, TDvkLogPos& ALP) const;
    bool FindMarker(int32_t AStartIndex, int32_t AId, TDvkLogPara*& APara, TDvkCharRun*& ACharRun) const;
    TDvkGraphicShape* FindWatermark() const;
    // The index of the item of this list that holds APara (itself, or the table around its cell), or -1.
    int32_t ItemIndexOf(const TDvkLogPara* APara) const;

    // Used by paragraphs and tables of this list.
    void ReportDirty(TDvkLogPara* APara);

private:
    std::unique_ptr<TDvkLogPara> NewParaFor(int32_t AIndex);
    void AutoNumberingStep(TDvkLogPara& N, const TDvkLogPara* P);
    void ApplyTempPAPX(TDvkLogPara& N);
    TDvkLogParaItem* AddItem(std::unique_ptr<TDvkLogParaItem> AItem);
    TDvkLogParaItem* InsertItem(int32_t AIndex, std::unique_ptr<TDvkLogParaItem> AItem);
    TDvkLogParaItem* ItemAt(int32_t AIndex) const { return static_cast<TDvkLogParaItem*>(At(AIndex)); }

    TDvkLogParaIterator* FIterator; // owner of the flow (root or cell); it owns this list
    TDvkTableCell* FCell;           // the cell whose content this is, or null
    TDvkRootData* FRootManager;     // shared document data; outlives every list of the document
    TDvkNumberingStyleType FAutoNumbering = TDvkNumberingStyleType::anstNone;
    int32_t FNumberingLevel = 0;
    TDvkBulletListStyle FBulletStyle = TDvkBulletListStyle::ablsDefault;
    TDvkLogPos FFirstPos;
    TDvkLogPos FLastPos;
};
