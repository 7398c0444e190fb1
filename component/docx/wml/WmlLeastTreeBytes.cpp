#include "component/docx/wml/WmlLeastTreeBytes.h"

#include <cstring>
#include <vector>

#include "component/docx/xml/XpgReadXML.h"

namespace {

// Where an element stands for the binding: which of its children it builds, and what each takes.
enum class TPlace : uint8_t {
    Other,     // builds nothing counted
    Root,      // the part's root handler, open for the whole part
    Document,  // w:document, w:hdr, w:ftr: w:body, or blocks directly
    Blocks,    // w:body, a note, a cell, block content controls and custom XML
    Paragraph, // w:p and the wrappers whose every child is a paragraph item (w:hyperlink, w:fldSimple, ...)
    Change,    // w:ins, w:del, w:moveFrom, w:moveTo: their runs are no paragraph items
    Table,     // w:tbl and the row-level wrappers
    Row,       // w:tr and the cell-level wrappers
    SdtBlock,  // a content control: only its w:sdtContent holds content
    SdtRow,
    SdtCell,
    SdtRun,
    Alternate, // mc:AlternateContent: its first mc:Choice is read in the place around it
};

// One open element.
struct TOpen {
    TPlace Place;
    TPlace Holder = TPlace::Other; // of an Alternate: the place around it
    bool Chosen = false;           // of an Alternate: its first mc:Choice has begun
    bool Dispatched = false;       // opened through an Alternate: mc:AlternateContent is no wrapper there
};

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes that end a name for the parser: white space, '>', '/', '?', '=' and a zero byte.
bool IsNameStop(char c) {
    return IsWhite(c) || c == '>' || c == '/' || c == '?' || c == '=' || c == '\0';
}

// The name without its prefix: the parser hands the binding local names only.
std::string_view LocalName(std::string_view AName) {
    const size_t colon = AName.rfind(':');
    return colon == std::string_view::npos ? AName : AName.substr(colon + 1);
}

bool IsOneOf(std::string_view AName, std::initializer_list<std::string_view> ANames) {
    for (std::string_view name : ANames)
        if (AName == name) return true;
    return false;
}

// One tag as the parser reads it.
struct TTag {
    std::string_view Name;
    bool End = false;         // </name>
    bool Empty = false;       // a '/' among the attributes
    bool Instruction = false; // <?name ...?>, or a '?' among the attributes: no element
};

class TScan {
public:
    explicit TScan(std::string_view APart) : p(APart.data()), FEnd(APart.data() + APart.size()) {}

    uint64_t Run();

private:
    const char* Find(const char* q, char c) const {
        const void* hit = std::memchr(q, c, size_t(FEnd - q));
        return hit ? static_cast<const char*>(hit) : FEnd;
    }
    const char* FindSeq(const char* q, std::string_view ASeq) const;
    bool StartsWith(std::string_view AText) const {
        return size_t(FEnd - p) >= AText.size() && std::memcmp(p, AText.data(), AText.size()) == 0;
    }
    void SkipWhite() {
        while (p < FEnd && IsWhite(*p))
            ++p;
    }
    bool SkipMarkupDeclaration(bool AInText);
    bool ReadTag(TTag& ATag);
    bool ReadAttributes(TTag& ATag);
    void Begin(std::string_view AName);
    TPlace PlaceOf(TPlace AParent, std::string_view ALocal);

    const char* p;
    const char* FEnd;
    std::vector<TOpen> FOpen{{TPlace::Root}};
    uint64_t FBytes = 0;
};

const char* TScan::FindSeq(const char* q, std::string_view ASeq) const {
    for (q = Find(q, ASeq[0]); q < FEnd; q = Find(q + 1, ASeq[0]))
        if (size_t(FEnd - q) >= ASeq.size() && std::memcmp(q, ASeq.data(), ASeq.size()) == 0) return q;
    return nullptr;
}

// A comment or CDATA section at p, skipped to the next '<' as the parser skips it; false at anything else
// the parser skips ("<!DOCTYPE") or at one left open. Inside an element's text the parser looks for a
// comment's end from after its "<!--", elsewhere from its second dash.
bool TScan::SkipMarkupDeclaration(bool AInText) {
    const char* close = nullptr;
    if (StartsWith("<!--"))
        close = FindSeq(p + (AInText ? 4 : 3), "-->");
    else if (StartsWith("<![CDATA["))
        close = FindSeq(p + 9, "]]>");
    if (!close) return false;
    p = Find(close + 3, '<');
    return true;
}

// A tag from p (at its '<') to just after its '>'; false when the part ends inside it (the parser drops it).
bool TScan::ReadTag(TTag& ATag) {
    ATag = {};
    ++p;
    ATag.End = p < FEnd && *p == '/';
    if (ATag.End) ++p;
    SkipWhite();
    if (p < FEnd && *p == '?') ATag.Instruction = true, ++p;
    const char* name = p;
    while (p < FEnd && !IsNameStop(*p))
        ++p;
    ATag.Name = {name, size_t(p - name)};
    return ReadAttributes(ATag);
}

// What the parser reads between a tag's name and its '>': quoted values are stepped over whole, a name
// without a value, an unquoted value or a stray byte are left out.
bool TScan::ReadAttributes(TTag& ATag) {
    for (;;) {
        SkipWhite();
        if (p >= FEnd) return false;
        const char c = *p;
        if (c == '>') return ++p, true;
        if (c == '/' || c == '?') {
            (c == '/' ? ATag.Empty : ATag.Instruction) = true;
            ++p;
            continue;
        }
        const char* name = p;
        while (p < FEnd && !IsNameStop(*p))
            ++p;
        const bool named = p > name;
        SkipWhite();
        if (p >= FEnd) return false;
        if (*p != '=') {
            if (!named) ++p;
            continue;
        }
        ++p;
        SkipWhite();
        if (p >= FEnd) return false;
        if (*p == '"' || *p == '\'') {
            const char* close = Find(p + 1, *p);
            if (close >= FEnd) return false;
            p = close + 1;
        }
    }
}

// The place of a child (by its local name) of an element at AParent; counts what it builds.
TPlace TScan::PlaceOf(TPlace AParent, std::string_view ALocal) {
    switch (AParent) {
    case TPlace::Other:
    case TPlace::Alternate: // read by Begin
        return TPlace::Other;
    case TPlace::Root:
        if (IsOneOf(ALocal, {"document", "hdr", "ftr"})) return TPlace::Document;
        if (IsOneOf(ALocal, {"footnote", "endnote", "comment"})) return TPlace::Blocks;
        return TPlace::Root; // anything else hands its content on to the root
    case TPlace::Document:
        if (ALocal == "body") return TPlace::Blocks;
        [[fallthrough]]; // a header's blocks stand in its root
    case TPlace::Blocks:
        if (ALocal == "p") return FBytes += TWmlLeastCost::kParagraph, TPlace::Paragraph;
        if (ALocal == "tbl") return FBytes += TWmlLeastCost::kTable, TPlace::Table;
        if (ALocal == "sdt") return TPlace::SdtBlock;
        return ALocal == "customXml" ? TPlace::Blocks : TPlace::Other;
    case TPlace::Paragraph:
        if (ALocal == "r") return FBytes += TWmlLeastCost::kRun, TPlace::Other;
        if (IsOneOf(ALocal, {"hyperlink", "fldSimple"})) return TPlace::Paragraph;
        [[fallthrough]];
    case TPlace::Change:
        if (ALocal == "r") return FBytes += TWmlLeastCost::kChangedRun, TPlace::Other;
        if (IsOneOf(ALocal, {"smartTag", "customXml", "dir", "bdo"})) return TPlace::Paragraph;
        if (ALocal == "sdt") return TPlace::SdtRun;
        return IsOneOf(ALocal, {"ins", "del", "moveFrom", "moveTo"}) ? TPlace::Change : TPlace::Other;
    case TPlace::Table:
        if (ALocal == "tr") return FBytes += TWmlLeastCost::kRow, TPlace::Row;
        if (ALocal == "sdt") return TPlace::SdtRow;
        return ALocal == "customXml" ? TPlace::Table : TPlace::Other;
    case TPlace::Row:
        if (ALocal == "tc") return FBytes += TWmlLeastCost::kCell, TPlace::Blocks;
        if (ALocal == "sdt") return TPlace::SdtCell;
        return ALocal == "customXml" ? TPlace::Row : TPlace::Other;
    case TPlace::SdtBlock:
        return ALocal == "sdtContent" ? TPlace::Blocks : TPlace::Other;
    case TPlace::SdtRow:
        return ALocal == "sdtContent" ? TPlace::Table : TPlace::Other;
    case TPlace::SdtCell:
        return ALocal == "sdtContent" ? TPlace::Row : TPlace::Other;
    case TPlace::SdtRun:
        return ALocal == "sdtContent" ? TPlace::Paragraph : TPlace::Other;
    }
    return TPlace::Other;
}

// Opens an element named AName in the innermost open one. Alternate content is read as the binding reads
// it: what stands before its first mc:Choice is skipped, the content of that choice and whatever follows
// it is dispatched to the element around it, and there mc:AlternateContent is one more unknown element.
void TScan::Begin(std::string_view AName) {
    const std::string_view local = LocalName(AName);
    TOpen& parent = FOpen.back();
    TOpen open{TPlace::Other};
    if (parent.Place == TPlace::Alternate) {
        open.Dispatched = true;
        if (parent.Chosen)
            open.Place = PlaceOf(parent.Holder, local);
        else if (local == "Choice")
            parent.Chosen = true, open.Place = parent.Holder;
    } else if (local == "AlternateContent" && !parent.Dispatched && parent.Place != TPlace::Other) {
        open = {TPlace::Alternate, parent.Place};
    } else {
        open.Place = PlaceOf(parent.Place, local);
    }
    FOpen.push_back(open);
}

uint64_t TScan::Run() {
    bool inText = false; // after a start tag: a comment or instruction there belongs to the element's text
    TTag tag;
    for (p = Find(p, '<'); p < FEnd; p = Find(p, '<')) {
        if (FEnd - p > 1 && p[1] == '!') {
            if (!SkipMarkupDeclaration(inText)) break;
            continue;
        }
        const bool instructionInText = inText && FEnd - p > 1 && p[1] == '?';
        if (!ReadTag(tag)) break;
        inText = instructionInText; // the text goes on after an instruction, as the parser joins it
        if (tag.Instruction || tag.Name.empty()) continue;
        if (tag.End) {
            if (FOpen.size() > 1) FOpen.pop_back(); // the parser ignores an end tag with nothing open
            continue;
        }
        if (FOpen.size() > size_t(TXpgReadXML::kMaxDepth)) break; // the parser stops here
        Begin(tag.Name);
        if (tag.Empty) FOpen.pop_back();
        inText = !tag.Empty; // what follows an empty element is its parent's
    }
    return FBytes;
}

} // namespace

uint64_t WmlLeastTreeBytes(std::string_view APart) {
    return TScan(APart).Run();
}
