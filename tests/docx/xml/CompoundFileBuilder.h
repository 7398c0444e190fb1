// Builds small compound files in memory for the tests: the header, one FAT sector and a directory of a
// root storage whose children are the entries given, laid out as a tree through their left and right
// ids. Sector 0 is the FAT, the directory starts at sector 1; the offsets below let a test damage them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cfbtest {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr uint8_t kStorage = 1, kStream = 2, kRoot = 5;

// Header fields.
constexpr size_t kSectorShiftAt = 30, kFatCountAt = 44, kFirstDirectoryAt = 48, kDifatAt = 76;
// Fields of a directory entry.
constexpr size_t kNameLengthAt = 64, kTypeAt = 66, kLeftAt = 68, kRightAt = 72, kChildAt = 76;

struct Entry {
    std::string name; // ASCII
    uint8_t type = kStream;
};

inline void Set16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Set32(std::string& s, size_t at, uint32_t v) {
    Set16(s, at, v & 0xFFFF);
    Set16(s, at + 2, v >> 16);
}

inline size_t SectorOffset(uint32_t ASector, unsigned AShift = 9) {
    return size_t(ASector + 1) << AShift;
}

inline size_t EntryOffset(uint32_t AId, unsigned AShift = 9) {
    const uint32_t perSector = (1u << AShift) / 128;
    return SectorOffset(1 + AId / perSector, AShift) + (AId % perSector) * 128;
}

// Offset of the FAT's entry for ASector (the FAT is sector 0).
inline size_t FatEntryOffset(uint32_t ASector, unsigned AShift = 9) {
    return SectorOffset(0, AShift) + ASector * 4;
}

namespace detail {

inline void PutEntry(std::string& s, size_t at, const std::string& AName, uint8_t AType) {
    for (size_t i = 0; i < AName.size(); ++i)
        Set16(s, at + 2 * i, static_cast<uint8_t>(AName[i]));
    Set16(s, at + kNameLengthAt, AName.empty() ? 0 : uint32_t(2 * (AName.size() + 1)));
    s[at + kTypeAt] = static_cast<char>(AType);
    s[at + 67] = 1; // black
    Set32(s, at + kLeftAt, kNoEntry);
    Set32(s, at + kRightAt, kNoEntry);
    Set32(s, at + kChildAt, kNoEntry);
    Set32(s, at + 116, kEndOfChain); // no data: the reader never asks for it
}

// The entries ALo..AHi as a balanced tree by their ids; its top id, or kNoEntry when empty.
inline uint32_t Tree(std::string& s, unsigned AShift, uint32_t ALo, uint32_t AHi) {
    if (ALo > AHi) return kNoEntry;
    const uint32_t mid = ALo + (AHi - ALo) / 2;
    Set32(s, EntryOffset(mid, AShift) + kLeftAt, mid > ALo ? Tree(s, AShift, ALo, mid - 1) : kNoEntry);
    Set32(s, EntryOffset(mid, AShift) + kRightAt, Tree(s, AShift, mid + 1, AHi));
    return mid;
}

} // namespace detail

// AShift 9 is a version 3 file (512-byte sectors), 12 a version 4 file (4096-byte sectors).
inline std::string Build(const std::vector<Entry>& AChildren, unsigned AShift = 9) {
    const uint32_t sectorSize = 1u << AShift;
    const uint32_t entries = uint32_t(AChildren.size()) + 1;
    const uint32_t perSector = sectorSize / 128;
    const uint32_t directorySectors = (entries + perSector - 1) / perSector;
    std::string s(SectorOffset(1 + directorySectors, AShift), '\0');
    s.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Set16(s, 24, 0x3E);
    Set16(s, 26, AShift == 12 ? 4 : 3);
    Set16(s, 28, 0xFFFE);
    Set16(s, kSectorShiftAt, AShift);
    Set16(s, 32, 6);
    Set32(s, 40, AShift == 12 ? directorySectors : 0);
    Set32(s, kFatCountAt, 1);
    Set32(s, kFirstDirectoryAt, 1);
    Set32(s, 56, 4096);
    Set32(s, 60, kEndOfChain);
    Set32(s, 68, kEndOfChain);
    Set32(s, kDifatAt, 0);
    for (size_t i = 1; i < 109; ++i)
        Set32(s, kDifatAt + 4 * i, kFreeSector);
    for (uint32_t i = 0; i < sectorSize / 4; ++i)
        Set32(s, FatEntryOffset(i, AShift), kFreeSector);
    Set32(s, FatEntryOffset(0, AShift), kFatSector);
    for (uint32_t d = 1; d <= directorySectors; ++d)
        Set32(s, FatEntryOffset(d, AShift), d == directorySectors ? kEndOfChain : d + 1);
    for (uint32_t id = 0; id < directorySectors * perSector; ++id) {
        const size_t at = EntryOffset(id, AShift);
        if (id == 0)
            detail::PutEntry(s, at, "Root Entry", kRoot);
        else if (id < entries)
            detail::PutEntry(s, at, AChildren[id - 1].name, AChildren[id - 1].type);
        else
            detail::PutEntry(s, at, "", 0);
    }
    Set32(s, EntryOffset(0, AShift) + kChildAt, detail::Tree(s, AShift, 1, entries - 1));
    return s;
}

// What an office suite stores for a package encrypted with a password.
inline std::string EncryptedPackage(unsigned AShift = 9) {
    return Build({{"\x06"
                   "DataSpaces",
                   kStorage},
                  {"EncryptionInfo"},
                  {"EncryptedPackage"}},
                 AShift);
}

// The root of a Word 97-2003 document.
inline std::string WordDocument() {
    return Build({{"\x01"
                   "CompObj"},
                  {"\x05"
                   "SummaryInformation"},
                  {"1Table"},
                  {"WordDocument"},
                  {"\x05"
                   "DocumentSummaryInformation"}});
}

} // namespace cfbtest
