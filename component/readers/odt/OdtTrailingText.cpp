#include "component/readers/odt/OdtTrailingText.h"

#include <cstring>

namespace {

constexpr std::string_view kMarkerOpen = "<#text>";
constexpr std::string_view kMarkerClose = "</#text>";

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// End of a construct closed by AClose (one past it), or the end of the text when it is never closed.
size_t PastClose(std::string_view AXml, size_t AFrom, std::string_view AClose) {
    const size_t at = AXml.find(AClose, AFrom);
    return at == std::string_view::npos ? AXml.size() : at + AClose.size();
}

// One past the ">" that ends a tag starting at AFrom, or npos when the text ends first. A quote opens a
// value only after "=", as the scanner reads it; like the scanner, a "/" outside values marks the tag
// empty (ASlash).
size_t TagEnd(std::string_view AXml, size_t AFrom, bool& ASlash) {
    ASlash = false;
    size_t p = AFrom;
    while (p < AXml.size()) {
        const char c = AXml[p];
        if (c == '>') return p + 1;
        if (c == '/') ASlash = true;
        ++p;
        if (c != '=') continue;
        while (p < AXml.size() && IsWhite(AXml[p]))
            ++p;
        if (p < AXml.size() && (AXml[p] == '"' || AXml[p] == '\'')) {
            const size_t close = AXml.find(AXml[p], p + 1);
            if (close == std::string_view::npos) return std::string_view::npos;
            p = close + 1;
        }
    }
    return std::string_view::npos;
}

// A document type declaration with its internal subset: one past its closing ">".
size_t DeclarationEnd(std::string_view AXml, size_t AFrom) {
    int brackets = 0;
    size_t p = AFrom;
    while (p < AXml.size()) {
        const char c = AXml[p];
        if (c == '"' || c == '\'') {
            const size_t close = AXml.find(c, p + 1);
            p = close == std::string_view::npos ? AXml.size() : close + 1;
        } else if (AXml.substr(p, 4) == "<!--") {
            p = PastClose(AXml, p + 4, "-->");
        } else {
            if (c == '[') ++brackets;
            if (c == ']' && brackets > 0) --brackets;
            if (c == '>' && brackets == 0) return p + 1;
            ++p;
        }
    }
    return AXml.size();
}

// Text, a comment, a CDATA section or a processing instruction at AFrom: what the scanner would join
// into an element's text.
bool TextFollows(std::string_view AXml, size_t AFrom) {
    if (AFrom >= AXml.size()) return false;
    if (AXml[AFrom] != '<') return true;
    const std::string_view rest = AXml.substr(AFrom);
    return rest.starts_with("<!--") || rest.starts_with("<![CDATA[") || rest.starts_with("<?");
}

// Counts the bytes of the marked text (first pass) or writes them (second pass).
struct TCounter {
    size_t Size = 0;
    void Append(std::string_view ABytes) { Size += ABytes.size(); }
};

struct TWriter {
    char* Out;
    void Append(std::string_view ABytes) {
        std::memcpy(Out, ABytes.data(), ABytes.size());
        Out += ABytes.size();
    }
};

template <class TSink> void Mark(std::string_view AXml, TSink& AOut) {
    bool marked = false; // a marker is open: its text runs up to the next construct that is not text
    const auto closeMarker = [&] {
        if (marked) AOut.Append(kMarkerClose);
        marked = false;
    };
    size_t p = 0;
    while (p < AXml.size()) {
        const size_t lt = AXml.find('<', p);
        if (lt == std::string_view::npos) {
            AOut.Append(AXml.substr(p));
            break;
        }
        AOut.Append(AXml.substr(p, lt - p));
        const std::string_view rest = AXml.substr(lt);
        size_t end;
        bool endsElement = false;
        if (rest.starts_with("<!--")) {
            end = PastClose(AXml, lt + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            end = PastClose(AXml, lt + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            // Ends where the scanner ends it: at the ">" of a tag, its values read as a tag's are.
            bool slash = false;
            end = TagEnd(AXml, lt + 2, slash);
            if (end == std::string_view::npos) end = AXml.size();
        } else if (rest.starts_with("<!")) {
            closeMarker();
            end = DeclarationEnd(AXml, lt + 2);
        } else {
            closeMarker();
            end = TagEnd(AXml, lt + 1, endsElement); // an end tag starts with "/"
            if (end == std::string_view::npos) {
                AOut.Append(rest); // a tag cut off by the end
                break;
            }
        }
        AOut.Append(AXml.substr(lt, end - lt));
        p = end;
        if (endsElement && TextFollows(AXml, p)) {
            AOut.Append(kMarkerOpen);
            marked = true;
        }
    }
    closeMarker();
}

} // namespace

// Two passes, so the marked text takes one allocation of its exact size: the part may be hundreds of
// megabytes, and a growing copy would hold it twice. The markers may make it several times the part
// ("<a/>x" becomes "<a/><#text>x</#text>"): it is spent before it is made.
TXpgBuffer MarkTrailingText(std::string_view AXml, TLoadBudget& ABudget) {
    TCounter counter;
    Mark(AXml, counter);
    ABudget.Spend(counter.Size);
    TXpgBuffer marked = TXpgBuffer::Uninitialized(counter.Size);
    TWriter writer{marked.Data()};
    Mark(AXml, writer);
    return marked;
}
