// Typed properties read from the attributes of an OpenDocument style element.
//
// A property list registers the qualified attribute names it takes (style:name, fo:font-size, ...) with
// the kind of value each holds; Assign reads the matching attributes of a DOM node, and the typed
// getters give a registered property's value, or "" / 0 when it is absent or of another kind.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/xml/XpgConvert.h"

class TXpgDOMAttributes;

// A length as OpenDocument writes it ("12pt", "0.5cm") in points: the leading digits and "." are the
// number, the rest the unit. cm, mm, in, pt, pc and px convert; no unit reads as points; any other unit
// (a percentage, for one) and an unreadable number give 0, which callers take as "not set".
double OdtLengthToPoints(UStringView AText);

class TDvkXmlProp {
public:
    explicit TDvkXmlProp(UString AQName) : FQName(std::move(AQName)) {}
    virtual ~TDvkXmlProp() = default;
    TDvkXmlProp(const TDvkXmlProp&) = delete;
    TDvkXmlProp& operator=(const TDvkXmlProp&) = delete;

    const UString& QName() const { return FQName; }
    bool Assigned() const { return FAssigned; }
    void Read(UStringView AValue) {
        ReadValue(AValue);
        FAssigned = true;
    }

protected:
    virtual void ReadValue(UStringView AValue) = 0;

private:
    UString FQName;
    bool FAssigned = false;
};

// A property holding one value; the kinds below differ in the value type and in how they read the text.
template <class TValue> class TDvkXmlPropValue : public TDvkXmlProp {
public:
    using TDvkXmlProp::TDvkXmlProp;
    TValue FValue{};
};

// TBase with its value read by AReader; a kind that refines another (a size is a float) derives from it.
template <class TBase, auto AReader> class TDvkXmlPropReader : public TBase {
public:
    using TBase::TBase;

protected:
    void ReadValue(UStringView AValue) override { this->FValue = AReader(AValue); }
};

UString OdtStringOf(UStringView AText);  // the text, as much of it as a name keeps (TKeptNames)
int32_t OdtIntegerOf(UStringView AText); // a decimal integer, 0 when unreadable
int32_t OdtColorOf(UStringView AText);   // "#RRGGBB" as R x 65536 + G x 256 + B, or a decimal; else 0

using TDvkXmlPropString = TDvkXmlPropReader<TDvkXmlPropValue<UString>, OdtStringOf>;
using TDvkXmlPropFloat = TDvkXmlPropReader<TDvkXmlPropValue<double>, XpgStrToFloat>;
using TDvkXmlPropSize = TDvkXmlPropReader<TDvkXmlPropFloat, OdtLengthToPoints>; // points
using TDvkXmlPropInteger = TDvkXmlPropReader<TDvkXmlPropValue<int32_t>, OdtIntegerOf>;
using TDvkXmlPropColor = TDvkXmlPropReader<TDvkXmlPropInteger, OdtColorOf>;

class TDvkXmlProps {
public:
    template <class TProp> TProp& Add(UString AQName) {
        auto prop = std::make_unique<TProp>(std::move(AQName));
        TProp& added = *prop;
        FItems.push_back(std::move(prop));
        return added;
    }
    // Every registered property whose name equals an attribute's name (exactly) reads its value.
    void Assign(const TXpgDOMAttributes& AAttributes);

    // The value of the first property of that name when it is of the kind asked for, else "" or 0. A size
    // is a float too, and a colour an integer.
    UString GetString(UStringView AQName) const { return ValueOf<TDvkXmlPropString>(AQName); }
    double GetFloat(UStringView AQName) const { return ValueOf<TDvkXmlPropFloat>(AQName); }
    double GetSize(UStringView AQName) const { return ValueOf<TDvkXmlPropSize>(AQName); }
    int32_t GetInteger(UStringView AQName) const { return ValueOf<TDvkXmlPropInteger>(AQName); }
    int32_t GetColor(UStringView AQName) const { return ValueOf<TDvkXmlPropColor>(AQName); }

private:
    template <class TProp> decltype(TProp::FValue) ValueOf(UStringView AQName) const {
        for (const auto& prop : FItems) {
            if (prop->QName() != AQName) continue;
            if (const auto* typed = dynamic_cast<const TProp*>(prop.get())) return typed->FValue;
            break;
        }
        return {};
    }

    std::vector<std::unique_ptr<TDvkXmlProp>> FItems;
};
