/*
 * Attribute and child tables for range markup: bookmark and move-range starts, range ends, editing
 * permissions, and a group that holds one object per range element kind. Column attributes go
 * through AssignColumn instead of a plain conversion, so a missing or rejected column keeps the
 * field's -1 default.
 */
#include "component/docx/wml/WmlRangeMarkup.h"

using namespace xpg;

namespace {

// A table column index of a range: a negative one is no column, so it is reported and left absent.
template <auto M> void AssignColumn(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    // A parse failure and a negative number both report and leave the field as it was: "3" sets 3,
    // while "-2" or "x" keeps -1.
    int32_t value = -1;
    if (XpgTryReadDecimal(AAttributes.ValueBytes(AIndex), value) && value >= 0)
        Field<M>(ASelf) = value;
    else
        ReportInvalid(ASelf, AAttributes, AIndex);
}

} // namespace

const TClass& TCT_Bookmark::Table() const {
    using C = TCT_Bookmark;
    // The bookmark id is read as an integer, unlike the text id of a permission start.
    static constexpr TAttr attrs[] = {Attr<&C::FName>("name"), Attr<&C::FId>("id"),
                                      AttrFn("colFirst", &AssignColumn<&C::FColFirst>),
                                      AttrFn("colLast", &AssignColumn<&C::FColLast>)};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_MarkupRange::Table() const {
    using C = TCT_MarkupRange;
    static constexpr TAttr attrs[] = {Attr<&C::FDisplacedByCustomXml>("displacedByCustomXml"),
                                      Attr<&C::FId>("id")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_MoveBookmark::Table() const {
    using C = TCT_MoveBookmark;
    // The date goes into a TXpgDateTime that starts at 0, and the id into an int that also starts
    // at 0, so an absent attribute reads as 0.
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"), Attr<&C::FAuthor>("author"),
                                      Attr<&C::FDate>("date"), Attr<&C::FName>("name")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TEG_RangeMarkupElements::Table() const {
    using C = TEG_RangeMarkupElements;
    // Each element name fills its own slot; the bookmark end, the move range ends and both comment
    // marks share TCT_MarkupRange, while the custom XML starts use TCT_TrackChange.
    static constexpr TChild children[] = {
        One<&C::FBookmarkStart>("bookmarkStart"),
        One<&C::FBookmarkEnd>("bookmarkEnd"),
        One<&C::FMoveFromRangeStart>("moveFromRangeStart"),
        One<&C::FMoveFromRangeEnd>("moveFromRangeEnd"),
        One<&C::FMoveToRangeStart>("moveToRangeStart"),
        One<&C::FMoveToRangeEnd>("moveToRangeEnd"),
        One<&C::FCommentRangeStart>("commentRangeStart"),
        One<&C::FCommentRangeEnd>("commentRangeEnd"),
        One<&C::FCustomXmlInsRangeStart>("customXmlInsRangeStart"),
        One<&C::FCustomXmlInsRangeEnd>("customXmlInsRangeEnd"),
        One<&C::FCustomXmlDelRangeStart>("customXmlDelRangeStart"),
        One<&C::FCustomXmlDelRangeEnd>("customXmlDelRangeEnd"),
        One<&C::FCustomXmlMoveFromRangeStart>("customXmlMoveFromRangeStart"),
        One<&C::FCustomXmlMoveFromRangeEnd>("customXmlMoveFromRangeEnd"),
        One<&C::FCustomXmlMoveToRangeStart>("customXmlMoveToRangeStart"),
        One<&C::FCustomXmlMoveToRangeEnd>("customXmlMoveToRangeEnd")};
    // None passes a name not listed back to the caller instead of reporting it here.
    static constexpr TClass table{.Children = children, .Unknown = TUnknown::None};
    return table;
}

const TClass& TCT_PermStart::Table() const {
    using C = TCT_PermStart;
    // Columns are handled as for bookmarks; edGrp stays stegUnset when absent.
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"), Attr<&C::FEdGrp>("edGrp"), Attr<&C::FEd>("ed"),
                                      AttrFn("colFirst", &AssignColumn<&C::FColFirst>),
                                      AttrFn("colLast", &AssignColumn<&C::FColLast>)};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Perm::Table() const {
    using C = TCT_Perm;
    static constexpr TAttr attrs[] = {Attr<&C::FId>("id"),
                                      Attr<&C::FDisplacedByCustomXml>("displacedByCustomXml")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}
