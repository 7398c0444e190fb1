// Loads RTF text through the reader and reads back what the word count sees.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "component/common/Exceptions.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/rtf/DvkReadRTF.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/ErrorMessage.h"

namespace qs_rtf_test {

using qs_test::ItemTexts;
using qs_test::Para;
using qs_test::SeenText;
using qs_test::TLoaded;

inline std::unique_ptr<TLoaded> LoadRtf(std::string_view ABytes) {
    auto loaded = std::make_unique<TLoaded>();
    TDvkReadRTF reader(&loaded->Doc);
    reader.LoadFromBytes(ABytes, nullptr);
    return loaded;
}

using qs_test::MessageOf;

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
