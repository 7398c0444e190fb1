// What the property keywords do: character and paragraph properties, borders, tab stops, frames, section
// margins and the keywords of tables.
#include "component/readers/rtf/DvkReadRTF.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/rtf/RtfDestinations.h"

namespace {

// Tab stops one paragraph keeps; more are ignored, as every added stop re-sorts the list.
constexpr int32_t kMaxTabStops = 64;

// Turns a length in twips into points, a twip being a twentieth of a point; \li720 gives 36.
double Twips(int32_t AValue) {
    return AValue / 20.0;
}

} // namespace

void TDvkReadRTF::ApplyProperty(TRtfIPROP AProp, int32_t AValue) {
    // A \u is a character and \uc a property of the group, whatever the destination.
    if (AProp == TRtfIPROP::ipropUnicode) {
        HandleUnicode(AValue);
        return;
    }
    if (AProp == TRtfIPROP::ipropUnicodeGroup) {
        FState.UcSkip = AValue < 0 ? 0 : AValue;
        return;
    }
    // A destination whose HasDocText is false (a table or string the file keeps aside) gets the
    // keyword instead of the document, and in a skipped group nobody gets it.
    if (FCurrDest && !FCurrDest->HasDocText()) {
        if (FState.RDS == TRtfRDS::rdsNorm) FCurrDest->ApplyKeyword(AProp, AValue);
        return;
    }
    // Text gathered so far must become a run before the properties change, so that in "ab\b cd"
    // the "ab" stays plain and only "cd" is bold; the flush happens even in a skipped group.
    Flush();
    if (FState.RDS == TRtfRDS::rdsSkip) return;
    // Each handler returns false for a keyword it does not know, so the first one that takes it
    // ends the chain and the rest fall through to ApplyReaderProperty.
    if (ApplyParaProperty(AProp, AValue) || ApplyCharProperty(AProp, AValue) ||
        ApplyBorderProperty(AProp, AValue) || ApplyTableProperty(AProp, AValue) ||
        ApplyFrameProperty(AProp, AValue))
        return;
    ApplyReaderProperty(AProp, AValue);
}

// Edits FPAP, the paragraph properties of the current group, which the next paragraph end takes.
bool TDvkReadRTF::ApplyParaProperty(TRtfIPROP AProp, int32_t AValue) {
    TDvkPAPX& pap = *FPAP;
    switch (AProp) {
    case TRtfIPROP::ipropLeftInd:
        pap.SetIndentLeft(Twips(AValue));
        return true;
    case TRtfIPROP::ipropRightInd:
        pap.SetIndentRight(Twips(AValue));
        return true;
    case TRtfIPROP::ipropFirstInd:
        // A positive \fi is a first-line indent; zero or a negative value is a hanging indent of
        // its size, so \fi-360 gives a hanging indent of 18 and \fi0 a hanging indent of 0.
        if (AValue > 0)
            pap.SetIndentFirstLine(Twips(AValue));
        else
            pap.SetIndentHanging(-Twips(AValue));
        return true;
    case TRtfIPROP::ipropJust:
        // Only 0 to 3 are taken, cast straight to the alignment enum in that order; any other
        // value leaves the alignment as it was.
        if (AValue >= 0 && AValue <= 3) pap.SetAlignment(TDvkPapTextAlign(uint8_t(AValue)));
        return true;
    case TRtfIPROP::ipropSpaceBefore:
        pap.SetSpaceBefore(Twips(AValue));
        return true;
    case TRtfIPROP::ipropSpaceAfter:
        pap.SetSpaceAfter(Twips(AValue));
        return true;
    // \sl counts 240 to a line: \sl360 gives a multiple of 1.5, and a negative value gives exact
    // spacing, \sl-480 giving 2.0; the negation is done in double so that the lowest 32-bit value
    // does not overflow.
    case TRtfIPROP::ipropLineSpacing:
        if (AValue >= 0) {
            pap.SetLineSpacing(AValue / 240.0);
        } else {
            pap.SetLineSpacing(-double(AValue) / 240.0);
            pap.SetLineSpacingType(TDvkPAPLineSpacingType::aplstExactly);
        }
        return true;
    case TRtfIPROP::ipropParaColor:
        // The paragraph's present colour is the fallback that TableColor is given for this index.
        pap.SetColor(TableColor(AValue, pap.Color()));
        return true;
    case TRtfIPROP::ipropOutlineLevel:
        // Levels outside 0 to 8 become -1, the mark for body text.
        FState.OutlineLevel = AValue >= 0 && AValue < kOutlineLevels ? AValue : -1;
        return true;
    case TRtfIPROP::ipropParaStyle:
        // A paragraph takes the paragraph style its \sN names, so the document splits by heading style.
        if (TDvkStyle* style = StoredStyle(AValue); style && style->AsParaStyle()) pap.SetStyle(style);
        return true;
    default:
        return false;
    }
}

// Edits FCHP, the character properties of the current group; the document's master character
// properties give the fallback colours.
bool TDvkReadRTF::ApplyCharProperty(TRtfIPROP AProp, int32_t AValue) {
    TDvkCHPX& chp = *FCHP;
    const TDvkCHP& master = *FDoc->MasterCHP();
    switch (AProp) {
    case TRtfIPROP::ipropBold:
        // Only a value of exactly 1 turns bold on; 0, 2 or any other value turns it off, and
        // italic below works the same way.
        chp.SetBold(AValue == 1);
        return true;
    case TRtfIPROP::ipropItalic:
        chp.SetItalic(AValue == 1);
        return true;
    case TRtfIPROP::ipropUnderline:
        chp.SetUnderline(TDvkChpUnderline::dvxcuSingle);
        return true;
    case TRtfIPROP::ipropUnderlineNone:
        chp.SetUnderline(TDvkChpUnderline::dvxcuNone);
        return true;
    case TRtfIPROP::ipropULType:
        // Values 1 to 16 map to the underline enum at AValue + 1, so 1 becomes ordinal 2; any
        // other value is ignored.
        if (AValue >= 1 && AValue <= 16) chp.SetUnderline(TDvkChpUnderline(uint8_t(AValue + 1)));
        return true;
    case TRtfIPROP::ipropUnderlineColor:
        chp.SetUnderlineColor(TableColor(AValue, master.UnderlineColor()));
        return true;
    case TRtfIPROP::ipropChCbPat:
        chp.SetFillColor(TableColor(AValue, master.FillColor()));
        return true;
    case TRtfIPROP::ipropFontColor:
        chp.SetColor(TableColor(AValue, master.Color()));
        return true;
    case TRtfIPROP::ipropFontSize:
        // \fs counts half points: \fs24 gives 12.
        chp.SetSize(AValue / 2.0);
        return true;
    case TRtfIPROP::ipropSub:
        chp.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssSubscript);
        return true;
    case TRtfIPROP::ipropSuper:
        chp.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssSuperscript);
        return true;
    case TRtfIPROP::ipropNoSuperSub:
        chp.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssNone);
        return true;
    case TRtfIPROP::ipropStrikeTrough:
        chp.SetStrikeThrough(true);
        return true;
    case TRtfIPROP::ipropFont:
        // The font name comes from the file's font table by number.
        chp.SetFontName(FFontTable->GetFont(AValue));
        return true;
    case TRtfIPROP::ipropCharRunStyle:
        if (TDvkStyle* style = StoredStyle(AValue); style && style->AsCharStyle()) chp.SetStyle(style);
        return true;
    case TRtfIPROP::ipropDeleted:
        // Any non-zero value marks the following text deleted; \plain clears it.
        FState.Deleted = AValue != 0;
        return true;
    default:
        return false;
    }
}

// Resolves FState.Border, which the last border-opening keyword set, to the border object that the
// style, width, colour and spacing keywords edit, or null when there is none.
TDvkDocPropBorder* TDvkReadRTF::CurrentBorder() const {
    const TRtfBorderRef& ref = FState.Border;
    switch (ref.Kind) {
    case TRtfBorderRef::TKind::None:
        return nullptr;
    case TRtfBorderRef::TKind::Char:
        return FCHP->Border();
    case TRtfBorderRef::TKind::Para:
        switch (ref.Side) {
        case TDvkBorderSide::Left:
            return FPAP->BorderLeft();
        case TDvkBorderSide::Top:
            return FPAP->BorderTop();
        case TDvkBorderSide::Right:
            return FPAP->BorderRight();
        case TDvkBorderSide::Bottom:
            return FPAP->BorderBottom();
        }
        return nullptr;
    case TRtfBorderRef::TKind::Cell:
        // The range check is needed because FState comes back when a group closes while FRowDef
        // does not, so a restored cell reference can point past the entries now in the list.
        if (ref.Set < 0 || ref.Set >= FRowDef.Borders.Count()) return nullptr;
        return FRowDef.Borders.GetItems(ref.Set)->Side(ref.Side);
    }
    return nullptr;
}

bool TDvkReadRTF::ApplyBorderProperty(TRtfIPROP AProp, int32_t AValue) {
    TRtfBorderRef& ref = FState.Border;
    switch (AProp) {
    case TRtfIPROP::ipropChBrdr:
        // For a character border, Side and Set are placeholders that CurrentBorder does not read.
        FCHP->AddBorder();
        ref = {TRtfBorderRef::TKind::Char, TDvkBorderSide::Left, 0};
        return true;
    case TRtfIPROP::ipropBrdrt:
        FPAP->AddBorderTop();
        ref = {TRtfBorderRef::TKind::Para, TDvkBorderSide::Top, 0};
        return true;
    case TRtfIPROP::ipropBrdrb:
        FPAP->AddBorderBottom();
        ref = {TRtfBorderRef::TKind::Para, TDvkBorderSide::Bottom, 0};
        return true;
    case TRtfIPROP::ipropBrdrl:
        FPAP->AddBorderLeft();
        ref = {TRtfBorderRef::TKind::Para, TDvkBorderSide::Left, 0};
        return true;
    case TRtfIPROP::ipropBrdrr:
        FPAP->AddBorderRight();
        ref = {TRtfBorderRef::TKind::Para, TDvkBorderSide::Right, 0};
        return true;
    case TRtfIPROP::ipropCellBorderL:
    case TRtfIPROP::ipropCellBorderT:
    case TRtfIPROP::ipropCellBorderR:
    case TRtfIPROP::ipropCellBorderB: {
        const TDvkBorderSide side = AProp == TRtfIPROP::ipropCellBorderL   ? TDvkBorderSide::Left
                                    : AProp == TRtfIPROP::ipropCellBorderT ? TDvkBorderSide::Top
                                    : AProp == TRtfIPROP::ipropCellBorderR ? TDvkBorderSide::Right
                                                                           : TDvkBorderSide::Bottom;
        // The budget is spent before the list grows, since a file can repeat cell-border keywords
        // without end; the new side's index, Count() - 1, becomes the target of the border
        // keywords that follow.
        FBudget.Spend(kRunCost);
        FRowDef.Borders.AddSide(side);
        ref = {TRtfBorderRef::TKind::Cell, side, FRowDef.Borders.Count() - 1};
        return true;
    }
    case TRtfIPROP::ipropBorderStyle:
        // Every border-style keyword gives a single line; the keyword's own kind is not looked at.
        if (TDvkDocPropBorder* border = CurrentBorder()) border->SetStyle(TST_Border::stbSingle);
        return true;
    case TRtfIPROP::ipropBrdrw:
        if (TDvkDocPropBorder* border = CurrentBorder()) border->SetWidth(Twips(AValue));
        return true;
    case TRtfIPROP::ipropBrdrcf:
        if (TDvkDocPropBorder* border = CurrentBorder())
            border->SetColor(TableColor(AValue, border->Color()));
        return true;
    case TRtfIPROP::ipropBrsp:
        if (TDvkDocPropBorder* border = CurrentBorder()) border->SetSpace(Twips(AValue));
        return true;
    default:
        return false;
    }
}

bool TDvkReadRTF::ApplyTableProperty(TRtfIPROP AProp, int32_t AValue) {
    switch (AProp) {
    case TRtfIPROP::ipropIntbl:
        FState.InTable = true;
        return true;
    case TRtfIPROP::ipropITap:
        SetItap(AValue);
        return true;
    case TRtfIPROP::ipropTrowD:
        // A new row definition empties the cell boundaries, colours and borders, and drops the
        // border reference, which could point into the emptied list.
        FRowDef.Clear();
        FState.Border = TRtfBorderRef();
        return true;
    case TRtfIPROP::ipropCell:
    case TRtfIPROP::ipropNestCell:
        EndCell();
        return true;
    case TRtfIPROP::ipropRow:
    case TRtfIPROP::ipropNestRow:
        EndRow();
        return true;
    case TRtfIPROP::ipropCellX:
        // Each boundary costs kEntryCost of the budget, since the input can add them without end.
        FBudget.Spend(kEntryCost);
        FRowDef.CellX.push_back(AValue);
        return true;
    case TRtfIPROP::ipropRowHeight:
        FRowDef.RowHeight = Twips(AValue);
        return true;
    case TRtfIPROP::ipropCellColor:
    case TRtfIPROP::ipropCellNoShading:
        FBudget.Spend(kEntryCost);
        // Each shading keyword takes one entry, -1 standing for a cell with no shading.
        FRowDef.CellColor.push_back(AProp == TRtfIPROP::ipropCellColor ? AValue : -1);
        return true;
    case TRtfIPROP::ipropTblCellMargL:
    case TRtfIPROP::ipropTblCellMargT:
    case TRtfIPROP::ipropTblCellMargR:
    case TRtfIPROP::ipropTblCellMargB:
        // Cell margins go to the current table's properties; with no table open they are dropped.
        if (TDvkTAPX* tapx = FCurrTable ? FCurrTable->TAPX() : nullptr) {
            const double margin = Twips(AValue);
            if (AProp == TRtfIPROP::ipropTblCellMargL) tapx->SetCellMargLeft(margin);
            if (AProp == TRtfIPROP::ipropTblCellMargT) tapx->SetCellMargTop(margin);
            if (AProp == TRtfIPROP::ipropTblCellMargR) tapx->SetCellMargRight(margin);
            if (AProp == TRtfIPROP::ipropTblCellMargB) tapx->SetCellMargBottom(margin);
        }
        return true;
    case TRtfIPROP::ipropCellVAlign:
        // Vertical alignment needs a current cell and a value of 0 to 2; anything else is ignored.
        if (FCurrCell && AValue >= 0 && AValue <= 2)
            FCurrCell->SetAlignVert(TDvkTableCellAlignVert(uint8_t(AValue)));
        return true;
    default:
        return false;
    }
}

// Frame keywords: the current paragraph becomes a positioned frame (lengths in twips as written; the
// reference keywords choose the anchors 0 text, column or paragraph, 1 margin, 2 page).
bool TDvkReadRTF::ApplyFrameProperty(TRtfIPROP AProp, int32_t AValue) {
    switch (AProp) {
    case TRtfIPROP::ipropAbsW:
    case TRtfIPROP::ipropAbsH:
    case TRtfIPROP::ipropPosX:
    case TRtfIPROP::ipropPosNegX:
    case TRtfIPROP::ipropPosY:
    case TRtfIPROP::ipropPosNegY:
    case TRtfIPROP::ipropPhMrg:
    case TRtfIPROP::ipropPhPg:
    case TRtfIPROP::ipropPhCol:
    case TRtfIPROP::ipropPvMrg:
    case TRtfIPROP::ipropPvPg:
    case TRtfIPROP::ipropPvPara:
        break;
    default:
        return false;
    }
    // The first switch lets only frame keywords through; each of them then edits the frame that
    // AddFrame gives for the current paragraph.
    TDvkParaFrame& frame = *CurrentPara()->AddFrame();
    switch (AProp) {
    case TRtfIPROP::ipropAbsW:
        // Frame lengths are kept in twips, unlike the other lengths in this file, which Twips
        // converts to points.
        frame.FW = AValue;
        break;
    case TRtfIPROP::ipropAbsH:
        frame.FH = AValue;
        break;
    case TRtfIPROP::ipropPosX:
    case TRtfIPROP::ipropPosNegX:
        frame.FX = AValue;
        break;
    case TRtfIPROP::ipropPosY:
    case TRtfIPROP::ipropPosNegY:
        frame.FY = AValue;
        break;
    case TRtfIPROP::ipropPhCol:
        frame.FHAnchor = 0;
        break;
    case TRtfIPROP::ipropPhMrg:
        frame.FHAnchor = 1;
        break;
    case TRtfIPROP::ipropPhPg:
        frame.FHAnchor = 2;
        break;
    case TRtfIPROP::ipropPvPara:
        frame.FVAnchor = 0;
        break;
    case TRtfIPROP::ipropPvMrg:
        frame.FVAnchor = 1;
        break;
    case TRtfIPROP::ipropPvPg:
        frame.FVAnchor = 2;
        break;
    default:
        break;
    }
    return true;
}

// Takes the keywords that change the reader's own state, or that make runs or end paragraphs,
// rather than a property bag.
void TDvkReadRTF::ApplyReaderProperty(TRtfIPROP AProp, int32_t AValue) {
    switch (AProp) {
    case TRtfIPROP::ipropTabPos:
        AddTabStop(AValue);
        return;
    case TRtfIPROP::ipropTabC:
        // Alignment and leader wait for the next tab position, which AddTabStop uses and then
        // resets.
        FTabAlignment = TDvkTabStopAlignment::atsaCenter;
        return;
    case TRtfIPROP::ipropTabR:
        FTabAlignment = TDvkTabStopAlignment::atsaRight;
        return;
    case TRtfIPROP::ipropTabDec:
        FTabAlignment = TDvkTabStopAlignment::atsaDecimal;
        return;
    case TRtfIPROP::ipropTabLDot:
        FTabLeader = TDvkTabStopLeader::atslDot;
        return;
    case TRtfIPROP::ipropTabLHyph:
        FTabLeader = TDvkTabStopLeader::atslHyphen;
        return;
    case TRtfIPROP::ipropTabLULine:
        FTabLeader = TDvkTabStopLeader::atslUnderscore;
        return;
    case TRtfIPROP::ipropTabLThick:
        FTabLeader = TDvkTabStopLeader::atslHeavy;
        return;
    case TRtfIPROP::ipropXaLeft:
    case TRtfIPROP::ipropXaRight:
    case TRtfIPROP::ipropYaTop:
    case TRtfIPROP::ipropYaBottom:
        // Section margins change only when FModifyLayout is set.
        if (!FModifyLayout) return;
        if (AProp == TRtfIPROP::ipropXaLeft) FDoc->SEP()->SetMargLeft(Twips(AValue));
        if (AProp == TRtfIPROP::ipropXaRight) FDoc->SEP()->SetMargRight(Twips(AValue));
        if (AProp == TRtfIPROP::ipropYaTop) FDoc->SEP()->SetMargTop(Twips(AValue));
        if (AProp == TRtfIPROP::ipropYaBottom) FDoc->SEP()->SetMargBottom(Twips(AValue));
        return;
    case TRtfIPROP::ipropPar:
        EndParagraph();
        return;
    case TRtfIPROP::ipropPard:
        // \pard resets the paragraph properties and everything the reader keeps for the paragraph:
        // a paragraph border reference (character and cell references stay), the table flag,
        // nesting level 1, the outline level and the list numbering; FInheritPara becomes false.
        FPAP->Clear();
        if (FState.Border.Kind == TRtfBorderRef::TKind::Para) FState.Border = TRtfBorderRef();
        FState.InTable = false;
        FState.TblNesting = 1;
        FState.OutlineLevel = -1;
        FParas->SetAutoNumbering(TDvkNumberingStyleType::anstNone);
        FInheritPara = false;
        return;
    case TRtfIPROP::ipropPlain:
        FCHP->Clear();
        // \plain resets the character properties and also ends deleted text.
        FState.Deleted = false;
        return;
    case TRtfIPROP::ipropTab:
    case TRtfIPROP::ipropPageBreak:
    case TRtfIPROP::ipropLineBreak:
        // A tab, page break or line break becomes a run of its own.
        AppendSpecialRun(AProp);
        return;
    case TRtfIPROP::ipropLS:
        // Any list number makes the paragraph list bulleted; the number itself is not used.
        FParas->SetAutoNumbering(TDvkNumberingStyleType::anstBullet);
        return;
    case TRtfIPROP::ipropAnsiCodePage:
        // Bytes of text read from here on are decoded with the selected code page.
        FCodePage.Select(AValue);
        return;
    default:
        // Page, section, page-number and table-border keywords, and the picture keywords outside a
        // picture, change nothing here.
        return;
    }
}

// A stop at AValue twips with the pending alignment and leader, which then return to left and none.
void TDvkReadRTF::AddTabStop(int32_t AValue) {
    TDvkTabStops* stops = FPAP->AddTabStops();
    // Past 64 stops a new one is dropped, yet the pending alignment and leader still return to
    // left and none, so a 65th \tqc\tx does nothing at all.
    if (stops->Count() < kMaxTabStops) stops->Add(Twips(AValue), FTabAlignment, FTabLeader);
    FTabAlignment = TDvkTabStopAlignment::atsaLeft;
    FTabLeader = TDvkTabStopLeader::atslNone;
}

uint32_t TDvkReadRTF::TableColor(int32_t AIndex, uint32_t ADefault) const {
    // The colour table decides what an index gives, with ADefault handed on as the fallback.
    return FColorTable->Color(AIndex, ADefault);
}
