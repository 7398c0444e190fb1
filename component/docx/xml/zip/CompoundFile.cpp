#include "component/docx/xml/zip/CompoundFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/zip/LittleEndian.h"

namespace zip {

namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr size_t kHeaderSize = 512;
constexpr size_t kEntrySize = 128;
constexpr size_t kHeaderFatSectors = 109;
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr uint8_t kStorage = 1, kStream = 2, kRoot = 5;

// A directory longer than this is neither a package's nor a Word document's (they hold a few dozen
// entries): it is refused as damaged, so that a hostile chain costs few reads whatever the file's size.
constexpr uint32_t kMaxDirectorySectors = 1024;

// Thrown inside the reader only: the file is damaged, and no more is read.
struct TDamaged {};

// The sectors of a file and the chains through its FAT. Only the FAT sector numbers that a look-up
// needs are read (along the DIFAT chain as far as that), and only the FAT entries asked for.
class TSectors {
public:
    explicit TSectors(ZipSource& AFile) : fFile(AFile) {
        if (AFile.Size() < kHeaderSize) throw TDamaged();
        const std::string_view header = AFile.Read(0, kHeaderSize);
        const uint16_t shift = Le16(header.data() + 30);
        if (shift != 9 && shift != 12) throw TDamaged();
        fSectorSize = uint32_t(1) << shift;
        // A last sector cut short still counts: each read below is checked on its own.
        fCount = AFile.Size() <= fSectorSize ? 0 : (AFile.Size() - 1) / fSectorSize;
        fFatCount = Le32(header.data() + 44);
        if (fFatCount == 0 || fFatCount > fCount) throw TDamaged();
        fFirstDirectory = Le32(header.data() + 48);
        fNextDifat = Le32(header.data() + 68);
        for (size_t i = 0; i < kHeaderFatSectors && fFat.size() < fFatCount; ++i)
            fFat.push_back(Le32(header.data() + 76 + 4 * i));
    }

    uint32_t SectorSize() const { return fSectorSize; }
    uint32_t FirstDirectory() const { return fFirstDirectory; }

    // The ACount bytes at AAt within sector ASector; valid until the next read.
    std::string_view Read(uint32_t ASector, uint32_t AAt, uint32_t ACount) {
        if (ASector >= fCount) throw TDamaged();
        const uint64_t offset = (uint64_t(ASector) + 1) * fSectorSize + AAt;
        if (offset > fFile.Size() || fFile.Size() - offset < ACount) throw TDamaged();
        return fFile.Read(offset, ACount);
    }

    // The sectors of the chain that starts at AFirst, in order, at most AMost of them (and never more
    // than the file holds: a longer chain runs in a cycle).
    std::vector<uint32_t> Chain(uint32_t AFirst, uint64_t AMost) {
        std::vector<uint32_t> chain;
        for (uint32_t sector = AFirst; sector != kEndOfChain; sector = Next(sector)) {
            if (sector > kLastRegularSector || chain.size() >= std::min(fCount, AMost)) throw TDamaged();
            chain.push_back(sector);
        }
        return chain;
    }

private:
    uint32_t Next(uint32_t ASector) {
        const uint32_t perSector = fSectorSize / 4;
        const uint32_t index = ASector / perSector;
        while (fFat.size() <= index)
            ReadDifatSector();
        return Le32(Read(fFat[index], (ASector % perSector) * 4, 4).data());
    }

    // The next FAT sector numbers along the DIFAT chain; its last 4 bytes name the next DIFAT sector.
    void ReadDifatSector() {
        if (fFat.size() >= fFatCount || fNextDifat > kLastRegularSector || fDifatRead >= fCount)
            throw TDamaged();
        ++fDifatRead;
        const uint32_t perDifat = fSectorSize / 4 - 1;
        const std::string_view sector = Read(fNextDifat, 0, fSectorSize);
        for (uint32_t i = 0; i < perDifat && fFat.size() < fFatCount; ++i)
            fFat.push_back(Le32(sector.data() + 4 * i));
        fNextDifat = Le32(sector.data() + 4 * perDifat);
    }

    ZipSource& fFile;
    uint32_t fSectorSize = 0;
    uint64_t fCount = 0; // sectors the file holds, the header's not counted
    uint32_t fFatCount = 0;
    uint32_t fFirstDirectory = 0;
    uint32_t fNextDifat = kEndOfChain;
    uint64_t fDifatRead = 0;
    std::vector<uint32_t> fFat; // the FAT's sector numbers read so far
};

struct TEntry {
    UString Name;
    uint8_t Type = 0;
    uint32_t Left = kNoEntry, Right = kNoEntry, Child = kNoEntry;
};

// The directory, its sectors read once along their chain: the tree may visit them in any order.
class TDirectory {
public:
    explicit TDirectory(TSectors& ASectors) {
        const uint32_t size = ASectors.SectorSize();
        const std::vector<uint32_t> chain = ASectors.Chain(ASectors.FirstDirectory(), kMaxDirectorySectors);
        fBytes.reserve(chain.size() * size);
        for (const uint32_t sector : chain)
            fBytes.append(ASectors.Read(sector, 0, size));
    }

    uint64_t Count() const { return fBytes.size() / kEntrySize; }

    TEntry Entry(uint32_t AId) const {
        if (AId >= Count()) throw TDamaged();
        const char* bytes = fBytes.data() + size_t(AId) * kEntrySize;
        TEntry entry;
        entry.Type = uint8_t(bytes[66]);
        entry.Left = Le32(bytes + 68);
        entry.Right = Le32(bytes + 72);
        entry.Child = Le32(bytes + 76);
        const uint16_t length = Le16(bytes + 64);
        if (length < 2 || length > 64 || length % 2 != 0) throw TDamaged();
        for (uint16_t i = 0; i + 2 < length; i += 2)
            entry.Name.push_back(char16_t(Le16(bytes + i)));
        return entry;
    }

private:
    std::string fBytes;
};

// Every entry of the tree under the root, each met once: one met again is a cycle.
std::vector<UString> StreamsOfRoot(const TDirectory& ADirectory) {
    const TEntry root = ADirectory.Entry(0);
    if (root.Type != kRoot) throw TDamaged();
    std::vector<bool> met(size_t(ADirectory.Count()), false);
    met[0] = true;
    std::vector<UString> streams;
    std::vector<uint32_t> pending{root.Child};
    while (!pending.empty()) {
        const uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoEntry) continue;
        if (id >= met.size() || met[id]) throw TDamaged();
        met[id] = true;
        TEntry entry = ADirectory.Entry(id);
        if (entry.Type != kStorage && entry.Type != kStream) throw TDamaged();
        if (entry.Type == kStream) streams.push_back(std::move(entry.Name));
        pending.push_back(entry.Left);
        pending.push_back(entry.Right);
    }
    return streams;
}

// The names of the streams right in the root storage (not in storages below it); none when the file is
// damaged.
std::optional<std::vector<UString>> RootStreamNames(ZipSource& AFile) {
    try {
        TSectors sectors(AFile);
        TDirectory directory(sectors);
        return StreamsOfRoot(directory);
    } catch (const TDamaged&) {
        return std::nullopt;
    }
}

} // namespace

bool HasCompoundFileSignature(ZipSource& AFile) {
    return AFile.Size() >= kCompoundFileSignature.size() &&
           AFile.Read(0, kCompoundFileSignature.size()) == kCompoundFileSignature;
}

std::string_view CompoundFileRefusal(ZipSource& AFile) {
    const std::optional<std::vector<UString>> streams = RootStreamNames(AFile);
    if (!streams) return kOlderOfficeFileMessage;
    // Names in a compound file are compared without regard to case.
    const auto holds = [&](UStringView AName) {
        return std::any_of(streams->begin(), streams->end(),
                           [&](const UString& AStream) { return SameIgnoringAsciiCase(AStream, AName); });
    };
    if (holds(u"EncryptionInfo") && holds(u"EncryptedPackage")) return kPasswordProtectedMessage;
    if (holds(u"WordDocument")) return kOlderWordDocumentMessage;
    return kOlderOfficeFileMessage;
}

} // namespace zip
