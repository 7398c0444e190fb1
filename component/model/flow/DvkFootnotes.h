// Footnote and endnote items and their lists (one list per kind in the main document root).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogPara.h"

class TDvkFootnotesList;

// A note's paragraphs in its notes flow: the paragraph of its own mark and the limits of its text. The
// item watches the paragraphs it names, so a split moves it with its mark and a paragraph that goes (at
// any depth) leaves no link behind.
class TDvkFootnoteItem : public TDvkFootnoteBaseItem, private TDvkParaWatcher {
public:
    TDvkFootnoteItem() = default;
    ~TDvkFootnoteItem() override;
    // The paragraph of the notes sub-document holding the note's mark; writing also sets both limits.
    TDvkLogPara* FNotePara() const { return FFNotePara; }
    void SetFNotePara(TDvkLogPara* Value);
    TDvkLogPara* StartPara() const { return FStartPara; }
    TDvkLogPara* EndPara() const { return FEndPara; }
    // Finds the paragraphs of this note in the notes sub-document's flow: from its mark's paragraph (from
    // the flow's first when no mark stands before) up to the last paragraph, in reading order, before
    // the next paragraph holding a mark.
    void CalcLimits();
    // The note's paragraphs and tables as they are now, apart as a flow's items are; in the note's
    // paragraph only the runs from its mark up to another note's mark.
    UString GetPlainText() override;
    void SetPlainText(const UString&) override {}

private:
    friend class TDvkFootnotesList;
    // The note's items in its flow: First to Last, At being the note's paragraph; no flow when the note has
    // no paragraph.
    struct TSpan {
        TDvkLogParas* Flow = nullptr;
        int32_t First = 0, At = 0, Last = 0;
    };
    TSpan Span() const;
    // Whether the paragraph opens another note: it holds a note mark that is not this note's, or another
    // note of the list names it as its note paragraph (its mark may have been deleted).
    bool OpensAnotherNote(const TDvkLogPara& APara) const;
    // Where, among the runs of the note paragraph, the note's text starts and ends (end excluded), and
    // whether another note's mark ends it there.
    struct TRunSpan {
        int32_t From = 0, To = 0;
        bool EndsAtMark = false;
    };
    TRunSpan OwnRuns() const;
    // A note mark, not of this note.
    bool IsOtherNoteMark(const TDvkCharRun& ARun) const;

    void ParaSplit(TDvkLogPara& APara, TDvkLogPara& ANew) override;
    void ParaGoing(const TDvkLogPara& APara) override;
    // Points ASlot at AValue, watching AValue and no longer watching a paragraph no slot names.
    void Link(TDvkLogPara*& ASlot, TDvkLogPara* AValue);
    // Links the note paragraph, and tells the list which paragraph the note now opens.
    void LinkNotePara(TDvkLogPara* AValue);
    bool Names(const TDvkLogPara* APara) const;
    // The paragraph that holds the note's mark now, or null.
    TDvkLogPara* MarkPara() const;

    // Paragraphs of the notes sub-document (or of a cell in it), watched while named.
    TDvkLogPara* FFNotePara = nullptr;
    TDvkLogPara* FStartPara = nullptr;
    TDvkLogPara* FEndPara = nullptr;
    TDvkFootnotesList* FList = nullptr; // the list that holds the item
};

class TDvkFootnotesList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TDvkFootnoteItem* GetItems(int32_t Index) const;
    TDvkFootnoteItem* Add();
    TDvkFootnoteItem* Add(std::unique_ptr<TDvkFootnoteItem> AFootnote);
    TDvkFootnoteItem* Insert(int32_t AIndex);
    TDvkFootnoteItem* FindByFileId(int32_t AFileId) const;
    TDvkFootnoteItem* First() const { return GetItems(0); }
    TDvkFootnoteItem* Last() const { return GetItems(Count() - 1); }
    TDvkLogPara* FirstPara() const { return First()->StartPara(); }
    TDvkLogPara* LastPara() const { return Last()->EndPara(); }
    TDvkFootnoteItem* LastAdded() const { return FLastAdded; }
    // How many items of the list have APara as their note paragraph.
    int32_t NotesOpenedBy(const TDvkLogPara& APara) const;
    // Sets every item's Index to its position; must follow additions. A number that gains or loses a
    // digit moves the runs after its mark and after every reference to it.
    void Reindex();
    void Clear();

private:
    friend class TDvkFootnoteItem;
    // An item's note paragraph moved from AOld to ANew (either may be null).
    void NoteParaMoved(const TDvkLogPara* AOld, const TDvkLogPara* ANew);

    // The note paragraphs of the items with how many items each opens, so a note finds where it ends
    // without asking every other note; kept by the items themselves, and outlives them as the list goes.
    std::unordered_map<const TDvkLogPara*, int32_t> FNoteParas;
    std::vector<std::unique_ptr<TDvkFootnoteItem>> FItems;
    TDvkFootnoteItem* FLastAdded = nullptr; // an item of FItems
};
