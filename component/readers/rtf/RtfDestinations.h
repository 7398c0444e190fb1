// Destinations of the RTF reader: what the text and keywords of a group are for when they are not
// document text (not part of the public interface).
//
// A destination lives in the group that opened it and is the current destination of the groups nested in
// it that open none of their own. Text goes to it unless it has document text (a field's result), and so
// do the property keywords.
#pragma once

#include <cstdint>
#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "component/common/KeptNames.h"
#include "component/common/UString.h"
#include "component/model/core/DvkFiles.h"
#include "component/readers/rtf/RtfKeywords.h"
#include "component/readers/rtf/RtfReaderState.h"

class TDvkReadRTF;
class TDvkLogDocEditor;
class TDvkLogPara;
class TDvkCHPX;

class TRtfDestination {
public:
    // A name or label that a destination keeps (a bookmark's, an annotation's id, author or initials, a
    // style's) keeps its first kMaxName bytes or characters, as every reader's names do.
    static constexpr size_t kMaxName = TKeptNames::kMaxName;

    // AReader outlives every destination it makes; AParent (nil unless given) outlives this one.
    TRtfDestination(TDvkReadRTF& AReader, TRtfIDEST AType, TRtfDestination* AParent = nullptr);
    virtual ~TRtfDestination();
    TRtfDestination(const TRtfDestination&) = delete;
    TRtfDestination& operator=(const TRtfDestination&) = delete;

    TRtfIDEST Type_() const { return FType; }
    int32_t GroupLevel() const { return FGroupLevel; }

    // Freed when its group ends unless persistent.
    virtual bool Persistent() const { return false; }
    // Its text goes to the document rather than to it.
    virtual bool HasDocText() const { return false; }
    virtual void ChangeType(TRtfIDEST ANewType) { FType = ANewType; }
    virtual void BeginDest() { FGroupLevel = 0; }
    // Tells the parent, when there is one.
    virtual void EndDest();
    virtual void ChildEndDest(TRtfDestination& AChild);
    // Text bytes of the code page, and characters given by number (\u, symbols).
    virtual void ParseBytes(std::string_view ABytes) { Keep(FText, ABytes, MaxKept()); }
    virtual void ParseChar(char16_t AChar) { Keep(FText, AChar, MaxKept()); }
    // The bytes of \binN.
    virtual void ParseBinary(std::string_view) {}
    virtual void BeginGroup() { ++FGroupLevel; }
    virtual void EndGroup() { --FGroupLevel; }
    virtual void ApplyKeyword(TRtfIPROP, int32_t) {}
    // ACount ";" in a row end as many entries of a table.
    virtual void EndComposedValues(size_t /*ACount*/) {}

    // The collected text, decoded; emptied by TakeText. TakeTrimmedText trims it in place (no copy).
    const UString& Text();
    UString TakeText();
    UString TakeTrimmedText();

protected:
    // Adds to text collected from the input, up to AMax bytes or characters in all; what it keeps spends
    // from the load's memory as it grows.
    void Keep(TRtfText& AText, std::string_view ABytes, size_t AMax);
    void Keep(TRtfText& AText, char16_t AChar, size_t AMax);
    // The most of its text a destination keeps: all of it, unless the text is a name.
    virtual size_t MaxKept() const { return SIZE_MAX; }
    // What destinations reach of their reader.
    TDvkLogDocEditor& Doc() const;
    TDvkLogPara* CurrentPara() const;
    TRtfCodePage& CodePage() const;

    TDvkReadRTF& FReader;
    TRtfIDEST FType;
    TRtfDestination* FParentDest;
    int32_t FGroupLevel = 0;
    TRtfText FText;
};

// The colour table: one colour per ";".
class TRtfDestColorTable : public TRtfDestination {
public:
    explicit TRtfDestColorTable(TDvkReadRTF& AReader) : TRtfDestination(AReader, TRtfIDEST::idestColorTbl) {}
    bool Persistent() const override { return true; }
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;
    void EndComposedValues(size_t ACount) override;
    void ParseBytes(std::string_view) override {}
    void ParseChar(char16_t) override {}
    // The entry at a 0-based index; ADefault below 0 or past the last entry.
    uint32_t Color(int32_t AIndex, uint32_t ADefault) const;

private:
    std::vector<uint32_t> FColors;
    uint8_t FR = 0, FG = 0, FB = 0; // kept from one entry to the next
};

// The font table: font numbers to names. A name keeps its first kMaxFontName bytes or characters, as
// every reader's font names do.
class TRtfDestFontTable : public TRtfDestination {
public:
    static constexpr size_t kMaxFontName = TKeptNames::kMaxFontName;

    explicit TRtfDestFontTable(TDvkReadRTF& AReader) : TRtfDestination(AReader, TRtfIDEST::idestFontTbl) {}
    bool Persistent() const override { return true; }
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;
    void ParseBytes(std::string_view ABytes) override;
    void ParseChar(char16_t AChar) override;
    // The name of the font stored under the number; "Arial" for a number not in the table.
    UString GetFont(int32_t AId);

private:
    bool TakesName() const;

    std::map<int32_t, TRtfText> FFonts;
    TRtfText* FCurrFont = nullptr; // an entry of FFonts, or nil before the first \f
};

// The style sheet: each entry group gives a paragraph or character style under its number.
class TRtfDestStylesheet : public TRtfDestination {
public:
    explicit TRtfDestStylesheet(TDvkReadRTF& AReader)
        : TRtfDestination(AReader, TRtfIDEST::idestStylesheet) {}
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;
    void BeginGroup() override;
    void EndGroup() override;

protected:
    size_t MaxKept() const override { return kMaxName; }

private:
    enum class TEntry : uint8_t { Para, Char, Other };
    void SaveEntry();

    TEntry FEntry = TEntry::Para;
    int32_t FNumber = 0;
};

// A field: instruction text, then the result read as document text.
class TRtfDestField : public TRtfDestination {
public:
    explicit TRtfDestField(TDvkReadRTF& AReader) : TRtfDestination(AReader, TRtfIDEST::idestField) {}
    bool HasDocText() const override { return FType == TRtfIDEST::idestFieldResult; }
    void ChangeType(TRtfIDEST ANewType) override;
    void EndDest() override;
    void ParseBytes(std::string_view ABytes) override;
    void ParseChar(char16_t AChar) override;
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;

private:
    bool FInstrDone = false;
};

// The start or end of a bookmark named by the group's text.
class TRtfDestBookmark : public TRtfDestination {
public:
    TRtfDestBookmark(TDvkReadRTF& AReader, TRtfIDEST AType) : TRtfDestination(AReader, AType) {}
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;
    void EndDest() override;

protected:
    size_t MaxKept() const override { return kMaxName; }

private:
    int32_t FColFirst = -1;
    int32_t FColLast = -1;
};

// An annotation (its text), or the start or end of the range it comments on (its id).
class TRtfDestComment : public TRtfDestination {
public:
    TRtfDestComment(TDvkReadRTF& AReader, TRtfIDEST AType) : TRtfDestination(AReader, AType) {}
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;
    void ChildEndDest(TRtfDestination& AChild) override;
    void EndDest() override;

protected:
    // The start and end of a range are named by the annotation's id; the annotation's text is whole.
    size_t MaxKept() const override { return FType == TRtfIDEST::idestAnnotation ? SIZE_MAX : kMaxName; }

private:
    UString FRef;
};

// A text value: an annotation's reference, author, initials, time or date, or the generator. Only the
// reference, author and initials are kept: nothing reads the others.
class TRtfDestStringParam : public TRtfDestination {
public:
    using TRtfDestination::TRtfDestination;
    void ParseBytes(std::string_view ABytes) override;
    void ParseChar(char16_t AChar) override;
    void EndDest() override;

protected:
    size_t MaxKept() const override { return kMaxName; }

private:
    bool Kept() const;
};

// A picture: hexadecimal digits or \bin bytes.
class TRtfDestPict : public TRtfDestination {
public:
    explicit TRtfDestPict(TDvkReadRTF& AReader) : TRtfDestination(AReader, TRtfIDEST::idestPict) {}
    void ApplyKeyword(TRtfIPROP AProp, int32_t AValue) override;
    void ParseBytes(std::string_view ABytes) override;
    void ParseChar(char16_t) override {}
    void ParseBinary(std::string_view ABytes) override;
    void EndDest() override;

private:
    void WritePlaceableHeader();
    void MakeRoom(size_t AMore);

    std::string FBytes;
    int FPendingDigit = -1; // the high digit of a byte being read, or -1
    TDvkPictureType FPictType = TDvkPictureType::aptUnknown;
    int32_t FWidth = 0, FHeight = 0, FGoalWidth = 0, FGoalHeight = 0;
    double FScaleX = 1.0, FScaleY = 1.0;
    int32_t FCropLeft = 0, FCropTop = 0, FCropRight = 0, FCropBottom = 0;
    int32_t FTag = 0;
};

// List-number text (\pn): its characters are not document text; paragraphs get bullets.
class TRtfDestListText : public TRtfDestination {
public:
    explicit TRtfDestListText(TDvkReadRTF& AReader);
    // Nothing reads the text, so none is kept.
    void ParseBytes(std::string_view) override {}
    void ParseChar(char16_t) override {}
};
