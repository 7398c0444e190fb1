/*
 * Reads shape-type definitions from text and evaluates their formulas. TDvkShapeTypes::Add parses
 * each formula line into an operator and up to three arguments, with FCurrShape pointing at the
 * new shape, and paths, value lists and handle pairs are read by their string setters. Calc then
 * evaluates the formulas in list order against an adjust list that FCalcAdjust holds only for that
 * call. CalcTextBox runs Calc and turns the text box entries into fractions of the coordinate
 * size. Integer results that leave the 32-bit range become 0 instead of wrapping.
 */
#include "component/model/doc/DvkShapeTypes.h"

#include <cmath>
#include <limits>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"

// The id under which AddIfNotHasTextBox finds or creates the built-in text box shape.
const char16_t* const TDvkShapeTypes::kTextBoxId = u"Dvk_TEXTBOX_ID_DCBA";

namespace {

constexpr double kPi = 3.14159265358979323846;

[[noreturn]] void RaiseIndexOutOfRange() {
    throw Exception(u"Index out of range");
}

// A 64-bit result that does not fit in 32 bits gives 0 instead of wrapping.
int32_t Fit(int64_t AValue) {
    // Example: 2,000,000,000 + 2,000,000,000 is 4,000,000,000 in 64 bits, above the 32-bit
    // maximum, so the result is 0.
    if (AValue < std::numeric_limits<int32_t>::min() || AValue > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(AValue);
}

int32_t FitRound(double AValue) {
    // NaN and infinities also give 0; nearbyint rounds ties to even under the default rounding
    // mode, so 2.5 gives 2.
    if (!std::isfinite(AValue)) return 0;
    const double r = std::nearbyint(AValue);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(r);
}

int32_t FitTrunc(double AValue) {
    if (!std::isfinite(AValue)) return 0;
    const double t = std::trunc(AValue);
    if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(t);
}

double DegreesFd(int32_t AValue) {
    // Divides by 65536 to get degrees, then converts to radians: 5898240 gives 90 degrees, which
    // is pi/2.
    return AValue / 65536.0 * kPi / 180.0;
}

// Splits at the first separator: AHead gets the text before it, AText keeps the rest.
UString CutAt(char16_t ASep, UString& AText) {
    UString head;
    SplitAtChar(ASep, AText, head);
    return head;
}

TDvkShapeTypeVal Val(TDvkShapeFmlaVal AType, int32_t AValue) {
    return {AType, AValue};
}

// Value-list and handle value text: empty, "#n", "@n", a named point, else an integer.
TDvkShapeTypeVal ParseListVal(UStringView AText, bool& AReadable) {
    AReadable = true;
    // Empty text gives the no-value kind while AReadable stays true, so callers test the kind as
    // well.
    if (AText.empty()) return Val(TDvkShapeFmlaVal::asfvUnknown, 0);
    if (AText[0] == u'#') return Val(TDvkShapeFmlaVal::asfvAdjustment, StrToIntDef(AText.substr(1), 0));
    if (AText[0] == u'@') return Val(TDvkShapeFmlaVal::asfvFormula, StrToIntDef(AText.substr(1), 0));
    if (AText == u"center") return Val(TDvkShapeFmlaVal::asfvCenter, 0);
    if (AText == u"topLeft") return Val(TDvkShapeFmlaVal::asfvTopLeft, 0);
    if (AText == u"bottomRight") return Val(TDvkShapeFmlaVal::asfvBottomRight, 0);
    int32_t v = 0;
    // AReadable turns false only for text that is not a reference, a named point or an integer:
    // "abc" gives constant 0 and false, while "#x" gives adjustment 0 and stays readable.
    AReadable = TryStrToInt(AText, v);
    return Val(TDvkShapeFmlaVal::asfvConstant, AReadable ? v : 0);
}

UString ValText(const TDvkShapeTypeVal& AVal) {
    // Writes back the kinds ParseListVal reads; every other kind has no text form and gives an
    // empty string.
    switch (AVal.Type_) {
    case TDvkShapeFmlaVal::asfvConstant:
        return IntToStr(AVal.Val);
    case TDvkShapeFmlaVal::asfvAdjustment:
        return Prefixed(u'#', IntToStr(AVal.Val));
    case TDvkShapeFmlaVal::asfvFormula:
        return Prefixed(u'@', IntToStr(AVal.Val));
    case TDvkShapeFmlaVal::asfvCenter:
        return u"center";
    case TDvkShapeFmlaVal::asfvTopLeft:
        return u"topLeft";
    case TDvkShapeFmlaVal::asfvBottomRight:
        return u"bottomRight";
    case TDvkShapeFmlaVal::asfvUnknown:
    case TDvkShapeFmlaVal::asfvSeparator:
    case TDvkShapeFmlaVal::asfvWidth:
    case TDvkShapeFmlaVal::asfvHeight:
    case TDvkShapeFmlaVal::asfvXCenter:
    case TDvkShapeFmlaVal::asfvYCenter:
    case TDvkShapeFmlaVal::asfvXLimo:
    case TDvkShapeFmlaVal::asfvYLimo:
    case TDvkShapeFmlaVal::asfvHasStroke:
    case TDvkShapeFmlaVal::asfvHasFill:
    case TDvkShapeFmlaVal::asfvPixelLineWidth:
    case TDvkShapeFmlaVal::asfvPixelWidth:
    case TDvkShapeFmlaVal::asfvPixelHeight:
    case TDvkShapeFmlaVal::asfvEmuWidth:
    case TDvkShapeFmlaVal::asfvEmuHeight:
    case TDvkShapeFmlaVal::asfvEmuWidth2:
    case TDvkShapeFmlaVal::asfvEmuHeight2:
        return {};
    }
    return {};
}

TDvkShapeFmlaOp OpOf(UStringView AWord) {
    // Looks the word up by the sum of its character codes; one sum is shared by two operators, and
    // an exact comparison picks between them.
    switch (CharCodeSum(AWord)) {
    case 323:
        return AWord == u"val" ? TDvkShapeFmlaOp::asfoVal : TDvkShapeFmlaOp::asfoTan;
    case 341:
        return TDvkShapeFmlaOp::asfoSum;
    case 437:
        return TDvkShapeFmlaOp::asfoProd;
    case 314:
        return TDvkShapeFmlaOp::asfoMid;
    case 310:
        return TDvkShapeFmlaOp::asfoAbs;
    case 324:
        return TDvkShapeFmlaOp::asfoMin;
    case 326:
        return TDvkShapeFmlaOp::asfoMax;
    case 207:
        return TDvkShapeFmlaOp::asfoIf;
    case 320:
        return TDvkShapeFmlaOp::asfoMod;
    case 470:
        return TDvkShapeFmlaOp::asfoAtan2;
    case 330:
        return TDvkShapeFmlaOp::asfoSin;
    case 325:
        return TDvkShapeFmlaOp::asfoCos;
    case 795:
        return TDvkShapeFmlaOp::asfoCosAtan2;
    case 800:
        return TDvkShapeFmlaOp::asfoSinAtan2;
    case 458:
        return TDvkShapeFmlaOp::asfoSqrt;
    case 860:
        return TDvkShapeFmlaOp::asfoSumAngle;
    case 750:
        return TDvkShapeFmlaOp::asfoEllipse;
    default:
        return TDvkShapeFmlaOp::asfoUnknown;
    }
}

TDvkShapeFmlaVal NamedValOf(UStringView AWord) {
    // The same lookup by character-code sum, with no text comparison; an unmatched sum gives the
    // unknown kind, which ParseArg treats as no name.
    switch (CharCodeSum(AWord)) {
    case 544:
        return TDvkShapeFmlaVal::asfvWidth;
    case 633:
        return TDvkShapeFmlaVal::asfvHeight;
    case 761:
        return TDvkShapeFmlaVal::asfvXCenter;
    case 762:
        return TDvkShapeFmlaVal::asfvYCenter;
    case 553:
        return TDvkShapeFmlaVal::asfvXLimo;
    case 554:
        return TDvkShapeFmlaVal::asfvYLimo;
    case 980:
        return TDvkShapeFmlaVal::asfvHasStroke;
    case 739:
        return TDvkShapeFmlaVal::asfvHasFill;
    case 1514:
        return TDvkShapeFmlaVal::asfvPixelLineWidth;
    case 1090:
        return TDvkShapeFmlaVal::asfvPixelWidth;
    case 1179:
        return TDvkShapeFmlaVal::asfvPixelHeight;
    case 871:
        return TDvkShapeFmlaVal::asfvEmuWidth;
    case 960:
        return TDvkShapeFmlaVal::asfvEmuHeight;
    case 921:
        return TDvkShapeFmlaVal::asfvEmuWidth2;
    case 1010:
        return TDvkShapeFmlaVal::asfvEmuHeight2;
    default:
        return TDvkShapeFmlaVal::asfvUnknown;
    }
}

// One formula argument: empty, an integer, "@n", "#n", or a named value; any other word repeats
// the previous argument.
TDvkShapeTypeVal ParseArg(UStringView AText, const TDvkShapeTypeVal& APrevious, const TDvkShapeType* AShape) {
    if (AText.empty()) return Val(TDvkShapeFmlaVal::asfvUnknown, 0);
    int32_t v = 0;
    // An integer is tried before the markers and names, so plain numbers never reach the name
    // lookup.
    if (TryStrToInt(AText, v)) return Val(TDvkShapeFmlaVal::asfvConstant, v);
    if (AText[0] == u'@') return Val(TDvkShapeFmlaVal::asfvFormula, StrToIntDef(AText.substr(1), 0));
    if (AText[0] == u'#') return Val(TDvkShapeFmlaVal::asfvAdjustment, StrToIntDef(AText.substr(1), 0));
    const TDvkShapeFmlaVal named = NamedValOf(AText);
    // An unrecognised word copies the previous argument, kind and value, instead of failing.
    if (named == TDvkShapeFmlaVal::asfvUnknown) return APrevious;
    // Width and height capture the shape's coordinate size at parse time; with no shape, as from
    // ParseShapeTypeVal, they hold 0.
    if (named == TDvkShapeFmlaVal::asfvWidth) return Val(named, AShape ? AShape->CoordsWidth() : 0);
    if (named == TDvkShapeFmlaVal::asfvHeight) return Val(named, AShape ? AShape->CoordsHeight() : 0);
    return Val(named, 0);
}

// --- path text ------------------------------------------------------------------------------------

bool SingleLetterCommand(char16_t C, TDvkGrShapePathCommand& ACmd) {
    switch (C) {
    case u'm':
        ACmd = TDvkGrShapePathCommand::agspcMoveTo;
        return true;
    case u'l':
        ACmd = TDvkGrShapePathCommand::agspcLineTo;
        return true;
    case u'c':
        ACmd = TDvkGrShapePathCommand::agspcCurveTo;
        return true;
    case u'x':
        ACmd = TDvkGrShapePathCommand::agspcClose;
        return true;
    case u'e':
        ACmd = TDvkGrShapePathCommand::agspcEnd;
        return true;
    // As the consumers expect: 'r' is command 6 (drawn as a relative line), 't' command 7.
    case u'r':
        ACmd = TDvkGrShapePathCommand::agspcRelMoveTo;
        return true;
    case u't':
        ACmd = TDvkGrShapePathCommand::agspcRelLineTo;
        return true;
    case u'v':
        ACmd = TDvkGrShapePathCommand::agspcRelCurveTo;
        return true;
    default:
        return false;
    }
}

bool TwoLetterCommand(char16_t A, char16_t B, TDvkGrShapePathCommand& ACmd) {
    // Switches on the sum of both character codes; two sums are shared and are split by the exact
    // letters, and every other pair is taken by its sum alone.
    switch (int(A) + int(B)) {
    case 198:
        ACmd = TDvkGrShapePathCommand::agspcAngleEllipseTo;
        return true;
    case 205:
        ACmd = TDvkGrShapePathCommand::agspcAngleEllipse;
        return true;
    case 211:
        ACmd = (A == u'a' && B == u'r') ? TDvkGrShapePathCommand::agspcArc
                                        : TDvkGrShapePathCommand::agspcQuadraticBezier;
        return true;
    case 212:
        ACmd = TDvkGrShapePathCommand::agspcNoFill;
        return true;
    case 213:
        ACmd = TDvkGrShapePathCommand::agspcArcTo;
        return true;
    case 216:
        ACmd = TDvkGrShapePathCommand::agspcClockWiseArcTo;
        return true;
    case 225:
        ACmd = TDvkGrShapePathCommand::agspcNoStroke;
        return true;
    case 233:
        ACmd = (A == u'w' && B == u'r') ? TDvkGrShapePathCommand::agspcClockWiseArc
                                        : TDvkGrShapePathCommand::agspcEllipticalQudrantX;
        return true;
    case 234:
        ACmd = TDvkGrShapePathCommand::agspcEllipticalQudrantY;
        return true;
    default:
        return false;
    }
}

bool TakesCoords(TDvkGrShapePathCommand ACmd) {
    // Close, end, no-fill and no-stroke take no coordinate text, so the next letter is read as a
    // command at once.
    return ACmd != TDvkGrShapePathCommand::agspcClose && ACmd != TDvkGrShapePathCommand::agspcEnd &&
           ACmd != TDvkGrShapePathCommand::agspcNoFill && ACmd != TDvkGrShapePathCommand::agspcNoStroke;
}

// Reads the coordinate text up to the next lower-case letter into x, y pairs; returns where the
// next item starts.
size_t ReadCoords(UStringView AText, size_t APos, std::vector<TDvkGrShapePathCoord>& ACoords) {
    std::vector<TDvkGrShapePathCoordItem> values;
    UString current;
    bool nextIsFmla = false;
    // Each flush stores one value with the formula flag set by a preceding '@', then clears both;
    // empty text stores 0.
    auto flush = [&]() {
        values.push_back({StrToIntDef(current, 0), nextIsFmla});
        current.clear();
        nextIsFmla = false;
    };
    size_t pos = APos;
    // Any lower-case letter ends the coordinates and starts the next command.
    for (; pos < AText.size() && !(AText[pos] >= u'a' && AText[pos] <= u'z'); ++pos) {
        const char16_t c = AText[pos];
        // Commas and spaces both end a value, so adjacent separators store zeros: ",5" gives 0
        // then 5.
        if (c == u',' || c == u' ') {
            flush();
        } else if (c == u'@') {
            // '@' ends any pending value and marks the next one as a formula reference: "@2,100"
            // gives formula 2, then constant 100.
            if (!current.empty()) flush();
            nextIsFmla = true;
        } else {
            current += c;
        }
    }
    // The last value is always flushed, even when it is empty: "," gives 0 and 0, one coordinate
    // at the origin.
    flush();
    // Values pair up as x, y and an odd last value is dropped: "10,20,30" gives only (10,20).
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        ACoords.push_back({values[i], values[i + 1]});
    return pos;
}

} // namespace

TDvkShapeTypeVal ParseShapeTypeVal(UStringView AText, const TDvkShapeTypeVal& APrevious) {
    return ParseArg(AText, APrevious, nullptr);
}

// --- value lists ----------------------------------------------------------------------------------

void TDvkShapeTypeValList::SetAsString(UStringView Value) {
    // Groups are split at ';' and values at ','; a separator entry goes between groups, not before
    // the first. Example: "#0,@2;center" gives adjustment 0, formula 2, separator, center.
    FValues.clear();
    UString rest(Value);
    bool firstGroup = true;
    while (!rest.empty()) {
        UString group = CutAt(u';', rest);
        if (!firstGroup) FValues.push_back(Val(TDvkShapeFmlaVal::asfvSeparator, 0));
        firstGroup = false;
        while (!group.empty()) {
            bool readable = true;
            // Unreadable numbers stay as constant 0 because AReadable is not checked here; the
            // loop ends only once CutAt has consumed the group.
            FValues.push_back(ParseListVal(CutAt(u',', group), readable));
        }
    }
    FValues.shrink_to_fit();
}

UString TDvkShapeTypeValList::AsString() const {
    throw Exception(u"TODO");
}

TDvkShapeTypeVal TDvkShapeTypeValList::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count()) RaiseIndexOutOfRange();
    return FValues[static_cast<size_t>(Index)];
}

// --- paths ----------------------------------------------------------------------------------------

void TDvkGrShapePath::SetAsString(UStringView Value) {
    FItems.clear();
    size_t pos = 0;
    // Each command is one known letter or, failing that, a letter pair.
    while (pos < Value.size()) {
        TDvkGrShapePathCommand cmd = TDvkGrShapePathCommand::agspUnknown;
        if (SingleLetterCommand(Value[pos], cmd)) {
            pos += 1;
        } else if (Value.size() - pos < 2) {
            break;
        } else if (TwoLetterCommand(Value[pos], Value[pos + 1], cmd)) {
            pos += 2;
        } else {
            // An unknown pair is skipped with no item added, and parsing goes on two characters
            // later.
            pos += 2;
            continue;
        }
        TDvkGrShapePathItem* item = Add(cmd);
        // Coordinates follow the command directly, and ReadCoords returns where the next command
        // starts.
        if (TakesCoords(cmd)) pos = ReadCoords(Value, pos, item->Coords());
    }
}

UString TDvkGrShapePath::AsString() const {
    throw Exception(u"TODO");
}

void TDvkGrShapePath::Assign(const TDvkGrShapePath& APath) {
    if (&APath == this) return;
    FItems.clear();
    // Each item is rebuilt with its own copy of the coordinate vector, so the two paths share no
    // items.
    for (const auto& item : APath.FItems)
        Add(item->Command())->Coords() = item->Coords();
}

TDvkGrShapePathItem* TDvkGrShapePath::Add(TDvkGrShapePathCommand ACommand) {
    FItems.push_back(std::make_unique<TDvkGrShapePathItem>(ACommand));
    return FItems.back().get();
}

TDvkGrShapePathItem* TDvkGrShapePath::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

// --- handles --------------------------------------------------------------------------------------

namespace {

void ReadValPair(UStringView AText, TDvkShapeTypeVal& A, TDvkShapeTypeVal& B, int32_t ADefaultB) {
    UString rest(AText);
    const UString first = Trim(CutAt(u',', rest));
    const UString second = Trim(rest);
    bool readable = true;
    A = ParseListVal(first, readable);
    // An unreadable or empty first value becomes constant 0.
    if (!readable || A.Type_ == TDvkShapeFmlaVal::asfvUnknown) A = Val(TDvkShapeFmlaVal::asfvConstant, 0);
    B = ParseListVal(second, readable);
    // An unreadable or empty second value becomes constant ADefaultB, which each setter chooses.
    if (!readable || B.Type_ == TDvkShapeFmlaVal::asfvUnknown)
        B = Val(TDvkShapeFmlaVal::asfvConstant, ADefaultB);
}

void ReadIntPair(UStringView AText, double& A, double& B) {
    UString rest(AText);
    const UString first = Trim(CutAt(u',', rest));
    // Only integers are read, stored in doubles; unreadable parts give 0.
    A = StrToIntDef(first, 0);
    B = StrToIntDef(Trim(rest), 0);
}

UString PairText(const TDvkShapeTypeVal& A, const TDvkShapeTypeVal& B) {
    return ValText(A) + u"," + ValText(B);
}

UString WholeNumber(double AValue) {
    return IntToStr(FitRound(AValue));
}

} // namespace

void TDvkGraphicHandle::SetStrPosition(UStringView Value) {
    ReadValPair(Value, FPosX, FPosY, 0);
}
void TDvkGraphicHandle::SetStrXRange(UStringView Value) {
    // An unreadable or missing upper bound defaults to the largest 32-bit integer.
    ReadValPair(Value, FXRangeMin, FXRangeMax, 0x7FFFFFFF);
}
void TDvkGraphicHandle::SetStrYRange(UStringView Value) {
    ReadValPair(Value, FYRangeMin, FYRangeMax, 0x7FFFFFFF);
}
void TDvkGraphicHandle::SetStrRadRange(UStringView Value) {
    ReadValPair(Value, FRadRangeMin, FRadRangeMax, 0);
}
void TDvkGraphicHandle::SetStrMap(UStringView Value) {
    ReadIntPair(Value, FMapX, FMapY);
}
void TDvkGraphicHandle::SetStrPolar(UStringView Value) {
    ReadIntPair(Value, FPolarX, FPolarY);
    // Polar mode is on for any non-empty text, even one whose numbers read as 0,0; StrPolar gives
    // empty text while it is off.
    FPolar = !Value.empty();
}
UString TDvkGraphicHandle::StrPosition() const {
    return PairText(FPosX, FPosY);
}
UString TDvkGraphicHandle::StrXRange() const {
    return PairText(FXRangeMin, FXRangeMax);
}
UString TDvkGraphicHandle::StrYRange() const {
    return PairText(FYRangeMin, FYRangeMax);
}
UString TDvkGraphicHandle::StrRadRange() const {
    return PairText(FRadRangeMin, FRadRangeMax);
}
UString TDvkGraphicHandle::StrMap() const {
    return WholeNumber(FMapX) + u"," + WholeNumber(FMapY);
}
UString TDvkGraphicHandle::StrPolar() const {
    return FPolar ? WholeNumber(FPolarX) + u"," + WholeNumber(FPolarY) : UString();
}
int32_t TDvkGraphicHandle::AdjustX() const {
    // -1 when the x position is not an adjustment reference.
    return FPosX.Type_ == TDvkShapeFmlaVal::asfvAdjustment ? FPosX.Val : -1;
}
int32_t TDvkGraphicHandle::AdjustY() const {
    return FPosY.Type_ == TDvkShapeFmlaVal::asfvAdjustment ? FPosY.Val : -1;
}

TDvkGraphicHandle* TDvkGraphicHandles::Add() {
    // Every handle gets the list's owner.
    FItems.push_back(std::make_unique<TDvkGraphicHandle>(FOwner));
    return FItems.back().get();
}

TDvkGraphicHandle* TDvkGraphicHandles::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

// --- shape types ----------------------------------------------------------------------------------

TDvkShapeType::TDvkShapeType(TDvkShapeTypes* AOwner) : FOwner(AOwner) {}

void TDvkShapeType::SetCoordSize(UStringView Value) {
    // The text is "width,height": "21600,21600" gives 21600 for each, and unreadable parts give 0.
    FCoordsWidth = FCoordsHeight = 0;
    UString rest(Value);
    const UString width = CutAt(u',', rest);
    FCoordsWidth = StrToIntDef(Trim(width), 0);
    FCoordsHeight = StrToIntDef(Trim(rest), 0);
}

UString TDvkShapeType::CoordSize() const {
    return IntToStr(FCoordsWidth) + u"," + IntToStr(FCoordsHeight);
}

TDvkShapeTypeFormula TDvkShapeType::GetFormula(int32_t Index) const {
    if (Index < 0 || Index >= FormulaCount()) RaiseIndexOutOfRange();
    return FFormulas[static_cast<size_t>(Index)];
}

void TDvkShapeType::Assign(const TDvkShapeType& AShape) {
    // The id is not copied; AddIfNotHas sets it before calling this.
    if (&AShape == this) return;
    FPath.Assign(AShape.FPath);
    FFormulas = AShape.FFormulas;
    FCoordsWidth = AShape.FCoordsWidth;
    FCoordsHeight = AShape.FCoordsHeight;
    FAdjust.Assign(AShape.FAdjust);
    FFilled = AShape.FFilled;
    FArrowsOk = AShape.FArrowsOk;
    FConnectLocs.Assign(AShape.FConnectLocs);
    FTextBoxRect.Assign(AShape.FTextBoxRect);
}

// An adjust value of the shape being computed; the no-value marker takes this type's default, and
// an index past the shape's list (or no list) half the coordinate width.
int32_t TDvkShapeType::AdjustValue(int32_t AIndex) const {
    // For example, a coordinate width of 21600 gives 10800 here.
    if (!FCalcAdjust || AIndex < 0 || AIndex >= FCalcAdjust->Count()) return FCoordsWidth / 2;
    const int32_t value = FCalcAdjust->GetItems(AIndex);
    if (value != TDvkIntegerList::kNoValue) return value;
    if (AIndex < FAdjust.Count()) return FAdjust.GetItems(AIndex);
    // With no default at that index either, the no-value marker itself is returned.
    return value;
}

// Resolves one argument to an integer: references read earlier formula results or adjust values,
// and width and height read the current coordinate size.
int32_t TDvkShapeType::ParamValue(const TDvkShapeTypeVal& AVal) const {
    switch (AVal.Type_) {
    case TDvkShapeFmlaVal::asfvSeparator:
        return 0;
    case TDvkShapeFmlaVal::asfvConstant:
        return AVal.Val;
    case TDvkShapeFmlaVal::asfvFormula:
        // A reference past the formulas gives 0.
        return AVal.Val >= 0 && AVal.Val < FormulaCount() ? FFormulas[static_cast<size_t>(AVal.Val)].Res : 0;
    case TDvkShapeFmlaVal::asfvAdjustment:
        return AdjustValue(AVal.Val);
    case TDvkShapeFmlaVal::asfvWidth:
        return FCoordsWidth;
    case TDvkShapeFmlaVal::asfvHeight:
        return FCoordsHeight;
    case TDvkShapeFmlaVal::asfvUnknown:
    case TDvkShapeFmlaVal::asfvXCenter:
    case TDvkShapeFmlaVal::asfvYCenter:
    case TDvkShapeFmlaVal::asfvXLimo:
    case TDvkShapeFmlaVal::asfvYLimo:
    case TDvkShapeFmlaVal::asfvHasStroke:
    case TDvkShapeFmlaVal::asfvHasFill:
    case TDvkShapeFmlaVal::asfvPixelLineWidth:
    case TDvkShapeFmlaVal::asfvPixelWidth:
    case TDvkShapeFmlaVal::asfvPixelHeight:
    case TDvkShapeFmlaVal::asfvEmuWidth:
    case TDvkShapeFmlaVal::asfvEmuHeight:
    case TDvkShapeFmlaVal::asfvEmuWidth2:
    case TDvkShapeFmlaVal::asfvEmuHeight2:
    case TDvkShapeFmlaVal::asfvCenter:
    case TDvkShapeFmlaVal::asfvTopLeft:
    case TDvkShapeFmlaVal::asfvBottomRight:
        break;
    }
    // The centre and corner points, the other named values and the unknown kind all reach this
    // throw.
    throw Exception(u"TODO GetFormulaParam");
}

void TDvkShapeType::Calc(const TDvkIntegerList* AAdjust) {
    FCalcAdjust = AAdjust;
    // The guard clears FCalcAdjust when Calc returns or throws, so AdjustValue never reads the
    // list of a finished call.
    struct TReset {
        const TDvkIntegerList*& Ref;
        ~TReset() { Ref = nullptr; }
    } reset{FCalcAdjust};
    // Formulas run in list order and store into Res, so "@n" reads a value from this pass only for
    // earlier formulas; a later one still holds its previous result.
    for (TDvkShapeTypeFormula& f : FFormulas) {
        // Each call resolves the argument again through ParamValue, widened to 64 bits so that
        // sums and differences cannot overflow before Fit.
        auto a = [&] { return int64_t(ParamValue(f.v)); };
        auto b = [&] { return int64_t(ParamValue(f.P1)); };
        auto c = [&] { return int64_t(ParamValue(f.P2)); };
        switch (f.Op) {
        case TDvkShapeFmlaOp::asfoVal:
            f.Res = Fit(a());
            break;
        case TDvkShapeFmlaOp::asfoSum:
            // Example: 100, 50 and 30 give 100 + 50 - 30 = 120.
            f.Res = Fit(a() + b() - c());
            break;
        case TDvkShapeFmlaOp::asfoProd:
            // Passes the three resolved values to ScaleInteger unchanged.
            f.Res = ScaleInteger(ParamValue(f.v), ParamValue(f.P1), ParamValue(f.P2));
            break;
        case TDvkShapeFmlaOp::asfoMid:
            // 64-bit division truncates toward zero: 3 and 4 give 3, and -3 and -4 give -3.
            f.Res = Fit((a() + b()) / 2);
            break;
        case TDvkShapeFmlaOp::asfoAbs:
            f.Res = Fit(std::llabs(a()));
            break;
        case TDvkShapeFmlaOp::asfoMin:
            f.Res = Fit(std::min(a(), b()));
            break;
        case TDvkShapeFmlaOp::asfoMax:
            f.Res = Fit(std::max(a(), b()));
            break;
        case TDvkShapeFmlaOp::asfoIf:
            f.Res = Fit(a() > 0 ? b() : c());
            break;
        case TDvkShapeFmlaOp::asfoMod: {
            const double x = double(a()), y = double(b()), z = double(c());
            // The root of the sum of squares: 3, 4 and 0 give 5.
            f.Res = FitRound(std::sqrt(x * x + y * y + z * z));
            break;
        }
        case TDvkShapeFmlaOp::asfoAtan2:
            // The atan2 of the second argument over the first, in radians, scaled by 65536 and
            // rounded.
            f.Res = FitRound(std::atan2(double(b()), double(a())) * 65536.0);
            break;
        case TDvkShapeFmlaOp::asfoSin:
            // The first argument is the angle and the second the length: 5898240 and 100 give 100
            // times sin 90 degrees, which is 100.
            f.Res = FitRound(double(b()) * std::sin(DegreesFd(int32_t(a()))));
            break;
        case TDvkShapeFmlaOp::asfoCos:
            f.Res = FitRound(double(b()) * std::cos(DegreesFd(int32_t(a()))));
            break;
        case TDvkShapeFmlaOp::asfoTan:
            f.Res = FitRound(double(b()) * std::tan(DegreesFd(int32_t(a()))));
            break;
        case TDvkShapeFmlaOp::asfoCosAtan2:
            // The length a times the cosine of the angle to point (b, c): 10, 3 and 4 give 10 *
            // 3/5 = 6.
            f.Res = FitRound(double(a()) * std::cos(std::atan2(double(c()), double(b()))));
            break;
        case TDvkShapeFmlaOp::asfoSinAtan2:
            f.Res = FitRound(double(a()) * std::sin(std::atan2(double(c()), double(b()))));
            break;
        case TDvkShapeFmlaOp::asfoSqrt: {
            const int64_t v = a();
            // Zero or negative input gives 0, and the root is truncated, so 10 gives 3.
            f.Res = v > 0 ? FitTrunc(std::sqrt(double(v))) : 0;
            break;
        }
        case TDvkShapeFmlaOp::asfoSumAngle:
            // The whole values b and c are scaled by 65536 before adding: 0, 90 and 0 give
            // 5898240.
            f.Res = Fit(a() + b() * 65536 - c() * 65536);
            break;
        case TDvkShapeFmlaOp::asfoEllipse: {
            const int64_t bb = b();
            // A b of 0 counts as ratio 1 and gives 0; otherwise the result is c times sqrt(1 -
            // (a/b)^2), so 3, 5 and 10 give 10 * 0.8 = 8.
            const double ratio = bb == 0 ? 1.0 : double(a()) / double(bb);
            const double under = 1.0 - ratio * ratio;
            f.Res = under > 0 ? FitRound(double(c()) * std::sqrt(under)) : 0;
            break;
        }
        case TDvkShapeFmlaOp::asfoUnknown:
            // Throwing here leaves the formulas before this one updated and the later ones as they
            // were.
            throw Exception(u"TODO GetFormulaParam");
        }
    }
}

bool TDvkShapeType::CalcTextBox(const TDvkIntegerList* AAdjust, double& ALeft, double& ATop, double& ARight,
                                double& ABottom) {
    // Zeroed first, so a false result always leaves all four at 0.
    ALeft = ATop = ARight = ABottom = 0;
    // Needs left, top, right and bottom entries; with fewer there is no text box and Calc is not
    // run.
    if (FTextBoxRect.Count() < 4) return false;
    // Runs first so that formula references below read results for this adjust list.
    Calc(AAdjust);
    auto fraction = [&](const TDvkShapeTypeVal& v, int32_t size) -> double {
        if (size == 0) return 0;
        // Other kinds give 0.
        if (v.Type_ == TDvkShapeFmlaVal::asfvConstant) return double(v.Val) / size;
        if (v.Type_ == TDvkShapeFmlaVal::asfvFormula)
            return v.Val >= 0 && v.Val < FormulaCount() ? double(FFormulas[size_t(v.Val)].Res) / size : 0;
        // Adjustment entries read this type's default list, not AAdjust.
        if (v.Type_ == TDvkShapeFmlaVal::asfvAdjustment)
            return v.Val >= 0 && v.Val < FAdjust.Count() ? double(FAdjust.GetItems(v.Val)) / size : 0;
        return 0;
    };
    // Each result is a fraction of the coordinate size: constant 5400 over width 21600 gives 0.25,
    // and a zero size gives 0.
    ALeft = fraction(FTextBoxRect.GetItems(0), FCoordsWidth);
    ATop = fraction(FTextBoxRect.GetItems(1), FCoordsHeight);
    ARight = fraction(FTextBoxRect.GetItems(2), FCoordsWidth);
    ABottom = fraction(FTextBoxRect.GetItems(3), FCoordsHeight);
    return true;
}

// --- shape-type list ------------------------------------------------------------------------------

TDvkShapeTypeFormula TDvkShapeTypes::ParseFormula(UStringView ALine) const {
    TDvkShapeTypeFormula f;
    UString rest(ALine);
    // The first word picks the operator; the next three words, when present, fill v, P1 and P2 in
    // that order.
    f.Op = OpOf(CutAt(u' ', rest));
    TDvkShapeTypeVal previous;
    TDvkShapeTypeVal* args[] = {&f.v, &f.P1, &f.P2};
    // FCurrShape supplies the coordinate size for width and height words.
    for (TDvkShapeTypeVal* arg : args) {
        if (rest.empty()) break;
        *arg = ParseArg(CutAt(u' ', rest), previous, FCurrShape);
        previous = *arg;
    }
    // Arguments with no word keep the values TDvkShapeTypeFormula starts with.
    return f;
}

TDvkShapeType* TDvkShapeTypes::Add(const std::vector<UString>& AFormulas) {
    FItems.push_back(std::make_unique<TDvkShapeType>(this));
    // Set before parsing so that ParseFormula reads this shape; it keeps pointing here until the
    // next Add or Clear.
    FCurrShape = FItems.back().get();
    FCurrShape->FFormulas.reserve(AFormulas.size());
    for (const UString& line : AFormulas)
        FCurrShape->FFormulas.push_back(ParseFormula(line));
    return FCurrShape;
}

TDvkShapeType* TDvkShapeTypes::Find(const UString& AId) const {
    // A linear search; the first shape with the id wins.
    for (const auto& shape : FItems)
        if (shape->Id() == AId) return shape.get();
    return nullptr;
}

TDvkShapeType* TDvkShapeTypes::AddIfNotHas(const TDvkShapeType& AShape) {
    // An existing shape with the same id is returned as it is, without comparing contents.
    if (TDvkShapeType* own = Find(AShape.Id())) return own;
    FItems.push_back(std::make_unique<TDvkShapeType>(this));
    TDvkShapeType* shape = FItems.back().get();
    // Set separately because Assign does not copy the id.
    shape->SetId(AShape.Id());
    shape->Assign(AShape);
    return shape;
}

TDvkShapeType* TDvkShapeTypes::AddIfNotHasTextBox() {
    TDvkShapeType* shape = Find(kTextBoxId);
    if (!shape) {
        FItems.push_back(std::make_unique<TDvkShapeType>(this));
        shape = FItems.back().get();
        shape->SetId(kTextBoxId);
        shape->SetCoords(21600, 21600);
        // This parses to a move to (0,0), a line to (0,21600), an 'r' item with (21600,0), a line
        // to (21600,0), then close and end.
        shape->Path().SetAsString(u"m,l,21600r21600,l21600,xe");
    }
    // Called whether the shape was found or created.
    shape->Use();
    return shape;
}

TDvkShapeType* TDvkShapeTypes::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

void TDvkShapeTypes::Clear() {
    // Cleared first so that no pointer to a freed shape is left for the next ParseFormula.
    FCurrShape = nullptr;
    while (!FItems.empty())
        FItems.pop_back();
}
