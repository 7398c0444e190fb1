// A paragraph: an ordered run list plus a paragraph property set and optional section properties,
// anchored graphics, frame, list-number text and the paragraph-mark flag (Pilcrow).
//
// Positions are 1-based; kEndOfPara (2147483647) means the end of the paragraph, and every operation
// named Append... is the matching Insert... at that position.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkLogParaFind.h"
#include "component/model/flow/DvkLogParaItem.h"

class TDvkSEP;
class TDvkTabStops;
class TDvkGraphicObjList;
class TDvkGraphicShape;
class TDvkGraphicHorizLine;
class TDvkNumbering;
class TDvkNumberings;
class TDvkStyles;
class TDvkSimpleField;
class TDvkComplexField;
class TDvkFieldSelectionImpl;
class TDvkTable;
class TDvkErrorManager;
class TDvkLogPos;
class TDvkLogSelection;
class TDvkRunCopier;

// Frame (positioned paragraph) properties, filled by the readers; kEndOfPara means "not given".
class TDvkParaFrame {
public:
    int32_t FDropCap = 0;
    int32_t FLines = kEndOfPara;
    int32_t FW = kEndOfPara;
    int32_t FH = kEndOfPara;
    int32_t FVSpace = kEndOfPara;
    int32_t FHSpace = kEndOfPara;
    int32_t FWrap = 0;
    int32_t FHAnchor = 0;
    int32_t FVAnchor = 0;
    int32_t FX = kEndOfPara;
    int32_t FXAlign = 0;
    int32_t FY = kEndOfPara;
    int32_t FYAlign = 0;
    int32_t FHRule = 0;
    int32_t FAnchorLock = 0;
};

// Section kinds as the section properties define them (passed through to TDvkSEP).
using TDvkSEPTypeCode = uint8_t;

// Something outside a paragraph's list that keeps a pointer to the paragraph (a note item's limits). The
// paragraph tells it when it is split and when it goes, however it goes (deleted from its list, or with a
// table, row or cell around it at any depth), so that no such pointer outlives the paragraph.
class TDvkParaWatcher {
public:
    // APara was split: ANew, right after or right before it in its list, took part of what it held.
    virtual void ParaSplit(TDvkLogPara& APara, TDvkLogPara& ANew) = 0;
    // APara goes; it is no longer in its list, and its runs are still there.
    virtual void ParaGoing(const TDvkLogPara& APara) = 0;

protected:
    ~TDvkParaWatcher() = default;
};

class TDvkLogPara : public TDvkLogParaItem {
public:
    TDvkLogPara(TDvkLogParas* AOwner, TDvkLogParaIterator* AIterator);
    ~TDvkLogPara() override; // tells the watchers first

    // Item slots.
    UString GetPlainText() const override;
    UString GetFileText() const override;
    // The plain text a reader sees: deleted and moved-away runs left out.
    UString GetVisibleText() const;
    // Hands AVisit the pieces of that text in order, without copying them.
    template <class F> void ForEachVisiblePiece(F&& AVisit) const {
        for (int32_t i = 0; i < FCharRuns.Count(); ++i)
            if (const TDvkCharRun& run = *FCharRuns.GetItems(i); !run.IsRemoved()) AVisit(PlainRunText(run));
    }
    TDvkLogParaType Type_() const override { return TDvkLogParaType::alptPara; }
    void Clone(TDvkLogParas& AParas) const override;
    void ClearRows() override {}
    void FormatAll(const TDvkCHPX* ACHPX) override;
    void FormatRange(const TDvkCHPX* ACHPX, int32_t CP1, int32_t CP2) override;
    void FormatAllUncond(const TDvkCHPX* ACHPX) override;
    int32_t EndOfParaPos() const override { return FCharRuns.EndOfParaPos(); }
    void CombineCharRuns() override { FCharRuns.Combine2(); }
    void ApplyRevision(const TDvkRevisionData* ARevision) override;

    // Fields.
    TDvkLogParaIterator* Iterator() const { return FIterator; }
    void SetIterator(TDvkLogParaIterator* Value) { FIterator = Value; }
    TDvkCharRuns& Runs() { return FCharRuns; }
    const TDvkCharRuns& Runs() const { return FCharRuns; }
    TDvkPAPX* PAPX() const { return FPAPX.get(); }
    TDvkSEP* SEP() const { return FSEP.get(); }
    TDvkGraphicObjList* Graphics() const { return FRare ? FRare->Graphics.get() : nullptr; }
    TDvkParaFrame* Frame() const { return FRare ? FRare->Frame.get() : nullptr; }
    TDvkTabStops* TabStops() const;
    TDvkTabStops* GetTabStops() const { return TabStops(); }
    bool Pilcrow() const { return FPilcrow; }
    void SetPilcrow(bool Value) { FPilcrow = Value; }
    const UString& Name() const;
    void SetName(const UString& Value);
    const UString& NumbText() const;
    void SetNumbText(const UString& Value);

    // Simple queries.
    int32_t Count() const { return FCharRuns.Count(); }
    TDvkCharRun* GetItems(int32_t Index) const { return FCharRuns.GetItems(Index); }
    TDvkCharRun* CRFirst() const { return FCharRuns.First(); }
    TDvkCharRun* CRLast() const { return FCharRuns.Last(); }
    TDvkCHPX* LastCHPX() const;
    TDvkCHPX* CHPXAtPos(int32_t CP) const;
    int32_t Len() const;
    int32_t TextLength() const { return FCharRuns.TextLength(); }
    bool Empty() const;
    bool IsZeroLength() const;
    bool HasText() const;
    bool HasPageBreak() const;
    char16_t GetChar(int32_t P) const;
    char16_t CharAtPos(int32_t CP) const;
    TDvkTableCell* Cell() const;
    int32_t RootIndex() const;
    bool NextIsTable() const;
    TDvkLogPara* Prevpara() const;

    // Navigation through the owner.
    TDvkLogPara* First() const;
    TDvkLogPara* Last() const;
    TDvkLogPara* Next();
    TDvkLogPara* Prev();
    TDvkLogPara* NextRow();
    TDvkLogPara* PrevRow();
    TDvkLogPara* NextInParas();
    TDvkLogPara* PrevInParas();

    // Text.
    UString GetText() const;
    UString Text() const { return GetText(); }
    void SetPlainText(const UString& Value);
    void AppendPlainText(const TDvkCHPX* ACHPX, const UString& AText);
    void AppendPlainText(const UString& AText);
    void AppendFormattedText(const TDvkCHPX* ACHPX, const UString& AText);
    void AppendFormattedText(const UString& AText) { AppendFormattedText(nullptr, AText); }
    TDvkCharRun* AppendTextUncond(const TDvkCHPX* ACHPX, const UString& S);
    void InsertPlainText(int32_t ACharPos, const UString& AText);
    void InsertFormattedText(const TDvkCHPX* ACHPX, int32_t ACharPos, const UString& AText);
    void InsertFileText(int32_t ACharPos, const UString& AText);

    // Run appends and inserts.
    void AppendTab(int32_t ACount = 1);
    TDvkCharRunBreak* AppendBreak(TDvkCharRunBreakType ABreakType);
    void AppendCharRun(std::unique_ptr<TDvkCharRun> ACR);
    void Append(const TDvkLogPara& Para);
    // Takes the runs themselves; ARuns is left empty.
    void Append(TDvkCharRuns&& ARuns);
    TDvkCharRunTab* InsertTab(int32_t ACharPos);
    TDvkCharRunBreak* InsertBreak(TDvkCharRunBreakType ABreakType, int32_t ACharPos);
    TDvkCharRun* InsertCharRun(int32_t ACP, std::unique_ptr<TDvkCharRun> ACR);
    TDvkCharRun* InsertCharRun(int32_t ACP);
    void InsertCharRuns(int32_t ACP, TDvkCharRuns&& ARuns);
    TDvkCharRunFootnote* InsertFootnote(int32_t ACharPos);
    TDvkCharRunFootnote* InsertFootnoteRef(int32_t ACharPos);
    TDvkCharRun* MakeInsertionPoint(int32_t ACP, bool AReturnLeftPart);

    // Properties of the paragraph.
    TDvkPAPX* AddPAPX();
    TDvkSEP* AddSEP(TDvkSEP* AMasterSEP, std::unique_ptr<TDvkSEP> ASEP, TDvkSEPTypeCode AType);
    void ClearSEP();
    // Hands the section properties out (the list passes them on when the paragraph goes).
    std::unique_ptr<TDvkSEP> TakeSEP();
    TDvkSEP* FindPrevSEP() const;
    TDvkSEP* FindNextSEP() const;
    void AddTabStops();
    void RemoveTabStops();
    TDvkParaFrame* AddFrame();
    void Clear();
    void ClearText();
    void Assign(const TDvkLogPara& APara, bool AAssignText);

    // Numbering.
    void BeginBullet();
    void BeginNumbering(TDvkNumberingStyleType AListStyle);
    void BeginMultilevel(TDvkMultilevelListStyle AListStyle);
    void MakeNumbering(TDvkNumbering* ANumbering);
    void ChangeMultilevelLevel(int32_t ALevel);
    void EndBulletNumbering();
    void RemoveBulletNumbering();
    void CheckNumbering();

    // Fields, links, bookmarks, comments.
    TDvkCharRunSimpleField* InsertField(const TDvkCHPX* ACHPX, int32_t ACP, const UString& AText,
                                        const UString& AInstr);
    TDvkCharRunSimpleField* AppendField(const UString& AText, const UString& AInstr);
    TDvkCharRunSimpleField* AppendField(const TDvkCHPX* ACHPX, const UString& AText, const UString& AInstr);
    TDvkCharRunFldChar* AppendComplexField(const UString& AText, const UString& ACode);
    TDvkCharRunFldChar* BeginTOC(const UString& AText, const UString& ACode);
    TDvkCharRunFldChar* EndTOC();
    TDvkHyperlink* AppendHyperlink(const TDvkCHPX* ACHPX, const UString& AAddress, const UString& AText);
    TDvkHyperlink* AppendHyperlink(const UString& AAddress, const UString& AText);
    TDvkHyperlink* AppendHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink, const UString& AText);
    TDvkHyperlink* AppendHyperlink(TDvkHyperlink* AHyperlink, const UString& AText);
    TDvkHyperlink* InsertHyperlink(const TDvkCHPX* ACHPX, const UString& AAddress, const UString& AText,
                                   int32_t ACharPos);
    TDvkHyperlink* InsertHyperlink(const UString& AAddress, const UString& AText, int32_t ACharPos);
    TDvkHyperlink* InsertHyperlink(TDvkHyperlink* AHyperlink, const UString& AText, int32_t ACharPos);
    TDvkCharRunHyperlink* InsertHyperlink(const TDvkCHPX* ACHPX, TDvkHyperlink* AHyperlink,
                                          const UString& AText, int32_t ACharPos);
    TDvkBookmark* InsertBookmark(int32_t ACharPos, const UString& AName);
    TDvkBookmark* InsertBookmark(int32_t ACharPos, const UString& AName, const UString& AText);
    TDvkBookmark* InsertBookmark(int32_t ACharPos1, int32_t ACharPos2, const UString& AName);
    TDvkBookmark* AppendBookmark(const UString& AName);
    TDvkBookmark* AppendBookmark(const UString& AName, const UString& AText);
    void EndBookmark(TDvkBookmark* ABookmark);
    TDvkComment* AppendComment(const TDvkCHPX* ACHPX, const UString& AAuthor, const UString& AText);
    TDvkComment* AppendComment(const UString& AAuthor, const UString& AText);
    void EndComment(TDvkComment* AComment);

    // Form fields: begin, separator and end markers around the field's shown text.
    TDvkComplexField* AppendFormFieldCheckBox(const TDvkCHPX* ACHPX, const UString& AName, bool ADefault);
    TDvkComplexField* AppendFormFieldText(const TDvkCHPX* ACHPX, const UString& AName, int32_t AMaxLength,
                                          const UString& ADefault);
    TDvkComplexField* AppendFormFieldComboBox(const TDvkCHPX* ACHPX, const UString& AName,
                                              const std::vector<UString>& AValues, int32_t ADefault);
    TDvkComplexField* AppendFormFieldComboBox(const TDvkCHPX* ACHPX, const UString& AName,
                                              const UString& AValues, int32_t ADefault);
    // Nothing is inserted (and null returned) when no run answers for ACharPos.
    TDvkComplexField* InsertFormFieldCheckBox(int32_t ACharPos, const UString& AName, bool ADefault);
    TDvkComplexField* InsertFormFieldText(int32_t ACharPos, const UString& AName, int32_t AMaxLength,
                                          const UString& ADefault);
    TDvkComplexField* InsertFormFieldComboBox(int32_t ACharPos, const UString& AName,
                                              const std::vector<UString>& AValues, int32_t ADefault);
    TDvkComplexField* InsertFormFieldComboBox(int32_t ACharPos, const UString& AName, const UString& AValues,
                                              int32_t ADefault);

    // Graphics.
    TDvkGraphicObj* AddGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic);
    TDvkGraphicObj* AddPicture(TDvkPicture* APicture, bool ALeft);
    // The file is added to the document's pictures first (which fails for an unknown file type).
    TDvkGraphicObj* AddPicture(const UString& AFilename, bool ALeft);
    TDvkGraphicObj* AddPicture(const UString& AFilename);
    TDvkGraphicObj* InsertPicture(const UString& AFilename, int32_t ACharPos);
    // By content when APictType is aptUnknown, else by the type's file extension; null for unreadable data.
    TDvkGraphicObj* InsertPicture(std::istream& AStream, TDvkPictureType APictType, int32_t ACharPos);
    TDvkGraphicObj* AppendPicture(const UString& AFilename) { return InsertPicture(AFilename, kEndOfPara); }
    TDvkGraphicObj* AppendPicture(std::istream& AStream, TDvkPictureType APictType) {
        return InsertPicture(AStream, APictType, kEndOfPara);
    }
    TDvkGraphicObj* InsertGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic, int32_t ACharPos,
                                  bool AFullWidth);
    TDvkGraphicObj* AppendGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic);
    TDvkGraphicObj* InsertPicture(TDvkPicture* APicture, int32_t ACharPos);
    TDvkGraphicObj* AppendPicture(TDvkPicture* APicture);
    TDvkCharRunGraphic* AppendHorizontalLineRun(TDvkGrObjHorizAlignmentType AAlign, double AHeight);
    void AppendHorizontalLine(TDvkGrObjHorizAlignmentType AAlign, double AHeight);
    TDvkGraphicObj* InsertHorizontalLine(int32_t ACharPos, TDvkGrObjHorizAlignmentType AAlign,
                                         double AHeight);
    TDvkGraphicShape* AddTextBox();
    TDvkGraphicShape* InsertTextBox(int32_t ACharPos);
    TDvkGraphicShape* AppendTextBox() { return InsertTextBox(kEndOfPara); }
    std::unique_ptr<TDvkGraphicObj> SnatchGraphic(TDvkGraphicObj* AGraphic);

    // Editing. A range ACharPos1..ACharPos2 holds the characters from ACharPos1 up to, not including,
    // ACharPos2; with ARevision deleted text stays, marked with a copy of it.
    void DeleteText(int32_t ACharPos1, int32_t ACharPos2, const TDvkRevisionData* ARevision);
    void DeleteTextToEnd(int32_t ACharPos);
    // A new paragraph appended to AParas with this paragraph's properties and the runs of the range.
    TDvkLogPara* Clone(TDvkLogParas& AParas, const TDvkLogPos& ALogPos1, const TDvkLogPos& ALogPos2) const;
    // The same for characters ACharPos1 up to ACharPos2, with bookmark markers tied by ACopier.
    TDvkLogPara* Clone(TDvkLogParas& AParas, int32_t ACharPos1, int32_t ACharPos2,
                       TDvkRunCopier& ACopier) const;
    // Typing: S goes into the run at ACP (text at a run boundary joins the run before); InCRLeft is unused.
    void InsertText(const UString& S, int32_t ACP, bool InCRLeft);
    // Copies of the runs of ASrcPara's range, placed at ADestCharPos (nothing when no run holds it).
    void Insert(int32_t ADestCharPos, const TDvkLogPara& ASrcPara, int32_t ASrcCharPos1,
                int32_t ASrcCharPos2);
    void Insert(int32_t ADestCharPos, const TDvkLogSelection& ASelection);
    // Makes CP1..CP2 (inclusive) a run of its own within CR and returns it.
    TDvkCharRun* SplitAndInsertCR(TDvkCharRun* CR, int32_t CP1, int32_t CP2);
    // Formats characters ACharPos1..ACharPos2 (inclusive) with a copy of ACHPX, dropping their own sets.
    void FormatRangeUncond(const TDvkCHPX* ACHPX, int32_t ACharPos1, int32_t ACharPos2);
    // Merges ACHPX into the sets of characters ACharPos1 up to, not including, ACharPos2.
    void FormatChars(const TDvkCHPX* ACHPX, int32_t ACharPos1, int32_t ACharPos2);
    // Formats the word around ACharPos and one white-space character after it; false when there is none.
    bool FormatWord(const TDvkCHPX* ACHPX, int32_t ACharPos);
    // Copies of ARevision on the runs of characters ACharPos1..ACharPos2 (exclusive end).
    void ApplyRevision(const TDvkRevisionData* ARevision, int32_t ACharPos1, int32_t ACharPos2);

    // Search (one at a time per paragraph) and character classes; positions are 1-based in Text.
    void BeginFindText(const UString& AText, int32_t ACharPos, TDvkFindTextOptions AOptions);
    bool FindTextNext(int32_t& ACharPos);
    void EndFindText();
    DvkLogParaFindData* FindData() const { return FRare ? FRare->Find.get() : nullptr; }
    TDvkCharType CharTypeAtPos(int32_t CP) const;
    bool FindFirstCharOfCharType(TDvkCharType ACharType, int32_t& ACharPos) const;
    bool FindLastCharOfCharType(TDvkCharType ACharType, int32_t& ACharPos) const;
    bool FindNextWord(int32_t& CP) const;
    bool FindPrevWord(int32_t& CP) const;
    // The word around CP: its first position and the position after its last character.
    bool WordAtPos(int32_t CP, int32_t& CP1, int32_t& CP2) const;
    bool WordAtPos(int32_t CP, int32_t& P1, int32_t& P2, TDvkCharRun*& CR1, TDvkCharRun*& CR2) const;
    // Characters ACharPos1 up to ACharPos2 become hyperlink runs of AHyperlink (text-like runs only),
    // styled "Hyperlink" when the style sheet has that character style.
    void MakeHyperlink(TDvkHyperlink* AHyperlink, int32_t ACharPos1, int32_t ACharPos2);
    // The linked runs of this paragraph tell their ranges where they now stand.
    void ResyncMarkers();

    // Reading a range.
    UString AsPlainText(int32_t ACharPos1, int32_t ACharPos2) const;
    UString AsPlainTextLeft(int32_t ACharPos) const;
    UString AsPlainTextRight(int32_t ACharPos) const;
    TDvkCharRunFootnote* FindNextFootnoteRef(int32_t ACP, bool AEndnote);
    // The first reference after ARun (a run of this paragraph), here or in the paragraphs after it, that
    // places a note of the kind (copies of references are passed over).
    TDvkCharRunFootnote* FindNextNoteRefAfter(const TDvkCharRun* ARun, bool AEndnote);

    // Watchers of this paragraph; watching twice is watching once.
    void Watch(TDvkParaWatcher* AWatcher);
    void Unwatch(TDvkParaWatcher* AWatcher);
    // Tells the watchers that ANew took part of this paragraph.
    void TellSplit(TDvkLogPara& ANew);

    // Character-property inheritance for a new run (when the root data's InheritCHPX is set).
    void DoInheritCHPX(TDvkCharRun* ACR);

    TDvkRootData* RootData() const;
    void ReportDirty();
    // A run of the paragraph changed or goes (its run list tells): passed on to the list's OnParaChange.
    void RunChanged(TDvkCharRun* ARun, TDvkCharRunChange AChange);

private:
    TDvkCharRunFootnote* FindFootnoteRefFrom(int32_t AIndex, bool AEndnote, bool APlacing);
    // A new empty run at ACP, never joined to the text around it (a run holding ACP is cut there).
    TDvkCharRun* NewRunAt(int32_t ACP);
    TDvkCharRun* PlaceRun(int32_t ACharPos, std::unique_ptr<TDvkCharRun> ARun, bool ABreakBeforeTab);
    void ApplyHyperlinkStyle(TDvkCharRun* ACR);
    TDvkErrorManager* Errors() const;
    bool BookmarkNameTaken(const UString& AName) const;
    TDvkCharRunLinked* NewBookmarkMarker(TDvkBookmark*& ABookmark, const UString& AName, bool AWithLast);
    TDvkComplexField* AppendFormField(std::unique_ptr<TDvkComplexField> AField, const TDvkCHPX* ACHPX,
                                      const UString& AText, bool ACheckBox);
    TDvkComplexField* InsertFormField(std::unique_ptr<TDvkComplexField> AField, int32_t ACharPos,
                                      const UString& AText);
    void RefreshSearch();

    TDvkLogParaIterator* FIterator; // the root or cell that owns the list; outlives the paragraph
    TDvkCharRuns FCharRuns;
    std::unique_ptr<TDvkPAPX> FPAPX;
    std::unique_ptr<TDvkSEP> FSEP;
    // What few paragraphs have, kept apart so that a plain paragraph (a line of a long text) does not
    // pay for it: made when first set.
    struct TRare {
        std::unique_ptr<DvkLogParaFindData> Find;
        std::unique_ptr<TDvkGraphicObjList> Graphics; // anchored shapes (an index over OwnedGraphics)
        std::vector<std::unique_ptr<TDvkGraphicObj>> OwnedGraphics;
        UString NumbText;
        std::unique_ptr<TDvkParaFrame> Frame;
        UString Name;
        std::vector<TDvkParaWatcher*> Watchers; // not owned: each unwatches before it goes
    };
    TRare& Rare();
    std::unique_ptr<TRare> FRare;
    bool FPilcrow = false;
};
