// libFuzzer target: the zip reader and the package container on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/common/Exceptions.h"
#include "component/docx/package/OpcContainer.h"
#include "component/docx/xml/zip/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Small limits keep a fuzzed bomb from spending the run on inflation.
    zip::ZipLimits limits;
    limits.MaxMemberSize = 4 << 20;
    limits.MaxTotalSize = 8 << 20;
    try {
        zip::ZipArchive zip(limits);
        zip.Open(bytes);
        for (size_t i = 0; i < zip.Count() && i < 64; ++i) {
            try {
                (void)zip.Extract(i);
            } catch (const Exception&) {
            }
        }
    } catch (const Exception&) {
    }
    try {
        TOPC_DOCX opc;
        TXpgMemoryStream stream(bytes);
        opc.OpenRead(stream);
        (void)opc.ReadStyles();
        (void)opc.ReadHeader(u"rId1");
        opc.ReadHeaderFooterImages();
    } catch (const Exception&) {
    }
    return 0;
}
