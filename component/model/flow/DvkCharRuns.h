// The run list of one paragraph.
//
// Owns its runs and keeps, for runs r(0)..r(n-1): Index of r(i) = i, StartPos of r(0) = 1 and
// StartPos of r(i+1) = StartPos of r(i) + shown length of r(i). Appending at the end only numbers the
// new run (the others keep their values), so building a paragraph run by run is linear; inserts and
// deletes renumber from the changed index unless Updating is set, and ending Updating renumbers once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/model/flow/DvkCharRun.h"

class TDvkRootData;
class TDvkGraphicPicture;
class TDvkPicture;


class TDvkCharRuns : public TDvkIndexObjectList {
public:
    explicit TDvkCharRuns(TDvkRootData* ARootData);
    ~TDvkCharRuns() override;

    TDvkRootData* RootData() const { return FRootData; }
    // The paragraph whose runs these are (null for a free-standing list); set by the paragraph.
    TDvkLogPara* OwnerPara() const { return FOwnerPara; }
    void SetOwnerPara(TDvkLogPara* APara) { FOwnerPara = APara; }
    TDvkCharRun* GetItems(int32_t Index) const; // index error outside the list
    TDvkCharRun* First() const { return static_cast<TDvkCharRun*>(TDvkIndexObjectList::First()); }
    TDvkCharRun* Last() const { return static_cast<TDvkCharRun*>(TDvkIndexObjectList::Last()); }
    TDvkCharRun* Next(const TDvkCharRun* CR) const;
    TDvkCharRun* Prev(const TDvkCharRun* CR) const;

    // Keeps StartPos of the run at AIndex and recomputes the later ones.
    void UpdateStartPos(int32_t AIndex);

    // A run of the list changed (AChange) or goes: told to the owning paragraph, which passes it on to its
    // list's observers. The owner is called directly rather than through events of the list's own: a
    // paragraph is the one owner there is, and every paragraph would pay for the events.
    void RunChanged(TDvkCharRun* ARun, TDvkCharRunChange AChange);

    // Appending: each creates the run with this list as parent, appends and returns it.
    TDvkCharRun* Add();
    TDvkCharRun* Add(const TDvkCHPX* List);
    TDvkCharRunTab* AddTab();
    TDvkCharRunBreak* AddBreak(TDvkCharRunBreakType ABreakType);
    TDvkCharRunBreak* AddMarker(int32_t AId);
    TDvkCharRunFootnote* AddFootnote();
    TDvkCharRunFootnote* AddFootnoteRef();
    TDvkCharRunFootnote* AddEndnote();
    TDvkCharRunFootnote* AddEndnoteRef();
    TDvkCharRunHyperlink* AddHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink);
    TDvkCharRunSimpleField* AddSimpleField(const TDvkCHPX* ACHPX, TDvkSimpleField* ASimpField,
                                           bool AOwnsField);
    TDvkCharRunLinked* AddLinked(const TDvkCHPX* ACHPX, TDvkLinkedObject* AField,
                                 TDvkCharRunLinkedType AType);
    TDvkCharRunLinked* AddLinked(const TDvkCHPX* ACHPX, TDvkLogPara* APara);
    TDvkCharRunGraphic* AddGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic);
    TDvkCharRunGraphic* AddGraphic(TDvkPicture* APicture);
    TDvkCharRunPicture* AddPicture(std::string AData, TDvkPictureType APictType);
    TDvkCharRunPicture* AddPicture(const std::string& AFilename);
    TDvkCharRunFldChar* AddFldChar(TDvkCharRunFldCharType AType);
    TDvkCharRunInstrText* AddInstrText(const UString& AInstr, const UString& AId = UString());
    TDvkCharRun* Add(std::unique_ptr<TDvkCharRun> ACR);
    // Takes every run of ACRs (ACRs is left empty), so ownership cannot be doubled.
    void Add(TDvkCharRuns&& ACRs);

    // Inserting at a list position; later runs move up.
    TDvkCharRun* Insert(int32_t AIndex);
    TDvkCharRun* Insert(int32_t AIndex, const TDvkCHPX* AList);
    TDvkCharRun* Insert(int32_t AIndex, std::unique_ptr<TDvkCharRun> ACR);
    TDvkCharRunTab* InsertTab(int32_t AIndex);
    TDvkCharRunBreak* InsertBreak(TDvkCharRunBreakType ABreakType, int32_t AIndex);
    TDvkCharRunBreak* InsertMarker(int32_t AId, int32_t AIndex);
    TDvkCharRunFootnote* InsertFootnote(int32_t AIndex);
    TDvkCharRunFootnote* InsertFootnoteRef(int32_t AIndex);
    TDvkCharRunFootnote* InsertEndnote(int32_t AIndex);
    TDvkCharRunFootnote* InsertEndnoteRef(int32_t AIndex);
    TDvkCharRunHyperlink* InsertHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink, int32_t AIndex);
    TDvkCharRunSimpleField* InsertSimpleField(const TDvkCHPX* ACHPX, TDvkSimpleField* ASimpField,
                                              bool AOwnsField, int32_t AIndex);
    TDvkCharRunLinked* InsertLinked(TDvkLinkedObject* AField, int32_t AIndex, TDvkCharRunLinkedType AType);
    TDvkCharRunLinked* InsertLinked(TDvkLogPara* APara, int32_t AIndex);
    TDvkCharRunGraphic* InsertGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic, int32_t AIndex);
    TDvkCharRunGraphic* InsertGraphic(TDvkPicture* APicture, int32_t AIndex);

    // Field builders: append and return the first field-character run.
    TDvkCharRunFldChar* AddComplexField(const UString& AText, const UString& ACode);
    TDvkCharRunFldChar* BeginTOC(const UString& AText, const UString& ACode);
    TDvkCharRunFldChar* EndTOC();
    TDvkCharRunFldChar* AddTOCItem(const UString& AText);

    // Copying.
    std::unique_ptr<TDvkCharRun> CreateSame(const TDvkCharRun& ACR);
    void Assign(const TDvkCharRuns& ARuns);
    void Append(const TDvkCharRuns& CRS);
    void Move(int32_t ASourceIndex, TDvkCharRuns& ADest);
    void AddRevision(const TDvkRevisionData* ARevision);
    TDvkCharRunHyperlink* MakeHyperlink(TDvkHyperlink* AHyperlink, int32_t AIndex);

    // Joining.
    static bool IsEqualCHPX(const TDvkCharRun& CR1, const TDvkCharRun& CR2);
    void Combine2(int32_t AI1, int32_t AI2);
    void Combine(int32_t AI1, int32_t AI2);
    void Combine(TDvkCharRun* CR1, TDvkCharRun* CR2);
    void Combine() { Combine2(0, Count() - 1); }
    void Combine2() { Combine2(0, Count() - 1); }

    // Deleting.
    void Delete(int32_t AIndex);
    void DeleteLinked(int32_t AIndex);
    void DeleteLinkedAndContent(int32_t AIndex);
    std::unique_ptr<TDvkCharRun> Detach(int32_t AIndex);
    // Removes the runs from AIndex to the end without freeing them, in list order.
    std::vector<std::unique_ptr<TDvkCharRun>> TakeFrom(int32_t AIndex);
    void SnatchGraphic(TDvkGraphicObj* AGraphic);
    void ClearMisspelled();
    void Clear() override;

    // Splitting.
    std::unique_ptr<TDvkCharRun> Split(TDvkCharRun* ACR, int32_t ACP);
    TDvkCharRun* SplitAndInsert(TDvkCharRun* ACR, int32_t ACP);

    // Finding.
    TDvkCharRun* FindAbsolute(int32_t CP, bool AReturnExact) const;
    int32_t EndOfParaPos() const;
    int32_t TextLength() const;
    TDvkCharRunBreak* FindMarker(int32_t AId) const;
    TDvkCharRunInstrText* FindInstrText(const UString& AInstr) const;
    TDvkCharRunFootnote* FindFootnoteEndnote(bool AEndnote) const;

    // Character walking.
    bool NextChar(TDvkCharRun*& CR, int32_t& P, char16_t& C) const;
    bool PrevChar(TDvkCharRun*& CR, int32_t& P, char16_t& C) const;
    // The first character of the word at P (P and the run move back to it), and the position after its
    // last character with the run holding that character; null when P is on white space or punctuation.
    TDvkCharRun* FindBeginningOfWord(int32_t& P, TDvkCharRun* CR) const;
    TDvkCharRun* FindEndOfWord(int32_t& P, TDvkCharRun* CR) const;
    // Past white space to the last white-space position before the next other character, or to the end.
    TDvkCharRun* SkipSpaces(int32_t& P, TDvkCharRun* CR) const;
    bool IsSplitWordNext(const TDvkCharRun* CR) const;
    bool IsSplitWordPrev(const TDvkCharRun* CR) const;

    // Used by the runs.
    void DirtyCR();

protected:
    void ReindexFrom(int32_t AFirst) override;
    // Every run that joins or leaves the list changes the document's structure stamp.
    void Notify(TDvkIndexObject* AItem, int32_t APos, TDvkListNotification AAction) override;

private:
    template <class T> T* AppendRun(std::unique_ptr<T> ARun);
    template <class T> T* InsertRun(int32_t AIndex, std::unique_ptr<T> ARun);
    TDvkCharRun* RunAt(int32_t AIndex) const { return static_cast<TDvkCharRun*>(At(AIndex)); }
    // Joining: Combine (AStrict: no atoms, no revision data, no clean-up of an empty run d) and Combine2.
    static bool CanJoin(const TDvkCharRun& C, const TDvkCharRun& D, bool AStrict);
    void JoinInOnePass(int32_t AI1, int32_t AI2, bool AStrict);
    TDvkCharRunFootnote* NewNote(bool AIsRef, bool AEndnote, int32_t AIndex);

    TDvkRootData* FRootData;           // shared document data; the document root outlives every run list
    TDvkLogPara* FOwnerPara = nullptr; // the paragraph that owns this list, or null
};

// Bookmark names of table-of-contents entries: "_Toc%.8d" from one process-wide counter.
UString NextTocBookmarkName();
