// Appends the pieces of one paragraph's text as runs. Neighbouring pieces of one text style and one link
// share a run (a link gives hyperlink runs); a tab and a line break are runs of their own; a paragraph
// left without runs gets one empty text run.
#pragma once

#include "component/common/UString.h"

class TDvkAutoTextStyle;
class TDvkHyperlink;
class TDvkLogPara;

class TOdtRunWriter {
public:
    explicit TOdtRunWriter(TDvkLogPara& APara) : FPara(APara) {}

    // AStyle and ALink may be nullptr. The text is taken over: the first text of a run is not copied.
    void Text(UString AText, const TDvkAutoTextStyle* AStyle, TDvkHyperlink* ALink);
    void Tab();
    void LineBreak();
    // Writes what is pending; once, at the end of the paragraph.
    void Finish();

private:
    void Flush();

    TDvkLogPara& FPara; // the paragraph being filled; outlives the writer
    UString FPending;
    const TDvkAutoTextStyle* FStyle = nullptr; // of FPending; styles live as long as the package's DOM
    TDvkHyperlink* FLink = nullptr;            // of FPending; owned by the document's hyperlink list
};
