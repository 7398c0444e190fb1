/*
 * Collects a paragraph's text pieces in FPending while their style and link stay the same. When
 * either changes, or a tab or line break comes, Flush writes the pending text as one run. Finish
 * must be called last.
 */
#include "component/readers/odt/OdtRunWriter.h"

#include <utility>

#include "component/model/core/DvkCHP.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/readers/odt/DvkOdtStyles.h"

namespace {

// The style's font name, colour and size where it sets them; a run it gives nothing keeps no bag.
void ApplyTextStyle(const TDvkAutoTextStyle& AStyle, TDvkCharRun& ARun) {
    // A colour of 0 and a size of 0 count as not set. A bag left with nothing set is deleted
    // again.
    TDvkCHPX* chpx = ARun.AddCHPX();
    if (const UString font = AStyle.FontName(); !font.empty()) chpx->SetFontName(font);
    if (const int32_t color = AStyle.Color(); color != 0) chpx->SetColor(static_cast<uint32_t>(color));
    if (const double size = AStyle.FontSize(); size != 0) chpx->SetSize(size);
    ARun.DeleteCHPXIfEmpty();
}

} // namespace

void TOdtRunWriter::Text(UString AText, const TDvkAutoTextStyle* AStyle, TDvkHyperlink* ALink) {
    // An empty piece returns before the style check, so it never splits a run.
    if (AText.empty()) return;
    // "a" and then "b", both with style S, give one run "ab". A following "c" with style T flushes
    // "ab" first.
    if (AStyle != FStyle || ALink != FLink) Flush();
    FStyle = AStyle;
    FLink = ALink;
    if (FPending.empty())
        FPending = std::move(AText);
    else
        FPending += AText;
}

void TOdtRunWriter::Tab() {
    Flush();
    FPara.Runs().AddTab();
}

void TOdtRunWriter::LineBreak() {
    Flush();
    FPara.Runs().AddBreak(TDvkCharRunBreakType::acrbtLineBreak);
}

void TOdtRunWriter::Finish() {
    Flush();
    // A paragraph still at a count of zero after the flush gets one empty text run.
    if (FPara.Count() == 0) FPara.Runs().Add();
}

void TOdtRunWriter::Flush() {
    if (FPending.empty()) return;
    TDvkCharRun* run = FLink ? FPara.Runs().AddHyperlink(nullptr, FLink) : FPara.Runs().Add();
    run->SetRawText(std::move(FPending));
    if (FStyle) ApplyTextStyle(*FStyle, *run);
    // Clearing leaves FPending empty after the move, so the next Text moves its string in instead
    // of appending.
    FPending.clear();
}
