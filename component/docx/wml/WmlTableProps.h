// Table, row and cell properties: widths, borders, margins, layout, floating position, look, grid,
// row heights and the tracked changes of rows and cells.
#pragma once

#include "component/docx/wml/WmlRunProps.h"

// A width without `w` is 0 and one without `type` is in twentieths of a point (dxa).
class TCT_TblWidth final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FW = 0;
    TST_TblWidth FType = TST_TblWidth::sttwDxa;
    const xpg::TClass& Table() const override;
};
using TCT_TblWidthXpgList = TXpgList<TCT_TblWidth>;

// Six optional borders for the whole table, each an owned TCT_Border that starts null.
class TCT_TblBorders final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_Border> FTop;
    std::unique_ptr<TCT_Border> FLeft;
    std::unique_ptr<TCT_Border> FBottom;
    std::unique_ptr<TCT_Border> FRight;
    std::unique_ptr<TCT_Border> FInsideH;
    std::unique_ptr<TCT_Border> FInsideV;
    const xpg::TClass& Table() const override;
};

// w:tblCellMar and the cell's w:tcMar.
class TCT_TblCellMar : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TblWidth> FTop;
    std::unique_ptr<TCT_TblWidth> FLeft;
    std::unique_ptr<TCT_TblWidth> FBottom;
    std::unique_ptr<TCT_TblWidth> FRight;
    const xpg::TClass& Table() const override;
};
// Adds nothing and inherits Table(), which is why TCT_TblCellMar is the one class in this header
// not marked final.
class TCT_TcMar final : public TCT_TblCellMar {
public:
    using TCT_TblCellMar::TCT_TblCellMar;
};

// Floating position attributes; every field starts at kXpgUnsetInt or its enum's Unset value, so
// an absent attribute stays distinct from a given 0.
class TCT_TblPPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FLeftFromText = kXpgUnsetInt;
    int32_t FRightFromText = kXpgUnsetInt;
    int32_t FTopFromText = kXpgUnsetInt;
    int32_t FBottomFromText = kXpgUnsetInt;
    TST_VAnchor FVertAnchor = TST_VAnchor::stvaUnset;
    TST_HAnchor FHorzAnchor = TST_HAnchor::sthaUnset;
    TST_XAlign FTblpXSpec = TST_XAlign::stxaUnset;
    int32_t FTblpX = kXpgUnsetInt;
    TST_YAlign FTblpYSpec = TST_YAlign::styaUnset;
    int32_t FTblpY = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// Full table properties; all sixteen children are owned pointers starting null, with FTblLook a
// short hex number and FTblCaption a plain string.
class TCT_TblPrBase final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_String> FTblStyle;
    std::unique_ptr<TCT_TblPPr> FTblpPr;
    std::unique_ptr<TCT_TblOverlap> FTblOverlap;
    std::unique_ptr<TCT_OnOff> FBidiVisual;
    std::unique_ptr<TCT_DecimalNumber> FTblStyleRowBandSize;
    std::unique_ptr<TCT_DecimalNumber> FTblStyleColBandSize;
    std::unique_ptr<TCT_TblWidth> FTblW;
    std::unique_ptr<TCT_Jc> FJc;
    std::unique_ptr<TCT_TblWidth> FTblCellSpacing;
    std::unique_ptr<TCT_TblWidth> FTblInd;
    std::unique_ptr<TCT_TblBorders> FTblBorders;
    std::unique_ptr<TCT_Shd> FShd;
    std::unique_ptr<TCT_TblLayoutType> FTblLayout;
    std::unique_ptr<TCT_TblCellMar> FTblCellMar;
    std::unique_ptr<TCT_ShortHexNumber> FTblLook;
    std::unique_ptr<TCT_String> FTblCaption;
    const xpg::TClass& Table() const override;
};

// A row's exceptions to the table properties.
class TCT_TblPrEx final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Uses the same names and types as TCT_TblPrBase for the nine children it holds, so code can
    // read either with the same member names.
    std::unique_ptr<TCT_TblWidth> FTblW;
    std::unique_ptr<TCT_Jc> FJc;
    std::unique_ptr<TCT_TblWidth> FTblCellSpacing;
    std::unique_ptr<TCT_TblWidth> FTblInd;
    std::unique_ptr<TCT_TblBorders> FTblBorders;
    std::unique_ptr<TCT_Shd> FShd;
    std::unique_ptr<TCT_TblLayoutType> FTblLayout;
    std::unique_ptr<TCT_TblCellMar> FTblCellMar;
    std::unique_ptr<TCT_ShortHexNumber> FTblLook;
    const xpg::TClass& Table() const override;
};

class TCT_TblGridBase final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TblGridColXpgList> FGridColXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_Height final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FVal = kXpgUnsetInt;
    TST_HeightRule FHRule = TST_HeightRule::sthrUnset;
    const xpg::TClass& Table() const override;
};
using TCT_HeightXpgList = TXpgList<TCT_Height>;

// The former row properties inside w:trPrChange: every child kept, in order, per kind.
class TCT_TrPrBase final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Each of the twelve lists is an owned pointer, so a kind with no children may leave its list
    // null.
    std::unique_ptr<TCT_CnfXpgList> FCnfStyleXpgList;
    std::unique_ptr<TCT_DecimalNumberXpgList> FDivIdXpgList;
    std::unique_ptr<TCT_DecimalNumberXpgList> FGridBeforeXpgList;
    std::unique_ptr<TCT_DecimalNumberXpgList> FGridAfterXpgList;
    std::unique_ptr<TCT_TblWidthXpgList> FWBeforeXpgList;
    std::unique_ptr<TCT_TblWidthXpgList> FWAfterXpgList;
    std::unique_ptr<TCT_OnOffXpgList> FCantSplitXpgList;
    std::unique_ptr<TCT_HeightXpgList> FTrHeightXpgList;
    std::unique_ptr<TCT_OnOffXpgList> FTblHeaderXpgList;
    std::unique_ptr<TCT_TblWidthXpgList> FTblCellSpacingXpgList;
    std::unique_ptr<TCT_JcXpgList> FJcXpgList;
    std::unique_ptr<TCT_OnOffXpgList> FHiddenXpgList;
    const xpg::TClass& Table() const override;
};

// Wraps the former row properties; FTrPr is the list-keeping TCT_TrPrBase, not the one-per-kind
// TCT_TrPr.
class TCT_TrPrChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TrPrBase> FTrPr;
    const xpg::TClass& Table() const override;
};

// w:trPr of a live row.
class TCT_TrPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TrackChange> FIns;
    std::unique_ptr<TCT_TrackChange> FDel;
    std::unique_ptr<TCT_TrPrChange> FTrPrChange;
    // A single TCT_Height here, while TCT_TrPrBase keeps a list of them.
    std::unique_ptr<TCT_Height> FTrHeight;
    std::unique_ptr<TCT_Cnf> FCnfStyle;
    const xpg::TClass& Table() const override;
};

// w:vMerge: continue (0) when the element has no value.
class TCT_VMerge final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_Merge FVal = TST_Merge::stmContinue;
    const xpg::TClass& Table() const override;
};

// Both attributes share TST_AnnotationVMerge and start at stavmUnset.
class TCT_CellMergeTrackChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_AnnotationVMerge FVMerge = TST_AnnotationVMerge::stavmUnset;
    TST_AnnotationVMerge FVMergeOrig = TST_AnnotationVMerge::stavmUnset;
    const xpg::TClass& Table() const override;
};

// Used as a group: TCT_TcPrInner embeds it by value, and TCT_TcPr has no fields of its own for
// these three marks.
class TEG_CellMarkupElements final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TrackChange> FCellIns;
    std::unique_ptr<TCT_TrackChange> FCellDel;
    std::unique_ptr<TCT_CellMergeTrackChange> FCellMerge;
    const xpg::TClass& Table() const override;
};

// w:tcPr inside w:tcPrChange: only the cell change marks are held.
class TCT_TcPrInner final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Constructed from the enclosing object's FOwner, so the embedded group shares that owner
    // without a separate allocation.
    TEG_CellMarkupElements FEG_CellMarkupElements{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_TcPrChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // FTcPr is the reduced TCT_TcPrInner, so the earlier cell state holds only the change marks.
    std::unique_ptr<TCT_TcPrInner> FTcPr;
    const xpg::TClass& Table() const override;
};

// The six table borders plus FTl2br and FTr2bl, all owned and starting null.
class TCT_TcBorders final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_Border> FTop;
    std::unique_ptr<TCT_Border> FLeft;
    std::unique_ptr<TCT_Border> FBottom;
    std::unique_ptr<TCT_Border> FRight;
    std::unique_ptr<TCT_Border> FInsideH;
    std::unique_ptr<TCT_Border> FInsideV;
    std::unique_ptr<TCT_Border> FTl2br;
    std::unique_ptr<TCT_Border> FTr2bl;
    const xpg::TClass& Table() const override;
};

class TCT_TcPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_TcPrChange> FTcPrChange;
    std::unique_ptr<TCT_TblWidth> FTcW;
    std::unique_ptr<TCT_TcBorders> FTcBorders;
    std::unique_ptr<TCT_VMerge> FvMerge;
    std::unique_ptr<TCT_Shd> FShd;
    std::unique_ptr<TCT_DecimalNumber> FGridSpan;
    std::unique_ptr<TCT_VerticalJc> FVAlign;
    // FTcMar is the TCT_TcMar subclass, so cell margins use the same four width children as table
    // cell margins.
    std::unique_ptr<TCT_TcMar> FTcMar;
    std::unique_ptr<TCT_Cnf> FCnfStyle;
    const xpg::TClass& Table() const override;
};
