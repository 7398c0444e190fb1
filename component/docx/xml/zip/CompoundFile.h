// Our own reader of a compound file's directory: just enough to tell what a file with the compound-file
// signature holds (an encrypted package, an older Word document, something else). No stream's data is
// ever read.
//
// Records read (little-endian; sector n lies at (n + 1) << shift, the header fills the first sector):
//   header           512 bytes: signature @0, sector shift @30 (9 or 12), FAT sector count @44, first
//                    directory sector @48, first DIFAT sector @68, the first 109 FAT sector numbers @76
//   DIFAT sector     further FAT sector numbers; its last 4 bytes are the next DIFAT sector
//   FAT sector       for each sector, the next sector of its chain (0xFFFFFFFE ends a chain)
//   directory entry  128 bytes, entry 0 the root: UTF-16LE name @0, name length in bytes with its
//                    terminating zero @64, type @66 (1 storage, 2 stream, 5 root), left @68, right @72
//                    and child @76 (ids of entries; 0xFFFFFFFF none)
// The children of a storage are a tree: its child id is the top, left and right ids the rest.
// Invariants: every offset is checked against the file's size before it is read; every chain, and the
// walk of the tree, ends after at most as many steps as the file has sectors (entries), so a cycle is
// damage, never a hang; the directory is read once, and one of over 1024 sectors is refused, so reads
// stay few however large the file; of the FAT only the sector numbers a look-up needs are held.
#pragma once

#include <string_view>

#include "component/docx/xml/zip/ZipArchive.h"

namespace zip {

// Whether AFile starts with the signature of a compound file.
bool HasCompoundFileSignature(ZipSource& AFile);

// Why a compound file opened as a package is refused: kPasswordProtectedMessage when its root storage
// holds the streams of an encrypted package (EncryptionInfo and EncryptedPackage),
// kOlderWordDocumentMessage when it holds a WordDocument stream, else kOlderOfficeFileMessage; a damaged
// one (a header, chain, directory entry or tree that the file's own bytes can not hold) is never called
// encrypted.
std::string_view CompoundFileRefusal(ZipSource& AFile);

} // namespace zip
