// Drawing objects a paragraph anchors (lines, rectangles, ellipses, VML shapes, pictures,
// barcodes, horizontal lines) and the text boxes of closed shapes. A graphic run owns its object;
// the text of a text box lives in a text-box sub-document, never here.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkIntegerList.h"

// Only pointers to these appear here. TDvkGrTextBox is defined further down; TDvkGraphicRotate's
// destructor is out of line, so its unique_ptr member can name the type before the definition.
class TDvkPicture;
class TDvkPictures;
class TDvkShapeType;
class TDvkShapeTypes;
class TDvkGraphicBMPCanvas;
class TDvkGrTextBox;
class TDvkLogDocEditor;

// TDvkGraphicObjList::Selected looks for agosSelected; of the Assign levels only the picture one
// copies the state.
enum class TDvkGrObjState : uint8_t { agosNormal = 0, agosSelected = 1, agosGripHit = 2, agosDrag = 3 };
// TDvkGraphicObjList::HitPara considers only the two paragraph-side values; new objects start as
// agowInFront.
enum class TDvkGrObjWrap : uint8_t {
    agowInLine = 0,
    agow_ParaLeft = 1,
    agow_ParaRight = 2,
    agowBehind = 3,
    agowInFront = 4
};
enum class TDvkGrObjPositionType : uint8_t { agoptAlignment = 0, agoptAbsolute = 1, agoptPercent = 2 };
enum class TDvkGrObjHorizPos : uint8_t {
    agohpAbsolute = 0,
    agohpLeft = 1,
    agohpCenter = 2,
    agohpRight = 3,
    agohpInside = 4,
    agohpOutside = 5
};
enum class TDvkGrObjHorizPosRelative : uint8_t {
    agohprMargin = 0,
    agohprPage = 1,
    agohprColumn = 2,
    agohprCharacter = 3,
    agohprLeftMargin = 4,
    agohprRightMargin = 5,
    agohprInsideMargin = 6,
    agohprOutsideMargin = 7
};
enum class TDvkGrObjVertPos : uint8_t {
    agovpAbsolute = 0,
    agovpTop = 1,
    agovpCenter = 2,
    agovpBottom = 3,
    agovpInside = 4,
    agovpOutside = 5
};
enum class TDvkGrObjVertPosRelative : uint8_t {
    agovprMargin = 0,
    agovprPage = 1,
    agovprParagraph = 2,
    agovprLine = 3,
    agovprTopMargin = 4,
    agovprBottomMargin = 5,
    agovprInsideMargin = 6,
    agovprOutsideMargin = 7
};
enum class TDvkGrObjWidthRelative : uint8_t {
    agowrMargin = 0,
    agowrPage = 1,
    agowrLeftMargin = 2,
    agowrRightMargin = 3,
    agowrInsideMargin = 4,
    agowrOutsideMargin = 5
};
enum class TDvkGrObjHeightRelative : uint8_t {
    agohrMargin = 0,
    agohrPage = 1,
    agohrTopMargin = 2,
    agohrBottomMargin = 3,
    agohrInsideMargin = 4,
    agohrOutsideMargin = 5
};
enum class TDvkGrObjectAlign : uint8_t { agoaLeft = 0, agoaRight = 1 };
enum class TDvkGrEdityStyle : uint8_t { agesNormal = 0, agesSmallGrips = 1 };
enum class TDvkGrCompoundLineStyle : uint8_t {
    agclsSingle = 0,
    agclsDouble = 1,
    agclsThickThin = 2,
    agclsThinThick = 3,
    agclsTriple = 4
};
enum class TDvkGrLineDashStyle : uint8_t {
    agldsSolid = 0,
    agldsDot = 1,
    agldsDash = 2,
    agldsDashDot = 3,
    agldsLongDash = 4,
    agldsLongDashDot = 5,
    agldsLongDashDotDot = 6
};
enum class TDvkGraphicArrowHead : uint8_t {
    agahNone = 0,
    agahBlock = 1,
    agahClassic = 2,
    agahOval = 3,
    agahDiamond = 4,
    agahOpen = 5
};
enum class TDvkGraphicArrowLength : uint8_t { agalShort = 0, agalMedium = 1, agalLong = 2 };
enum class TDvkGraphicArrowWidth : uint8_t { agawNarrow = 0, agawMedium = 1, agawWide = 2 };
enum class TDvkGrObjHorizAlignmentType : uint8_t { agohatLeft = 0, agohatCentered = 1, agohatRight = 2 };
enum class TDvkGrTextBoxType : uint8_t { atbtNormal = 0, atbtFrame = 1, atbtTable = 2 };
enum class TDvkTextBoxVertAlign : uint8_t { atbvaTop = 0, atbvaCenter = 1, atbvaBottom = 2 };

// Each value is the index of its name in the barcode name table of DvkGraphicObj.cpp, so a new
// value needs its name at the same position there.
enum class TDvkBarcodeType : uint8_t {
    abctUnknown,
    abct2_5_interleaved,
    abct2_5_industrial,
    abct2_5_matrix,
    abctCode39,
    abctCode39_Extended,
    abctCode128A,
    abctCode128B,
    abctCode128C,
    abctCode93,
    abctCode93_Extended,
    abctMSI,
    abctPostNet,
    abctCodebar,
    abctEAN8,
    abctEAN13,
    abctUPC_A,
    abctUPC_E0,
    abctUPC_E1,
    abctUPC_Supp2,
    abctUPC_Supp5,
    abctEAN128A,
    abctEAN128B,
    abctEAN128C,
    abctQR,
};
// Position of the first table name equal to AName, both lower-cased; 0 when none.
TDvkBarcodeType BarcodeTypeFromName(UStringView AName);

// A length text ("0.1in", "2mm", "7.2pt", a bare number in EMU) in points; ADefault when unreadable.
double LengthToPoints(UStringView AText, double ADefault);

// The running number of drawing objects (0 when the program starts).
int32_t GraphicObjCounter();

// Base drawing object: size, position and layout settings in points, plus a pixel box for hit
// tests. Copy construction is deleted; copies go through CreateSame followed by Assign.
class TDvkGraphicObj {
public:
    TDvkGraphicObj();
    TDvkGraphicObj(const TDvkGraphicObj&) = delete;
    TDvkGraphicObj& operator=(const TDvkGraphicObj&) = delete;
    virtual ~TDvkGraphicObj();

    // Copies the fields of every level of the class chain that the source also has.
    virtual void Assign(const TDvkGraphicObj& AObj);
    virtual void BeforeSave() {}
    // The classes return 0 base, 1 line, 2 rotatable, 3 shape, 4 picture, 5 barcode, 6 rectangle,
    // 7 horizontal line, 8 rounded rectangle, 9 ellipse.
    virtual int32_t Type_() const { return 0; }
    virtual void SaveToStream(std::ostream&) const {}
    virtual void LoadFromStream(std::istream&) {}
    // Y comes before X here and in the rotatable override.
    virtual bool Hit(double AY, double AX) const;
    // Called by the size setters; the base does nothing, rotatable objects compute their rotated
    // box.
    virtual void Precalc() {}
    // A new object of the same class over AData (shape type or picture); nil for a barcode.
    virtual std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const;

    // The object that holds it (its graphic run); not owned.
    void* Owner() const { return FOwner; }
    void SetOwner(void* v) { FOwner = v; }
    int32_t Id() const { return FId; }
    double Width() const { return FWidth; }
    double Height() const { return FHeight; }
    void SetWidth(double Value);
    void SetHeight(double Value);
    // The raw setters write the size without clearing percentages or running Precalc.
    double RawWidth() const { return FWidth; }
    void SetRawWidth(double v) { FWidth = v; }
    double RawHeight() const { return FHeight; }
    void SetRawHeight(double v) { FHeight = v; }
    // Total size includes the outer margins, 9 on left and right by default.
    double TotWidth() const { return FOMargLeft + FWidth + FOMargRight; }
    double TotHeight() const { return FOMargTop + FHeight + FOMargBottom; }
    double RotXOffs() const { return FRotXOffs; }
    double RotYOffs() const { return FRotYOffs; }
    double RotWidth() const { return FRotWidth; }
    double RotHeight() const { return FRotHeight; }
    void SetCalcPosTop(double v) { FCalcPosTop = v; }
    // Both sizes must be strictly positive.
    bool Valid() const { return FWidth > 0 && FHeight > 0; }
    int32_t EditPointCount() const { return static_cast<int32_t>(FEditPoints.size()); }
    int32_t GetEditPoint(int32_t Index) const;
    // Null until AddAdjust or UpdateAdjust creates it.
    TDvkIntegerList* Adjust() const { return FAdjust.get(); }
    void AddAdjust(const TDvkIntegerList& AList);
    void UpdateAdjust(UStringView AText);

    TDvkGrObjState FState = TDvkGrObjState::agosNormal;
    double FPosLeft = 0, FPosTop = 0;
    // SetWidth and SetHeight zero the matching percentage size.
    double FPercentLeft = 0, FPercentTop = 0, FPercentWidth = 0, FPercentHeight = 0;
    // Written from outside; Assign copies neither.
    double FCalcPosLeft = 0, FCalcPosTop = 0;
    double FOMargLeft = 9, FOMargTop = 0, FOMargRight = 9, FOMargBottom = 0;
    TDvkGrObjWrap FWrap = TDvkGrObjWrap::agowInFront;
    TDvkGrObjPositionType FHorizPosType = TDvkGrObjPositionType::agoptAbsolute;
    TDvkGrObjPositionType FVertPosType = TDvkGrObjPositionType::agoptAbsolute;
    TDvkGrObjHorizPos FHorizPos = TDvkGrObjHorizPos::agohpAbsolute;
    TDvkGrObjHorizPosRelative FHorizPosRel = TDvkGrObjHorizPosRelative::agohprColumn;
    TDvkGrObjVertPos FVertPos = TDvkGrObjVertPos::agovpAbsolute;
    TDvkGrObjVertPosRelative FVertPosRel = TDvkGrObjVertPosRelative::agovprParagraph;
    TDvkGrObjWidthRelative FWidthRel = TDvkGrObjWidthRelative::agowrPage;
    TDvkGrObjHeightRelative FHeightRel = TDvkGrObjHeightRelative::agohrPage;
    bool FLockAnchor = false;
    int32_t FZIndex = 0;
    TDvkGrObjectAlign FAlign = TDvkGrObjectAlign::agoaLeft;
    TDvkGrEdityStyle FEditSyle = TDvkGrEdityStyle::agesNormal;
    UString FURL;
    UString FTitle;
    // Read by Hit and never copied by Assign, so a copy has a zero box until these are set.
    double FPixAbsX = 0, FPixAbsY = 0, FPixRotWidth = 0, FPixRotHeight = 0;
    // Objects with this flag are left out by TDvkGraphicObjList::Assign.
    bool FDoNotCopy = false;

protected:
    void SetEditPoints(const std::vector<int32_t>& APoints) { FEditPoints = APoints; }
    // Own copy of the base fields.
    void AssignBase(const TDvkGraphicObj& AObj);

    // Rotatable objects keep these in step with size and angle through Precalc.
    double FRotXOffs = 0, FRotYOffs = 0, FRotWidth = 0, FRotHeight = 0;
    double FWidth = 0;
    double FHeight = 0;

private:
    void* FOwner = nullptr;
    // From the shared counter at construction; never copied.
    int32_t FId;
    std::unique_ptr<TDvkIntegerList> FAdjust;
    // Set from one of the fixed grip lists; GetEditPoint range-checks access.
    std::vector<int32_t> FEditPoints;
};

class TDvkGraphicLine : public TDvkGraphicObj {
public:
    TDvkGraphicLine();
    void Assign(const TDvkGraphicObj& AObj) override;
    int32_t Type_() const override { return 1; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;
    uint32_t StrokeTColor() const;
    void SetStrokeTColor(uint32_t v);

    bool FStroked = true;
    // Half of this is added to each real margin of a text box.
    double FStrokeWeight = 0.75;
    uint32_t FStrokeColor = 0; // red in bits 16-23
    TDvkGrCompoundLineStyle FLineStyle = TDvkGrCompoundLineStyle::agclsSingle;
    TDvkGrLineDashStyle FLineDashStyle = TDvkGrLineDashStyle::agldsSolid;
};

class TDvkGraphicRotate : public TDvkGraphicLine {
public:
    TDvkGraphicRotate();
    ~TDvkGraphicRotate() override;
    void Assign(const TDvkGraphicObj& AObj) override;
    int32_t Type_() const override { return 2; }
    bool Hit(double AY, double AX) const override;
    void Precalc() override;

    double Angle() const { return FAngle; }
    void SetAngle(double Value);
    uint32_t FillTColor() const;
    void SetFillTColor(uint32_t v);
    uint32_t FillARGB() const;
    TDvkGrTextBox* TextBox() const { return FTextBox.get(); }
    // Replaces the text box by a new one, owned; switches to the text-box grips.
    TDvkGrTextBox* AddTextBox();

    // Same layout as FStrokeColor, white by default; FillARGB adds FFillAlpha (0..1) as the top
    // byte.
    uint32_t FFillColor = 0xFFFFFF;
    double FFillAlpha = 1.0;
    // Pictures switch this off in their constructor.
    bool FFilled = true;

protected:
    double FAngle = 0;

private:
    // Created by AddTextBox or copied by Assign; its FGrObj points back here.
    std::unique_ptr<TDvkGrTextBox> FTextBox;
};

// Plain value type; shapes deep-copy it in Assign.
struct TDvkGraphicArrow {
    TDvkGraphicArrowHead FHead = TDvkGraphicArrowHead::agahNone;
    TDvkGraphicArrowLength FLength = TDvkGraphicArrowLength::agalMedium;
    TDvkGraphicArrowWidth FWidth = TDvkGraphicArrowWidth::agawMedium;
};

class TDvkGraphicShape : public TDvkGraphicRotate {
public:
    // AShapeType: its use count is raised (and lowered again when the shape goes).
    explicit TDvkGraphicShape(TDvkShapeType* AShapeType);
    ~TDvkGraphicShape() override;
    void Assign(const TDvkGraphicObj& AObj) override;
    int32_t Type_() const override { return 3; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;

    TDvkShapeType* ShapeType() const { return FShapeType; }
    TDvkGraphicArrow* StartArrow() const { return FStartArrow.get(); }
    TDvkGraphicArrow* EndArrow() const { return FEndArrow.get(); }
    TDvkGraphicArrow* AddStartArrow();
    TDvkGraphicArrow* AddEndArrow();
    // "Title: t - Description: d" -> title and description.
    void SetAlt(const UString& AAlt);
    const UString& Name() const { return FName; }

    // Matched exactly by TDvkGraphicObjList::FindShapeById and copied by Assign, unlike FPicture,
    // FIsWatermark and FTextPath.
    UString FShapeId;
    UString FDescription;
    TDvkPicture* FPicture = nullptr; // picture fill, not counted
    // TDvkGraphicObjList::FindWatermark returns the first shape with this set.
    bool FIsWatermark = false;
    UString FTextPath;

private:
    void SetShapeType(TDvkShapeType* AShapeType);
    TDvkShapeType* FShapeType; // not owned; lives in the document's shape types
    std::unique_ptr<TDvkGraphicArrow> FStartArrow;
    std::unique_ptr<TDvkGraphicArrow> FEndArrow;
    // "Shape N" from the shared counter, given at construction and kept through Assign.
    UString FName;
};

class TDvkGraphicPicture : public TDvkGraphicRotate {
public:
    // APicture: use count raised; freed with this shape only when no store owns it.
    explicit TDvkGraphicPicture(TDvkPicture* APicture);
    ~TDvkGraphicPicture() override;
    void Assign(const TDvkGraphicObj& AObj) override;
    int32_t Type_() const override { return 4; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;

    TDvkPicture* Picture() const { return FPicture; }
    void ResetAdjustments();
    void ClearCrop();
    bool HasCrop() const { return FCropLeft + FCropRight + FCropTop + FCropBottom != 0; }
    void Scale(double AScale);
    void SetHeightAutoWidth(double AHeight);
    void SetWidthAutoHeight(double AWidth);
    // Deep copy over the same picture, whose use count rises.
    std::unique_ptr<TDvkGraphicPicture> Clone() const;

    float Alpha() const { return FAlpha; }
    void SetAlpha(float v);
    float Contrast() const { return FContrast; }
    void SetContrast(float v);
    float Brightness() const { return FBrightness; }
    void SetBrightness(float v);
    float Saturation() const { return FSaturation; }
    void SetSaturation(float v);
    float Red() const { return FRed; }
    void SetRed(float v);
    float Green() const { return FGreen; }
    void SetGreen(float v);
    float Blue() const { return FBlue; }
    void SetBlue(float v);

    // Copied by the picture Assign together with the adjustments.
    bool FFlipX = false, FFlipY = false;
    double FCropLeft = 0, FCropRight = 0, FCropTop = 0, FCropBottom = 0;
    bool FGrayscale = false;

protected:
    void SetPicture(TDvkPicture* APicture);

private:
    // Kept within their ranges by the setters; Assign copies them as they are.
    float FAlpha = 1, FContrast = 0, FBrightness = 0, FSaturation = 0.25f, FRed = 0, FGreen = 0, FBlue = 0;
    TDvkPicture* FPicture = nullptr; // use-counted; owned only when it belongs to no store
};

class TDvkGraphicBarcode : public TDvkGraphicPicture {
public:
    TDvkGraphicBarcode(TDvkGraphicBMPCanvas* ACanvas, TDvkBarcodeType AType);
    void Assign(const TDvkGraphicObj& AObj) override;
    void BeforeSave() override;
    int32_t Type_() const override { return 5; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void*) const override { return nullptr; }
    const UString& Text() const { return FText; }
    void SetText(const UString& Value);
    TDvkGraphicBMPCanvas* GetCanvas() const;

    // The constructor turns abctUnknown into abctEAN13.
    TDvkBarcodeType FBarcodeType;
    double FFontsize = 0;

private:
    // Never empty: SetText ignores empty values and Assign copies another barcode's text.
    UString FText = u"12345678";
};

class TDvkGraphicRectangle : public TDvkGraphicRotate {
public:
    int32_t Type_() const override { return 6; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;
};

class TDvkGraphicHorizLine : public TDvkGraphicRectangle {
public:
    void Assign(const TDvkGraphicObj& AObj) override;
    int32_t Type_() const override { return 7; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;
    double Percent() const { return FPercent; }
    void SetPercent(double Value);

    // FFullWidth, FAlign and FPercent travel with Assign; FIsFullWidth does not.
    int32_t FFullWidth = 0;
    bool FIsFullWidth = false;
    // Hides TDvkGraphicObj::FAlign, which has another type; code reaching the object through a
    // base pointer sees the base field.
    TDvkGrObjHorizAlignmentType FAlign = TDvkGrObjHorizAlignmentType::agohatLeft;

private:
    // Fraction kept within 0..1 by SetPercent.
    double FPercent = 0;
};

class TDvkGraphicRoundRect : public TDvkGraphicRotate {
public:
    void Assign(const TDvkGraphicObj& AObj) override;
    int32_t Type_() const override { return 8; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;
    double ArcSize() const { return FArcSize; }
    void SetArcSize(double Value);
    // "N%" -> N / 100, "Nf" -> N / 65536, anything else keeps the value; clamped to 0..1.
    void SetStrArcSize(UStringView Value);
    UString StrArcSize() const;

private:
    // Fraction within 0..1 when set through the setters; StrArcSize writes it as a percentage.
    double FArcSize = 0;
};

class TDvkGraphicEllipse : public TDvkGraphicRotate {
public:
    int32_t Type_() const override { return 9; }
    std::unique_ptr<TDvkGraphicObj> CreateSame(void* AData) const override;
};

// Text area inside a rotatable shape: fixed inner margins plus a box given as fractions of the
// shape's size, turned into real margins from the shape's current width, height and stroke.
class TDvkGrTextBox {
public:
    explicit TDvkGrTextBox(TDvkGraphicRotate* AGrObj);

    void SetType(TDvkGrTextBoxType Value);
    TDvkGrTextBoxType Type_() const { return FType; }
    void SetMargsAsString(UStringView Value);
    UString MargsAsString() const;
    void SetAdjDimension(double AX1, double AY1, double AX2, double AY2);
    double RealMargLeft() const;
    double RealMargTop() const;
    double RealMargRight() const;
    double RealMargBottom() const;
    double TextWidth() const;
    void Assign(const TDvkGrTextBox& ATextBox);
    TDvkGraphicRotate* GrObj() const { return FGrObj; }
    // The text-box sub-document holding its paragraphs; not owned.
    TDvkLogDocEditor* Owner() const { return FOwner; }
    void SetOwner(TDvkLogDocEditor* v) { FOwner = v; }

    // Inner margins in points; SetType with the table type zeroes them.
    double FMargLeft = 7.2, FMargTop = 3.6, FMargRight = 7.2, FMargBottom = 3.6;
    TDvkTextBoxVertAlign FVertAlign = TDvkTextBoxVertAlign::atbvaTop;
    // Fractions of the owning shape's size; 0, 0, 1, 1 covers it all.
    double FAdjX1 = 0, FAdjY1 = 0, FAdjX2 = 1, FAdjY2 = 1;
    // Pixel text area and the inset TDvkGraphicRotate::Hit uses; Assign does not copy FHitMarg.
    double FPixX1 = 0, FPixY1 = 0, FPixX2 = 0, FPixY2 = 0, FHitMarg = 0;

private:
    TDvkLogDocEditor* FOwner = nullptr;
    TDvkGrTextBoxType FType = TDvkGrTextBoxType::atbtNormal;
    // Set once at construction; the real margins and TextWidth read its size and stroke, or treat
    // them as 0 when null.
    TDvkGraphicRotate* FGrObj; // the shape that owns this text box
};

// The drawing objects anchored to a paragraph; owns none of them.
class TDvkGraphicObjList {
public:
    // Stores in which Assign registers the shape types and pictures of copied objects; either may
    // be null.
    TDvkGraphicObjList(TDvkPictures* APictures, TDvkShapeTypes* AShapeTypes);
    // Keeps the pointer without taking ownership and without checking for duplicates.
    void Add(TDvkGraphicObj* AObject) { FItems.push_back(AObject); }
    TDvkGraphicObj* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Drops the pointers only; the objects live on with their owners.
    void Clear() { FItems.clear(); }
    // Copies of AList's objects (those not marked DoNotCopy), registered in this list's stores.
    // The copies are handed to AOwned (the caller gives them to graphic runs). True when a copied
    // object of type 2 or above has a text box.
    bool Assign(const TDvkGraphicObjList& AList, std::vector<std::unique_ptr<TDvkGraphicObj>>& AOwned);
    TDvkGraphicShape* FindShapeById(const UString& AId) const;
    TDvkGraphicShape* FindWatermark() const;
    TDvkGraphicObj* Hit(double AY, double AX) const;
    TDvkGraphicObj* HitPara(double AY, double AX) const;
    TDvkGraphicObj* Selected() const;
    bool Snatch(TDvkGraphicObj* AObject);

private:
    // Kept in insertion order; Hit and the finders search front to back.
    std::vector<TDvkGraphicObj*> FItems;
    TDvkPictures* FPictures;     // not owned
    TDvkShapeTypes* FShapeTypes; // not owned
};
