// libFuzzer target: the RTF reader on arbitrary bytes, and the word count of what it built.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "component/docx/file/DocxWords.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/readers/rtf/DvkReadRTF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDvkErrorManager errors;
    TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, &errors, nullptr);
    try {
        TDvkReadRTF reader(&doc);
        reader.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), nullptr);
    } catch (const std::exception&) {
        // a clear error is the expected end of a broken document; what was read stays and is counted
    }
    (void)CountParasWords(doc.Paras());
    return 0;
}
