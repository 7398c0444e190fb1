// The picture store of a document: every embedded picture once, as its original bytes plus the
// pixel size read from the file header, found again by relationship id, target, name or content.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkFiles.h"

class TDvkPictures;

// Pixel size of picture bytes read from their header: PNG, JPEG, GIF, BMP, placeable WMF, EMF.
// False (and 0 x 0) when the bytes cannot be read.
bool ReadPictureSize(std::span<const uint8_t> AData, int32_t& AWidth, int32_t& AHeight);

// Grows a byte array without writing the new bytes: a reader fills them once, straight from their source.
template <class T> struct TDvkUnsetAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = TDvkUnsetAllocator<U>;
    };
    TDvkUnsetAllocator() = default;
    template <class U> TDvkUnsetAllocator(const TDvkUnsetAllocator<U>&) noexcept {}
    template <class U> void construct(U* AWhere) noexcept { ::new (static_cast<void*>(AWhere)) U; }
    template <class U, class... A> void construct(U* AWhere, A&&... AArgs) {
        ::new (static_cast<void*>(AWhere)) U(std::forward<A>(AArgs)...);
    }
};

// The original bytes of a picture.
using TDvkPictureData = std::vector<uint8_t, TDvkUnsetAllocator<uint8_t>>;

// The stand-in for a decoded platform bitmap or metafile: only its pixel size matters here.
struct TDvkImageSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

class TDvkPicture {
public:
    explicit TDvkPicture(TDvkPictures* AOwner);
    TDvkPicture(const TDvkPicture&) = delete;
    TDvkPicture& operator=(const TDvkPicture&) = delete;
    virtual ~TDvkPicture();

    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void Assign(const TDvkPicture& APicture);
    virtual bool IsBitmap() const { return true; }
    // Reads the file (others may read and write it meanwhile); raises when it cannot be opened.
    virtual void LoadFromFile(const UString& AFilename);
    // Appends the whole source to the original bytes, then decodes them.
    virtual void LoadFromStream(std::istream& AStream);
    virtual void SaveToFile(const UString& AFilename, bool AUseOriginalExt);
    virtual void SaveToStream(std::ostream& AStream) const;

    bool Equal(const TDvkPicture& APicture) const { return FOrigData == APicture.FOrigData; }
    void Use() { ++FRefCount; }
    void Release() { --FRefCount; }
    int32_t RefCount() const { return FRefCount; }

    TDvkPictures* Owner() const { return FOwner; }
    void SetOwner(TDvkPictures* v) { FOwner = v; }
    TDvkPictureType OrigType() const { return FOrigType; }
    // Also names the picture for users: id name + "." + the type's extension.
    void SetOrigType(TDvkPictureType Value);
    const TDvkPictureData& OrigData() const { return FOrigData; }
    TDvkPictureData& OrigData() { return FOrigData; }
    const UString& IdName() const { return FIdName; }
    void SetIdName(const UString& v) { FIdName = v; }
    const UString& RId() const { return FRId; }
    void SetRId(const UString& v) { FRId = v; }
    const UString& Target() const { return FTarget; }
    void SetTarget(const UString& v) { FTarget = v; }
    const UString& UserName() const { return FUserName; }
    void SetUserName(const UString& v) { FUserName = v; }

    // Reads the size of the original bytes (silently none when unreadable).
    virtual void Decode() = 0;

    UString FTempName;
    int32_t FTempIndex = 0;
    bool FUnsupported = false;

private:
    int32_t FRefCount = 0;
    TDvkPictures* FOwner; // the store that owns it, or nil
    TDvkPictureType FOrigType = TDvkPictureType::aptBMP;
    TDvkPictureData FOrigData;
    UString FIdName;
    UString FRId;
    UString FTarget;
    UString FUserName;
};

// File extension of a picture type ("bmp", "jpeg", ...); empty for PIC, RAW and unknown.
UString PictureTypeExt(TDvkPictureType AType);

class TDvkPictureBMP : public TDvkPicture {
public:
    using TDvkPicture::TDvkPicture;
    int32_t GetHeight() const override { return FBitmap.Height; }
    int32_t GetWidth() const override { return FBitmap.Width; }
    const TDvkImageSize& Bitmap() const { return FBitmap; }
    void Decode() override;

protected:
    TDvkImageSize FBitmap;
};

enum class TDvkGraphicBMPCanvasUpdate : uint8_t { agbcuNever = 0, agbcuOnce = 1, agbcuPaginate = 2 };

// A bitmap of a given pixel size the program draws itself.
class TDvkGraphicBMPCanvas : public TDvkPictureBMP {
public:
    TDvkGraphicBMPCanvas(TDvkPictures* AOwner, int32_t AWidth, int32_t AHeight);
    void Decode() override {} // keeps its own size
    TDvkGraphicBMPCanvasUpdate FUpdate = TDvkGraphicBMPCanvasUpdate::agbcuOnce;
};

class TDvkGraphicMetafile : public TDvkPicture {
public:
    using TDvkPicture::TDvkPicture;
    int32_t GetHeight() const override { return FMetafile.Height; }
    int32_t GetWidth() const override { return FMetafile.Width; }
    bool IsBitmap() const override { return false; }
    void Decode() override;

private:
    TDvkImageSize FMetafile;
};

class TDvkPictures {
public:
    TDvkPictures() = default;
    TDvkPictures(const TDvkPictures&) = delete;
    TDvkPictures& operator=(const TDvkPictures&) = delete;
    ~TDvkPictures();

    // By file: the picture already named AFileName, else the file loaded and appended.
    // Raises "Unknown picture type "%s"" and "Can not find picture: " + name.
    TDvkPicture* AddPicture(const UString& AFileName);
    // Nil (nothing added) when the extension names no picture type.
    TDvkPicture* AddPicture(std::istream& AStream, const UString& AExt);
    // The type taken from the first bytes; nil when nothing matches.
    TDvkPicture* AddPicture(std::istream& AStream);
    TDvkPicture* AddPicture(std::istream& AStream, const UString& AExt, const UString& AId);
    // A picture for the extension whose original bytes ALoad writes, straight into them; nil (ALoad not
    // called) when the extension names no picture type. When ALoad raises, nothing is added.
    TDvkPicture* AddPicture(const UString& AExt, const std::function<void(TDvkPictureData& AData)>& ALoad);
    class TDvkGraphicBMPCanvas* AddCanvas(const UString& AIdName, int32_t AWidth, int32_t AHeight);
    // Raises "Picture is not BMP Canvas" when the name belongs to another kind of picture.
    TDvkGraphicBMPCanvas* AddIfNotHas(const UString& AIdName, int32_t AWidth, int32_t AHeight);
    TDvkPicture* AddIfNotHas(const TDvkPicture& APicture);

    TDvkPicture* FindByRId(const UString& ARId) const;
    TDvkPicture* FindByTarget(const UString& ATarget) const;
    TDvkPicture* FindByIdName(const UString& AIdName) const;
    TDvkPicture* Find(const UString& AUserName) const;
    TDvkPicture* FindEqData(const TDvkPicture& APicture) const;
    int32_t Find(const TDvkPicture* APicture) const;
    TDvkPicture* GetItems(int32_t Index) const;
    TDvkPicture* Last() const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Frees the picture only when no shape uses it.
    void Remove(TDvkPicture* APicture);
    void Clear();

    // The first "Picture" + N not used as an id name, N from Count + 1.
    UString UniqueIdName() const;

private:
    TDvkPicture* Append(std::unique_ptr<TDvkPicture> APicture);
    std::vector<std::unique_ptr<TDvkPicture>> FItems;
};

// A new picture for a type: a metafile for EMF and WMF, a bitmap otherwise; nil for unknown.
std::unique_ptr<TDvkPicture> CreatePictureOfType(TDvkPictures* AOwner, TDvkPictureType AType);
