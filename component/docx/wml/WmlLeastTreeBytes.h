// What the binding tree of a WordprocessingML part will take at least, read from the part's bytes before
// it is parsed, so that a load can spend it from its budget up front and refuse a part of millions of
// empty paragraphs before building them.
//
// The scan follows only the chains of elements the binding builds for certain, each a direct child of
// the one before, all under the prefix the root binds to the WordprocessingML namespace:
//   root w:document, w:hdr or w:ftr  -> w:body -> blocks;  the root's other children are blocks too
//   root w:footnotes, w:endnotes or w:comments -> w:footnote, w:endnote or w:comment -> blocks
//   blocks: w:p -> w:r;  w:tbl -> w:tr -> w:tc -> blocks
// Anything else (content controls, tracked changes, text boxes) is not counted. The scan stops, keeping
// what it counted, at the first markup it does not read exactly as the parser does (a comment, CDATA, a
// processing instruction after the root, a tag that is not plain XML, nesting the parser refuses): what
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
};

// The bytes the binding tree of APart takes at least (0 when its root binds no WordprocessingML prefix).
uint64_t WmlLeastTreeBytes(std::string_view APart);
