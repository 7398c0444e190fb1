// libFuzzer target: the whole .docx load (package, binding, conversion into the model) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "component/docx/file/DocxFile.h"
#include "component/docx/xml/XpgStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        TDocxFileVcl file;
        TXpgMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
        file.LoadFromStream(stream, TDvkFileType::aftDOCX);
    } catch (const std::exception&) {
        // a clear error is the expected end of a broken document; the sanitizers watch the rest
    }
    return 0;
}
