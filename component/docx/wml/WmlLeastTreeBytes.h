// What the binding tree of a WordprocessingML part will take at least, read from the part's bytes before
// it is parsed, so that a load can spend it from its budget up front and refuse a part of millions of
// empty paragraphs before building them.
//
// The scan reads the part as the parser does (comments, CDATA sections and processing instructions are
// stepped over wherever they stand, a tag's attributes as leniently as the parser reads them) and follows
// the elements by their local names, whatever their prefix, as the binding dispatches them:
//   the root -> w:document, w:hdr or w:ftr -> w:body -> blocks (a header's blocks stand in its root);
//   the root -> w:footnote, w:endnote or w:comment -> blocks
//   blocks: w:p -> paragraph items; w:tbl -> rows -> w:tc -> blocks
// Content controls (through their w:sdtContent), custom XML, the run wrappers (w:hyperlink, w:fldSimple,
// w:smartTag, w:dir, w:bdo; the tracked changes w:ins, w:del, w:moveFrom, w:moveTo) and the first
// mc:Choice of alternate content are read through, as the binding reads them. Anything else (text boxes,
// drawings) is not counted. The scan stops, keeping what it counted, at markup it does not follow (a
// document type declaration, a comment or tag the part ends inside, nesting the parser refuses): what
// comes before it is built before the parse can stop there, so the count stays a lower bound.
#pragma once

#include <cstdint>
#include <string_view>

#include "component/docx/wml/WmlBlocks.h"
#include "component/docx/wml/WmlContent.h"

// The arena bytes the binding takes for each element counted: the object and the list item holding it.
struct TWmlLeastCost {
    static constexpr uint64_t kParagraph = sizeof(TCT_BlockContent) + sizeof(TCT_P);
    static constexpr uint64_t kTable = sizeof(TCT_BlockContent) + sizeof(TCT_Tbl);
    static constexpr uint64_t kRow = sizeof(TCT_RowContent) + sizeof(TCT_Row);
    static constexpr uint64_t kCell = sizeof(TCT_CellContent) + sizeof(TCT_Tc);
    static constexpr uint64_t kRun = sizeof(TEG_PContent) + sizeof(TCT_R);
    static constexpr uint64_t kChangedRun = sizeof(TCT_R); // in a tracked change: no paragraph item of its own
};

// The bytes the binding tree of APart takes at least.
uint64_t WmlLeastTreeBytes(std::string_view APart);
