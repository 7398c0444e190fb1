/*
 * Reads DrawingML colours and keeps their transforms unconverted. A static list of twenty-eight
 * transform names backs TEG_ColorTransform, which stores each transform element as its canonical
 * local name plus the kept text of its first attribute. The typed getters and setters convert that
 * text only on demand. The remaining code declares reading tables: each colour model pairs its
 * attributes with its transform group, the colour choice offers six model slots, the colour holder
 * embeds the choice as a group, and the relative rectangle reads four insets.
 */
#include "component/drawing/dml/DmlColors.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

namespace {

// The transforms of a colour, by local name.
constexpr std::string_view kTransformNames[] = {
    "red",     "hue",     "sat",      "inv",      "lum",      "blue",     "comp",
    "gray",    "tint",    "gamma",    "shade",    "alpha",    "green",    "redOff",
    "redMod",  "hueOff",  "hueMod",   "satOff",   "satMod",   "lumOff",   "lumMod",
    "blueOff", "blueMod", "alphaOff", "alphaMod", "greenOff", "invGamma", "greenMod"};

// Returns the static array entry equal to ALocalName, or an empty view when the name is not
// recognised. The returned view points into the static array, not the reader's buffer, so it can
// be stored as TColorTransformItem::Name after reading moves on.
std::string_view TransformName(std::string_view ALocalName) {
    const auto found = std::find(std::begin(kTransformNames), std::end(kTransformNames), ALocalName);
    return found == std::end(kTransformNames) ? std::string_view() : *found;
}

} // namespace

// FItems draws its storage from the memory resource that xpg::ArenaOf gives for the owner.
TEG_ColorTransform::TEG_ColorTransform(TXPGDocBase* AOwner)
    : TDmlObject(AOwner), FItems(xpg::ArenaOf(AOwner)) {}

// No attributes or children are declared; transform elements are taken by HandleElement below.
const TClass& TEG_ColorTransform::Table() const {
    return EmptyTable();
}

// Every child is taken here: a transform keeps the text of its first attribute, whatever its name.
TXPGBase* TEG_ColorTransform::HandleElement(TXPGReader& AReader) {
    // An element with no attributes is skipped without a report. A recognised name is appended
    // even when it is already present, so duplicates stay in document order.
    TXpgXMLAttributeList& attributes = AReader.AttrList();
    if (attributes.Count() > 0) {
        const std::string_view name = TransformName(AReader.LocalName());
        if (name.empty())
            FOwner->ReportUnknownElement(AReader.Name());
        else
            FItems.push_back({name, FOwner->KeepText(attributes.ValueBytes(0))});
    }
    return xpg::Strict(*this, AReader, this);
}

// Linear scan that returns the first match. With duplicates, the earliest in document order wins;
// nullptr when absent.
const TColorTransformItem* TEG_ColorTransform::Find(std::string_view AName) const {
    for (const TColorTransformItem& item : FItems)
        if (item.Name == AName) return &item;
    return nullptr;
}

double TEG_ColorTransform::GetAsDouble(std::string_view AName) const {
    const TColorTransformItem* item = Find(AName);
    // Example: a stored "lumMod" with text "75000" gives 75000.0. A missing name gives NaN, so
    // callers can tell absence apart from a stored 0.
    return item ? double(ReadInt(item->Value.Bytes())) : std::numeric_limits<double>::quiet_NaN();
}

int32_t TEG_ColorTransform::GetAsInteger(std::string_view AName) const {
    const TColorTransformItem* item = Find(AName);
    // Unlike GetAsDouble, absence and a stored zero both give 0.
    return item ? ReadInt(item->Value.Bytes()) : 0;
}

void TEG_ColorTransform::SetAsDouble(std::string_view AName, double AValue) {
    // In the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(AValue);
    // NaN fails both comparisons, so NaN and values outside the int32_t range leave the items
    // unchanged instead of reaching the cast.
    if (!(rounded >= double(std::numeric_limits<int32_t>::min()) &&
          rounded <= double(std::numeric_limits<int32_t>::max())))
        return;
    SetAsInteger(AName, int32_t(rounded));
}

void TEG_ColorTransform::SetAsInteger(std::string_view AName, int32_t AValue) {
    // Canonicalising to the static entry keeps the stored view independent of the caller's buffer.
    // Unknown names return with nothing changed.
    const std::string_view name = TransformName(AName);
    if (name.empty()) return;
    // The text is kept once before the search, so replacement and append store the same kept text.
    const TXpgText value = FOwner->KeepText(std::to_string(AValue));
    // Only the first item of that name is replaced and later duplicates keep their old text. The
    // getters still see the new value, because Find also returns the first item.
    for (TColorTransformItem& item : FItems)
        if (item.Name == name) {
            item.Value = value;
            return;
        }
    FItems.push_back({name, value});
}

// Every child of a colour is one of its transforms.
#define QS_DML_COLOR_MODEL_TABLE(Class, ...)                                                                 \
    const TClass& Class::Table() const {                                                                     \
        using C = Class;                                                                                     \
        static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorTransform>()};                           \
        static constexpr TAttr attrs[] = {__VA_ARGS__};                                                      \
        static constexpr TClass table{.Groups = groups, .Attributes = attrs};                                \
        return table;                                                                                        \
    }

// scRGB reads r, g and b; HSL reads hue, sat and lum; a system colour reads val and lastClr, the
// latter as a hex colour. Attributes are matched in any order here, unlike the single-value models
// below.
QS_DML_COLOR_MODEL_TABLE(TCT_ScRgbColor, Int<&C::FR>("r"), Int<&C::FG>("g"), Int<&C::FB>("b"))
QS_DML_COLOR_MODEL_TABLE(TCT_HslColor, Int<&C::FHue>("hue"), Int<&C::FSat>("sat"), Int<&C::FLum>("lum"))
QS_DML_COLOR_MODEL_TABLE(TCT_SystemColor, Attr<&C::FVal>("val"), HexColor<&C::FLastClr>("lastClr"))
#undef QS_DML_COLOR_MODEL_TABLE

// The single-attribute models look at their first attribute only.
#define QS_DML_COLOR_VAL_TABLE(Class, ValAttr)                                                               \
    const TClass& Class::Table() const {                                                                     \
        using C = Class;                                                                                     \
        static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorTransform>()};                           \
        static constexpr TAttr attrs[] = {ValAttr};                                                          \
        static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};        \
        return table;                                                                                        \
    }

QS_DML_COLOR_VAL_TABLE(TCT_SRgbColor, HexColor<&C::FVal>("val"))
QS_DML_COLOR_VAL_TABLE(TCT_SchemeColor, Attr<&C::FVal>("val"))
QS_DML_COLOR_VAL_TABLE(TCT_PresetColor, Attr<&C::FVal>("val"))
#undef QS_DML_COLOR_VAL_TABLE

const TClass& TEG_ColorChoice::Table() const {
    using C = TEG_ColorChoice;
    // One slot per model, so two different model elements fill two slots, while a repeated element
    // reuses its slot.
    static constexpr TChild children[] = {
        AnyPrefix(One<&C::FA_HslClr>("hslClr")),     AnyPrefix(One<&C::FA_SysClr>("sysClr")),
        AnyPrefix(One<&C::FA_SrgbClr>("srgbClr")),   AnyPrefix(One<&C::FA_PrstClr>("prstClr")),
        AnyPrefix(One<&C::FA_ScrgbClr>("scrgbClr")), AnyPrefix(One<&C::FA_SchemeClr>("schemeClr"))};
    // Marked as a group, so this table is reached through an owner's Groups entry, as TCT_Color
    // does below.
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_Color::Table() const {
    // The holder has no attributes of its own; its children go straight to the embedded colour
    // choice.
    static constexpr THandleFn groups[] = {Group<&TCT_Color::FA_EG_ColorChoice>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_RelativeRect::Table() const {
    using C = TCT_RelativeRect;
    // Read in any order. Absent insets keep 0, so an empty element makes Equal(0, 0, 0, 0) true;
    // note that Equal takes left, right, top, bottom in that order.
    static constexpr TAttr attrs[] = {Int<&C::FL>("l"), Int<&C::FT>("t"), Int<&C::FR>("r"), Int<&C::FB>("b")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

} // namespace dml
