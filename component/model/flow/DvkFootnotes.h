// Footnote and endnote items and their lists (one list per kind in the main document root).
#pragma once

#include <memory>
#include <vector>

#include "component/model/flow/DvkCharRun.h"

class TDvkLogPara;

class TDvkFootnoteItem : public TDvkFootnoteBaseItem {
public:
    // The paragraph of the notes sub-document holding the note's mark; writing also sets both limits.
    TDvkLogPara* FNotePara() const { return FFNotePara; }
    void SetFNotePara(TDvkLogPara* Value);
    TDvkLogPara* StartPara() const { return FStartPara; }
    TDvkLogPara* EndPara() const { return FEndPara; }
    // Finds the paragraphs of this note in the notes sub-document's flow.
    void CalcLimits();
    // APara leaves the notes flow (nullptr: all of its paragraphs do): no link is left pointing at it.
    void ForgetPara(const TDvkLogPara* APara);
    UString GetPlainText() override;
    void SetPlainText(const UString&) override {}

private:
    // Paragraphs of the notes sub-document, which lives as long as the note list.
    TDvkLogPara* FFNotePara = nullptr;
    TDvkLogPara* FStartPara = nullptr;
    TDvkLogPara* FEndPara = nullptr;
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
    // Sets every item's Index to its position; must follow additions.
    void Reindex();
    // Every item forgets APara, which leaves the notes flow (nullptr: the whole flow is cleared).
    void ForgetPara(const TDvkLogPara* APara);
    void Clear();

private:
    std::vector<std::unique_ptr<TDvkFootnoteItem>> FItems;
    TDvkFootnoteItem* FLastAdded = nullptr; // an item of FItems
};
