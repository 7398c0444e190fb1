// Pixel sizes from picture file headers. Every offset is checked against the end of the bytes;
// anything unreadable gives no size.
//
//   PNG   8-byte signature, IHDR chunk: width at 16, height at 20 (big-endian 32-bit)
//   GIF   "GIF87a"/"GIF89a": width at 6, height at 8 (little-endian 16-bit)
//   BMP   "BM", header size at 14: 12 -> 16-bit width/height at 18/20, else 32-bit at 18/22
//   JPEG  FF D8, then segments FF xx + big-endian length; a start-of-frame segment holds
//         precision (1), height (2), width (2)
//   WMF   placeable key D7 CD C6 9A, bounding box (16-bit left, top, right, bottom) at 6, units
//         per inch at 14
//   EMF   record type 1, " EMF" at 40, frame rectangle in 0.01 mm at 24 (32-bit)
#include "component/model/doc/DvkPictures.h"

#include <cstdlib>

namespace {

constexpr double kScreenDpi = 96.0;

class TBytes {
public:
    explicit TBytes(std::span<const uint8_t> AData) : fData(AData) {}
    bool Has(size_t AOffset, size_t ACount) const {
        return AOffset <= fData.size() && ACount <= fData.size() - AOffset;
    }
    uint32_t U8(size_t o) const { return fData[o]; }
    uint32_t BE16(size_t o) const { return (U8(o) << 8) | U8(o + 1); }
    uint32_t BE32(size_t o) const { return (BE16(o) << 16) | BE16(o + 2); }
    uint32_t LE16(size_t o) const { return U8(o) | (U8(o + 1) << 8); }
    uint32_t LE32(size_t o) const { return LE16(o) | (LE16(o + 2) << 16); }
    int32_t SLE16(size_t o) const { return static_cast<int16_t>(LE16(o)); }
    int32_t SLE32(size_t o) const { return static_cast<int32_t>(LE32(o)); }
    bool StartsWith(std::initializer_list<uint8_t> ABytes) const {
        if (!Has(0, ABytes.size())) return false;
        size_t i = 0;
        for (uint8_t b : ABytes)
            if (fData[i++] != b) return false;
        return true;
    }
    size_t Size() const { return fData.size(); }

private:
    std::span<const uint8_t> fData;
};

// Sizes above this are not pictures anyone reads; they only come from broken headers.
constexpr int64_t kMaxPixels = 1 << 20;

bool Accept(int64_t AWidth, int64_t AHeight, int32_t& W, int32_t& H) {
    AWidth = std::llabs(AWidth);
    AHeight = std::llabs(AHeight);
    if (AWidth <= 0 || AHeight <= 0 || AWidth > kMaxPixels || AHeight > kMaxPixels) return false;
    W = static_cast<int32_t>(AWidth);
    H = static_cast<int32_t>(AHeight);
    return true;
}

bool ReadPng(const TBytes& b, int32_t& W, int32_t& H) {
    if (!b.StartsWith({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) || !b.Has(12, 12)) return false;
    if (b.U8(12) != 'I' || b.U8(13) != 'H' || b.U8(14) != 'D' || b.U8(15) != 'R') return false;
    return Accept(b.BE32(16), b.BE32(20), W, H);
}

bool ReadGif(const TBytes& b, int32_t& W, int32_t& H) {
    const bool gif =
        b.StartsWith({'G', 'I', 'F', '8', '7', 'a'}) || b.StartsWith({'G', 'I', 'F', '8', '9', 'a'});
    return gif && b.Has(6, 4) && Accept(b.LE16(6), b.LE16(8), W, H);
}

bool ReadBmp(const TBytes& b, int32_t& W, int32_t& H) {
    if (!b.StartsWith({'B', 'M'}) || !b.Has(14, 4)) return false;
    if (b.LE32(14) == 12) return b.Has(18, 4) && Accept(b.LE16(18), b.LE16(20), W, H);
    return b.Has(18, 8) && Accept(b.SLE32(18), b.SLE32(22), W, H);
}

bool IsStartOfFrame(uint32_t AMarker) {
    return AMarker >= 0xC0 && AMarker <= 0xCF && AMarker != 0xC4 && AMarker != 0xC8 && AMarker != 0xCC;
}

bool ReadJpeg(const TBytes& b, int32_t& W, int32_t& H) {
    if (!b.StartsWith({0xFF, 0xD8})) return false;
    size_t pos = 2;
    // Each step advances by at least two bytes, so the walk ends within the data.
    while (b.Has(pos, 2)) {
        if (b.U8(pos) != 0xFF) return false;
        const uint32_t marker = b.U8(pos + 1);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        pos += 2;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (marker == 0xD9 || marker == 0xDA || !b.Has(pos, 2)) return false;
        const uint32_t length = b.BE16(pos);
        if (length < 2) return false;
        if (IsStartOfFrame(marker)) return b.Has(pos, 7) && Accept(b.BE16(pos + 5), b.BE16(pos + 3), W, H);
        pos += length;
    }
    return false;
}

bool ReadWmf(const TBytes& b, int32_t& W, int32_t& H) {
    if (!b.StartsWith({0xD7, 0xCD, 0xC6, 0x9A}) || !b.Has(6, 10)) return false;
    const int64_t inch = b.LE16(14);
    if (inch == 0) return false;
    const int64_t width = int64_t(b.SLE16(10)) - b.SLE16(6);
    const int64_t height = int64_t(b.SLE16(12)) - b.SLE16(8);
    return Accept(width * 96 / inch, height * 96 / inch, W, H);
}

bool ReadEmf(const TBytes& b, int32_t& W, int32_t& H) {
    if (!b.StartsWith({0x01, 0x00, 0x00, 0x00}) || !b.Has(40, 4) || b.LE32(40) != 0x464D4520u) return false;
    const double width = (double(b.SLE32(32)) - b.SLE32(24)) * kScreenDpi / 2540.0;
    const double height = (double(b.SLE32(36)) - b.SLE32(28)) * kScreenDpi / 2540.0;
    return Accept(static_cast<int64_t>(width + 0.5), static_cast<int64_t>(height + 0.5), W, H);
}

} // namespace

bool ReadPictureSize(std::span<const uint8_t> AData, int32_t& AWidth, int32_t& AHeight) {
    const TBytes b(AData);
    int32_t w = 0;
    int32_t h = 0;
    const bool ok = ReadPng(b, w, h) || ReadGif(b, w, h) || ReadBmp(b, w, h) || ReadJpeg(b, w, h) ||
                    ReadWmf(b, w, h) || ReadEmf(b, w, h);
    AWidth = ok ? w : 0;
    AHeight = ok ? h : 0;
    return ok;
}
