// The style sheet a new document component starts with, as the text of a WordprocessingML styles part.
#pragma once

#include <string_view>

// UTF-8 text of a w:styles element; the conversion's style mapping turns it into 22 model styles.
std::string_view BuiltInStylesXml();
