// Paragraph shading with theme colours.
#pragma once

#include <cstdint>
#include <memory>

#include "component/model/core/DvkPropObjects.h"

// Each member has an explicit number, so reordering the names would not change stored values.
// atctNone is 12, which is not the last member.
enum class TDvkThemeColorType : uint8_t {
    atctDark1 = 0,
    atctLight1 = 1,
    atctDark2 = 2,
    atctLight2 = 3,
    atctAccent1 = 4,
    atctAccent2 = 5,
    atctAccent3 = 6,
    atctAccent4 = 7,
    atctAccent5 = 8,
    atctAccent6 = 9,
    atctHyperlink = 10,
    atctFollowedHyperlink = 11,
    atctNone = 12,
    atctBackground1 = 13,
    atctText1 = 14,
    atctBackground2 = 15,
    atctText2 = 16,
    atctNotUsed = 17,
};

// A colour record starts as colour 0 with atctDark1 and zero tint and shade.
struct TDvkThemeColor {
    uint32_t Color = 0;
    TDvkThemeColorType ThemeColor = TDvkThemeColorType::atctDark1;
    int32_t Tint = 0;
    int32_t Shade = 0;
    // Memberwise comparison: two records differ when any of Color, ThemeColor, Tint or Shade
    // differs. TDvkPAPXShade::Equal relies on this.
    friend bool operator==(const TDvkThemeColor&, const TDvkThemeColor&) = default;
};

// A shading owned by a property bag. CreateSame gives a default one, with pattern 0 and both
// colour records at their defaults.
class TDvkPAPXShade : public TDvkDocPropOwnedObj {
public:
    std::unique_ptr<TDvkDocPropOwnedObj> CreateSame() const override;
    void Assign(const TDvkDocPropOwnedObj* AOwnedObj) override;
    // Another shading with the same pattern and equal colour and fill records.
    bool Equal(const TDvkDocPropOwnedObj* AOwnedObj) const override;

    int32_t Pattern() const { return fPattern; }
    void SetPattern(int32_t AValue) { fPattern = AValue; }
    const TDvkThemeColor& Color() const { return fColor; }
    // Non-const access lets callers edit the colour in place without going through SetColor.
    TDvkThemeColor& Color() { return fColor; }
    void SetColor(const TDvkThemeColor& AValue) { fColor = AValue; }
    const TDvkThemeColor& Fill() const { return fFill; }
    TDvkThemeColor& Fill() { return fFill; }
    void SetFill(const TDvkThemeColor& AValue) { fFill = AValue; }

private:
    int32_t fPattern = 0;
    TDvkThemeColor fColor;
    TDvkThemeColor fFill;
};
