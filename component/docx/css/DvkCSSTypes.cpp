/*
 * Holds the name tables for CSS properties, values and pseudo-classes, where each name's position
 * is its enum value. It also holds kRecords, which gives each property its kind and the values or
 * parts it takes. Name lookups use hash maps built on first use and keyed by lower-cased ASCII, so
 * input case does not matter and non-ASCII names find nothing. TDvxCSSPropNames reads kRecords to
 * report a property's kind, how many parts a shorthand has, which property each part is, and
 * whether a value id fits. Each table must stay in its enum's order.
 */
#include "component/docx/css/DvkCSSTypes.h"

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "component/common/AsciiCase.h"

namespace {

// Position i is the name of TDvxCSSProp value i, which Find and Name both depend on. The array is
// sized kDvxCSSPropCount, so a short list would leave empty names at the end rather than fail to
// build. Bracketed names such as "[border-ALL-color_1]" and the "_xdata_" names are the parts that
// shorthands such as border-color and background-position split into in kRecords. PropIndex
// lower-cases every name, so the capitals in these names still match lower-cased input.
constexpr std::string_view kPropNames[kDvxCSSPropCount] = {
    "Undefined",
    "background",
    "background-attachment",
    "background-color",
    "background-image",
    "background-position",
    "background-repeat",
    "border",
    "[border-ALL-color_1]",
    "[border-ALL-color_2]",
    "[border-ALL-color_3]",
    "[border-ALL-color_4]",
    "[border-ALL-style_1]",
    "[border-ALL-style_2]",
    "[border-ALL-style_3]",
    "[border-ALL-style_4]",
    "[border-ALL-width_1]",
    "[border-ALL-width_2]",
    "[border-ALL-width_3]",
    "[border-ALL-width_4]",
    "border-bottom",
    "border-bottom-color",
    "border-bottom-style",
    "border-bottom-width",
    "border-color",
    "border-collapse",
    "border-left",
    "border-left-color",
    "border-left-style",
    "border-left-width",
    "border-right",
    "border-right-color",
    "border-right-style",
    "border-right-width",
    "border-spacing",
    "border-style",
    "border-top",
    "border-top-color",
    "border-top-style",
    "border-top-width",
    "border-width",
    "bottom",
    "caption-side",
    "clear",
    "clip",
    "color",
    "column-count",
    "column-gap",
    "content",
    "counter-increment",
    "counter-reset",
    "cursor",
    "direction",
    "display",
    "empty-cells",
    "float",
    "font",
    "font-family",
    "font-size",
    "font-style",
    "font-variant",
    "font-weight",
    "height",
    "left",
    "letter-spacing",
    "line-height",
    "list-style",
    "list-style-image",
    "list-style-position",
    "list-style-type",
    "margin",
    "margin-bottom",
    "margin-left",
    "margin-right",
    "margin-top",
    "max-height",
    "max-width",
    "min-height",
    "min-width",
    "orphans",
    "outline",
    "outline-color",
    "outline-style",
    "outline-width",
    "overflow",
    "padding",
    "padding-bottom",
    "padding-left",
    "padding-right",
    "padding-top",
    "page-break-after",
    "page-break-before",
    "page-break-inside",
    "position",
    "quotes",
    "right",
    "table-layout",
    "text-align",
    "text-decoration",
    "text-indent",
    "text-shadow",
    "text-transform",
    "top",
    "unicode-bidi",
    "vertical-align",
    "visibility",
    "white-space",
    "widows",
    "width",
    "word-spacing",
    "z-index",
    "rotation",
    "_xdata_font",
    "_xdata_bkgpos_a",
    "_xdata_bkgpos_b",
    "mso-position-horizontal",
    "mso-position-horizontal-relative",
    "mso-position-vertical",
    "mso-position-vertical-relative",
    "mso-left-percent",
    "mso-top-percent",
    "mso-width-percent",
    "mso-height-percent",
    "mso-width-relative",
    "mso-height-relative",
    "mso-wrap-style",
    "v-text-anchor",
    "-moz-column-count",
    "-moz-column-gap",
    "-webkit-column-count",
    "-webkit-column-gap",
    "none",
};

// Position i is the name of TDvxCSSValue value i, with the enum in table order. ReadNumberToken
// also uses this order: it takes a unit-less number as a keyword only when its id lies below
// dvxcvABSOLUTE. That holds for "inherit" and for the nine weights "100" to "900", which sit ahead
// of "absolute". Later names such as "zero", "length", "percent", "float", "string" and "url" are
// the ids that ParseCSSToken gives to non-keyword tokens. They share the same index, so the input
// word "length" also resolves to dvxcvLENGTH.
constexpr std::string_view kValueNames[kDvxCSSValueCount] = {
    "inherit",
    "100",
    "200",
    "300",
    "400",
    "500",
    "600",
    "700",
    "800",
    "900",
    "absolute",
    "always",
    "armenian",
    "auto",
    "avoid",
    "baseline",
    "blink",
    "block",
    "bold",
    "bolder",
    "both",
    "bottom",
    "capitalize",
    "caption",
    "center",
    "circle",
    "collapse",
    "crosshair",
    "dashed",
    "decimal",
    "decimal-leading-zero",
    "default",
    "disc",
    "dotted",
    "double",
    "e-resize",
    "fixed",
    "georgian",
    "groove",
    "help",
    "hidden",
    "hide",
    "icon",
    "inline",
    "inline-block",
    "inline-table",
    "inset",
    "inside",
    "invert",
    "italic",
    "justify",
    "large",
    "larger",
    "left",
    "lighter",
    "line-through",
    "list-item",
    "lowercase",
    "lower-alpha",
    "lower-greek",
    "lower-latin",
    "lower-roman",
    "ltr",
    "medium",
    "menu",
    "message-box",
    "middle",
    "move",
    "ne-resize",
    "none",
    "no-repeat",
    "normal",
    "nowrap",
    "n-resize",
    "nw-resize",
    "oblique",
    "outset",
    "outside",
    "overline",
    "pointer",
    "pre",
    "pre-line",
    "pre-wrap",
    "progress",
    "relative",
    "repeat",
    "repeat-x",
    "repeat-y",
    "ridge",
    "right",
    "rtl",
    "run-in",
    "scroll",
    "separate",
    "se-resize",
    "show",
    "small",
    "small-caps",
    "small-caption",
    "smaller",
    "solid",
    "square",
    "s-resize",
    "static",
    "status-bar",
    "sub",
    "super",
    "sw-resize",
    "table",
    "table-caption",
    "table-cell",
    "table-column",
    "table-column-group",
    "table-footer-group",
    "table-header-group",
    "table-row",
    "table-row-group",
    "text",
    "text-bottom",
    "text-top",
    "thick",
    "thin",
    "top",
    "underline",
    "upper-alpha",
    "uppercase",
    "upper-latin",
    "upper-roman",
    "wait",
    "visible",
    "w-resize",
    "x-large",
    "x-small",
    "xx-large",
    "xx-small",
    "color",
    "margin",
    "page",
    "char",
    "line",
    "left-margin-area",
    "top-margin-area",
    "right-margin-area",
    "bottom-margin-area",
    "inner-margin-area",
    "outer-margin-area",
    "top-center",
    "middle-center",
    "bottom-center",
    "top-baseline",
    "bottom-baseline",
    "top-center-baseline",
    "bottom-center-baseline",
    "initial",
    "varstart",
    "zero",
    "length",
    "percent",
    "integer",
    "float",
    "shape",
    "stringlist",
    "url",
    "urllist",
    "string",
    "browser",
    "defaultva",
};

// This array has no fixed size. CSSPseudoByName casts a name's position straight to
// TDvxCSSPseudoType, so the order must follow that enum's values. Each name is lower case, which
// is needed to match the lower-cased lookup key.
constexpr std::string_view kPseudoNames[] = {
    "none",
    "active",
    "checked",
    "disabled",
    "empty",
    "enabled",
    "first-child",
    "first-of-type",
    "focus",
    "hover",
    "in-range",
    "invalid",
    "lang",
    "last-child",
    "last-of-type",
    "link",
    "nth-child",
    "nth-last-child",
    "nth-last-of-type",
    "nth-of-type",
    "only-of-type",
    "only-child",
    "optional",
    "out-of-range",
    "read-only",
    "required",
    "root",
    "target",
    "valid",
    "visited",
    "first-letter",
    "first-line",
    "before",
    "after",
};

// One property's record: its kind and the value ids (simple, complex) or part ids (multi) it lists.
struct TPropRecord {
    // Decides how Entries is read: as value ids for the simple and complex kinds, and as
    // TDvxCSSProp ids of the parts for the multi kind. The unknown and unused rows carry no
    // entries.
    TDvxCSSPropType Kind;
    uint8_t Count = 0;
    // Sized for the longest list, cursor's 19 values. A longer list would write past the array
    // inside the constexpr constructor, which makes kRecords fail to compile instead of corrupting
    // memory.
    uint8_t Entries[19] = {};
    // The constructor is neither explicit nor default, so each kRecords row is written as {kind,
    // {entries}}. Because there is no default constructor, leaving out a row does not compile.
    constexpr TPropRecord(TDvxCSSPropType AKind, std::initializer_list<uint8_t> AEntries) : Kind(AKind) {
        // Copies the list in order and counts it, so Count ends up as the number of listed ids,
        // for example 2 for {INHERIT, COLOR}.
        for (uint8_t e : AEntries)
            Entries[Count++] = e;
    }
};

// Narrows a value id to one byte for Entries. TDvxCSSValue must stay below 256, which IndexOf also
// asserts for kValueNames.
constexpr uint8_t V(TDvxCSSValue AValue) {
    return static_cast<uint8_t>(AValue);
}
// Narrows a property id to one byte for the part lists of multi rows, so TDvxCSSProp values must
// also fit in a byte.
constexpr uint8_t P(TDvxCSSProp AProp) {
    return static_cast<uint8_t>(AProp);
}

using enum TDvxCSSPropType;
using enum TDvxCSSValue;
using enum TDvxCSSProp;

// Row i describes property i, in kPropNames order, and its trailing comment names that property. A
// simple or complex row only lists what is accepted, so repeats such as LENGTH twice in height
// change nothing for WantThis. In a multi row the order is the part order: margin lists
// margin-top, margin-right, margin-bottom and margin-left, so MultiValType(margin, 1) is
// margin-right. The unknown and unused rows have no entries, so WantThis rejects every value for
// them.
constexpr TPropRecord kRecords[kDvxCSSPropCount] = {
    {dvxcptUNKNOWN, {}},                                               // Undefined
    {dvxcptCOMPLEX, {V(dvxcvINHERIT), V(dvxcvCOLOR)}},                 // background
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvSCROLL), V(dvxcvFIXED)}},  // background-attachment
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}},                  // background-color
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvURL), V(dvxcvNONE)}},      // background-image
    {dvxcptMULTI, {P(dvxcp_XDATA_BKGPOS_A), P(dvxcp_XDATA_BKGPOS_B)}}, // background-position
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvREPEAT), V(dvxcvREPEAT_X), V(dvxcvREPEAT_Y),
      V(dvxcvNO_REPEAT)}}, // background-repeat
    {dvxcptMULTI,
     {P(dvxcpBORDER_ALL_WIDTH_1), P(dvxcpBORDER_ALL_COLOR_1), P(dvxcpBORDER_ALL_STYLE_1)}}, // border
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}}, // [border-ALL-color_1]
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}}, // [border-ALL-color_2]
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}}, // [border-ALL-color_3]
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}}, // [border-ALL-color_4]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // [border-ALL-style_1]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // [border-ALL-style_2]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // [border-ALL-style_3]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // [border-ALL-style_4]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // [border-ALL-width_1]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // [border-ALL-width_2]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // [border-ALL-width_3]
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // [border-ALL-width_4]
    {dvxcptMULTI,
     {P(dvxcpBORDER_BOTTOM_WIDTH), P(dvxcpBORDER_BOTTOM_STYLE),
      P(dvxcpBORDER_BOTTOM_COLOR)}},                  // border-bottom
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}}, // border-bottom-color
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // border-bottom-style
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // border-bottom-width
    {dvxcptMULTI,
     {P(dvxcpBORDER_ALL_COLOR_1), P(dvxcpBORDER_ALL_COLOR_2), P(dvxcpBORDER_ALL_COLOR_3),
      P(dvxcpBORDER_ALL_COLOR_4)}},                                        // border-color
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLLAPSE), V(dvxcvSEPARATE)}}, // border-collapse
    {dvxcptMULTI,
     {P(dvxcpBORDER_LEFT_WIDTH), P(dvxcpBORDER_LEFT_STYLE), P(dvxcpBORDER_LEFT_COLOR)}}, // border-left
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}},                                    // border-left-color
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // border-left-style
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // border-left-width
    {dvxcptMULTI,
     {P(dvxcpBORDER_RIGHT_WIDTH), P(dvxcpBORDER_RIGHT_STYLE), P(dvxcpBORDER_RIGHT_COLOR)}}, // border-right
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}}, // border-right-color
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // border-right-style
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // border-right-width
    {dvxcptCOMPLEX, {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvLENGTH)}},               // border-spacing
    {dvxcptMULTI,
     {P(dvxcpBORDER_ALL_STYLE_1), P(dvxcpBORDER_ALL_STYLE_2), P(dvxcpBORDER_ALL_STYLE_3),
      P(dvxcpBORDER_ALL_STYLE_4)}}, // border-style
    {dvxcptMULTI,
     {P(dvxcpBORDER_TOP_WIDTH), P(dvxcpBORDER_TOP_STYLE), P(dvxcpBORDER_TOP_COLOR)}}, // border-top
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}},                                 // border-top-color
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvHIDDEN), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID),
      V(dvxcvDOUBLE), V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // border-top-style
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // border-top-width
    {dvxcptMULTI,
     {P(dvxcpBORDER_ALL_WIDTH_1), P(dvxcpBORDER_ALL_WIDTH_2), P(dvxcpBORDER_ALL_WIDTH_3),
      P(dvxcpBORDER_ALL_WIDTH_4)}},                                                  // border-width
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvLENGTH)}}, // bottom
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvTOP), V(dvxcvBOTTOM)}},                  // caption-side
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLEFT), V(dvxcvRIGHT), V(dvxcvBOTH), V(dvxcvNONE)}}, // clear
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvSHAPE), V(dvxcvAUTO)}},                             // clip
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvCOLOR)}},                                           // color
    {dvxcptUNUSED, {}},                                                              // column-count
    {dvxcptUNUSED, {}},                                                              // column-gap
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvNORMAL), V(dvxcvSTRING)}}, // content
    {dvxcptUNUSED, {}},                                                              // counter-increment
    {dvxcptUNUSED, {}},                                                              // counter-reset
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvURLLIST), V(dvxcvAUTO), V(dvxcvCROSSHAIR), V(dvxcvDEFAULT), V(dvxcvE_RESIZE),
      V(dvxcvHELP), V(dvxcvMOVE), V(dvxcvN_RESIZE), V(dvxcvNE_RESIZE), V(dvxcvNW_RESIZE), V(dvxcvPOINTER),
      V(dvxcvPROGRESS), V(dvxcvS_RESIZE), V(dvxcvSE_RESIZE), V(dvxcvSW_RESIZE), V(dvxcvTEXT),
      V(dvxcvW_RESIZE), V(dvxcvWAIT)}},                          // cursor
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLTR), V(dvxcvRTL)}}, // direction
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvBLOCK), V(dvxcvINLINE), V(dvxcvINLINE_BLOCK),
      V(dvxcvINLINE_TABLE), V(dvxcvLIST_ITEM), V(dvxcvRUN_IN), V(dvxcvTABLE), V(dvxcvTABLE_CAPTION),
      V(dvxcvTABLE_CELL), V(dvxcvTABLE_COLUMN), V(dvxcvTABLE_COLUMN_GROUP), V(dvxcvTABLE_FOOTER_GROUP),
      V(dvxcvTABLE_HEADER_GROUP), V(dvxcvTABLE_ROW), V(dvxcvTABLE_ROW_GROUP)}},   // display
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvHIDE), V(dvxcvSHOW)}},                // empty-cells
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLEFT), V(dvxcvRIGHT), V(dvxcvNONE)}}, // float
    {dvxcptCOMPLEX, {V(dvxcvNONE)}},                                              // font
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvSTRING), V(dvxcvSTRINGLIST)}},        // font-family
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvXX_SMALL), V(dvxcvX_SMALL), V(dvxcvSMALL), V(dvxcvMEDIUM), V(dvxcvLARGE),
      V(dvxcvX_LARGE), V(dvxcvXX_LARGE), V(dvxcvSMALLER), V(dvxcvLARGER), V(dvxcvLENGTH),
      V(dvxcvPERCENT)}},                                                                // font-size
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvITALIC), V(dvxcvOBLIQUE)}}, // font-style
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvSMALL_CAPS)}},              // font-variant
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvBOLD), V(dvxcvBOLDER), V(dvxcvLIGHTER), V(dvxcv100),
      V(dvxcv200), V(dvxcv300), V(dvxcv400), V(dvxcv500), V(dvxcv600), V(dvxcv700), V(dvxcv800),
      V(dvxcv900)}}, // font-weight
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvLENGTH), V(dvxcvPERCENT),
      V(dvxcvPERCENT)}}, // height
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvLENGTH), V(dvxcvPERCENT),
      V(dvxcvPERCENT)}},                                                               // left
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvLENGTH), V(dvxcvLENGTH)}}, // letter-spacing
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvFLOAT), V(dvxcvLENGTH), V(dvxcvLENGTH), V(dvxcvPERCENT),
      V(dvxcvPERCENT)}}, // line-height
    {dvxcptMULTI,
     {P(dvxcpLIST_STYLE_TYPE), P(dvxcpLIST_STYLE_POSITION), P(dvxcpLIST_STYLE_IMAGE)}}, // list-style
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvURL)}},                       // list-style-image
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvINSIDE), V(dvxcvOUTSIDE)}},                 // list-style-position
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvCIRCLE), V(dvxcvDISC), V(dvxcvSQUARE), V(dvxcvARMENIAN),
      V(dvxcvDECIMAL), V(dvxcvDECIMAL_LEADING_ZERO), V(dvxcvGEORGIAN), V(dvxcvLOWER_ALPHA),
      V(dvxcvLOWER_GREEK), V(dvxcvLOWER_LATIN), V(dvxcvLOWER_ROMAN), V(dvxcvUPPER_ALPHA), V(dvxcvUPPER_LATIN),
      V(dvxcvUPPER_ROMAN)}}, // list-style-type
    {dvxcptMULTI,
     {P(dvxcpMARGIN_TOP), P(dvxcpMARGIN_RIGHT), P(dvxcpMARGIN_BOTTOM), P(dvxcpMARGIN_LEFT)}}, // margin
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // margin-bottom
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // margin-left
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // margin-right
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // margin-top
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // max-height
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // max-width
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // min-height
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvLENGTH), V(dvxcvPERCENT)}},         // min-width
    {dvxcptUNUSED, {}},                                                                       // orphans
    {dvxcptMULTI, {P(dvxcpOUTLINE_COLOR), P(dvxcpOUTLINE_STYLE), P(dvxcpOUTLINE_WIDTH)}},     // outline
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvINVERT), V(dvxcvCOLOR)}},                         // outline-color
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvDOTTED), V(dvxcvDASHED), V(dvxcvSOLID), V(dvxcvDOUBLE),
      V(dvxcvGROOVE), V(dvxcvRIDGE), V(dvxcvINSET), V(dvxcvOUTSET)}}, // outline-style
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTHIN), V(dvxcvMEDIUM), V(dvxcvTHICK), V(dvxcvLENGTH)}}, // outline-width
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvVISIBLE), V(dvxcvHIDDEN), V(dvxcvSCROLL), V(dvxcvAUTO)}}, // overflow
    {dvxcptMULTI,
     {P(dvxcpPADDING_TOP), P(dvxcpPADDING_RIGHT), P(dvxcpPADDING_BOTTOM), P(dvxcpPADDING_LEFT)}}, // padding
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvPERCENT)}}, // padding-bottom
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvPERCENT)}}, // padding-left
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvPERCENT)}}, // padding-right
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvPERCENT)}}, // padding-top
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvALWAYS), V(dvxcvAVOID), V(dvxcvLEFT),
      V(dvxcvRIGHT)}}, // page-break-after
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvALWAYS), V(dvxcvAVOID), V(dvxcvLEFT),
      V(dvxcvRIGHT)}},                                              // page-break-before
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvAVOID)}}, // page-break-inside
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvABSOLUTE), V(dvxcvFIXED), V(dvxcvRELATIVE), V(dvxcvSTATIC),
      V(dvxcvINITIAL)}}, // position
    {dvxcptCOMPLEX,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvSTRING), V(dvxcvSTRING), V(dvxcvSTRING),
      V(dvxcvSTRING)}}, // quotes
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvLENGTH), V(dvxcvPERCENT),
      V(dvxcvPERCENT)}},                                            // right
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvFIXED)}}, // table-layout
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvLEFT), V(dvxcvRIGHT), V(dvxcvCENTER), V(dvxcvJUSTIFY)}}, // text-align
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvUNDERLINE), V(dvxcvOVERLINE), V(dvxcvLINE_THROUGH),
      V(dvxcvBLINK)}},                                                  // text-decoration
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvPERCENT)}}, // text-indent
    {dvxcptUNUSED, {}},                                                 // text-shadow
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNONE), V(dvxcvCAPITALIZE), V(dvxcvUPPERCASE),
      V(dvxcvLOWERCASE)}}, // text-transform
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvLENGTH), V(dvxcvPERCENT),
      V(dvxcvPERCENT)}}, // top
    {dvxcptUNUSED, {}},  // unicode-bidi
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvLENGTH), V(dvxcvLENGTH), V(dvxcvPERCENT), V(dvxcvPERCENT), V(dvxcvBASELINE),
      V(dvxcvSUB), V(dvxcvSUPER), V(dvxcvTOP), V(dvxcvTEXT_TOP), V(dvxcvMIDDLE), V(dvxcvBOTTOM),
      V(dvxcvTEXT_BOTTOM)}},                                                              // vertical-align
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvVISIBLE), V(dvxcvHIDDEN), V(dvxcvCOLLAPSE)}}, // visibility
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvNOWRAP), V(dvxcvPRE), V(dvxcvPRE_LINE),
      V(dvxcvPRE_WRAP)}},                                                              // white-space
    {dvxcptUNUSED, {}},                                                                // widows
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvAUTO), V(dvxcvLENGTH), V(dvxcvPERCENT)}},  // width
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvNORMAL), V(dvxcvLENGTH), V(dvxcvLENGTH)}}, // word-spacing
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvFLOAT)}},                                  // z-index
    {dvxcptSIMPLE, {V(dvxcvINHERIT), V(dvxcvSTRING), V(dvxcvFLOAT)}}, // rotation: numbers too
    {dvxcptSIMPLE,
     {V(dvxcvCAPTION), V(dvxcvICON), V(dvxcvMENU), V(dvxcvMESSAGE_BOX), V(dvxcvSMALL_CAPTION),
      V(dvxcvSTATUS_BAR)}}, // _xdata_font
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvLEFT), V(dvxcvRIGHT), V(dvxcvCENTER), V(dvxcvPERCENT),
      V(dvxcvLENGTH)}}, // _xdata_bkgpos_a
    {dvxcptSIMPLE,
     {V(dvxcvINHERIT), V(dvxcvTOP), V(dvxcvBOTTOM), V(dvxcvCENTER), V(dvxcvPERCENT),
      V(dvxcvLENGTH)}}, // _xdata_bkgpos_b
    {dvxcptSIMPLE,
     {V(dvxcvABSOLUTE), V(dvxcvLEFT), V(dvxcvCENTER), V(dvxcvRIGHT)}}, // mso-position-horizontal
    {dvxcptSIMPLE,
     {V(dvxcvMargin), V(dvxcvPage), V(dvxcvTEXT), V(dvxcvChar), V(dvxcvLeftMarginArea),
      V(dvxcvRightMarginArea), V(dvxcvInnerMarginArea),
      V(dvxcvOuterMarginArea)}}, // mso-position-horizontal-relative
    {dvxcptSIMPLE, {V(dvxcvABSOLUTE), V(dvxcvTOP), V(dvxcvCENTER), V(dvxcvBOTTOM)}}, // mso-position-vertical
    {dvxcptSIMPLE,
     {V(dvxcvMargin), V(dvxcvPage), V(dvxcvTEXT), V(dvxcvLine), V(dvxcvTopMarginArea),
      V(dvxcvBottomMarginArea)}},    // mso-position-vertical-relative
    {dvxcptSIMPLE, {V(dvxcvFLOAT)}}, // mso-left-percent
    {dvxcptSIMPLE, {V(dvxcvFLOAT)}}, // mso-top-percent
    {dvxcptSIMPLE, {V(dvxcvFLOAT)}}, // mso-width-percent
    {dvxcptSIMPLE, {V(dvxcvFLOAT)}}, // mso-height-percent
    {dvxcptSIMPLE,
     {V(dvxcvMargin), V(dvxcvPage), V(dvxcvLeftMarginArea), V(dvxcvRightMarginArea), V(dvxcvInnerMarginArea),
      V(dvxcvOuterMarginArea)}}, // mso-width-relative
    {dvxcptSIMPLE,
     {V(dvxcvMargin), V(dvxcvPage), V(dvxcvTopMarginArea), V(dvxcvBottomMarginArea), V(dvxcvInnerMarginArea),
      V(dvxcvOuterMarginArea)}},                    // mso-height-relative
    {dvxcptSIMPLE, {V(dvxcvNONE), V(dvxcvSQUARE)}}, // mso-wrap-style
    {dvxcptSIMPLE,
     {V(dvxcvTOP), V(dvxcvMIDDLE), V(dvxcvBOTTOM), V(dvxcvTopCenter), V(dvxcvMiddleCenter),
      V(dvxcvBottomCenter), V(dvxcvTopBaseline), V(dvxcvBottomBaseline), V(dvxcvTopCenterBaseline),
      V(dvxcvBottomCenterBaseline)}}, // v-text-anchor
    {dvxcptUNUSED, {}},               // -moz-column-count
    {dvxcptUNUSED, {}},               // -moz-column-gap
    {dvxcptUNUSED, {}},               // -webkit-column-count
    {dvxcptUNUSED, {}},               // -webkit-column-gap
    {dvxcptUNUSED, {}},               // none
};

// Indexes kRecords with no range check, so AProp must be below kDvxCSSPropCount. ValType,
// ValCount, MultiValType and WantThis all read their record through here.
const TPropRecord& Record(TDvxCSSProp AProp) {
    return kRecords[static_cast<uint8_t>(AProp)];
}

// Lower-cased ASCII bytes of a name; empty when it holds anything else (no name matches then).
std::string AsciiKey(UStringView AName) {
    std::string key;
    key.reserve(AName.size());
    for (char16_t c : AName) {
        if (c == 0 || c > 0x7F) return {};
        // This lower-casing makes each of the three lookups case-insensitive: "Font-Size" and
        // "FONT-SIZE" both become "font-size".
        key.push_back(static_cast<char>(AsciiLower(c)));
    }
    return key;
}

// Maps each name to its position. The keys are views into the constexpr arrays, which last for the
// whole program, so no names are copied. If a name appears twice, emplace keeps the first
// position. Names are used as written, so they must already be lower case to meet AsciiKey's
// output.
template <size_t N>
std::unordered_map<std::string_view, uint8_t> IndexOf(const std::string_view (&ANames)[N]) {
    // Positions are stored as uint8_t, so a table of more than 256 names would wrap; the assert
    // stops that at compile time.
    static_assert(N <= 256);
    std::unordered_map<std::string_view, uint8_t> index;
    for (size_t i = 0; i < N; ++i)
        index.emplace(ANames[i], static_cast<uint8_t>(i));
    return index;
}

// Unlike IndexOf, this map stores owned, lower-cased copies of the names. kPropNames contains
// capitals ("[border-ALL-...]"), which a lower-cased key would otherwise never match. The map is
// built once, on the first call to Find.
const std::unordered_map<std::string, uint8_t>& PropIndex() {
    static const std::unordered_map<std::string, uint8_t> index = [] {
        std::unordered_map<std::string, uint8_t> m;
        // Walks all kDvxCSSPropCount names, including "Undefined" and "none", so those spellings
        // also resolve through Find.
        for (int i = 0; i < kDvxCSSPropCount; ++i)
            m.emplace(AsciiLowerCase(kPropNames[i]), static_cast<uint8_t>(i));
        return m;
    }();
    return index;
}

} // namespace

// "Margin-Top" becomes the key "margin-top" and returns the property at that name's position.
// Unknown names, and names with non-ASCII characters or NUL, give dvxcpUNDEFINED.
TDvxCSSProp TDvxCSSPropNames::Find(UStringView AName) {
    const auto& index = PropIndex();
    const auto it = index.find(AsciiKey(AName));
    return it == index.end() ? dvxcpUNDEFINED : static_cast<TDvxCSSProp>(it->second);
}

// Returns the table spelling without lower-casing it, so part names come back as written, such as
// "[border-ALL-color_1]". AProp is not range-checked.
std::string_view TDvxCSSPropNames::Name(TDvxCSSProp AProp) {
    return kPropNames[static_cast<uint8_t>(AProp)];
}

TDvxCSSPropType TDvxCSSPropNames::ValType(TDvxCSSProp AProp) {
    return Record(AProp).Kind;
}

// A shorthand reports how many parts it splits into, for example 3 for border and 4 for margin.
// Every other kind, unknown and unused included, reports 1.
int TDvxCSSPropNames::ValCount(TDvxCSSProp AProp) {
    const TPropRecord& record = Record(AProp);
    return record.Kind == dvxcptMULTI ? record.Count : 1;
}

// Returns dvxcpNONE for a property that is not multi, or for an index outside 0 to Count-1. For
// border, index 0 gives [border-ALL-width_1], 1 gives [border-ALL-color_1] and 2 gives
// [border-ALL-style_1].
TDvxCSSProp TDvxCSSPropNames::MultiValType(TDvxCSSProp AProp, int AIndex) {
    const TPropRecord& record = Record(AProp);
    if (record.Kind != dvxcptMULTI || AIndex < 0 || AIndex >= record.Count) return dvxcpNONE;
    return static_cast<TDvxCSSProp>(record.Entries[AIndex]);
}

// A multi property accepts no value here. A value is wanted when its id is listed, or when it is
// dvxcvZERO and the row lists LENGTH or PERCENT. So a bare "0" passes for padding-top even though
// zero is not listed. Complex rows are checked the same way as simple ones.
bool TDvxCSSPropNames::WantThis(TDvxCSSProp AProp, TDvxCSSValue AValue) {
    const TPropRecord& record = Record(AProp);
    if (record.Kind == dvxcptMULTI) return false;
    for (int i = 0; i < record.Count; ++i) {
        const uint8_t entry = record.Entries[i];
        // The first matching entry decides, so the order of ids inside a simple row does not
        // matter here.
        if (entry == V(AValue)) return true;
        if (AValue == dvxcvZERO && (entry == V(dvxcvLENGTH) || entry == V(dvxcvPERCENT))) return true;
    }
    return false;
}

// The index is built on the first call. "Bold" and "BOLD" both give dvxcvBOLD, and number keywords
// such as "700" are found here too. When the name is not found, AValue is left unchanged.
bool CSSValueByName(UStringView AName, TDvxCSSValue& AValue) {
    static const auto index = IndexOf(kValueNames);
    const auto it = index.find(AsciiKey(AName));
    if (it == index.end()) return false;
    AValue = static_cast<TDvxCSSValue>(it->second);
    return true;
}

// The inverse of CSSValueByName, returning the table spelling. AValue is not range-checked.
std::string_view CSSValueName(TDvxCSSValue AValue) {
    return kValueNames[static_cast<uint8_t>(AValue)];
}

// The index is built on the first call. Unknown names, and names with non-ASCII characters, give
// acptNone.
TDvxCSSPseudoType CSSPseudoByName(UStringView AName) {
    static const auto index = IndexOf(kPseudoNames);
    const auto it = index.find(AsciiKey(AName));
    return it == index.end() ? TDvxCSSPseudoType::acptNone : static_cast<TDvxCSSPseudoType>(it->second);
}
