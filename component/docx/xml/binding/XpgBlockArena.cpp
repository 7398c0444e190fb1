#include "component/docx/xml/binding/XpgBlockArena.h"

#include <algorithm>

namespace xpg {

TBlockArena::~TBlockArena() {
    while (!FPieces.empty())
        FreeFirstPiece();
}

void TBlockArena::NewPiece(size_t AMinimum) {
    const size_t size = std::max(kPieceSize, AMinimum);
    FPieces.push_back({static_cast<char*>(FUpstream->allocate(size, alignof(std::max_align_t))), size, 0});
    FNext = FPieces.back().Memory;
    FLeft = size;
}

void TBlockArena::FreeFirstPiece() {
    const TPiece& piece = FPieces.front();
    FUpstream->deallocate(piece.Memory, piece.Size, alignof(std::max_align_t));
    FPieces.pop_front();
}

namespace {

// Bytes from APosition to the next multiple of AAlignment (a power of two).
size_t Padding(const char* APosition, size_t AAlignment) {
    return static_cast<size_t>(-reinterpret_cast<uintptr_t>(APosition)) & (AAlignment - 1);
}

} // namespace

void* TBlockArena::do_allocate(size_t ABytes, size_t AAlignment) {
    size_t pad = Padding(FNext, AAlignment);
    if (FPieces.empty() || pad + ABytes > FLeft) {
        // Held through the item that began in an earlier piece: nobody begins in this one yet.
        NewPiece(ABytes + AAlignment);
        pad = Padding(FNext, AAlignment);
    }
    void* result = FNext + pad;
    FNext += pad + ABytes;
    FLeft -= pad + ABytes;
    return result;
}

uint32_t TBlockArena::BeginItem() {
    if (FPieces.empty()) NewPiece(0);
    ++FPieces.back().Items;
    return FFirst + uint32_t(FPieces.size() - 1);
}

void TBlockArena::ReleaseItem(uint32_t APiece) {
    if (APiece < FFirst || APiece - FFirst >= FPieces.size()) return;
    --FPieces[APiece - FFirst].Items;
    // The oldest pieces go while nothing that began in them (or before) is held; the piece being
    // filled stays.
    while (FPieces.size() > 1 && FPieces.front().Items == 0) {
        FreeFirstPiece();
        ++FFirst;
    }
}

size_t TBlockArena::PiecesHeld() const {
    return FPieces.size();
}

} // namespace xpg
