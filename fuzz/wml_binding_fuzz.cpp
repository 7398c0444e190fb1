// libFuzzer target: the WordprocessingML binding (dispatcher and class tables) on arbitrary bytes,
// read as a main document part, a styles part and a numbering part.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "component/common/Exceptions.h"
#include "component/docx/wml/WmlBinding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        TDocxDocument document;
        document.LoadFromBytes(bytes);
    } catch (const Exception&) {
    }
    try {
        TDocxStyles styles;
        styles.LoadFromBytes(bytes);
    } catch (const Exception&) {
    }
    try {
        TDocxNumbering numbering;
        numbering.LoadFromBytes(bytes);
    } catch (const Exception&) {
    }
    return 0;
}
