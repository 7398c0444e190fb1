// Text of plain-text files: the bytes are UTF-16 when they start with its byte-order mark (either order),
// UTF-8 when they start with its byte-order mark or are valid UTF-8, and Windows-1252 otherwise.
#pragma once

#include <string>
#include <string_view>

#include "component/common/UString.h"

UString DecodePlainTextBytes(std::string_view ABytes);
// The most UTF-16 code units DecodePlainTextBytes makes of ABytes, known before it decodes them.
size_t PlainTextUnitsAtMost(std::string_view ABytes);
UString DecodeWindows1252(std::string_view ABytes);
// Characters Windows-1252 cannot show become '?'.
std::string EncodeWindows1252(UStringView AText);
