// libFuzzer target: the HTML DOM and reader (tree building, style sheets, tables, lists, text) on
// arbitrary bytes, read through the document component as an .html file is.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkLogDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        TDocxFileVcl file;
        TXpgMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
        file.LoadFromStream(stream, TDvkFileType::aftHTML);
        // The count walks everything the reader built.
        CountParasWords(file.Editor()->Paras());
    } catch (const std::exception&) {
        // a clear error is an accepted end; the sanitizers watch the rest
    }
    return 0;
}
