/*
 * Keeps the styles of one sheet. Each style is owned by FItems in the order added and indexed
 * under its upper-cased id, so several styles may share an id and lookups return the first. Styles
 * point back to the sheet that made them and build their property bags over the sheet's master
 * CHP, PAP and TAP. Copying a style from another sheet goes through Assign and the kind's
 * AssignProps, which resolve based-on, next and link inside this sheet and add missing referenced
 * styles through AddIfNotHas. Whole sheets are merged by Append, which skips styles whose kind and
 * name are present, or replaced by Assign.
 */
#include "component/model/doc/DvkStyles.h"

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"

namespace {

// Ids are folded with UpperCase, so "heading1" and "Heading1" share one bucket. FindByName
// compares names differently, with SameIgnoringAsciiCase.
UString IdKey(const UString& AId) {
    return UpperCase(AId);
}

} // namespace

// --- TDvkStyle ----------------------------------------------------------------------------------

TDvkStyle::TDvkStyle(TDvkStyles* AStyles) : FStyles(AStyles) {}

TDvkStyle::~TDvkStyle() = default;

void TDvkStyle::Assign(const TDvkStyle& AStyle, const TDvkStyles* AStyles) {
    // Based-on is looked up by id and kind in this sheet and is never added. If this sheet lacks
    // it, FBasedOn becomes null; if the source has none, FBasedOn keeps its value.
    if (AStyle.FBasedOn) FBasedOn = FStyles->FindOfKind(AStyle.FBasedOn->Id(), AStyle.FBasedOn->Type_());
    FDefault = AStyle.FDefault;
    FPriority = AStyle.FPriority;
    FHidden = AStyle.FHidden;
    AssignProps(AStyle, AStyles);
}

// --- kinds --------------------------------------------------------------------------------------

TDvkParaStyle::TDvkParaStyle(TDvkStyles* AStyles)
    : TDvkStyle(AStyles), FPAPX(std::make_unique<TDvkPAPX>(AStyles->MasterPAP())),
      FCHPX(std::make_unique<TDvkCHPX>(AStyles->MasterCHP())) {}

TDvkParaStyle::~TDvkParaStyle() = default;

void TDvkParaStyle::CreateSame() const {
    throw Exception(u"__TODO__");
}

void TDvkParaStyle::AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) {
    // A style of another kind gives a null cast, and then nothing kind-specific is copied.
    auto* src = dynamic_cast<const TDvkParaStyle*>(&AStyle);
    if (!src) return;
    // Unlike based-on, next and link are brought into this sheet when missing, so copying one
    // style may add others.
    if (src->FNext) FNext = Styles()->AddIfNotHas(*src->FNext, AStyles);
    if (src->FLink) FLink = Styles()->AddIfNotHas(*src->FLink, AStyles);
    // The bag Assign takes a non-const sheet pointer, hence the cast.
    auto* srcLink = const_cast<TDvkStyles*>(AStyles);
    FPAPX->Assign(src->FPAPX.get(), Styles(), srcLink);
    FCHPX->Assign(src->FCHPX.get(), Styles(), srcLink);
}

TDvkCharStyle::TDvkCharStyle(TDvkStyles* AStyles)
    : TDvkStyle(AStyles), FCHPX(std::make_unique<TDvkCHPX>(AStyles->MasterCHP())) {}

TDvkCharStyle::~TDvkCharStyle() = default;

void TDvkCharStyle::AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) {
    if (auto* src = dynamic_cast<const TDvkCharStyle*>(&AStyle))
        FCHPX->Assign(src->FCHPX.get(), Styles(), const_cast<TDvkStyles*>(AStyles));
}

TDvkTableStyle::TDvkTableStyle(TDvkStyles* AStyles)
    : TDvkStyle(AStyles), FCHPX(std::make_unique<TDvkCHPX>(AStyles->MasterCHP())),
      FPAPX(std::make_unique<TDvkPAPX>(AStyles->MasterPAP())),
      FTAPX(std::make_unique<TDvkTAPX>(AStyles->MasterTAP())) {}

TDvkTableStyle::~TDvkTableStyle() = default;

TDvkTableStyleProps* TDvkTableStyle::AddProps() {
    // The object is created on the first call, and later calls return the same one.
    if (!FProps) FProps = std::make_unique<TDvkTableStyleProps>();
    return FProps.get();
}

TDvkTableCellProps* TDvkTableStyle::AddCellProps() {
    if (!FCellProps) FCellProps = std::make_unique<TDvkTableCellProps>();
    return FCellProps.get();
}

// The character bag, conditional formats and cell properties are not copied.
void TDvkTableStyle::AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) {
    auto* src = dynamic_cast<const TDvkTableStyle*>(&AStyle);
    if (!src) return;
    auto* srcLink = const_cast<TDvkStyles*>(AStyles);
    FPAPX->Assign(src->FPAPX.get(), Styles(), srcLink);
    FTAPX->Assign(src->FTAPX.get(), Styles(), srcLink);
}

TDvkNumberingStyle::TDvkNumberingStyle(TDvkStyles* AStyles) : TDvkStyle(AStyles) {}

// --- TDvkStyles ---------------------------------------------------------------------------------

TDvkStyles::TDvkStyles()
    : FMasterTAP(std::make_unique<TDvkTAP>()), FMasterPAP(std::make_unique<TDvkPAP>()),
      FMasterCHP(std::make_unique<TDvkCHP>()) {}

TDvkStyles::~TDvkStyles() {
    // FreeStyles runs in the body, before member destruction, so the masters the style bags were
    // built over still exist while those bags are freed.
    FreeStyles();
}

void TDvkStyles::FreeStyles() {
    // The index is emptied first so that it never holds pointers to freed styles.
    FIndex.clear();
    // Last first, each removed before it is freed: bags of later styles may refer to earlier ones.
    while (!FItems.empty()) {
        std::unique_ptr<TDvkStyle> style = std::move(FItems.back());
        FItems.pop_back();
    }
}

void TDvkStyles::Clear() {
    FreeStyles();
    FMasterCHP->Clear();
    FMasterPAP->Clear();
    FMasterTAP->Clear();
}

TDvkStyle* TDvkStyles::Append(std::unique_ptr<TDvkStyle> AStyle, const UString& AId, const UString& AName) {
    AStyle->FId = AId;
    AStyle->FName = AName;
    TDvkStyle* style = AStyle.get();
    FItems.push_back(std::move(AStyle));
    // Duplicate ids are kept. A second "Normal" is pushed after the first in the same bucket, and
    // Find still returns the first.
    FIndex[IdKey(AId)].push_back(style);
    return style;
}

TDvkStyle* TDvkStyles::AddStyle(TDvkStyleType AType, const UString& AId, const UString& AName) {
    switch (AType) {
    case TDvkStyleType::astPara:
        return Append(std::make_unique<TDvkParaStyle>(this), AId, AName);
    case TDvkStyleType::astCharRun:
        return Append(std::make_unique<TDvkCharStyle>(this), AId, AName);
    case TDvkStyleType::astTable:
        return Append(std::make_unique<TDvkTableStyle>(this), AId, AName);
    case TDvkStyleType::astNumbering:
        return Append(std::make_unique<TDvkNumberingStyle>(this), AId, AName);
    }
    // Reached only for a value outside the four kinds, and callers then get null.
    return nullptr;
}

TDvkParaStyle* TDvkStyles::AddPara(const UString& AId, const UString& AName) {
    // The cast holds because AddStyle builds a TDvkParaStyle for astPara. The same pairing backs
    // the three adders below and the Get and Default accessors.
    return static_cast<TDvkParaStyle*>(AddStyle(TDvkStyleType::astPara, AId, AName));
}
TDvkCharStyle* TDvkStyles::AddChar(const UString& AId, const UString& AName) {
    return static_cast<TDvkCharStyle*>(AddStyle(TDvkStyleType::astCharRun, AId, AName));
}
TDvkTableStyle* TDvkStyles::AddTable(const UString& AId, const UString& AName) {
    return static_cast<TDvkTableStyle*>(AddStyle(TDvkStyleType::astTable, AId, AName));
}
TDvkNumberingStyle* TDvkStyles::AddNumbering(const UString& AId, const UString& AName) {
    return static_cast<TDvkNumberingStyle*>(AddStyle(TDvkStyleType::astNumbering, AId, AName));
}

TDvkParaStyle* TDvkStyles::AddPara(const UString& AName) {
    return AddPara(UniqueId(AName), AName);
}
TDvkCharStyle* TDvkStyles::AddChar(const UString& AName) {
    return AddChar(UniqueId(AName), AName);
}
TDvkTableStyle* TDvkStyles::AddTable(const UString& AName) {
    return AddTable(UniqueId(AName), AName);
}
TDvkNumberingStyle* TDvkStyles::AddNumbering(const UString& AName) {
    return AddNumbering(UniqueId(AName), AName);
}

// The name itself when free, else the name followed by the first free number. At most Count ids
// are taken, so the count ends within Count + 1 steps.
UString TDvkStyles::UniqueId(const UString& AName) const {
    if (!Find(AName)) return AName;
    for (int64_t n = 1;; ++n) {
        // Find ignores case, so with "Heading" and "heading1" taken, the name "Heading" yields the
        // id "Heading2".
        UString id = AName + IntToStr(n);
        if (!Find(id)) return id;
    }
}

TDvkStyle* TDvkStyles::Find(const UString& AId) const {
    auto it = FIndex.find(IdKey(AId));
    return it == FIndex.end() || it->second.empty() ? nullptr : it->second.front();
}

TDvkStyle* TDvkStyles::FindOfKind(const UString& AId, TDvkStyleType AType) const {
    auto it = FIndex.find(IdKey(AId));
    if (it == FIndex.end()) return nullptr;
    // The bucket is walked in sheet order. With a paragraph style and a character style both under
    // "Quote", GetCharRuns returns the character style even when the paragraph style came first.
    for (TDvkStyle* style : it->second)
        if (style->Type_() == AType) return style;
    return nullptr;
}

TDvkParaStyle* TDvkStyles::GetParas(const UString& AId) const {
    return static_cast<TDvkParaStyle*>(FindOfKind(AId, TDvkStyleType::astPara));
}
TDvkCharStyle* TDvkStyles::GetCharRuns(const UString& AId) const {
    return static_cast<TDvkCharStyle*>(FindOfKind(AId, TDvkStyleType::astCharRun));
}
TDvkTableStyle* TDvkStyles::GetTables(const UString& AId) const {
    return static_cast<TDvkTableStyle*>(FindOfKind(AId, TDvkStyleType::astTable));
}
TDvkNumberingStyle* TDvkStyles::GetNumbering(const UString& AId) const {
    return static_cast<TDvkNumberingStyle*>(FindOfKind(AId, TDvkStyleType::astNumbering));
}

TDvkStyle* TDvkStyles::FindByName(const UString& AName, TDvkStyleType AType) const {
    // This is a linear scan over every style, so the first match in sheet order wins.
    for (const auto& style : FItems)
        if (style->Type_() == AType && SameIgnoringAsciiCase(style->Name(), AName)) return style.get();
    return nullptr;
}

TDvkStyle* TDvkStyles::DefaultOf(TDvkStyleType AType) const {
    TDvkStyle* first = nullptr;
    for (const auto& style : FItems) {
        if (style->Type_() != AType) continue;
        // A flagged style wins at once; otherwise the first style of the kind is returned, and
        // null when there is none. For example, paragraph styles A and B with B flagged give B,
        // and with neither flagged give A.
        if (style->Default()) return style.get();
        if (!first) first = style.get();
    }
    return first;
}

TDvkParaStyle* TDvkStyles::DefaultPara() const {
    return static_cast<TDvkParaStyle*>(DefaultOf(TDvkStyleType::astPara));
}
TDvkCharStyle* TDvkStyles::DefaultChar() const {
    return static_cast<TDvkCharStyle*>(DefaultOf(TDvkStyleType::astCharRun));
}
TDvkTableStyle* TDvkStyles::DefaultTable() const {
    return static_cast<TDvkTableStyle*>(DefaultOf(TDvkStyleType::astTable));
}

void TDvkStyles::SetDefault(TDvkStyle* AStyle) {
    if (!AStyle) return;
    for (const auto& style : FItems)
        if (style->Type_() == AStyle->Type_()) style->FDefault = false;
    AStyle->FDefault = true;
}

TDvkStyle* TDvkStyles::GetStyle(int Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

void TDvkStyles::GetAllStyles(TDvkStyleList& AList) const {
    AList.clear();
    // Each style gives exactly one entry, so FItems' size is the final size.
    AList.reserve(FItems.size());
    for (const auto& style : FItems)
        AList.push_back({style->Id(), style.get()});
}

// The new style is in the sheet before the copy runs, so self references and cycles of next or
// linked styles resolve to it instead of recursing.
TDvkStyle* TDvkStyles::AddIfNotHas(const TDvkStyle& AStyle, const TDvkStyles* AStyles) {
    // Matched by id and kind, not by name. A style already here is returned as it is, not updated
    // from AStyle.
    if (TDvkStyle* own = FindOfKind(AStyle.Id(), AStyle.Type_())) return own;
    TDvkStyle* style = AddStyle(AStyle.Type_(), AStyle.Id(), AStyle.Name());
    style->Assign(AStyle, AStyles);
    return style;
}

void TDvkStyles::Append(const TDvkStyles& AStyles) {
    // The check matters because AddStyle would grow the very list being walked.
    if (&AStyles == this) return;
    // Copying may add referenced styles to this sheet; the source does not change.
    for (const auto& src : AStyles.FItems) {
        // A style brought in earlier in this loop through a next or link reference has the same
        // kind and name, so it is skipped rather than added twice. A copy keeps the source id even
        // when this sheet already uses it, and Find then still returns the older style.
        if (FindByName(src->Name(), src->Type_())) continue;
        AddStyle(src->Type_(), src->Id(), src->Name())->Assign(*src, &AStyles);
    }
}

void TDvkStyles::Assign(const TDvkStyles& AStyles) {
    // Without this check, FreeStyles would destroy the source before it is read.
    if (&AStyles == this) return;
    // FreeStyles leaves the masters alone, and they are overwritten below.
    FreeStyles();
    // Every style first, so references between them resolve to the copies, not to new additions.
    std::vector<TDvkStyle*> copies;
    copies.reserve(AStyles.FItems.size());
    for (const auto& src : AStyles.FItems)
        copies.push_back(AddStyle(src->Type_(), src->Id(), src->Name()));
    // copies[i] was made from FItems[i], so the index pairs each copy with its source.
    for (size_t i = 0; i < copies.size(); ++i)
        copies[i]->Assign(*AStyles.FItems[i], &AStyles);
    FMasterTAP->Assign(*AStyles.FMasterTAP, this);
    FMasterPAP->Assign(*AStyles.FMasterPAP);
    FMasterCHP->Assign(*AStyles.FMasterCHP);
    FMajorFont = AStyles.FMajorFont;
    FMinorFont = AStyles.FMinorFont;
}

TDvkPropRefObj* TDvkStyles::FindStyleRef(UStringView AId) {
    // A style of any kind may match: the result is the first style under the id.
    return Find(UString(AId));
}

TDvkPropRefObj* TDvkStyles::AddIfNotHasRef(TDvkPropRefObj* AStyle, TDvkStyleSheetLink* ASrcStyles) {
    // A null or non-style reference gives null. A source link that is not a TDvkStyles reaches
    // AddIfNotHas as null.
    TDvkStyle* style = AStyle ? AStyle->AsStyle() : nullptr;
    if (!style) return nullptr;
    return AddIfNotHas(*style, dynamic_cast<TDvkStyles*>(ASrcStyles));
}
