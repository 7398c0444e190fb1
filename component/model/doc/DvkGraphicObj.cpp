/*
 * Implements the drawing-object model: a base object with position, size and layout settings, and
 * a class chain below it (line, rotatable, shape, picture, barcode, rectangle, horizontal line,
 * rounded rectangle, ellipse). Each Assign override calls its parent's first, then copies its own
 * fields only when the source is of the same class. Rotatable objects derive a rotated bounding
 * box from width, height and angle in Precalc, which the size and angle setters call. Shapes and
 * pictures hold use-counted shape types and pictures from document stores, and a rotatable object
 * may own a text box whose real margins follow the shape's size and stroke. A list of non-owned
 * pointers copies objects between documents through CreateSame and Assign, registering their shape
 * types and pictures in its own stores first.
 */
#include "component/model/doc/DvkGraphicObj.h"

#include <algorithm>
#include <cmath>

#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkShapeTypes.h"

namespace {

// Numbers every drawing object of the program; objects are made on the model's one thread.
int32_t gGraphicObjCounter = 0;

// Post-increment: the first call returns 0 and each call consumes one number; a shape takes two,
// one for its Id and one for its name.
int32_t NextGraphicNumber() {
    return gGraphicObjCounter++;
}

// Edit-point list for rotatable objects (13 entries). All three lists are function-local statics,
// built once on first use and returned by reference; SetEditPoints copies them.
const std::vector<int32_t>& RotatableGrips() {
    static const std::vector<int32_t> grips = {12, 4, 0, 6, 2, 7, 1, 5, 3, 8, 9, 10, 11};
    return grips;
}
// The first nine entries of the rotatable list.
const std::vector<int32_t>& ShapeGrips() {
    static const std::vector<int32_t> grips = {12, 4, 0, 6, 2, 7, 1, 5, 3};
    return grips;
}
// The shape list without its leading 12, eight entries; AddTextBox switches to it.
const std::vector<int32_t>& TextBoxGrips() {
    static const std::vector<int32_t> grips = {4, 0, 6, 2, 7, 1, 5, 3};
    return grips;
}

// Index i names TDvkBarcodeType value i, so the 25 entries must stay in enum order from
// abctUnknown to abctQR; BarcodeTypeFromName returns the index as the type.
constexpr const char16_t* kBarcodeNames[] = {u" Unknown ",  u"2_5_interleaved", u"2_5_industrial",
                                             u"2_5_matrix", u"Code39",          u"Code39_Extended",
                                             u"Code128A",   u"Code128B",        u"Code128C",
                                             u"Code93",     u"Code93_Extended", u"MSI",
                                             u"PostNet",    u"Codebar",         u"EAN8",
                                             u"EAN13",      u"UPC_A",           u"UPC_E0",
                                             u"UPC_E1",     u"UPC_Supp2",       u"UPC_Supp5",
                                             u"EAN128A",    u"EAN128B",         u"EAN128C",
                                             u"QR"};

// Float-only wrapper so the picture setters can pass int bounds such as (v, -1, 1); a direct
// std::clamp call with float and int arguments would fail template deduction.
float Clamp(float AValue, float ALow, float AHigh) {
    return std::clamp(AValue, ALow, AHigh);
}

} // namespace

// Reads without advancing, so this is the number the next object will get, which equals how many
// numbers have been handed out.
int32_t GraphicObjCounter() {
    return gGraphicObjCounter;
}

// Linear, case-insensitive lookup, both sides going through LowerCase: "code128b" and "CODE128B"
// both give abctCode128B. A name not in the table gives abctUnknown, the same value as the table's
// first entry.
TDvkBarcodeType BarcodeTypeFromName(UStringView AName) {
    const UString name = LowerCase(AName);
    for (size_t i = 0; i < std::size(kBarcodeNames); ++i)
        if (LowerCase(kBarcodeNames[i]) == name) return static_cast<TDvkBarcodeType>(i);
    return TDvkBarcodeType::abctUnknown;
}

// Takes the leading run of digits and dots as the number and the trimmed, lower-cased rest as the
// unit. Examples: "0.1in" gives 7.2, "2mm" about 5.67, "12pt" 12; with no unit or one not listed,
// the number is divided by 12700, so "127000" gives 10. A leading sign or space ends the scan at
// once, leaving no digits to read.
double LengthToPoints(UStringView AText, double ADefault) {
    size_t n = 0;
    while (n < AText.size() && (AText[n] == u'.' || (AText[n] >= u'0' && AText[n] <= u'9')))
        ++n;
    constexpr double kUnreadable = -1.0; // no sign is read, so a negative value never comes back
    // The sentinel is StrToFloatDot's fallback, so an unreadable number is told apart from every
    // value the scan can produce.
    const double value = StrToFloatDot(AText.substr(0, n), kUnreadable);
    if (value == kUnreadable) return ADefault;
    const UString unit = LowerCase(Trim(AText.substr(n)));
    // 1 in = 2.54 cm = 72 pt, so 1 cm = 7200/254 = 3600/127 pt (about 28.35) and 1 mm = 360/127
    // pt; the fractions keep the constants exact.
    if (unit == u"cm") return value * 3600.0 / 127.0;
    if (unit == u"mm") return value * 360.0 / 127.0;
    if (unit == u"in") return value * 72.0;
    if (unit == u"pc") return value * 12.0;
    if (unit == u"pt") return value;
    return value / 12700.0;
}

// --- TDvkGraphicObj -----------------------------------------------------------------------------

TDvkGraphicObj::TDvkGraphicObj() : FId(NextGraphicNumber()) {
    // Height is written directly while width goes through SetWidth, which also clears
    // FPercentWidth and calls Precalc. During construction that virtual call reaches only this
    // class's empty Precalc, so subclasses needing the rotated box call Precalc again in their own
    // constructors.
    FHeight = 100;
    SetWidth(150);
}

TDvkGraphicObj::~TDvkGraphicObj() = default;

// An explicit width clears the percentage width, and Precalc refreshes the rotated box;
// SetRawWidth does neither.
void TDvkGraphicObj::SetWidth(double Value) {
    FWidth = Value;
    FPercentWidth = 0;
    Precalc();
}

void TDvkGraphicObj::SetHeight(double Value) {
    FHeight = Value;
    FPercentHeight = 0;
    Precalc();
}

// Tests the pixel box (FPixAbsX/Y with FPixRotWidth/Height) widened by 5 on every side, not the
// point sizes. Example: FPixAbsX 100 and FPixRotWidth 50 accept X from 95 to 155.
bool TDvkGraphicObj::Hit(double AY, double AX) const {
    return AX >= FPixAbsX - 5 && AX <= FPixAbsX + FPixRotWidth + 5 && AY >= FPixAbsY - 5 &&
           AY <= FPixAbsY + FPixRotHeight + 5;
}

// Index is range-checked against the edit-point count; anything outside 0..count-1 goes to
// RaiseListIndexError before the vector is touched.
int32_t TDvkGraphicObj::GetEditPoint(int32_t Index) const {
    if (Index < 0 || Index >= EditPointCount()) RaiseListIndexError(Index);
    return FEditPoints[static_cast<size_t>(Index)];
}

// Creates the list on first use. The address check lets a caller pass the object's own list (from
// Adjust()) without assigning it onto itself.
void TDvkGraphicObj::AddAdjust(const TDvkIntegerList& AList) {
    if (!FAdjust) FAdjust = std::make_unique<TDvkIntegerList>();
    if (&AList != FAdjust.get()) FAdjust->Assign(AList);
}

// Merges rather than replaces: parsed values overwrite entries by position and extra ones are
// appended, while entries past the parsed count stay. Example: holding 5, 6, 7 with text that
// parses to 1, 2, the list becomes 1, 2, 7.
void TDvkGraphicObj::UpdateAdjust(UStringView AText) {
    TDvkIntegerList values;
    values.SetAsString(AText);
    if (!FAdjust) FAdjust = std::make_unique<TDvkIntegerList>();
    for (int32_t i = 0; i < values.Count(); ++i) {
        if (i < FAdjust->Count())
            FAdjust->SetItems(i, values.GetItems(i));
        else
            FAdjust->Add(values.GetItems(i));
    }
}

// A base object cannot be recreated, so TDvkGraphicObjList::Assign skips it.
std::unique_ptr<TDvkGraphicObj> TDvkGraphicObj::CreateSame(void*) const {
    return nullptr;
}

// Copies layout, wrap, positioning, link, title and edit points. Id, owner, state, calculated and
// pixel positions and FDoNotCopy are not copied, so a copy keeps its own identity and its pixel
// box until set. The adjust list is copied only when the source has one; otherwise the target's
// own list stays as it was.
void TDvkGraphicObj::AssignBase(const TDvkGraphicObj& AObj) {
    FPosLeft = AObj.FPosLeft;
    FPosTop = AObj.FPosTop;
    FWidth = AObj.FWidth;
    FHeight = AObj.FHeight;
    FPercentLeft = AObj.FPercentLeft;
    FPercentTop = AObj.FPercentTop;
    FPercentWidth = AObj.FPercentWidth;
    FPercentHeight = AObj.FPercentHeight;
    FRotXOffs = AObj.FRotXOffs;
    FRotYOffs = AObj.FRotYOffs;
    FRotWidth = AObj.FRotWidth;
    FRotHeight = AObj.FRotHeight;
    FOMargLeft = AObj.FOMargLeft;
    FOMargTop = AObj.FOMargTop;
    FOMargRight = AObj.FOMargRight;
    FOMargBottom = AObj.FOMargBottom;
    FWrap = AObj.FWrap;
    FHorizPosType = AObj.FHorizPosType;
    FVertPosType = AObj.FVertPosType;
    FHorizPos = AObj.FHorizPos;
    FHorizPosRel = AObj.FHorizPosRel;
    FVertPos = AObj.FVertPos;
    FVertPosRel = AObj.FVertPosRel;
    FWidthRel = AObj.FWidthRel;
    FHeightRel = AObj.FHeightRel;
    FLockAnchor = AObj.FLockAnchor;
    FZIndex = AObj.FZIndex;
    FAlign = AObj.FAlign;
    if (AObj.FAdjust) AddAdjust(*AObj.FAdjust);
    FEditPoints = AObj.FEditPoints;
    FEditSyle = AObj.FEditSyle;
    FURL = AObj.FURL;
    FTitle = AObj.FTitle;
}

// Guards self-assignment; each subclass override calls its parent's Assign first and then adds its
// own fields.
void TDvkGraphicObj::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj != this) AssignBase(AObj);
}

// --- lines and rotatable objects ----------------------------------------------------------------

TDvkGraphicLine::TDvkGraphicLine() = default;

// The T-colour form is FStrokeColor passed through SwapRedBlue; the setter applies the same call
// before storing.
uint32_t TDvkGraphicLine::StrokeTColor() const {
    return SwapRedBlue(FStrokeColor);
}
void TDvkGraphicLine::SetStrokeTColor(uint32_t v) {
    FStrokeColor = SwapRedBlue(v);
}

// Parent fields first; the stroke fields only when the source is also a line, so a plain base
// source leaves them unchanged.
void TDvkGraphicLine::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicObj::Assign(AObj);
    auto* src = dynamic_cast<const TDvkGraphicLine*>(&AObj);
    if (!src) return;
    FStroked = src->FStroked;
    FStrokeWeight = src->FStrokeWeight;
    FStrokeColor = src->FStrokeColor;
    FLineStyle = src->FLineStyle;
    FLineDashStyle = src->FLineDashStyle;
}

std::unique_ptr<TDvkGraphicObj> TDvkGraphicLine::CreateSame(void*) const {
    return std::make_unique<TDvkGraphicLine>();
}

// Starts with the 13-entry grip list. Precalc runs again here, now reaching this class's override,
// so the default 150 by 100 box gets its rotated size (150 by 100 with zero offsets at angle 0).
TDvkGraphicRotate::TDvkGraphicRotate() {
    SetEditPoints(RotatableGrips());
    Precalc();
}

TDvkGraphicRotate::~TDvkGraphicRotate() = default;

// Angle in degrees; Precalc recomputes the rotated box at once.
void TDvkGraphicRotate::SetAngle(double Value) {
    FAngle = Value;
    Precalc();
}

uint32_t TDvkGraphicRotate::FillTColor() const {
    return SwapRedBlue(FFillColor);
}
void TDvkGraphicRotate::SetFillTColor(uint32_t v) {
    FFillColor = SwapRedBlue(v);
}

// Alpha is clamped to 0..1, scaled to 0..255 and rounded into bits 24-31 above the low 24 bits of
// FFillColor. Example: default white with alpha 1 gives 0xFFFFFFFF; alpha 0.2 puts 51 (0x33) in
// the top byte; a negative alpha gives 0.
uint32_t TDvkGraphicRotate::FillARGB() const {
    const double alpha = std::clamp(FFillAlpha, 0.0, 1.0);
    return (static_cast<uint32_t>(RoundToInt(alpha * 255)) << 24) + (FFillColor & 0xFFFFFFu);
}

// The box that holds the object rotated by Angle (degrees) about its centre.
void TDvkGraphicRotate::Precalc() {
    // With both sizes zero the previous rotated box is kept.
    if (FWidth == 0 && FHeight == 0) return;
    // Absolute cosine and sine keep the size non-negative for any angle, and 90 and 270 give the
    // same box. Example: 150 by 100 at 90 degrees gives 100 by 150 with offsets -25 and 25; at 45
    // degrees about 176.8 square with offsets about 13.4 and 38.4. Each offset is half the growth
    // on its axis, negative when that axis shrinks.
    const double rad = FAngle * 3.14159265358979323846 / 180.0;
    const double c = std::fabs(std::cos(rad));
    const double s = std::fabs(std::sin(rad));
    FRotWidth = FWidth * c + FHeight * s;
    FRotHeight = FWidth * s + FHeight * c;
    FRotXOffs = (FRotWidth - FWidth) / 2;
    FRotYOffs = (FRotHeight - FHeight) / 2;
}

// With a text box, a point inside the text area shrunk by FHitMarg on each side is not a hit, so
// only the ring between the outer box and the text area selects the shape. Uses the text box's
// pixel fields.
bool TDvkGraphicRotate::Hit(double AY, double AX) const {
    if (!TDvkGraphicObj::Hit(AY, AX)) return false;
    if (!FTextBox) return true;
    const TDvkGrTextBox& tb = *FTextBox;
    const bool inText = AX >= tb.FPixX1 + tb.FHitMarg && AX <= tb.FPixX2 - tb.FHitMarg &&
                        AY >= tb.FPixY1 + tb.FHitMarg && AY <= tb.FPixY2 - tb.FHitMarg;
    return !inText;
}

// Any earlier text box is destroyed by the reset. The new box points back at this object, whose
// size and stroke its margin calculations read.
TDvkGrTextBox* TDvkGraphicRotate::AddTextBox() {
    FTextBox = std::make_unique<TDvkGrTextBox>(this);
    SetEditPoints(TextBoxGrips());
    return FTextBox.get();
}

// The text box is copied only when the source has one, into a new box owned by and pointing at
// this object; when the source has none, this object's own box stays.
void TDvkGraphicRotate::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicLine::Assign(AObj);
    auto* src = dynamic_cast<const TDvkGraphicRotate*>(&AObj);
    if (!src) return;
    FAngle = src->FAngle;
    FFillColor = src->FFillColor;
    FFillAlpha = src->FFillAlpha;
    FFilled = src->FFilled;
    if (src->FTextBox) {
        FTextBox = std::make_unique<TDvkGrTextBox>(this);
        FTextBox->Assign(*src->FTextBox);
    }
}

// --- shapes -------------------------------------------------------------------------------------

TDvkGraphicShape::TDvkGraphicShape(TDvkShapeType* AShapeType) : FShapeType(AShapeType) {
    // Raise the shape type's use count; the destructor's SetShapeType(nullptr) releases it again.
    if (FShapeType) FShapeType->Use();
    SetEditPoints(ShapeGrips());
    // A second number from the shared counter: with the counter at 4, the Id is 4, the name "Shape
    // 5", and the next object gets 6.
    FName = u"Shape " + IntToStr(NextGraphicNumber());
}

TDvkGraphicShape::~TDvkGraphicShape() {
    SetShapeType(nullptr);
}

// The same pointer returns early and leaves the count alone; otherwise the old type is released
// before the new one is used. Null is allowed on either side.
void TDvkGraphicShape::SetShapeType(TDvkShapeType* AShapeType) {
    if (AShapeType == FShapeType) return;
    if (FShapeType) FShapeType->Release();
    FShapeType = AShapeType;
    if (FShapeType) FShapeType->Use();
}

// Created on first request; later calls return the same arrow.
TDvkGraphicArrow* TDvkGraphicShape::AddStartArrow() {
    if (!FStartArrow) FStartArrow = std::make_unique<TDvkGraphicArrow>();
    return FStartArrow.get();
}

TDvkGraphicArrow* TDvkGraphicShape::AddEndArrow() {
    if (!FEndArrow) FEndArrow = std::make_unique<TDvkGraphicArrow>();
    return FEndArrow.get();
}

// FindStr positions are 1-based with 0 for not found; 16 and 7 are the lengths of the two markers.
// Example: "Title: Logo - Description: Blue mark" gives description "Blue mark" and title "Logo".
// Without "Title: " the title is unchanged, and any text before that marker is dropped.
void TDvkGraphicShape::SetAlt(const UString& AAlt) {
    UString alt = AAlt;
    const int32_t p = FindStr(u" - Description: ", alt);
    if (p > 0) {
        FDescription = CopyFrom(alt, p + 16);
        alt = CopyStr(alt, 1, p - 1);
    }
    const int32_t q = FindStr(u"Title: ", alt);
    if (q > 0) FTitle = CopyFrom(alt, q + 7);
}

// A copy keeps the shape type it was made over (its own document's); only a shape without one
// takes the source's.
void TDvkGraphicShape::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicRotate::Assign(AObj);
    auto* src = dynamic_cast<const TDvkGraphicShape*>(&AObj);
    if (!src) return;
    // Arrows are deep-copied, and cleared when the source has none. Name, picture fill, watermark
    // flag and text path are not copied.
    FStartArrow = src->FStartArrow ? std::make_unique<TDvkGraphicArrow>(*src->FStartArrow) : nullptr;
    FEndArrow = src->FEndArrow ? std::make_unique<TDvkGraphicArrow>(*src->FEndArrow) : nullptr;
    FShapeId = src->FShapeId;
    FTitle = src->FTitle;
    FDescription = src->FDescription;
    if (!FShapeType) SetShapeType(src->FShapeType);
}

std::unique_ptr<TDvkGraphicObj> TDvkGraphicShape::CreateSame(void* AData) const {
    // AData, when given, is the matching shape type in the target document's store (see
    // TDvkGraphicObjList::Assign); without it the copy shares this shape's type. Either way the
    // new shape raises that type's use count.
    auto* type = AData ? static_cast<TDvkShapeType*>(AData) : FShapeType;
    return std::make_unique<TDvkGraphicShape>(type);
}

// --- pictures -----------------------------------------------------------------------------------

TDvkGraphicPicture::TDvkGraphicPicture(TDvkPicture* APicture) {
    // Pictures start without fill or stroke and take their size from the picture. These writes
    // bypass SetWidth/SetHeight, so no Precalc runs here.
    ResetAdjustments();
    FFilled = false;
    FStroked = false;
    SetPicture(APicture);
    if (FPicture) {
        FWidth = FPicture->GetWidth();
        FHeight = FPicture->GetHeight();
    }
}

// A picture of a store only loses a use; one that belongs to no store goes with the last shape
// that uses it (clones share it).
TDvkGraphicPicture::~TDvkGraphicPicture() {
    if (!FPicture) return;
    FPicture->Release();
    // Release comes first so RefCount already counts this shape as gone.
    if (!FPicture->Owner() && FPicture->RefCount() <= 0) delete FPicture;
}

// Raises the new picture's use count without releasing any old one; the constructor and Assign
// call it only while FPicture is null.
void TDvkGraphicPicture::SetPicture(TDvkPicture* APicture) {
    FPicture = APicture;
    if (FPicture) FPicture->Use();
}

// Neutral settings: fully opaque, no contrast, brightness or colour shift, saturation 0.25, not
// grayscale; the same values as the field defaults.
void TDvkGraphicPicture::ResetAdjustments() {
    FAlpha = 1;
    FContrast = 0;
    FBrightness = 0;
    FSaturation = 0.25f;
    FRed = FGreen = FBlue = 0;
    FGrayscale = false;
}

void TDvkGraphicPicture::ClearCrop() {
    FCropLeft = FCropRight = FCropTop = FCropBottom = 0;
}

void TDvkGraphicPicture::SetAlpha(float v) {
    // The setters clamp alpha and saturation to 0..1 and the others to -1..1; SetContrast(1.5)
    // stores 1.
    FAlpha = Clamp(v, 0, 1);
}
void TDvkGraphicPicture::SetContrast(float v) {
    FContrast = Clamp(v, -1, 1);
}
void TDvkGraphicPicture::SetBrightness(float v) {
    FBrightness = Clamp(v, -1, 1);
}
void TDvkGraphicPicture::SetSaturation(float v) {
    FSaturation = Clamp(v, 0, 1);
}
void TDvkGraphicPicture::SetRed(float v) {
    FRed = Clamp(v, -1, 1);
}
void TDvkGraphicPicture::SetGreen(float v) {
    FGreen = Clamp(v, -1, 1);
}
void TDvkGraphicPicture::SetBlue(float v) {
    FBlue = Clamp(v, -1, 1);
}

void TDvkGraphicPicture::Scale(double AScale) {
    if (!FPicture) return;
    SetWidth(RoundToInt(FPicture->GetWidth() * AScale));
    SetHeight(RoundToInt(FPicture->GetHeight() * AScale));
}

// Keeps the picture's aspect ratio; the size guard avoids dividing by zero. Example: for a 400 by
// 300 picture, height 150 gives width 200.
void TDvkGraphicPicture::SetHeightAutoWidth(double AHeight) {
    if (!FPicture || FPicture->GetHeight() < 1) return;
    SetHeight(AHeight);
    SetWidth(AHeight * FPicture->GetWidth() / FPicture->GetHeight());
}

void TDvkGraphicPicture::SetWidthAutoHeight(double AWidth) {
    if (!FPicture || FPicture->GetWidth() < 1) return;
    SetWidth(AWidth);
    SetHeight(AWidth * FPicture->GetHeight() / FPicture->GetWidth());
}

// The copy is built over the same picture, raising its use count; Assign then keeps that picture
// because FPicture is already set.
std::unique_ptr<TDvkGraphicPicture> TDvkGraphicPicture::Clone() const {
    auto copy = std::make_unique<TDvkGraphicPicture>(FPicture);
    copy->Assign(*this);
    return copy;
}

// Also copies the selection state, which AssignBase leaves alone, and sets size, rotated box and
// angle from the source once more. A picture is taken from the source only when this object holds
// none.
void TDvkGraphicPicture::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicRotate::Assign(AObj);
    auto* src = dynamic_cast<const TDvkGraphicPicture*>(&AObj);
    if (!src) return;
    FState = src->FState;
    FWidth = src->FWidth;
    FHeight = src->FHeight;
    FRotXOffs = src->FRotXOffs;
    FRotYOffs = src->FRotYOffs;
    FRotWidth = src->FRotWidth;
    FRotHeight = src->FRotHeight;
    FAngle = src->FAngle;
    FFlipX = src->FFlipX;
    FFlipY = src->FFlipY;
    FCropLeft = src->FCropLeft;
    FCropRight = src->FCropRight;
    FCropTop = src->FCropTop;
    FCropBottom = src->FCropBottom;
    FAlpha = src->FAlpha;
    FContrast = src->FContrast;
    FBrightness = src->FBrightness;
    FSaturation = src->FSaturation;
    FRed = src->FRed;
    FGreen = src->FGreen;
    FBlue = src->FBlue;
    FGrayscale = src->FGrayscale;
    if (!FPicture) SetPicture(src->FPicture);
}

std::unique_ptr<TDvkGraphicObj> TDvkGraphicPicture::CreateSame(void* AData) const {
    // AData, when given, is the picture's entry in the target document's store; otherwise the copy
    // shares this object's picture.
    auto* picture = AData ? static_cast<TDvkPicture*>(AData) : FPicture;
    return std::make_unique<TDvkGraphicPicture>(picture);
}

// The canvas serves as the picture and has its use count raised like one; an unknown type becomes
// EAN-13.
TDvkGraphicBarcode::TDvkGraphicBarcode(TDvkGraphicBMPCanvas* ACanvas, TDvkBarcodeType AType)
    : TDvkGraphicPicture(ACanvas),
      FBarcodeType(AType == TDvkBarcodeType::abctUnknown ? TDvkBarcodeType::abctEAN13 : AType) {
    FFillColor = 0;
}

void TDvkGraphicBarcode::SetText(const UString& Value) {
    // An empty text is ignored, so the default "12345678" or the last non-empty text stays.
    if (!Value.empty()) FText = Value;
}

TDvkGraphicBMPCanvas* TDvkGraphicBarcode::GetCanvas() const {
    // Null when the picture is not a TDvkGraphicBMPCanvas.
    return dynamic_cast<TDvkGraphicBMPCanvas*>(Picture());
}

// Drawing the bars is the painter's work; the model has no image to write.
void TDvkGraphicBarcode::BeforeSave() {}

void TDvkGraphicBarcode::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicPicture::Assign(AObj);
    // Barcode fields only when the source is a barcode; a plain picture source leaves type, text
    // and font size unchanged.
    if (auto* src = dynamic_cast<const TDvkGraphicBarcode*>(&AObj)) {
        FBarcodeType = src->FBarcodeType;
        FText = src->FText;
        FFontsize = src->FFontsize;
    }
}

// --- rectangles, lines across, rounded rectangles, ellipses ------------------------------------

std::unique_ptr<TDvkGraphicObj> TDvkGraphicRectangle::CreateSame(void*) const {
    return std::make_unique<TDvkGraphicRectangle>();
}

void TDvkGraphicHorizLine::SetPercent(double Value) {
    // Stored as a fraction: values outside 0..1 are pulled to the nearer end.
    FPercent = std::clamp(Value, 0.0, 1.0);
}

void TDvkGraphicHorizLine::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicRectangle::Assign(AObj);
    // FAlign here is this class's own alignment field, hiding the base FAlign that AssignBase
    // copied. FIsFullWidth is not copied.
    if (auto* src = dynamic_cast<const TDvkGraphicHorizLine*>(&AObj)) {
        FFullWidth = src->FFullWidth;
        FAlign = src->FAlign;
        FPercent = src->FPercent;
    }
}

std::unique_ptr<TDvkGraphicObj> TDvkGraphicHorizLine::CreateSame(void*) const {
    return std::make_unique<TDvkGraphicHorizLine>();
}

void TDvkGraphicRoundRect::SetArcSize(double Value) {
    FArcSize = std::clamp(Value, 0.0, 1.0);
}

// The last character picks the scale: "50%" gives 0.5 and "32768f" gives 0.5 (65536 per unit); any
// other ending, or an empty text, keeps the current value. The result is then clamped, so "150%"
// becomes 1.
void TDvkGraphicRoundRect::SetStrArcSize(UStringView Value) {
    if (!Value.empty()) {
        const UStringView number = Value.substr(0, Value.size() - 1);
        if (Value.back() == u'%')
            FArcSize = StrToFloatDot(number, 0) / 100.0;
        else if (Value.back() == u'f')
            FArcSize = StrToFloatDot(number, 0) / 65536.0;
    }
    SetArcSize(FArcSize);
}

UString TDvkGraphicRoundRect::StrArcSize() const {
    // Always written as a percentage: 0.5 gives "50%", which SetStrArcSize reads back.
    return FloatToStrDot(FArcSize * 100) + u"%";
}

void TDvkGraphicRoundRect::Assign(const TDvkGraphicObj& AObj) {
    if (&AObj == this) return;
    TDvkGraphicRotate::Assign(AObj);
    if (auto* src = dynamic_cast<const TDvkGraphicRoundRect*>(&AObj)) FArcSize = src->FArcSize;
}

std::unique_ptr<TDvkGraphicObj> TDvkGraphicRoundRect::CreateSame(void*) const {
    return std::make_unique<TDvkGraphicRoundRect>();
}

std::unique_ptr<TDvkGraphicObj> TDvkGraphicEllipse::CreateSame(void*) const {
    return std::make_unique<TDvkGraphicEllipse>();
}

// --- text boxes ---------------------------------------------------------------------------------

TDvkGrTextBox::TDvkGrTextBox(TDvkGraphicRotate* AGrObj) : FGrObj(AGrObj) {}

void TDvkGrTextBox::SetType(TDvkGrTextBoxType Value) {
    FType = Value;
    // A table box loses all four inner margins; choosing another type later does not restore them.
    if (Value == TDvkGrTextBoxType::atbtTable) FMargLeft = FMargTop = FMargRight = FMargBottom = 0;
}

// Reads up to four comma-separated lengths in the order left, top, right, bottom. Missing trailing
// parts keep their current values; an unreadable part takes its side's default. Example:
// "0.1in,0.05in" sets left 7.2 and top 3.6 and leaves right and bottom.
void TDvkGrTextBox::SetMargsAsString(UStringView Value) {
    static constexpr double kDefaults[] = {7.2, 3.6, 7.2, 3.6};
    double* margins[] = {&FMargLeft, &FMargTop, &FMargRight, &FMargBottom};
    UString rest(Value);
    for (size_t i = 0; i < 4 && !rest.empty(); ++i) {
        UString part;
        SplitAtChar(u',', rest, part);
        *margins[i] = LengthToPoints(Trim(part), kDefaults[i]);
    }
}

UString TDvkGrTextBox::MargsAsString() const {
    // Always in points and in the same order, so SetMargsAsString reads it back through
    // LengthToPoints.
    return FloatToStrDot(FMargLeft) + u"pt," + FloatToStrDot(FMargTop) + u"pt," + FloatToStrDot(FMargRight) +
           u"pt," + FloatToStrDot(FMargBottom) + u"pt";
}

// Fractions of the shape's width and height bounding the text area; the defaults 0, 0, 1, 1 span
// the whole shape.
void TDvkGrTextBox::SetAdjDimension(double AX1, double AY1, double AX2, double AY2) {
    FAdjX1 = AX1;
    FAdjY1 = AY1;
    FAdjX2 = AX2;
    FAdjY2 = AY2;
}

namespace {
// With no owning shape, size and stroke count as 0 and the real margins reduce to the inner
// margins.
double HalfStroke(const TDvkGraphicRotate* AObj) {
    return AObj ? AObj->FStrokeWeight / 2 : 0;
}
double WidthOf(const TDvkGraphicRotate* AObj) {
    return AObj ? AObj->Width() : 0;
}
double HeightOf(const TDvkGraphicRotate* AObj) {
    return AObj ? AObj->Height() : 0;
}
} // namespace

double TDvkGrTextBox::RealMargLeft() const {
    // Real margin = adjust inset + inner margin + half the stroke weight. Example: width 200,
    // FAdjX1 0.1, margin 7.2, stroke 0.75 gives 20 + 7.2 + 0.375 = 27.575.
    return WidthOf(FGrObj) * FAdjX1 + FMargLeft + HalfStroke(FGrObj);
}
double TDvkGrTextBox::RealMargTop() const {
    return HeightOf(FGrObj) * FAdjY1 + FMargTop + HalfStroke(FGrObj);
}
double TDvkGrTextBox::RealMargRight() const {
    // Measured from the right edge: width 200 with FAdjX2 0.9 gives 200 - 180 = 20, plus margin
    // and half stroke.
    const double w = WidthOf(FGrObj);
    return w - w * FAdjX2 + FMargRight + HalfStroke(FGrObj);
}
double TDvkGrTextBox::RealMargBottom() const {
    const double h = HeightOf(FGrObj);
    return h - h * FAdjY2 + FMargBottom + HalfStroke(FGrObj);
}
double TDvkGrTextBox::TextWidth() const {
    // With both sides at 27.575 on a 200-wide shape the text width is 144.85; margins wider than
    // the shape make it negative.
    return WidthOf(FGrObj) - RealMargLeft() - RealMargRight();
}

// Copies margins, alignment, adjust box and pixel box; type, owner, owning shape and FHitMarg stay
// as they are.
void TDvkGrTextBox::Assign(const TDvkGrTextBox& ATextBox) {
    FMargLeft = ATextBox.FMargLeft;
    FMargTop = ATextBox.FMargTop;
    FMargRight = ATextBox.FMargRight;
    FMargBottom = ATextBox.FMargBottom;
    FVertAlign = ATextBox.FVertAlign;
    FAdjX1 = ATextBox.FAdjX1;
    FAdjY1 = ATextBox.FAdjY1;
    FAdjX2 = ATextBox.FAdjX2;
    FAdjY2 = ATextBox.FAdjY2;
    FPixX1 = ATextBox.FPixX1;
    FPixY1 = ATextBox.FPixY1;
    FPixX2 = ATextBox.FPixX2;
    FPixY2 = ATextBox.FPixY2;
}

// --- lists --------------------------------------------------------------------------------------

TDvkGraphicObjList::TDvkGraphicObjList(TDvkPictures* APictures, TDvkShapeTypes* AShapeTypes)
    : FPictures(APictures), FShapeTypes(AShapeTypes) {}

TDvkGraphicObj* TDvkGraphicObjList::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

bool TDvkGraphicObjList::Assign(const TDvkGraphicObjList& AList,
                                std::vector<std::unique_ptr<TDvkGraphicObj>>& AOwned) {
    // Self-assignment returns false with nothing changed; otherwise the current pointers are
    // dropped without deleting anything, since the list owns none.
    if (&AList == this) return false;
    FItems.clear();
    bool hasTextBox = false;
    for (TDvkGraphicObj* obj : AList.FItems) {
        if (obj->FDoNotCopy) continue;
        void* data = nullptr;
        // The source's shape type or picture is registered in this list's store first, and the
        // store's entry becomes the CreateSame data, so the copy refers to this document's entry.
        // Without a store the data stays null and the copy shares the source's.
        if (auto* shape = dynamic_cast<TDvkGraphicShape*>(obj); shape && shape->ShapeType() && FShapeTypes)
            data = FShapeTypes->AddIfNotHas(*shape->ShapeType());
        else if (auto* pic = dynamic_cast<TDvkGraphicPicture*>(obj); pic && pic->Picture() && FPictures)
            data = FPictures->AddIfNotHas(*pic->Picture());
        std::unique_ptr<TDvkGraphicObj> copy = obj->CreateSame(data);
        // Classes whose CreateSame returns null, the base and barcodes, are skipped.
        if (!copy) continue;
        copy->Assign(*obj);
        if (auto* rot = dynamic_cast<TDvkGraphicRotate*>(copy.get()); rot && rot->TextBox())
            hasTextBox = true;
        // The list keeps a raw pointer while AOwned takes ownership; the pointer is valid only as
        // long as the caller keeps that object.
        FItems.push_back(copy.get());
        AOwned.push_back(std::move(copy));
    }
    return hasTextBox;
}

TDvkGraphicShape* TDvkGraphicObjList::FindShapeById(const UString& AId) const {
    // First shape whose id matches exactly; other classes are passed over.
    for (TDvkGraphicObj* obj : FItems)
        if (auto* shape = dynamic_cast<TDvkGraphicShape*>(obj); shape && shape->FShapeId == AId) return shape;
    return nullptr;
}

TDvkGraphicShape* TDvkGraphicObjList::FindWatermark() const {
    for (TDvkGraphicObj* obj : FItems)
        if (auto* shape = dynamic_cast<TDvkGraphicShape*>(obj); shape && shape->FIsWatermark) return shape;
    return nullptr;
}

TDvkGraphicObj* TDvkGraphicObjList::Hit(double AY, double AX) const {
    // First hit in list order wins; no z-index or wrap is considered.
    for (TDvkGraphicObj* obj : FItems)
        if (obj->Hit(AY, AX)) return obj;
    return nullptr;
}

TDvkGraphicObj* TDvkGraphicObjList::HitPara(double AY, double AX) const {
    // Only objects wrapped to the paragraph's left or right take part.
    for (TDvkGraphicObj* obj : FItems)
        if ((obj->FWrap == TDvkGrObjWrap::agow_ParaLeft || obj->FWrap == TDvkGrObjWrap::agow_ParaRight) &&
            obj->Hit(AY, AX))
            return obj;
    return nullptr;
}

TDvkGraphicObj* TDvkGraphicObjList::Selected() const {
    // First object in the agosSelected state; the others may be selected too.
    for (TDvkGraphicObj* obj : FItems)
        if (obj->FState == TDvkGrObjState::agosSelected) return obj;
    return nullptr;
}

// Removes only the first matching pointer and does not delete the object; false when it is not
// listed.
bool TDvkGraphicObjList::Snatch(TDvkGraphicObj* AObject) {
    auto it = std::find(FItems.begin(), FItems.end(), AObject);
    if (it == FItems.end()) return false;
    FItems.erase(it);
    return true;
}
