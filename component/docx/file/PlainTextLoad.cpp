#include "component/docx/file/PlainTextLoad.h"

#include <cstdint>

#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkAnsiText.h"
#include "component/model/flow/DvkFileTextSplit.h"
#include "component/model/flow/DvkLogDocument.h"

namespace {

// What each kind of object takes in the model, measured on large texts with room to spare: a paragraph
// of one run, a further run (after a tab, and the tab's own), a character of a run (its string grows into
// room of its own), and a code unit of the text decoded from the file, held while the paragraphs are made.
constexpr uint64_t kParaCost = 384;
constexpr uint64_t kRunCost = 160;
constexpr uint64_t kCharCost = 4;
constexpr uint64_t kDecodedCost = sizeof(char16_t);

// Counts what the file text's rule makes of a text.
struct TCostCounter {
    uint64_t Paras = 1, Tabs = 0, Chars = 0;
    void Char(char16_t) { ++Chars; }
    void Tab() { ++Tabs; }
    void Break() { ++Paras; }
};

} // namespace

uint64_t PlainTextCost(UStringView AText) {
    TCostCounter counter;
    SplitFileText(AText, counter);
    return counter.Paras * kParaCost + 2 * counter.Tabs * kRunCost + counter.Chars * kCharCost;
}

void LoadPlainText(TDvkLogDocEditor& ADoc, TXpgStream& AStream, TLoadBudget& ABudget) {
    UString text;
    {
        const TXpgBuffer bytes = XpgReadBuffer(AStream, ABudget.Limit() - ABudget.Spent());
        ABudget.Spend(bytes.Size());
        // The decoded copy is spent at its largest before it is made; the file's bytes go once it is.
        ABudget.Spend(PlainTextUnitsAtMost(bytes.View()) * kDecodedCost);
        text = DecodePlainTextBytes(bytes.View());
    }
    ABudget.Spend(PlainTextCost(text));
    ADoc.Clear();
    ADoc.BeginUpdate();
    try {
        ADoc.SetFileText(text);
    } catch (...) {
        ADoc.EndUpdate();
        throw;
    }
    ADoc.EndUpdate();
}
