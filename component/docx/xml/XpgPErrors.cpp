#include "component/docx/xml/XpgPErrors.h"

#include "component/docx/xml/XpgConvert.h"

void TXpgPErrors::Error(TXpgErrorMsg AMsg, const UString& AArgs, int ARow) {
    UString kind;
    switch (AMsg) {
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
    fErrorText = u"Row " + XpgIntToStr(ARow) + u": " + kind + AArgs + u"\"";
    if (fErrorEvent) fErrorEvent(*this);
}

void TXpgPErrors::Error(TXpgErrorMsg AMsg, std::string_view AArgsLatin1, int ARow) {
    Error(AMsg, XpgLatin1ToString(AArgsLatin1), ARow);
}
