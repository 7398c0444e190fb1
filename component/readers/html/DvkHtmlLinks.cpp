/*
 * Turns a link element's attributes into a TDvkHtmlLink, and picks the style sheet references
 * meant for the screen from the collected links. It also reads a file that a relative reference
 * names next to the document. Media and rel values are matched by their position in two name
 * tables, which are cast straight to the enums, so each table's order must follow its enum.
 * ReadFileNextTo accepts only relative paths to regular files within a byte limit, and returns
 * false rather than throwing.
 */
#include "component/readers/html/DvkHtmlLinks.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/docx/xml/XpgStream.h"

namespace {

// Index i is cast to TDvkHtmlLinkMediaDevice, so "all" is 0 and "screen" is 6.
constexpr std::array<UStringView, 9> kMediaNames = {
    u"all", u"aural", u"braille", u"handheld", u"projection", u"print", u"screen", u"tty", u"tv"};

constexpr std::array<UStringView, 21> kRelationNames = {
    u"alternate", u"archives", u"author",  u"bookmark", u"external",   u"first",      u"help",
    u"icon",      u"last",     u"license", u"next",     u"nofollow",   u"noreferrer", u"pingback",
    u"prefetch",  u"prev",     u"search",  u"sidebar",  u"stylesheet", u"tag",        u"up"};

// A linear, ASCII-case-insensitive match that returns -1 when the name is absent.
template <size_t N> int IndexIn(const std::array<UStringView, N>& ANames, UStringView AName) {
    for (size_t i = 0; i < N; ++i)
        if (SameIgnoringAsciiCase(ANames[i], AName)) return static_cast<int>(i);
    return -1;
}

// Reads a comma-separated list with each item trimmed and unknown items dropped. "screen,
// foo,print" gives screen, then print; empty text gives an empty list.
std::vector<TDvkHtmlLinkMediaDevice> ReadMedia(UStringView AText) {
    std::vector<TDvkHtmlLinkMediaDevice> media;
    size_t from = 0;
    while (from < AText.size()) {
        const size_t comma = std::min(AText.find(u',', from), AText.size());
        const int index = IndexIn(kMediaNames, XpgTrim(AText.substr(from, comma - from)));
        if (index >= 0) media.push_back(static_cast<TDvkHtmlLinkMediaDevice>(index));
        from = comma + 1;
    }
    return media;
}

// "a/b.css?v=1#x" -> "a/b.css"; empty for anything that is not a relative path.
std::filesystem::path RelativePath(UStringView AReference) {
    UString reference(AReference.substr(0, AReference.find_first_of(u"?#")));
    for (char16_t& c : reference)
        if (c == u'\\') c = u'/';
    // A leading slash makes the path rooted, and a colon anywhere marks a scheme or drive prefix;
    // both are refused.
    if (reference.empty() || reference[0] == u'/' || reference.find(u':') != UString::npos) return {};
    return std::filesystem::path(ToUtf8(reference));
}

} // namespace

TDvkHtmlLink ReadHtmlLink(const TXpgDOMNode& ANode) {
    const TXpgDOMAttributes& attributes = ANode.FAttributes;
    TDvkHtmlLink link;
    link.FHref = attributes.FindValue(u"href");
    link.FHrefLang = AsciiLowerCase(attributes.FindValue(u"hreflang"));
    link.FMedia = ReadMedia(AsciiLowerCase(attributes.FindValue(u"media")));
    // The whole trimmed rel value must be a single name, so "alternate stylesheet" gives
    // ahlrUnknown and the link is not CSS.
    const int relation = IndexIn(kRelationNames, XpgTrim(attributes.FindValue(u"rel")));
    link.FRelation =
        relation < 0 ? TDvkHtmlLinkRelation::ahlrUnknown : static_cast<TDvkHtmlLinkRelation>(relation);
    link.FType = AsciiLowerCase(attributes.FindValue(u"type"));
    // Only rel decides whether a link is CSS; type is kept but not consulted.
    link.FIsCSS = link.FRelation == TDvkHtmlLinkRelation::ahlrStylesheet;
    return link;
}

// Rebuilds FResultList on every call, so the returned reference changes with the next call. Links
// without media count as for the screen, as do those that list all or screen.
const std::vector<UString>& TDvkHtmlLinks::StyleSheets() {
    FResultList.clear();
    for (const TDvkHtmlLink& link : FItems) {
        if (!link.FIsCSS || link.FHref.empty()) continue;
        bool forScreen = link.FMedia.empty();
        for (TDvkHtmlLinkMediaDevice device : link.FMedia)
            forScreen = forScreen || device == TDvkHtmlLinkMediaDevice::ahlmdAll ||
                        device == TDvkHtmlLinkMediaDevice::ahlmdScreen;
        if (forScreen) FResultList.push_back(link.FHref);
    }
    return FResultList;
}

bool ReadFileNextTo(const std::string& ADocument, UStringView AReference, uint64_t AMaxBytes,
                    std::string& ABytes) {
    namespace fs = std::filesystem;
    if (ADocument.empty()) return false;
    const fs::path relative = RelativePath(AReference);
    if (relative.empty()) return false;
    // Resolves against the document's folder: "d/page.html" and "css/a.css" give "d/css/a.css".
    const fs::path path = fs::path(ADocument).parent_path() / relative;
    std::error_code error;
    const fs::file_status status = fs::status(path, error); // follows links: a link to a device is no file
    if (error || !fs::is_regular_file(status)) return false;
    const uintmax_t size = fs::file_size(path, error);
    // The size is checked before opening the file, and AMaxBytes is also passed to XpgReadAll.
    if (error || size > AMaxBytes) return false;
    try {
        TXpgFileStream stream(path.string());
        ABytes = XpgReadAll(stream, AMaxBytes);
        return true;
    } catch (const std::exception&) {
        return false; // gone or changed since: the document reads without it
    }
}
