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

class TDvkXmlPropString : public TDvkXmlProp {
public:
    using TDvkXmlProp::TDvkXmlProp;
    UString FValue;

protected:
    void ReadValue(UStringView AValue) override { FValue = UString(AValue); }
};

class TDvkXmlPropFloat : public TDvkXmlProp {
public:
    using TDvkXmlProp::TDvkXmlProp;
    double FValue = 0;

protected:
    void ReadValue(UStringView AValue) override;
};

// A length in points (OdtLengthToPoints).
class TDvkXmlPropSize : public TDvkXmlPropFloat {
public:
    using TDvkXmlPropFloat::TDvkXmlPropFloat;

protected:
    void ReadValue(UStringView AValue) override { FValue = OdtLengthToPoints(AValue); }
};

class TDvkXmlPropInteger : public TDvkXmlProp {
public:
    using TDvkXmlProp::TDvkXmlProp;
    int32_t FValue = 0;

protected:
    void ReadValue(UStringView AValue) override;
};

// "#RRGGBB" as R x 65536 + G x 256 + B; a decimal number as it is; 0 when unreadable.
class TDvkXmlPropColor : public TDvkXmlPropInteger {
public:
    using TDvkXmlPropInteger::TDvkXmlPropInteger;

protected:
    void ReadValue(UStringView AValue) override;
};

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

    UString GetString(UStringView AQName) const;
    double GetFloat(UStringView AQName) const; // a size is a float too
    double GetSize(UStringView AQName) const;
    int32_t GetInteger(UStringView AQName) const; // a colour is an integer too
    int32_t GetColor(UStringView AQName) const;

private:
    template <class TProp> const TProp* FindAs(UStringView AQName) const;

    std::vector<std::unique_ptr<TDvkXmlProp>> FItems;
};
