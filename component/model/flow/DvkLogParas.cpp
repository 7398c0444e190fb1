/*
 * Holds the ordered paragraph items, paragraphs and tables, of a document body or of one table
 * cell, and builds, reads and repairs them. New paragraphs take the previous paragraph's format
 * when the master PAP asks for it, then the automatic numbering step, then the document's pending
 * temporary format, in that order. Text can be set or read as plain text, file text or a list of
 * strings, and the bulk passes (validate, combine, compact, format, revision) descend into table
 * cells through each item. Styles, DOP, master PAP and pixel density come from FRootManager, which
 * may be null, and every structural change reaches it through Notify. AddItem and InsertItem
 * record this list and the position on each item.
 */
#include "component/model/flow/DvkLogParas.h"

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkFileTextSplit.h"
#include "component/model/flow/DvkTable.h"

namespace {

// The characters a plain paragraph text never carries (field and cell marks, page and line ends).
bool IsFilteredParaChar(char16_t C) {
    return C == 0x07 || C == 0x0C || C == 0x0D || C == 0x0E || C == 0x13 || C == 0x14 || C == 0x15;
}

} // namespace

// AIterator is handed to every paragraph built here. ACell is null for a document root.
TDvkLogParas::TDvkLogParas(TDvkLogParaIterator* AIterator, TDvkRootData* AParaManager, TDvkTableCell* ACell)
    : FIterator(AIterator), FCell(ACell), FRootManager(AParaManager) {}

TDvkLogParas::~TDvkLogParas() {
    // Items report to these events while they are freed; detach them first.
    OnDirtyPara = nullptr;
    OnParaChange = nullptr;
    OnParentWidth = nullptr;
    SetUpdating(true);
    TDvkIndexObjectList::Clear();
}

// Each of these returns null, false or zero when the list has no root manager.
TDvkDOP* TDvkLogParas::DOP() const {
    return FRootManager ? FRootManager->DOP() : nullptr;
}
TDvkPAP* TDvkLogParas::MasterPAP() const {
    return FRootManager ? FRootManager->MasterPAP() : nullptr;
}
bool TDvkLogParas::InheritCHPX() const {
    return FRootManager && FRootManager->InheritCHPX();
}

void TDvkLogParas::SetInheritCHPX(bool Value) {
    if (FRootManager) FRootManager->SetInheritCHPX(Value);
}

// Does nothing when no OnDirtyPara handler is set.
void TDvkLogParas::ReportDirty(TDvkLogPara* APara) {
    if (OnDirtyPara) OnDirtyPara(APara);
}

// ---- item access -------------------------------------------------------------------------------

TDvkLogParaItem* TDvkLogParas::GetItems(int32_t Index) const {
    return static_cast<TDvkLogParaItem*>(TDvkIndexObjectList::GetItems(Index));
}

// Throws when the item at Index is a table, so callers must check IsPara first.
TDvkLogPara* TDvkLogParas::GetParas(int32_t Index) const {
    TDvkLogParaItem* item = GetItems(Index);
    if (!item->IsPara()) throw Exception("Para item is not para");
    return static_cast<TDvkLogPara*>(item);
}

TDvkTable* TDvkLogParas::GetTables(int32_t Index) const {
    TDvkLogParaItem* item = GetItems(Index);
    if (!item->IsTable()) throw Exception("Para item is not table");
    return static_cast<TDvkTable*>(item);
}

// Returns null for an empty list. A table in front is entered through its FirstPara.
TDvkLogPara* TDvkLogParas::First() const {
    if (Empty()) return nullptr;
    TDvkLogParaItem* item = ItemAt(0);
    return item->IsPara() ? static_cast<TDvkLogPara*>(item) : static_cast<TDvkTable*>(item)->FirstPara();
}

TDvkLogPara* TDvkLogParas::Last() const {
    if (Empty()) return nullptr;
    TDvkLogParaItem* item = ItemAt(Count() - 1);
    return item->IsPara() ? static_cast<TDvkLogPara*>(item) : static_cast<TDvkTable*>(item)->LastPara();
}

// Unlike First, this reads item 0 without an empty check, so an empty list gives the base list's
// index error. A table is entered through its first cell, whose own First may enter a nested
// table.
TDvkLogPara* TDvkLogParas::FirstParaInside() const {
    TDvkLogParaItem* item = GetItems(0);
    if (item->IsPara()) return static_cast<TDvkLogPara*>(item);
    TDvkTableCell* cell = static_cast<TDvkTable*>(item)->FirstCell();
    return cell ? cell->Paras().First() : nullptr;
}

TDvkLogPara* TDvkLogParas::LastParaInside() const {
    TDvkLogParaItem* item = GetItems(Count() - 1);
    if (item->IsPara()) return static_cast<TDvkLogPara*>(item);
    TDvkTableCell* cell = static_cast<TDvkTable*>(item)->LastCell();
    return cell ? cell->Paras().Last() : nullptr;
}

// For a table, this returns the first cell's first item only when that item is a paragraph; a
// nested table there gives null.
TDvkLogPara* TDvkLogParas::ParaAtIndex(int32_t Index) const {
    TDvkLogParaItem* item = GetItems(Index);
    if (item->IsPara()) return static_cast<TDvkLogPara*>(item);
    TDvkTableCell* cell = static_cast<TDvkTable*>(item)->FirstCell();
    return cell && cell->Paras().Count() > 0 && cell->Paras().GetItems(0)->IsPara()
               ? cell->Paras().GetParas(0)
               : nullptr;
}

// Looks only within this list. For example, an item at index 2 of four items gives item 3, and the
// last item gives null. An index of -1 or below also gives null.
TDvkLogPara* TDvkLogParas::Next(const TDvkLogParaItem* APara) const {
    const int32_t i = APara->Index() + 1;
    if (i <= 0 || i >= Count()) return nullptr;
    TDvkLogParaItem* item = ItemAt(i);
    return item->IsPara() ? static_cast<TDvkLogPara*>(item) : static_cast<TDvkTable*>(item)->FirstPara();
}

// Takes an index, not an item. A table found before it is entered through LastRowCell0LastPara.
TDvkLogPara* TDvkLogParas::Prev(int32_t AIndex) const {
    const int32_t i = AIndex - 1;
    if (i < 0 || i >= Count()) return nullptr;
    TDvkLogParaItem* item = ItemAt(i);
    return item->IsPara() ? static_cast<TDvkLogPara*>(item)
                          : static_cast<TDvkTable*>(item)->LastRowCell0LastPara();
}

// Counts enclosing cells: 0 for a root list, 1 for a cell of a top-level table, 2 for a cell of a
// table nested in a cell.
int32_t TDvkLogParas::Level() const {
    int32_t level = 0;
    for (const TDvkTableCell* cell = FCell; cell; cell = cell->Table()->Paras()->Cell())
        ++level;
    return level;
}

// Climbs through each cell's table until it reaches a list that has no cell.
TDvkLogParas* TDvkLogParas::RootParas() {
    TDvkLogParas* list = this;
    while (list->FCell)
        list = list->FCell->Table()->Paras();
    return list;
}

// Only paragraphs directly in this list count; tables add nothing.
int32_t TDvkLogParas::TextLength() const {
    int32_t total = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (ItemAt(i)->IsPara()) total += static_cast<TDvkLogPara*>(ItemAt(i))->TextLength();
    return total;
}

bool TDvkLogParas::HasText() const {
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        // Any table counts as text, whatever its cells hold.
        if (item->IsTable() || static_cast<TDvkLogPara*>(item)->HasText()) return true;
    }
    return false;
}

TDvkLogPos& TDvkLogParas::FirstPos() {
    // The member is refreshed on each call, so a kept reference changes with the next call.
    if (TDvkLogPara* first = First())
        FFirstPos.Assign(first);
    else
        FFirstPos.Clear();
    return FFirstPos;
}

TDvkLogPos& TDvkLogParas::LastPos() {
    if (TDvkLogPara* last = Last())
        FLastPos.AssignEnd(last);
    else
        FLastPos.Clear();
    return FLastPos;
}

int32_t TDvkLogParas::PPIX() const {
    return FRootManager ? FRootManager->PPIX() : 0;
}
int32_t TDvkLogParas::PPIY() const {
    return FRootManager ? FRootManager->PPIY() : 0;
}

// ---- texts -------------------------------------------------------------------------------------

UString TDvkLogParas::GetPlainText() const {
    UString out;
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        out += item->GetPlainText();
        // Items are separated by a line break, and the last item gets one only when it is a
        // paragraph with Pilcrow set. For example, paragraphs "a" and "b" give "a\r\nb", or
        // "a\r\nb\r\n" when b has Pilcrow.
        if (i < n - 1 || (item->IsPara() && static_cast<TDvkLogPara*>(item)->Pilcrow())) out += u"\r\n";
    }
    return out;
}

void TDvkLogParas::SetPlainText(const UString& Value) {
    // The whole value goes to a single new paragraph through that paragraph's SetPlainText.
    Clear();
    AppendPara()->SetPlainText(Value);
}

UString TDvkLogParas::GetFileText() const {
    UString out;
    for (int32_t i = 0; i < Count(); ++i) {
        out += ItemAt(i)->GetFileText();
        // Unlike GetPlainText, every item, the last one included, is followed by a line break.
        out += u"\r\n";
    }
    return out;
}

void TDvkLogParas::SetFileText(const UString& Value) {
    Clear();
    // Each text run is gathered whole before it is appended.
    struct TBuilder {
        TDvkLogParas& Paras;
        UString Buffer;
        // Flush adds a paragraph first when the list is empty, because Last would be null
        // otherwise.
        void Flush() {
            if (Paras.Empty()) Paras.AppendPara();
            Paras.Last()->AppendPlainText(Buffer);
            Buffer.clear();
        }
        void Char(char16_t c) { Buffer += c; }
        void Tab() {
            // Pending text is flushed first so the tab lands after it.
            Flush();
            Paras.Last()->AppendTab(1);
        }
        void Break() {
            Flush();
            Paras.AppendPara();
        }
    } builder{*this, {}};
    // SplitFileText drives the builder through Char, Tab and Break.
    SplitFileText(Value, builder);
    if (!builder.Buffer.empty()) builder.Flush();
    // At least one paragraph always remains. When the last one has no runs, for example after a
    // final Break, it gets an empty text through SetPlainText.
    if (Empty()) AppendPara()->AppendPlainText(UString());
    if (Last()->Count() == 0) Last()->SetPlainText(UString());
}

std::vector<UString> TDvkLogParas::GetStrings() const {
    std::vector<UString> lines;
    for (int32_t i = 0; i < Count(); ++i)
        if (ItemAt(i)->IsPara()) lines.push_back(ItemAt(i)->GetPlainText());
    return lines;
}

std::vector<UString> TDvkLogParas::GetVisibleStrings() const {
    std::vector<UString> lines;
    for (int32_t i = 0; i < Count(); ++i)
        if (ItemAt(i)->IsPara()) lines.push_back(GetParas(i)->GetVisibleText());
    return lines;
}

void TDvkLogParas::SetStrings(const std::vector<UString>& AStrings) {
    Clear();
    // Each string becomes a paragraph through AppendPara(text), which drops the filtered control
    // characters.
    AppendStrings(AStrings);
}

void TDvkLogParas::AppendStrings(const std::vector<UString>& AStrings) {
    for (const UString& line : AStrings)
        AppendPara(line);
}

// ---- building ----------------------------------------------------------------------------------

TDvkLogParaItem* TDvkLogParas::AddItem(std::unique_ptr<TDvkLogParaItem> AItem) {
    TDvkLogParaItem* raw = AItem.get();
    // The parent is set before the list takes the item, and the index is taken from the position
    // that Add returns.
    raw->SetParas(this);
    const int32_t pos = TDvkIndexObjectList::Add(std::unique_ptr<TDvkIndexObject>(std::move(AItem)));
    raw->SetIndex(pos);
    return raw;
}

TDvkLogParaItem* TDvkLogParas::InsertItem(int32_t AIndex, std::unique_ptr<TDvkLogParaItem> AItem) {
    TDvkLogParaItem* raw = AItem.get();
    raw->SetParas(this);
    TDvkIndexObjectList::Insert(AIndex, std::unique_ptr<TDvkIndexObject>(std::move(AItem)));
    // Only the new item's index is set here.
    raw->SetIndex(AIndex);
    return raw;
}

void TDvkLogParas::AutoNumberingStep(TDvkLogPara& N, const TDvkLogPara* P) {
    TDvkNumbering* previous = P && P->PAPX() ? P->PAPX()->Numbering() : nullptr;
    // With auto numbering on, a numbered previous paragraph is continued. The level
    // FNumberingLevel of its list is used when that level exists, otherwise the previous numbering
    // itself. For example, level 2 in a three-level list uses that level, and in a two-level list
    // the previous numbering is used.
    if (FAutoNumbering != TDvkNumberingStyleType::anstNone) {
        if (previous) {
            TDvkNumberingsList* levels = previous->NumList();
            if (levels && FNumberingLevel >= 0 && FNumberingLevel < levels->Count())
                N.AddPAPX()->SetNumbering(levels->GetItems(FNumberingLevel));
            else
                N.AddPAPX()->SetNumbering(previous);
        } else {
            // With no numbered paragraph before it, the new one starts a bullet list or a
            // multilevel list, and its numbering gets FAutoNumbering as its style.
            if (FAutoNumbering == TDvkNumberingStyleType::anstBullet)
                N.BeginBullet();
            else
                N.BeginMultilevel(TDvkMultilevelListStyle::amls_1_a_i);
            if (TDvkNumbering* own = N.AddPAPX()->Numbering()) own->SetStyle(FAutoNumbering);
        }
        TDvkStyles* styles = FRootManager ? FRootManager->Styles() : nullptr;
        // Every auto-numbered paragraph gets the ListParagraph style, or a null style when there
        // is no style table.
        N.AddPAPX()->SetStyle(styles ? styles->GetParas(u"ListParagraph") : nullptr);
        return;
    }
    // With auto numbering off, a paragraph after a numbered one has numbering, left and hanging
    // indent and style cleared. This stops the list from carrying on through the inherited format.
    if (previous) {
        TDvkPAPX* bag = N.AddPAPX();
        bag->SetNumbering(nullptr);
        bag->SetIndentLeft(0);
        bag->SetIndentHanging(0);
        bag->SetStyle(nullptr);
    }
}

// ALevel counts from 1 (level 1 asks AddOrGet for index 0). Without numberings or a level, a plain
// paragraph is returned.
TDvkLogPara* TDvkLogParas::AddBullet(TDvkNumberings* ANumberings, const TDvkPAPX* APAPX, int32_t ALevel) {
    TDvkLogPara* para = AppendPara(APAPX);
    if (!ANumberings) return para;
    TDvkNumbering* level = ANumberings->AddOrGet(ALevel - 1);
    if (!level) return para;
    para->AddPAPX()->SetNumbering(level);
    // The level's own format is merged in, then the hanging indent is forced to 0.
    if (level->RefPAPX()) para->PAPX()->Merge(level->RefPAPX());
    para->PAPX()->SetIndentHanging(0);
    return para;
}

TDvkLogPara* TDvkLogParas::AddTOCReference(TDvkLogPara* ATOCPara, const UString& AStyle,
                                           const UString& AText) {
    // Needs a " PAGEREF" instruction in the TOC paragraph; without one, nothing is added and null
    // is returned.
    TDvkCharRunInstrText* instr = ATOCPara ? ATOCPara->Runs().FindInstrText(u" PAGEREF") : nullptr;
    if (!instr) return nullptr;
    // Last is read before anything is appended, so the style comes from the paragraph that came
    // before the two new ones.
    TDvkLogPara* last = Last();
    TDvkStyles* styles = FRootManager ? FRootManager->Styles() : nullptr;
    TDvkLogPara* target = AppendPara();
    if (styles) target->AddPAPX()->SetStyle(styles->GetParas(AStyle));
    // The bookmark takes the instruction's id as its name and spans AText, tying the reference to
    // this paragraph.
    target->AppendBookmark(instr->InstrId(), AText);
    TDvkLogPara* next = AppendPara();
    TDvkPropRefObj* style = last && last->PAPX() ? last->PAPX()->GetStyle() : nullptr;
    // Falls back to the Normal style when the earlier paragraph has none. The returned paragraph
    // is the empty one that follows the bookmarked paragraph.
    if (!style && styles) style = styles->GetParas(u"Normal");
    next->AddPAPX()->SetStyle(style);
    return next;
}

void TDvkLogParas::ApplyTempPAPX(TDvkLogPara& N) {
    // Applied last in NewParaFor, so a non-empty pending format overrides both the inherited
    // format and the numbering.
    TDvkPAPX* pending = FRootManager ? FRootManager->TempPAPX() : nullptr;
    if (pending && pending->Count() > 0) N.AddPAPX()->Assign(pending, FRootManager->Styles());
}

std::unique_ptr<TDvkLogPara> TDvkLogParas::NewParaFor(int32_t AIndex) {
    auto para = std::make_unique<TDvkLogPara>(this, FIterator);
    // Chooses the paragraph to inherit from. -1 (append) uses the last item, 0 uses item 0, and
    // any k above 0 uses item k-1; for example, inserting at 3 copies from item 2. A table there
    // means nothing is inherited.
    const int32_t ref = AIndex < 0 ? Count() - 1 : (AIndex > 0 ? AIndex - 1 : 0);
    const TDvkLogPara* previous = nullptr;
    if (!Empty() && ref >= 0 && ref < Count() && ItemAt(ref)->IsPara())
        previous = static_cast<TDvkLogPara*>(ItemAt(ref));
    TDvkPAP* master = MasterPAP();
    // The format is copied only when the master PAP asks for inheritance and the previous format
    // has entries or a character bag. Tab stops are copied only when the new paragraph has none.
    if (master && master->InheritPAPX() && previous && previous->PAPX() &&
        (previous->PAPX()->Count() > 0 || previous->PAPX()->CHPX())) {
        para->AddPAPX()->Assign(previous->PAPX(), FRootManager ? FRootManager->Styles() : nullptr);
        if (previous->TabStops() && !para->TabStops()) {
            para->AddTabStops();
            para->TabStops()->Assign(*previous->TabStops());
        }
    }
    AutoNumberingStep(*para, previous);
    ApplyTempPAPX(*para);
    return para;
}

TDvkLogPara* TDvkLogParas::AppendPara() {
    return static_cast<TDvkLogPara*>(AddItem(NewParaFor(-1)));
}

TDvkLogPara* TDvkLogParas::AppendPara(const UString& AText) {
    TDvkLogPara* para = AppendPara();
    UString text;
    text.reserve(AText.size());
    for (char16_t c : AText)
        if (!IsFilteredParaChar(c)) text += c;
    // The cleaned text is appended with no format bag of its own.
    para->AppendPlainText(nullptr, text);
    return para;
}

TDvkLogPara* TDvkLogParas::AppendPara(const TDvkPAPX* APAPX) {
    std::unique_ptr<TDvkLogPara> para = NewParaFor(-1);
    // APAPX is assigned after NewParaFor, so it overrides what was inherited, the numbering and
    // the pending format.
    if (APAPX) para->AddPAPX()->Assign(APAPX, FRootManager ? FRootManager->Styles() : nullptr);
    return static_cast<TDvkLogPara*>(AddItem(std::move(para)));
}

TDvkLogPara* TDvkLogParas::AddBare() {
    auto para = std::make_unique<TDvkLogPara>(this, FIterator);
    // No format is inherited and no pending format is applied. With auto numbering on, the step
    // sees no previous paragraph and starts a new list.
    AutoNumberingStep(*para, nullptr);
    return static_cast<TDvkLogPara*>(AddItem(std::move(para)));
}

void TDvkLogParas::AddBare(std::unique_ptr<TDvkLogPara> Para) {
    // A null paragraph is ignored.
    if (!Para) return;
    AddItem(std::move(Para));
}

// Gets no numbering step and no inherited or pending format, only APAPX.
TDvkLogPara* TDvkLogParas::AddBare(const TDvkPAPX* APAPX) {
    auto para = std::make_unique<TDvkLogPara>(this, FIterator);
    if (APAPX) para->AddPAPX()->Assign(APAPX, FRootManager ? FRootManager->Styles() : nullptr);
    return static_cast<TDvkLogPara*>(AddItem(std::move(para)));
}

TDvkLogPara* TDvkLogParas::Insert(int32_t AIndex) {
    // Count() is accepted, so inserting there appends.
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    return static_cast<TDvkLogPara*>(InsertItem(AIndex, NewParaFor(AIndex)));
}

TDvkLogPara* TDvkLogParas::InsertBare(int32_t AIndex, const TDvkLogPara* AInheritFrom, const UString& AText) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    auto para = std::make_unique<TDvkLogPara>(this, FIterator);
    const TDvkCHPX* textBag = nullptr;
    if (AInheritFrom) {
        TDvkStyles* styles = FRootManager ? FRootManager->Styles() : nullptr;
        // Copies the format of AInheritFrom and writes the text with its last character bag. A
        // following style, when it is a paragraph style, replaces the copied style.
        if (AInheritFrom->PAPX()) para->AddPAPX()->Assign(AInheritFrom->PAPX(), styles);
        textBag = AInheritFrom->LastCHPX();
        TDvkParaStyle* style = AInheritFrom->PAPX() ? AInheritFrom->PAPX()->ParaStyle() : nullptr;
        if (style && style->Next() && style->Next()->AsParaStyle()) para->AddPAPX()->SetStyle(style->Next());
    }
    para->AppendTextUncond(textBag, AText);
    TDvkLogPara* raw = static_cast<TDvkLogPara*>(InsertItem(AIndex, std::move(para)));
    // The numbering is checked only after the paragraph is in the list.
    raw->CheckNumbering();
    return raw;
}

TDvkLogPara* TDvkLogParas::InsertBare(int32_t AIndex, TDvkCharRuns&& ARuns) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    auto* para =
        static_cast<TDvkLogPara*>(InsertItem(AIndex, std::make_unique<TDvkLogPara>(this, FIterator)));
    // The runs are moved into a new empty paragraph with no inherited format.
    para->Runs().Add(std::move(ARuns));
    ReportDirty(para);
    return para;
}

TDvkTable* TDvkLogParas::AddTable() {
    auto* table = static_cast<TDvkTable*>(AddItem(std::make_unique<TDvkTable>(this)));
    // The table gets the handler that is set at the moment it is added; only AddTable copies it.
    table->OnParentWidth = OnParentWidth;
    return table;
}

TDvkTable* TDvkLogParas::AddTable(int32_t ACols, int32_t ARows) {
    // Accepts 1 to 63 columns and 1 to 32767 rows; anything else returns null with nothing added.
    if (ACols < 1 || ACols > 63 || ARows < 1 || ARows > 32767) return nullptr;
    TDvkTable* table = AddTable();
    TDvkStyles* styles = FRootManager ? FRootManager->Styles() : nullptr;
    if (styles && table->TAPX()) table->TAPX()->SetStyle(styles->GetTables(u"TableGrid"));
    table->AddRows(ACols, ARows);
    return table;
}

TDvkTable* TDvkLogParas::InsertTable(int32_t Index) {
    if (Index < 0 || Index > Count()) RaiseListIndexError(Index);
    return static_cast<TDvkTable*>(InsertItem(Index, std::make_unique<TDvkTable>(this)));
}

void TDvkLogParas::Append(const TDvkLogParas& AParas) {
    // Appending a list to itself does nothing. Each item is deep-copied, and existing items stay.
    if (&AParas == this) return;
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        TDvkLogParaItem* item = AParas.ItemAt(i);
        if (item->IsPara())
            AddBare()->Assign(*static_cast<TDvkLogPara*>(item), true);
        else
            AddTable()->Assign(*static_cast<TDvkTable*>(item), true);
    }
}

void TDvkLogParas::Assign(const TDvkLogParas& AParas, bool AAssignText) {
    // Assigning a list to itself does nothing; otherwise the list is cleared and each item is
    // copied, with AAssignText passed on.
    if (&AParas == this) return;
    Clear();
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        TDvkLogParaItem* item = AParas.ItemAt(i);
        if (item->IsPara())
            AddBare()->Assign(*static_cast<TDvkLogPara*>(item), AAssignText);
        else
            AddTable()->Assign(*static_cast<TDvkTable*>(item), AAssignText);
    }
}

void TDvkLogParas::SnatchParas(TDvkLogParas& AParas) {
    if (&AParas == this) return;
    std::vector<std::unique_ptr<TDvkLogParaItem>> taken;
    // Items are taken from the back and added again in reverse, so the original order is kept.
    // Paragraphs are switched to this list's iterator.
    while (AParas.Count() > 0)
        taken.push_back(AParas.ExtractItem(AParas.Count() - 1));
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        if ((*it)->IsPara()) static_cast<TDvkLogPara*>(it->get())->SetIterator(FIterator);
        AddItem(std::move(*it));
    }
    // The source list is left holding one empty paragraph.
    AParas.AppendPara(UString());
    Reindex();
}

TDvkLogPara* TDvkLogParas::AddTOCItem(const UString& AStyle, const UString& AText) {
    TDvkLogPara* para = AppendPara();
    TDvkStyles* styles = FRootManager ? FRootManager->Styles() : nullptr;
    if (styles) para->AddPAPX()->SetStyle(styles->GetParas(AStyle));
    // The TOC entry text goes in through the run list after the style is set.
    para->Runs().AddTOCItem(AText);
    return para;
}

// ---- repair and bulk ---------------------------------------------------------------------------

void TDvkLogParas::Validate() {
    // An empty list gets one paragraph with empty text. Empty paragraphs get an empty text run,
    // and every table cell is validated the same way.
    if (Empty()) {
        AddBare()->AppendPlainText(UString());
        return;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        if (item->IsPara()) {
            auto* para = static_cast<TDvkLogPara*>(item);
            if (para->Count() == 0) para->AppendPlainText(UString());
            continue;
        }
        auto* table = static_cast<TDvkTable*>(item);
        for (int32_t r = 0; r < table->Count(); ++r) {
            TDvkTableRow* row = table->GetRows(r);
            for (int32_t c = 0; c < row->Count(); ++c)
                row->GetCells(c)->Paras().Validate();
        }
    }
}

void TDvkLogParas::CombineCharRuns() {
    for (int32_t i = 0; i < Count(); ++i)
        ItemAt(i)->CombineCharRuns();
}

void TDvkLogParas::CombineCharRuns(int32_t AIndex1, int32_t AIndex2) {
    // Both ends are included and clamped to the list. For example, (-2, 1) combines items 0 and 1.
    for (int32_t i = std::max(AIndex1, 0); i <= AIndex2 && i < Count(); ++i)
        ItemAt(i)->CombineCharRuns();
}

// Empty format bags are removed from every run, paragraph by paragraph and recursively through
// table cells.
void TDvkLogParas::CompactCHPXPAPX() {
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        if (item->IsPara()) {
            TDvkCharRuns& runs = static_cast<TDvkLogPara*>(item)->Runs();
            for (int32_t k = 0; k < runs.Count(); ++k)
                runs.GetItems(k)->DeleteCHPXIfEmpty();
            continue;
        }
        auto* table = static_cast<TDvkTable*>(item);
        for (int32_t r = 0; r < table->Count(); ++r) {
            TDvkTableRow* row = table->GetRows(r);
            for (int32_t c = 0; c < row->Count(); ++c)
                row->GetCells(c)->Paras().CompactCHPXPAPX();
        }
    }
}

void TDvkLogParas::SetEmpty() {
    Clear();
    AppendPara(UString());
}

void TDvkLogParas::SetEmptyKeepStyles() {
    // An empty list, or one that starts with a table, is simply emptied.
    if (Empty() || ItemAt(0)->IsTable()) {
        SetEmpty();
        return;
    }
    // Items after the first are deleted from the end. The first paragraph keeps its paragraph
    // format.
    for (int32_t i = Count() - 1; i >= 1; --i)
        Delete(i);
    auto* para = static_cast<TDvkLogPara*>(ItemAt(0));
    std::unique_ptr<TDvkCHPX> copy;
    // The first run's character bag is copied before ClearText, so the empty text keeps that run's
    // formatting.
    if (para->CRFirst() && para->CRFirst()->CHPX()) {
        copy = std::make_unique<TDvkCHPX>(para->CRFirst()->CHPX()->CHP());
        copy->Assign(para->CRFirst()->CHPX(), nullptr);
    }
    para->ClearText();
    para->AppendPlainText(copy.get(), UString());
}

void TDvkLogParas::Clear() {
    // Clearing inside BeginUpdate/EndUpdate keeps the update open.
    const bool updating = Updating();
    SetUpdating(true);
    TDvkIndexObjectList::Clear();
    SetUpdating(updating);
}

void TDvkLogParas::Delete(int32_t AIndex) {
    TDvkLogParaItem* item = GetItems(AIndex);
    if (item->IsPara()) {
        auto* para = static_cast<TDvkLogPara*>(item);
        // Section properties of a deleted paragraph move to the next item when it is a paragraph
        // without its own. Otherwise they go with the deleted paragraph.
        if (para->SEP() && AIndex + 1 < Count() && ItemAt(AIndex + 1)->IsPara()) {
            auto* next = static_cast<TDvkLogPara*>(ItemAt(AIndex + 1));
            if (!next->SEP()) next->AddSEP(nullptr, para->TakeSEP(), 0);
        }
    }
    TDvkIndexObjectList::Delete(AIndex);
}

void TDvkLogParas::Notify(TDvkIndexObject* AItem, int32_t APos, TDvkListNotification AAction) {
    // Every change the base list reports also tells the root manager, after the base has handled
    // it.
    TDvkIndexObjectList::Notify(AItem, APos, AAction);
    if (FRootManager) FRootManager->StructureChanged();
}

std::unique_ptr<TDvkLogParaItem> TDvkLogParas::ExtractItem(int32_t AIndex) {
    GetItems(AIndex); // index error outside the list
    // Ownership passes to the caller.
    return std::unique_ptr<TDvkLogParaItem>(static_cast<TDvkLogParaItem*>(Extract(AIndex).release()));
}

void TDvkLogParas::MakeDirty(TDvkLogPara* APara1, TDvkLogPara* APara2) {
    if (!APara1 || !APara2) return;
    // Both paragraphs must be items of this list, because their indices are used directly. Tables
    // in the range are skipped.
    for (int32_t i = APara1->Index(); i <= APara2->Index() && i < Count(); ++i)
        if (ItemAt(i)->IsPara()) ReportDirty(static_cast<TDvkLogPara*>(ItemAt(i)));
}

void TDvkLogParas::ClearRows() {
    // Each item clears its own rows; tables handle their cells.
    for (int32_t i = 0; i < Count(); ++i)
        ItemAt(i)->ClearRows();
}

void TDvkLogParas::FormatAll(const TDvkCHPX* ACHPX) {
    for (int32_t i = 0; i < Count(); ++i)
        ItemAt(i)->FormatAll(ACHPX);
}

void TDvkLogParas::ApplyRevision(const TDvkRevisionData* ARevision) {
    // The revision is passed to every item; tables pass it on through their cells.
    for (int32_t i = 0; i < Count(); ++i)
        ItemAt(i)->ApplyRevision(ARevision);
}

void TDvkLogParas::ApplyParaFormat(const TDvkPAPX* APAPX, TDvkLogPara* APara1, TDvkLogPara* APara2) {
    // Nothing happens if any argument is null. APAPX is merged into each paragraph in the
    // inclusive range, and tables are skipped.
    if (!APAPX || !APara1 || !APara2) return;
    for (int32_t i = APara1->Index(); i <= APara2->Index() && i < Count(); ++i)
        if (ItemAt(i)->IsPara()) static_cast<TDvkLogPara*>(ItemAt(i))->AddPAPX()->Merge(APAPX);
}
