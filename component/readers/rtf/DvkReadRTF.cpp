// Loading, the byte parser, groups and the dispatch of control words.
#include "component/readers/rtf/DvkReadRTF.h"

#include <fstream>
#include <iterator>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/common/StreamBytes.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/readers/rtf/RtfDestinations.h"

namespace {

// Longest control word looked up; a longer one is not in the table.
constexpr size_t kMaxKeyword = 32;

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes that end a stretch of plain text.
constexpr bool IsTextStop(char c) {
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == ';';
}
// Where the {\rtf group of a whole document starts: after an optional UTF-8 byte-order mark and white
// space, as editors and mail programs save it. npos for a fragment.
size_t DocumentStart(std::string_view ABytes) {
    size_t at = ABytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < ABytes.size() && (ABytes[at] == ' ' || (ABytes[at] >= '\t' && ABytes[at] <= '\r')))
        ++at;
    return ABytes.substr(at).starts_with("{\\rtf") ? at : std::string_view::npos;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A failure says its number, then in words what is wrong.
std::string FailureMessage(int32_t AResult, std::string_view AReason) {
    return "Error while reading RTF document (" + std::to_string(AResult) + "): " + std::string(AReason);
}

const TRtfSymbol& ParSymbol() {
    static const TRtfSymbol* par = FindRtfSymbol("par");
    return *par;
}

// TDvkReadRTF is the reader of the model's AppendRichText as soon as it is part of the program.
const bool kRegistered =
    (RegisterRTFReader([](TDvkLogDocEditor* AEditor) { return std::make_unique<TDvkReadRTF>(AEditor); }), true);

} // namespace

// Ends the root's update state however the load ends, so a failed load leaves a usable root.
class TDvkReadRTF::TUpdate {
public:
    explicit TUpdate(TDvkLogDocEditor& ADoc) : FDoc(ADoc) { FDoc.BeginUpdate(); }
    ~TUpdate() { FDoc.EndUpdate(); }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

private:
    TDvkLogDocEditor& FDoc;
};

// ---- loading ----

TDvkReadRTF::TDvkReadRTF(TDvkLogDocEditor* AEditor)
    : TDvkImportDoc(AEditor), FCHP(std::make_unique<TDvkCHPX>(AEditor->MasterCHP())),
      FPAP(std::make_unique<TDvkPAPX>(AEditor->MasterPAP())),
      FFontTable(std::make_unique<TRtfDestFontTable>(*this)),
      FColorTable(std::make_unique<TRtfDestColorTable>(*this)) {
    (void)kRegistered;
}

TDvkReadRTF::~TDvkReadRTF() {
    // Destinations first: they point at the reader's tables and at each other from the top down.
    while (!FStack.empty())
        FStack.pop_back();
}

void TDvkReadRTF::LoadFromFile(const std::string& AFilename) {
    LoadFromFile(AFilename, nullptr);
}

void TDvkReadRTF::LoadFromFile(const std::string& AFilename, TDvkLogParas* AParas) {
    std::ifstream in(AFilename, std::ios::binary);
    if (!in) throw Exception(u"Can not open file: " + FromUtf8(AFilename));
    LoadFromStream(in, AParas, false);
}

void TDvkReadRTF::LoadFromStream(std::istream& AStream, bool AAppend) {
    LoadFromStream(AStream, nullptr, AAppend);
}

void TDvkReadRTF::LoadFromStream(std::istream& AStream, TDvkLogParas* AParas, bool) {
    const std::string bytes = ReadStreamWithin(AStream, FBudget.Limit());
    LoadFromBytes(bytes, AParas);
}

void TDvkReadRTF::LoadFromBytes(std::string_view ABytes, TDvkLogParas* AParas) {
    TUpdate update(*FDoc);
    if (!AParas) FDoc->Clear();
    Reset(AParas ? AParas : &FDoc->Paras());
    FInput = ABytes;
    FBudget.Reset();
    FBudget.Spend(kLoadCost + ABytes.size());
    const size_t start = DocumentStart(ABytes);
    FWholeDocument = start != std::string_view::npos;
    FPos = FWholeDocument ? start : 0;
    const int32_t result = Parse();
    if (result != 0) RaiseParseFailure(result);
    Flush(); // text after the last group of a fragment
    FParas->CombineCharRuns();
    FParas->Validate();
}

// A fresh reading state over the masters of the root (which a clear may have reset).
void TDvkReadRTF::Reset(TDvkLogParas* AParas) {
    FStack.clear();
    FDepth = 0;
    FDocumentEnded = false;
    FState = TRtfGroupState();
    FCHP = std::make_unique<TDvkCHPX>(FDoc->MasterCHP());
    FPAP = std::make_unique<TDvkPAPX>(FDoc->MasterPAP());
    FCurrDest = nullptr;
    FSkipDestIfUnk = false;
    FSkipCount = 0;
    FText.Clear();
    FCodePage.Select(TRtfCodePage::kDefault);
    FFontTable = std::make_unique<TRtfDestFontTable>(*this);
    FColorTable = std::make_unique<TRtfDestColorTable>(*this);
    FTabAlignment = TDvkTabStopAlignment::atsaLeft;
    FTabLeader = TDvkTabStopLeader::atslNone;
    FCharRunType = TDvkCharRunType::acrtText;
    FCurrHyperlink = nullptr;
    FCurrSimpField = nullptr;
    FPendingField.reset();
    FStyles.clear();
    FStyleNames.clear();
    FStyleIdNext.clear();
    FSheetStyles = 0;
    FHeadingStyles.fill(nullptr);
    FBookmarks.clear();
    FComments.clear();
    FLastComment = nullptr;
    FParas = AParas;
    FCurrPara = nullptr;
    FInheritPara = true;
    CloseTables();
    FRowDef.Clear();
    FPos = 0;
}

// ---- parser ----

// 0 when the input was read to its end; else one of the failure numbers of the header.
int32_t TDvkReadRTF::Parse() {
    const size_t size = FInput.size();
    while (FPos < size && !FDocumentEnded) {
        const char c = FInput[FPos];
        if (!IsTextStop(c)) {
            size_t end = FPos + 1;
            while (end < size && !IsTextStop(FInput[end]))
                ++end;
            HandleBytes(FInput.substr(FPos, end - FPos));
            FPos = end;
            continue;
        }
        ++FPos;
        switch (c) {
        case '\\':
            if (const int32_t result = ParseControl()) return result;
            break;
        case '{':
            PushGroup();
            break;
        case '}':
            if (!PopGroup()) return kUnopenedGroup;
            // A document ends with its {\rtf group (what follows is padding); a fragment of several
            // groups, as converters and the clipboard write it, is read to the end of the input.
            if (FDepth == 0 && FWholeDocument) FDocumentEnded = true;
            break;
        case ';':
            if (FCurrDest && !FCurrDest->HasDocText() && FState.RDS == TRtfRDS::rdsNorm) {
                // Entries ended in a row end at once: a table of empty entries reads as fast as text.
                const size_t first = FPos - 1;
                while (FPos < size && FInput[FPos] == ';')
                    ++FPos;
                FCurrDest->EndComposedValues(FPos - first);
                break;
            }
            HandleBytes(FInput.substr(FPos - 1, 1));
            break;
        default: // CR and LF are not text
            break;
        }
    }
    return FDepth > 0 ? kUnclosedGroup : 0;
}

int32_t TDvkReadRTF::ParseControl() {
    const size_t size = FInput.size();
    if (FPos >= size) return kEndsInControlWord;
    const char first = FInput[FPos++];
    // A backslash before a line end is a paragraph end.
    if (first == '\r' || first == '\n') {
        return Dispatch(&ParSymbol(), false, 0);
    }
    if (!IsAsciiLetter(first)) {
        const char symbol[1] = {first};
        return Dispatch(FindRtfSymbol(std::string_view(symbol, 1)), false, 0);
    }
    const size_t start = FPos - 1;
    while (FPos < size && IsAsciiLetter(FInput[FPos]))
        ++FPos;
    const std::string_view word = FInput.substr(start, FPos - start);
    bool negative = false;
    if (FPos < size && FInput[FPos] == '-') {
        negative = true;
        if (++FPos >= size) return kEndsInControlWord;
    }
    bool hasNumber = false;
    int64_t number = 0;
    const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : int64_t(INT32_MAX);
    while (FPos < size && IsDigit(FInput[FPos])) {
        hasNumber = true;
        number = number * 10 + (FInput[FPos++] - '0');
        if (number > limit) RaiseNumber(word);
    }
    if (FPos < size && FInput[FPos] == ' ') ++FPos;
    const TRtfSymbol* symbol = nullptr;
    if (word.size() <= kMaxKeyword) {
        char lower[kMaxKeyword];
        for (size_t i = 0; i < word.size(); ++i)
            lower[i] = AsciiLower(word[i]);
        symbol = FindRtfSymbol(std::string_view(lower, word.size()));
    }
    return Dispatch(symbol, hasNumber, int32_t(negative ? -number : number));
}

// The two hexadecimal digits after \' (line ends between them are ignored).
int32_t TDvkReadRTF::ParseHexByte() {
    int value = 0;
    for (int digits = 0; digits < 2;) {
        if (FPos >= FInput.size()) return 0; // the main loop sees the end
        const char c = FInput[FPos++];
        if (c == '\r' || c == '\n') continue;
        const int digit = HexDigit(c);
        if (digit < 0) return kNotHexadecimal;
        value = value * 16 + digit;
        ++digits;
    }
    if (value != 0) {
        const char byte = char(value);
        HandleBytes(std::string_view(&byte, 1));
    }
    return 0;
}

// \binN: exactly N bytes (none for a negative N), at most those that are left; only a picture keeps them.
void TDvkReadRTF::ParseBinary(int32_t ACount) {
    const size_t left = FInput.size() - FPos;
    const size_t count = ACount <= 0 ? 0 : std::min(size_t(ACount), left);
    const std::string_view bytes = FInput.substr(FPos, count);
    FPos += count;
    if (FState.RDS == TRtfRDS::rdsNorm && FCurrDest && !FCurrDest->HasDocText())
        FCurrDest->ParseBinary(bytes);
}

int32_t TDvkReadRTF::Dispatch(const TRtfSymbol* ASymbol, bool AHasNumber, int32_t ANumber) {
    if (!ASymbol) {
        // An unknown keyword after \* skips its group; otherwise it is ignored.
        if (FSkipDestIfUnk) FState.RDS = TRtfRDS::rdsSkip;
        FSkipDestIfUnk = false;
        return 0;
    }
    FSkipDestIfUnk = false;
    switch (ASymbol->Kind) {
    case TRtfKwdKind::kwdChar:
        if (ASymbol->Index != 0) HandleChar(char16_t(ASymbol->Index));
        return 0;
    case TRtfKwdKind::kwdDest:
        ChangeDest(ASymbol->Dest());
        return 0;
    case TRtfKwdKind::kwdProp:
        ApplyProperty(ASymbol->Prop(), AHasNumber ? ANumber : (ASymbol->PassDefault ? ASymbol->Default : 0));
        return 0;
    case TRtfKwdKind::kwdSpec:
        switch (ASymbol->Special()) {
        case TRtfSpecial::ipfnBin:
            ParseBinary(AHasNumber ? ANumber : 0);
            return 0;
        case TRtfSpecial::ipfnHex:
            return FState.RDS == TRtfRDS::rdsSkip ? 0 : ParseHexByte();
        case TRtfSpecial::ipfnSkipDest:
            if (FState.RDS != TRtfRDS::rdsSkip) FSkipDestIfUnk = true;
            return 0;
        }
        return 0;
    }
    return 0;
}

// ---- groups ----

void TDvkReadRTF::PushGroup() {
    Flush();
    if (FDepth >= kMaxGroupDepth) RaiseTooDeep();
    if (size_t(FDepth) == FStack.size()) {
        TRtfStackItem item;
        item.CHP = std::make_unique<TDvkCHPX>(FDoc->MasterCHP());
        item.PAP = std::make_unique<TDvkPAPX>(FDoc->MasterPAP());
        FStack.push_back(std::move(item));
    }
    TRtfStackItem& item = FStack[size_t(FDepth)];
    item.State = FState;
    item.CHP->Assign(FCHP.get(), FDoc->Styles());
    item.PAP->Assign(FPAP.get(), FDoc->Styles());
    item.OuterDest = FCurrDest;
    item.Dest = nullptr;
    item.OwnedDest.reset();
    ++FDepth;
    if (FCurrDest) FCurrDest->BeginGroup();
}

bool TDvkReadRTF::PopGroup() {
    Flush();
    if (FDepth == 0) return false;
    if (FCurrDest) FCurrDest->EndGroup();
    TRtfStackItem& item = FStack[size_t(FDepth - 1)];
    FState = item.State;
    FCHP->Assign(item.CHP.get(), FDoc->Styles());
    FPAP->Assign(item.PAP.get(), FDoc->Styles());
    FCurrDest = item.OuterDest;
    --FDepth;
    FSkipCount = 0; // fallback text never reaches past its group
    if (TRtfDestination* dest = item.Dest) {
        item.Dest = nullptr;
        dest->EndDest();
        item.OwnedDest.reset();
    }
    return true;
}

// ---- characters ----

void TDvkReadRTF::HandleBytes(std::string_view ABytes) {
    if (FState.RDS == TRtfRDS::rdsSkip) return;
    if (FSkipCount > 0) {
        const size_t dropped = std::min(size_t(FSkipCount), ABytes.size());
        FSkipCount -= int32_t(dropped);
        ABytes.remove_prefix(dropped);
        if (ABytes.empty()) return;
    }
    if (FCurrDest && !FCurrDest->HasDocText())
        FCurrDest->ParseBytes(ABytes);
    else
        FText.AddBytes(ABytes);
}

void TDvkReadRTF::HandleChar(char16_t AChar) {
    if (FState.RDS == TRtfRDS::rdsSkip) return;
    if (FSkipCount > 0) {
        --FSkipCount;
        return;
    }
    if (FCurrDest && !FCurrDest->HasDocText())
        FCurrDest->ParseChar(AChar);
    else
        FText.AddChar(AChar, FCodePage);
}

// \uN: the character N (a negative N counts from 65536, one above U+FFFF becomes a surrogate pair), then
// the fallback characters of \uc are dropped.
void TDvkReadRTF::HandleUnicode(int32_t AValue) {
    if (FState.RDS == TRtfRDS::rdsSkip) return;
    FSkipCount = 0;
    int64_t code = AValue < 0 ? int64_t(AValue) + 65536 : int64_t(AValue);
    if (code < 0 || code > 0x10FFFF) code = 0xFFFD;
    if (code > 0xFFFF) {
        code -= 0x10000;
        HandleChar(char16_t(0xD800 + (code >> 10)));
        HandleChar(char16_t(0xDC00 + (code & 0x3FF)));
    } else {
        HandleChar(char16_t(code));
    }
    FSkipCount = FState.UcSkip;
}

// ---- destinations ----

// The destination of the group that encloses the keyword's group, or nil.
TRtfDestination* TDvkReadRTF::EnclosingDest() const {
    return FDepth >= 2 ? FStack[size_t(FDepth - 2)].Dest : nullptr;
}

void TDvkReadRTF::ChangeDest(TRtfIDEST ADest) {
    // Outside every group there is no group for the destination to end with.
    if (FState.RDS == TRtfRDS::rdsSkip || FDepth == 0) return;
    TRtfDestination* enclosing = EnclosingDest();
    switch (ADest) {
    case TRtfIDEST::idestFontTbl:
        SetDest(FFontTable.get(), nullptr);
        return;
    case TRtfIDEST::idestColorTbl:
        SetDest(FColorTable.get(), nullptr);
        return;
    case TRtfIDEST::idestPict:
        SetDest(nullptr, std::make_unique<TRtfDestPict>(*this));
        return;
    case TRtfIDEST::idestBkmkStart:
    case TRtfIDEST::idestBkmkEnd:
        SetDest(nullptr, std::make_unique<TRtfDestBookmark>(*this, ADest));
        return;
    case TRtfIDEST::idestField:
        SetDest(nullptr, std::make_unique<TRtfDestField>(*this));
        return;
    case TRtfIDEST::idestFieldInstr:
        if (enclosing && enclosing->Type_() == TRtfIDEST::idestField)
            enclosing->ChangeType(TRtfIDEST::idestFieldInstr);
        else
            FState.RDS = TRtfRDS::rdsSkip;
        return;
    case TRtfIDEST::idestFieldResult:
        if (enclosing && enclosing->Type_() == TRtfIDEST::idestFieldInstr)
            enclosing->ChangeType(TRtfIDEST::idestFieldResult);
        else
            FState.RDS = TRtfRDS::rdsSkip;
        return;
    case TRtfIDEST::idestStylesheet:
        SetDest(nullptr, std::make_unique<TRtfDestStylesheet>(*this));
        return;
    case TRtfIDEST::idestAnnotation:
    case TRtfIDEST::idestAnnStart:
    case TRtfIDEST::idestAnnEnd:
        SetDest(nullptr, std::make_unique<TRtfDestComment>(*this, ADest));
        return;
    case TRtfIDEST::idestAnnRef:
        if (enclosing && enclosing->Type_() == TRtfIDEST::idestAnnotation)
            SetDest(nullptr, std::make_unique<TRtfDestStringParam>(*this, ADest, enclosing));
        return;
    case TRtfIDEST::idestAnnTime:
    case TRtfIDEST::idestAnnDate:
    case TRtfIDEST::idestAnnAuthor:
    case TRtfIDEST::idestAnnInitials:
    case TRtfIDEST::idestGenerator:
        SetDest(nullptr, std::make_unique<TRtfDestStringParam>(*this, ADest));
        return;
    case TRtfIDEST::idestBullet:
        SetDest(nullptr, std::make_unique<TRtfDestListText>(*this));
        return;
    case TRtfIDEST::idestNil:
    case TRtfIDEST::idestShpPict:
    case TRtfIDEST::idestNestTableProps:
        return;
    case TRtfIDEST::idestSkip:
    case TRtfIDEST::idestNonShpPict:
    case TRtfIDEST::idestBlipUid:
    case TRtfIDEST::idestNoNestTables:
    case TRtfIDEST::idestAnnParent:
    case TRtfIDEST::idestAnnIcon:
        FState.RDS = TRtfRDS::rdsSkip;
        return;
    }
}

// The destination of the innermost group; a second destination keyword in one group ends the first.
void TDvkReadRTF::SetDest(TRtfDestination* ADest, std::unique_ptr<TRtfDestination> AOwned) {
    TRtfStackItem& item = FStack[size_t(FDepth - 1)];
    if (TRtfDestination* previous = item.Dest) {
        item.Dest = nullptr;
        FCurrDest = item.OuterDest;
        previous->EndDest();
        item.OwnedDest.reset();
    }
    item.OwnedDest = std::move(AOwned);
    item.Dest = ADest ? ADest : item.OwnedDest.get();
    FCurrDest = item.Dest;
    FCurrDest->BeginDest();
}

// Where a failure is: the parser stops right after the byte at fault.
std::string TDvkReadRTF::AtByte() const {
    return " at byte " + std::to_string(FPos > 0 ? FPos - 1 : 0);
}

void TDvkReadRTF::RaiseParseFailure(int32_t AResult) const {
    switch (AResult) {
    case kUnopenedGroup:
        throw Exception(FailureMessage(AResult, "a closing brace has no group to close" + AtByte()));
    case kUnclosedGroup:
        throw Exception(FailureMessage(AResult, "the file ends inside a group"));
    case kNotHexadecimal:
        throw Exception(FailureMessage(AResult, "\\' is not followed by two hexadecimal digits" + AtByte()));
    case kEndsInControlWord:
        throw Exception(FailureMessage(AResult, "the file ends inside a control word"));
    }
    throw Exception(FailureMessage(AResult, "the parser stopped" + AtByte()));
}

void TDvkReadRTF::RaiseTooDeep() const {
    throw Exception(FailureMessage(8, "groups are nested more than " + std::to_string(kMaxGroupDepth) +
                                          " deep" + AtByte()));
}

void TDvkReadRTF::RaiseNumber(std::string_view AKeyword) const {
    throw Exception(FailureMessage(9, "the number of \\" + std::string(AKeyword.substr(0, kMaxKeyword)) +
                                          " does not fit in 32 bits" + AtByte()));
}
