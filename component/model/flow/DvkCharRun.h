// Character runs: one piece of a paragraph's content with one formatting.
//
// A run is a stretch of text or an atom (tab, break, drawing object, picture, note mark, range marker,
// field character, field instruction). Runs live in a TDvkCharRuns list that owns them and keeps
// Index() equal to the position and StartPos() equal to the 1-based paragraph position of the first
// shown character. Positions count the shown text (a note mark showing "12" advances two positions).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkFiles.h"
#include "component/model/doc/DvkLinkedObject.h"
#include "component/model/flow/DvkFlowBase.h"

class TDvkCharRuns;
class TDvkCHPX;
class TDvkRevisionData;
class TDvkGraphicObj;
class TDvkHyperlink;
class TDvkSimpleField;
class TDvkFootnoteBaseItem;
class TDvkBookmark;
class TDvkComment;
class TDvkPermission;
class TDvkComplexField;
class TDvkLogPara;

enum class TDvkCharRunType : uint8_t {
    acrtText = 0,
    acrtTab = 1,
    acrtBreak = 2,
    acrtGraphic = 3,
    acrtPicture = 4,
    acrtHyperlink = 5,
    acrtSimpleField = 6,
    acrtLinked = 7,
    acrtFootnote = 8,
    acrtFootnoteRef = 9,
    acrtFldChar = 10,
    acrtInstrText = 11,
};

enum class TDvkCharRunBreakType : uint8_t {
    acrbtLineBreak = 0,
    acrbtPageBreak = 1,
    acrbtColumn = 2,
    acrbMarker = 3,
    acrbtSeparator = 4,
    acrbtContinuationSeparator = 5,
};

enum class TDvkCharRunLinkedType : uint8_t {
    acrltBookmark = 0,
    acrltPermission = 1,
    acrltComment = 2,
    acrltComplexField = 3,
    acrltRevision = 4,
};

enum class TDvkCharRunLinkedPos : uint8_t { acrlpSingle = 0, acrlpFirst = 1, acrlpMiddle = 2, acrlpLast = 3 };

enum class TDvkCharRunFldCharType : uint8_t { acrfctBegin = 0, acrfctSeparate = 1, acrfctEnd = 2 };

enum class TDvkCharRunFlag : uint8_t { acrfReadOnly = 0, acrfDoNotCopy = 1 };
// Set of TDvkCharRunFlag: bit n stands for value n.
using TDvkCharRunFlags = uint8_t;

enum class TDvkCharRunChange : uint8_t { acrcNone = 0, acrcDeleted = 1 };

// True for the atom kinds: tab, break, graphic, picture, linked, note marks, field characters, instructions.
bool IsAtomType(TDvkCharRunType AType);
// True for text, hyperlink and simple-field runs.
bool IsTextLikeType(TDvkCharRunType AType);
// True for the kinds that take no position of their own: breaks, linked markers, field characters and
// instructions.
bool TakesNoPositionType(TDvkCharRunType AType);
// True for the kinds whose stored text is what they show: text, pictures, graphics, hyperlinks, simple
// fields and note marks.
bool ShowsItsTextType(TDvkCharRunType AType);

class TDvkCharRun;
// Which text of a run: the plain text the word counter reads, or the file text a .txt save writes.
enum class TDvkRunText : uint8_t { Plain, File };
// Appends the text ARun gives as AKind: the one place that says which run shows which text.
void AppendRunText(UString& AOut, const TDvkCharRun& ARun, TDvkRunText AKind);
// The plain text of ARun (what AppendRunText adds as TDvkRunText::Plain), without a copy.
UStringView PlainRunText(const TDvkCharRun& ARun);

class TDvkRootData;
// A copy of a drawing object for the document of ATarget (with its settings when AAssign): a shape type or
// picture that belongs to another document's store is looked up in, or added to, ATarget's own store, so
// the copy never points into a document that may go first.
std::unique_ptr<TDvkGraphicObj> CopyGraphicFor(const TDvkGraphicObj& AObj, TDvkRootData* ATarget,
                                               bool AAssign);

class TDvkCharRun : public TDvkIndexObject {
public:
    // List: optional bag copied into an own bag over the document's master character defaults.
    TDvkCharRun(TDvkCharRuns* AParent, const TDvkCHPX* List = nullptr);
    ~TDvkCharRun() override;
    TDvkCharRun(const TDvkCharRun&) = delete;
    TDvkCharRun& operator=(const TDvkCharRun&) = delete;

    // What every run kind answers in its own way.
    virtual UString GetText() const;
    virtual void Assign(const TDvkCharRun& CR);
    virtual std::unique_ptr<TDvkCharRun> Clone() const;
    std::unique_ptr<TDvkCharRun> Clone(int32_t ACP1, int32_t ACP2) const;
    virtual TDvkCharRunType Type_() const { return TDvkCharRunType::acrtText; }
    virtual int32_t Len() const { return static_cast<int32_t>(FText.size()); }
    // Length of the shown text (GetText) without building it; positions advance by it.
    virtual int32_t ShownLen() const { return static_cast<int32_t>(FText.size()); }

    // Text.
    UString Text() const { return GetText(); }
    void SetText(const UString& Value); // ignored while ReadOnlyActive
    const UString& RawText() const { return FText; }
    void SetRawText(UString Value); // readers: no read-only test; the text is taken over
    UString GetPlainText() const;   // see the plain-text rules of the model
    UString PlainText() const { return GetPlainText(); }
    void Append(const UString& S);
    int32_t DeleteChars(int32_t AIndex, int32_t ACount);
    UString CopyText(int32_t ACP1, int32_t ACP2) const;
    // The shown character at a paragraph position of this run, #0 outside it.
    virtual char16_t CPGetChar(int32_t Position) const;
    char16_t FirstChar() const;
    char16_t LastChar() const;
    bool ScanCharNext(int32_t& P) const;

    // Positions and neighbours.
    TDvkCharRuns* Parent() const { return FParent; }
    int32_t StartPos() const { return FStartPos; }
    void SetStartPos(int32_t Value) { FStartPos = Value; }
    int32_t EndPos() const { return FStartPos + ShownLen(); }
    int32_t LastPos() const { return EndPos() - 1; }
    int32_t GetLastPos() const { return LastPos(); }
    TDvkCharRun* Next() const;
    TDvkCharRun* Prev() const;
    TDvkCharRun* First() const;
    TDvkCharRun* Last() const;

    // Kind tests.
    bool IsAtom() const { return IsAtomType(Type_()); }
    bool IsNotAtom() const { return !IsAtom(); }
    bool IsLineBreak() const;
    bool IsPageBreak() const;
    bool IsFootnote() const;
    bool IsFootnoteRef() const;
    bool IsEndnote() const;
    bool IsEndnoteRef() const;
    bool IsComplexField() const;
    bool CanDelete() const { return Type_() == TDvkCharRunType::acrtText && FText.empty(); }

    // Joining tests.
    bool CanCombine(const TDvkCharRun& ACR) const;
    bool CanCombine2(const TDvkCharRun& ACR) const { return CanCombine(ACR); }
    bool CanCombineLeft() const;
    bool CanCombineRight() const;
    bool CanCombineLeft(const TDvkCharRun& ACR) const;
    bool CanCombineRight(const TDvkCharRun& ACR) const;
    static bool RevisionsCompatible(const TDvkCharRun& A, const TDvkCharRun& B);

    // Formatting bag.
    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    TDvkCHPX* AddCHPX();
    const TDvkCHPX* EffectiveCHPX() const;
    void SetCHPX(const TDvkCHPX* Value);
    void DeleteCHPX();
    void DeleteCHPXIfEmpty();
    void InheritNextCHPXIfNil();
    void InheritPrevCHPXIfNil();

    // Revision data (owned).
    TDvkRevisionData* Revision() const { return FRevision.get(); }
    void AddRevision(std::unique_ptr<TDvkRevisionData> ARevision = nullptr);
    void RemoveRevision();
    bool HasEnabledRevision() const;
    // Deleted or moved away: the run stays in the model, but no reader sees its text.
    bool IsRemoved() const;

    // Flags.
    TDvkCharRunFlags Flags() const { return FFlags; }
    void SetFlags(TDvkCharRunFlags Value) { FFlags = Value; }
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    bool DoNotCopy() const;
    void SetDoNotCopy(bool Value);
    bool ReadOnlyActive() const;

    void MakeDirty();

    // Set by the owning list only.
    void SetParent(TDvkCharRuns* AParent) { FParent = AParent; }

protected:
    // The shown length changed: the runs after this one move.
    void ShownLenChanged();
    // Copies text, flags, StartPos, bag and revision of CR without renumbering.
    void AssignBase(const TDvkCharRun& CR);
    void CopyCommonInto(TDvkCharRun& ADest) const;

    UString FText;
    TDvkCharRuns* FParent; // the owning list; it outlives its runs
    int32_t FStartPos = 1;
    TDvkCharRunFlags FFlags = 0;
    std::unique_ptr<TDvkCHPX> FCHPX;
    std::unique_ptr<TDvkRevisionData> FRevision;

    // Revision data of this run or its property set changed or went: the document's structure stamp moves,
    // so gathered revision ranges are gathered again.
    void RevisionsChanged() const;
};

class TDvkCharRunTab : public TDvkCharRun {
public:
    explicit TDvkCharRunTab(TDvkCharRuns* AParent);
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtTab; }
    double PixelWidth() const { return FPixelWidth; }
    void SetPixelWidth(double Value) { FPixelWidth = Value; }

private:
    double FPixelWidth = 0;
};

class TDvkCharRunBreak : public TDvkCharRun {
public:
    TDvkCharRunBreak(TDvkCharRuns* AParent, TDvkCharRunBreakType ABreakType);
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtBreak; }
    void Assign(const TDvkCharRun& CR) override;
    TDvkCharRunBreakType BreakType() const { return FBreakType; }
    // Line, page and column breaks end a line of text; markers and note separators do not.
    bool IsTextBreak() const;
    void SetBreakType(TDvkCharRunBreakType Value) { FBreakType = Value; }
    int32_t Id() const { return FId; }
    void SetId(int32_t Value) { FId = Value; }

private:
    TDvkCharRunBreakType FBreakType;
    int32_t FId = 0;
};

class TDvkCharRunGraphic : public TDvkCharRun {
public:
    TDvkCharRunGraphic(TDvkCharRuns* AParent, std::unique_ptr<TDvkGraphicObj> AGraphic);
    ~TDvkCharRunGraphic() override;
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtGraphic; }
    // Also copies the drawing object and FullWidth.
    void Assign(const TDvkCharRun& CR) override;
    TDvkGraphicObj* Graphic() const { return FGraphic.get(); }
    // Hands the object out so it is not freed with the run.
    std::unique_ptr<TDvkGraphicObj> TakeGraphic();
    void SetGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic);
    bool FullWidth() const { return FFullWidth; }
    void SetFullWidth(bool Value) { FFullWidth = Value; }

private:
    std::unique_ptr<TDvkGraphicObj> FGraphic;
    bool FFullWidth = false;
};

class TDvkCharRunPicture : public TDvkCharRun {
public:
    // AData: the picture file's bytes (may be empty).
    TDvkCharRunPicture(TDvkCharRuns* AParent, std::string AData, TDvkPictureType APictType);
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtPicture; }
    void Assign(const TDvkCharRun& CR) override;
    const std::string& OrigData() const { return FOrigdata; }
    TDvkPictureType OrigType() const { return FOrigType; }

private:
    std::string FOrigdata;
    TDvkPictureType FOrigType;
};

class TDvkCharRunHyperlink : public TDvkCharRun {
public:
    // References AHyperlink without raising its use count (the list's AddHyperlink does that).
    TDvkCharRunHyperlink(TDvkCharRuns* AParent, const TDvkCHPX* AList, TDvkHyperlink* AHyperlink);
    ~TDvkCharRunHyperlink() override;
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtHyperlink; }
    TDvkHyperlink* Hyperlink() const { return FHyperlink; }
    bool HLinkFirst() const { return FHLinkFirst; }
    bool HLinkLast() const { return FHLinkLast; }
    void SetHLinkFirst(bool Value) { FHLinkFirst = Value; }
    void SetHLinkLast(bool Value) { FHLinkLast = Value; }
    void TagFirstLast();

private:
    TDvkHyperlink* FHyperlink; // owned by the document's hyperlink list, which outlives the flow
    bool FHLinkFirst = false;
    bool FHLinkLast = false;
};

class TDvkCharRunSimpleField : public TDvkCharRun {
public:
    // The stored text starts empty: a field shows what the document contained, and only an explicit
    // field update (UpdateFields) writes the field's own text.
    // With AOwnsField the runs take the field over: it is freed with the last run that shows it. Without,
    // the run shares it with the runs that already hold it, or leaves it to its caller when none does.
    TDvkCharRunSimpleField(TDvkCharRuns* AParent, const TDvkCHPX* AList, TDvkSimpleField* ASimpField,
                           bool AOwnsField);
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtSimpleField; }
    TDvkSimpleField* SimpField() const { return FSimpField; }
    // Whether this run starts its field: the run before it shows another field, or none.
    bool OwnsField() const;
    TDvkCharRun* NextNotField() const;
    void DeleteText();
    // Makes the run show AField, one of its runs already holds it: the run goes on with that field.
    void ShareField(TDvkSimpleField* AField);

private:
    TDvkSimpleField* FSimpField;
    std::shared_ptr<TDvkSimpleField> FShared; // keeps the field alive; empty for a field its caller keeps
};

// A marker run of a range object (bookmark, permission, comment, complex field) or of a move range.
// The runs of one range form a chain; the first run owns the range object and hands it to the next run
// of the chain when it is freed.
class TDvkCharRunLinked : public TDvkCharRun, public TDvkLinkedObjectOwner {
public:
    // AField: the range object, owned by the new run when given.
    TDvkCharRunLinked(TDvkCharRuns* AParent, const TDvkCHPX* ACHPX, TDvkLinkedObject* AField,
                      TDvkCharRunLinkedType AType);
    // A move-range mark (acrltRevision) whose object is a paragraph, not owned.
    TDvkCharRunLinked(TDvkCharRuns* AParent, const TDvkCHPX* ACHPX, TDvkLogPara* APara);
    ~TDvkCharRunLinked() override;
    void DetachLinkedObject(TDvkLinkedObject& obj) override;
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtLinked; }

    TDvkCharRunLinkedType LinkedType() const { return FLinkedType; }
    TDvkCharRunLinked* LinkedPrev() const { return FLinkedPrev; }
    TDvkCharRunLinked* LinkedNext() const { return FLinkedNext; }
    void SetLinkedPrev(TDvkCharRunLinked* Value) { FLinkedPrev = Value; }
    void SetLinkedNext(TDvkCharRunLinked* Value) { FLinkedNext = Value; }
    bool OwnsField() const { return FOwnsField; }
    TDvkLinkedObject* Field() const { return FField; }
    // Replaces the object reference (the old one is freed when owned); AOwns tells whether this run
    // frees the new one.
    void SetField(TDvkLinkedObject* AField, bool AOwns);
    void SetParaObject(TDvkLogPara* APara) { FParaObj = APara; }

    TDvkCharRunLinkedPos Position() const;
    TDvkCharRunLinked* GetFirst();
    TDvkCharRunLinked* GetLast();
    TDvkCharRunLinked* GetTextCR() { return GetLast(); }
    int32_t LinkSpan();

    TDvkCharRunLinked* AddNext(const TDvkCHPX* ACHPX, TDvkCharRuns* ARuns);
    TDvkCharRunLinked* AddNext(const TDvkCHPX* ACHPX, TDvkCharRuns* ARuns, TDvkLogPara* APara);
    TDvkCharRunLinked* InsertNext(TDvkCharRuns* ARuns, int32_t AIndex);
    TDvkCharRunLinked* InsertNext(TDvkCharRuns* ARuns, int32_t AIndex, TDvkLogPara* APara);

    TDvkBookmark* AsBookmark() const;
    TDvkPermission* AsPermission() const;
    TDvkComment* AsComment() const;
    TDvkComplexField* AsComplex() const;
    TDvkLogPara* AsPara() const;
    TDvkCHPX* TextCHPX();

private:
    void FreeField();
    TDvkCharRunLinked* LinkAfterLast(TDvkCharRunLinked* ANew);

    TDvkLinkedObject* FField;
    TDvkLogPara* FParaObj = nullptr; // move-range marks: a paragraph of the same flow
    TDvkCharRunLinkedType FLinkedType;
    TDvkCharRunLinked* FLinkedPrev = nullptr; // chain neighbours live in paragraphs of the same flow
    TDvkCharRunLinked* FLinkedNext = nullptr;
    bool FOwnsField;
};

// A note's own mark (in the notes flow) or a reference to a note (anywhere); both show the note's number.
class TDvkCharRunFootnote : public TDvkCharRun {
public:
    explicit TDvkCharRunFootnote(TDvkCharRuns* AParent, bool AIsRef = false);
    ~TDvkCharRunFootnote() override; // leaves its note item
    TDvkCharRunType Type_() const override;
    UString GetText() const override; // the note's number, "?" without a note item
    int32_t ShownLen() const override;
    char16_t CPGetChar(int32_t Position) const override;
    TDvkFootnoteBaseItem* Footnote() const { return FFootnote; }
    // Shows AValue's number from now on; the runs after this one move when its length differs.
    void SetFootnote(TDvkFootnoteBaseItem* AValue);
    bool IsRef() const { return FIsRef; }
    void SetIsRef(bool Value) { FIsRef = Value; }
    // Whether this is the reference that places its note in the text (not a copy showing its number).
    bool PlacesNote() const;
    bool IsEndnoteMark() const { return FIsEndnote; }
    void MakeEndnote(bool AEndnote) { FIsEndnote = AEndnote; }

private:
    friend class TDvkFootnoteBaseItem;
    TDvkFootnoteBaseItem* FFootnote =
        nullptr;      // owned by the root's note list; it tells this run when it goes
    size_t FSlot = 0; // this run's place in the item's list of runs showing it
    bool FIsRef;
    bool FIsEndnote = false;
};

class TDvkCharRunFldChar : public TDvkCharRun {
public:
    using TDvkCharRun::TDvkCharRun;
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtFldChar; }
    TDvkCharRunFldCharType FldCharType() const { return FFldCharType; }
    void SetFldCharType(TDvkCharRunFldCharType Value) { FFldCharType = Value; }

private:
    TDvkCharRunFldCharType FFldCharType = TDvkCharRunFldCharType::acrfctBegin;
};

class TDvkCharRunInstrText : public TDvkCharRun {
public:
    using TDvkCharRun::TDvkCharRun;
    TDvkCharRunType Type_() const override { return TDvkCharRunType::acrtInstrText; }
    const UString& InstrText() const { return FInstrText; }
    void SetInstrText(const UString& Value) { FInstrText = Value; }
    const UString& InstrId() const { return FInstrId; }
    void SetInstrId(const UString& Value) { FInstrId = Value; }

private:
    UString FInstrText;
    UString FInstrId;
};

// Base of footnote and endnote items (the list and the item are in DvkFootnotes.h). The item knows every
// run that shows its number (its mark and the references to it, in any flow or list), so a number that
// gains or loses a digit moves the runs after each of them.
class TDvkFootnoteBaseItem {
public:
    TDvkFootnoteBaseItem() = default;
    TDvkFootnoteBaseItem(const TDvkFootnoteBaseItem&) = delete;
    TDvkFootnoteBaseItem& operator=(const TDvkFootnoteBaseItem&) = delete;
    virtual ~TDvkFootnoteBaseItem(); // every run showing it forgets it
    TDvkCharRunFootnote* CharRun() const { return FCharRun; }
    void SetCharRun(TDvkCharRunFootnote* Value) { FCharRun = Value; }
    // The reference that places the note in the text: the one made with the note, or the first one read.
    // Copies of it show the note's number without placing it, so the note's number follows only this
    // one's place. Null once it goes or shows another note.
    TDvkCharRunFootnote* Reference() const { return FReference; }
    void SetReference(TDvkCharRunFootnote* Value) { FReference = Value; }
    int32_t FileId() const { return FFileId; }
    void SetFileId(int32_t Value) { FFileId = Value; }
    int32_t Index() const { return FIndex; }
    // The number shown is Index + 1.
    void SetIndex(int32_t Value);
    // The count of characters the number takes.
    int32_t ShownLen() const;
    virtual UString GetPlainText() = 0;
    virtual void SetPlainText(const UString& Value) = 0;

protected:
    TDvkCharRunFootnote* FCharRun = nullptr;   // the note's mark run, owned by its paragraph
    TDvkCharRunFootnote* FReference = nullptr; // a run showing this note, owned by its paragraph

private:
    friend class TDvkCharRunFootnote;
    void Attach(TDvkCharRunFootnote& ARun);
    void Detach(TDvkCharRunFootnote& ARun);

    std::vector<TDvkCharRunFootnote*> FShownBy; // each run removes itself when it goes or shows another note
    int32_t FFileId = 0;
    int32_t FIndex = 0;
};
