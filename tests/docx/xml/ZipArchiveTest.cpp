/*
 * Exercises TPkgZipArchiveIntfStd on archives built in memory by ziptest::Build and then damaged
 * byte by byte at central directory fields found through DirectoryEntry. Each archive is opened
 * either from a memory stream (Open) or from a temporary file read where it lies (TTempFile with
 * OpenFile). Members are read whole through ReadStream or OpenStream, or into a buffer of exactly
 * their size through ReadExactly. The tests cover stored, deflated, data-descriptor and ZIP64
 * members, case-insensitive lookup, name decoding, and the exact error texts caught by ErrorOf.
 * They also cover limits on member size, total size, ratio, count and archive size, and resident
 * memory while a large file is open.
 */
#include "component/docx/xml/zip/PkgZipArchive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "component/common/Exceptions.h"
#include "tests/docx/xml/CompoundFileBuilder.h"
#include "tests/docx/xml/ZipTestBuilder.h"
#include "tests/fixtures/TempPath.h"

namespace {

using ziptest::Member;

// Loads from bytes held in memory. Default ZipLimits apply unless a test passes its own.
TPkgZipArchiveIntfStd Open(const std::string& archive, zip::ZipLimits limits = {}) {
    TPkgZipArchiveIntfStd zip(limits);
    TXpgMemoryStream stream(archive);
    zip.LoadFromStream(stream);
    return zip;
}

// A file in the temporary folder, removed with the object.
struct TTempFile {
    explicit TTempFile(const std::string& ABytes)
        : Path(qs_test::UniqueTempPath("qs_zip_test", ".zip").string()) {
        // Writes the bytes in binary mode with write, so no byte is translated.
        std::ofstream(Path, std::ios::binary).write(ABytes.data(), std::streamsize(ABytes.size()));
    }
    // The file goes when the object leaves scope, including when an expectation inside that scope
    // fails.
    ~TTempFile() { std::filesystem::remove(Path); }
    std::string Path;
};

// The archive opened from a file: read where it lies, through a descriptor of its own.
TPkgZipArchiveIntfStd OpenFile(const std::string& APath, zip::ZipLimits limits = {}) {
    TPkgZipArchiveIntfStd zip(limits);
    // The stream is local to this function: the archive must read the file through a descriptor of
    // its own once it returns.
    TXpgFileStream stream(APath);
    zip.LoadFromStream(stream);
    return zip;
}

// A member read into memory of exactly its size, as a picture reads it.
std::vector<char> ReadExactly(TPkgZipArchiveIntf& AZip, const UString& AName) {
    std::vector<char> bytes;
    // ReadInto passes the member's size to the callback and writes into the place it returns. The
    // vector is sized to exactly that, so any write past the declared size would leave the
    // vector's storage.
    AZip.ReadInto(AName, [&](size_t ASize) {
        bytes.resize(ASize);
        return bytes.data();
    });
    return bytes;
}

// Bytes of this process in memory.
size_t Resident() {
    // On Linux the first two fields of statm are the total and the resident size, both in pages.
    // If the file cannot be read, both stay 0.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// Returns the text of an Exception, or "(no exception)" when f returns normally. Exceptions of any
// other type pass through.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// Offset of the first central directory entry.
size_t DirectoryEntry(const std::string& archive) {
    // "PK\x01\x02" is the signature that starts every central directory entry. All the byte
    // offsets that tests add to this result are field offsets within that entry, and npos comes
    // back when there is none.
    return archive.find("PK\x01\x02");
}

TEST(ZipArchive, ReadsStoredAndDeflatedMembersExactly) {
    const std::string text(100000, 'x');
    // The same three members are built once with plain records and once with every size and offset
    // moved into ZIP64 records.
    for (const bool zip64 : {false, true}) {
        TPkgZipArchiveIntfStd zip =
            Open(ziptest::Build({Member{"stored.txt", "plain bytes", 0}, Member{"word/document.xml", text, 8},
                                 Member{"described.xml", "<a>descriptor</a>", 8, true}},
                                zip64));
        ASSERT_EQ(zip.Count(), 3) << "zip64 " << zip64;
        for (const auto& [name, expected] :
             std::vector<std::pair<UString, std::string>>{{u"stored.txt", "plain bytes"},
                                                          {u"word/document.xml", text},
                                                          {u"described.xml", "<a>descriptor</a>"}}) {
            // ReadStream must hand back a memory stream positioned at 0, and OpenStream must yield
            // the same bytes.
            std::unique_ptr<TXpgMemoryStream> s = zip.ReadStream(name);
            EXPECT_EQ(s->Position(), 0u);
            EXPECT_EQ(s->Bytes(), expected) << ToUtf8(name) << " zip64 " << zip64;
            EXPECT_EQ(XpgReadAll(*zip.OpenStream(name)), expected);
        }
    }
}

TEST(ZipArchive, EmptyMembers) {
    std::string archive = ziptest::Build({Member{"empty.xml", "", 0}, Member{"deflated-empty.xml", "", 8}});
    TPkgZipArchiveIntfStd zip = Open(archive);
    EXPECT_EQ(zip.ReadStream(u"empty.xml")->Bytes(), "");
    EXPECT_EQ(zip.ReadStream(u"deflated-empty.xml")->Bytes(), "");
    // Deflated, but with no compressed bytes at all.
    const size_t entry = DirectoryEntry(archive);
    // Byte 10 of a directory entry is the low byte of the compression method. Setting it to 8
    // marks the stored empty member as deflated, with zero compressed bytes to inflate.
    archive[entry + 10] = 8;
    EXPECT_EQ(Open(archive).ReadStream(u"empty.xml")->Bytes(), "");
}

TEST(ZipArchive, FindsNamesWithoutRegardToAsciiCase) {
    TPkgZipArchiveIntfStd zip =
        Open(ziptest::Build({Member{"[Content_Types].xml", "first", 0}, Member{"a.xml", "lower", 0},
                             Member{"A.XML", "upper", 0}}));
    EXPECT_EQ(zip.Find(u"[content_types].XML"), 0);
    // "A.xml" matches both index 1 and index 2 without regard to case, and the lower index wins.
    EXPECT_EQ(zip.Find(u"A.xml"), 1); // the first of two names that differ only in case
    EXPECT_EQ(zip.Find(u"missing.xml"), -1);
    // The lookup ignores case when reading, too: "a.XML" gives the bytes of "a.xml".
    EXPECT_EQ(zip.ReadStream(u"a.XML")->Bytes(), "lower");
}

TEST(ZipArchive, DecodesNamesAsUtf8OrCodePage437) {
    TPkgZipArchiveIntfStd zip =
        Open(ziptest::Build({Member{"caf\xC3\xA9.xml", "u", 0, false, true}, Member{"caf\x82.xml", "c", 0}}));
    EXPECT_EQ(zip.Zip().Entry(0).Name, u"caf\u00e9.xml");
    EXPECT_EQ(zip.Zip().Entry(1).Name, u"caf\u00e9.xml");
}

TEST(ZipArchive, MissingMemberNamesTheMember) {
    TPkgZipArchiveIntfStd zip = Open(ziptest::Build({Member{"a.xml", "x", 0}}));
    // Both ways of reading report a missing member with the same text, which includes the name
    // asked for.
    EXPECT_EQ(ErrorOf([&] { zip.OpenStream(u"nope.xml"); }), "Can not find file nope.xml in ZIP");
    EXPECT_EQ(ErrorOf([&] { zip.ReadStream(u"nope.xml"); }), "Can not find file nope.xml in ZIP");
}

struct BrokenCase {
    const char* name;
    std::function<std::string()> archive;
    // Each archive comes from a function, so every case starts from its own fresh copy of the
    // bytes.
    std::string member; // read after opening; empty: opening must fail
    std::string message;
};

TEST(ZipArchive, BrokenArchivesFailWithClearMessages) {
    // One deflated member with a 17-character name, so its local header is 30 + 17 bytes and its
    // data starts at offset 47.
    const std::string good = ziptest::Build({Member{"word/document.xml", std::string(5000, 'w'), 8}});
    const std::vector<BrokenCase> cases = {
        {"not a zip", [] { return std::string("hello, this is not an archive at all"); }, "",
         "Not a zip archive: the end of central directory record is missing"},
        {"truncated before the directory", [&] { return good.substr(0, good.size() / 2); }, "",
         "Not a zip archive: the end of central directory record is missing"},
        {"bad CRC",
         [] {
             // A crcXor of 1 flips the lowest bit of the directory's CRC only. The data is intact,
             // so opening succeeds and reading the member fails.
             return ziptest::Build({Member{"word/document.xml", "<w/>", 8, false, false, 1}});
         },
         "word/document.xml", "word/document.xml: CRC-32 mismatch, the member is damaged"},
        {"unsupported method",
         [&] {
             std::string a = good;
             // Byte 10 is the compression method. The reader rejects 12, naming it in the message.
             a[DirectoryEntry(a) + 10] = 12;
             return a;
         },
         "word/document.xml", "word/document.xml: unsupported compression method 12"},
        {"local header offset outside the archive",
         [&] {
             std::string a = good;
             // Bytes 42 to 45 hold the local header offset, little-endian. Setting the top byte to
             // 0x7F makes the offset at least 0x7F000000, about 2 GiB, far past this small
             // archive.
             a[DirectoryEntry(a) + 45] = 0x7F;
             return a;
         },
         "word/document.xml", "exceeds the archive"},
        {"compressed size larger than the archive",
         [&] {
             std::string a = good;
             // Bytes 20 to 23 hold the compressed size. With its top byte at 0x7F, the size runs
             // past the end of the data that begins at offset 47.
             a[DirectoryEntry(a) + 23] = 0x7F;
             return a;
         },
         "word/document.xml", "word/document.xml: compressed size exceeds the archive at offset 47"},
        {"damaged deflate data",
         [&] {
             std::string a = good;
             // Overwrites bytes 47 to 59, the start of the member's deflate stream, with 0xFF.
             for (size_t i = 47; i < 60; ++i)
                 a[i] = '\xFF';
             return a;
         },
         "word/document.xml", "word/document.xml: damaged deflate data"},
        // One member's bytes named by several entries (a package that inflates to many times its
        // size) and a member that starts inside another: no writer makes either.
        {"two entries at one local header",
         [] {
             std::string a = ziptest::Build(
                 {Member{"word/header1.xml", "<h/>", 8}, Member{"word/header2.xml", "<h/>", 8}});
             // The second directory entry is found by searching again just past the first one's
             // signature.
             const size_t second = a.find("PK\x01\x02", DirectoryEntry(a) + 1);
             // Zeroing the second entry's local header offset points it at offset 0, the first
             // member's header, so two entries share one member.
             for (size_t i = 42; i < 46; ++i)
                 a[second + i] = 0;
             return a;
         },
         "", "Damaged zip archive: the members word/header1.xml and word/header2.xml overlap at offset 0"},
        {"a member that starts inside the one before",
         [] {
             std::string a =
                 ziptest::Build({Member{"a.xml", std::string(200, 'a'), 0}, Member{"b.xml", "b", 0}});
             const size_t second = a.find("PK\x01\x02", DirectoryEntry(a) + 1);
             // The offset becomes 100; its two high bytes are already 0. a.xml's data spans
             // offsets 35 to 234 (a 30-byte header plus a 5-byte name, then 200 bytes), so b.xml
             // would start inside it.
             a[second + 42] = 100;
             a[second + 43] = 0;
             return a;
         },
         "", "Damaged zip archive: the members a.xml and b.xml overlap at offset 100"},
        {"a member encrypted with a password",
         [&] {
             std::string a = good;
             // Bit 0 of the general-purpose flags at byte 8 marks an encrypted member.
             a[DirectoryEntry(a) + 8] |= 1;
             return a;
         },
         "word/document.xml", std::string(zip::kPasswordProtectedMessage)},
        {"a compound file: an encrypted office package",
         [] { return cfbtest::EncryptedPackage(); }, "",
         std::string(zip::kPasswordProtectedMessage)},
        {"directory size claims past the end",
         [&] {
             std::string a = good;
             // The end record is the last 22 bytes, since Build writes no archive comment. Its
             // 4-byte directory size sits at bytes 12 to 15, and setting byte 14 to 0x7F claims a
             // directory of over 8 MiB.
             a[a.size() - 22 + 14] = 0x7F;
             return a;
         },
         "", "Damaged zip archive: the central directory at offset"},
    };
    for (const BrokenCase& c : cases) {
        const std::string message = ErrorOf([&] {
            TPkgZipArchiveIntfStd zip = Open(c.archive());
            // The member is read only when one is named; otherwise opening alone must raise the
            // error.
            if (!c.member.empty()) zip.ReadStream(FromUtf8(c.member));
        });
        // A substring match, so a case may give only the part of the message that does not depend
        // on offsets.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

// Writes AValue as the directory's uncompressed size of the first member.
void SetDeclaredSize(std::string& AArchive, uint32_t AValue) {
    // Offset 24 of a directory entry holds the 4-byte uncompressed size. Only the directory is
    // changed; the local header keeps the true size.
    const size_t at = DirectoryEntry(AArchive) + 24;
    for (int i = 0; i < 4; ++i)
        AArchive[at + size_t(i)] = static_cast<char>((AValue >> (8 * i)) & 0xFF);
}

// Bytes that deflate barely shrinks, so a member of them is far from any ratio limit.
std::string Noise(size_t ASize) {
    std::string out(ASize, '\0');
    // A fixed seed, so every run builds identical noise and identical archives.
    uint32_t x = 2463534242u;
    for (char& c : out) {
        // A 32-bit xorshift step. Each output byte is the low byte of the state.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

// Every limit is checked against the declared size before anything is inflated, and the data is
// never inflated past that size: a lying header costs at most the size it declares.
TEST(ZipArchive, DeclaredSizesBoundInflation) {
    struct Case {
        const char* name;
        std::function<std::string()> archive;
        std::string message;
    };
    const Case cases[] = {
        {"a header that understates its member",
         [] {
             // 4 MiB of spaces that claim 1000 bytes: inflating must stop at the declared 1000,
             // not produce the real 4 MiB.
             std::string bomb = ziptest::Build({Member{"word/document.xml", std::string(4 << 20, ' '), 8}});
             SetDeclaredSize(bomb, 1000);
             return bomb;
         },
         "word/document.xml: the data inflates to more than the declared size of 1000 bytes"},
        {"an honest bomb: 8 MiB of spaces in a few KiB",
         [] {
             // 8 << 20 is 8388608 bytes. Spaces deflate to far less than a thousandth of that, so
             // the ratio check refuses the member before inflating.
             return ziptest::Build({Member{"word/document.xml", std::string(8 << 20, ' '), 8}});
         },
         "word/document.xml: the declared size of 8388608 bytes is more than 1000 times the compressed size "
         "of "},
        {"a declared size over the member limit",
         [] {
             std::string big = ziptest::Build({Member{"word/document.xml", Noise(1000), 8}});
             // (256 << 20) + 1 is 268435457, one byte over the default limit for a single member.
             SetDeclaredSize(big, (256u << 20) + 1);
             return big;
         },
         "word/document.xml: the declared size of 268435457 bytes is over the limit of 256 MiB for one "
         "member"},
        {"a header that overstates its member",
         [] {
             std::string short_ = ziptest::Build({Member{"a.xml", Noise(1000), 8}});
             // One byte more than the 1000 that actually inflate, so the shortfall is reported
             // after the data ends.
             SetDeclaredSize(short_, 1001);
             return short_;
         },
         "a.xml: inflated to 1000 bytes, the directory says 1001"},
    };
    for (const Case& c : cases) {
        const std::string archive = c.archive();
        const std::string message = ErrorOf([&] {
            TPkgZipArchiveIntfStd zip = Open(archive);
            zip.ReadStream(zip.Zip().Entry(0).Name);
        });
        // Only the prefix is compared, since the ratio message ends with the compressed size.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.name;
        // The same from a file, into memory of exactly the declared size: nothing is written past it.
        const TTempFile file(archive);
        const std::string exact = ErrorOf([&] {
            TPkgZipArchiveIntfStd zip = OpenFile(file.Path);
            // From a file into a buffer of exactly the declared size, the same message must appear
            // with nothing written past the buffer.
            ReadExactly(zip, zip.Zip().Entry(0).Name);
        });
        EXPECT_EQ(exact.substr(0, c.message.size()), c.message) << c.name;
    }
}

// A package file is not copied into memory: members are read from it as they are asked for, also after
// the stream that opened it has gone, and a file that shrinks meanwhile fails with an error.
TEST(ZipArchive, AFileIsReadWhereItLies) {
    // 24 MiB of noise stored uncompressed, so the file is large and its bytes cannot shrink.
    const std::string big = Noise(24 << 20);
    const std::string archive =
        ziptest::Build({Member{"big.bin", big, 0}, Member{"small.xml", "<a>deflated</a>", 8}});
    const TTempFile file(archive);
    const size_t before = Resident();
    TPkgZipArchiveIntfStd zip = OpenFile(file.Path);
    // Resident memory grows by less than 4 MiB while a 24 MiB archive is opened, so the file was
    // not loaded into memory.
    EXPECT_LT(Resident(), before + (4u << 20)) << "the archive was read into memory";
    EXPECT_EQ(std::string(zip.ReadStream(u"small.xml")->Bytes()), "<a>deflated</a>");
    const std::vector<char> read = ReadExactly(zip, u"big.bin");
    EXPECT_TRUE(std::string_view(read.data(), read.size()) == big);

    // The file shrinks to half while the archive is open; the stored member's bytes now run past
    // its end.
    std::filesystem::resize_file(file.Path, archive.size() / 2);
    const std::string shrunk = ErrorOf([&] { ReadExactly(zip, u"big.bin"); });
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the given text.
    EXPECT_EQ(shrunk.rfind("The package file can not be read any more at offset ", 0), 0u) << shrunk;
}

// Small members of a file are read through a window read ahead: in any order, across its edges.
TEST(ZipArchive, SmallMembersOfAFileReadInAnyOrder) {
    std::vector<Member> members;
    for (int i = 0; i < 300; ++i)
        members.push_back(Member{"m" + std::to_string(i), Noise(size_t(1000 + 37 * i)), i % 2 ? 8 : 0});
    const TTempFile file(ziptest::Build(members));
    TPkgZipArchiveIntfStd zip = OpenFile(file.Path);
    const auto check = [&](size_t AIndex) {
        const Member& m = members[AIndex];
        const std::vector<char> read = ReadExactly(zip, FromUtf8(m.name));
        EXPECT_TRUE(std::string_view(read.data(), read.size()) == m.data) << m.name;
    };
    for (size_t i = 0; i < members.size(); ++i)
        check(i);
    // The same members backwards, so reads go against the direction of any read-ahead.
    for (size_t i = members.size(); i-- > 0;)
        check(i);
    // A scattered order: i steps by 7 and the index is i * 131 mod 300. For example, i = 7 gives
    // 917 mod 300 = 17.
    for (size_t i = 0; i < members.size(); i += 7)
        check((i * 131) % members.size());
}

TEST(ZipArchive, InflationIsBoundedPerMemberAndPerArchive) {
    zip::ZipLimits limits;
    // 1 << 20 is 1048576 bytes, so the 1048577-byte member below is refused by its declared size
    // alone.
    limits.MaxMemberSize = 1 << 20;
    // The total limit of 1572864 bytes lets the first 1000000-byte member through. The second
    // would bring the total to 2000000 bytes.
    limits.MaxTotalSize = 3 << 19; // 1.5 MiB
    const std::string large = ziptest::Build({Member{"large.xml", Noise((1 << 20) + 1), 8}});
    EXPECT_EQ(ErrorOf([&] { Open(large, limits).ReadStream(u"large.xml"); }),
              "large.xml: the declared size of 1048577 bytes is over the limit of 1 MiB for one member");

    const std::string two =
        ziptest::Build({Member{"a.xml", Noise(1000000), 8}, Member{"b.xml", Noise(1000000), 8}});
    TPkgZipArchiveIntfStd zip = Open(two, limits);
    EXPECT_EQ(zip.ReadStream(u"a.xml")->Bytes().size(), 1000000u);
    EXPECT_EQ(ErrorOf([&] { zip.ReadStream(u"b.xml"); }), "b.xml: the package inflates to more than 1 MiB");
}

TEST(ZipArchive, MemberCountAndArchiveSizeAreBounded) {
    zip::ZipLimits limits;
    limits.MaxEntries = 2;
    const std::string three = ziptest::Build({Member{"a", "1", 0}, Member{"b", "2", 0}, Member{"c", "3", 0}});
    // The count is checked while opening, before any member is read.
    EXPECT_EQ(ErrorOf([&] { Open(three, limits); }), "Damaged zip archive: more than 2 members");
    // Resets every limit to its default before the archive-size check, so the low entry limit
    // above does not apply there.
    limits = {};
    limits.MaxArchiveSize = 1 << 20;
    // A stored 2 MiB member makes the archive itself larger than 1 MiB, so opening fails.
    const std::string big = ziptest::Build({Member{"a", std::string(2 << 20, 'x'), 0}});
    EXPECT_EQ(ErrorOf([&] { Open(big, limits); }), "The package is larger than 1 MiB");
}

TEST(ZipArchive, EveryTruncationOrDamagedByteFailsCleanly) {
    const std::string document(300, 'd');
    const std::string archive = ziptest::Build(
        {Member{"[Content_Types].xml", "<Types/>", 8}, Member{"word/document.xml", document, 8, true}});
    // The bytes of every member, by name.
    const auto readAll = [](const std::string& bytes) {
        TPkgZipArchiveIntfStd zip = Open(bytes);
        std::map<std::string, std::string> members;
        for (int i = 0; i < zip.Count(); ++i) {
            const UString& name = zip.Zip().Entry(static_cast<size_t>(i)).Name;
            members[ToUtf8(name)] = std::string(zip.ReadStream(name)->Bytes());
        }
        return members;
    };
    EXPECT_EQ(readAll(archive).at("word/document.xml"), document);
    // 21 is one byte short of the 22-byte end record. The other lengths are half the archive and
    // one byte short of it.
    for (const size_t n : {size_t(0), size_t(21), archive.size() / 2, archive.size() - 1}) {
        const TTempFile cut(archive.substr(0, n));
        EXPECT_THROW(OpenFile(cut.Path).ReadStream(u"word/document.xml"), Exception) << "a file of " << n;
    }
    // Cutting the archive anywhere loses its end record: refused with an error, never half read.
    for (size_t n = 0; n < archive.size(); ++n)
        EXPECT_THROW(readAll(archive.substr(0, n)), Exception) << "prefix of " << n << " bytes";
    // A damaged byte of the central directory either fails with an error or, when it hit something
    // harmless (a name, a version), still gives the document's exact bytes.
    for (size_t i = DirectoryEntry(archive); i < archive.size(); ++i) {
        // XOR with 0x5A changes every bit pattern the byte could hold, so each byte from the first
        // directory entry to the end is damaged in turn.
        std::string damaged = archive;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        try {
            const auto members = readAll(damaged);
            // A damaged name can hide the document. Then there is nothing to compare, and only the
            // absence of a crash is checked.
            if (members.count("word/document.xml")) {
                EXPECT_EQ(members.at("word/document.xml"), document) << i;
            }
        } catch (const Exception&) {
            // a clear error
        }
    }
}

} // namespace
