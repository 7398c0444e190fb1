// libFuzzer target: the CSS parser on arbitrary bytes, as a style sheet and as a style attribute.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "component/docx/css/DvkCSSParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TDvxCSS css;
    TDvxCSSParser parser(&css);
    std::vector<UString> errors;
    parser.SetErrorList(&errors);
    parser.LoadFromBytes(bytes);
    std::vector<UString> dump;
    css.DEBUG_Dump(dump);
    const auto style = ParseInlineCSS(UString(bytes.begin(), bytes.end()));
    const TDvxCSSProperties& props = style->Props();
    (void)props.Width();
    (void)props.ZIndex();
    (void)props.MsoLeftPercent();
    (void)CSSValueToPoints(props.MarginLeft());
    style->DEBUG_Dump(dump, 0);
    return 0;
}
