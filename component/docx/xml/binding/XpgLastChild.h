// A child of which its holder keeps only the last one (a VML holder's shape, a picture's text box).
// Every such child lives in memory of its own, together with everything read inside its element, so
// the one it replaces goes with its memory as soon as the next one begins: the memory a holder keeps
// is bounded by its largest child, not by their number.
//
// A replaced child whose element is still open (the reader's stack holds it: only a holder that hands
// a nested element to another object could meet that) is kept until the holder goes, so the
// dispatcher never returns to freed memory.
#pragma once

#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "component/docx/xml/binding/XpgBinding.h"
#include "component/docx/xml/binding/XpgReader.h"

namespace xpg {

// An element object together with the memory it and its content were read into.
template <class T> struct TOwnMemory {
    // Declared first, so the object goes before its memory.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> Arena;
    std::unique_ptr<T> Item;
};

template <class T> class TXpgLastChild {
public:
    T* get() const { return FLast.Item.get(); }
    explicit operator bool() const { return bool(FLast.Item); }

    // The new last child, made by AMake (a callable giving a std::unique_ptr to T or to a class derived
    // from it, or none) in memory of its own; whatever is read inside its element goes there too, until
    // the element ends (the dispatcher then puts the enclosing memory back). The child before is freed.
    template <class F> T* Replace(TXPGReader& AReader, TXPGDocBase* AOwner, F&& AMake) {
        Retire(AReader);
        if (!FLast.Arena) FLast.Arena = std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstBlock);
        AOwner->SetArena(FLast.Arena.get());
        FLast.Item = std::forward<F>(AMake)();
        return FLast.Item.get();
    }

    // Hands the last child over with its memory; the holder has none afterwards.
    TOwnMemory<T> Take() { return std::exchange(FLast, TOwnMemory<T>{}); }

private:
    static constexpr size_t kFirstBlock = 1024;

    // Frees the last child, or keeps it aside while its element is open; its memory is reused.
    void Retire(TXPGReader& AReader) {
        if (!FLast.Item) return;
        if (AReader.IsOpen(FLast.Item.get())) {
            FOpen.push_back(Take());
            return;
        }
        FLast.Item.reset();
        FLast.Arena->release();
    }

    TOwnMemory<T> FLast;
    std::vector<TOwnMemory<T>> FOpen;
};

} // namespace xpg
