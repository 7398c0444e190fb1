/*
 * Keeps a document's pictures and reads them from files, streams or callbacks. TDvkPictures owns
 * each TDvkPicture. Each AddPicture variant chooses a concrete class from an extension or from the
 * leading bytes, fills the original bytes, calls Decode to read the pixel size through
 * ReadPictureSize, and then Append sets the owner and stores the picture. Pictures are found by
 * IdName (by default "Picture" plus the count plus one), by a UserName that carries the type's
 * extension, or by RId or Target, always with a linear scan. Saving writes the original bytes back
 * unchanged.
 */
#include "component/model/doc/DvkPictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"

namespace {

// This is the largest block AppendStream reads in one step, and also how far the target grows per
// step when the stream's size is unknown.
constexpr size_t kCopyBlock = 1048576;

std::filesystem::path ToPath(const UString& AFileName) {
    return std::filesystem::path(AFileName);
}

// The extension with its dot, as written; empty when the name has none.
UString ExtractFileExt(const UString& AFileName) {
    const size_t dot = AFileName.find_last_of(u'.');
    const size_t sep = AFileName.find_last_of(u"\\/:");
    // A dot before the last separator belongs to a directory or drive, so "dir.v2/pic" gives an
    // empty extension and "pic.png" gives ".png".
    if (dot == UString::npos || (sep != UString::npos && sep > dot)) return {};
    return AFileName.substr(dot);
}

// Declared here because AppendStream uses it before its definition below.
std::streamoff StreamSize(std::istream& AStream);

// Copies the stream from AStart to its end onto ATarget in blocks of at most 1 MiB, straight into
// the target; the stream is rewound.
void AppendStream(std::istream& AStream, std::streamoff AStart, TDvkPictureData& ATarget) {
    const std::streamoff size = StreamSize(AStream);
    // StreamSize leaves the stream at 0, and an earlier read may have set eof or fail, which would
    // make the following seekg do nothing.
    AStream.clear();
    AStream.seekg(AStart);
    const size_t base = ATarget.size();
    // For example, a size of 2500000 with a start of 8 expects 2499992 bytes, read as 1048576,
    // 1048576 and 402840, and the loop stops when the count is reached. When the size is at or
    // below the start, expected is 0 and blocks are read until a read returns nothing.
    size_t expected = size > AStart ? static_cast<size_t>(size - AStart) : 0;
    size_t got = 0;
    while (AStream) {
        // A stream that cannot tell its size is read one block at a time.
        const size_t want = expected > got ? std::min(expected - got, kCopyBlock) : kCopyBlock;
        // The vector grows before each read so the data lands straight in its storage; the resize
        // after the loop drops the unread tail of the last block.
        ATarget.resize(base + got + want);
        AStream.read(reinterpret_cast<char*>(ATarget.data() + base + got),
                     static_cast<std::streamsize>(want));
        const std::streamsize n = AStream.gcount();
        got += n > 0 ? static_cast<size_t>(n) : 0;
        // A short read also sets failbit, which ends the loop through the while test.
        if (n <= 0 || (expected > 0 && got >= expected)) break;
    }
    ATarget.resize(base + got);
    AStream.clear();
    // The stream is rewound so the caller can read it again from the start.
    AStream.seekg(0);
}

std::streamoff StreamSize(std::istream& AStream) {
    AStream.clear();
    AStream.seekg(0, std::ios::end);
    const std::streamoff size = AStream.tellg();
    AStream.seekg(0);
    // tellg gives -1 on failure, which is reported as 0, and the stream is left at its start.
    return size < 0 ? 0 : size;
}

bool StartsWith(std::istream& AStream, std::string_view ABytes) {
    return StreamStartsWith(AStream, ABytes);
}

// A 16-bit 1, a 16-bit 256 and a 32-bit length equal to the rest of the stream.
bool HasWrapper(std::istream& AStream) {
    // The first 8 bytes are read, then the stream is cleared and rewound so later reads start at
    // 0. For example, a 1008-byte stream needs bytes 01 00 00 01 and a little-endian length of
    // 1000.
    const std::streamoff size = StreamSize(AStream);
    if (size < 8) return false;
    unsigned char head[8] = {};
    AStream.read(reinterpret_cast<char*>(head), 8);
    const bool read = AStream.gcount() == 8;
    AStream.clear();
    AStream.seekg(0);
    if (!read) return false;
    // The top byte is widened to uint32_t before the shift by 24 so the int promotion cannot
    // overflow.
    const uint32_t length = head[4] | (head[5] << 8) | (head[6] << 16) | (uint32_t(head[7]) << 24);
    return head[0] == 1 && head[1] == 0 && head[2] == 0 && head[3] == 1 && int64_t(length) == size - 8;
}

} // namespace

// The extension has no dot. PIC, RAW and Unknown give an empty one, so their names and saved files
// get no extension.
UString PictureTypeExt(TDvkPictureType AType) {
    switch (AType) {
    case TDvkPictureType::aptBMP:
        return u"bmp";
    case TDvkPictureType::aptJPG:
        return u"jpeg";
    case TDvkPictureType::aptPNG:
        return u"png";
    case TDvkPictureType::aptGIF:
        return u"gif";
    case TDvkPictureType::aptEMF:
        return u"emf";
    case TDvkPictureType::aptWMF:
        return u"wmf";
    case TDvkPictureType::aptTIF:
        return u"tiff";
    case TDvkPictureType::aptPIC:
    case TDvkPictureType::aptRAW:
    case TDvkPictureType::aptUnknown:
        return {};
    }
    return {};
}

// Unknown gives null, which callers turn into an exception or a null result. EMF and WMF become
// TDvkGraphicMetafile and every other type becomes TDvkPictureBMP.
std::unique_ptr<TDvkPicture> CreatePictureOfType(TDvkPictures* AOwner, TDvkPictureType AType) {
    std::unique_ptr<TDvkPicture> picture;
    switch (AType) {
    case TDvkPictureType::aptUnknown:
        return nullptr;
    case TDvkPictureType::aptEMF:
    case TDvkPictureType::aptWMF:
        picture = std::make_unique<TDvkGraphicMetafile>(AOwner);
        break;
    case TDvkPictureType::aptBMP:
    case TDvkPictureType::aptJPG:
    case TDvkPictureType::aptPNG:
    case TDvkPictureType::aptGIF:
    case TDvkPictureType::aptPIC:
    case TDvkPictureType::aptTIF:
    case TDvkPictureType::aptRAW:
        picture = std::make_unique<TDvkPictureBMP>(AOwner);
        break;
    }
    picture->SetOrigType(AType);
    return picture;
}

// --- TDvkPicture --------------------------------------------------------------------------------

TDvkPicture::TDvkPicture(TDvkPictures* AOwner)
    : FOwner(AOwner), FIdName(u"Picture" + IntToStr((AOwner ? AOwner->Count() : 0) + 1)) {}

TDvkPicture::~TDvkPicture() = default;

void TDvkPicture::SetOrigType(TDvkPictureType Value) {
    FOrigType = Value;
    const UString ext = PictureTypeExt(Value);
    // For example, IdName "Picture3" with PNG gives UserName "Picture3.png".
    FUserName = ext.empty() ? FIdName : FIdName + u"." + ext;
}

void TDvkPicture::LoadFromStream(std::istream& AStream) {
    // The whole stream is appended to FOrigData; Decode then reads the size from those bytes.
    AppendStream(AStream, 0, FOrigData);
    Decode();
}

void TDvkPicture::LoadFromFile(const UString& AFilename) {
    std::ifstream file(ToPath(AFilename), std::ios::binary);
    if (!file) throw Exception(u"Cannot open file \"" + AFilename + u"\"");
    LoadFromStream(file);
}

void TDvkPicture::SaveToStream(std::ostream& AStream) const {
    AStream.write(reinterpret_cast<const char*>(FOrigData.data()),
                  static_cast<std::streamsize>(FOrigData.size()));
}

void TDvkPicture::SaveToFile(const UString& AFilename, bool AUseOriginalExt) {
    std::filesystem::path path = ToPath(AFilename);
    const UString ext = PictureTypeExt(FOrigType);
    // "out.dat" holding a JPG is saved as "out.jpeg"; a type with no extension keeps the given
    // name.
    if (AUseOriginalExt && !ext.empty()) path.replace_extension(std::filesystem::path(u"." + ext));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw Exception(u"Cannot create file \"" + path.u16string() + u"\"");
    SaveToStream(file);
}

void TDvkPicture::Assign(const TDvkPicture& APicture) {
    if (&APicture == this) return;
    SetOrigType(APicture.FOrigType);
    // The original bytes are appended to the ones this picture already holds.
    FOrigData.insert(FOrigData.end(), APicture.FOrigData.begin(), APicture.FOrigData.end());
    FTarget = APicture.FTarget;
    FUserName = APicture.FUserName;
    if (FOwner) {
        TDvkPicture* holder = FIdName.empty() ? nullptr : FOwner->FindByIdName(FIdName);
        // The own IdName is kept unless it is empty or another picture of the owner already uses
        // it, in which case a fresh unique name is taken.
        if (FIdName.empty() || (holder && holder != this)) FIdName = FOwner->UniqueIdName();
    }
    if (FUserName.empty()) FUserName = FIdName;
    Decode();
}

// Unreadable bytes are kept without a size, silently.
void TDvkPictureBMP::Decode() {
    // ReadPictureSize sets both sizes to 0 when no header matches.
    ReadPictureSize(OrigData(), FBitmap.Width, FBitmap.Height);
}

void TDvkGraphicMetafile::Decode() {
    ReadPictureSize(OrigData(), FMetafile.Width, FMetafile.Height);
}

TDvkGraphicBMPCanvas::TDvkGraphicBMPCanvas(TDvkPictures* AOwner, int32_t AWidth, int32_t AHeight)
    : TDvkPictureBMP(AOwner) {
    // A canvas has no original bytes to decode, so its size is set directly.
    FBitmap.Width = AWidth;
    FBitmap.Height = AHeight;
}

// --- TDvkPictures -------------------------------------------------------------------------------

TDvkPictures::~TDvkPictures() {
    Clear();
}

void TDvkPictures::Clear() {
    // Pictures are destroyed from the last added to the first.
    while (!FItems.empty())
        FItems.pop_back();
}

TDvkPicture* TDvkPictures::Append(std::unique_ptr<TDvkPicture> APicture) {
    // The collection keeps ownership. The returned pointer stays valid until Remove or Clear.
    APicture->SetOwner(this);
    FItems.push_back(std::move(APicture));
    return FItems.back().get();
}

TDvkPicture* TDvkPictures::AddPicture(const UString& AFileName) {
    // The file name also serves as the IdName, so adding the same path twice returns the first
    // picture without reading the file again.
    if (TDvkPicture* picture = FindByIdName(AFileName)) return picture;
    std::error_code ec;
    // The error_code overload reports a missing path as false rather than throwing a filesystem
    // error, and the Exception below names the file instead.
    if (!std::filesystem::is_regular_file(ToPath(AFileName), ec))
        throw Exception(u"Can not find picture: " + AFileName);
    const UString ext = ExtractFileExt(AFileName);
    auto picture = CreatePictureOfType(this, PictureTypeFromExt(ext));
    if (!picture) throw Exception(u"Unknown picture type \"" + ext + u"\"");
    picture->LoadFromFile(AFileName);
    picture->SetIdName(AFileName);
    return Append(std::move(picture));
}

TDvkPicture* TDvkPictures::AddPicture(std::istream& AStream, const UString& AExt) {
    auto picture = CreatePictureOfType(this, PictureTypeFromExt(AExt));
    // An unknown extension gives null here rather than an exception.
    if (!picture) return nullptr;
    picture->LoadFromStream(AStream);
    return Append(std::move(picture));
}

TDvkPicture* TDvkPictures::AddPicture(const UString& AExt,
                                      const std::function<void(TDvkPictureData& AData)>& ALoad) {
    auto picture = CreatePictureOfType(this, PictureTypeFromExt(AExt));
    if (!picture) return nullptr;
    // The callback fills the original bytes directly, and Decode must follow it so the size
    // matches those bytes.
    ALoad(picture->OrigData());
    picture->Decode();
    return Append(std::move(picture));
}

TDvkPicture* TDvkPictures::AddPicture(std::istream& AStream) {
    struct TSignature {
        std::string_view Bytes;
        TDvkPictureType Type;
    };
    static constexpr TSignature kSignatures[] = {
        {std::string_view("BM", 2), TDvkPictureType::aptBMP},
        {std::string_view("\xFF\xD8", 2), TDvkPictureType::aptJPG},
        {std::string_view("\x01\x00\x00\x00", 4), TDvkPictureType::aptWMF},
        {std::string_view("GIF87a", 6), TDvkPictureType::aptGIF},
        {std::string_view("GIF89a", 6), TDvkPictureType::aptGIF},
        {std::string_view("\x89PNG\r\n\x1A\n", 8), TDvkPictureType::aptPNG},
    };
    // Signatures are tried in table order and the first match wins. Its type only sets the name's
    // extension, since each match is stored as TDvkPictureBMP.
    for (const TSignature& sig : kSignatures) {
        if (!StartsWith(AStream, sig.Bytes)) continue;
        auto picture = std::make_unique<TDvkPictureBMP>(this);
        picture->SetOrigType(sig.Type);
        picture->LoadFromStream(AStream);
        return Append(std::move(picture));
    }
    // Without a signature, only a wrapped stream is accepted. Its 8-byte header is skipped when
    // copying, and it is stored as BMP.
    if (!HasWrapper(AStream)) return nullptr;
    auto picture = std::make_unique<TDvkPictureBMP>(this);
    picture->SetOrigType(TDvkPictureType::aptBMP);
    AppendStream(AStream, 8, picture->OrigData());
    picture->Decode();
    return Append(std::move(picture));
}

TDvkPicture* TDvkPictures::AddPicture(std::istream& AStream, const UString& AExt, const UString& AId) {
    // An existing picture with AId is returned without reading the stream.
    if (TDvkPicture* picture = FindByIdName(AId)) return picture;
    TDvkPicture* picture = AddPicture(AStream, AExt);
    if (picture) picture->SetIdName(AId);
    return picture;
}

TDvkGraphicBMPCanvas* TDvkPictures::AddCanvas(const UString& AIdName, int32_t AWidth, int32_t AHeight) {
    auto canvas = std::make_unique<TDvkGraphicBMPCanvas>(this, AWidth, AHeight);
    canvas->SetIdName(AIdName);
    return static_cast<TDvkGraphicBMPCanvas*>(Append(std::move(canvas)));
}

TDvkGraphicBMPCanvas* TDvkPictures::AddIfNotHas(const UString& AIdName, int32_t AWidth, int32_t AHeight) {
    if (TDvkPicture* picture = FindByIdName(AIdName)) {
        auto* canvas = dynamic_cast<TDvkGraphicBMPCanvas*>(picture);
        // A name held by a picture that is not a canvas is an error, not a reason to add a new
        // one.
        if (!canvas) throw Exception(u"Picture is not BMP Canvas");
        // Use is called only when an existing canvas is reused, not on creation.
        canvas->Use();
        return canvas;
    }
    return AddCanvas(AIdName, AWidth, AHeight);
}

TDvkPicture* TDvkPictures::AddIfNotHas(const TDvkPicture& APicture) {
    // A picture whose Equal test matches is reused; otherwise a TDvkPictureBMP copy is made
    // through Assign.
    if (TDvkPicture* same = FindEqData(APicture)) return same;
    auto picture = std::make_unique<TDvkPictureBMP>(this);
    picture->Assign(APicture);
    return Append(std::move(picture));
}

UString TDvkPictures::UniqueIdName() const {
    // At most Count names are taken, so this ends within Count + 1 steps.
    for (int64_t n = Count() + 1;; ++n) {
        UString name = u"Picture" + IntToStr(n);
        if (!FindByIdName(name)) return name;
    }
}

TDvkPicture* TDvkPictures::FindByRId(const UString& ARId) const {
    for (const auto& p : FItems)
        if (p->RId() == ARId) return p.get();
    return nullptr;
}

TDvkPicture* TDvkPictures::FindByTarget(const UString& ATarget) const {
    for (const auto& p : FItems)
        if (p->Target() == ATarget) return p.get();
    return nullptr;
}

TDvkPicture* TDvkPictures::FindByIdName(const UString& AIdName) const {
    for (const auto& p : FItems)
        if (p->IdName() == AIdName) return p.get();
    return nullptr;
}

TDvkPicture* TDvkPictures::Find(const UString& AUserName) const {
    for (const auto& p : FItems)
        if (p->UserName() == AUserName) return p.get();
    return nullptr;
}

TDvkPicture* TDvkPictures::FindEqData(const TDvkPicture& APicture) const {
    for (const auto& p : FItems)
        if (p->Equal(APicture)) return p.get();
    return nullptr;
}

int32_t TDvkPictures::Find(const TDvkPicture* APicture) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == APicture) return static_cast<int32_t>(i);
    // Returns -1 when the pointer is not held by this collection.
    return -1;
}

TDvkPicture* TDvkPictures::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

TDvkPicture* TDvkPictures::Last() const {
    return FItems.empty() ? nullptr : FItems.back().get();
}

void TDvkPictures::Remove(TDvkPicture* APicture) {
    const int32_t i = Find(APicture);
    // Nothing happens for a picture not held here or one with a RefCount above 0. Erasing destroys
    // the picture, so other pointers to it become dangling.
    if (i < 0 || APicture->RefCount() > 0) return;
    FItems.erase(FItems.begin() + i);
}
