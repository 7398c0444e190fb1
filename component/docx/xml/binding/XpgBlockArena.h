// The arena that the blocks of a body share (lists made with xpg::kArenaPerItem): memory is taken
// in order, in pieces of 64 KiB, and each piece is given back as soon as every item that began in it
// or before it has been released. A walker that converts and releases the blocks in order thus hands
// the memory back as it goes (to the heap, where the model it builds picks it up again), while the
// items it keeps a while (blocks whose range markup still waits) keep just their pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>

namespace xpg {

class TBlockArena : public std::pmr::memory_resource {
public:
    // The pieces come from AUpstream (the heap, or a budget over it), which outlives the arena.
    explicit TBlockArena(std::pmr::memory_resource* AUpstream = std::pmr::new_delete_resource())
        : FUpstream(AUpstream) {}
    ~TBlockArena() override;
    TBlockArena(const TBlockArena&) = delete;
    TBlockArena& operator=(const TBlockArena&) = delete;

    // An item begins: it holds the current piece, and every later one, until it is released.
    uint32_t BeginItem();
    // The item that began at APiece is gone: give back the pieces no item holds any more.
    void ReleaseItem(uint32_t APiece);
    // Pieces still held (for tests).
    size_t PiecesHeld() const;

private:
    static constexpr size_t kPieceSize = 64 * 1024;

    struct TPiece {
        char* Memory;
        size_t Size;
        uint32_t Items = 0; // items that began in this piece and are not released yet
    };

    void* do_allocate(size_t ABytes, size_t AAlignment) override;
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& AOther) const noexcept override {
        return this == &AOther;
    }
    void NewPiece(size_t AMinimum);
    void FreeFirstPiece();

    std::pmr::memory_resource* FUpstream;
    std::deque<TPiece> FPieces; // FPieces[0] is piece number FFirst
    uint32_t FFirst = 0;
    char* FNext = nullptr;
    size_t FLeft = 0;
};

} // namespace xpg
