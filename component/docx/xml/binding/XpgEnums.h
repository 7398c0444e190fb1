// Enumerations of the WordprocessingML binding: each type with its value spellings in ordinal order.
// Generated once from the schema value lists; every type is 16 bits wide and 65535 means unset
// (TST_Border is the shared one-byte type of component/common/StBorder.h, 255 unset).
#pragma once

#include <cstdint>

#include "component/common/StBorder.h"
#include "component/docx/xml/binding/XpgEnumTable.h"

enum class TST_InsetMode : uint16_t {
    stimAuto,
    stimCustom,
    stimUnset = 0xFFFF,
};
enum class TST_ExtrusionType : uint16_t {
    stetPerspective,
    stetParallel,
    stetUnset = 0xFFFF,
};
enum class TST_ColorMode : uint16_t {
    stcmAuto,
    stcmCustom,
    stcmUnset = 0xFFFF,
};
enum class TST_ConnectType : uint16_t {
    stctNone,
    stctRect,
    stctSegments,
    stctCustom,
    stctUnset = 0xFFFF,
};
enum class TST_EditAs : uint16_t {
    steaCanvas,
    steaOrgchart,
    steaRadial,
    steaCycle,
    steaStacked,
    steaVenn,
    steaBullseye,
    steaUnset = 0xFFFF,
};
enum class TST_TrueFalse : uint16_t {
    sttfT,
    sttfF,
    sttfTrue,
    sttfFalse,
    sttfUnset = 0xFFFF,
};
enum class TST_Ext : uint16_t {
    steView,
    steEdit,
    steBackwardCompatible,
    steUnset = 0xFFFF,
};
enum class TST_FillType : uint16_t {
    stftSolid,
    stftGradient,
    stftGradientRadial,
    stftTile,
    stftPattern,
    stftFrame,
    stftUnset = 0xFFFF,
};
enum class TST_LevelSuffix : uint16_t {
    stlsTab,
    stlsSpace,
    stlsNothing,
    stlsUnset = 0xFFFF,
};
enum class TST_PTabAlignment : uint16_t {
    stptaLeft,
    stptaCenter,
    stptaRight,
    stptaUnset = 0xFFFF,
};
enum class TST_SectionMark : uint16_t {
    stsmNextPage,
    stsmNextColumn,
    stsmContinuous,
    stsmEvenPage,
    stsmOddPage,
    stsmUnset = 0xFFFF,
};
enum class TST_HdrFtr : uint16_t {
    sthfEven,
    sthfDefault,
    sthfFirst,
    sthfUnset = 0xFFFF,
};
enum class TST_VerticalJc : uint16_t {
    stvjTop,
    stvjCenter,
    stvjBoth,
    stvjBottom,
    stvjUnset = 0xFFFF,
};
enum class TST_TblOverlap : uint16_t {
    sttoNever,
    sttoOverlap,
    sttoUnset = 0xFFFF,
};
enum class TST_Hint : uint16_t {
    sthDefault,
    sthEastAsia,
    sthCs,
    sthUnset = 0xFFFF,
};
enum class TST_TextEffect : uint16_t {
    stteBlinkBackground,
    stteLights,
    stteAntsBlack,
    stteAntsRed,
    stteShimmer,
    stteSparkle,
    stteNone,
    stteUnset = 0xFFFF,
};
enum class TST_RubyAlign : uint16_t {
    straCenter,
    straDistributeLetter,
    straDistributeSpace,
    straLeft,
    straRight,
    straRightVertical,
    straUnset = 0xFFFF,
};
enum class TST_DropCap : uint16_t {
    stdcNone,
    stdcDrop,
    stdcMargin,
    stdcUnset = 0xFFFF,
};
enum class TST_TabJc : uint16_t {
    sttjClear,
    sttjLeft,
    sttjCenter,
    sttjRight,
    sttjDecimal,
    sttjBar,
    sttjNum,
    sttjUnset = 0xFFFF,
};
enum class TST_FFTextType : uint16_t {
    stffttRegular,
    stffttNumber,
    stffttDate,
    stffttCurrentTime,
    stffttCurrentDate,
    stffttCalculated,
    stffttUnset = 0xFFFF,
};
enum class TST_LineSpacingRule : uint16_t {
    stlsrAuto,
    stlsrExact,
    stlsrAtLeast,
    stlsrUnset = 0xFFFF,
};
enum class TST_SdtDateMappingType : uint16_t {
    stsdmtText,
    stsdmtDate,
    stsdmtDateTime,
    stsdmtUnset = 0xFFFF,
};
enum class TST_PTabRelativeTo : uint16_t {
    stptrtMargin,
    stptrtIndent,
    stptrtUnset = 0xFFFF,
};
enum class TST_RestartNumber : uint16_t {
    strnContinuous,
    strnEachSect,
    strnEachPage,
    strnUnset = 0xFFFF,
};
enum class TST_TextboxTightWrap : uint16_t {
    stttwNone,
    stttwAllLines,
    stttwFirstAndLastLine,
    stttwFirstLineOnly,
    stttwLastLineOnly,
    stttwUnset = 0xFFFF,
};
enum class TST_VerticalAlignRun : uint16_t {
    stvarBaseline,
    stvarSuperscript,
    stvarSubscript,
    stvarUnset = 0xFFFF,
};
enum class TST_HAnchor : uint16_t {
    sthaText,
    sthaMargin,
    sthaPage,
    sthaUnset = 0xFFFF,
};
enum class TST_TblWidth : uint16_t {
    sttwNil,
    sttwPct,
    sttwDxa,
    sttwAuto,
    sttwUnset = 0xFFFF,
};
enum class TST_LineNumberRestart : uint16_t {
    stlnrNewPage,
    stlnrNewSection,
    stlnrContinuous,
    stlnrUnset = 0xFFFF,
};
enum class TST_FtnPos : uint16_t {
    stfpPageBottom,
    stfpBeneathText,
    stfpSectEnd,
    stfpDocEnd,
    stfpUnset = 0xFFFF,
};
enum class TST_FldCharType : uint16_t {
    stfctBegin,
    stfctSeparate,
    stfctEnd,
    stfctUnset = 0xFFFF,
};
enum class TST_TextDirection : uint16_t {
    sttdLrTb,
    sttdTbRl,
    sttdBtLr,
    sttdLrTbV,
    sttdTbRlV,
    sttdTbLrV,
    sttdUnset = 0xFFFF,
};
enum class TST_InfoTextType : uint16_t {
    stittText,
    stittAutoText,
    stittUnset = 0xFFFF,
};
enum class TST_EdGrp : uint16_t {
    stegNone,
    stegEveryone,
    stegAdministrators,
    stegContributors,
    stegEditors,
    stegOwners,
    stegCurrent,
    stegUnset = 0xFFFF,
};
enum class TST_CombineBrackets : uint16_t {
    stcbNone,
    stcbRound,
    stcbSquare,
    stcbAngle,
    stcbCurly,
    stcbUnset = 0xFFFF,
};
enum class TST_Em : uint16_t {
    steNone,
    steDot,
    steComma,
    steCircle,
    steUnderDot,
    steUnset = 0xFFFF,
};
enum class TST_VAnchor : uint16_t {
    stvaText,
    stvaMargin,
    stvaPage,
    stvaUnset = 0xFFFF,
};
enum class TST_EdnPos : uint16_t {
    stepSectEnd,
    stepDocEnd,
    stepUnset = 0xFFFF,
};
enum class TST_Shd : uint16_t {
    stsNil,
    stsClear,
    stsSolid,
    stsHorzStripe,
    stsVertStripe,
    stsReverseDiagStripe,
    stsDiagStripe,
    stsHorzCross,
    stsDiagCross,
    stsThinHorzStripe,
    stsThinVertStripe,
    stsThinReverseDiagStripe,
    stsThinDiagStripe,
    stsThinHorzCross,
    stsThinDiagCross,
    stsPct5,
    stsPct10,
    stsPct12,
    stsPct15,
    stsPct20,
    stsPct25,
    stsPct30,
    stsPct35,
    stsPct37,
    stsPct40,
    stsPct45,
    stsPct50,
    stsPct55,
    stsPct60,
    stsPct62,
    stsPct65,
    stsPct70,
    stsPct75,
    stsPct80,
    stsPct85,
    stsPct87,
    stsPct90,
    stsPct95,
    stsUnset = 0xFFFF,
};
enum class TST_PTabLeader : uint16_t {
    stptlNone,
    stptlDot,
    stptlHyphen,
    stptlUnderscore,
    stptlMiddleDot,
    stptlUnset = 0xFFFF,
};
enum class TST_NumberFormat : uint16_t {
    stnfDecimal,
    stnfUpperRoman,
    stnfLowerRoman,
    stnfUpperLetter,
    stnfLowerLetter,
    stnfOrdinal,
    stnfCardinalText,
    stnfOrdinalText,
    stnfHex,
    stnfChicago,
    stnfIdeographDigital,
    stnfJapaneseCounting,
    stnfAiueo,
    stnfIroha,
    stnfDecimalFullWidth,
    stnfDecimalHalfWidth,
    stnfJapaneseLegal,
    stnfJapaneseDigitalTenThousand,
    stnfDecimalEnclosedCircle,
    stnfDecimalFullWidth2,
    stnfAiueoFullWidth,
    stnfIrohaFullWidth,
    stnfDecimalZero,
    stnfBullet,
    stnfGanada,
    stnfChosung,
    stnfDecimalEnclosedFullstop,
    stnfDecimalEnclosedParen,
    stnfDecimalEnclosedCircleChinese,
    stnfIdeographEnclosedCircle,
    stnfIdeographTraditional,
    stnfIdeographZodiac,
    stnfIdeographZodiacTraditional,
    stnfTaiwaneseCounting,
    stnfIdeographLegalTraditional,
    stnfTaiwaneseCountingThousand,
    stnfTaiwaneseDigital,
    stnfChineseCounting,
    stnfChineseLegalSimplified,
    stnfChineseCountingThousand,
    stnfKoreanDigital,
    stnfKoreanCounting,
    stnfKoreanLegal,
    stnfKoreanDigital2,
    stnfVietnameseCounting,
    stnfRussianLower,
    stnfRussianUpper,
    stnfNone,
    stnfNumberInDash,
    stnfHebrew1,
    stnfHebrew2,
    stnfArabicAlpha,
    stnfArabicAbjad,
    stnfHindiVowels,
    stnfHindiConsonants,
    stnfHindiNumbers,
    stnfHindiCounting,
    stnfThaiLetters,
    stnfThaiNumbers,
    stnfThaiCounting,
    stnfUnset = 0xFFFF,
};
enum class TST_Lock : uint16_t {
    stlSdtLocked,
    stlContentLocked,
    stlUnlocked,
    stlSdtContentLocked,
    stlUnset = 0xFFFF,
};
enum class TST_Theme : uint16_t {
    sttMajorEastAsia,
    sttMajorBidi,
    sttMajorAscii,
    sttMajorHAnsi,
    sttMinorEastAsia,
    sttMinorBidi,
    sttMinorAscii,
    sttMinorHAnsi,
    sttUnset = 0xFFFF,
};
enum class TST_PageOrientation : uint16_t {
    stpoPortrait,
    stpoLandscape,
    stpoUnset = 0xFFFF,
};
enum class TST_HexColorAuto : uint16_t {
    sthcaAuto,
    sthcaUnset = 0xFFFF,
};
enum class TST_HeightRule : uint16_t {
    sthrAuto,
    sthrExact,
    sthrAtLeast,
    sthrUnset = 0xFFFF,
};
enum class TST_Merge : uint16_t {
    stmContinue,
    stmRestart,
    stmUnset = 0xFFFF,
};
enum class TST_OnOff : uint16_t {
    stooTrue,
    stooFalse,
    stooOn,
    stooOff,
    stoo0,
    stoo1,
    stooUnset = 0xFFFF,
};
enum class TST_PageBorderDisplay : uint16_t {
    stpbdAllPages,
    stpbdFirstPage,
    stpbdNotFirstPage,
    stpbdUnset = 0xFFFF,
};
enum class TST_DocGrid : uint16_t {
    stdgDefault,
    stdgLines,
    stdgLinesAndChars,
    stdgSnapToChars,
    stdgUnset = 0xFFFF,
};
enum class TST_TblLayoutType : uint16_t {
    sttltFixed,
    sttltAutofit,
    sttltUnset = 0xFFFF,
};
enum class TST_TabTlc : uint16_t {
    stttNone,
    stttDot,
    stttHyphen,
    stttUnderscore,
    stttHeavy,
    stttMiddleDot,
    stttUnset = 0xFFFF,
};
enum class TST_CalendarType : uint16_t {
    stctGregorian,
    stctHijri,
    stctHebrew,
    stctTaiwan,
    stctJapan,
    stctThai,
    stctKorea,
    stctSaka,
    stctGregorianXlitEnglish,
    stctGregorianXlitFrench,
    stctUnset = 0xFFFF,
};
enum class TST_ThemeColor : uint16_t {
    sttcDark1,
    sttcLight1,
    sttcDark2,
    sttcLight2,
    sttcAccent1,
    sttcAccent2,
    sttcAccent3,
    sttcAccent4,
    sttcAccent5,
    sttcAccent6,
    sttcHyperlink,
    sttcFollowedHyperlink,
    sttcNone,
    sttcBackground1,
    sttcText1,
    sttcBackground2,
    sttcText2,
    sttcUnset = 0xFFFF,
};
enum class TST_PageBorderOffset : uint16_t {
    stpboPage,
    stpboText,
    stpboUnset = 0xFFFF,
};
enum class TST_Jc : uint16_t {
    stjLeft,
    stjCenter,
    stjRight,
    stjBoth,
    stjMediumKashida,
    stjDistribute,
    stjNumTab,
    stjHighKashida,
    stjLowKashida,
    stjThaiDistribute,
    stjUnset = 0xFFFF,
};
enum class TST_HighlightColor : uint16_t {
    sthcBlack,
    sthcBlue,
    sthcCyan,
    sthcGreen,
    sthcMagenta,
    sthcRed,
    sthcYellow,
    sthcWhite,
    sthcDarkBlue,
    sthcDarkCyan,
    sthcDarkGreen,
    sthcDarkMagenta,
    sthcDarkRed,
    sthcDarkYellow,
    sthcDarkGray,
    sthcLightGray,
    sthcNone,
    sthcUnset = 0xFFFF,
};
enum class TST_Underline : uint16_t {
    stuNone,
    stuSingle,
    stuWords,
    stuDouble,
    stuThick,
    stuDotted,
    stuDottedHeavy,
    stuDash,
    stuDashedHeavy,
    stuDashLong,
    stuDashLongHeavy,
    stuDotDash,
    stuDashDotHeavy,
    stuDotDotDash,
    stuDashDotDotHeavy,
    stuWave,
    stuWavyHeavy,
    stuWavyDouble,
    stuUnset = 0xFFFF,
};
enum class TST_TblStyleOverrideType : uint16_t {
    sttsotWholeTable,
    sttsotFirstRow,
    sttsotLastRow,
    sttsotFirstCol,
    sttsotLastCol,
    sttsotBand1Vert,
    sttsotBand2Vert,
    sttsotBand1Horz,
    sttsotBand2Horz,
    sttsotNeCell,
    sttsotNwCell,
    sttsotSeCell,
    sttsotSwCell,
    sttsotUnset = 0xFFFF,
};
enum class TST_Wrap : uint16_t {
    stwAuto,
    stwNotBeside,
    stwAround,
    stwTight,
    stwThrough,
    stwNone,
    stwUnset = 0xFFFF,
};
enum class TST_XAlign : uint16_t {
    stxaLeft,
    stxaCenter,
    stxaRight,
    stxaInside,
    stxaOutside,
    stxaUnset = 0xFFFF,
};
enum class TST_ChapterSep : uint16_t {
    stcsHyphen,
    stcsPeriod,
    stcsColon,
    stcsEmDash,
    stcsEnDash,
    stcsUnset = 0xFFFF,
};
enum class TST_PageBorderZOrder : uint16_t {
    stpbzoFront,
    stpbzoBack,
    stpbzoUnset = 0xFFFF,
};
enum class TST_YAlign : uint16_t {
    styaInline,
    styaTop,
    styaCenter,
    styaBottom,
    styaInside,
    styaOutside,
    styaUnset = 0xFFFF,
};
enum class TST_AnnotationVMerge : uint16_t {
    stavmCont,
    stavmRest,
    stavmUnset = 0xFFFF,
};
enum class TST_ProofErr : uint16_t {
    stpeSpellStart,
    stpeSpellEnd,
    stpeGramStart,
    stpeGramEnd,
    stpeUnset = 0xFFFF,
};
enum class TST_BrClear : uint16_t {
    stbcNone,
    stbcLeft,
    stbcRight,
    stbcAll,
    stbcUnset = 0xFFFF,
};
enum class TST_TextAlignment : uint16_t {
    sttaTop,
    sttaCenter,
    sttaBaseline,
    sttaBottom,
    sttaAuto,
    sttaUnset = 0xFFFF,
};
enum class TST_BrType : uint16_t {
    stbtPage,
    stbtColumn,
    stbtTextWrapping,
    stbtUnset = 0xFFFF,
};
enum class TST_DisplacedByCustomXml : uint16_t {
    stdbcxNext,
    stdbcxPrev,
    stdbcxUnset = 0xFFFF,
};
enum class TST_StyleType : uint16_t {
    ststParagraph,
    ststCharacter,
    ststTable,
    ststNumbering,
    ststUnset = 0xFFFF,
};
enum class TST_FootnoteType : uint16_t {
    stftNormal,
    stftSeparator,
    stftContinuationSeparator,
    stftContinuationNotice,
    stftUnset = 0xFFFF,
};
enum class TST_MultiLevelType : uint16_t {
    stmltSingleLevel,
    stmltMultilevel,
    stmltHybridMultilevel,
    stmltUnset = 0xFFFF,
};

template <> const TXpgEnumTable& XpgEnumTableOf<TST_InsetMode>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ExtrusionType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ColorMode>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ConnectType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_EditAs>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TrueFalse>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Ext>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FillType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_LevelSuffix>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PTabAlignment>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_SectionMark>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HdrFtr>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_VerticalJc>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblOverlap>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Hint>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextEffect>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_RubyAlign>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_DropCap>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TabJc>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FFTextType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_LineSpacingRule>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_SdtDateMappingType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PTabRelativeTo>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_RestartNumber>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextboxTightWrap>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_VerticalAlignRun>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HAnchor>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblWidth>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_LineNumberRestart>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FtnPos>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FldCharType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextDirection>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_InfoTextType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_EdGrp>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_CombineBrackets>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Em>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_VAnchor>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_EdnPos>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Shd>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PTabLeader>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_NumberFormat>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Lock>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Theme>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageOrientation>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HexColorAuto>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HeightRule>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Merge>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_OnOff>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageBorderDisplay>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_DocGrid>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblLayoutType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TabTlc>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_CalendarType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ThemeColor>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageBorderOffset>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Jc>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HighlightColor>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Underline>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblStyleOverrideType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Wrap>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Border>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_XAlign>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ChapterSep>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageBorderZOrder>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_YAlign>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_AnnotationVMerge>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ProofErr>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_BrClear>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextAlignment>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_BrType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_DisplacedByCustomXml>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_StyleType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FootnoteType>();
template <> const TXpgEnumTable& XpgEnumTableOf<TST_MultiLevelType>();

// Every registered table in registration order (binding base first, then WordprocessingML).
const TXpgEnumTable* const* XpgAllEnumTables(int& count);
