// Reads small HTML texts the way the program reads .html files, and shows what the word count sees.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "tests/docx/convert/ConvertTestUtil.h"

namespace qs_test {

inline std::unique_ptr<TDocxFileVcl> ReadHtml(std::string_view AHtml) {
    auto file = std::make_unique<TDocxFileVcl>();
    TXpgMemoryStream stream{std::string(AHtml)};
    file->LoadFromStream(stream, TDvkFileType::aftHTML);
    return file;
}

// One entry per body item, as the word count sees it.
inline std::vector<std::string> BodyTexts(std::string_view AHtml) {
    return ItemTexts(*ReadHtml(AHtml)->Editor());
}

inline int64_t BodyWords(std::string_view AHtml) {
    return CountParasWords(ReadHtml(AHtml)->Editor()->Paras());
}

// The first run of a paragraph whose text holds AText.
inline const TDvkCharRun* RunWithText(const TDvkLogPara& APara, UStringView AText) {
    for (int32_t i = 0; i < APara.Count(); ++i)
        if (APara.GetItems(i)->RawText().find(AText) != UString::npos) return APara.GetItems(i);
    return nullptr;
}

} // namespace qs_test
