// The control words an RTF reader knows: one row per keyword, in a fixed order, saying what the word
// does (gives a character, opens a destination, sets a property or is special) and what number it uses
// when none is written.
#pragma once

#include <cstdint>
#include <string_view>

// Destinations: what the characters of a group are for.
enum class TRtfIDEST : uint8_t {
    idestNil,
    idestSkip,
    idestFontTbl,
    idestColorTbl,
    idestPict,
    idestShpPict,
    idestNonShpPict,
    idestBlipUid,
    idestNestTableProps,
    idestNoNestTables,
    idestBkmkStart,
    idestBkmkEnd,
    idestField,
    idestFieldInstr,
    idestFieldResult,
    idestStylesheet,
    idestAnnotation,
    idestAnnStart,
    idestAnnEnd,
    idestAnnRef,
    idestAnnTime,
    idestAnnDate,
    idestAnnAuthor,
    idestAnnInitials,
    idestAnnParent,
    idestAnnIcon,
    idestGenerator,
    idestBullet,
};

// Properties and actions of the property keywords.
enum class TRtfIPROP : uint8_t {
    ipropNil,
    ipropBold,
    ipropItalic,
    ipropUnderline,
    ipropUnderlineNone,
    ipropUnderlineColor,
    ipropULType,
    ipropFontSize,
    ipropChBrdr,
    ipropChCbPat,
    ipropSub,
    ipropSuper,
    ipropStrikeTrough,
    ipropNoSuperSub,
    ipropFontColor,
    ipropLeftInd,
    ipropRightInd,
    ipropFirstInd,
    ipropJust,
    ipropTabPos,
    ipropTabC,
    ipropTabR,
    ipropTabDec,
    ipropTabLDot,
    ipropTabLHyph,
    ipropTabLULine,
    ipropTabLThick,
    ipropListLevel,
    ipropBorderStyle,
    ipropSpaceBefore,
    ipropSpaceAfter,
    ipropLineSpacing,
    ipropRTL,
    ipropParaColor,
    ipropBrdrt,
    ipropBrdrb,
    ipropBrdrl,
    ipropBrdrr,
    ipropBrdrbtw,
    ipropBrdrbar,
    ipropBox,
    ipropBrdrs,
    ipropBrdrw,
    ipropBrdrcf,
    ipropBrsp,
    ipropBrdrnil,
    ipropBrdrtbl,
    ipropAbsH,
    ipropAbsW,
    ipropPhPg,
    ipropPhMrg,
    ipropPhCol,
    ipropPosX,
    ipropPosNegX,
    ipropPvMrg,
    ipropPvPg,
    ipropPvPara,
    ipropPosY,
    ipropPosNegY,
    ipropNoNrap,
    ipropDxfrText,
    ipropDfrmTxtX,
    ipropDfrmTxtY,
    ipropOverlay,
    ipropWrapDefault,
    ipropWrapAround,
    ipropWrapTight,
    ipropWrapThrough,
    ipropCols,
    ipropPgnX,
    ipropPgnY,
    ipropSbk,
    ipropPgnFormat,
    ipropXaPage,
    ipropYaPage,
    ipropXaLeft,
    ipropXaRight,
    ipropYaTop,
    ipropYaBottom,
    ipropPgnStart,
    ipropFacingp,
    ipropLandscape,
    ipropPar,
    ipropPard,
    ipropPlain,
    ipropSectd,
    ipropIntbl,
    ipropITap,
    ipropTrowD,
    ipropCell,
    ipropNestCell,
    ipropRow,
    ipropNestRow,
    ipropLastRow,
    ipropCellX,
    ipropTblBorderL,
    ipropTblBorderT,
    ipropTblBorderR,
    ipropTblBorderB,
    ipropTblBorderIV,
    ipropTblBorderIH,
    ipropCellBorderL,
    ipropCellBorderT,
    ipropCellBorderR,
    ipropCellBorderB,
    ipropRowHeight,
    ipropCellColor,
    ipropCellNoShading,
    ipropTblCellMargL,
    ipropTblCellMargT,
    ipropTblCellMargR,
    ipropTblCellMargB,
    ipropCellVAlign,
    ipropRed,
    ipropGreen,
    ipropBlue,
    ipropUnicode,
    ipropUnicodeGroup,
    ipropTab,
    ipropPageBreak,
    ipropLineBreak,
    ipropPictureBMP,
    ipropPicturePNG,
    ipropPictureJPG,
    ipropPictureWMF,
    ipropPictureEMF,
    ipropPicturePIC,
    ipropPictureRAW,
    ipropPictWidth,
    ipropPictHeigth,
    ipropPictGoalWidth,
    ipropPictGoalHeight,
    ipropPictScaleX,
    ipropPictScaleY,
    ipropPictCropT,
    ipropPictCropB,
    ipropPictCropL,
    ipropPictCropR,
    ipropBlipTag,
    ipropFont,
    ipropCharSet,
    ipropBkmkColFirst,
    ipropBkmkColLast,
    ipropLS,
    ipropParaStyle,
    ipropCharRunStyle,
    ipropTableStyle,
    ipropSectStyle,
    ipropDataField,
    ipropAnsiCodePage,
    ipropDeleted,      // deleted text of a tracked change
    ipropOutlineLevel, // a paragraph's outline level, 0 for the top
    ipropMax,
};

enum class TRtfKwdKind : uint8_t {
    kwdChar = 0,
    kwdDest = 1,
    kwdProp = 2,
    kwdSpec = 3,
};

// The special keywords.
enum class TRtfSpecial : uint8_t {
    ipfnBin = 0,
    ipfnHex = 1,
    ipfnSkipDest = 2,
};

struct TRtfSymbol {
    std::string_view Keyword; // lower case, without the backslash
    int32_t Default;          // the number used without one when PassDefault is set
    bool PassDefault;
    TRtfKwdKind Kind;
    // A UTF-16 code unit (kwdChar; 0 gives nothing), a TRtfIDEST, a TRtfIPROP or a TRtfSpecial.
    uint16_t Index;

    TRtfIDEST Dest() const { return static_cast<TRtfIDEST>(Index); }
    TRtfIPROP Prop() const { return static_cast<TRtfIPROP>(Index); }
    TRtfSpecial Special() const { return static_cast<TRtfSpecial>(Index); }
};

// The row of a keyword given in lower case, or nil for a word the reader does not know.
const TRtfSymbol* FindRtfSymbol(std::string_view ALowerKeyword);

// Every row, in table order.
struct TRtfSymbolTable {
    const TRtfSymbol* Rows;
    int32_t Count;
};
TRtfSymbolTable RtfSymbols();
