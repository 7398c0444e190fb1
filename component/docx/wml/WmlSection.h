// Section properties (w:sectPr of the body and of paragraph properties): page size and margins,
// columns, header and footer references, note properties and the rest.
#pragma once

#include "component/docx/wml/WmlRunProps.h"

QS_XPG_ENUM_LEAF(TCT_SectType, TST_SectionMark);
QS_XPG_ENUM_LEAF(TCT_FtnPos, TST_FtnPos);
QS_XPG_ENUM_LEAF(TCT_EdnPos, TST_EdnPos);
QS_XPG_ENUM_LEAF(TCT_NumRestart, TST_RestartNumber);

// Embedded by value in the note-properties template and bound there as a group, so its numStart
// and numRestart sit beside pos and numFmt in one element's table.
class TEG_FtnEdnNumProps final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_DecimalNumber> FNumStart;
    std::unique_ptr<TCT_NumRestart> FNumRestart;
    const xpg::TClass& Table() const override;
};

// w:footnotePr and w:endnotePr (Pos is a TCT_FtnPos or TCT_EdnPos).
template <class Pos> class TXpgNoteProps final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Footnote and endnote properties differ only in the type of this member.
    std::unique_ptr<Pos> FPos;
    std::unique_ptr<TCT_NumFmt> FNumFmt;
    // Initialized from FOwner, which the base class has set before members initialize, so the
    // group shares its parent's owner.
    TEG_FtnEdnNumProps FEG_FtnEdnNumProps{FOwner};
    // Defined inline because this is a template; each instantiation gets its own static table, so
    // TCT_FtnProps and TCT_EdnProps do not share one.
    const xpg::TClass& Table() const override {
        static constexpr xpg::TChild children[] = {xpg::One<&TXpgNoteProps::FPos>("pos"),
                                                   xpg::One<&TXpgNoteProps::FNumFmt>("numFmt")};
        static constexpr xpg::THandleFn groups[] = {xpg::Group<&TXpgNoteProps::FEG_FtnEdnNumProps>()};
        // ReportSkip applies to this element, while the embedded group sets None.
        static constexpr xpg::TClass table{
            .Children = children, .Groups = groups, .Unknown = xpg::TUnknown::ReportSkip};
        return table;
    }
};
using TCT_FtnProps = TXpgNoteProps<TCT_FtnPos>;
using TCT_EdnProps = TXpgNoteProps<TCT_EdnPos>;

class TCT_PageSz final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // kXpgUnsetInt marks a size not read; test for it before using FW or FH in arithmetic.
    int32_t FW = kXpgUnsetInt;
    int32_t FH = kXpgUnsetInt;
    TST_PageOrientation FOrient = TST_PageOrientation::stpoUnset;
    int32_t FCode = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_PageMar final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FTop = kXpgUnsetInt;
    int32_t FRight = kXpgUnsetInt;
    int32_t FBottom = kXpgUnsetInt;
    int32_t FLeft = kXpgUnsetInt;
    int32_t FHeader = kXpgUnsetInt;
    int32_t FFooter = kXpgUnsetInt;
    int32_t FGutter = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_PaperSource final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FFirst = kXpgUnsetInt;
    int32_t FOther = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_PageBorders final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_PageBorderZOrder FZOrder = TST_PageBorderZOrder::stpbzoUnset;
    TST_PageBorderDisplay FDisplay = TST_PageBorderDisplay::stpbdUnset;
    TST_PageBorderOffset FOffsetFrom = TST_PageBorderOffset::stpboUnset;
    // Each side stays null unless its child element is read.
    std::unique_ptr<TCT_Border> FTop;
    std::unique_ptr<TCT_Border> FLeft;
    std::unique_ptr<TCT_Border> FBottom;
    std::unique_ptr<TCT_Border> FRight;
    const xpg::TClass& Table() const override;
};

class TCT_LineNumber final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FCountBy = kXpgUnsetInt;
    int32_t FStart = kXpgUnsetInt;
    int32_t FDistance = kXpgUnsetInt;
    // stlnrUnset marks a restart attribute not stored.
    TST_LineNumberRestart FRestart = TST_LineNumberRestart::stlnrUnset;
    const xpg::TClass& Table() const override;
};

class TCT_PageNumber final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_NumberFormat FFmt = TST_NumberFormat::stnfUnset;
    int32_t FStart = kXpgUnsetInt;
    int32_t FChapStyle = kXpgUnsetInt;
    TST_ChapterSep FChapSep = TST_ChapterSep::stcsUnset;
    const xpg::TClass& Table() const override;
};

class TCT_Column final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FW = kXpgUnsetInt;
    int32_t FSpace = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};
using TCT_ColumnXpgList = TXpgList<TCT_Column>;

// One column with no space unless the element says otherwise.
class TCT_Columns final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // FSpace and FNum start at real values rather than kXpgUnsetInt, so an explicit num of 1
    // cannot be told apart from a missing one.
    TST_OnOff FEqualWidth = TST_OnOff::stooUnset;
    int32_t FSpace = 0;
    int32_t FNum = 1;
    TST_OnOff FSep = TST_OnOff::stooUnset;
    // Null unless col elements are read; FNum and this list are separate and are not checked
    // against each other here.
    std::unique_ptr<TCT_ColumnXpgList> FColXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_DocGrid final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_DocGrid FType = TST_DocGrid::stdgUnset;
    int32_t FLinePitch = kXpgUnsetInt;
    int32_t FCharSpace = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// The section settings; a name it does not know answers none.
class TEG_SectPrContents final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Each setting is an owning pointer that is null by default, so any of them may be missing
    // independently of the others.
    std::unique_ptr<TCT_FtnProps> FFootnotePr;
    std::unique_ptr<TCT_EdnProps> FEndnotePr;
    std::unique_ptr<TCT_SectType> FType;
    std::unique_ptr<TCT_PageSz> FPgSz;
    std::unique_ptr<TCT_PageMar> FPgMar;
    std::unique_ptr<TCT_PaperSource> FPaperSrc;
    std::unique_ptr<TCT_PageBorders> FPgBorders;
    std::unique_ptr<TCT_LineNumber> FLnNumType;
    std::unique_ptr<TCT_PageNumber> FPgNumType;
    std::unique_ptr<TCT_Columns> FCols;
    std::unique_ptr<TCT_OnOff> FFormProt;
    std::unique_ptr<TCT_VerticalJc> FVAlign;
    std::unique_ptr<TCT_OnOff> FNoEndnote;
    std::unique_ptr<TCT_OnOff> FTitlePg;
    std::unique_ptr<TCT_TextDirection> FTextDirection;
    std::unique_ptr<TCT_OnOff> FBidi;
    std::unique_ptr<TCT_OnOff> FRtlGutter;
    std::unique_ptr<TCT_DocGrid> FDocGrid;
    // printerSettings is held as a TCT_Rel reference rather than as inline data.
    std::unique_ptr<TCT_Rel> FPrinterSettings;
    const xpg::TClass& Table() const override;
};

// w:headerReference and w:footerReference: the type and the relationship id of the part.
class TCT_HdrFtrRef final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // sthfUnset until a type attribute is stored.
    TST_HdrFtr FType = TST_HdrFtr::sthfUnset;
    TXpgText FId;
    const xpg::TClass& Table() const override;
};
using TCT_HdrFtrRefXpgList = TXpgList<TCT_HdrFtrRef>;

class TEG_HdrFtrReferences final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_HdrFtrRefXpgList> FHeaderReferenceXpgList;
    std::unique_ptr<TCT_HdrFtrRefXpgList> FFooterReferenceXpgList;
    const xpg::TClass& Table() const override;
};

// The former section properties inside w:sectPrChange.
class TCT_SectPrBase final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // rsid values are read as hex into int32_t; kXpgUnsetHex marks one not read.
    int32_t FRsidRPr = kXpgUnsetHex;
    int32_t FRsidDel = kXpgUnsetHex;
    int32_t FRsidR = kXpgUnsetHex;
    int32_t FRsidSect = kXpgUnsetHex;
    // Held by value with FOwner, so the group always exists and needs no null check, unlike the
    // pointer children.
    TEG_SectPrContents FEG_SectPrContents{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_SectPrChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_SectPrBase> FSectPr;
    const xpg::TClass& Table() const override;
};

class TCT_SectPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FRsidRPr = kXpgUnsetHex;
    int32_t FRsidDel = kXpgUnsetHex;
    int32_t FRsidR = kXpgUnsetHex;
    int32_t FRsidSect = kXpgUnsetHex;
    // Both groups are by-value members sharing FOwner, and both are bound through the Groups entry
    // of the table.
    TEG_HdrFtrReferences FEG_HdrFtrReferences{FOwner};
    TEG_SectPrContents FEG_SectPrContents{FOwner};
    // The only owned pointer here; it stays null unless a sectPrChange element is read.
    std::unique_ptr<TCT_SectPrChange> FSectPrChange;
    const xpg::TClass& Table() const override;
};
