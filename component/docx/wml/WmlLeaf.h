// Leaf elements of WordprocessingML that many classes share: string, on/off and number values,
// single-value property elements, the empty marker element, custom XML properties, relationship
// references and tracked-change marks.
#pragma once

#include <cstdint>

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/docx/xml/binding/XpgEnums.h"

// One attribute `val` converted into FVal; only the element's first attribute is looked at (a
// different first attribute is reported and the value stays as it was). Child elements are absorbed
// silently. Hex leaves read hexadecimal numbers.
template <class V, int64_t Start, bool Hex = false> class TXpgValLeaf : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    V FVal = static_cast<V>(Start);
    const xpg::TClass& Table() const override {
        static constexpr xpg::TAttr attrs[] = {ValAttr()};
        static constexpr xpg::TClass table{
            .Attributes = attrs, .Unknown = xpg::TUnknown::Absorb, .AttrMode = xpg::TAttrMode::FirstOnly};
        return table;
    }

private:
    static constexpr xpg::TAttr ValAttr() {
        if constexpr (Hex)
            return xpg::AttrHex<&TXpgValLeaf::FVal>("val");
        else
            return xpg::Attr<&TXpgValLeaf::FVal>("val");
    }
};

template <class E> using TXpgEnumLeaf = TXpgValLeaf<E, (sizeof(E) == 1 ? 0xFF : 0xFFFF)>;
using TXpgIntLeaf = TXpgValLeaf<int32_t, kXpgUnsetInt>;
using TXpgHexLeaf = TXpgValLeaf<int32_t, kXpgUnsetHex, true>;

// The same with a string value.
class TXpgStrLeaf : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FVal;
    const xpg::TClass& Table() const override;
};

// ---- string, on/off, number, language ----

class TCT_String final : public TXpgStrLeaf {
public:
    using TXpgStrLeaf::TXpgStrLeaf;
};
using TCT_StringXpgList = TXpgList<TCT_String>;

// An element without `val` (<w:b/>) is on; so is any value the type does not know.
class TCT_OnOff final : public TXpgValLeaf<TST_OnOff, int64_t(TST_OnOff::stooOn)> {
public:
    using TXpgValLeaf::TXpgValLeaf;
    // True for true, on and 1.
    bool IsOn() const;
    void SetIsOn(bool AValue) { FVal = AValue ? TST_OnOff::stooOn : TST_OnOff::stooOff; }
};
using TCT_OnOffXpgList = TXpgList<TCT_OnOff>;

class TCT_DecimalNumber final : public TXpgIntLeaf {
public:
    using TXpgIntLeaf::TXpgIntLeaf;
};
using TCT_DecimalNumberXpgList = TXpgList<TCT_DecimalNumber>;

// Presence is the information: no attributes read, children absorbed, both silently.
class TCT_Empty final : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
};
using TCT_EmptyXpgList = TXpgList<TCT_Empty>;

class TCT_Lang final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_Lang FVal;
    const xpg::TClass& Table() const override;
};

// A revision-save id such as the w:rsid of a style.
class TCT_LongHexNumber final : public TXpgHexLeaf {
public:
    using TXpgHexLeaf::TXpgHexLeaf;
};

// ---- single-value property elements ----

class TCT_SignedTwipsMeasure final : public TXpgIntLeaf {
public:
    using TXpgIntLeaf::TXpgIntLeaf;
};
class TCT_TextScale final : public TXpgIntLeaf {
public:
    using TXpgIntLeaf::TXpgIntLeaf;
};
class TCT_HpsMeasure final : public TXpgIntLeaf {
public:
    using TXpgIntLeaf::TXpgIntLeaf;
};
class TCT_SignedHpsMeasure final : public TXpgIntLeaf {
public:
    using TXpgIntLeaf::TXpgIntLeaf;
};
class TCT_ShortHexNumber final : public TXpgHexLeaf {
public:
    using TXpgHexLeaf::TXpgHexLeaf;
};

// A single-value class over an enumeration type.
#define QS_XPG_ENUM_LEAF(NAME, TYPE)                                                                         \
    class NAME final : public TXpgEnumLeaf<TYPE> {                                                           \
    public:                                                                                                  \
        using TXpgEnumLeaf<TYPE>::TXpgEnumLeaf;                                                              \
    }

QS_XPG_ENUM_LEAF(TCT_Highlight, TST_HighlightColor);
QS_XPG_ENUM_LEAF(TCT_TextEffect, TST_TextEffect);
QS_XPG_ENUM_LEAF(TCT_VerticalAlignRun, TST_VerticalAlignRun);
QS_XPG_ENUM_LEAF(TCT_Em, TST_Em);
QS_XPG_ENUM_LEAF(TCT_Jc, TST_Jc);
QS_XPG_ENUM_LEAF(TCT_TextAlignment, TST_TextAlignment);
QS_XPG_ENUM_LEAF(TCT_TextboxTightWrap, TST_TextboxTightWrap);
QS_XPG_ENUM_LEAF(TCT_TextDirection, TST_TextDirection);
QS_XPG_ENUM_LEAF(TCT_NumFmt, TST_NumberFormat);
QS_XPG_ENUM_LEAF(TCT_TblOverlap, TST_TblOverlap);
QS_XPG_ENUM_LEAF(TCT_VerticalJc, TST_VerticalJc);
QS_XPG_ENUM_LEAF(TCT_Lock, TST_Lock);
QS_XPG_ENUM_LEAF(TCT_SdtDateMappingType, TST_SdtDateMappingType);
QS_XPG_ENUM_LEAF(TCT_CalendarType, TST_CalendarType);
QS_XPG_ENUM_LEAF(TCT_FFTextType, TST_FFTextType);
QS_XPG_ENUM_LEAF(TCT_RubyAlign, TST_RubyAlign);

using TCT_JcXpgList = TXpgList<TCT_Jc>;

class TCT_Cnf final : public TXpgStrLeaf {
public:
    using TXpgStrLeaf::TXpgStrLeaf;
};
using TCT_CnfXpgList = TXpgList<TCT_Cnf>;

// w:tblLayout: its one attribute is `type`.
class TCT_TblLayoutType final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_TblLayoutType FType = TST_TblLayoutType::sttltUnset;
    const xpg::TClass& Table() const override;
};

// w:proofErr: its one attribute is `type`.
class TCT_ProofErr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_ProofErr FType = TST_ProofErr::stpeUnset;
    const xpg::TClass& Table() const override;
};

// w:gridCol: its one attribute is `w`, the width in twentieths of a point.
class TCT_TblGridCol final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FW = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};
using TCT_TblGridColXpgList = TXpgList<TCT_TblGridCol>;

// ---- custom XML properties, relationship references, change marks ----

class TCT_Attr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FUri;
    TXpgText FName;
    TXpgText FVal;
    const xpg::TClass& Table() const override;
};
using TCT_AttrXpgList = TXpgList<TCT_Attr>;

class TCT_CustomXmlPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_String> FPlaceholder;
    std::unique_ptr<TCT_AttrXpgList> FAttrXpgList;
    const xpg::TClass& Table() const override;
};

// A relationship reference (w:subDoc and others): its one attribute is r:id ("id" once the prefix
// is dropped).
class TCT_Rel final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FR_Id;
    const xpg::TClass& Table() const override;
};
using TCT_RelXpgList = TXpgList<TCT_Rel>;

// An element with only an id (comment references, custom XML range ends).
class TCT_Markup final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FId = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// Author and date of a change mark; it has no id field, so an id is reported.
class TCT_TrackChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FAuthor;
    TXpgDateTime FDate = 0;
    const xpg::TClass& Table() const override;
};

// w:numberingChange: only `original` (kept in FVal), first attribute only.
class TCT_TrackChangeNumbering final : public TXpgStrLeaf {
public:
    using TXpgStrLeaf::TXpgStrLeaf;
    const TXpgText& Original() const { return FVal; }
    const xpg::TClass& Table() const override;
};
