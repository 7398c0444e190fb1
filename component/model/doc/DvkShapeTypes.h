// VML shape templates: a path, guide formulas, coordinate size, default adjust values, connection
// points, text-box rectangle and adjust handles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkIntegerList.h"

// Declares the model for VML shape templates and how to evaluate them. TDvkShapeTypes owns each
// TDvkShapeType through unique_ptr. Each shape type owns a path of command items, a formula list,
// adjust values, connection locations, a text-box rectangle and a list of drag handles. A formula
// applies a TDvkShapeFmlaOp to tagged TDvkShapeTypeVal arguments. Path coordinates are either
// literals or formula indices. Calc holds the caller's adjust list in FCalcAdjust while it runs,
// and the private ParamValue and AdjustValue helpers resolve arguments against that state.
class TDvkShapeType;
class TDvkShapeTypes;

// The explicit uint8_t values are fixed numbers, so inserting or reordering entries changes the
// numbers stored in every TDvkShapeTypeVal.
enum class TDvkShapeFmlaVal : uint8_t {
    asfvUnknown = 0,
    asfvSeparator = 1,
    asfvConstant = 2,
    asfvFormula = 3,
    asfvAdjustment = 4,
    asfvWidth = 5,
    asfvHeight = 6,
    asfvXCenter = 7,
    asfvYCenter = 8,
    asfvXLimo = 9,
    asfvYLimo = 10,
    asfvHasStroke = 11,
    asfvHasFill = 12,
    asfvPixelLineWidth = 13,
    asfvPixelWidth = 14,
    asfvPixelHeight = 15,
    asfvEmuWidth = 16,
    asfvEmuHeight = 17,
    asfvEmuWidth2 = 18,
    asfvEmuHeight2 = 19,
    asfvCenter = 20,
    asfvTopLeft = 21,
    asfvBottomRight = 22,
};

// Defaulted equality compares both fields, so {asfvConstant, 5} and {asfvFormula, 5} are unequal
// even though Val matches.
struct TDvkShapeTypeVal {
    TDvkShapeFmlaVal Type_ = TDvkShapeFmlaVal::asfvUnknown;
    int32_t Val = 0;
    bool operator==(const TDvkShapeTypeVal&) const = default;
};

// A default-constructed formula carries asfoUnknown, so an entry that was never filled in is
// distinguishable from a parsed one.
enum class TDvkShapeFmlaOp : uint8_t {
    asfoUnknown = 0,
    asfoVal = 1,
    asfoSum = 2,
    asfoProd = 3,
    asfoMid = 4,
    asfoAbs = 5,
    asfoMin = 6,
    asfoMax = 7,
    asfoIf = 8,
    asfoMod = 9,
    asfoAtan2 = 10,
    asfoSin = 11,
    asfoCos = 12,
    asfoCosAtan2 = 13,
    asfoSinAtan2 = 14,
    asfoSqrt = 15,
    asfoSumAngle = 16,
    asfoEllipse = 17,
    asfoTan = 18,
};

// A default-constructed formula has an unknown Op, three unknown-typed arguments with Val 0, and
// Res 0.
struct TDvkShapeTypeFormula {
    TDvkShapeFmlaOp Op = TDvkShapeFmlaOp::asfoUnknown;
    TDvkShapeTypeVal v;
    TDvkShapeTypeVal P1;
    TDvkShapeTypeVal P2;
    int32_t Res = 0;
};

// One value of a formula argument or value-list text ("#n", "@n", a named value, a number).
TDvkShapeTypeVal ParseShapeTypeVal(UStringView AText, const TDvkShapeTypeVal& APrevious);

// The list is flat, with group breaks stored inline as separator entries; under the described
// format, "a,b;c" becomes four entries: a, b, a separator and c.
class TDvkShapeTypeValList {
public:
    // Groups separated by ';', values by ','; a separator entry between groups.
    void SetAsString(UStringView Value);
    // Not available: raises "TODO".
    [[noreturn]] UString AsString() const;
    // The count includes separator entries, so it can exceed the number of real values.
    int32_t Count() const { return static_cast<int32_t>(FValues.size()); }
    // Raises "Index out of range".
    TDvkShapeTypeVal GetItems(int32_t Index) const;
    // Replaces this list's contents with a copy of AList's vector; the source is left untouched.
    void Assign(const TDvkShapeTypeValList& AList) { FValues = AList.FValues; }

private:
    std::vector<TDvkShapeTypeVal> FValues;
};

enum class TDvkGrShapePathCommand : uint8_t {
    agspUnknown = 0,
    agspcMoveTo = 1,
    agspcLineTo = 2,
    agspcCurveTo = 3,
    agspcClose = 4,
    agspcEnd = 5,
    agspcRelMoveTo = 6,
    agspcRelLineTo = 7,
    agspcRelCurveTo = 8,
    agspcNoFill = 9,
    agspcNoStroke = 10,
    agspcAngleEllipseTo = 11,
    agspcAngleEllipse = 12,
    agspcArcTo = 13,
    agspcArc = 14,
    agspcClockWiseArcTo = 15,
    agspcClockWiseArc = 16,
    agspcEllipticalQudrantX = 17,
    agspcEllipticalQudrantY = 18,
    agspcQuadraticBezier = 19,
};

// IsFmla decides how Val is read, and equality compares both fields, so literal 3 and formula 3
// are unequal.
struct TDvkGrShapePathCoordItem {
    int32_t Val = 0;
    bool IsFmla = false; // Val is a formula index
    bool operator==(const TDvkGrShapePathCoordItem&) const = default;
};

// An (x, y) point where each axis independently may be a literal or a formula reference.
struct TDvkGrShapePathCoord {
    TDvkGrShapePathCoordItem FX;
    TDvkGrShapePathCoordItem FY;
    bool operator==(const TDvkGrShapePathCoord&) const = default;
};

// The command is fixed at construction, while the non-const Coords lets a parser append the
// command's points afterwards.
class TDvkGrShapePathItem {
public:
    explicit TDvkGrShapePathItem(TDvkGrShapePathCommand ACommand) : FCommand(ACommand) {}
    TDvkGrShapePathCommand Command() const { return FCommand; }
    const std::vector<TDvkGrShapePathCoord>& Coords() const { return FCoords; }
    std::vector<TDvkGrShapePathCoord>& Coords() { return FCoords; }

private:
    TDvkGrShapePathCommand FCommand;
    std::vector<TDvkGrShapePathCoord> FCoords;
};

// Items live on the heap behind unique_ptr, so a pointer from Add or GetItems survives vector
// growth but is freed by Clear, by SetAsString (which clears first) and by destruction.
class TDvkGrShapePath {
public:
    // Clears the path and parses VML path text.
    void SetAsString(UStringView Value);
    // Not available: raises "TODO".
    [[noreturn]] UString AsString() const;
    void Assign(const TDvkGrShapePath& APath);
    // The returned item stays owned by the path; callers must not delete it.
    TDvkGrShapePathItem* Add(TDvkGrShapePathCommand ACommand);
    TDvkGrShapePathItem* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TDvkGrShapePathItem>> FItems;
};

// The range, position and map settings are public fields, so callers may set them directly instead
// of going through the string setters.
class TDvkGraphicHandle {
public:
    explicit TDvkGraphicHandle(TDvkShapeType* AOwner) : FOwner(AOwner) {}

    void SetStrPosition(UStringView Value);
    void SetStrXRange(UStringView Value);
    void SetStrYRange(UStringView Value);
    void SetStrRadRange(UStringView Value);
    void SetStrMap(UStringView Value);
    void SetStrPolar(UStringView Value);
    UString StrPosition() const;
    UString StrXRange() const;
    UString StrYRange() const;
    UString StrRadRange() const;
    UString StrMap() const;
    UString StrPolar() const;
    int32_t AdjustX() const;
    int32_t AdjustY() const;
    TDvkShapeType* Owner() const { return FOwner; }

    bool FInvX = false;
    bool FInvY = false;
    double FMapX = 0;
    double FMapY = 1000;
    bool FPolar = false;
    double FPolarX = 0;
    double FPolarY = 0;
    TDvkShapeTypeVal FPosX, FPosY, FRadRangeMin, FRadRangeMax;
    bool FSwitchXY = false;
    TDvkShapeTypeVal FXRangeMin, FXRangeMax, FYRangeMin, FYRangeMax;
    int32_t FOrigX = 0, FOrigY = 0, FDragX = 0, FDragY = 0;

private:
    // Non-owning; the owning shape type must outlive the handle.
    TDvkShapeType* FOwner; // the shape type that owns the handle list
};

// Handles are held by unique_ptr, so the raw pointers from Add and GetItems stay valid until this
// list is destroyed.
class TDvkGraphicHandles {
public:
    explicit TDvkGraphicHandles(TDvkShapeType* AOwner) : FOwner(AOwner) {}
    TDvkGraphicHandle* Add();
    TDvkGraphicHandle* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
    TDvkShapeType* FOwner; // owns this list
    std::vector<std::unique_ptr<TDvkGraphicHandle>> FItems;
};

// Copying is deleted because FHandles is built with this as its owner, so a member-wise copy would
// point the copy's handles back at the source; use Assign to duplicate content instead.
class TDvkShapeType {
public:
    explicit TDvkShapeType(TDvkShapeTypes* AOwner);
    TDvkShapeType(const TDvkShapeType&) = delete;
    TDvkShapeType& operator=(const TDvkShapeType&) = delete;

    const UString& Id() const { return FId; }
    void SetId(const UString& Value) { FId = Value; }
    // "w,h"; unreadable parts 0.
    void SetCoordSize(UStringView Value);
    UString CoordSize() const;
    int32_t CoordsWidth() const { return FCoordsWidth; }
    int32_t CoordsHeight() const { return FCoordsHeight; }
    // Stores both sizes as given, with no check for zero or negative values.
    void SetCoords(int32_t AWidth, int32_t AHeight) {
        FCoordsWidth = AWidth;
        FCoordsHeight = AHeight;
    }

    // Raises "Index out of range".
    TDvkShapeTypeFormula GetFormula(int32_t Index) const;
    int32_t FormulaCount() const { return static_cast<int32_t>(FFormulas.size()); }
    // Mutable access lets callers append or edit formulas directly, bypassing GetFormula's range
    // check.
    std::vector<TDvkShapeTypeFormula>& Formulas() { return FFormulas; }

    void Assign(const TDvkShapeType& AShape);
    // Use and Release only move the counter; nothing in these inline bodies frees the shape, whose
    // lifetime stays with TDvkShapeTypes.
    void Use() { ++FRefCount; }
    void Release() { --FRefCount; }
    int32_t RefCount() const { return FRefCount; }

    // Evaluates every formula over the adjust values of the shape being computed (nil: none).
    void Calc(const TDvkIntegerList* AAdjust);
    // Returns a success flag and writes the four edges through the reference parameters.
    bool CalcTextBox(const TDvkIntegerList* AAdjust, double& ALeft, double& ATop, double& ARight,
                     double& ABottom);

    TDvkShapeTypes* Owner() const { return FOwner; }
    TDvkGrShapePath& Path() { return FPath; }
    const TDvkGrShapePath& Path() const { return FPath; }
    TDvkIntegerList& Adjust() { return FAdjust; }
    const TDvkIntegerList& Adjust() const { return FAdjust; }
    TDvkShapeTypeValList& ConnectLocs() { return FConnectLocs; }
    TDvkShapeTypeValList& TextBoxRect() { return FTextBoxRect; }
    TDvkGraphicHandles& Handles() { return FHandles; }

    bool FFilled = false;
    bool FArrowsOk = false;

private:
    friend class TDvkShapeTypes;
    // Private helpers; the friend declaration lets TDvkShapeTypes reach these helpers and the
    // private state.
    int32_t ParamValue(const TDvkShapeTypeVal& AVal) const;
    int32_t AdjustValue(int32_t AIndex) const;

    int32_t FRefCount = 0;
    TDvkShapeTypes* FOwner; // the list that owns it
    UString FId;
    TDvkGrShapePath FPath;
    std::vector<TDvkShapeTypeFormula> FFormulas;
    int32_t FCoordsWidth = 0;
    int32_t FCoordsHeight = 0;
    TDvkIntegerList FAdjust;
    TDvkShapeTypeValList FConnectLocs;
    TDvkShapeTypeValList FTextBoxRect;
    // Constructed with this as owner, which is the reason copying is deleted above.
    TDvkGraphicHandles FHandles{this};
    const TDvkIntegerList* FCalcAdjust = nullptr; // during Calc only
};

// Owns every shape type through unique_ptr; a pointer returned by Add, Find, GetItems or CurrShape
// is freed by Clear.
class TDvkShapeTypes {
public:
    static const char16_t* const kTextBoxId; // "Dvk_TEXTBOX_ID_DCBA"

    // A new shape type with one formula per line, made current and appended.
    TDvkShapeType* Add(const std::vector<UString>& AFormulas);
    TDvkShapeType* Find(const UString& AId) const;
    TDvkShapeType* AddIfNotHas(const TDvkShapeType& AShape);
    TDvkShapeType* AddIfNotHasTextBox();
    TDvkShapeType* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TDvkShapeType* CurrShape() const { return FCurrShape; }
    void Clear();

private:
    // Const helper that turns one text line into a formula record; Add takes one such line per
    // formula.
    TDvkShapeTypeFormula ParseFormula(UStringView ALine) const;
    std::vector<std::unique_ptr<TDvkShapeType>> FItems;
    // Non-owning pointer into FItems.
    TDvkShapeType* FCurrShape = nullptr;
};
