// File, stream, picture-type and URL helpers.
#pragma once

#include <cstdint>
#include <istream>
#include <string_view>

#include "component/common/UString.h"

enum class TDvkPictureType : uint8_t {
    aptBMP = 0,
    aptJPG = 1,
    aptPNG = 2,
    aptGIF = 3,
    aptEMF = 4,
    aptWMF = 5,
    aptPIC = 6,
    aptTIF = 7,
    aptRAW = 8,
    aptUnknown = 9,
};

// The extension (with or without its dot, any case) -> picture type.
TDvkPictureType PictureTypeFromExt(UStringView AExt);

// The stream read from its beginning starts with exactly these bytes; left at its beginning.
bool StreamStartsWith(std::istream& AStream, std::string_view ABytes);

// The folder part of a file name, with its trailing separator ('\' or '/'); empty when none.
UString ExtractFilePath(UStringView AFileName);

// "file:///" + path (any case) gives the path with '/' turned into '\'; anything else is taken
// relative to the folder of AFileName, as written. False and an empty APath when that file does
// not exist. On systems whose separator is '/', APath comes back with '\' turned into '/', the
// form the file system found.
bool ResolveLocalFile(UStringView AFileName, UStringView AText, UString& APath);

// A URL split into its parts. The platform splitter of this program always reports failure, so
// Valid stays false for every text.
class TDvkURLParts {
public:
    UString AsString() const;
    void SetAsString(UStringView AValue);
    bool Valid() const { return fValid; }
    const UString& Scheme() const { return fScheme; }
    const UString& HostName() const { return fHostName; }
    const UString& UserName() const { return fUserName; }
    const UString& Password() const { return fPassword; }
    const UString& UrlPath() const { return fUrlPath; }
    const UString& ExtraInfo() const { return fExtraInfo; }

private:
    bool fValid = false;
    UString fScheme, fHostName, fUserName, fPassword, fUrlPath, fExtraInfo;
};

bool IsValidHttpUrl(UStringView S);
