// Our own zip reader over zlib: the central directory (ZIP64 included), stored and deflated members.
//
// Records read (little-endian):
//   end of central directory   "PK\5\6"  22 bytes + comment: entry count @10, directory size @12,
//                                         directory offset @16
//   ZIP64 locator              "PK\6\7"  20 bytes just before it: ZIP64 record offset @8
//   ZIP64 end record           "PK\6\6"  entry count @32, directory size @40, directory offset @48
//   central directory entry    "PK\1\2"  46 bytes: flags @8, method @10, CRC-32 @16, compressed size
//                                         @20, uncompressed size @24, name length @28, extra @30,
//                                         comment @32, local header offset @42; then name, extra
//                                         (ZIP64 field 0x0001), comment
//   local header               "PK\3\4"  30 bytes: name length @26, extra length @28; the data follows
// The archive stays where it is (a file is read at offsets, never whole); only the central directory
// and the members asked for are read.
// Invariants: sizes, CRC and offsets come from the central directory only (local headers give just
// where the data starts; data-descriptor members need nothing more); every offset and length is
// checked against the archive before it is read; a member's declared size is checked against the
// limits (per member, per archive, and against its compressed size) before anything is inflated, and
// it is inflated straight into one buffer of exactly that size, never past it; the CRC-32 of every
// member is checked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/xml/XpgStream.h"

namespace zip {

struct ZipEntry {
    UString Name;        // UTF-8 when flag bit 11 is set, else code page 437
    std::string RawName; // the name bytes as stored
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint32_t Crc32 = 0;
    uint64_t CompressedSize = 0;
    uint64_t UncompressedSize = 0;
    uint64_t LocalHeaderOffset = 0;
};

// Where an archive's bytes are: in memory, or in a file read where and when they are needed, so that
// an archive is never held whole.
class ZipSource {
public:
    virtual ~ZipSource() = default;
    virtual uint64_t Size() const = 0;
    // The ACount bytes at AOffset (the caller keeps within Size()); the view is valid until the next
    // call. Raises when the bytes cannot be read.
    virtual std::string_view Read(uint64_t AOffset, size_t ACount) = 0;
    // The same bytes copied straight into ADest.
    virtual void ReadInto(uint64_t AOffset, char* ADest, size_t ACount) = 0;
};

// The bytes of a regular file from AStart to its end, read at offsets; takes ADescriptor (an open file,
// closed with the source). Raises when the file can no longer be read as it was (it shrank).
std::unique_ptr<ZipSource> FileZipSource(int ADescriptor, uint64_t AStart, uint64_t ASize);

struct ZipLimits {
    uint64_t MaxMemberSize = 256ull << 20;   // declared uncompressed bytes of one member
    uint64_t MaxRatio = 1000;                // declared size over compressed size of one member
    uint64_t MaxTotalSize = 2048ull << 20;   // uncompressed bytes read from one archive in all
    uint64_t MaxEntries = 200000;            // members in the central directory
    uint64_t MaxArchiveSize = 2048ull << 20; // the archive itself, which is read into memory
};

// A package encrypted with a password can not be read: one stored whole as a compound file of encrypted
// streams (as office suites write an encrypted .docx), or one whose members are encrypted.
inline constexpr std::string_view kPasswordProtectedMessage =
    "The document is password-protected (encrypted) and can not be read.";
// Any other compound file is no package at all but an older office file under a package's name. The
// archive does not know which package format was asked for, so the words name both.
inline constexpr std::string_view kOlderWordDocumentMessage =
    "The file is not a .docx or .odt package: it is an older Word document (Word 97-2003), which "
    "Quillstat does not read.";
inline constexpr std::string_view kOlderOfficeFileMessage =
    "The file is not a .docx or .odt package: it is an older office file, which Quillstat does not read.";

class ZipArchive {
public:
    ZipArchive() = default;
    explicit ZipArchive(ZipLimits ALimits) : fLimits(ALimits) {}

    // Takes the archive and reads its central directory; raises Exception when it is not a zip archive
    // (for a compound file kPasswordProtectedMessage, kOlderWordDocumentMessage or
    // kOlderOfficeFileMessage, by what it holds) or the directory is damaged. Members are read from the
    // source when they are extracted.
    void Open(std::unique_ptr<ZipSource> AArchive);
    void Open(TXpgBuffer AArchive);
    void Open(std::string_view AArchive) { Open(TXpgBuffer::Copy(AArchive)); }
    void Close();

    const ZipLimits& Limits() const { return fLimits; }
    size_t Count() const { return fEntries.size(); }
    const ZipEntry& Entry(size_t AIndex) const { return fEntries.at(AIndex); }
    // First member whose name equals AName without regard to ASCII case; -1 when none.
    int Find(UStringView AName) const;
    // The uncompressed bytes of a member, in a buffer of exactly its declared size. Raises on an
    // unsupported method, a declared size over a limit (refused before inflating), data that
    // inflates to more or less than declared, damaged data or a CRC-32 mismatch; the message names
    // the member and says which limit or check failed.
    TXpgBuffer Extract(size_t AIndex);
    // The same, inflated straight into the memory that AAllocate gives for the declared size (asked
    // once the checks have passed; it must hold that many bytes).
    void ExtractInto(size_t AIndex, const std::function<char*(size_t ASize)>& AAllocate);
    // Uncompressed bytes handed out so far (counted against MaxTotalSize).
    uint64_t TotalExtracted() const { return fTotalExtracted; }

private:
    void ReadDirectory();
    void CheckMembersApart() const;
    uint64_t DataStart(const ZipEntry& AEntry) const;
    void CheckDeclaredSize(const ZipEntry& AEntry) const;
    uint32_t Inflate(const ZipEntry& AEntry, uint64_t AStart, char* AOut) const;

    ZipLimits fLimits;
    std::unique_ptr<ZipSource> fArchive;
    std::vector<ZipEntry> fEntries;
    std::unordered_map<std::u16string, size_t> fIndex; // ASCII-folded name -> first entry
    uint64_t fTotalExtracted = 0;
};

// CRC-32 as zip stores it.
uint32_t Crc32(std::string_view ABytes);

} // namespace zip
