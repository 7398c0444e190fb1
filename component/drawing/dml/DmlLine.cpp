/*
 * Builds the tables the xpg reader uses to map each DrawingML line element onto its object. Each
 * Table() returns a function-local static constexpr TClass, which is made once at compile time and
 * shared by every object of the class. The tables for the line's parts all lead up to
 * TCT_LineProperties, which reads its own children, attributes and three element groups.
 */
#include "component/drawing/dml/DmlLine.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

// kFirstOnly means only the element's first attribute is looked at, so val is read only when it
// comes first.
const TClass& TCT_PresetLineDashProperties::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_PresetLineDashProperties::FVal>("val")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

// Both values are Int readings; for example d="300000" with sp="100000" gives a dash three line
// widths long followed by a gap one width long.
const TClass& TCT_DashStop::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_DashStop::FD>("d"), Int<&TCT_DashStop::FSp>("sp")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_DashStopList::Table() const {
    static constexpr TChild children[] = {Many<&TCT_DashStopList::FA_DsXpgList>("a:ds")};
    static constexpr TClass table{.Children = children};
    return table;
}

// Round and bevel joins carry no data, so the shared empty table makes their presence the only
// information kept.
const TClass& TCT_LineJoinRound::Table() const {
    return EmptyTable();
}

const TClass& TCT_LineJoinBevel::Table() const {
    return EmptyTable();
}

const TClass& TCT_LineJoinMiterProperties::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_LineJoinMiterProperties::FLim>("lim")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_LineEndProperties::Table() const {
    using C = TCT_LineEndProperties;
    static constexpr TAttr attrs[] = {Attr<&C::FW>("w"), Attr<&C::FLen>("len"), Attr<&C::FType>("type")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// kGroup hands any name this group does not know back to the owning line rather than reporting it.
const TClass& TEG_LineFillProperties::Table() const {
    using C = TEG_LineFillProperties;
    static constexpr TChild children[] = {
        AnyPrefix(One<&C::FA_NoFill>("noFill")), AnyPrefix(One<&C::FA_GradFill>("gradFill")),
        AnyPrefix(One<&C::FA_PattFill>("pattFill")), AnyPrefix(One<&C::FA_SolidFill>("solidFill"))};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TEG_LineDashProperties::Table() const {
    using C = TEG_LineDashProperties;
    static constexpr TChild children[] = {One<&C::FA_CustDash>("a:custDash"),
                                          One<&C::FA_PrstDash>("a:prstDash")};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TEG_LineJoinProperties::Table() const {
    using C = TEG_LineJoinProperties;
    static constexpr TChild children[] = {One<&C::FA_Bevel>("a:bevel"), One<&C::FA_Miter>("a:miter"),
                                          One<&C::FA_Round>("a:round")};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_LineProperties::Table() const {
    using C = TCT_LineProperties;
    static constexpr TChild children[] = {One<&C::FA_ExtLst>("a:extLst"), One<&C::FA_HeadEnd>("a:headEnd"),
                                          One<&C::FA_TailEnd>("a:tailEnd")};
    // Each group is an embedded member built with FOwner rather than a pointer, so it exists even
    // when none of its children appear.
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_LineFillProperties>(),
                                           Group<&C::FA_EG_LineDashProperties>(),
                                           Group<&C::FA_EG_LineJoinProperties>()};
    // w is read with Int into FW, which starts at 0 EMU; w="9525" gives 0.75 pt.
    static constexpr TAttr attrs[] = {Int<&C::FW>("w"), Attr<&C::FCap>("cap"), Attr<&C::FCmpd>("cmpd"),
                                      Attr<&C::FAlgn>("algn")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

} // namespace dml
