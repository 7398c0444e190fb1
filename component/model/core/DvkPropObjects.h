// What property bags hold besides plain values: objects they own (borders, shading, tab stops,
// revision data) and objects they only refer to (styles, list levels), plus the style sheet
// operations a bag needs when it is copied between documents.
//
// The style sheet, the styles and the list levels live above this layer; they derive from the
// bases below, so the bags can use them without knowing their classes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"

class TDvkCHPX;
class TDvkPAPX;
class TDvkTAPX;
class TDvkStyle;
class TDvkParaStyle;
class TDvkCharStyle;
class TDvkTableStyle;
class TDvkNumbering;
class TDvkRevisionDataCHPX;
class TDvkRevisionDataPAPX;

// Kind of a style; the style sheet's styles answer it through TDvkPropRefObj::StyleType.
enum class TDvkStyleType : uint8_t {
    astPara = 0,
    astCharRun = 1,
    astTable = 2,
    astNumbering = 3,
};

// Base of every value object a bag owns.
class TDvkDocPropOwnedObj {
public:
    TDvkDocPropOwnedObj() = default;
    TDvkDocPropOwnedObj(const TDvkDocPropOwnedObj&) = delete;
    TDvkDocPropOwnedObj& operator=(const TDvkDocPropOwnedObj&) = delete;
    virtual ~TDvkDocPropOwnedObj() = default;

    // A new empty object of the same class.
    virtual std::unique_ptr<TDvkDocPropOwnedObj> CreateSame() const = 0;
    // Copies AOwnedObj when it is of a compatible class; otherwise does nothing.
    virtual void Assign(const TDvkDocPropOwnedObj* AOwnedObj) = 0;
    virtual bool Equal(const TDvkDocPropOwnedObj* AOwnedObj) const = 0;
    // Whether bag comparison asks Equal; false makes bags holding this value unequal.
    // Borders and character-format revisions answer true.
    virtual bool ComparedInBags() const { return false; }

    // A copy: CreateSame, then Assign.
    std::unique_ptr<TDvkDocPropOwnedObj> Clone() const;

    // Checked downcasts for classes defined above this layer.
    virtual TDvkRevisionDataCHPX* AsRevisionCHPX() { return nullptr; }
    virtual TDvkRevisionDataPAPX* AsRevisionPAPX() { return nullptr; }
};

// Base of every object a bag refers to without owning it. Styles and list levels override the
// parts that apply to them; everything else answers nil / nothing.
class TDvkPropRefObj {
public:
    virtual ~TDvkPropRefObj() = default;

    // Checked downcasts: nil when the object is not of that class (an id shared by styles of
    // different kinds never makes a bag treat a style as the wrong class).
    virtual TDvkStyle* AsStyle() { return nullptr; }
    virtual TDvkParaStyle* AsParaStyle() { return nullptr; }
    virtual TDvkCharStyle* AsCharStyle() { return nullptr; }
    virtual TDvkTableStyle* AsTableStyle() { return nullptr; }
    virtual TDvkNumbering* AsNumbering() { return nullptr; }

    // Style side (neutral for non-styles).
    virtual bool IsStyle() const { return false; }
    virtual TDvkStyleType StyleType() const { return TDvkStyleType::astPara; }
    virtual UString StyleId() const { return {}; }
    virtual UString StyleName() const { return {}; }
    // The style this one is based on, or nil. Chains may loop; walkers stop at a repeat.
    virtual TDvkPropRefObj* BasedOnRef() const { return nullptr; }
    // Marks the style used (clears its Hidden flag).
    virtual void Use() {}

    // The bags of a style or list level, nil where it has none.
    virtual TDvkCHPX* RefCHPX() const { return nullptr; }
    virtual TDvkPAPX* RefPAPX() const { return nullptr; }
    virtual TDvkTAPX* RefTAPX() const { return nullptr; }
};

// What a bag copy needs of a style sheet (TDvkStyles implements it).
class TDvkStyleSheetLink {
public:
    virtual ~TDvkStyleSheetLink() = default;
    // The style stored under AId (case-insensitive), or nil.
    virtual TDvkPropRefObj* FindStyleRef(UStringView AId) = 0;
    // This sheet's style with AStyle's id, added as a copy (with ASrcStyles as the source sheet)
    // when missing.
    virtual TDvkPropRefObj* AddIfNotHasRef(TDvkPropRefObj* AStyle, TDvkStyleSheetLink* ASrcStyles) = 0;
};

// Whether ARef is a style of that kind (nil is not).
inline bool IsStyleOfKind(const TDvkPropRefObj* ARef, TDvkStyleType AKind) {
    return ARef && ARef->IsStyle() && ARef->StyleType() == AKind;
}

// Walks a BasedOn chain from AStart (included), calling AVisit(style) until it answers true.
// Stops at the first style already visited, so a looping chain ends. Answers the style at which
// AVisit answered true, or nil.
template <class F> TDvkPropRefObj* WalkBasedOn(TDvkPropRefObj* AStart, F&& AVisit) {
    std::vector<const TDvkPropRefObj*> seen;
    for (TDvkPropRefObj* style = AStart; style; style = style->BasedOnRef()) {
        if (std::find(seen.begin(), seen.end(), style) != seen.end()) return nullptr;
        seen.push_back(style);
        if (AVisit(style)) return style;
    }
    return nullptr;
}
