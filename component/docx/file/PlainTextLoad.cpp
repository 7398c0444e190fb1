#include "component/docx/file/PlainTextLoad.h"

#include <cstdint>

#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkLogDocument.h"

namespace {

// What each kind of object takes in the model, measured on large texts with room to spare: a paragraph
// of one run, a further run (after a tab, and the tab's own), a character of a run (its string grows into
// room of its own), and a character of the text decoded from the file, held while the paragraphs are made.
constexpr uint64_t kParaCost = 384;
constexpr uint64_t kRunCost = 160;
constexpr uint64_t kCharCost = 4;
constexpr uint64_t kDecodedCost = 2;

} // namespace

uint64_t PlainTextCost(std::string_view ABytes) {
    // As the file text is set: CR LF, a lone CR and a lone LF each end a paragraph; a tab adds a tab run
    // and starts a text run after it; other control characters are dropped.
    uint64_t paras = 1, tabs = 0, chars = 0;
    char previous = 0;
    for (const char c : ABytes) {
        if (c == '\r' || (c == '\n' && previous != '\r'))
            ++paras;
        else if (c == '\t')
            ++tabs;
        else if (static_cast<unsigned char>(c) >= 0x20)
            ++chars;
        previous = c;
    }
    return paras * kParaCost + 2 * tabs * kRunCost + chars * kCharCost + ABytes.size() * kDecodedCost;
}

void LoadPlainText(TDvkLogDocEditor& ADoc, TXpgStream& AStream, TLoadBudget& ABudget) {
    const TXpgBuffer bytes = XpgReadBuffer(AStream, ABudget.Limit() - ABudget.Spent());
    ABudget.Spend(bytes.Size());
    ABudget.Spend(PlainTextCost(bytes.View()));
    ADoc.Clear();
    ADoc.BeginUpdate();
    try {
        ADoc.SetFileTextAnsi(bytes.View());
    } catch (...) {
        ADoc.EndUpdate();
        throw;
    }
    ADoc.EndUpdate();
}
