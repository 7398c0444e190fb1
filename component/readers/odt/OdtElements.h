// What the OpenDocument reader does with an element of the document body, by its qualified name.
#pragma once

#include <cstdint>

#include "component/common/UString.h"

enum class TOdtElement : uint8_t {
    Other,        // inside a paragraph read for its text (spans, fields, meta); between blocks skipped
    TrailingText, // the marker element of OdtTrailingText.h
    Paragraph,    // text:p
    Heading,      // text:h
    Table,        // table:table
    RowGroup,     // table:table-header-rows, table:table-rows, table:table-row-group
    Row,          // table:table-row
    Cell,         // table:table-cell, table:covered-table-cell
    Blocks,       // holders of paragraphs and tables: lists and their items, sections, indexes
    Spaces,       // text:s
    Tab,          // text:tab
    LineBreak,    // text:line-break
    Link,         // text:a
    OutOfBody,    // notes, annotations, frames and shapes, ruby text, list labels, tracked changes
};

TOdtElement OdtElementOf(UStringView AQName);
