// Loads RTF text through the reader and reads back what the word count sees.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/common/Exceptions.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/rtf/DvkReadRTF.h"

namespace qs_rtf_test {

struct TRtfLoaded {
    TDvkErrorManager Errors;
    TDvkLogDocEditor Doc{TDvkLogDocType::aldtMain, &Errors, nullptr};
};

inline std::unique_ptr<TRtfLoaded> LoadRtf(std::string_view ABytes) {
    auto loaded = std::make_unique<TRtfLoaded>();
    TDvkReadRTF reader(&loaded->Doc);
    reader.LoadFromBytes(ABytes, nullptr);
    return loaded;
}

// The message of the exception AAction raises, or "(no error)".
inline std::string MessageOf(const std::function<void()>& AAction) {
    try {
        AAction();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no error)";
}

// The body as the word count sees it: items joined by CR LF.
inline std::string BodyText(const TDvkLogDocEditor& ADoc) {
    return ToUtf8(VisibleParasText(ADoc.Paras()));
}

inline std::vector<std::string> ItemTexts(const TDvkLogDocEditor& ADoc) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ADoc.Paras().Count(); ++i)
        texts.push_back(ToUtf8(VisibleItemText(*ADoc.Paras().GetItems(i))));
    return texts;
}

inline TDvkLogPara& ParaAt(const TDvkLogDocEditor& ADoc, int32_t AIndex) {
    return *ADoc.Paras().GetParas(AIndex);
}

inline TDvkTable& TableAt(const TDvkLogDocEditor& ADoc, int32_t AIndex) {
    return *ADoc.Paras().GetTables(AIndex);
}

// The first run of a paragraph whose text is AText, or nil.
inline TDvkCharRun* RunWithText(const TDvkLogPara& APara, const std::string& AText) {
    for (int32_t i = 0; i < APara.Count(); ++i)
        if (ToUtf8(APara.GetItems(i)->RawText()) == AText) return APara.GetItems(i);
    return nullptr;
}

} // namespace qs_rtf_test
