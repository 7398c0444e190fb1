// The link elements of an HTML head, and the files next to an HTML document that it may read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/common/UString.h"

class TXpgDOMNode;

enum class TDvkHtmlLinkMediaDevice : uint8_t {
    ahlmdAll,
    ahlmdAural,
    ahlmdBraille,
    ahlmdHandheld,
    ahlmdProjection,
    ahlmdPrint,
    ahlmdScreen,
    ahlmdTty,
    ahlmdTv,
    ahlmdUnknown,
};

enum class TDvkHtmlLinkRelation : uint8_t {
    ahlrAlternate,
    ahlrArchives,
    ahlrAuthor,
    ahlrBookmark,
    ahlrExternal,
    ahlrFirst,
    ahlrHelp,
    ahlrIcon,
    ahlrLast,
    ahlrLicense,
    ahlrNext,
    ahlrNofollow,
    ahlrNoreferrer,
    ahlrPingback,
    ahlrPrefetch,
    ahlrPrev,
    ahlrSearch,
    ahlrSidebar,
    ahlrStylesheet,
    ahlrTag,
    ahlrUp,
    ahlrUnknown,
};

struct TDvkHtmlLink {
    UString FHref;
    UString FHrefLang; // lower-cased
    std::vector<TDvkHtmlLinkMediaDevice> FMedia;
    TDvkHtmlLinkRelation FRelation = TDvkHtmlLinkRelation::ahlrUnknown;
    UString FType; // lower-cased
    bool FIsCSS = false;
};

// A link element's record: "href", "hreflang", "media" (comma-separated; unknown names are left out),
// "rel" (any case) and "type".
TDvkHtmlLink ReadHtmlLink(const TXpgDOMNode& ANode);

class TDvkHtmlLinks {
public:
    void Add(TDvkHtmlLink ALink) { FItems.push_back(std::move(ALink)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDvkHtmlLink& GetItems(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
    void Clear() { FItems.clear(); }
    // The addresses of the style sheets meant for every device or for screens (no media means all).
    const std::vector<UString>& StyleSheets();

private:
    std::vector<TDvkHtmlLink> FItems;
    std::vector<UString> FResultList;
};

// The largest style sheet and the largest picture a document may pull in from its folder.
constexpr uint64_t kMaxLinkedStyleSheet = 4ull << 20;
constexpr uint64_t kMaxLinkedPicture = 16ull << 20;

// The bytes of the file that AReference names next to ADocument, when ADocument is given, AReference is
// a relative path (no scheme, not absolute; "?query" and "#fragment" are cut off) and it names a regular
// file (no device, pipe or folder) of at most AMaxBytes. False otherwise; nothing is raised.
bool ReadFileNextTo(const std::string& ADocument, UStringView AReference, uint64_t AMaxBytes,
                    std::string& ABytes);
