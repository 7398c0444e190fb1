/*
 * Holds the RTF control words the reader recognises, as a single constexpr table. Each row holds a
 * keyword, a default number, a flag, a kind (property, destination, character or special) and a
 * 16-bit code, and the small builders above the table fill those fields. RtfSymbols exposes the
 * whole table to callers. FindRtfSymbol answers single lookups through a hash index that is built
 * from the table the first time it is called and only read after that. Several keywords can share
 * one code and differ only in their number, which is how the underline, border, justification and
 * section-break variants are told apart.
 */
#include "component/readers/rtf/RtfKeywords.h"

#include <string>
#include <unordered_map>

namespace {

using P = TRtfIPROP;
using D = TRtfIDEST;

// ADefault and APass are stored as given; PropD is the only builder that sets APass. The enum
// value is narrowed to fit the 16-bit code field.
constexpr TRtfSymbol Prop(std::string_view AKeyword, TRtfIPROP AProp, int32_t ADefault = 0,
                          bool APass = false) {
    return {AKeyword, ADefault, APass, TRtfKwdKind::kwdProp, static_cast<uint16_t>(AProp)};
}
// A property whose number without digits is its default.
constexpr TRtfSymbol PropD(std::string_view AKeyword, TRtfIPROP AProp, int32_t ADefault) {
    return Prop(AKeyword, AProp, ADefault, true);
}
// Destination rows carry no number; their code is the destination the group opens.
constexpr TRtfSymbol Dest(std::string_view AKeyword, TRtfIDEST ADest) {
    return {AKeyword, 0, false, TRtfKwdKind::kwdDest, static_cast<uint16_t>(ADest)};
}
// The code field holds the character itself, so only characters that fit one UTF-16 unit can be
// given; a code of 0 is used for \- below.
constexpr TRtfSymbol Char(std::string_view AKeyword, char16_t AChar) {
    return {AKeyword, 0, false, TRtfKwdKind::kwdChar, static_cast<uint16_t>(AChar)};
}
// Special rows mark control words such as \bin, \' and \* that change how the input around them is
// read.
constexpr TRtfSymbol Spec(std::string_view AKeyword, TRtfSpecial ASpecial) {
    return {AKeyword, 0, false, TRtfKwdKind::kwdSpec, static_cast<uint16_t>(ASpecial)};
}

constexpr TRtfSymbol kSymbols[] = {
    Prop("rtf", P::ipropNil), Prop("rtlch", P::ipropNil), Prop("ltrch", P::ipropNil),
    Prop("ansicpg", P::ipropAnsiCodePage), Prop("plain", P::ipropPlain, 1), PropD("b", P::ipropBold, 1),
    Prop("ul", P::ipropUnderline, 1), Prop("ulnone", P::ipropUnderlineNone, 1),
    Prop("ulc", P::ipropUnderlineColor), Prop("strike", P::ipropStrikeTrough, 1),
    PropD("uldash", P::ipropULType, 6), PropD("uldashd", P::ipropULType, 10),
    PropD("uldashdd", P::ipropULType, 12), PropD("uldb", P::ipropULType, 2),
    PropD("ulhwave", P::ipropULType, 15), PropD("ulldash", P::ipropULType, 8),
    PropD("uld", P::ipropULType, 4), PropD("ulth", P::ipropULType, 3), PropD("ulthd", P::ipropULType, 5),
    PropD("ulthdash", P::ipropULType, 7), PropD("ulthdashd", P::ipropULType, 11),
    PropD("ulthdashdd", P::ipropULType, 13), PropD("ulthldash", P::ipropULType, 9),
    PropD("ululdbwave", P::ipropULType, 16), PropD("ulw", P::ipropULType, 1),
    PropD("ulwave", P::ipropULType, 14), PropD("i", P::ipropItalic, 1), Prop("fs", P::ipropFontSize, 24),
    Prop("cf", P::ipropFontColor), Prop("li", P::ipropLeftInd), Prop("ri", P::ipropRightInd),
    Prop("fi", P::ipropFirstInd), Prop("ilvl", P::ipropListLevel), Prop("chbrdr", P::ipropChBrdr),
    Prop("chcbpat", P::ipropChCbPat), Prop("sub", P::ipropSub, 1), Prop("super", P::ipropSuper, 1),
    Prop("nosupersub", P::ipropNoSuperSub, 1), Prop("brdrt", P::ipropBrdrt), Prop("brdrb", P::ipropBrdrb),
    Prop("brdrl", P::ipropBrdrl), Prop("brdrr", P::ipropBrdrr), Prop("brdrbtw", P::ipropBrdrbtw),
    Prop("brdrbar", P::ipropBrdrbar), Prop("box", P::ipropBox), Prop("brdrw", P::ipropBrdrw),
    Prop("brdrcf", P::ipropBrdrcf), Prop("brsp", P::ipropBrsp), Prop("brdrnil", P::ipropBrdrnil),
    Prop("brdrtbl", P::ipropBrdrtbl), Prop("brdrs", P::ipropBorderStyle, 2),
    Prop("brdrth", P::ipropBorderStyle, 3), Prop("brdrdb", P::ipropBorderStyle, 4),
    Prop("brdrdot", P::ipropBorderStyle, 5), Prop("brdrdash", P::ipropBorderStyle, 6),
    Prop("brdrhair", P::ipropBorderStyle, 2), Prop("brdrinset", P::ipropBorderStyle, 26),
    Prop("brdrdashsm", P::ipropBorderStyle, 21), Prop("brdrdashd", P::ipropBorderStyle, 7),
    Prop("brdrdashdd", P::ipropBorderStyle, 8), Prop("brdroutset", P::ipropBorderStyle, 25),
    Prop("brdrtriple", P::ipropBorderStyle, 9), Prop("brdrtnthsg", P::ipropBorderStyle, 11),
    Prop("brdrthtnsg", P::ipropBorderStyle, 10), Prop("brdrtnthtnsg", P::ipropBorderStyle, 12),
    Prop("brdrtnthmg", P::ipropBorderStyle, 14), Prop("brdrthtnmg", P::ipropBorderStyle, 13),
    Prop("brdrtnthtnmg", P::ipropBorderStyle, 15), Prop("brdrtnthlg", P::ipropBorderStyle, 17),
    Prop("brdrthtnlg", P::ipropBorderStyle, 16), Prop("brdrtnthtnlg", P::ipropBorderStyle, 18),
    Prop("brdrwavy", P::ipropBorderStyle, 19), Prop("brdrwavydb", P::ipropBorderStyle, 20),
    Prop("brdremboss", P::ipropBorderStyle, 23), Prop("brdrengrave", P::ipropBorderStyle, 24),
    Dest("pn", D::idestBullet), Dest("pntext", D::idestSkip), Dest("listtext", D::idestSkip),
    Prop("ls", P::ipropLS), Prop("cols", P::ipropCols, 1), PropD("sbknone", P::ipropSbk, 0),
    PropD("sbkcol", P::ipropSbk, 1), PropD("sbkeven", P::ipropSbk, 2), PropD("sbkodd", P::ipropSbk, 3),
    PropD("sbkpage", P::ipropSbk, 4), Prop("pgnx", P::ipropPgnX), Prop("pgny", P::ipropPgnY),
    PropD("pgndec", P::ipropPgnFormat, 0), PropD("pgnucrm", P::ipropPgnFormat, 1),
    PropD("pgnlcrm", P::ipropPgnFormat, 2), PropD("pgnucltr", P::ipropPgnFormat, 3),
    PropD("pgnlcltr", P::ipropPgnFormat, 4), PropD("qc", P::ipropJust, 1), PropD("ql", P::ipropJust, 0),
    PropD("qr", P::ipropJust, 2), PropD("qj", P::ipropJust, 3), Prop("sb", P::ipropSpaceBefore),
    Prop("sa", P::ipropSpaceAfter), Prop("sl", P::ipropLineSpacing), PropD("rtlpar", P::ipropRTL, 1),
    Prop("ltrpar", P::ipropRTL), Prop("cbpat", P::ipropParaColor), Prop("paperw", P::ipropXaPage, 12240),
    Prop("paperh", P::ipropYaPage, 15480), Prop("margl", P::ipropXaLeft, 1800),
    Prop("margr", P::ipropXaRight, 1800), Prop("margt", P::ipropYaTop, 1440),
    Prop("margb", P::ipropYaBottom, 1440), PropD("pgnstart", P::ipropPgnStart, 1),
    PropD("facingp", P::ipropFacingp, 1), PropD("landscape", P::ipropLandscape, 1),
    PropD("pard", P::ipropPard, 1), PropD("par", P::ipropPar, 1), Prop("tab", P::ipropTab),
    Char("ldblquote", u'"'), Char("rdblquote", u'"'), Spec("bin", TRtfSpecial::ipfnBin),
    Spec("'", TRtfSpecial::ipfnHex), Prop("u", P::ipropUnicode), Prop("uc", P::ipropUnicodeGroup),
    Prop("page", P::ipropPageBreak), Prop("line", P::ipropLineBreak), Dest("author", D::idestSkip),
    Dest("buptim", D::idestSkip), Dest("colortbl", D::idestColorTbl), Prop("red", P::ipropRed),
    Prop("green", P::ipropGreen), Prop("blue", P::ipropBlue), Dest("comment", D::idestSkip),
    Dest("creatim", D::idestSkip), Dest("doccomm", D::idestSkip), Prop("f", P::ipropFont, -1),
    Dest("fonttbl", D::idestFontTbl), PropD("fcharset", P::ipropCharSet, 0), Dest("footer", D::idestSkip),
    Dest("footerf", D::idestSkip), Dest("footerl", D::idestSkip), Dest("footerr", D::idestSkip),
    Dest("footnote", D::idestSkip), Dest("ftncn", D::idestSkip), Dest("ftnsep", D::idestSkip),
    Dest("ftnsepc", D::idestSkip), Dest("header", D::idestSkip), Dest("headerf", D::idestSkip),
    Dest("headerl", D::idestSkip), Dest("headerr", D::idestSkip), Dest("info", D::idestSkip),
    Dest("keywords", D::idestSkip), Dest("operator", D::idestSkip), Dest("printim", D::idestSkip),
    Dest("private1", D::idestSkip), Dest("revtim", D::idestSkip), Dest("rxe", D::idestSkip),
    Dest("subject", D::idestSkip), Dest("tc", D::idestSkip), Dest("title", D::idestSkip),
    Dest("txe", D::idestSkip), Dest("xe", D::idestSkip), Prop("intbl", P::ipropIntbl),
    Prop("itap", P::ipropITap, 1), Prop("trowd", P::ipropTrowD), Prop("cell", P::ipropCell),
    Prop("nestcell", P::ipropNestCell), Prop("row", P::ipropRow), Prop("nestrow", P::ipropNestRow),
    Prop("lastrow", P::ipropLastRow), Dest("nesttableprops", D::idestNestTableProps),
    Dest("nonesttables", D::idestNoNestTables), Prop("cellx", P::ipropCellX),
    Prop("trbrdrh", P::ipropTblBorderIH), Prop("trbrdrv", P::ipropTblBorderIV),
    Prop("trbrdrl", P::ipropTblBorderL), Prop("trbrdrt", P::ipropTblBorderT),
    Prop("trbrdrr", P::ipropTblBorderR), Prop("trbrdrb", P::ipropTblBorderB),
    Prop("trpaddl", P::ipropTblCellMargL), Prop("trpaddt", P::ipropTblCellMargT),
    Prop("trpaddr", P::ipropTblCellMargR), Prop("trpaddb", P::ipropTblCellMargB),
    Prop("clbrdrl", P::ipropCellBorderL), Prop("clbrdrt", P::ipropCellBorderT),
    Prop("clbrdrr", P::ipropCellBorderR), Prop("clbrdrb", P::ipropCellBorderB),
    Prop("clcbpat", P::ipropCellColor), Prop("clshdrawnil", P::ipropCellNoShading),
    PropD("clvertalt", P::ipropCellVAlign, 0), PropD("clvertalc", P::ipropCellVAlign, 1),
    PropD("clvertalb", P::ipropCellVAlign, 2), Prop("trrh", P::ipropRowHeight), Prop("absh", P::ipropAbsH),
    Prop("absw", P::ipropAbsW), Prop("phmrg", P::ipropPhMrg), Prop("phpg", P::ipropPhPg),
    Prop("phcol", P::ipropPhCol), Prop("posx", P::ipropPosX), Prop("posnegx", P::ipropPosNegX),
    Prop("posy", P::ipropPosY), Prop("posnegy", P::ipropPosNegY), Prop("pvmrg", P::ipropPvMrg),
    Prop("pvpg", P::ipropPvPg), Prop("pvpara", P::ipropPvPara), Prop("tx", P::ipropTabPos),
    Prop("tqr", P::ipropTabR), Prop("tqc", P::ipropTabC), Prop("tqdec", P::ipropTabDec),
    Prop("tldot", P::ipropTabLDot), Prop("tlhyph", P::ipropTabLHyph), Prop("tlul", P::ipropTabLULine),
    Prop("tlth", P::ipropTabLThick), Dest("pict", D::idestPict), Dest("shppict", D::idestShpPict),
    Dest("nonshppict", D::idestSkip), PropD("emfblip", P::ipropPictureEMF, 4),
    PropD("pngblip", P::ipropPicturePNG, 2), PropD("jpegblip", P::ipropPictureJPG, 1),
    PropD("macpict", P::ipropPicturePIC, 6), PropD("pmmetafile", P::ipropPictureWMF, 5),
    PropD("wmetafile", P::ipropPictureWMF, 5), PropD("dibitmap", P::ipropPictureBMP, 0),
    PropD("wbitmap", P::ipropPictureRAW, 8), Prop("picw", P::ipropPictWidth),
    Prop("pich", P::ipropPictHeigth), Prop("picwgoal", P::ipropPictGoalWidth),
    Prop("pichgoal", P::ipropPictGoalHeight), Prop("picscalex", P::ipropPictScaleX, 1),
    Prop("picscaley", P::ipropPictScaleY, 1), Prop("piccropt", P::ipropPictCropT),
    Prop("piccropb", P::ipropPictCropB), Prop("piccropl", P::ipropPictCropL),
    Prop("piccropr", P::ipropPictCropR), Prop("bliptag", P::ipropBlipTag),
    Prop("bkmkcolf", P::ipropBkmkColFirst, -1), Prop("bkmkcoll", P::ipropBkmkColLast, -1),
    Prop("s", P::ipropParaStyle), Prop("cs", P::ipropCharRunStyle), Prop("ts", P::ipropTableStyle),
    Prop("ds", P::ipropSectStyle), Prop("datafield", P::ipropDataField), Dest("bkmkstart", D::idestBkmkStart),
    Dest("bkmkend", D::idestBkmkEnd), Dest("field", D::idestField), Dest("fldinst", D::idestFieldInstr),
    Dest("fldrslt", D::idestFieldResult), Dest("stylesheet", D::idestStylesheet),
    Dest("generator", D::idestGenerator), Dest("annotation", D::idestAnnotation),
    Dest("atnid", D::idestAnnInitials), Dest("atrfstart", D::idestAnnStart), Dest("atrfend", D::idestAnnEnd),
    Dest("atnref", D::idestAnnRef), Dest("atntime", D::idestAnnTime), Dest("atndate", D::idestAnnDate),
    Dest("atnauthor", D::idestAnnAuthor), Spec("*", TRtfSpecial::ipfnSkipDest), Char("{", u'{'),
    Char("}", u'}'), Char("\\", u'\\'),
    // Section ends and the section defaults: a section break ends its paragraph as \par does.
    Prop("sectd", P::ipropSectd), PropD("sect", P::ipropPar, 1),
    // Tracked deletions.
    PropD("deleted", P::ipropDeleted, 1),
    // Typographic characters and the control symbols for spaces and hyphens.
    Char("lquote", u'\u2018'), Char("rquote", u'\u2019'), Char("emdash", u'\u2014'),
    Char("endash", u'\u2013'), Char("bullet", u'\u2022'), Char("emspace", u'\u2003'),
    Char("enspace", u'\u2002'), Char("~", u'\u00A0'), Char("_", u'\u2011'),
    Char("-", 0), // an optional hyphen shows nothing
};

} // namespace

TRtfSymbolTable RtfSymbols() {
    // The table has static storage, so the returned pointer stays valid; the count is narrowed to
    // int32_t.
    return {kSymbols, static_cast<int32_t>(std::size(kSymbols))};
}

const TRtfSymbol* FindRtfSymbol(std::string_view ALowerKeyword) {
    // Built once, read-only afterwards; the first row of a keyword wins.
    static const std::unordered_map<std::string_view, const TRtfSymbol*> index = [] {
        // The keys are string_views into the table's own literals, so no keyword text is copied,
        // and reserving up front avoids rehashing while the index is built.
        std::unordered_map<std::string_view, const TRtfSymbol*> map;
        map.reserve(std::size(kSymbols));
        for (const TRtfSymbol& row : kSymbols)
            map.emplace(row.Keyword, &row);
        return map;
    }();
    // The caller must pass the keyword already lowercased; an unknown keyword gives nullptr.
    const auto found = index.find(ALowerKeyword);
    return found == index.end() ? nullptr : found->second;
}
