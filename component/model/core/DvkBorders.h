// Border lines and sets of four borders (left, top, right, bottom).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/StBorder.h"
#include "component/common/UString.h"
#include "component/model/core/DvkPropObjects.h"

class TDvkDocPropBorder : public TDvkDocPropOwnedObj {
public:
    // Width 0, colour 0, style stbNil, spacing 0.
    TDvkDocPropBorder() = default;

    std::unique_ptr<TDvkDocPropOwnedObj> CreateSame() const override;
    void Assign(const TDvkDocPropOwnedObj* AOwnedObj) override;
    // Another border with equal width, colour, style and spacing (exact).
    bool Equal(const TDvkDocPropOwnedObj* AOwnedObj) const override;
    bool ComparedInBags() const override { return true; }

    // Width 0, colour 0xFF000000, style stbNone, spacing 0.
    void Clear();
    void Assign(const TDvkDocPropBorder& ABorder);
    // The style is neither stbNil nor stbNone.
    bool Assigned() const;
    void SetVals(double AWidth, uint32_t AColor, TST_Border AStyle, double ASpace);
    // Width plus spacing.
    double Margin() const { return fWidth + fSpace; }
    void ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB);
    void GetDebugList(UStringView ACaption, std::vector<UString>& AList, int32_t AIndent) const;

    double Width() const { return fWidth; }
    void SetWidth(double AValue) { fWidth = AValue; }
    // 0xRRGGBB.
    uint32_t Color() const { return fColor; }
    void SetColor(uint32_t AValue) { fColor = AValue; }
    // 0xBBGGRR.
    uint32_t TColor() const;
    void SetTColor(uint32_t AValue);
    TST_Border Style() const { return fStyle; }
    void SetStyle(TST_Border AValue) { fStyle = AValue; }
    double Space() const { return fSpace; }
    void SetSpace(double AValue) { fSpace = AValue; }

private:
    double fWidth = 0;
    uint32_t fColor = 0;
    TST_Border fStyle = TST_Border::stbNil;
    double fSpace = 0;
};

enum class TDvkBorderSide : uint8_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// A set of four optional borders. Borders the set creates itself (Add..., Assign, the owning
// constructor) are owned by it and freed with it; borders pointed at from outside (Point, used
// by a bag's GetBorders / CopyTo) are only referred to and never freed by the set.
class TDvkDocPropBorders {
public:
    // With AOwnsBorders all four borders are created at once (bare).
    explicit TDvkDocPropBorders(bool AOwnsBorders = false, bool ADestroyBorders = false);
    TDvkDocPropBorders(const TDvkDocPropBorders&) = delete;
    TDvkDocPropBorders& operator=(const TDvkDocPropBorders&) = delete;
    ~TDvkDocPropBorders();

    TDvkDocPropBorder* Left() const { return Side(TDvkBorderSide::Left); }
    TDvkDocPropBorder* Top() const { return Side(TDvkBorderSide::Top); }
    TDvkDocPropBorder* Right() const { return Side(TDvkBorderSide::Right); }
    TDvkDocPropBorder* Bottom() const { return Side(TDvkBorderSide::Bottom); }
    TDvkDocPropBorder* Side(TDvkBorderSide ASide) const { return fSide[static_cast<int>(ASide)]; }

    // The side's border, created bare (and owned) when absent.
    TDvkDocPropBorder* AddLeft() { return Add(TDvkBorderSide::Left); }
    TDvkDocPropBorder* AddTop() { return Add(TDvkBorderSide::Top); }
    TDvkDocPropBorder* AddRight() { return Add(TDvkBorderSide::Right); }
    TDvkDocPropBorder* AddBottom() { return Add(TDvkBorderSide::Bottom); }
    TDvkDocPropBorder* Add(TDvkBorderSide ASide);
    void AddAll();
    // Makes the side refer to ABorder (nil allowed) without owning it; an owned border there is
    // freed first.
    void Point(TDvkBorderSide ASide, TDvkDocPropBorder* ABorder);
    // Takes ABorder as the side's own border.
    void Take(TDvkBorderSide ASide, std::unique_ptr<TDvkDocPropBorder> ABorder);

    // All four sides become nil; owned borders are freed.
    void Clear();
    // Clear, then owned copies of each border ABorders holds.
    void Assign(const TDvkDocPropBorders& ABorders);
    bool Assigned() const;
    bool AllAssigned() const;
    // All four present with equal width, style, colour and spacing.
    bool AllEqual() const;
    // Frees and clears each border whose style is stbNil.
    void DeleteNil();

    bool OwnsBorders() const { return fOwnsBr; }
    bool DestroyBorders() const { return fDestroyBr; }

private:
    void Drop(int ASide);
    bool fOwnsBr;
    bool fDestroyBr;
    TDvkDocPropBorder* fSide[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<TDvkDocPropBorder> fOwned[4];
};

// An owning list of border sets; readers collect borders side by side into it.
class TDvkDocPropBordersList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // Appends a new set.
    TDvkDocPropBorders* Add();
    // When the list is empty or its last set holds all four, a set is appended first; then the
    // last set's side is added (or taken), remembered as LastAdded and returned.
    TDvkDocPropBorder* AddLeft() { return AddSide(TDvkBorderSide::Left); }
    TDvkDocPropBorder* AddTop() { return AddSide(TDvkBorderSide::Top); }
    TDvkDocPropBorder* AddRight() { return AddSide(TDvkBorderSide::Right); }
    TDvkDocPropBorder* AddBottom() { return AddSide(TDvkBorderSide::Bottom); }
    TDvkDocPropBorder* AddSide(TDvkBorderSide ASide);
    // The remembered border; when none, a new set is appended and its top border returned.
    TDvkDocPropBorder* LastAdded();
    TDvkDocPropBorders* Last() const { return fItems.empty() ? nullptr : fItems.back().get(); }
    // Raises "List index out of bounds (%d)".
    TDvkDocPropBorders* GetItems(int32_t AIndex) const;
    // True for an empty list.
    bool LastAllAssigned() const;
    void Assign(const TDvkDocPropBordersList& AList);
    void Clear();

private:
    std::vector<std::unique_ptr<TDvkDocPropBorders>> fItems;
    TDvkDocPropBorder* fLastAdded = nullptr; // points into one of fItems
};

// A stack of border-set copies.
class TDvkDocPropBordersStack {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Push(const TDvkDocPropBorders& ABorders);
    // Copies the top set into ABorders and frees it; false (nothing changed) when empty.
    bool Pop(TDvkDocPropBorders& ABorders);
    TDvkDocPropBorders* Peek() const { return fItems.empty() ? nullptr : fItems.back().get(); }

private:
    std::vector<std::unique_ptr<TDvkDocPropBorders>> fItems;
};
