#include "component/docx/xml/XpgReadXML.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgConvert.h"

namespace {

enum : uint8_t {
    kWhite = 1,    // tab, line feed, carriage return, space
    kNameStop = 2, // ends an element or attribute name
    kBreak = 4,    // carriage return or line feed
};

constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> c{};
    for (unsigned char w : {'\t', '\n', '\r', ' '})
        c[w] |= kWhite | kNameStop;
    for (unsigned char s : {'>', '/', '?', '=', '\0'})
        c[s] |= kNameStop;
    c['\r'] |= kBreak;
    c['\n'] |= kBreak;
    return c;
}
constexpr std::array<uint8_t, 256> kClass = MakeClasses();

inline bool Is(char c, uint8_t AClass) {
    return (kClass[static_cast<uint8_t>(c)] & AClass) != 0;
}

inline char* FindByte(char* p, char* end, char c) {
    void* hit = std::memchr(p, c, static_cast<size_t>(end - p));
    return hit ? static_cast<char*>(hit) : end;
}

inline bool StartsWith(const char* p, const char* end, std::string_view s) {
    return static_cast<size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

char* FindSeq(char* p, char* end, std::string_view s) {
    if (p >= end) return nullptr;
    auto it = std::search(p, end, s.begin(), s.end());
    return it == end ? nullptr : it;
}

// The character of a reference name ("amp", "#160", "#x2019"); 0 when not one we decode.
char32_t EntityChar(std::string_view AName) {
    if (AName == "lt") return '<';
    if (AName == "gt") return '>';
    if (AName == "amp") return '&';
    if (AName == "apos") return '\'';
    if (AName == "quot") return '"';
    if (AName.size() < 2 || AName[0] != '#') return 0;
    const bool hex = AName[1] == 'x' || AName[1] == 'X';
    const std::string_view digits = AName.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char32_t cp = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) return 0;
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
        if (cp > 0x10FFFF) return 0;
    }
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return cp;
}

inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// In HTML a "<" opens markup only before a letter, "/" and a letter, "!" or "?"; otherwise it is text.
// The zero byte at the end of the buffer keeps p[1] and p[2] readable.
inline bool OpensHtmlMarkup(const char* p) {
    return IsAsciiLetter(p[1]) || p[1] == '!' || p[1] == '?' || (p[1] == '/' && IsAsciiLetter(p[2]));
}

// Elements whose content is raw text up to their own end tag.
bool IsRawTextElement(std::string_view AName) {
    return SameIgnoringAsciiCase(AName, std::string_view("script")) ||
           SameIgnoringAsciiCase(AName, std::string_view("style"));
}

// Moves [AFrom, AEnd) down to AOut (never after AFrom); returns the end of the moved bytes.
char* MoveDown(char* AOut, const char* AFrom, const char* AEnd) {
    const auto n = static_cast<size_t>(AEnd - AFrom);
    std::memmove(AOut, AFrom, n);
    return AOut + n;
}

// Longest reference we decode: "&#x10FFFF;" with a few leading zeros.
constexpr ptrdiff_t kMaxReference = 12;

} // namespace

TXpgReadXML::TXpgReadXML() : fAttributes(255) {}

TXpgReadXML::~TXpgReadXML() = default;

void TXpgReadXML::Clear() {
    fAborted = false;
}

void TXpgReadXML::LoadFromStream(TXpgStream& AStream) {
    TakeBuffer(XpgReadBuffer(AStream, kMaxBytes), false);
}

void TXpgReadXML::LoadFromStreamHtml(TXpgStream& AStream) {
    TakeBuffer(XpgReadBuffer(AStream, kMaxBytes), true);
}

void TXpgReadXML::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}

void TXpgReadXML::LoadFromBytes(std::string_view ABytes) {
    TakeBuffer(TXpgBuffer::Copy(ABytes), false);
}

void TXpgReadXML::LoadFromBytesHtml(std::string_view ABytes) {
    TakeBuffer(TXpgBuffer::Copy(ABytes), true);
}

void TXpgReadXML::LoadFromBuffer(TXpgBuffer ABytes) {
    TakeBuffer(Bounded(std::move(ABytes)), false);
}

void TXpgReadXML::LoadFromBufferHtml(TXpgBuffer ABytes) {
    TakeBuffer(Bounded(std::move(ABytes)), true);
}

TXpgBuffer TXpgReadXML::Bounded(TXpgBuffer ABytes) {
    if (ABytes.Size() > kMaxBytes)
        throw Exception("Stream is larger than " + std::to_string(kMaxBytes) + " bytes");
    return ABytes;
}

void TXpgReadXML::TakeBuffer(TXpgBuffer ABytes, bool AHtml) {
    fBuffer = std::move(ABytes);
    struct Release {
        TXpgReadXML& r;
        ~Release() {
            // The event state's views die here; so does the attribute list's view of the array. The
            // bytes die too, unless EndScan took them.
            r.fAttrList.Clear();
            r.fAttrCount = 0;
            r.EndScan(r.fBuffer);
            r.fBuffer = TXpgBuffer();
            r.fNamespace = r.fTag = r.fText = r.fComment = TXpgXMLString();
            r.fHasText = r.fHasNamespace = false;
            r.fDepth = 0;
        }
    } release{*this};
    fAborted = false;
    BeginScan();
    Scan(AHtml);
}

void TXpgReadXML::Scan(bool AHtml) {
    char* p = fBuffer.Data();
    fEnd = p + fBuffer.Size(); // the buffer keeps a zero byte at fEnd: the sentinel of the name loops
    fCursor = fRowPos = p;
    fRowCount = 0;
    fRowsAheadEnd = nullptr;
    fDepth = 0;
    fAttrCount = 0;
    fHtml = AHtml;
    if (fEnd - p < 3) return;
    if (AHtml) {
        p = TrailingTextAt(p); // text before the first tag, or a file of text alone
    } else {
        p = FindByte(p, fEnd, '<');
        if (p == fEnd) throw Exception("Syntax error in XML: can not find \"<\"");
    }
    while (p < fEnd && !fAborted) {
        fCursor = p;
        if (p[1] == '!')
            p = ScanMarkupDeclaration(p, AHtml);
        else
            p = ScanTag(p, AHtml);
    }
}

// "<!--", "<![CDATA[", "<!DOCTYPE": none of them is an element; returns the next "<" (or the end).
char* TXpgReadXML::ScanMarkupDeclaration(char* p, bool AHtml) {
    const bool comment = StartsWith(p, fEnd, "<!--");
    if (AHtml) {
        // Lenient: a comment ends at "-->" or at the first ">"; everything else is a comment too.
        char* gt = FindByte(p + 2, fEnd, '>');
        char* dashes = comment ? FindSeq(p + 3, fEnd, "-->") : nullptr;
        char* close = (dashes && dashes + 2 < gt) ? dashes + 2 : gt;
        char* start = comment ? p + 4 : p + 2;
        char* stop = close;
        while (stop > start && stop[-1] == '-')
            --stop;
        fComment = {start, std::max(start, stop)};
        Comment();
        return close >= fEnd || fAborted ? fEnd : TrailingTextAt(close + 1);
    }
    if (comment) {
        char* close = FindSeq(p + 3, fEnd, "-->");
        if (!close) return fEnd;
        fComment = {p + 4, std::max(p + 4, close)};
        if (!fComment.Empty()) Comment();
        return FindByte(close + 3, fEnd, '<');
    }
    if (StartsWith(p, fEnd, "<![CDATA[")) {
        // Outside an element's text a CDATA section belongs to nothing.
        char* close = FindSeq(p + 9, fEnd, "]]>");
        return close ? FindByte(close + 3, fEnd, '<') : fEnd;
    }
    // A document type declaration (with its internal subset) is skipped whole and never expanded.
    int brackets = 0;
    char* q = p + 2;
    while (q < fEnd) {
        const char c = *q;
        if (c == '"' || c == '\'') {
            q = FindByte(q + 1, fEnd, c);
            if (q < fEnd) ++q;
        } else if (c == '[') {
            ++brackets, ++q;
        } else if (c == ']') {
            brackets = std::max(0, brackets - 1), ++q;
        } else if (c == '<' && StartsWith(q, fEnd, "<!--")) {
            char* close = FindSeq(q + 4, fEnd, "-->");
            q = close ? close + 3 : fEnd;
        } else if (c == '>' && brackets == 0) {
            return FindByte(q + 1, fEnd, '<');
        } else {
            ++q;
        }
    }
    return fEnd;
}

char* TXpgReadXML::ScanTag(char* p, bool AHtml) {
    char* q = p + 1;
    const bool isEnd = *q == '/';
    if (isEnd) ++q;
    while (q < fEnd && Is(*q, kWhite))
        ++q;
    bool question = false;
    bool empty = false;
    if (q < fEnd && *q == '?') question = true, ++q;
    char* nameStart = q;
    while (!Is(*q, kNameStop))
        ++q; // the zero byte at fEnd stops it
    char* nameEnd = q;
    fAttrCount = 0;
    q = ScanAttributes(q, AHtml, empty, question);
    if (q >= fEnd) return fEnd; // a tag cut off by the end is dropped
    char* afterTag = q + 1;
    if (nameStart == nameEnd) return FindByte(afterTag, fEnd, '<'); // "<>" or "< >": no element
    SplitName(nameStart, nameEnd);
    if (question) {
        Declaration();
        fAttrCount = 0;
        return AHtml ? TrailingTextAt(afterTag) : FindByte(afterTag, fEnd, '<');
    }
    if (isEnd) {
        FireEndTag();
        return AHtml && !fAborted ? TrailingTextAt(afterTag) : FindByte(afterTag, fEnd, '<');
    }
    if (empty) return ScanEmptyElement(afterTag, AHtml);
    const bool raw = AHtml && IsRawTextElement(fTag.View());
    char* next = raw ? GatherRawText(afterTag) : GatherText(afterTag, AHtml);
    FireBeginTag();
    return next;
}

// "<name/>" holds nothing: the text after it belongs to the parent, as the text after an end tag does
// (pretty-printed markup puts its indentation there).
char* TXpgReadXML::ScanEmptyElement(char* AAfterTag, bool AHtml) {
    fHasText = false;
    FireBeginTag();
    if (fAborted) return fEnd;
    FireEndTag();
    if (fAborted) return fEnd;
    return AHtml ? TrailingTextAt(AAfterTag) : FindByte(AAfterTag, fEnd, '<');
}

char* TXpgReadXML::ScanAttributes(char* q, bool AHtml, bool& AEmpty, bool& AQuestion, bool ARecord) {
    for (;;) {
        while (q < fEnd && Is(*q, kWhite))
            ++q;
        if (q >= fEnd) return fEnd;
        const char c = *q;
        if (c == '>') return q;
        if (c == '/' || c == '?') {
            (c == '/' ? AEmpty : AQuestion) = true;
            ++q;
            continue;
        }
        char* nameStart = q;
        while (!Is(*q, kNameStop))
            ++q;
        char* nameEnd = q;
        while (q < fEnd && Is(*q, kWhite))
            ++q;
        if (q >= fEnd) return fEnd;
        if (*q != '=') {
            if (nameEnd == nameStart) ++q; // a stray byte: step over it
            continue;                      // a name without "=" is not recorded
        }
        ++q;
        while (q < fEnd && Is(*q, kWhite))
            ++q;
        if (q >= fEnd) return fEnd;
        const char quote = *q;
        char* valueStart;
        char* valueEnd;
        if (quote == '"' || quote == '\'') {
            valueStart = q + 1;
            valueEnd = FindByte(valueStart, fEnd, quote);
            if (valueEnd >= fEnd) return fEnd;
            q = valueEnd + 1;
        } else if (AHtml) {
            valueStart = q;
            while (q < fEnd && !Is(*q, kWhite) && *q != '>')
                ++q;
            valueEnd = q;
        } else {
            continue; // unquoted values are not XML: not recorded
        }
        if (ARecord && nameEnd > nameStart) AddAttribute(nameStart, nameEnd, valueStart, valueEnd);
    }
}

void TXpgReadXML::AddAttribute(char* ANameStart, char* ANameEnd, char* AValueStart, char* AValueEnd) {
    if (fAttrCount >= kMaxAttributes) [[unlikely]]
        RaiseAttributes();
    if (fAttrCount == static_cast<int>(fAttributes.size())) [[unlikely]]
        fAttributes.resize(fAttributes.size() + 255);
    TXpgXmlAttribute& a = fAttributes[static_cast<size_t>(fAttrCount++)];
    a.Attribute = {ANameStart, ANameEnd};
    a.Value = {AValueStart, AValueEnd};
    a.Flag = 0;
    a.fHaveAttr = a.fHaveVal = a.fValueDecoded = false;
}

char* TXpgReadXML::GatherText(char* p, bool AHtml) {
    if (AHtml && !fHtmlRawMode)
        while (p < fEnd && Is(*p, kBreak))
            ++p;
    char* lt = AHtml ? NextHtmlMarkup(p) : FindByte(p, fEnd, '<');
    if (!AHtml && lt < fEnd && InterruptsText(lt)) [[unlikely]]
        return GatherMixedText(p, lt);
    fText = {p, lt};
    fHasText = lt > p;
    fTextDecoded = false;
    return lt;
}

char* TXpgReadXML::NextHtmlMarkup(char* p) const {
    for (p = FindByte(p, fEnd, '<'); p < fEnd && !OpensHtmlMarkup(p); p = FindByte(p + 1, fEnd, '<')) {
    }
    return p;
}

char* TXpgReadXML::TrailingTextAt(char* p) {
    char* next = GatherText(p, true);
    if (fHasText) TrailingText();
    return fAborted ? fEnd : next;
}

// The content of a script or style element: everything up to its own end tag (any case), or to the end.
char* TXpgReadXML::GatherRawText(char* p) {
    const std::string_view name = fTag.View();
    char* end = FindByte(p, fEnd, '<');
    while (end < fEnd) {
        const char* after = end + 2 + name.size();
        if (end[1] == '/' && after <= fEnd &&
            SameIgnoringAsciiCase(std::string_view(end + 2, name.size()), name) &&
            (after == fEnd || Is(*after, kNameStop)))
            break;
        end = FindByte(end + 1, fEnd, '<');
    }
    fText = {p, end};
    fHasText = end > p;
    fTextDecoded = false;
    return end;
}

bool TXpgReadXML::InterruptsText(const char* ALt) const {
    return ALt[1] == '?' || StartsWith(ALt, fEnd, "<!--") || StartsWith(ALt, fEnd, "<![CDATA[");
}

// Text interrupted by comments, CDATA sections or processing instructions: the pieces are joined in place
// (the joined text is never longer than the bytes it came from), the plain pieces entity-decoded (when
// on), CDATA kept as written. A processing instruction ends where it would as a tag of its own, its
// attributes read as leniently. The line feeds of the bytes are counted before they are joined over.
char* TXpgReadXML::GatherMixedText(char* p, char* ATextEnd) {
    Row(); // up to the element's tag
    int rows = static_cast<int>(std::count(fCursor, static_cast<const char*>(p), '\n'));
    char* const start = p;
    char* out = p;
    char* lt = ATextEnd;
    for (;;) {
        char* after = lt; // past the markup at lt, when the text goes on after it
        const char* raw = nullptr;
        const char* rawEnd = nullptr;
        bool goesOn = true;
        if (lt >= fEnd) {
            goesOn = false;
        } else if (StartsWith(lt, fEnd, "<!--")) {
            char* close = FindSeq(lt + 4, fEnd, "-->");
            after = close ? close + 3 : fEnd;
        } else if (StartsWith(lt, fEnd, "<![CDATA[")) {
            char* close = FindSeq(lt + 9, fEnd, "]]>");
            raw = lt + 9;
            rawEnd = close ? close : fEnd;
            after = close ? close + 3 : fEnd;
        } else if (lt[1] == '?') {
            bool empty = false, question = true;
            char* gt = ScanAttributes(lt + 2, false, empty, question, false);
            after = gt < fEnd ? gt + 1 : fEnd;
        } else {
            goesOn = false;
        }
        rows += static_cast<int>(std::count(p, after, '\n'));
        out = MoveDown(out, p, fDecodeEnteties ? DecodeEntitiesInPlace(p, lt) : lt);
        if (raw) out = MoveDown(out, raw, rawEnd);
        if (!goesOn) break;
        p = after;
        lt = FindByte(p, fEnd, '<');
    }
    fText = {start, out};
    fHasText = out > start;
    fTextDecoded = true;
    fRowsAhead = rows;
    fRowsAheadEnd = lt;
    return lt;
}

void TXpgReadXML::SplitName(char* AStart, char* AEnd) {
    char* colon = AEnd;
    for (char* c = AEnd; c > AStart;)
        if (*--c == ':') {
            colon = c;
            break;
        }
    if (colon < AEnd) {
        fNamespace = {AStart, colon};
        fTag = {colon + 1, AEnd};
        fHasNamespace = true;
    } else {
        fNamespace = {AStart, AStart};
        fTag = {AStart, AEnd};
        fHasNamespace = false;
    }
}

void TXpgReadXML::RaiseAttributes() const {
    const std::string limit = std::to_string(kMaxAttributes);
    throw Exception(fHtml ? "The HTML file has a tag with more than " + limit + " attributes and can not be read."
                          : "XML error: more than " + limit + " attributes in one tag");
}

void TXpgReadXML::RaiseDepth() const {
    throw Exception("XML error: elements are nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

void TXpgReadXML::FireBeginTag() {
    // HTML leaves many elements unclosed: its tree builder bounds the nesting itself.
    if (!fHtml) {
        if (fDepth >= kMaxDepth) [[unlikely]]
            RaiseDepth();
        ++fDepth;
    }
    fAttrList.Add(fAttributes.data(), fAttrCount);
    BeginTag();
    fAttrCount = 0;
}

void TXpgReadXML::FireEndTag() {
    if (!fHtml) {
        if (fDepth == 0) return; // nothing open: a stray end tag is ignored
        --fDepth;
    }
    fHasText = false;
    fAttrList.Add(fAttributes.data(), 0);
    EndTag();
}

void TXpgReadXML::Declaration() {
    if (!CmpTag(std::string_view("xml"))) return;
    for (int i = 0; i < fAttrCount; ++i) {
        const TXpgXmlAttribute& a = fAttributes[static_cast<size_t>(i)];
        if (a.Attribute.View() != "encoding") continue;
        const std::string_view value = a.Value.View();
        if (!SameIgnoringAsciiCase(XpgLatin1ToString(value), u"utf-8"))
            throw Exception(u"Unsupported encoding of xml: \"" + XpgLatin1ToString(value) +
                            u"\". Must be utf-8");
        return;
    }
}

UString TXpgReadXML::FindAttribute(std::string_view AAttr) const {
    for (int i = 0; i < fAttrCount; ++i) {
        const TXpgXmlAttribute& a = fAttributes[static_cast<size_t>(i)];
        if (a.Attribute.View() == AAttr) return XpgLatin1ToString(a.Value.View());
    }
    return {};
}

std::string_view TXpgReadXML::QNameBytes() const {
    if (!fHasNamespace) return fTag.View();
    return {fNamespace.pStart, static_cast<size_t>(fTag.pEnd - fNamespace.pStart)};
}

UString TXpgReadXML::QName() const {
    return XpgLatin1ToString(QNameBytes());
}
UString TXpgReadXML::Tag() const {
    return XpgLatin1ToString(fTag.View());
}
UString TXpgReadXML::Namespace() const {
    return XpgLatin1ToString(fNamespace.View());
}

bool TXpgReadXML::CmpTag(UStringView AName) const {
    const std::string_view tag = fTag.View();
    if (tag.size() != AName.size()) return false;
    for (size_t i = 0; i < tag.size(); ++i)
        if (static_cast<uint8_t>(tag[i]) != (AName[i] & 0xFF)) return false;
    return true;
}

void TXpgReadXML::ClearNamespace() {
    fNamespace = {fTag.pStart, fTag.pStart};
    fHasNamespace = false;
}

std::string_view TXpgReadXML::TextBytes() {
    if (!fHasText) return {};
    if (!fTextDecoded && fDecodeEnteties) fText.pEnd = DecodeEntitiesInPlace(fText.pStart, fText.pEnd);
    fTextDecoded = true;
    return fText.View();
}

UString TXpgReadXML::Text() {
    const std::string_view bytes = TextBytes();
    if (!fDecodeUTF8) return XpgLatin1ToString(bytes);
    UString out;
    XpgAppendUtf8(out, bytes);
    return out;
}

UString TXpgReadXML::CommentText() const {
    UString out;
    XpgAppendUtf8(out, fComment.View());
    return out;
}

UString TXpgReadXML::DecodeXMLString(TXpgXMLString AStretch) const {
    if (fDecodeEnteties) AStretch.pEnd = DecodeEntitiesInPlace(AStretch.pStart, AStretch.pEnd);
    if (!fDecodeUTF8) return XpgLatin1ToString(AStretch.View());
    UString out;
    XpgAppendUtf8(out, AStretch.View());
    return out;
}

size_t TXpgReadXML::LowerCaseXMLString(TXpgXMLString AStretch) {
    for (char* c = AStretch.pStart; c < AStretch.pEnd; ++c)
        *c = AsciiLower(*c);
    return AStretch.Length();
}

char* TXpgReadXML::DecodeEntitiesInPlace(char* AStart, char* AEnd) {
    char* in = FindByte(AStart, AEnd, '&');
    char* out = in;
    while (in < AEnd) {
        if (*in != '&') {
            *out++ = *in++;
            continue;
        }
        char* semi = nullptr;
        for (char* s = in + 1; s < AEnd && s - in <= kMaxReference; ++s) {
            if (*s == ';') {
                semi = s;
                break;
            }
            if (*s == '&' || Is(*s, kWhite)) break;
        }
        const char32_t cp = semi ? EntityChar({in + 1, static_cast<size_t>(semi - in - 1)}) : 0;
        if (cp == 0) {
            *out++ = *in++; // not a reference we know: kept as written
            continue;
        }
        out = XpgPutUtf8(out, cp);
        in = semi + 1;
    }
    return out;
}

int TXpgReadXML::Row() {
    if (fRowsAheadEnd && fCursor >= fRowsAheadEnd) {
        fRowCount += fRowsAhead;
        fRowPos = fRowsAheadEnd;
        fRowsAheadEnd = nullptr;
    }
    if (fCursor > fRowPos) {
        fRowCount += static_cast<int>(std::count(fRowPos, fCursor, '\n'));
        fRowPos = fCursor;
    }
    return fRowCount;
}

uint32_t TXpgReadXML::QNameHashA() const {
    return XpgHashA(QNameBytes());
}
uint32_t TXpgReadXML::QNameHashB() const {
    return XpgHashB(QNameBytes());
}
uint32_t TXpgReadXML::QNameHashC() const {
    return XpgHashC(QNameBytes());
}
uint32_t TXpgReadXML::QNameHashD() const {
    return XpgHashD(QNameBytes());
}

uint32_t TXpgReadXML::NameHashA(std::string_view ANamespace) const {
    return XpgHashA(ANamespace) + XpgHashA(fTag.View());
}
