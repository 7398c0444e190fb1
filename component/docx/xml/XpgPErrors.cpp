#include "component/docx/xml/XpgPErrors.h"

#include "component/docx/xml/XpgConvert.h"

void TXpgPErrors::Error(TXpgErrorMsg AMsg, const UString& AArgs, int ARow) {
    const UString kind = AMsg == xemUnknownAttribute ? u"Unknown Attribute \"" : u"Unknown Element \"";
    fErrorText = u"Row " + XpgIntToStr(ARow) + u": " + kind + AArgs + u"\"";
    if (fErrorEvent) fErrorEvent(*this);
}

void TXpgPErrors::Error(TXpgErrorMsg AMsg, std::string_view AArgsLatin1, int ARow) {
    Error(AMsg, XpgLatin1ToString(AArgsLatin1), ARow);
}
