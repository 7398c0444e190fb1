#include "component/docx/xml/XpgPErrors.h"

#include "component/docx/xml/XpgConvert.h"

void TXpgPErrors::Error(TXpgErrorMsg AMsg, const UString& AArgs, int ARow) {
    fMsg = AMsg;
    fArgs = AArgs;
    fArgsWide = true;
    fRow = ARow;
    fTextValid = false;
    if (fErrorEvent) fErrorEvent(*this);
}

void TXpgPErrors::Error(TXpgErrorMsg AMsg, std::string_view AArgsLatin1, int ARow) {
    fMsg = AMsg;
    fArgsLatin1.assign(AArgsLatin1);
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
