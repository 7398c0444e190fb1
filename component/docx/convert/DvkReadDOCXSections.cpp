// Section properties, and the header and footer sub-documents their references name.
#include "component/docx/convert/DvkReadDOCX.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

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

constexpr std::pair<TST_SectionMark, TDvkSEPType> kSectionTypes[] = {
    {TST_SectionMark::stsmNextPage, TDvkSEPType::astNextPage},
    {TST_SectionMark::stsmNextColumn, TDvkSEPType::astNextColumn},
    {TST_SectionMark::stsmContinuous, TDvkSEPType::astContinous},
    {TST_SectionMark::stsmEvenPage, TDvkSEPType::astEvenPage},
    {TST_SectionMark::stsmOddPage, TDvkSEPType::astOddPage},
};

enum : uint8_t { kDefaultSlot = 0, kFirstSlot = 1, kEvenSlot = 2 };

// Without w:evenAndOddHeaders every header goes to the default slot; with it, the reference's type decides.
uint8_t SlotOf(const TDvkDOP& ADOP, TST_HdrFtr AType) {
    if (ADOP.FDefaultHdrsFtrs) return kDefaultSlot;
    if (AType == TST_HdrFtr::sthfEven) return kEvenSlot;
    if (AType == TST_HdrFtr::sthfFirst) return kFirstSlot;
    return kDefaultSlot;
}

TDvkLogDocEditor* AddSlot(TDvkHeadersFooters& ASet, uint8_t ASlot) {
    if (ASlot == kEvenSlot) return ASet.AddEven();
    if (ASlot == kFirstSlot) return ASet.AddFirst();
    return ASet.AddDefault();
}

void DeleteSlot(TDvkHeadersFooters& ASet, uint8_t ASlot) {
    if (ASlot == kEvenSlot) ASet.DeleteEven();
    if (ASlot == kFirstSlot) ASet.DeleteFirst();
    if (ASlot == kDefaultSlot) ASet.DeleteDefault();
}

} // namespace

void TDvkReadDOCX::ReadSectPr(const TCT_SectPr& ASectPr, TDvkSEP& ASEP) {
    const TEG_SectPrContents& contents = ASectPr.FEG_SectPrContents;
    if (contents.FType)
        for (const auto& [mark, type] : kSectionTypes)
            if (mark == contents.FType->FVal) ASEP.SetType(type);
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
            NoteHeaderFooter(true, *ref);
    if (refs.FFooterReferenceXpgList)
        for (const auto& ref : *refs.FFooterReferenceXpgList)
            NoteHeaderFooter(false, *ref);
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

void TDvkReadDOCX::NoteHeaderFooter(bool AIsHeader, const TCT_HdrFtrRef& ARef) {
    if (FDoc->IsMain()) FHdrFtrRefs.push_back({AIsHeader, SlotOf(*FDoc->DOP(), ARef.FType), ARef.FId});
}

// A later reference to a slot replaces an earlier one, unless its part is missing, damaged or empty: the
// final section's references count first, then the section breaks of the body in order. So each slot is
// filled from its last reference whose part gives content, and the walk from the last reference back reads
// no part twice for nothing, however often a document refers to it. A section break inside a header or
// footer names no header of the document: what such breaks note while the parts are read is dropped, and
// the walk goes over a list of its own, which reading a part cannot grow.
void TDvkReadDOCX::ReadHeadersFooters() {
    const std::vector<THdrFtrRef> refs = std::exchange(FHdrFtrRefs, {});
    std::unordered_set<UString> givesNothing;
    for (const bool isHeader : {true, false})
        for (const uint8_t slot : {kDefaultSlot, kFirstSlot, kEvenSlot})
            for (auto ref = refs.rbegin(); ref != refs.rend(); ++ref) {
                if (ref->FIsHeader != isHeader || ref->FSlot != slot) continue;
                const UString part = FManager->PartNameOf(ref->FRId);
                if (part.empty() || givesNothing.count(part)) continue;
                if (ReadHeaderFooter(isHeader, slot, ref->FRId)) break;
                givesNothing.insert(part);
            }
    FHdrFtrRefs.clear();
}

// Fills the slot from the part when the part has content; false when it has none or cannot be read.
bool TDvkReadDOCX::ReadHeaderFooter(bool AIsHeader, uint8_t ASlot, const UString& ARId) {
    TDvkHeadersFooters& set = AIsHeader ? *FDoc->Headers() : *FDoc->Footers();
    bool filled = false;
    ReadPartOrSkip((AIsHeader ? u"header \"" : u"footer \"") + ARId + u"\"",
                   [&] {
                       std::unique_ptr<TDocxDocument> part =
                           AIsHeader ? FManager->ReadHeader(ARId) : FManager->ReadFooter(ARId);
                       TCT_Body* body = part ? part->Body() : nullptr;
                       if (!body || !HasBodyContent(*body)) return;
                       TDvkLogDocEditor* target = AddSlot(set, ASlot);
                       filled = true;
                       // Its pictures resolve against the part's own relationships.
                       FManager->SaveCurrOPCItem();
                       target->Paras().Clear();
                       ReadSubDocument(*target, body->FBlockContents);
                       FManager->ClearCurrOPCItem();
                   },
                   [&] {
                       FManager->ClearCurrOPCItem();
                       if (filled) DeleteSlot(set, ASlot);
                       filled = false;
                   });
    return filled;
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
