// The HTML vocabulary shared by the HTML DOM, the HTML reader and the CSS parser: tag ids with their names,
// attribute names, colour names and character entity names. The tables are built once, on first use, and
// only read afterwards.
#pragma once

#include <cstdint>
#include <string_view>

#include "component/common/UString.h"

// Tag ids; the first two and the last three name no element (text nodes, the document, and markers).
enum class TDvkHTagId : uint8_t {
    dvxtTEXT,
    dvxtDOCUMENT,
    dvxtA,
    dvxtABBR,
    dvxtACRONYM,
    dvxtADDRESS,
    dvxtAPPLET,
    dvxtAREA,
    dvxtB,
    dvxtBASE,
    dvxtBASEFONT,
    dvxtBDO,
    dvxtBIG,
    dvxtBLOCKQUOTE,
    dvxtBODY,
    dvxtBR,
    dvxtBUTTON,
    dvxtCAPTION,
    dvxtCENTER,
    dvxtCITE,
    dvxtCODE,
    dvxtCOL,
    dvxtCOLGROUP,
    dvxtDD,
    dvxtDEL,
    dvxtDFN,
    dvxtDIR,
    dvxtDIV,
    dvxtDL,
    dvxtDT,
    dvxtEM,
    dvxtFIELDSET,
    dvxtFONT,
    dvxtFOOTER,
    dvxtFORM,
    dvxtFRAME,
    dvxtFRAMESET,
    dvxtH1,
    dvxtH2,
    dvxtH3,
    dvxtH4,
    dvxtH5,
    dvxtH6,
    dvxtHEAD,
    dvxtHEADER,
    dvxtHR,
    dvxtHTML,
    dvxtI,
    dvxtIFRAME,
    dvxtILAYER,
    dvxtIMG,
    dvxtINPUT,
    dvxtINS,
    dvxtISINDEX,
    dvxtKBD,
    dvxtLABEL,
    dvxtLAYER,
    dvxtLEGEND,
    dvxtLI,
    dvxtLINK,
    dvxtMAP,
    dvxtMARK,
    dvxtMENU,
    dvxtMETA,
    dvxtNOFRAMES,
    dvxtNOLAYER,
    dvxtNOSCRIPT,
    dvxtOBJECT,
    dvxtOL,
    dvxtOPTGROUP,
    dvxtOPTION,
    dvxtP,
    dvxtPARAM,
    dvxtPRE,
    dvxtQ,
    dvxtS,
    dvxtSAMP,
    dvxtSCRIPT,
    dvxtSELECT,
    dvxtSMALL,
    dvxtSPAN,
    dvxtSTRIKE,
    dvxtSTRONG,
    dvxtSTYLE,
    dvxtSUB,
    dvxtSUP,
    dvxtTABLE,
    dvxtTBODY,
    dvxtTD,
    dvxtTEXTAREA,
    dvxtTFOOT,
    dvxtTH,
    dvxtTHEAD,
    dvxtTITLE,
    dvxtTR,
    dvxtTT,
    dvxtU,
    dvxtUL,
    dvxtVAR,
    dvxtDOCTYPE,
    dvxt_DEBUG_,
    dvxtUNKNOWN,
};
constexpr int kDvkHTagCount = 102;
// The tag id of a node whose name is not in the list.
constexpr uint8_t kDvkNoHTag = 255;

// The element name's tag id (ASCII case ignored); false for a name that is no element of the list.
bool HtmlTagByName(UStringView AName, TDvkHTagId& ATag);
std::string_view HtmlTagName(TDvkHTagId ATag);
// Attribute ids are positions in the attribute-name list; -1 for a name not in it.
int32_t HtmlAttributeId(UStringView AName);
enum : int32_t {
    kHtmlAttrAlign = 5,
    kHtmlAttrBgColor = 10,
    kHtmlAttrHeight = 42,
    kHtmlAttrNoWrap = 65,
    kHtmlAttrVAlign = 112,
    kHtmlAttrWidth = 118,
};
// A colour name (ASCII case ignored) as R x 65536 + G x 256 + B; false for an unknown name.
bool HtmlColorByName(UStringView AName, uint32_t& AColor);
// A character entity name, case-sensitive (eacute and Eacute differ); false for an unknown name.
bool HtmlEntityByName(UStringView AName, char32_t& AChar);
