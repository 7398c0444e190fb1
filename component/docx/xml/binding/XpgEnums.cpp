#include "component/docx/xml/binding/XpgEnums.h"

#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kTST_InsetMode[] = {
    "Auto",
    "Custom",
};
constexpr std::string_view kTST_ExtrusionType[] = {
    "Perspective",
    "Parallel",
};
constexpr std::string_view kTST_ColorMode[] = {
    "Auto",
    "Custom",
};
constexpr std::string_view kTST_ConnectType[] = {
    "None",
    "Rect",
    "Segments",
    "Custom",
};
constexpr std::string_view kTST_EditAs[] = {
    "Canvas", "Orgchart", "Radial", "Cycle", "Stacked", "Venn", "Bullseye",
};
constexpr std::string_view kTST_TrueFalse[] = {
    "T",
    "F",
    "True",
    "False",
};
constexpr std::string_view kTST_Ext[] = {
    "View",
    "Edit",
    "BackwardCompatible",
};
constexpr std::string_view kTST_FillType[] = {
    "Solid", "Gradient", "GradientRadial", "Tile", "Pattern", "Frame",
};
constexpr std::string_view kTST_LevelSuffix[] = {
    "tab",
    "space",
    "nothing",
};
constexpr std::string_view kTST_PTabAlignment[] = {
    "Left",
    "Center",
    "Right",
};
constexpr std::string_view kTST_SectionMark[] = {
    "NextPage", "NextColumn", "Continuous", "EvenPage", "OddPage",
};
constexpr std::string_view kTST_HdrFtr[] = {
    "Even",
    "Default",
    "First",
};
constexpr std::string_view kTST_VerticalJc[] = {
    "Top",
    "Center",
    "Both",
    "Bottom",
};
constexpr std::string_view kTST_TblOverlap[] = {
    "Never",
    "Overlap",
};
constexpr std::string_view kTST_Hint[] = {
    "Default",
    "EastAsia",
    "Cs",
};
constexpr std::string_view kTST_TextEffect[] = {
    "BlinkBackground", "Lights", "AntsBlack", "AntsRed", "Shimmer", "Sparkle", "None",
};
constexpr std::string_view kTST_RubyAlign[] = {
    "Center", "DistributeLetter", "DistributeSpace", "Left", "Right", "RightVertical",
};
constexpr std::string_view kTST_DropCap[] = {
    "None",
    "Drop",
    "Margin",
};
constexpr std::string_view kTST_TabJc[] = {
    "Clear", "Left", "Center", "Right", "Decimal", "Bar", "Num",
};
constexpr std::string_view kTST_FFTextType[] = {
    "Regular", "Number", "Date", "CurrentTime", "CurrentDate", "Calculated",
};
constexpr std::string_view kTST_LineSpacingRule[] = {
    "Auto",
    "Exact",
    "AtLeast",
};
constexpr std::string_view kTST_SdtDateMappingType[] = {
    "Text",
    "Date",
    "DateTime",
};
constexpr std::string_view kTST_PTabRelativeTo[] = {
    "Margin",
    "Indent",
};
constexpr std::string_view kTST_RestartNumber[] = {
    "Continuous",
    "EachSect",
    "EachPage",
};
constexpr std::string_view kTST_TextboxTightWrap[] = {
    "None", "AllLines", "FirstAndLastLine", "FirstLineOnly", "LastLineOnly",
};
constexpr std::string_view kTST_VerticalAlignRun[] = {
    "Baseline",
    "Superscript",
    "Subscript",
};
constexpr std::string_view kTST_HAnchor[] = {
    "Text",
    "Margin",
    "Page",
};
constexpr std::string_view kTST_TblWidth[] = {
    "Nil",
    "Pct",
    "Dxa",
    "Auto",
};
constexpr std::string_view kTST_LineNumberRestart[] = {
    "NewPage",
    "NewSection",
    "Continuous",
};
constexpr std::string_view kTST_FtnPos[] = {
    "PageBottom",
    "BeneathText",
    "SectEnd",
    "DocEnd",
};
constexpr std::string_view kTST_FldCharType[] = {
    "Begin",
    "Separate",
    "End",
};
constexpr std::string_view kTST_TextDirection[] = {
    "LrTb", "TbRl", "BtLr", "LrTbV", "TbRlV", "TbLrV",
};
constexpr std::string_view kTST_InfoTextType[] = {
    "Text",
    "AutoText",
};
constexpr std::string_view kTST_EdGrp[] = {
    "None", "Everyone", "Administrators", "Contributors", "Editors", "Owners", "Current",
};
constexpr std::string_view kTST_CombineBrackets[] = {
    "None", "Round", "Square", "Angle", "Curly",
};
constexpr std::string_view kTST_Em[] = {
    "None", "Dot", "Comma", "Circle", "UnderDot",
};
constexpr std::string_view kTST_VAnchor[] = {
    "Text",
    "Margin",
    "Page",
};
constexpr std::string_view kTST_EdnPos[] = {
    "SectEnd",
    "DocEnd",
};
constexpr std::string_view kTST_Shd[] = {
    "Nil",
    "Clear",
    "Solid",
    "HorzStripe",
    "VertStripe",
    "ReverseDiagStripe",
    "DiagStripe",
    "HorzCross",
    "DiagCross",
    "ThinHorzStripe",
    "ThinVertStripe",
    "ThinReverseDiagStripe",
    "ThinDiagStripe",
    "ThinHorzCross",
    "ThinDiagCross",
    "Pct5",
    "Pct10",
    "Pct12",
    "Pct15",
    "Pct20",
    "Pct25",
    "Pct30",
    "Pct35",
    "Pct37",
    "Pct40",
    "Pct45",
    "Pct50",
    "Pct55",
    "Pct60",
    "Pct62",
    "Pct65",
    "Pct70",
    "Pct75",
    "Pct80",
    "Pct85",
    "Pct87",
    "Pct90",
    "Pct95",
};
constexpr std::string_view kTST_PTabLeader[] = {
    "None", "Dot", "Hyphen", "Underscore", "MiddleDot",
};
constexpr std::string_view kTST_NumberFormat[] = {
    "Decimal",
    "UpperRoman",
    "LowerRoman",
    "UpperLetter",
    "LowerLetter",
    "Ordinal",
    "CardinalText",
    "OrdinalText",
    "Hex",
    "Chicago",
    "IdeographDigital",
    "JapaneseCounting",
    "Aiueo",
    "Iroha",
    "DecimalFullWidth",
    "DecimalHalfWidth",
    "JapaneseLegal",
    "JapaneseDigitalTenThousand",
    "DecimalEnclosedCircle",
    "DecimalFullWidth2",
    "AiueoFullWidth",
    "IrohaFullWidth",
    "DecimalZero",
    "Bullet",
    "Ganada",
    "Chosung",
    "DecimalEnclosedFullstop",
    "DecimalEnclosedParen",
    "DecimalEnclosedCircleChinese",
    "IdeographEnclosedCircle",
    "IdeographTraditional",
    "IdeographZodiac",
    "IdeographZodiacTraditional",
    "TaiwaneseCounting",
    "IdeographLegalTraditional",
    "TaiwaneseCountingThousand",
    "TaiwaneseDigital",
    "ChineseCounting",
    "ChineseLegalSimplified",
    "ChineseCountingThousand",
    "KoreanDigital",
    "KoreanCounting",
    "KoreanLegal",
    "KoreanDigital2",
    "VietnameseCounting",
    "RussianLower",
    "RussianUpper",
    "None",
    "NumberInDash",
    "Hebrew1",
    "Hebrew2",
    "ArabicAlpha",
    "ArabicAbjad",
    "HindiVowels",
    "HindiConsonants",
    "HindiNumbers",
    "HindiCounting",
    "ThaiLetters",
    "ThaiNumbers",
    "ThaiCounting",
};
constexpr std::string_view kTST_Lock[] = {
    "SdtLocked",
    "ContentLocked",
    "Unlocked",
    "SdtContentLocked",
};
constexpr std::string_view kTST_Theme[] = {
    "MajorEastAsia", "MajorBidi", "MajorAscii", "MajorHAnsi",
    "MinorEastAsia", "MinorBidi", "MinorAscii", "MinorHAnsi",
};
constexpr std::string_view kTST_PageOrientation[] = {
    "Portrait",
    "Landscape",
};
constexpr std::string_view kTST_HexColorAuto[] = {
    "Auto",
};
constexpr std::string_view kTST_HeightRule[] = {
    "Auto",
    "Exact",
    "AtLeast",
};
constexpr std::string_view kTST_Merge[] = {
    "Continue",
    "Restart",
};
constexpr std::string_view kTST_OnOff[] = {
    "True", "False", "On", "Off", "0", "1",
};
constexpr std::string_view kTST_PageBorderDisplay[] = {
    "AllPages",
    "FirstPage",
    "NotFirstPage",
};
constexpr std::string_view kTST_DocGrid[] = {
    "Default",
    "Lines",
    "LinesAndChars",
    "SnapToChars",
};
constexpr std::string_view kTST_TblLayoutType[] = {
    "Fixed",
    "Autofit",
};
constexpr std::string_view kTST_TabTlc[] = {
    "None", "Dot", "Hyphen", "Underscore", "Heavy", "MiddleDot",
};
constexpr std::string_view kTST_CalendarType[] = {
    "Gregorian",
    "Hijri",
    "Hebrew",
    "Taiwan",
    "Japan",
    "Thai",
    "Korea",
    "Saka",
    "GregorianXlitEnglish",
    "GregorianXlitFrench",
};
constexpr std::string_view kTST_ThemeColor[] = {
    "Dark1",   "Light1",      "Dark2",   "Light2",      "Accent1",   "Accent2",
    "Accent3", "Accent4",     "Accent5", "Accent6",     "Hyperlink", "FollowedHyperlink",
    "None",    "Background1", "Text1",   "Background2", "Text2",
};
constexpr std::string_view kTST_PageBorderOffset[] = {
    "Page",
    "Text",
};
constexpr std::string_view kTST_Jc[] = {
    "Left",       "Center", "Right",       "Both",       "MediumKashida",
    "Distribute", "NumTab", "HighKashida", "LowKashida", "ThaiDistribute",
};
constexpr std::string_view kTST_HighlightColor[] = {
    "Black",   "Blue",       "Cyan",     "Green",     "Magenta",   "Red",
    "Yellow",  "White",      "DarkBlue", "DarkCyan",  "DarkGreen", "DarkMagenta",
    "DarkRed", "DarkYellow", "DarkGray", "LightGray", "None",
};
constexpr std::string_view kTST_Underline[] = {
    "None",         "Single",     "Words",           "Double",   "Thick",         "Dotted",
    "DottedHeavy",  "Dash",       "DashedHeavy",     "DashLong", "DashLongHeavy", "DotDash",
    "DashDotHeavy", "DotDotDash", "DashDotDotHeavy", "Wave",     "WavyHeavy",     "WavyDouble",
};
constexpr std::string_view kTST_TblStyleOverrideType[] = {
    "wholeTable", "firstRow",  "lastRow", "firstCol", "lastCol", "band1Vert", "band2Vert",
    "band1Horz",  "band2Horz", "neCell",  "nwCell",   "seCell",  "swCell",
};
constexpr std::string_view kTST_Wrap[] = {
    "Auto", "NotBeside", "Around", "Tight", "Through", "None",
};
constexpr std::string_view kTST_XAlign[] = {
    "Left", "Center", "Right", "Inside", "Outside",
};
constexpr std::string_view kTST_ChapterSep[] = {
    "Hyphen", "Period", "Colon", "EmDash", "EnDash",
};
constexpr std::string_view kTST_PageBorderZOrder[] = {
    "Front",
    "Back",
};
constexpr std::string_view kTST_YAlign[] = {
    "Inline", "Top", "Center", "Bottom", "Inside", "Outside",
};
constexpr std::string_view kTST_AnnotationVMerge[] = {
    "Cont",
    "Rest",
};
constexpr std::string_view kTST_ProofErr[] = {
    "SpellStart",
    "SpellEnd",
    "GramStart",
    "GramEnd",
};
constexpr std::string_view kTST_BrClear[] = {
    "None",
    "Left",
    "Right",
    "All",
};
constexpr std::string_view kTST_TextAlignment[] = {
    "Top", "Center", "Baseline", "Bottom", "Auto",
};
constexpr std::string_view kTST_BrType[] = {
    "Page",
    "Column",
    "TextWrapping",
};
constexpr std::string_view kTST_DisplacedByCustomXml[] = {
    "Next",
    "Prev",
};
constexpr std::string_view kTST_StyleType[] = {
    "paragraph",
    "character",
    "table",
    "numbering",
};
constexpr std::string_view kTST_FootnoteType[] = {
    "Normal",
    "Separator",
    "ContinuationSeparator",
    "ContinuationNotice",
};
constexpr std::string_view kTST_MultiLevelType[] = {
    "SingleLevel",
    "Multilevel",
    "HybridMultilevel",
};

std::string_view kTST_Border[kStBorderCount];

const std::string_view* BorderNames() {
    static const bool filled = [] {
        for (int i = 0; i < kStBorderCount; ++i)
            kTST_Border[i] = kStBorderNames[i];
        return true;
    }();
    (void)filled;
    return kTST_Border;
}

} // namespace

template <> const TXpgEnumTable& XpgEnumTableOf<TST_InsetMode>() {
    static const TXpgEnumTable table{"TST_InsetMode", "stim", kTST_InsetMode, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ExtrusionType>() {
    static const TXpgEnumTable table{"TST_ExtrusionType", "stet", kTST_ExtrusionType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ColorMode>() {
    static const TXpgEnumTable table{"TST_ColorMode", "stcm", kTST_ColorMode, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ConnectType>() {
    static const TXpgEnumTable table{"TST_ConnectType", "stct", kTST_ConnectType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_EditAs>() {
    static const TXpgEnumTable table{"TST_EditAs", "stea", kTST_EditAs, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TrueFalse>() {
    static const TXpgEnumTable table{"TST_TrueFalse", "sttf", kTST_TrueFalse, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Ext>() {
    static const TXpgEnumTable table{"TST_Ext", "ste", kTST_Ext, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FillType>() {
    static const TXpgEnumTable table{"TST_FillType", "stft", kTST_FillType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_LevelSuffix>() {
    static const TXpgEnumTable table{"TST_LevelSuffix", "stls", kTST_LevelSuffix, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PTabAlignment>() {
    static const TXpgEnumTable table{"TST_PTabAlignment", "stpta", kTST_PTabAlignment, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_SectionMark>() {
    static const TXpgEnumTable table{"TST_SectionMark", "stsm", kTST_SectionMark, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HdrFtr>() {
    static const TXpgEnumTable table{"TST_HdrFtr", "sthf", kTST_HdrFtr, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_VerticalJc>() {
    static const TXpgEnumTable table{"TST_VerticalJc", "stvj", kTST_VerticalJc, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblOverlap>() {
    static const TXpgEnumTable table{"TST_TblOverlap", "stto", kTST_TblOverlap, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Hint>() {
    static const TXpgEnumTable table{"TST_Hint", "sth", kTST_Hint, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextEffect>() {
    static const TXpgEnumTable table{"TST_TextEffect", "stte", kTST_TextEffect, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_RubyAlign>() {
    static const TXpgEnumTable table{"TST_RubyAlign", "stra", kTST_RubyAlign, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_DropCap>() {
    static const TXpgEnumTable table{"TST_DropCap", "stdc", kTST_DropCap, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TabJc>() {
    static const TXpgEnumTable table{"TST_TabJc", "sttj", kTST_TabJc, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FFTextType>() {
    static const TXpgEnumTable table{"TST_FFTextType", "stfftt", kTST_FFTextType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_LineSpacingRule>() {
    static const TXpgEnumTable table{"TST_LineSpacingRule", "stlsr", kTST_LineSpacingRule, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_SdtDateMappingType>() {
    static const TXpgEnumTable table{"TST_SdtDateMappingType", "stsdmt", kTST_SdtDateMappingType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PTabRelativeTo>() {
    static const TXpgEnumTable table{"TST_PTabRelativeTo", "stptrt", kTST_PTabRelativeTo, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_RestartNumber>() {
    static const TXpgEnumTable table{"TST_RestartNumber", "strn", kTST_RestartNumber, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextboxTightWrap>() {
    static const TXpgEnumTable table{"TST_TextboxTightWrap", "stttw", kTST_TextboxTightWrap, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_VerticalAlignRun>() {
    static const TXpgEnumTable table{"TST_VerticalAlignRun", "stvar", kTST_VerticalAlignRun, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HAnchor>() {
    static const TXpgEnumTable table{"TST_HAnchor", "stha", kTST_HAnchor, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblWidth>() {
    static const TXpgEnumTable table{"TST_TblWidth", "sttw", kTST_TblWidth, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_LineNumberRestart>() {
    static const TXpgEnumTable table{"TST_LineNumberRestart", "stlnr", kTST_LineNumberRestart, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FtnPos>() {
    static const TXpgEnumTable table{"TST_FtnPos", "stfp", kTST_FtnPos, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FldCharType>() {
    static const TXpgEnumTable table{"TST_FldCharType", "stfct", kTST_FldCharType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextDirection>() {
    static const TXpgEnumTable table{"TST_TextDirection", "sttd", kTST_TextDirection, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_InfoTextType>() {
    static const TXpgEnumTable table{"TST_InfoTextType", "stitt", kTST_InfoTextType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_EdGrp>() {
    static const TXpgEnumTable table{"TST_EdGrp", "steg", kTST_EdGrp, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_CombineBrackets>() {
    static const TXpgEnumTable table{"TST_CombineBrackets", "stcb", kTST_CombineBrackets, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Em>() {
    static const TXpgEnumTable table{"TST_Em", "ste", kTST_Em, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_VAnchor>() {
    static const TXpgEnumTable table{"TST_VAnchor", "stva", kTST_VAnchor, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_EdnPos>() {
    static const TXpgEnumTable table{"TST_EdnPos", "step", kTST_EdnPos, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Shd>() {
    static const TXpgEnumTable table{"TST_Shd", "sts", kTST_Shd, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PTabLeader>() {
    static const TXpgEnumTable table{"TST_PTabLeader", "stptl", kTST_PTabLeader, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_NumberFormat>() {
    static const TXpgEnumTable table{"TST_NumberFormat", "stnf", kTST_NumberFormat, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Lock>() {
    static const TXpgEnumTable table{"TST_Lock", "stl", kTST_Lock, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Theme>() {
    static const TXpgEnumTable table{"TST_Theme", "stt", kTST_Theme, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageOrientation>() {
    static const TXpgEnumTable table{"TST_PageOrientation", "stpo", kTST_PageOrientation, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HexColorAuto>() {
    static const TXpgEnumTable table{"TST_HexColorAuto", "sthca", kTST_HexColorAuto, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HeightRule>() {
    static const TXpgEnumTable table{"TST_HeightRule", "sthr", kTST_HeightRule, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Merge>() {
    static const TXpgEnumTable table{"TST_Merge", "stm", kTST_Merge, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_OnOff>() {
    static const TXpgEnumTable table{"TST_OnOff", "stoo", kTST_OnOff, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageBorderDisplay>() {
    static const TXpgEnumTable table{"TST_PageBorderDisplay", "stpbd", kTST_PageBorderDisplay, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_DocGrid>() {
    static const TXpgEnumTable table{"TST_DocGrid", "stdg", kTST_DocGrid, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblLayoutType>() {
    static const TXpgEnumTable table{"TST_TblLayoutType", "sttlt", kTST_TblLayoutType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TabTlc>() {
    static const TXpgEnumTable table{"TST_TabTlc", "sttt", kTST_TabTlc, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_CalendarType>() {
    static const TXpgEnumTable table{"TST_CalendarType", "stct", kTST_CalendarType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ThemeColor>() {
    static const TXpgEnumTable table{"TST_ThemeColor", "sttc", kTST_ThemeColor, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageBorderOffset>() {
    static const TXpgEnumTable table{"TST_PageBorderOffset", "stpbo", kTST_PageBorderOffset, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Jc>() {
    static const TXpgEnumTable table{"TST_Jc", "stj", kTST_Jc, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_HighlightColor>() {
    static const TXpgEnumTable table{"TST_HighlightColor", "sthc", kTST_HighlightColor, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Underline>() {
    static const TXpgEnumTable table{"TST_Underline", "stu", kTST_Underline, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TblStyleOverrideType>() {
    static const TXpgEnumTable table{"TST_TblStyleOverrideType", "sttsot", kTST_TblStyleOverrideType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Wrap>() {
    static const TXpgEnumTable table{"TST_Wrap", "stw", kTST_Wrap, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_Border>() {
    static const TXpgEnumTable table{
        "TST_Border", "stb", {BorderNames(), size_t(kStBorderCount)}, kStBorderUnset};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_XAlign>() {
    static const TXpgEnumTable table{"TST_XAlign", "stxa", kTST_XAlign, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ChapterSep>() {
    static const TXpgEnumTable table{"TST_ChapterSep", "stcs", kTST_ChapterSep, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_PageBorderZOrder>() {
    static const TXpgEnumTable table{"TST_PageBorderZOrder", "stpbzo", kTST_PageBorderZOrder, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_YAlign>() {
    static const TXpgEnumTable table{"TST_YAlign", "stya", kTST_YAlign, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_AnnotationVMerge>() {
    static const TXpgEnumTable table{"TST_AnnotationVMerge", "stavm", kTST_AnnotationVMerge, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_ProofErr>() {
    static const TXpgEnumTable table{"TST_ProofErr", "stpe", kTST_ProofErr, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_BrClear>() {
    static const TXpgEnumTable table{"TST_BrClear", "stbc", kTST_BrClear, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_TextAlignment>() {
    static const TXpgEnumTable table{"TST_TextAlignment", "stta", kTST_TextAlignment, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_BrType>() {
    static const TXpgEnumTable table{"TST_BrType", "stbt", kTST_BrType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_DisplacedByCustomXml>() {
    static const TXpgEnumTable table{"TST_DisplacedByCustomXml", "stdbcx", kTST_DisplacedByCustomXml, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_StyleType>() {
    static const TXpgEnumTable table{"TST_StyleType", "stst", kTST_StyleType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_FootnoteType>() {
    static const TXpgEnumTable table{"TST_FootnoteType", "stft", kTST_FootnoteType, 0xFFFF};
    return table;
}
template <> const TXpgEnumTable& XpgEnumTableOf<TST_MultiLevelType>() {
    static const TXpgEnumTable table{"TST_MultiLevelType", "stmlt", kTST_MultiLevelType, 0xFFFF};
    return table;
}

const TXpgEnumTable* const* XpgAllEnumTables(int& count) {
    static const TXpgEnumTable* const tables[] = {
        &XpgEnumTableOf<TST_InsetMode>(),
        &XpgEnumTableOf<TST_ExtrusionType>(),
        &XpgEnumTableOf<TST_ColorMode>(),
        &XpgEnumTableOf<TST_ConnectType>(),
        &XpgEnumTableOf<TST_EditAs>(),
        &XpgEnumTableOf<TST_TrueFalse>(),
        &XpgEnumTableOf<TST_Ext>(),
        &XpgEnumTableOf<TST_FillType>(),
        &XpgEnumTableOf<TST_LevelSuffix>(),
        &XpgEnumTableOf<TST_PTabAlignment>(),
        &XpgEnumTableOf<TST_SectionMark>(),
        &XpgEnumTableOf<TST_HdrFtr>(),
        &XpgEnumTableOf<TST_VerticalJc>(),
        &XpgEnumTableOf<TST_TblOverlap>(),
        &XpgEnumTableOf<TST_Hint>(),
        &XpgEnumTableOf<TST_TextEffect>(),
        &XpgEnumTableOf<TST_RubyAlign>(),
        &XpgEnumTableOf<TST_DropCap>(),
        &XpgEnumTableOf<TST_TabJc>(),
        &XpgEnumTableOf<TST_FFTextType>(),
        &XpgEnumTableOf<TST_LineSpacingRule>(),
        &XpgEnumTableOf<TST_SdtDateMappingType>(),
        &XpgEnumTableOf<TST_PTabRelativeTo>(),
        &XpgEnumTableOf<TST_RestartNumber>(),
        &XpgEnumTableOf<TST_TextboxTightWrap>(),
        &XpgEnumTableOf<TST_VerticalAlignRun>(),
        &XpgEnumTableOf<TST_HAnchor>(),
        &XpgEnumTableOf<TST_TblWidth>(),
        &XpgEnumTableOf<TST_LineNumberRestart>(),
        &XpgEnumTableOf<TST_FtnPos>(),
        &XpgEnumTableOf<TST_FldCharType>(),
        &XpgEnumTableOf<TST_TextDirection>(),
        &XpgEnumTableOf<TST_InfoTextType>(),
        &XpgEnumTableOf<TST_EdGrp>(),
        &XpgEnumTableOf<TST_CombineBrackets>(),
        &XpgEnumTableOf<TST_Em>(),
        &XpgEnumTableOf<TST_VAnchor>(),
        &XpgEnumTableOf<TST_EdnPos>(),
        &XpgEnumTableOf<TST_Shd>(),
        &XpgEnumTableOf<TST_PTabLeader>(),
        &XpgEnumTableOf<TST_NumberFormat>(),
        &XpgEnumTableOf<TST_Lock>(),
        &XpgEnumTableOf<TST_Theme>(),
        &XpgEnumTableOf<TST_PageOrientation>(),
        &XpgEnumTableOf<TST_HexColorAuto>(),
        &XpgEnumTableOf<TST_HeightRule>(),
        &XpgEnumTableOf<TST_Merge>(),
        &XpgEnumTableOf<TST_OnOff>(),
        &XpgEnumTableOf<TST_PageBorderDisplay>(),
        &XpgEnumTableOf<TST_DocGrid>(),
        &XpgEnumTableOf<TST_TblLayoutType>(),
        &XpgEnumTableOf<TST_TabTlc>(),
        &XpgEnumTableOf<TST_CalendarType>(),
        &XpgEnumTableOf<TST_ThemeColor>(),
        &XpgEnumTableOf<TST_PageBorderOffset>(),
        &XpgEnumTableOf<TST_Jc>(),
        &XpgEnumTableOf<TST_HighlightColor>(),
        &XpgEnumTableOf<TST_Underline>(),
        &XpgEnumTableOf<TST_TblStyleOverrideType>(),
        &XpgEnumTableOf<TST_Wrap>(),
        &XpgEnumTableOf<TST_Border>(),
        &XpgEnumTableOf<TST_XAlign>(),
        &XpgEnumTableOf<TST_ChapterSep>(),
        &XpgEnumTableOf<TST_PageBorderZOrder>(),
        &XpgEnumTableOf<TST_YAlign>(),
        &XpgEnumTableOf<TST_AnnotationVMerge>(),
        &XpgEnumTableOf<TST_ProofErr>(),
        &XpgEnumTableOf<TST_BrClear>(),
        &XpgEnumTableOf<TST_TextAlignment>(),
        &XpgEnumTableOf<TST_BrType>(),
        &XpgEnumTableOf<TST_DisplacedByCustomXml>(),
        &XpgEnumTableOf<TST_StyleType>(),
        &XpgEnumTableOf<TST_FootnoteType>(),
        &XpgEnumTableOf<TST_MultiLevelType>(),
    };
    count = int(std::size(tables));
    return tables;
}
