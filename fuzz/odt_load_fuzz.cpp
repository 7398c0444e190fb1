// libFuzzer target: the whole .odt load (package, content.xml, conversion into the model) on arbitrary
// bytes. Input that is not a zip archive becomes the content.xml of a small package, so mutations reach
// the XML and the conversion instead of ending at the archive's checks.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "component/docx/file/DocxFile.h"
#include "component/docx/xml/XpgStream.h"
#include "tests/docx/xml/ZipTestBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.starts_with("PK")) bytes = ziptest::Build({{"content.xml", bytes, 0}});
    try {
        TDocxFileVcl file;
        TXpgMemoryStream stream(std::move(bytes));
        file.LoadFromStream(stream, TDvkFileType::aftODT);
    } catch (const std::exception&) {
        // a clear error is the expected end of a broken document; the sanitizers watch the rest
    }
    return 0;
}
