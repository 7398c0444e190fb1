/*
 * Checks the picture store. ReadPictureSize reads width and height from PNG, GIF, BMP, JPEG, WMF
 * and EMF headers, which the helpers below build byte by byte. TDvkPictures adds pictures from
 * streams, from a reader callback and from files, choosing the type from the leading bytes or from
 * an extension. Names follow Picture<n> unless one is given, and adding the same name, path or
 * content again hands back the picture already held. Canvases are counted by use, and Remove drops
 * a picture only once its uses are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "component/common/Exceptions.h"
#include "component/model/doc/DvkPictures.h"
#include "tests/fixtures/TempPath.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the kept original bytes into a vector so they can be compared with the input.
Bytes Orig(const TDvkPicture& APicture) {
    return Bytes(APicture.OrigData().begin(), APicture.OrigData().end());
}

// Writes the low 16 bits of v at positions at and at + 1, low byte first; the vector must already
// be long enough.
void Put16LE(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32LE(Bytes& b, size_t at, uint32_t v) {
    Put16LE(b, at, v & 0xFFFF);
    Put16LE(b, at + 2, v >> 16);
}
// Writes v high byte first, the order the PNG header uses for its numbers.
void Put32BE(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (24 - 8 * i));
}

// The signature, the IHDR length 13 and the chunk type fill bytes 0..15, width and height follow
// at 16 and 20, and the size 33 leaves room for the rest of the chunk as zeros.
Bytes Png(uint32_t w, uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    b.resize(33);
    Put32BE(b, 16, w);
    Put32BE(b, 20, h);
    return b;
}
// Six signature bytes come first, then width and height little-endian at 6 and 8, for 13 bytes in
// all.
Bytes Gif(uint16_t w, uint16_t h) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0};
    Put16LE(b, 6, w);
    Put16LE(b, 8, h);
    return b;
}
// A 54-byte file with a 40-byte info header, with the width at 18 and the height at 22; a negative
// height must still read as its magnitude.
Bytes Bmp(int32_t w, int32_t h) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32LE(b, 14, 40);
    Put32LE(b, 18, uint32_t(w));
    Put32LE(b, 22, uint32_t(h));
    return b;
}
Bytes Jpeg(uint16_t w, uint16_t h) {
    // SOI, an APP0 segment to skip, then a baseline start of frame.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x11, 8, 0, 0, 0, 0, 3};
    // The frame segment's height sits at bytes 13..14 and its width at 15..16, high byte first;
    // the APP0 length of 4 covers its own two length bytes and the two letters after them.
    b[13] = uint8_t(h >> 8);
    b[14] = uint8_t(h);
    b[15] = uint8_t(w >> 8);
    b[16] = uint8_t(w);
    return b;
}
// Only the first four bytes, the values at 10 and 12 and the units per inch at 14 are set; the
// tests expect value * 96 / inch pixels, so Wmf(1440, 720, 1440) reads as 96 by 48.
Bytes Wmf(int16_t right, int16_t bottom, uint16_t inch) {
    Bytes b(22, 0);
    Put32LE(b, 0, 0x9AC6CDD7);
    Put16LE(b, 10, uint16_t(right));
    Put16LE(b, 12, uint16_t(bottom));
    Put16LE(b, 14, inch);
    return b;
}
// The frame's right and bottom go at 32 and 36, with fixed values at 0 and 40; the tests expect
// value * 96 / 2540, so 2540 and 5080 read as 96 and 192.
Bytes Emf(int32_t frameRight, int32_t frameBottom) {
    Bytes b(88, 0);
    Put32LE(b, 0, 1);
    Put32LE(b, 32, uint32_t(frameRight));
    Put32LE(b, 36, uint32_t(frameBottom));
    Put32LE(b, 40, 0x464D4520);
    return b;
}

std::string AsString(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(DocPictureSize, ReadsEveryHeaderKind) {
    struct Case {
        const char* name;
        Bytes data;
        int32_t w, h;
    };
    const Case cases[] = {
        {"png", Png(640, 480), 640, 480},         {"gif", Gif(32, 16), 32, 16},
        {"bmp bottom-up", Bmp(100, 50), 100, 50}, {"bmp top-down", Bmp(100, -50), 100, 50},
        {"jpeg", Jpeg(300, 200), 300, 200},       {"placeable wmf", Wmf(1440, 720, 1440), 96, 48},
        {"emf", Emf(2540, 5080), 96, 192},
    };
    for (const Case& c : cases) {
        int32_t w = -1, h = -1;
        EXPECT_TRUE(ReadPictureSize(c.data, w, h)) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
}

TEST(DocPictureSize, UnreadableBytesGiveNoSize) {
    // Cut at 12 bytes, the frame segment ends before its height and width.
    Bytes truncatedJpeg = Jpeg(300, 200);
    truncatedJpeg.resize(12);
    Bytes endlessJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00}; // length below 2
    // A segment length of 0xFFFF runs far past the six bytes given.
    Bytes hugeSegment = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF};
    // With zero units per inch, the WMF size cannot be scaled.
    Bytes wmfNoInch = Wmf(10, 10, 0);
    Bytes pngShort = Png(1, 1);
    pngShort.resize(20);
    // Empty input, a lone byte, a short PNG, a zero width and unknown bytes must fail as well;
    // every failure also sets both outputs to 0, overwriting the -1 they start with.
    const Bytes cases[] = {{},        {'B'},    truncatedJpeg, endlessJpeg,     hugeSegment,
                           wmfNoInch, pngShort, Png(0, 5),     Bytes(100, 0x41)};
    for (const Bytes& data : cases) {
        int32_t w = -1, h = -1;
        EXPECT_FALSE(ReadPictureSize(data, w, h));
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

TEST(DocPictures, StreamSignaturesDecideType) {
    struct Case {
        Bytes data;
        TDvkPictureType type;
    };
    const Case cases[] = {
        {Bmp(2, 2), TDvkPictureType::aptBMP},     {Jpeg(4, 4), TDvkPictureType::aptJPG},
        {Emf(100, 100), TDvkPictureType::aptWMF}, {Gif(1, 1), TDvkPictureType::aptGIF},
        {Png(8, 8), TDvkPictureType::aptPNG},
    };
    TDvkPictures store;
    for (const Case& c : cases) {
        std::istringstream in(AsString(c.data));
        TDvkPicture* p = store.AddPicture(in);
        ASSERT_NE(p, nullptr);
        // The type follows the leading bytes, and EMF bytes are reported as aptWMF; each picture
        // comes back as a TDvkPictureBMP and keeps its bytes unchanged.
        EXPECT_EQ(p->OrigType(), c.type);
        EXPECT_NE(dynamic_cast<TDvkPictureBMP*>(p), nullptr);
        EXPECT_EQ(Orig(*p), c.data);
    }
    std::istringstream junk("not a picture");
    // Unrecognised bytes give null and are not stored, so the count stays at 5.
    EXPECT_EQ(store.AddPicture(junk), nullptr);
    EXPECT_EQ(store.Count(), 5);
}

TEST(DocPictures, WrappedBitmapKeepsBytesAfterWrapper) {
    Bytes inner = Png(10, 20);
    // An 8-byte prefix holding two 16-bit values and the 32-bit length of what follows, then the
    // PNG itself.
    Bytes data(8, 0);
    Put16LE(data, 0, 1);
    Put16LE(data, 2, 256);
    Put32LE(data, 4, uint32_t(inner.size()));
    data.insert(data.end(), inner.begin(), inner.end());
    TDvkPictures store;
    std::istringstream in(AsString(data));
    TDvkPicture* p = store.AddPicture(in);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->OrigType(), TDvkPictureType::aptBMP);
    // Only the bytes after the prefix are kept, and the width comes from the inner PNG, though the
    // type reads aptBMP.
    EXPECT_EQ(Orig(*p), inner);
    EXPECT_EQ(p->GetWidth(), 10);
}

// A reader writes a picture's bytes straight into it: once, for a type the extension names, and nothing
// stays behind when the reading fails.
TEST(DocPictures, BytesAreWrittenStraightIntoThePicture) {
    const Bytes png = Png(30, 20);
    TDvkPictures store;
    int loads = 0;
    // The reader resizes the picture's own buffer and fills it, and loads counts how often the
    // store calls it.
    const auto load = [&](TDvkPictureData& AData) {
        ++loads;
        AData.resize(png.size());
        std::copy(png.begin(), png.end(), AData.begin());
    };
    TDvkPicture* p = store.AddPicture(u"png", load);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Orig(*p), png);
    EXPECT_EQ(p->OrigType(), TDvkPictureType::aptPNG);
    EXPECT_EQ(p->GetWidth(), 30);
    EXPECT_EQ(p->GetHeight(), 20);
    // An extension the store does not know is refused before the reader runs, so loads stays at 1.
    EXPECT_EQ(store.AddPicture(u"svg", load), nullptr);
    EXPECT_EQ(loads, 1);
    // An exception from the reader passes out of AddPicture and leaves no picture behind, so the
    // count stays at 1.
    EXPECT_THROW(store.AddPicture(u"emf", [](TDvkPictureData&) { throw Exception(u"damaged"); }), Exception);
    EXPECT_EQ(store.Count(), 1);
}

TEST(DocPictures, LargeStreamsAreCopiedWhole) {
    Bytes big = Png(4000, 3000);
    // Over two mebibytes plus an odd remainder; the bytes after the 33-byte header get the pattern
    // i * 31, so a lost, repeated or swapped block would change the data.
    big.resize(2 * 1048576 + 12345);
    for (size_t i = 33; i < big.size(); ++i)
        big[i] = uint8_t(i * 31);
    TDvkPictures store;
    std::istringstream in(AsString(big));
    TDvkPicture* p = store.AddPicture(in, u"png");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Orig(*p), big);
    EXPECT_EQ(p->GetWidth(), 4000);
    std::ostringstream out;
    // Saving writes back exactly the kept original bytes.
    p->SaveToStream(out);
    EXPECT_EQ(out.str(), AsString(big));
}

TEST(DocPictures, ExtensionStreamsAndNames) {
    TDvkPictures store;
    std::istringstream png(AsString(Png(5, 6)));
    // The extension matches without regard to case; an unnamed picture is called Picture1, and its
    // user name adds the lower-case extension.
    TDvkPicture* p = store.AddPicture(png, u"PNG");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->IdName(), u"Picture1");
    EXPECT_EQ(p->UserName(), u"Picture1.png");
    EXPECT_EQ(p->GetHeight(), 6);
    std::istringstream emf(AsString(Emf(2540, 2540)));
    // A leading dot is accepted, and the third argument names the picture.
    TDvkPicture* m = store.AddPicture(emf, u".emf", u"rIdImg");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->IsBitmap());
    EXPECT_EQ(m->GetWidth(), 96);
    // Adding under a name already held returns that picture, even though the stream was already
    // read.
    EXPECT_EQ(store.AddPicture(emf, u".emf", u"rIdImg"), m);
    std::istringstream bad(AsString(Png(1, 1)));
    // An unknown extension gives null and stores nothing.
    EXPECT_EQ(store.AddPicture(bad, u"xyz"), nullptr);
    EXPECT_EQ(store.Count(), 2);
    // Bytes that cannot be read are kept without a size.
    std::istringstream broken("\x89PNG");
    // The four bytes are kept as they are, and the width stays 0.
    TDvkPicture* q = store.AddPicture(broken, u"png");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->OrigData().size(), 4u);
    EXPECT_EQ(q->GetWidth(), 0);
}

// Makes a fresh directory for one test and deletes it, with everything in it, when the test ends.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = qs_test::UniqueTempPath("qs_doc_pictures");
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Writes data to a file of that name inside the directory and returns the full path as UTF-16,
    // the form AddPicture takes for files.
    UString Write(const std::string& name, const Bytes& data) const {
        std::ofstream(path / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), data.size());
        return (path / name).u16string();
    }
};

TEST(DocPictures, FilesByNameAndErrors) {
    TempDir dir;
    const UString a = dir.Write("a.gif", Gif(3, 4));
    const UString b = dir.Write("b.JPG", Jpeg(7, 8));
    const UString c = dir.Write("c.txt", {1, 2, 3});
    TDvkPictures store;
    // A picture added from a file takes the path as its IdName, and its type comes from the
    // extension in either case.
    TDvkPicture* pa = store.AddPicture(a);
    TDvkPicture* pb = store.AddPicture(b);
    EXPECT_EQ(pa->IdName(), a);
    EXPECT_EQ(pb->OrigType(), TDvkPictureType::aptJPG);
    EXPECT_EQ(pb->GetWidth(), 7);
    // Adding the same path again returns the picture already held.
    EXPECT_EQ(store.AddPicture(a), pa);
    try {
        // An extension with no picture type raises an exception that names the extension, dot
        // included.
        store.AddPicture(c);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Unknown picture type \".txt\"");
    }
    const UString missing = (dir.path / "none.png").u16string();
    try {
        // A path that does not exist raises an exception that names the path.
        store.AddPicture(missing);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Can not find picture: " + missing);
    }

    // With true, the file takes the picture's own extension in place of .bin, so the GIF bytes
    // land in out.gif.
    pa->SaveToFile((dir.path / "out.bin").u16string(), true);
    std::ifstream back(dir.path / "out.gif", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, AsString(Gif(3, 4)));
}

TEST(DocPictures, AddIfNotHasByContentAndUniqueNames) {
    TDvkPictures store;
    for (int i = 0; i < 3; ++i) {
        std::istringstream in(AsString(Png(i + 1, 1)));
        // Three PNGs of different widths become Picture1 to Picture3.
        store.AddPicture(in);
    }
    TDvkPictures other;
    std::istringstream in(AsString(Gif(2, 2)));
    TDvkPicture* src = other.AddPicture(in);
    // The GIF from the other store is copied in as a new picture under the next free name,
    // Picture4, with its bytes and size.
    TDvkPicture* copy = store.AddIfNotHas(*src);
    EXPECT_EQ(copy->IdName(), u"Picture4");
    EXPECT_EQ(copy->OrigData(), src->OrigData());
    EXPECT_EQ(copy->GetWidth(), 2);
    // A second call finds the equal content and returns the copy instead of adding again, and
    // FindEqData finds it the same way.
    EXPECT_EQ(store.AddIfNotHas(*src), copy);
    EXPECT_EQ(store.FindEqData(*src), copy);

    store.GetItems(0)->SetIdName(u"Picture5"); // the name a new picture would take
    std::istringstream in2(AsString(Gif(9, 9)));
    TDvkPicture* src2 = other.AddPicture(in2);
    // With an empty name, the generated name skips Picture5, which is now taken, and becomes
    // Picture6.
    src2->SetIdName(u"");
    auto* fresh = store.AddIfNotHas(*src2);
    EXPECT_EQ(fresh->IdName(), u"Picture6");
}

TEST(DocPictures, CanvasesAndRemoval) {
    TDvkPictures store;
    TDvkGraphicBMPCanvas* canvas = store.AddCanvas(u"bar", 200, 50);
    EXPECT_EQ(canvas->GetWidth(), 200);
    // Asking for an existing canvas by name returns it, ignoring the new size, and leaves its use
    // count at 1.
    EXPECT_EQ(store.AddIfNotHas(u"bar", 1, 1), canvas);
    EXPECT_EQ(canvas->RefCount(), 1);
    std::istringstream in(AsString(Png(1, 1)));
    store.AddPicture(in, u"png", u"photo");
    try {
        // A name held by a picture that is not a canvas raises an exception instead.
        store.AddIfNotHas(u"photo", 1, 1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Picture is not BMP Canvas");
    }
    store.Remove(canvas); // still used
    // Find gives the canvas's position, 0, because the removal was skipped.
    EXPECT_EQ(store.Find(canvas), 0);
    canvas->Release();
    // With its one use released, the canvas is removed, leaving the photo as the last and only
    // picture.
    store.Remove(canvas);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.FindByIdName(u"photo"), store.Last());
}

} // namespace
