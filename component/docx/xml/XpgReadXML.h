// Event-driven XML (and lenient HTML) scanner over one in-memory buffer.
//
// The whole stream is read into one buffer owned by the scanner, with a terminating zero byte after
// the data (a part inflated from a package is handed over as it is: LoadFromBuffer). Element names,
// prefixes, texts and attribute stretches handed to the events are views into that buffer: the event
// state is valid only while the event runs (the next tag overwrites it), the bytes until the end of
// the load, when the buffer is freed unless a subclass takes it in EndScan (the binding does, so its
// texts can stay views). Strings are made only when a handler asks.
//
// Markup handled:                       | what the scanner does
//   <name a="v" b='v'> text             | BeginTag; the text up to the next tag belongs to it
//   <name/>                             | BeginTag then EndTag; the text after it is the parent's
//   </name>                             | EndTag (ignored when no element is open)
//   <?xml encoding="..."?>              | Declaration: anything but UTF-8 raises
//   <?target ...?> inside text          | skipped, the text around it kept as the element's text
//   <!-- comment -->                    | Comment (inside an element's text: skipped, text kept)
//   <![CDATA[ raw ]]>                   | raw text, joined to the element's text
//   <!DOCTYPE ... [ ... ]>              | skipped whole, never expanded
// HTML scanning is lenient: a "<" that opens no markup is text; script and style contents are raw text
// up to their own end tag; a comment ends at "-->" or the first ">"; attribute values may be unquoted;
// the text after an end tag, an empty-element tag, a comment, a declaration or a processing instruction
// (and before the first tag) is raised as TrailingText; nesting is not counted (the tree builder bounds it).
// Invariants: every read is bounded by the end of the data; nesting deeper than kMaxDepth raises;
// entity decoding and the joining of a text around comments, CDATA sections and processing instructions
// write in place and never grow a text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/xml/XpgAttributeList.h"
#include "component/docx/xml/XpgStream.h"

class TXpgReadXML {
public:
    static constexpr int kMaxDepth = 1000;
    static constexpr int kMaxAttributes = 65535;         // in one tag
    static constexpr uint64_t kMaxBytes = 2048ull << 20; // one stream read into the buffer

    TXpgReadXML();
    virtual ~TXpgReadXML();
    TXpgReadXML(const TXpgReadXML&) = delete;
    TXpgReadXML& operator=(const TXpgReadXML&) = delete;

    // ---- loading ----
    virtual void Clear();
    virtual void LoadFromStream(TXpgStream& AStream);
    virtual void LoadFromStreamHtml(TXpgStream& AStream);
    void LoadFromFile(const std::string& AFilename);
    // Scans a copy of the bytes (the same as a memory stream holding them).
    void LoadFromBytes(std::string_view ABytes);
    void LoadFromBytesHtml(std::string_view ABytes);
    // Scans the bytes in place: entity references are decoded inside the buffer.
    void LoadFromBuffer(TXpgBuffer ABytes);
    void LoadFromBufferHtml(TXpgBuffer ABytes);
    // Stops the scan after the current event.
    void Abort() { fAborted = true; }
    bool Aborted() const { return fAborted; }

    // ---- the current element (valid during an event) ----
    // "prefix:local" when a prefix is present (and not cleared), else the local name.
    UString QName() const;
    UString Tag() const;       // local name
    UString Namespace() const; // prefix, empty when none
    std::string_view QNameBytes() const;
    std::string_view TagBytes() const { return fTag.View(); }
    std::string_view NamespaceBytes() const { return fNamespace.View(); }
    bool HasNamespace() const { return fHasNamespace; }
    // The local name equals AName byte for byte.
    bool CmpTag(std::string_view AName) const { return fTag.View() == AName; }
    bool CmpTag(UStringView AName) const;
    // The local name starts with "c" / "v".
    bool QNameIsC() const { return !fTag.View().empty() && fTag.View().front() == 'c'; }
    bool QNameIsV() const { return !fTag.View().empty() && fTag.View().front() == 'v'; }
    // The qualified name as bytes, at most 255 of them; the first byte of the local name.
    std::string QNameP() const { return std::string(QNameBytes().substr(0, 255)); }
    std::string QNameT() const { return std::string(fTag.View().substr(0, 1)); }
    // Makes the current prefix empty (the dispatcher strips prefixes this way).
    void ClearNamespace();

    // Text after the current start tag: entities decoded (when on) and UTF-8 decoded (when on).
    // Decoding happens in place once; later calls give the same text.
    UString Text();
    // The same text as bytes (UTF-8 when the document is), no allocation.
    std::string_view TextBytes();
    bool HasText() const { return fHasText; }
    UString CommentText() const;
    std::string_view CommentBytes() const { return fComment.View(); }
    // Raw value of the first attribute named exactly AAttr (prefix included); for the declaration.
    UString FindAttribute(std::string_view AAttr) const;

    // Rows counted from 0 (line feeds before the current construct); Col is always 0.
    int Row();
    int Col() const { return 0; }
    // Number of elements open around the current event (1 inside the document element's BeginTag).
    int Depth() const { return fDepth; }

    // Hashes of the qualified name: prefix bytes, 58 for the colon when a prefix is present, local name.
    uint32_t QNameHashA() const;
    uint32_t QNameHashB() const;
    uint32_t QNameHashC() const;
    uint32_t QNameHashD() const;
    // Byte sum of ANamespace (e.g. "a:") plus the local name, whatever prefix the element has.
    uint32_t NameHashA(std::string_view ANamespace) const;

    TXpgXMLAttributeList& AttrList() { return fAttrList; }

    // The string of a stretch: entities decoded in place when entity decoding is on, then UTF-8.
    UString DecodeXMLString(TXpgXMLString AStretch) const;
    // ASCII capitals to small letters in place; returns the length.
    static size_t LowerCaseXMLString(TXpgXMLString AStretch);
    // Decodes the five predefined entities and numeric character references in place; returns
    // the new end. Unknown references and a "&" without ";" stay as written.
    static char* DecodeEntitiesInPlace(char* AStart, char* AEnd);

    // ---- options ----
    bool PreserveSpaces() const { return fPreserveSpaces; }
    void SetPreserveSpaces(bool AValue) { fPreserveSpaces = AValue; }
    bool IncludeNamespace() const { return fIncludeNamespace; }
    void SetIncludeNamespace(bool AValue) { fIncludeNamespace = AValue; }
    bool HtmlRawMode() const { return fHtmlRawMode; }
    void SetHtmlRawMode(bool AValue) { fHtmlRawMode = AValue; }
    bool DecodeEnteties() const { return fDecodeEnteties; }
    void SetDecodeEnteties(bool AValue) { fDecodeEnteties = AValue; }
    bool DecodeUTF8() const { return fDecodeUTF8; }
    void SetDecodeUTF8(bool AValue) { fDecodeUTF8 = AValue; }

protected:
    // Checks the declared encoding of "<?xml ...?>".
    virtual void Declaration();
    // The start of every load, once the buffer is in place.
    virtual void BeginScan() {}
    // The end of every load (also one that raised): the buffer is freed afterwards, unless this
    // takes it. Views into it stay valid as long as it is held.
    virtual void EndScan(TXpgBuffer& /*ABuffer*/) {}
    // The bytes being scanned; texts and attribute values of the events lie inside them (a text joined
    // around comments, CDATA sections or processing instructions is joined in place).
    std::string_view ScannedBytes() const { return fBuffer.View(); }
    virtual void BeginTag() {}
    virtual void EndTag() {}
    virtual void Comment() {}
    // HTML scanning: text that follows an end tag, an empty-element tag, a comment, a declaration or a
    // processing instruction, or that comes before the first tag; Text() and TextBytes() give it during the
    // event.
    virtual void TrailingText() {}

private:
    void Scan(bool AHtml);
    void TakeBuffer(TXpgBuffer ABytes, bool AHtml);
    // Raises for more than kMaxBytes.
    static TXpgBuffer Bounded(TXpgBuffer ABytes);
    char* ScanMarkupDeclaration(char* p, bool AHtml);
    char* ScanTag(char* p, bool AHtml);
    // Reads a tag's attributes up to its ">" (returned; the end when the tag is cut off), recording them
    // when ARecord.
    char* ScanAttributes(char* p, bool AHtml, bool& AEmpty, bool& AQuestion, bool ARecord = true);
    char* ScanEmptyElement(char* AAfterTag, bool AHtml);
    char* GatherText(char* p, bool AHtml);
    // A comment, CDATA section or processing instruction at ALt (a "<"), which an element's text goes on
    // after.
    bool InterruptsText(const char* ALt) const;
    char* GatherMixedText(char* p, char* ATextEnd);
    char* GatherRawText(char* p);
    char* NextHtmlMarkup(char* p) const;
    // Gathers the text at p and raises TrailingText when there is some; returns the next markup.
    char* TrailingTextAt(char* p);
    void AddAttribute(char* ANameStart, char* ANameEnd, char* AValueStart, char* AValueEnd);
    void FireBeginTag();
    void FireEndTag();
    void SplitName(char* AStart, char* AEnd);
    [[noreturn]] void RaiseDepth() const;
    [[noreturn]] void RaiseAttributes() const;

    TXpgBuffer fBuffer;   // the data plus a terminating zero
    char* fEnd = nullptr; // one past the data
    bool fAborted = false;
    TXpgXMLString fNamespace;
    bool fHasNamespace = false;
    TXpgXMLString fTag;
    std::vector<TXpgXmlAttribute> fAttributes;
    int fAttrCount = 0;
    TXpgXMLString fText;
    bool fHasText = false;
    bool fTextDecoded = false;
    TXpgXMLString fComment;
    const char* fCursor = nullptr; // start of the current construct
    const char* fRowPos = nullptr; // line feeds are counted up to here
    int fRowCount = 0;
    // A text joined in place: the line feeds its bytes held up to fRowsAheadEnd, counted from the element's
    // tag before the join wrote over them; Row() adds them once the scan is past it.
    int fRowsAhead = 0;
    const char* fRowsAheadEnd = nullptr;
    int fDepth = 0;
    bool fHtml = false; // the current scan is an HTML scan
    bool fPreserveSpaces = false;
    bool fIncludeNamespace = false;
    bool fHtmlRawMode = false;
    bool fDecodeEnteties = true;
    bool fDecodeUTF8 = true;
    TXpgXMLAttributeList fAttrList;
};
