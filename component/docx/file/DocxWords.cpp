#include "component/docx/file/DocxWords.h"

#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

// Deleted and moved-away text stays in the model but no reader sees it.
bool IsRemoved(const TDvkCharRun& aRun) {
    const TDvkRevisionData* revision = aRun.Revision();
    return revision && IsRemovedRevision(revision->RevType());
}

} // namespace

int32_t CountWords(UStringView aText) {
    uint32_t words = 0;
    bool inWord = false;
    for (const char16_t c : aText) {
        if (IsWordSeparator(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return static_cast<int32_t>(words);
}

UString VisibleParaText(const TDvkLogPara& aPara) {
    UString text;
    const int32_t count = aPara.Count();
    for (int32_t i = 0; i < count; ++i) {
        const TDvkCharRun& run = *aPara.GetItems(i);
        if (IsRemoved(run)) continue;
        if (run.Type_() == TDvkCharRunType::acrtText)
            text += run.RawText();
        else
            text += run.GetPlainText();
    }
    return text;
}

UString VisibleTableText(const TDvkTable& aTable) {
    UString text;
    const int32_t rows = aTable.Count();
    for (int32_t r = 0; r < rows; ++r) {
        const TDvkTableRow& row = *aTable.GetRows(r);
        const int32_t cells = row.Count();
        for (int32_t c = 0; c < cells; ++c) {
            const UString cell = VisibleParasText(row.GetCells(c)->Paras());
            if (cell.empty()) continue;
            if (!text.empty()) text += u' ';
            text += cell;
        }
    }
    return text;
}

UString VisibleParasText(const TDvkLogParas& aParas) {
    UString text;
    const int32_t count = aParas.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) text += u"\r\n";
        text += VisibleItemText(*aParas.GetItems(i));
    }
    return text;
}

UString VisibleItemText(const TDvkLogParaItem& aItem) {
    if (aItem.IsTable()) return VisibleTableText(static_cast<const TDvkTable&>(aItem));
    return VisibleParaText(static_cast<const TDvkLogPara&>(aItem));
}

int32_t CountItemWords(const TDvkLogParaItem& aItem) {
    return CountWords(VisibleItemText(aItem));
}

int64_t CountParasWords(const TDvkLogParas& aParas) {
    int64_t words = 0;
    const int32_t count = aParas.Count();
    for (int32_t i = 0; i < count; ++i)
        words += CountItemWords(*aParas.GetItems(i));
    return words;
}
