// Loads hand-made packages through the conversion and reads back what the word count sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/docx/convert/DvkReadDOCX.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkTable.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace qs_test {

struct TLoaded {
    TDvkErrorManager Errors;
    TDvkLogDocEditor Doc{TDvkLogDocType::aldtMain, &Errors, nullptr};
};

inline std::unique_ptr<TLoaded> LoadPackage(const std::string& ABytes) {
    auto loaded = std::make_unique<TLoaded>();
    TXpgMemoryStream stream(ABytes);
    TDvkReadDOCX reader(&loaded->Doc);
    reader.LoadFromStream(stream);
    return loaded;
}

inline std::unique_ptr<TLoaded> LoadBody(const std::string& ABody) {
    DocxParts parts;
    parts.body = ABody;
    return LoadPackage(parts.Bytes());
}

inline bool IsRemoved(const TDvkCharRun& ARun) {
    return ARun.Revision() && IsRemovedRevision(ARun.Revision()->RevType());
}

// The text a reader sees in a paragraph: run plain texts without deleted and moved-away runs.
inline std::string SeenText(const TDvkLogPara& APara) {
    UString text;
    for (int32_t i = 0; i < APara.Count(); ++i)
        if (!IsRemoved(*APara.GetItems(i))) text += APara.GetItems(i)->GetPlainText();
    return ToUtf8(text);
}

std::string SeenText(const TDvkLogParas& AParas);

inline std::string SeenText(const TDvkTable& ATable) {
    std::string text;
    for (int32_t r = 0; r < ATable.Count(); ++r)
        for (int32_t c = 0; c < ATable.GetRows(r)->Count(); ++c) {
            const std::string cell = SeenText(ATable.GetRows(r)->GetCells(c)->Paras());
            if (cell.empty()) continue;
            if (!text.empty()) text += ' ';
            text += cell;
        }
    return text;
}

inline std::string ItemText(const TDvkLogParaItem& AItem) {
    return AItem.IsPara() ? SeenText(static_cast<const TDvkLogPara&>(AItem))
                          : SeenText(static_cast<const TDvkTable&>(AItem));
}

inline std::string SeenText(const TDvkLogParas& AParas) {
    std::string text;
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        if (i > 0) text += "\r\n";
        text += ItemText(*AParas.GetItems(i));
    }
    return text;
}

// One entry per body item, in order.
inline std::vector<std::string> ItemTexts(const TDvkLogDocEditor& ADoc) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ADoc.Paras().Count(); ++i)
        texts.push_back(ItemText(*ADoc.Paras().GetItems(i)));
    return texts;
}

inline TDvkLogPara& Para(const TDvkLogDocEditor& ADoc, int32_t AIndex) {
    return *ADoc.Paras().GetParas(AIndex);
}

// Paragraph XML helpers.
inline std::string P(const std::string& AInner) {
    return "<w:p>" + AInner + "</w:p>";
}
inline std::string R(const std::string& AText) {
    return "<w:r><w:t xml:space=\"preserve\">" + AText + "</w:t></w:r>";
}

} // namespace qs_test
