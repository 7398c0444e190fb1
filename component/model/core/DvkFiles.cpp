#include "component/model/core/DvkFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "component/model/core/DvkText.h"

namespace {

constexpr UStringView kFilePrefix = u"file:///";

// ':' counts too, so a drive prefix ends the folder part: "C:pic.png" gives "C:".
bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/' || c == u':';
}

// The path in the form this file system reads.
UString NativePath(UString path) {
#ifndef _WIN32
    for (char16_t& c : path)
        if (c == u'\\') c = u'/';
#endif
    return path;
}

bool FileExists(const UString& path) {
    std::error_code ec;
    std::filesystem::path p(ToUtf8(path));
    return std::filesystem::exists(p, ec) && !std::filesystem::is_directory(p, ec);
}

// The platform's URL splitter: in this program it clears the parts and reports failure.
bool PlatformSplitUrl(UStringView, UString& scheme, UString& host, UString& user, UString& password,
                      UString& path, UString& extra) {
    scheme.clear();
    host.clear();
    user.clear();
    password.clear();
    path.clear();
    extra.clear();
    return false;
}

} // namespace

TDvkPictureType PictureTypeFromExt(UStringView AExt) {
    if (AExt.empty()) return TDvkPictureType::aptUnknown;
    UString ext = LowerCase(AExt);
    // With a leading dot ensured, "PNG" and ".png" both compare equal to ".png"; aptPIC and aptRAW
    // are never produced here.
    if (ext[0] != u'.') ext.insert(0, 1, u'.');
    if (ext == u".bmp") return TDvkPictureType::aptBMP;
    if (ext == u".jpg" || ext == u".jpeg") return TDvkPictureType::aptJPG;
    if (ext == u".wmf") return TDvkPictureType::aptWMF;
    if (ext == u".emf") return TDvkPictureType::aptEMF;
    if (ext == u".gif") return TDvkPictureType::aptGIF;
    if (ext == u".png") return TDvkPictureType::aptPNG;
    if (ext == u".tif" || ext == u".tiff") return TDvkPictureType::aptTIF;
    return TDvkPictureType::aptUnknown;
}

bool StreamStartsWith(std::istream& AStream, std::string_view ABytes) {
    // Clearing first lets seekg work on a stream left failed by an earlier read.
    AStream.clear();
    AStream.seekg(0);
    std::string head(ABytes.size(), '\0');
    AStream.read(head.data(), static_cast<std::streamsize>(head.size()));
    // gcount guards short streams: matching "BM" against a one-byte stream reads 1 byte and
    // returns false.
    bool same = static_cast<size_t>(AStream.gcount()) == ABytes.size() && head == ABytes;
    AStream.clear();
    AStream.seekg(0);
    return same;
}

UString ExtractFilePath(UStringView AFileName) {
    size_t n = AFileName.size();
    // Walks back to the last separator: "a/b/c.png" keeps 4 characters, "a/b/".
    while (n > 0 && !IsSeparator(AFileName[n - 1]))
        --n;
    return UString(AFileName.substr(0, n));
}

bool ResolveLocalFile(UStringView AFileName, UStringView AText, UString& APath) {
    if (StartsWithText(kFilePrefix, AText)) {
        APath = SlashesToBackslashes(AText.substr(kFilePrefix.size()));
#ifndef _WIN32
        // "file:///home/x" names the absolute path /home/x here.
        APath.insert(0, 1, u'\\');
#endif
    } else
        APath = ExtractFilePath(AFileName) + UString(AText);
    APath = NativePath(std::move(APath));
    if (FileExists(APath)) return true;
    APath.clear();
    return false;
}

UString TDvkURLParts::AsString() const {
    return fScheme + u"://" + fHostName + fUrlPath;
}

void TDvkURLParts::SetAsString(UStringView AValue) {
    bool ok = PlatformSplitUrl(AValue, fScheme, fHostName, fUserName, fPassword, fUrlPath, fExtraInfo);
    // Lowered so "HTTP" or "Https" pass the scheme test.
    fScheme = LowerCase(fScheme);
    fValid = ok && (fScheme == u"http" || fScheme == u"https");
}

bool IsValidHttpUrl(UStringView S) {
    TDvkURLParts parts;
    parts.SetAsString(S);
    return parts.Valid();
}
