#include "component/docx/xml/XpgPErrors.h"

#include "component/common/KeptNames.h"
#include "component/docx/xml/XpgConvert.h"

// A report quotes what it names (an element, an attribute and its value) as far as a name is kept: a
// value of any length makes a message of a few lines, and the list of messages stays small.

void TXpgPErrors::Error(TXpgErrorMsg AMsg, const UString& AArgs, int ARow) {
    fMsg = AMsg;
    fArgs = TKeptNames::Cut(AArgs);
    fArgsWide = true;
    fRow = ARow;
    fTextValid = false;
    if (fErrorEvent) fErrorEvent(*this);
}

void TXpgPErrors::Error(TXpgErrorMsg AMsg, std::string_view AArgsLatin1, int ARow) {
    fMsg = AMsg;
    fArgsLatin1.assign(AArgsLatin1.substr(0, TKeptNames::kMaxName)); // one byte a character
    fArgsWide = false;
    fRow = ARow;
    fTextValid = false;
    if (fErrorEvent) fErrorEvent(*this);
}

const UString& TXpgPErrors::ErrorText() const {
    if (fTextValid) return fErrorText;
    UString kind;
    switch (fMsg) {
    case xemUnknownAttribute:
        kind = u"Unknown Attribute \"";
        break;
    case xemUnknownElement:
        kind = u"Unknown Element \"";
        break;
    case xemInvalidValue:
        kind = u"Invalid value \"";
        break;
    }
    fErrorText = u"Row " + XpgIntToStr(fRow) + u": " + kind +
                 (fArgsWide ? fArgs : XpgLatin1ToString(fArgsLatin1)) + u"\"";
    fTextValid = true;
    return fErrorText;
}
