#include "component/docx/wml/WmlLeastTreeBytes.h"

#include <cstring>
#include <vector>

#include "component/docx/xml/XpgReadXML.h"

namespace {

constexpr std::string_view kWmlNamespaces[] = {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                               "http://purl.oclc.org/ooxml/wordprocessingml/main"};

// Where an element stands in the chains the binding surely builds (Other: outside them).
enum class TPlace : uint8_t { Other, Document, Notes, Blocks, Paragraph, Table, Row };

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes that end a name for the parser: white space, '>', '/', '?', '=' and the end.
bool IsNameStop(char c) {
    return IsWhite(c) || c == '>' || c == '/' || c == '?' || c == '=' || c == '\0';
}

// One tag as the scan reads it.
struct TTag {
    std::string_view Name;
    bool End = false;   // </name>
    bool Empty = false; // <name/>
    // xmlns:prefix="..." (or xmlns="...") attributes, kept for the root only
    std::vector<std::pair<std::string_view, std::string_view>> Declarations;
};

class TScan {
public:
    explicit TScan(std::string_view APart) : p(APart.data()), FEnd(APart.data() + APart.size()) {}

    uint64_t Run();

private:
    const char* Next(const char* q) const {
        const void* hit = std::memchr(q, '<', size_t(FEnd - q));
        return hit ? static_cast<const char*>(hit) : FEnd;
    }
    void SkipWhite() {
        while (p < FEnd && IsWhite(*p))
            ++p;
    }
    bool ReadTag(TTag& ATag, bool AKeepDeclarations, bool ADeclaration);
    bool ReadAttributes(TTag& ATag, bool AKeepDeclarations, bool ADeclaration);
    bool FindPrefix(const TTag& ARoot);
    TPlace PlaceOf(TPlace AParent, std::string_view AName);
    // The local name of AName when it carries the WordprocessingML prefix; empty otherwise.
    std::string_view LocalName(std::string_view AName) const {
        if (FPrefix.empty()) return AName.find(':') == std::string_view::npos ? AName : std::string_view();
        if (AName.size() <= FPrefix.size() + 1 || !AName.starts_with(FPrefix) || AName[FPrefix.size()] != ':')
            return {};
        return AName.substr(FPrefix.size() + 1);
    }

    const char* p;
    const char* FEnd;
    std::string_view FPrefix; // "w" (empty: the default namespace)
    uint64_t FBytes = 0;
};

// A tag from p (at its '<') to just after its '>'; false when it is not plain XML (the scan stops).
bool TScan::ReadTag(TTag& ATag, bool AKeepDeclarations, bool ADeclaration) {
    ++p;
    ATag.End = p < FEnd && *p == '/';
    if (ATag.End || ADeclaration) ++p;
    const char* name = p;
    while (p < FEnd && !IsNameStop(*p))
        ++p;
    ATag.Name = {name, size_t(p - name)};
    if (ATag.Name.empty()) return false;
    if (ATag.End) {
        SkipWhite();
        return p < FEnd && *p++ == '>';
    }
    return ReadAttributes(ATag, AKeepDeclarations, ADeclaration);
}

bool TScan::ReadAttributes(TTag& ATag, bool AKeepDeclarations, bool ADeclaration) {
    for (;;) {
        SkipWhite();
        if (p >= FEnd) return false;
        if (*p == '>') return ++p, !ADeclaration;
        if (*p == (ADeclaration ? '?' : '/')) {
            ATag.Empty = true;
            return ++p < FEnd && *p++ == '>';
        }
        const char* name = p;
        while (p < FEnd && !IsNameStop(*p))
            ++p;
        const std::string_view attribute(name, size_t(p - name));
        SkipWhite();
        if (attribute.empty() || p >= FEnd || *p++ != '=') return false;
        SkipWhite();
        if (p >= FEnd || (*p != '"' && *p != '\'')) return false;
        const char quote = *p++;
        const void* close = std::memchr(p, quote, size_t(FEnd - p));
        if (!close) return false;
        const std::string_view value(p, size_t(static_cast<const char*>(close) - p));
        p = static_cast<const char*>(close) + 1;
        if (AKeepDeclarations && (attribute == "xmlns" || attribute.starts_with("xmlns:")))
            ATag.Declarations.emplace_back(attribute, value);
    }
}

// The prefix the root binds to the WordprocessingML namespace, with its colon.
bool TScan::FindPrefix(const TTag& ARoot) {
    for (const auto& [attribute, value] : ARoot.Declarations)
        for (std::string_view ns : kWmlNamespaces)
            if (value == ns) {
                FPrefix = attribute == "xmlns" ? std::string_view() : attribute.substr(6);
                return true;
            }
    return false;
}

// The place of a child named AName (with its prefix) of an element at AParent; counts what it builds.
TPlace TScan::PlaceOf(TPlace AParent, std::string_view AName) {
    const std::string_view local = LocalName(AName);
    if (AParent == TPlace::Other || local.empty()) return TPlace::Other;
    switch (AParent) {
    case TPlace::Other:
        return TPlace::Other;
    case TPlace::Notes:
        return local == "footnote" || local == "endnote" || local == "comment" ? TPlace::Blocks
                                                                               : TPlace::Other;
    case TPlace::Document:
        if (local == "body") return TPlace::Blocks;
        [[fallthrough]]; // the root's other children are blocks of its body
    case TPlace::Blocks:
        if (local == "p") return FBytes += TWmlLeastCost::kParagraph, TPlace::Paragraph;
        if (local == "tbl") return FBytes += TWmlLeastCost::kTable, TPlace::Table;
        return TPlace::Other;
    case TPlace::Paragraph:
        if (local == "r") FBytes += TWmlLeastCost::kRun;
        return TPlace::Other;
    case TPlace::Table:
        return local == "tr" ? (FBytes += TWmlLeastCost::kRow, TPlace::Row) : TPlace::Other;
    case TPlace::Row:
        return local == "tc" ? (FBytes += TWmlLeastCost::kCell, TPlace::Blocks) : TPlace::Other;
    }
    return TPlace::Other;
}

uint64_t TScan::Run() {
    p = Next(p);
    TTag root;
    if (FEnd - p > 1 && p[1] == '?') { // the XML declaration
        if (!ReadTag(root, false, true)) return 0;
        p = Next(p);
    }
    root = {};
    if (p >= FEnd || !ReadTag(root, true, false) || root.End || root.Empty || !FindPrefix(root)) return 0;
    const std::string_view local = LocalName(root.Name);
    std::vector<TPlace> open{local == "document" || local == "hdr" || local == "ftr" ? TPlace::Document
                             : local == "footnotes" || local == "endnotes" || local == "comments"
                                 ? TPlace::Notes
                                 : TPlace::Other};
    TTag tag;
    for (p = Next(p); p < FEnd && !open.empty(); p = Next(p)) {
        if (FEnd - p < 2 || p[1] == '!' || p[1] == '?') break;
        tag.Empty = false;
        if (!ReadTag(tag, false, false)) break;
        if (tag.End) {
            open.pop_back();
            continue;
        }
        if (open.size() >= size_t(TXpgReadXML::kMaxDepth)) break; // the parser stops here
        const TPlace place = PlaceOf(open.back(), tag.Name);
        if (!tag.Empty) open.push_back(place);
    }
    return FBytes;
}

} // namespace

uint64_t WmlLeastTreeBytes(std::string_view APart) {
    return TScan(APart).Run();
}
