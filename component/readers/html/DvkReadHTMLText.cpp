// The HTML reader's pending text, runs and paragraphs.
#include "component/docx/css/DvkCSSParser.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/html/DvkHtmlDOM.h"
#include "component/readers/html/DvkHtmlValues.h"
#include "component/readers/html/DvkReadHTML.h"

using enum TDvxCSSProp;
using enum TDvxCSSValue;

namespace {

bool IsSpaceOrBreak(char16_t AChar) {
    return IsHtmlSpace(AChar);
}

// The text shown so far in the paragraph is empty or ends in white space (a line break included).
bool EndsInSpace(const TDvkLogPara& APara) {
    for (int32_t i = APara.Count() - 1; i >= 0; --i) {
        const TDvkCharRun& run = *APara.GetItems(i);
        // Only the last character is looked at: a run's text, however long, is not copied.
        if (IsTextLikeType(run.Type_())) {
            if (!run.RawText().empty()) return IsSpaceOrBreak(run.RawText().back());
            continue;
        }
        const UString text = run.GetPlainText(); // a tab or a line break at most
        if (!text.empty()) return IsSpaceOrBreak(text.back());
    }
    return true;
}

} // namespace

void TDvkReadHTML::Push() {
    FCHPXStack.Push(*FCurrCHPX);
    FPAPXStack.Push(*FCurrPAPX);
    FBrdrsStack.Push(FCurrBrdrs);
}

void TDvkReadHTML::Pop() {
    FCHPXStack.Pop(*FCurrCHPX);
    FPAPXStack.Pop(*FCurrPAPX);
    FBrdrsStack.Pop(FCurrBrdrs);
}

void TDvkReadHTML::ElementStart(TXpgHtmlDOMNode& ANode, bool ANewPara) {
    ComputeCSS(ANode);
    StartContent(ANode, ANewPara);
}

void TDvkReadHTML::StartContent(TXpgHtmlDOMNode& ANode, bool ANewPara) {
    const TDvxCSSPropValue* display = Css(dvxcpDISPLAY);
    const bool blockSpan = ANode.Is(TDvkHTagId::dvxtSPAN) && display &&
                           (display->ValUnit == dvxcvBLOCK || display->ValUnit == dvxcvINLINE_BLOCK);
    if (ANewPara || blockSpan || (FAddParaOnCR && !ANode.ContentIsWhitespaceOrCRLF())) NewPara();
    if (FFirstLetter && !ANode.FContent.empty() && !FRawMode) {
        // The first letter gets the rule's formatting on top of the element's.
        Push();
        TPropValues values{};
        for (int i = 0; i < FFirstLetter->Props().Count(); ++i) {
            const TDvxCSSPropValue& value = FFirstLetter->Props().GetItems(i);
            values[static_cast<size_t>(value.PropId)] = &value;
        }
        ApplyValues(ANode, values);
        FCurrText += ANode.FContent.substr(0, 1);
        FlushText();
        Pop();
        ANode.FContent.erase(0, 1);
    }
    TakeContent(ANode);
}

void TDvkReadHTML::TakeContent(TXpgHtmlDOMNode& ANode) {
    if (FCurrText.empty())
        FCurrText.swap(ANode.FContent);
    else
        FCurrText += ANode.FContent;
    UString().swap(ANode.FContent);
    FlushText();
}

TDvkLogParas& TDvkReadHTML::Target() {
    TDvkTable* table = FTableStack.Peek();
    if (!table) return *FParas;
    if (table->Count() == 0) table->Add();
    TDvkTableRow* row = table->LastRow();
    if (row->Count() == 0) row->Add();
    return row->Last()->Paras();
}

TDvkLogPara& TDvkReadHTML::NewPara() {
    const bool inTable = FTableStack.Count() > 0;
    TDvkLogPara* para = Target().AppendPara();
    // The list may have inherited the previous paragraph's properties and numbered the new one: the
    // properties are the current ones, the numbering stays.
    TDvkPAPX* papx = para->AddPAPX();
    TDvkPropRefObj* numbering = papx->NumberingRef();
    papx->Assign(FCurrPAPX.get(), FDoc->Styles());
    if (numbering) papx->SetNumbering(numbering);
    para->SetPilcrow(true);
    if (!inTable && FCurrBrdrs.Assigned()) para->AddPAPX()->Assign(FCurrBrdrs);
    FAddParaOnCR = false;
    return *para;
}

TDvkLogPara& TDvkReadHTML::CurrPara() {
    TDvkLogParas& target = Target();
    if (target.Count() > 0 && target.LastItem()->IsPara())
        return *static_cast<TDvkLogPara*>(target.LastItem());
    return NewPara();
}

void TDvkReadHTML::FlushText() {
    if (FCurrText.empty()) return;
    if (FRawMode) {
        FlushRawText();
        return;
    }
    // The text goes on in place, from the pending text to the run, so a long text is never copied.
    CollapseHtmlSpace(FCurrText);
    if (FCurrText == u" ") return; // white space alone waits for the text it stands before
    // The run keeps the text: the room of the white space folded away goes.
    if (FCurrText.size() < FCurrText.capacity() / 2) FCurrText.shrink_to_fit();
    UString text = std::move(FCurrText);
    FCurrText.clear();
    DecodeHtmlReferences(text);
    TDvkLogPara& para = CurrPara();
    if (!text.empty() && text[0] == u' ' && EndsInSpace(para)) text.erase(0, 1);
    if (!text.empty()) AppendRun(para, std::move(text));
}

// Inside pre every line is kept as written; each line feed becomes a line break.
void TDvkReadHTML::FlushRawText() {
    UString text = std::move(FCurrText);
    FCurrText.clear();
    DecodeHtmlReferences(text);
    std::erase(text, u'\r');
    TDvkLogPara& para = CurrPara();
    size_t from = 0;
    for (;;) {
        const size_t feed = text.find(u'\n', from);
        const UStringView line =
            UStringView(text).substr(from, feed == UString::npos ? UString::npos : feed - from);
        if (!line.empty()) AppendRun(para, UString(line));
        if (feed == UString::npos) break;
        para.Runs().AddBreak(TDvkCharRunBreakType::acrbtLineBreak);
        from = feed + 1;
    }
}

void TDvkReadHTML::AppendRun(TDvkLogPara& APara, UString AText) {
    const TDvkCHPX* chpx = FCurrCHPX->Count() > 0 ? FCurrCHPX.get() : nullptr;
    if (FCurrURL.empty()) {
        APara.Runs().Add(chpx)->SetRawText(std::move(AText));
        return;
    }
    if (!FCurrLink) {
        // "#name" links to a bookmark of this document; any other target is kept as written.
        const bool bookmark = FCurrURL[0] == u'#';
        FCurrLink =
            FDoc->Hyperlinks()->Add(bookmark ? FCurrURL.substr(1) : FCurrURL,
                                    bookmark ? TDvkHyperlinkType::ahtBookmark : TDvkHyperlinkType::ahtURL);
    }
    APara.Runs().AddHyperlink(chpx, FCurrLink)->SetRawText(std::move(AText));
}
