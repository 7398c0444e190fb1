/*
 * Implements what each destination does with the text and property keywords of its group. When its
 * group ends, it hands what it gathered to the reader (styles, fields, bookmarks, comments,
 * pictures), or keeps it for later lookups (colour and font tables). Text goes through Keep, which
 * cuts it to the destination's limit and charges the reader's budget before storing the bytes.
 * Decoding to UTF-16 waits until Text or TakeText and uses the reader's code page at that moment.
 * Each EndDest override that ends the destination finishes with the base EndDest, which notifies
 * the parent and resets the group level.
 */
#include "component/readers/rtf/RtfDestinations.h"

#include <algorithm>

#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/readers/rtf/DvkReadRTF.h"

// ---- base ----

TRtfDestination::TRtfDestination(TDvkReadRTF& AReader, TRtfIDEST AType, TRtfDestination* AParent)
    : FReader(AReader), FType(AType), FParentDest(AParent) {}

TRtfDestination::~TRtfDestination() = default;

void TRtfDestination::EndDest() {
    // The parent is told while this destination still holds its text, so its ChildEndDest can read
    // Text(), as TRtfDestComment does for the annotation reference.
    if (FParentDest) FParentDest->ChildEndDest(*this);
    FGroupLevel = 0;
}

void TRtfDestination::ChildEndDest(TRtfDestination&) {}

void TRtfDestination::Keep(TRtfText& AText, std::string_view ABytes, size_t AMax) {
    // Room decides how many more bytes fit, given what AText already holds and AMax; once nothing
    // fits, later chunks are dropped without spending.
    ABytes = ABytes.substr(0, TKeptNames::Room(AText.Size(), AMax));
    if (ABytes.empty()) return;
    // The budget is charged per kept byte before the bytes are stored, so a load that runs out
    // stops before it grows.
    FReader.FBudget.Spend(TDvkReadRTF::kKeptByteCost * ABytes.size());
    AText.AddBytes(ABytes);
}

void TRtfDestination::Keep(TRtfText& AText, char16_t AChar, size_t AMax) {
    // One character is charged at kKeptCharCost; the code page goes along with it to AddChar.
    if (TKeptNames::Room(AText.Size(), AMax) == 0) return;
    FReader.FBudget.Spend(TDvkReadRTF::kKeptCharCost);
    AText.AddChar(AChar, CodePage());
}

const UString& TRtfDestination::Text() {
    // The bytes are decoded with the code page current when this is called, not when they arrived.
    return FText.Text(CodePage());
}

UString TRtfDestination::TakeText() {
    return FText.Take(CodePage());
}

UString TRtfDestination::TakeTrimmedText() {
    UString text = TakeText();
    // Characters up to U+0020, control characters included, count as blanks. The end is trimmed
    // first, so "\t Name \r" becomes "Name". All-blank text becomes empty, because the reverse
    // search reaches rend and its base is begin.
    const auto last = std::find_if(text.rbegin(), text.rend(), [](char16_t c) { return c > u' '; });
    text.erase(last.base(), text.end());
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), [](char16_t c) { return c > u' '; }));
    return text;
}

TDvkLogDocEditor& TRtfDestination::Doc() const {
    return *FReader.Doc();
}

TDvkLogPara* TRtfDestination::CurrentPara() const {
    return FReader.CurrentPara();
}

TRtfCodePage& TRtfDestination::CodePage() const {
    return FReader.FCodePage;
}

// ---- colour table ----

void TRtfDestColorTable::ApplyKeyword(TRtfIPROP AProp, int32_t AValue) {
    // Only the low 8 bits are kept, so \red300 gives 300 & 0xFF = 44.
    const auto component = uint8_t(uint32_t(AValue) & 0xFFu);
    switch (AProp) {
    case TRtfIPROP::ipropRed:
        FR = component;
        break;
    case TRtfIPROP::ipropGreen:
        FG = component;
        break;
    case TRtfIPROP::ipropBlue:
        FB = component;
        break;
    default:
        break;
    }
}

void TRtfDestColorTable::EndComposedValues(size_t ACount) {
    // FR, FG and FB are never reset, so an entry with no colour words repeats the previous entry,
    // and a leading ";" gives 0 (black). For example, \red255\green0\blue0; appends 0xFF0000.
    FReader.FBudget.Spend(TDvkReadRTF::kEntryCost * ACount);
    FColors.insert(FColors.end(), ACount, uint32_t(FR) << 16 | uint32_t(FG) << 8 | uint32_t(FB));
}

uint32_t TRtfDestColorTable::Color(int32_t AIndex, uint32_t ADefault) const {
    // Negative and past-the-end indexes both fall back to ADefault.
    if (AIndex < 0 || size_t(AIndex) >= FColors.size()) return ADefault;
    return FColors[size_t(AIndex)];
}

// ---- font table ----

void TRtfDestFontTable::ApplyKeyword(TRtfIPROP AProp, int32_t AValue) {
    if (AProp != TRtfIPROP::ipropFont) return;
    FReader.FBudget.Spend(TDvkReadRTF::kRunCost);
    // operator[] creates the entry for a new number, and Clear makes a repeated \f number replace
    // the earlier name. The pointer stays valid because std::map does not move its nodes when
    // others are inserted.
    TRtfText& font = FFonts[AValue];
    font.Clear();
    FCurrFont = &font;
}

// The name is the text of the font's own group; tables that write their fonts without inner groups
// give it at the table's own level.
bool TRtfDestFontTable::TakesName() const {
    return FCurrFont && FGroupLevel <= 1;
}

void TRtfDestFontTable::ParseBytes(std::string_view ABytes) {
    if (TakesName()) Keep(*FCurrFont, ABytes, kMaxFontName);
}

void TRtfDestFontTable::ParseChar(char16_t AChar) {
    if (TakesName()) Keep(*FCurrFont, AChar, kMaxFontName);
}

UString TRtfDestFontTable::GetFont(int32_t AId) {
    const auto found = FFonts.find(AId);
    // A font number that no \f ever named falls back to this fixed name.
    if (found == FFonts.end()) return u"Arial";
    return Trim(found->second.Text(CodePage()));
}

// ---- style sheet ----

void TRtfDestStylesheet::ApplyKeyword(TRtfIPROP AProp, int32_t AValue) {
    // FNumber changes only on the four style keywords. \ts and \ds entries are marked Other so
    // that SaveEntry drops them.
    switch (AProp) {
    case TRtfIPROP::ipropParaStyle:
        FEntry = TEntry::Para;
        break;
    case TRtfIPROP::ipropCharRunStyle:
        FEntry = TEntry::Char;
        break;
    case TRtfIPROP::ipropTableStyle:
    case TRtfIPROP::ipropSectStyle:
        FEntry = TEntry::Other;
        break;
    default:
        return; // formatting inside the style sheet is not kept
    }
    FNumber = AValue;
}

void TRtfDestStylesheet::BeginGroup() {
    // The base call runs first, so level 1 means an entry group directly inside the style sheet
    // group.
    TRtfDestination::BeginGroup();
    if (FGroupLevel != 1) return;
    // A new entry: an entry without \s, \cs, \ts or \ds is paragraph style 0.
    FEntry = TEntry::Para;
    FNumber = 0;
    FText.Clear();
}

void TRtfDestStylesheet::EndGroup() {
    // Saved before the base decrement, while FGroupLevel still reads 1 for the entry's own group.
    if (FGroupLevel == 1) SaveEntry();
    TRtfDestination::EndGroup();
}

void TRtfDestStylesheet::SaveEntry() {
    // Taking the text empties it even when the entry is dropped.
    const UString name = TakeTrimmedText();
    if (name.empty() || FEntry == TEntry::Other) return;
    FReader.SaveStyle(FEntry == TEntry::Para, FNumber, name);
}

// ---- field ----

void TRtfDestField::ChangeType(TRtfIDEST ANewType) {
    // Only the switch from instruction to result starts a field; the instruction text is handed
    // over before the type changes, so HasDocText turns true only afterwards.
    if (FType == TRtfIDEST::idestFieldInstr && ANewType == TRtfIDEST::idestFieldResult)
        FReader.StartField(TakeTrimmedText());
    TRtfDestination::ChangeType(ANewType);
}

void TRtfDestField::EndDest() {
    // The reader ends the field before the parent hears that this destination ended.
    FReader.EndField();
    TRtfDestination::EndDest();
}

void TRtfDestField::ParseBytes(std::string_view ABytes) {
    // After \datafield, the remaining group text is not collected as instruction text.
    if (!FInstrDone) TRtfDestination::ParseBytes(ABytes);
}

void TRtfDestField::ParseChar(char16_t AChar) {
    if (!FInstrDone) TRtfDestination::ParseChar(AChar);
}

void TRtfDestField::ApplyKeyword(TRtfIPROP AProp, int32_t) {
    if (AProp == TRtfIPROP::ipropDataField) FInstrDone = true;
}

// ---- bookmarks ----

void TRtfDestBookmark::ApplyKeyword(TRtfIPROP AProp, int32_t AValue) {
    // Both values start at -1, which is also the keyword table's default for \bkmkcolf and
    // \bkmkcoll.
    if (AProp == TRtfIPROP::ipropBkmkColFirst) FColFirst = AValue;
    if (AProp == TRtfIPROP::ipropBkmkColLast) FColLast = AValue;
}

void TRtfDestBookmark::EndDest() {
    // The same trimmed name closes the bookmark that an earlier start opened; FType decides which
    // call is made.
    const UString name = TakeTrimmedText();
    if (FType == TRtfIDEST::idestBkmkStart)
        FReader.StartBookmark(name, FColFirst, FColLast);
    else
        FReader.EndBookmark(name);
    TRtfDestination::EndDest();
}

// ---- annotations ----

void TRtfDestComment::ApplyKeyword(TRtfIPROP AProp, int32_t) {
    // A \par inside the annotation's own text becomes "\r"; in the range start and end
    // destinations it is ignored.
    if (FType == TRtfIDEST::idestAnnotation && AProp == TRtfIPROP::ipropPar) ParseChar(u'\r');
}

void TRtfDestComment::ChildEndDest(TRtfDestination& AChild) {
    // The \atnref group is nested in the annotation, so it ends first and FRef is set before this
    // destination's EndDest passes it to SetCommentText.
    if (AChild.Type_() == TRtfIDEST::idestAnnRef) FRef = Trim(AChild.Text());
}

void TRtfDestComment::EndDest() {
    // A comment destination is the start or end of a commented range, or the comment's own text.
    if (FType == TRtfIDEST::idestAnnStart)
        FReader.StartComment(TakeTrimmedText());
    else if (FType == TRtfIDEST::idestAnnEnd)
        FReader.EndComment(TakeTrimmedText());
    else
        FReader.SetCommentText(FRef, TakeText());
    TRtfDestination::EndDest();
}

bool TRtfDestStringParam::Kept() const {
    return FType == TRtfIDEST::idestAnnRef || FType == TRtfIDEST::idestAnnAuthor ||
           FType == TRtfIDEST::idestAnnInitials;
}

void TRtfDestStringParam::ParseBytes(std::string_view ABytes) {
    if (Kept()) TRtfDestination::ParseBytes(ABytes);
}

void TRtfDestStringParam::ParseChar(char16_t AChar) {
    if (Kept()) TRtfDestination::ParseChar(AChar);
}

void TRtfDestStringParam::EndDest() {
    // The base call comes first, so a TRtfDestComment parent reads the reference through
    // ChildEndDest. The author and initials then go onto the reader's most recent comment, if
    // there is one.
    TRtfDestination::EndDest();
    TDvkComment* comment = FReader.FLastComment;
    if (!comment) return;
    UString* kept = FType == TRtfIDEST::idestAnnAuthor     ? &comment->FAuthor
                    : FType == TRtfIDEST::idestAnnInitials ? &comment->FInitials
                                                           : nullptr;
    if (!kept) return;
    *kept = Trim(Text());
    // The budget is charged by the length of the stored string.
    FReader.FBudget.Spend(TDvkReadRTF::StringCost(kept->size()));
}

// ---- picture ----

void TRtfDestPict::ApplyKeyword(TRtfIPROP AProp, int32_t AValue) {
    switch (AProp) {
    case TRtfIPROP::ipropPictureBMP:
        FPictType = TDvkPictureType::aptBMP;
        break;
    case TRtfIPROP::ipropPictureJPG:
        FPictType = TDvkPictureType::aptJPG;
        break;
    case TRtfIPROP::ipropPicturePNG:
        FPictType = TDvkPictureType::aptPNG;
        break;
    case TRtfIPROP::ipropPictureEMF:
        FPictType = TDvkPictureType::aptEMF;
        break;
    case TRtfIPROP::ipropPictureWMF:
        FPictType = TDvkPictureType::aptWMF;
        // The header is written when the keyword is read, so it comes before data bytes that
        // follow the keyword.
        WritePlaceableHeader();
        break;
    case TRtfIPROP::ipropPicturePIC:
        FPictType = TDvkPictureType::aptPIC;
        break;
    case TRtfIPROP::ipropPictureRAW:
        FPictType = TDvkPictureType::aptRAW;
        break;
    case TRtfIPROP::ipropPictWidth:
        // Integer division by 20 truncates: \picwgoal1440 gives 72.
        FWidth = AValue / 20;
        break;
    case TRtfIPROP::ipropPictHeigth:
        FHeight = AValue / 20;
        break;
    case TRtfIPROP::ipropPictGoalWidth:
        FGoalWidth = AValue / 20;
        break;
    case TRtfIPROP::ipropPictGoalHeight:
        FGoalHeight = AValue / 20;
        break;
    case TRtfIPROP::ipropPictScaleX:
        // \picscalex50 gives 0.5.
        FScaleX = AValue / 100.0;
        break;
    case TRtfIPROP::ipropPictScaleY:
        FScaleY = AValue / 100.0;
        break;
    case TRtfIPROP::ipropPictCropT:
        FCropTop = AValue;
        break;
    case TRtfIPROP::ipropPictCropB:
        FCropBottom = AValue;
        break;
    case TRtfIPROP::ipropPictCropL:
        FCropLeft = AValue;
        break;
    case TRtfIPROP::ipropPictCropR:
        FCropRight = AValue;
        break;
    case TRtfIPROP::ipropBlipTag:
        FTag = AValue;
        break;
    default:
        break;
    }
}

// A Windows metafile in a file is placeable: key, handle, bounding box, units per inch, reserved word and
// the checksum of the ten words before it.
void TRtfDestPict::WritePlaceableHeader() {
    const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 0, 0, 96, 0, 0};
    // The checksum is the XOR of the ten words, and each word is written low byte first.
    uint16_t checksum = 0;
    MakeRoom(sizeof words + 2);
    for (uint16_t word : words) {
        checksum ^= word;
        FBytes.push_back(char(word & 0xFF));
        FBytes.push_back(char(word >> 8));
    }
    FBytes.push_back(char(checksum & 0xFF));
    FBytes.push_back(char(checksum >> 8));
}

// The bytes grow as a string grows, to twice their room at a time; the room is spent before it is taken.
void TRtfDestPict::MakeRoom(size_t AMore) {
    const size_t needed = FBytes.size() + AMore;
    // For example, with size 90, capacity 100 and 30 more bytes: needed is 120 and room is
    // max(120, 200) = 200, so 100 is spent before reserving.
    if (needed <= FBytes.capacity()) return;
    const size_t room = std::max(needed, 2 * FBytes.capacity());
    FReader.FBudget.Spend(room - FBytes.capacity());
    FBytes.reserve(room);
}

void TRtfDestPict::ParseBinary(std::string_view ABytes) {
    MakeRoom(ABytes.size());
    FBytes.append(ABytes);
}

// Two digits make a byte.
void TRtfDestPict::ParseBytes(std::string_view ABytes) {
    // Two hex digits give one byte; FPendingDigit carries a lone high digit into the next call, so
    // "4" then "A" still gives 0x4A.
    MakeRoom(ABytes.size() / 2 + 1);
    for (char c : ABytes) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (FPendingDigit < 0) {
            FPendingDigit = digit;
            continue;
        }
        FBytes.push_back(char(FPendingDigit << 4 | digit));
        FPendingDigit = -1;
    }
}

void TRtfDestPict::EndDest() {
    // A picture with no bytes or no recognised type is dropped.
    if (!FBytes.empty() && FPictType != TDvkPictureType::aptUnknown) {
        // The goal size times the scale is used when positive, otherwise the plain size. For
        // example, \picwgoal1440 with \picscalex50 gives 72 × 0.5 = 36.
        const double width = FGoalWidth * FScaleX > 0 ? FGoalWidth * FScaleX : FWidth;
        const double height = FGoalHeight * FScaleY > 0 ? FGoalHeight * FScaleY : FHeight;
        FReader.AddPicture(std::move(FBytes), FPictType, width, height);
    }
    // The bytes are cleared after the move, and any pending digit is dropped, so reusing the
    // destination starts empty.
    FBytes.clear();
    FPendingDigit = -1;
    TRtfDestination::EndDest();
}

// ---- list text ----

TRtfDestListText::TRtfDestListText(TDvkReadRTF& AReader) : TRtfDestination(AReader, TRtfIDEST::idestBullet) {
    // Paragraphs are set to bullet numbering as soon as the \pn group opens.
    FReader.FParas->SetAutoNumbering(TDvkNumberingStyleType::anstBullet);
}
