// Paragraph formatting: the master defaults of a document (TDvkPAP) and the sparse paragraph
// property bag (TDvkPAPX), which may also own the paragraph mark's character bag.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkBagStack.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPropList.h"
#include "component/model/core/DvkShade.h"
#include "component/model/core/DvkTabStops.h"

enum class TDvkPapId : uint8_t {
    dvxpiContextualSpacing = 0,
    dvxpiNoWrap = 1,
    dvxpiKeepNext = 2,
    dvxpiAlignment = 3,
    dvxpiColor = 4,
    dvxpiOutlineLevel = 5,
    dvxpiLineSpacingType = 6,
    dvxpiIndentLeft = 7,
    dvxpiIndentRight = 8,
    dvxpiIndentFirstLine = 9,
    dvxpiIndentHanging = 10,
    dvxpiLineSpacing = 11,
    dvxpiSpaceBefore = 12,
    dvxpiSpaceAfter = 13,
    dvxpiStyle = 14,
    dvxpiNumbering = 15,
    dvxpiBorderLeft = 16,
    dvxpiBorderTop = 17,
    dvxpiBorderRight = 18,
    dvxpiBorderBottom = 19,
    dvxpiShade = 20,
    dvxpiTabStops = 21,
    dvxpiRevision = 22,
};

// The kind of every paragraph id's value.
inline constexpr auto kDvkPapKinds = DvkKindTable<TDvkPapId>({
    {TDvkPapId::dvxpiContextualSpacing, TDvkPropKind::Boolean},
    {TDvkPapId::dvxpiNoWrap, TDvkPropKind::Boolean},
    {TDvkPapId::dvxpiKeepNext, TDvkPropKind::Boolean},
    {TDvkPapId::dvxpiAlignment, TDvkPropKind::Integer},
    {TDvkPapId::dvxpiColor, TDvkPropKind::Integer},
    {TDvkPapId::dvxpiOutlineLevel, TDvkPropKind::Integer},
    {TDvkPapId::dvxpiLineSpacingType, TDvkPropKind::Integer},
    {TDvkPapId::dvxpiIndentLeft, TDvkPropKind::Float},
    {TDvkPapId::dvxpiIndentRight, TDvkPropKind::Float},
    {TDvkPapId::dvxpiIndentFirstLine, TDvkPropKind::Float},
    {TDvkPapId::dvxpiIndentHanging, TDvkPropKind::Float},
    {TDvkPapId::dvxpiLineSpacing, TDvkPropKind::Float},
    {TDvkPapId::dvxpiSpaceBefore, TDvkPropKind::Float},
    {TDvkPapId::dvxpiSpaceAfter, TDvkPropKind::Float},
    {TDvkPapId::dvxpiStyle, TDvkPropKind::Object},
    {TDvkPapId::dvxpiNumbering, TDvkPropKind::Object},
    {TDvkPapId::dvxpiBorderLeft, TDvkPropKind::OwnedObject},
    {TDvkPapId::dvxpiBorderTop, TDvkPropKind::OwnedObject},
    {TDvkPapId::dvxpiBorderRight, TDvkPropKind::OwnedObject},
    {TDvkPapId::dvxpiBorderBottom, TDvkPropKind::OwnedObject},
    {TDvkPapId::dvxpiShade, TDvkPropKind::OwnedObject},
    {TDvkPapId::dvxpiTabStops, TDvkPropKind::OwnedObject},
    {TDvkPapId::dvxpiRevision, TDvkPropKind::OwnedObject},
});
static_assert(kDvkPapKinds.size() == size_t(TDvkPapId::dvxpiRevision) + 1, "every id has a kind");

// Also used for tables and list levels.
enum class TDvkPapTextAlign : uint8_t {
    dvxptaLeft = 0,
    dvxptaCenter = 1,
    dvxptaRight = 2,
    dvxptaJustify = 3,
};

enum class TDvkPAPLineSpacingType : uint8_t {
    aplstSingle = 0,
    aplst1_5Lines = 1,
    aplstDouble = 2,
    aplstAtLeast = 3,
    aplstExactly = 4,
    aplstMultiple = 5,
};

class TDvkPAPX;
class TDvkDOP;
using TDvkCreatePAPXEvent = std::function<void(TDvkPAPX* Sender)>;

// Master paragraph defaults of a document.
class TDvkPAP {
public:
    TDvkPAP();

    // Indents 0, 1.08 multiple, left, colour 0xFF000000, no wrap off, space 0 / 8.0, outline 0,
    // event removed; ContextualSpacing and InheritPAPX keep their values.
    void Clear();
    // Clear, then single spacing and no space after (true) or 1.08 multiple and 8.0 (false).
    void SetDefault(bool ASetToZero);
    // Indents, spacing, alignment, colour, no wrap; not outline level, InheritPAPX or the event.
    void Assign(const TDvkPAP& APAP);
    // Writes ids 1 and 3..13 of the bag into the master.
    void Merge(const TDvkPAPX& AList);

    double IndentLeft() const { return FIndentLeft; }
    void SetIndentLeft(double v) { FIndentLeft = v; }
    double IndentRight() const { return FIndentRight; }
    void SetIndentRight(double v) { FIndentRight = v; }
    double IndentFirstLine() const { return FIndentFirstLine; }
    void SetIndentFirstLine(double v) { FIndentFirstLine = v; }
    double IndentHanging() const { return FIndentHanging; }
    void SetIndentHanging(double v) { FIndentHanging = v; }
    double LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(double v) { FLineSpacing = v; }
    double SpaceBefore() const { return FSpaceBefore; }
    void SetSpaceBefore(double v) { FSpaceBefore = v; }
    double SpaceAfter() const { return FSpaceAfter; }
    void SetSpaceAfter(double v) { FSpaceAfter = v; }
    bool ContextualSpacing() const { return FContextualSpacing; }
    void SetContextualSpacing(bool v) { FContextualSpacing = v; }
    TDvkPapTextAlign Alignment() const { return FAlignment; }
    void SetAlignment(TDvkPapTextAlign v) { FAlignment = v; }
    uint32_t Color() const { return FColor; }
    void SetColor(uint32_t v) { FColor = v; }
    bool NoWrap() const { return FNoWrap; }
    void SetNoWrap(bool v) { FNoWrap = v; }
    int32_t OutlineLevel() const { return FOutlineLevel; }
    void SetOutlineLevel(int32_t v) { FOutlineLevel = v; }
    TDvkPAPLineSpacingType LineSpacingType() const { return FLineSpacingType; }
    void SetLineSpacingType(TDvkPAPLineSpacingType v) { FLineSpacingType = v; }
    // A new paragraph copies the previous paragraph's bag.
    bool InheritPAPX() const { return FInheritPAPX; }
    void SetInheritPAPX(bool v) { FInheritPAPX = v; }
    const TDvkCreatePAPXEvent& OnCreatePAPX() const { return FCreatePAPXEvent; }
    void SetOnCreatePAPX(TDvkCreatePAPXEvent v) { FCreatePAPXEvent = std::move(v); }

private:
    double FIndentLeft = 0, FIndentRight = 0, FIndentFirstLine = 0, FIndentHanging = 0;
    double FLineSpacing = 1.08;
    double FSpaceBefore = 0, FSpaceAfter = 8.0;
    bool FContextualSpacing = false;
    TDvkPapTextAlign FAlignment = TDvkPapTextAlign::dvxptaLeft;
    uint32_t FColor = 0xFF000000u;
    bool FNoWrap = false;
    int32_t FOutlineLevel = 0;
    TDvkPAPLineSpacingType FLineSpacingType = TDvkPAPLineSpacingType::aplstMultiple;
    bool FInheritPAPX = true;
    TDvkCreatePAPXEvent FCreatePAPXEvent;
};

class TDvkPAPX : public TDvkPropList {
public:
    // APAP: not owned; outlives the bag. Fires the master's OnCreatePAPX with the new bag.
    explicit TDvkPAPX(TDvkPAP* APAP);
    ~TDvkPAPX() override;

    void GetDebugList(std::vector<UString>& AList, int32_t AIndent) const override;
    // The base copy, then a copy of the source's paragraph-mark bag when it has one.
    void Assign(const TDvkPropList* AList, TDvkStyleSheetLink* AStyles) override;
    using TDvkPropList::Assign;
    // Creates and copies each border the set holds.
    void Assign(const TDvkDocPropBorders& ABorders);

    TDvkPAP* PAP() const { return FPAP; }
    // The paragraph mark's character bag, or nil.
    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    // Creates the paragraph-mark bag over AMasterCHP when missing.
    TDvkCHPX* AddCHPX(TDvkCHP* AMasterCHP);

    // Plain getters: own value, else the master (KeepNext: false). LineSpacing also asks the
    // paragraph style's bag before the master. Setters (except the spacings) store only a value
    // that differs from the plain getter's answer.
    bool ContextualSpacing() const;
    void SetContextualSpacing(bool v);
    bool NoWrap() const;
    void SetNoWrap(bool v);
    bool KeepNext() const;
    void SetKeepNext(bool v);
    TDvkPapTextAlign Alignment() const;
    void SetAlignment(TDvkPapTextAlign v);
    uint32_t Color() const;
    void SetColor(uint32_t v);
    uint32_t TColor() const;
    void SetTColor(uint32_t v);
    void ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB);
    int32_t OutlineLevel() const;
    void SetOutlineLevel(int32_t v);
    TDvkPAPLineSpacingType LineSpacingType() const;
    void SetLineSpacingType(TDvkPAPLineSpacingType v);
    double IndentLeft() const;
    void SetIndentLeft(double v);
    double IndentRight() const;
    void SetIndentRight(double v);
    double IndentFirstLine() const;
    void SetIndentFirstLine(double v);
    double IndentHanging() const;
    void SetIndentHanging(double v);
    double LineSpacing() const;
    void SetLineSpacing(double v);
    // Stored unconditionally.
    double SpaceBefore() const;
    void SetSpaceBefore(double v);
    double SpaceAfter() const;
    void SetSpaceAfter(double v);

    // Styled getters: walk the paragraph style and its BasedOn chain (a looping chain ends at
    // the first repeat).
    double StyledIndentLeft() const;
    double StyledIndentHanging() const;
    int32_t StyledOutlineLevel() const;
    double StyledSpaceBefore() const;
    double StyledSpaceAfter() const;
    TDvkPapTextAlign StyleAlignment() const;
    uint32_t StyleColor() const;

    // The style stored under dvxpiStyle when it has a paragraph bag of its own (a paragraph or
    // table style), else nil. The word counter relies on it.
    TDvkPropRefObj* GetStyle() const;
    // GetStyle as a paragraph style (nil for a table style).
    TDvkParaStyle* ParaStyle() const;
    // The referenced object as stored, or nil.
    TDvkPropRefObj* StyleRef() const;
    // nil removes the item; a style is stored and marked used.
    void SetStyle(TDvkPropRefObj* AStyle);
    // The referenced list level, or nil.
    TDvkNumbering* Numbering() const;
    TDvkPropRefObj* NumberingRef() const;
    void SetNumbering(TDvkPropRefObj* ALevel);

    // Any of the four border ids present.
    bool HasBorders() const;

    TDvkDocPropBorder* BorderLeft() const { return BorderOf(TDvkPapId::dvxpiBorderLeft); }
    TDvkDocPropBorder* BorderTop() const { return BorderOf(TDvkPapId::dvxpiBorderTop); }
    TDvkDocPropBorder* BorderRight() const { return BorderOf(TDvkPapId::dvxpiBorderRight); }
    TDvkDocPropBorder* BorderBottom() const { return BorderOf(TDvkPapId::dvxpiBorderBottom); }
    // The border, created as stbSingle (width 0, colour 0, spacing 0) when absent.
    TDvkDocPropBorder* AddBorderLeft() { return AddBorderOf(TDvkPapId::dvxpiBorderLeft); }
    TDvkDocPropBorder* AddBorderTop() { return AddBorderOf(TDvkPapId::dvxpiBorderTop); }
    TDvkDocPropBorder* AddBorderRight() { return AddBorderOf(TDvkPapId::dvxpiBorderRight); }
    TDvkDocPropBorder* AddBorderBottom() { return AddBorderOf(TDvkPapId::dvxpiBorderBottom); }
    // All four; spacing 4.0 left and right, 1.0 top and bottom (also on existing borders).
    void AddBorders();
    void DeleteBorderLeft() { Remove(static_cast<int32_t>(TDvkPapId::dvxpiBorderLeft)); }
    void DeleteBorderTop() { Remove(static_cast<int32_t>(TDvkPapId::dvxpiBorderTop)); }
    void DeleteBorderRight() { Remove(static_cast<int32_t>(TDvkPapId::dvxpiBorderRight)); }
    void DeleteBorderBottom() { Remove(static_cast<int32_t>(TDvkPapId::dvxpiBorderBottom)); }
    // Copies each border the bag holds into the corresponding border of the set.
    void CopyTo(TDvkDocPropBorders& ABorders) const;
    // Points the set's four borders at the bag's borders (nil where absent; not owned).
    void GetBorders(TDvkDocPropBorders& ABorders) const;

    TDvkPAPXShade* Shade() const;
    // The shading, created empty when absent.
    TDvkPAPXShade* AddShade();
    TDvkTabStops* TabStops() const;
    // Stores a new empty tab-stop list when the bag has none (ADOP is not consulted).
    TDvkTabStops* AddTabStops(TDvkDOP* ADOP = nullptr);
    void RemoveTabStops();
    TDvkRevisionDataPAPX* Revision() const;
    TDvkDocPropOwnedObj* RevisionObj() const;
    // Takes ARevision (a TDvkRevisionDataPAPX) itself.
    void AddRevision(std::unique_ptr<TDvkDocPropOwnedObj> ARevision);
    void RemoveRevision();

    // Where the number of a numbered paragraph stands; NumberingTextIndent is always 0.
    double NumberingNumIndent() const;
    double NumberingTextIndent() const { return 0; }

    bool RTL() const { return FRTL; }
    void SetRTL(bool v) { FRTL = v; }

protected:
    std::span<const TDvkPropKind> IdKinds() const override { return kDvkPapKinds; }

private:
    TDvkDocPropBorder* BorderOf(TDvkPapId AId) const;
    TDvkDocPropBorder* AddBorderOf(TDvkPapId AId);
    // The paragraph bag of the referenced style (GetStyle), or nil.
    TDvkPAPX* StylePAPX() const;
    bool OwnDouble(TDvkPapId AId, double& AValue) const;
    template <class T, class G> void SetIfDiffers(TDvkPapId AId, T AValue, G AGet);
    double StyledOwnDouble(TDvkPapId AId) const;
    double StyledSpace(TDvkPapId AId) const;

    TDvkPAP* FPAP; // the master; outlives the bag
    std::unique_ptr<TDvkCHPX> FCHPX;
    bool FRTL = false;
};

using TDvkPAPXStack = TDvkBagStack<TDvkPAPX, &TDvkPAPX::PAP>;
