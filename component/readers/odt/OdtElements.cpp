/*
 * Maps an element's qualified name to the way the body reader treats it. The lookup is exact and
 * case-sensitive, through a table built on first use. A name missing from the table becomes Other.
 * A draw: or dr3d: prefix is decided before the table is consulted.
 */
#include "component/readers/odt/OdtElements.h"

#include <unordered_map>

#include "component/readers/odt/OdtTrailingText.h"

namespace {

using enum TOdtElement;

const std::unordered_map<UStringView, TOdtElement>& Names() {
    // The function-local static is built once, on the first call. Its keys are views over string
    // literals and kOdtTrailingText, which live for the whole program, so the views never dangle.
    static const std::unordered_map<UStringView, TOdtElement> names{
        {kOdtTrailingText, TrailingText},
        {u"text:p", Paragraph},
        {u"text:h", Heading},
        {u"table:table", Table},
        {u"table:table-header-rows", RowGroup},
        {u"table:table-rows", RowGroup},
        {u"table:table-row-group", RowGroup},
        {u"table:table-row", Row},
        {u"table:table-cell", Cell},
        {u"table:covered-table-cell", Cell},
        {u"text:list", Blocks},
        {u"text:list-item", Blocks},
        {u"text:list-header", Blocks},
        {u"text:numbered-paragraph", Blocks},
        {u"text:section", Blocks},
        {u"text:index-body", Blocks},
        {u"text:index-title", Blocks},
        {u"text:table-of-content", Blocks},
        {u"text:illustration-index", Blocks},
        {u"text:table-index", Blocks},
        {u"text:object-index", Blocks},
        {u"text:user-index", Blocks},
        {u"text:alphabetical-index", Blocks},
        {u"text:bibliography", Blocks},
        {u"text:s", Spaces},
        {u"text:tab", Tab},
        {u"text:line-break", LineBreak},
        {u"text:a", Link},
        // Not body text: their words are not the body's, and a note's citation is not counted either.
        {u"text:note", OutOfBody},
        {u"office:annotation", OutOfBody},
        {u"text:ruby-text", OutOfBody},
        {u"text:number", OutOfBody}, // the label a list or outline numbering shows, not text
        {u"text:tracked-changes", OutOfBody},
    };
    return names;
}

} // namespace

TOdtElement OdtElementOf(UStringView AQName) {
    // Frames, text boxes, shapes and their 3D kin.
    if (AQName.starts_with(u"draw:") || AQName.starts_with(u"dr3d:")) return OutOfBody;
    const auto& names = Names();
    const auto found = names.find(AQName);
    // For example, "text:span" is not in the table, so it yields Other, and a paragraph reads its
    // text inline.
    return found == names.end() ? Other : found->second;
}
