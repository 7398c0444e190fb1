// Section properties, and the header and footer sub-documents their references name.
#include "component/docx/convert/DvkReadDOCX.h"

#include <algorithm>

#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlBinding.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"

namespace {

// More columns than a page can show are never laid out.
constexpr int32_t kMaxColumns = 45;

bool IsSet(int32_t AValue) {
    return AValue != kXpgUnsetInt;
}

// A length in twentieths of a point, when the attribute was given.
void SetPoints(int32_t ATwips, TDvkSEP& ASEP, void (TDvkSEP::*ASetter)(double)) {
    if (IsSet(ATwips)) (ASEP.*ASetter)(ATwips / 20.0);
}

bool SectionTypeOf(TST_SectionMark AMark, TDvkSEPType& AType) {
    switch (AMark) {
    case TST_SectionMark::stsmNextPage:
        AType = TDvkSEPType::astNextPage;
        return true;
    case TST_SectionMark::stsmNextColumn:
        AType = TDvkSEPType::astNextColumn;
        return true;
    case TST_SectionMark::stsmContinuous:
        AType = TDvkSEPType::astContinous;
        return true;
    case TST_SectionMark::stsmEvenPage:
        AType = TDvkSEPType::astEvenPage;
        return true;
    case TST_SectionMark::stsmOddPage:
        AType = TDvkSEPType::astOddPage;
        return true;
    default:
        return false;
    }
}

// Without w:evenAndOddHeaders every header goes to the default slot; with it, the reference's type decides.
TDvkLogDocEditor* TargetOf(TDvkHeadersFooters& ASet, const TDvkDOP& ADOP, TST_HdrFtr AType) {
    if (ADOP.FDefaultHdrsFtrs) return ASet.AddDefault();
    if (AType == TST_HdrFtr::sthfEven) return ASet.AddEven();
    if (AType == TST_HdrFtr::sthfFirst) return ASet.AddFirst();
    return ASet.AddDefault();
}

void DeleteSlot(TDvkHeadersFooters& ASet, const TDvkLogDocEditor* ATarget) {
    if (ATarget == ASet.Default_()) ASet.DeleteDefault();
    if (ATarget == ASet.First()) ASet.DeleteFirst();
    if (ATarget == ASet.Even()) ASet.DeleteEven();
}

} // namespace

void TDvkReadDOCX::ReadSectPr(const TCT_SectPr& ASectPr, TDvkSEP& ASEP) {
    const TEG_SectPrContents& contents = ASectPr.FEG_SectPrContents;
    TDvkSEPType type = TDvkSEPType::astUndefined;
    if (contents.FType && SectionTypeOf(contents.FType->FVal, type)) ASEP.SetType(type);
    if (const TCT_PageSz* size = contents.FPgSz.get()) {
        if (IsSet(size->FCode)) ASEP.SetPageCode(size->FCode);
        SetPoints(size->FW, ASEP, &TDvkSEP::SetPageWidth);
        SetPoints(size->FH, ASEP, &TDvkSEP::SetPageHeight);
        ASEP.SetLandscape(size->FOrient == TST_PageOrientation::stpoLandscape);
    }
    if (const TCT_PageMar* margins = contents.FPgMar.get()) {
        SetPoints(margins->FLeft, ASEP, &TDvkSEP::SetMargLeft);
        SetPoints(margins->FTop, ASEP, &TDvkSEP::SetMargTop);
        SetPoints(margins->FRight, ASEP, &TDvkSEP::SetMargRight);
        SetPoints(margins->FBottom, ASEP, &TDvkSEP::SetMargBottom);
        SetPoints(margins->FHeader, ASEP, &TDvkSEP::SetMargHeader);
        SetPoints(margins->FFooter, ASEP, &TDvkSEP::SetMargFooter);
        SetPoints(margins->FGutter, ASEP, &TDvkSEP::SetGutter);
    }
    const TEG_HdrFtrReferences& refs = ASectPr.FEG_HdrFtrReferences;
    if (refs.FHeaderReferenceXpgList)
        for (const auto& ref : *refs.FHeaderReferenceXpgList)
            ReadHeaderFooter(true, *ref);
    if (refs.FFooterReferenceXpgList)
        for (const auto& ref : *refs.FFooterReferenceXpgList)
            ReadHeaderFooter(false, *ref);
    if (contents.FTitlePg && contents.FTitlePg->IsOn()) ASEP.SetTitlePg(true);
    ASEP.SetBiDi(contents.FBidi && contents.FBidi->IsOn());
    if (const TCT_Columns* cols = contents.FCols.get())
        ASEP.AddCols(std::clamp(cols->FNum, 1, kMaxColumns), cols->FSpace / 20.0);
}

// A section break: the paragraph ends a section whose properties fall back to the final section's.
void TDvkReadDOCX::ReadParagraphSection(const TCT_SectPr& ASectPr, TDvkLogPara& APara) {
    auto sep = std::make_unique<TDvkSEP>(FDoc->SEP(), FDoc->DOP());
    ReadSectPr(ASectPr, *sep);
    APara.AddSEP(nullptr, std::move(sep), TDvkSEPTypeCode(TDvkSEPType::astUndefined));
}

// A later reference of the same kind replaces an earlier one: the last section's headers are read before
// the body, so the sections met in the body have the last word.
void TDvkReadDOCX::ReadHeaderFooter(bool AIsHeader, const TCT_HdrFtrRef& ARef) {
    if (!FDoc->IsMain()) return;
    TDvkHeadersFooters& set = AIsHeader ? *FDoc->Headers() : *FDoc->Footers();
    TDvkLogDocEditor* target = nullptr;
    const UString id = ARef.FId;
    ReadPartOrSkip(
        AIsHeader ? u"header \"" + id + u"\"" : u"footer \"" + id + u"\"",
        [&] {
            std::unique_ptr<TDocxDocument> part =
                AIsHeader ? FManager->ReadHeader(id) : FManager->ReadFooter(id);
            TCT_Body* body = part ? part->Body() : nullptr;
            if (!body || !HasBodyContent(*body)) return;
            target = TargetOf(set, *FDoc->DOP(), ARef.FType);
            // Its pictures resolve against the part's own relationships.
            FManager->SaveCurrOPCItem();
            target->Paras().Clear();
            ReadSubDocument(*target, body->FBlockContents);
            FManager->ClearCurrOPCItem();
        },
        [&] {
            FManager->ClearCurrOPCItem();
            if (target) DeleteSlot(set, target);
        });
}

// A part of empty paragraphs makes no header or footer.
bool TDvkReadDOCX::HasBodyContent(const TCT_Body& ABody) {
    for (const auto& block : ABody.FBlockContents) {
        if (block && ((block->FP && block->FP->FEG_PContents.Count() > 0) || block->FTbl || block->FSdt ||
                      block->FCustomXml))
            return true;
    }
    return false;
}
