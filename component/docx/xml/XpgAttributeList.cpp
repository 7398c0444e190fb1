/*
 * Holds the attributes of one XML element, either borrowed from the scanner's array or copied into
 * owned storage, and answers lookups on them. A list starts by borrowing through Add(pointer,
 * count); the string form of Add, and Assign through it, first copies every pair into fOwn and
 * keeps fItems pointing there. Names are read as single bytes and values as UTF-8, with entities
 * decoded in place on first access and UTF-16 forms cached per item. Between BeginSnatch and
 * EndSnatch every lookup marks its attribute, so EndSnatch can report the names nobody asked for,
 * and AsEnumDef keeps the last unmatched enum value for EnumError.
 */
#include "component/docx/xml/XpgAttributeList.h"

#include <stdexcept>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgReadXML.h"

// Shift-add-xor hash over the name bytes; an empty name returns the starting value unchanged.
uint32_t XpgHashC(std::string_view ABytes) {
    uint32_t h = 1315423911u;
    for (char c : ABytes)
        h ^= (h << 5) + static_cast<uint8_t>(c) + (h >> 2);
    return h;
}

// Even and odd byte positions go through different mixing steps; empty input returns the starting
// value.
uint32_t XpgHashD(std::string_view ABytes) {
    uint32_t h = 0xAAAAAAAAu;
    for (size_t i = 0; i < ABytes.size(); ++i) {
        const uint32_t b = static_cast<uint8_t>(ABytes[i]);
        if (i % 2 == 0)
            h ^= (h << 7) ^ (b * (h >> 3));
        else
            h ^= ~(((h << 11) + b) ^ (h >> 5));
    }
    return h;
}

namespace {

// Narrows each UTF-16 unit to one byte; a unit above 0xFF still yields its low byte but sets AOk
// to false. For u"w:val" the result is "w:val" with AOk true.
std::string Latin1Bytes(const UString& AText, bool& AOk) {
    std::string out;
    out.reserve(AText.size());
    AOk = true;
    for (char16_t c : AText) {
        if (c > 0xFF) AOk = false;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace

// Drops the borrowed array reference and the owned copies together, so a cleared list neither owns
// nor borrows.
void TXpgXMLAttributeList::Clear() {
    fCount = 0;
    fItems = nullptr;
    fOwn.clear();
    fBadEnumValue.clear();
}

TXpgXmlAttribute& TXpgXMLAttributeList::Item(int AIndex) {
    // Negative indexes and those at or past the count throw std::out_of_range, which every
    // accessor below inherits through Item.
    if (AIndex < 0 || AIndex >= fCount) throw std::out_of_range("attribute index");
    return fItems[AIndex];
}

const TXpgXmlAttribute& TXpgXMLAttributeList::Item(int AIndex) const {
    if (AIndex < 0 || AIndex >= fCount) throw std::out_of_range("attribute index");
    return fItems[AIndex];
}

// Borrows the caller's array without copying and frees any owned items, so the array must stay
// valid until MakeOwn copies it or the list is cleared.
void TXpgXMLAttributeList::Add(TXpgXmlAttribute* AAttributes, int ACount) {
    fOwn.clear();
    fItems = AAttributes;
    fCount = ACount;
}

// Pairs added as strings live in fOwn; a list that shared the scanner's array copies it first.
void TXpgXMLAttributeList::MakeOwn() {
    // Already owning and in step with fOwn: nothing to copy.
    if (fItems == fOwn.data() && fCount == static_cast<int>(fOwn.size())) return;
    std::vector<TXpgXmlAttribute> own;
    // The extra slot leaves room for the pair that Add is about to push.
    own.reserve(static_cast<size_t>(fCount) + 1);
    for (int i = 0; i < fCount; ++i) {
        TXpgXmlAttribute a;
        // Only name bytes, value bytes and Flag are copied; ValueBytes decodes entities in the
        // scanned buffer first, so the owned value is the decoded text.
        a.fName8 = std::string(NameBytes(i));
        a.fValue8 = std::string(ValueBytes(i));
        a.Flag = fItems[i].Flag;
        own.push_back(std::move(a));
    }
    fOwn = std::move(own);
    fItems = fOwn.data();
}

void TXpgXMLAttributeList::Add(const UString& AName, const UString& AValue) {
    MakeOwn();
    // Growing by 255 at a time avoids one reallocation per pair; a reallocation still moves the
    // items, so fItems is reset after the push and references from Item or GetAttributes taken
    // before an Add must not be kept.
    if (fOwn.size() == fOwn.capacity()) fOwn.reserve(fOwn.size() + 255);
    TXpgXmlAttribute a;
    bool ok = true;
    // The name is stored narrowed, but sAttr keeps the UTF-16 original with fHaveAttr set, so
    // GetAttributes returns the name as given while lookups compare the narrowed bytes.
    a.fName8 = Latin1Bytes(AName, ok);
    a.sAttr = AName;
    a.fHaveAttr = true;
    // Stored as UTF-8, matching how GetValues decodes values.
    a.fValue8 = ToUtf8(AValue);
    fOwn.push_back(std::move(a));
    fItems = fOwn.data();
    fCount = static_cast<int>(fOwn.size());
}

void TXpgXMLAttributeList::Assign(TXpgXmlAttribute* AAttributes, int ACount) {
    // A temporary list borrows the array so its accessors can decode each pair; the pairs are
    // appended after any items this list already has, not put in their place.
    TXpgXMLAttributeList source;
    source.Add(AAttributes, ACount);
    for (int i = 0; i < ACount; ++i)
        Add(source.GetAttributes(i), source.GetValues(i));
}

std::string_view TXpgXMLAttributeList::NameBytes(int AIndex) const {
    const TXpgXmlAttribute& a = Item(AIndex);
    // Scanned names are a span into the buffer; names added as strings have no span and use
    // fName8.
    return a.Attribute.pStart ? a.Attribute.View() : std::string_view(a.fName8);
}

std::string_view TXpgXMLAttributeList::ValueBytes(int AIndex) {
    TXpgXmlAttribute& a = Item(AIndex);
    if (!a.Value.pStart) return a.fValue8;
    // Decoding runs once per item because it rewrites the buffer: a second pass would turn
    // &amp;lt; into < instead of &lt;. For a&amp;b the span becomes a&b and pEnd moves back four
    // bytes.
    if (!a.fValueDecoded) {
        a.Value.pEnd = TXpgReadXML::DecodeEntitiesInPlace(a.Value.pStart, a.Value.pEnd);
        a.fValueDecoded = true;
    }
    return a.Value.View();
}

const UString& TXpgXMLAttributeList::GetAttributes(int AIndex) {
    TXpgXmlAttribute& a = Item(AIndex);
    if (!a.fHaveAttr) {
        a.sAttr.clear();
        // Each name byte widens to one UTF-16 unit of the same value, so names are read as Latin-1
        // while values are read as UTF-8.
        for (char c : NameBytes(AIndex))
            a.sAttr.push_back(static_cast<uint8_t>(c));
        a.fHaveAttr = true;
    }
    return a.sAttr;
}

const UString& TXpgXMLAttributeList::GetValues(int AIndex) {
    TXpgXmlAttribute& a = Item(AIndex);
    if (!a.fHaveVal) {
        a.sVal.clear();
        XpgAppendUtf8(a.sVal, ValueBytes(AIndex));
        a.fHaveVal = true;
    }
    return a.sVal;
}

// All four hashes read the same name bytes, so after ClearNamespace they hash the name without its
// prefix.
uint32_t TXpgXMLAttributeList::GetHashA(int AIndex) const {
    return XpgHashA(NameBytes(AIndex));
}
uint32_t TXpgXMLAttributeList::GetHashB(int AIndex) const {
    return XpgHashB(NameBytes(AIndex));
}
uint32_t TXpgXMLAttributeList::GetHashC(int AIndex) const {
    return XpgHashC(NameBytes(AIndex));
}
uint32_t TXpgXMLAttributeList::GetHashD(int AIndex) const {
    return XpgHashD(NameBytes(AIndex));
}

void TXpgXMLAttributeList::Mark(int AIndex) {
    // Marks only while snatching, so lookups outside BeginSnatch and EndSnatch leave Flag alone.
    if (fSnatching) Item(AIndex).Flag = 1;
}

int TXpgXMLAttributeList::IndexOf(std::string_view AName) {
    // Linear scan with an exact byte compare; with duplicate names the first one wins and only it
    // is marked.
    for (int i = 0; i < fCount; ++i) {
        if (NameBytes(i) == AName) {
            Mark(i);
            return i;
        }
    }
    return -1;
}

bool TXpgXMLAttributeList::Find(std::string_view AName, UString& AValue) {
    const int i = IndexOf(AName);
    if (i < 0) {
        // AValue is emptied on a miss so a caller never sees a value left from before.
        AValue.clear();
        return false;
    }
    // The value handed out is trimmed by XpgTrim, while the cached sVal keeps the untrimmed form.
    AValue = XpgTrim(GetValues(i));
    return true;
}

bool TXpgXMLAttributeList::Find(const UString& AName, UString& AValue) {
    bool ok = true;
    const std::string name = Latin1Bytes(AName, ok);
    // A name with a unit above 0xFF is reported as not found without scanning.
    if (!ok) {
        AValue.clear();
        return false;
    }
    return Find(std::string_view(name), AValue);
}

UString TXpgXMLAttributeList::AsString(std::string_view AName) {
    UString value;
    Find(AName, value);
    return value;
}

UString TXpgXMLAttributeList::AsStringDef(std::string_view AName, const UString& ADefault) {
    UString value;
    return Find(AName, value) ? value : ADefault;
}

int32_t TXpgXMLAttributeList::AsIntegerDef(std::string_view AName, int32_t ADefault) {
    UString value;
    if (!Find(AName, value)) return ADefault;
    // unbounded maps to the largest int32_t, 2147483647; any other text goes to XpgStrToIntDef
    // with the same default.
    if (value == u"unbounded") return 2147483647;
    return XpgStrToIntDef(value, ADefault);
}

bool TXpgXMLAttributeList::AsBoolDef(std::string_view AName, bool ADefault) {
    UString value;
    if (!Find(AName, value)) return ADefault;
    // Case-insensitive: TRUE and False are read, but 1, 0 or on give ADefault.
    const UString lower = AsciiLowerCase(value);
    if (lower == u"true") return true;
    if (lower == u"false") return false;
    return ADefault;
}

int TXpgXMLAttributeList::AsEnumDef(std::string_view AName, std::span<const std::u16string_view> AEnums,
                                    int ADefault) {
    UString value;
    if (!Find(AName, value)) return ADefault;
    // Returns the position of the first exact, case-sensitive match; with AEnums {u"left",
    // u"right"} and value right the result is 1.
    for (size_t i = 0; i < AEnums.size(); ++i) {
        if (AEnums[i] == value) {
            if (fSnatching) fBadEnumValue.clear();
            return static_cast<int>(i);
        }
    }
    // While snatching, an unmatched value is saved for EnumError and a match clears it; a missing
    // attribute leaves the saved value as it was.
    if (fSnatching) fBadEnumValue = value;
    return ADefault;
}

int TXpgXMLAttributeList::AsEnumDef(std::string_view AName, std::initializer_list<std::u16string_view> AEnums,
                                    int ADefault) {
    // The initializer list's storage lives until this call returns, which covers every use of the
    // span built from it.
    return AsEnumDef(AName, std::span<const std::u16string_view>(AEnums.begin(), AEnums.size()), ADefault);
}

UString TXpgXMLAttributeList::AsXmlText2(int AIndex) {
    return GetAttributes(AIndex) + u"=\"" + GetValues(AIndex) + u"\"";
}

UString TXpgXMLAttributeList::AsXmlText() {
    UString out;
    for (int i = 0; i < fCount; ++i) {
        // Pairs are joined by one space, and each value goes inside double quotes in its decoded
        // form.
        if (i > 0) out += u' ';
        out += AsXmlText2(i);
    }
    return XpgTrim(out);
}

void TXpgXMLAttributeList::ClearNamespace() {
    for (int i = 0; i < fCount; ++i) {
        TXpgXmlAttribute& a = fItems[i];
        const std::string_view name = NameBytes(i);
        // The search starts at index 1, so a colon in first place is not taken as a prefix end;
        // w:val becomes val by moving pStart two bytes or erasing two bytes from fName8.
        const size_t colon = name.find(':', 1);
        if (colon == std::string_view::npos) continue;
        if (a.Attribute.pStart)
            a.Attribute.pStart += colon + 1;
        else
            a.fName8.erase(0, colon + 1);
        // The cached UTF-16 name still holds the prefix, so it is marked stale for GetAttributes
        // to rebuild.
        a.fHaveAttr = false;
    }
}

void TXpgXMLAttributeList::CollectPrefixed(std::string_view APrefix, std::vector<UString>& AList) {
    for (int i = 0; i < fCount; ++i) {
        const std::string_view name = NameBytes(i);
        // The prefix is the text before the first colon, or the whole name without one, and it
        // matches when it starts with APrefix: xml matches xmlns:w, xml:space and a bare xmlns,
        // and an empty APrefix matches every name.
        const std::string_view prefix = name.substr(0, name.find(':'));
        if (prefix.substr(0, APrefix.size()) != APrefix) continue;
        Mark(i);
        // Entries are name=value without quotes; each collected attribute is marked so EndSnatch
        // does not report it.
        AList.push_back(GetAttributes(i) + u"=" + GetValues(i));
    }
}

void TXpgXMLAttributeList::BeginSnatch() {
    // Call before the element's lookups; every Flag is reset so only lookups made after this
    // count.
    fSnatching = true;
    for (int i = 0; i < fCount; ++i)
        fItems[i].Flag = 0;
}

void TXpgXMLAttributeList::EndSnatch(std::vector<UString>& ABadAttributes) {
    fSnatching = false;
    // Each attribute not looked up since BeginSnatch is appended by name; ABadAttributes is not
    // cleared first.
    for (int i = 0; i < fCount; ++i)
        if (fItems[i].Flag == 0) ABadAttributes.push_back(GetAttributes(i));
}

UString TXpgXMLAttributeList::EnumError() {
    // Hands over the saved value and leaves it empty, so a second call returns an empty string.
    UString value = std::move(fBadEnumValue);
    fBadEnumValue.clear();
    return value;
}
