// A file with the compound-file signature opened as a package: only one that holds the streams of an
// encrypted package is called password-protected; an older office file is refused as not a package, and
// so is a damaged one, without crash, hang or allocation past its size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "component/docx/xml/zip/ZipArchive.h"
#include "tests/docx/xml/CompoundFileBuilder.h"
#include "tests/fixtures/ErrorMessage.h"

namespace {

using cfbtest::Build;
using cfbtest::EntryOffset;
using cfbtest::kStorage;
using cfbtest::Set16;
using cfbtest::Set32;

// Opens AFile with a zip::ZipArchive and returns the message of what Open raised, as
// qs_test::MessageOf gives it. Every case compares that message.
std::string MessageOpening(const std::string& AFile) {
    return qs_test::MessageOf([&] {
        zip::ZipArchive archive;
        archive.Open(AFile);
    });
}

// AFile with one change.
std::string Changed(std::string AFile, const std::function<void(std::string&)>& AChange) {
    // AFile is taken by value, so the caller's copy stays as it was, and one built file can be
    // damaged in several ways.
    AChange(AFile);
    return AFile;
}

// AFile (of 512-byte sectors, its directory one sector) with the directory moved past every sector the
// header's 109 FAT sectors cover: the FAT sector that covers it is named in a DIFAT sector (sector 2).
std::string DirectoryFoundThroughTheDifat(const std::string& AFile) {
    // Each 512-byte FAT sector holds 128 entries, so the header's 109 FAT sectors cover sectors 0
    // to 13951. The directory goes to 13952, the first sector past them, and the new FAT sector to
    // 13953.
    constexpr uint32_t directory = 109 * 128, fat = directory + 1, difat = 2;
    std::string file = AFile;
    // The file is grown with zeros up to the end of the new FAT sector. Sector 2, past the end of
    // the one-sector-directory file, now lies inside it and becomes the DIFAT sector.
    file.resize(cfbtest::SectorOffset(fat + 1), '\0');
    // The single directory sector, sector 1, is copied to its new place. The old copy stays but is
    // no longer named by the header.
    file.replace(cfbtest::SectorOffset(directory), 512, AFile, cfbtest::SectorOffset(1), 512);
    // 110 FAT sectors: 109 named in the header and one in the DIFAT sector.
    Set32(file, cfbtest::kFatCountAt, 110);
    Set32(file, cfbtest::kFirstDirectoryAt, directory);
    // Header offset 68 holds the first DIFAT sector and offset 72 the number of DIFAT sectors.
    Set32(file, 68, difat);
    Set32(file, 72, 1);
    for (uint32_t i = 0; i < 128; ++i)
        Set32(file, cfbtest::SectorOffset(difat) + 4 * i, i == 0 ? fat : cfbtest::kFreeSector);
    // The DIFAT sector's last entry points to the next DIFAT sector; end of chain makes this one
    // the only one.
    Set32(file, cfbtest::SectorOffset(difat) + 4 * 127, cfbtest::kEndOfChain);
    for (uint32_t i = 0; i < 128; ++i)
        Set32(file, cfbtest::SectorOffset(fat) + 4 * i, i == 0 ? cfbtest::kEndOfChain : cfbtest::kFreeSector);
    return file;
}

// message is the refusal a case expects; the damaged-file test ignores it and expects one message
// for all cases.
struct TCase {
    const char* name;
    std::string file;
    std::string_view message;
};

TEST(CompoundFile, OnlyTheStreamsOfAnEncryptedPackageMakeItPasswordProtected) {
    const std::string_view encrypted = zip::kPasswordProtectedMessage;
    const std::string_view word = zip::kOlderWordDocumentMessage;
    const std::string_view other = zip::kOlderOfficeFileMessage;
    // Four entries to a sector: a dozen streams take a directory of four sectors, chained through the FAT.
    std::vector<cfbtest::Entry> many;
    for (int i = 0; i < 12; ++i)
        many.push_back({"Stream" + std::to_string(i)});
    const TCase cases[] = {
        {"an encrypted package", cfbtest::EncryptedPackage(), encrypted},
        {"an encrypted package of 4096-byte sectors", cfbtest::EncryptedPackage(12), encrypted},
        {"an encrypted package whose names differ in case", Build({{"encryptioninfo"}, {"ENCRYPTEDPACKAGE"}}),
         encrypted},
        {"only EncryptionInfo", Build({{"EncryptionInfo"}}), other},
        {"only EncryptedPackage", Build({{"EncryptedPackage"}, {"Data"}}), other},
        {"EncryptionInfo and EncryptedPackage as storages",
         Build({{"EncryptionInfo", kStorage}, {"EncryptedPackage", kStorage}}), other},
        {"a Word 97-2003 document", cfbtest::WordDocument(), word},
        {"a Word 97-2003 document of 4096-byte sectors", Build({{"1Table"}, {"WordDocument"}}, 12), word},
        {"WordDocument first of many streams",
         [&] {
             auto entries = many;
             // With WordDocument first there are 14 entries; as id 1 it sits low in the tree,
             // under tops 7 and 3.
             entries.insert(entries.begin(), {"WordDocument"});
             return Build(entries);
         }(),
         word},
        {"WordDocument last of many streams",
         [&] {
             auto entries = many;
             // As id 13, WordDocument lies in the fourth directory sector (1 + 13/4), so the
             // search must follow the FAT chain to its end.
             entries.push_back({"WordDocument"});
             return Build(entries);
         }(),
         word},
        {"a WordDocument storage", Build({{"WordDocument", kStorage}}), other},
        // Two children: the first is the top of the tree, the second its right; made a child instead.
        {"WordDocument inside a storage",
         Changed(Build({{"Macros", kStorage}, {"WordDocument"}}),
                 [](std::string& AFile) {
                     // Unlinking entry 2 from the root's tree and making it the child of the
                     // Macros storage moves WordDocument one level down. Only the root's own
                     // children decide, so the result is the generic refusal.
                     Set32(AFile, EntryOffset(1) + cfbtest::kRightAt, cfbtest::kNoEntry);
                     Set32(AFile, EntryOffset(1) + cfbtest::kChildAt, 2);
                 }),
         other},
        {"a workbook",
         Build({{"Workbook"},
                {"\x05"
                 "SummaryInformation"}}),
         other},
        {"an empty root storage", Build({}), other},
        {"many streams, none of them known", Build(many), other},
        {"an encrypted package with its directory found through the DIFAT",
         DirectoryFoundThroughTheDifat(cfbtest::EncryptedPackage()), encrypted},
        {"a Word 97-2003 document with its directory found through the DIFAT",
         DirectoryFoundThroughTheDifat(Build({{"WordDocument"}})), word},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOpening(c.file), c.message);
    }
}

// What is damaged decides nothing: never called encrypted, never a crash or hang, the same refusal.
TEST(CompoundFile, ADamagedOneIsRefusedAsNotAPackage) {
    // Root and three children fill one directory sector, so the file is 1536 bytes: header, FAT
    // sector 0 and directory sector 1.
    const std::string encrypted = cfbtest::EncryptedPackage();
    // Three children: the second is the top of the tree, the first its left and the third its right.
    const auto damaged = [&](const std::function<void(std::string&)>& AChange) {
        return Changed(encrypted, AChange);
    };
    // For example, entry 2's left field: EntryOffset(2) = 1024 + 2·128 = 1280, plus 68, gives byte
    // 1348.
    const auto entryField = [](uint32_t AId, size_t AField) { return EntryOffset(AId) + AField; };
    // Sectors of four entries: a dozen streams make a chain of four directory sectors (1 to 4).
    std::vector<cfbtest::Entry> many{{"EncryptionInfo"}, {"EncryptedPackage"}};
    for (int i = 0; i < 10; ++i)
        many.push_back({"Stream" + std::to_string(i)});
    // Ten extra streams make 13 entries in directory sectors 1 to 4. The FAT cases below rewrite
    // that chain: 4→2 makes a loop, 1→1 a self-loop, and 2→free a break.
    const std::string chained = Build(many);
    const TCase cases[] = {
        {"a bare signature", encrypted.substr(0, 8), {}},
        {"a truncated header", encrypted.substr(0, 300), {}},
        {"a header without its sectors", encrypted.substr(0, 512), {}},
        {"a directory cut short", encrypted.substr(0, encrypted.size() - 200), {}},
        {"a sector shift of 40", damaged([](std::string& f) { Set16(f, cfbtest::kSectorShiftAt, 40); }), {}},
        {"a sector shift of 0", damaged([](std::string& f) { Set16(f, cfbtest::kSectorShiftAt, 0); }), {}},
        {"a sector shift of 16", damaged([](std::string& f) { Set16(f, cfbtest::kSectorShiftAt, 16); }), {}},
        {"more FAT sectors than the file holds",
         damaged([](std::string& f) { Set32(f, cfbtest::kFatCountAt, 0xFFFFFFFF); }),
         {}},
        {"no FAT sector", damaged([](std::string& f) { Set32(f, cfbtest::kFatCountAt, 0); }), {}},
        {"a FAT sector past the end", damaged([](std::string& f) { Set32(f, cfbtest::kDifatAt, 5000); }), {}},
        {"a FAT sector number that is a marker",
         damaged([](std::string& f) { Set32(f, cfbtest::kDifatAt, cfbtest::kEndOfChain); }),
         {}},
        {"a directory sector past the end",
         damaged([](std::string& f) { Set32(f, cfbtest::kFirstDirectoryAt, 1000); }),
         {}},
        {"a directory sector past the FAT",
         damaged([](std::string& f) { Set32(f, cfbtest::kFirstDirectoryAt, 200000); }),
         {}},
        {"no directory",
         damaged([](std::string& f) { Set32(f, cfbtest::kFirstDirectoryAt, cfbtest::kEndOfChain); }),
         {}},
        {"a FAT cycle",
         Changed(chained, [](std::string& f) { Set32(f, cfbtest::FatEntryOffset(4), 2); }),
         {}},
        {"a directory sector chained to itself",
         Changed(chained, [](std::string& f) { Set32(f, cfbtest::FatEntryOffset(1), 1); }),
         {}},
        {"a directory chain into a free sector",
         Changed(chained, [](std::string& f) { Set32(f, cfbtest::FatEntryOffset(2), cfbtest::kFreeSector); }),
         {}},
        {"a DIFAT chain that ends too soon",
         Changed(DirectoryFoundThroughTheDifat(encrypted),
                 [](std::string& f) { Set32(f, 68, cfbtest::kEndOfChain); }),
         {}},
        {"a DIFAT sector past the end",
         Changed(DirectoryFoundThroughTheDifat(encrypted), [](std::string& f) { Set32(f, 68, 90000); }),
         {}},
        {"a root of the wrong type",
         damaged([&](std::string& f) { f[entryField(0, cfbtest::kTypeAt)] = 1; }),
         {}},
        {"a child of the root past the directory",
         damaged([&](std::string& f) { Set32(f, entryField(0, cfbtest::kChildAt), 77); }),
         {}},
        {"a left id past the directory",
         damaged([&](std::string& f) { Set32(f, entryField(2, cfbtest::kLeftAt), 0x7FFFFFFF); }),
         {}},
        {"a name length of 66",
         damaged([&](std::string& f) { Set16(f, entryField(3, cfbtest::kNameLengthAt), 66); }),
         {}},
        {"a name length of 0",
         damaged([&](std::string& f) { Set16(f, entryField(1, cfbtest::kNameLengthAt), 0); }),
         {}},
        {"an odd name length",
         damaged([&](std::string& f) { Set16(f, entryField(3, cfbtest::kNameLengthAt), 33); }),
         {}},
        {"a child id cycle",
         damaged([&](std::string& f) { Set32(f, entryField(3, cfbtest::kRightAt), 2); }),
         {}},
        {"an entry that is its own left",
         damaged([&](std::string& f) { Set32(f, entryField(1, cfbtest::kLeftAt), 1); }),
         {}},
        {"the root among its children",
         damaged([&](std::string& f) { Set32(f, entryField(1, cfbtest::kLeftAt), 0); }),
         {}},
        {"an unused entry in the tree",
         damaged([&](std::string& f) { f[entryField(3, cfbtest::kTypeAt)] = 0; }),
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every damaged file, whatever part is broken, must give the older-office-file refusal and
        // never the password message.
        EXPECT_EQ(MessageOpening(c.file), zip::kOlderOfficeFileMessage);
    }
}

} // namespace
