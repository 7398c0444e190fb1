#include "component/docx/xml/XpgLargePages.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QS_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QS_OWN_ALLOCATOR 1
#endif
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

char* XpgMapLarge(size_t ASize, size_t& AMapped) {
    AMapped = 0;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const size_t mapped = (ASize + kXpgLargePage - 1) / kXpgLargePage * kXpgLargePage;
    void* data = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) return nullptr;
    ::madvise(data, mapped, MADV_HUGEPAGE); // a hint: without large pages the mapping works as well
    AMapped = mapped;
    return static_cast<char*>(data);
#else
    (void)ASize;
    return nullptr;
#endif
}

void XpgUnmapLarge(void* AData, size_t AMapped) {
#if defined(__linux__)
    if (AData && AMapped > 0) ::munmap(AData, AMapped);
#else
    (void)AData;
    (void)AMapped;
#endif
}

#if defined(__linux__) && defined(__GLIBC__) && !defined(QS_OWN_ALLOCATOR)
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kLargePage = kXpgLargePage;
constexpr size_t kProbe = 64 * 1024;         // below the allocator's mapping threshold: taken from the heap
constexpr int kDefaultTopPad = 128 * 1024;   // glibc's own
constexpr size_t kMaxRoom = size_t(1) << 30; // address space only: what is not touched costs nothing

char* HeapEnd() {
    return static_cast<char*>(sbrk(0));
}

// The free top of the heap, which what comes next is taken from.
size_t FreeTop() {
    return mallinfo2().keepcost;
}

} // namespace

TXpgHeapRoom::TXpgHeapRoom(size_t ABytes) {
    ABytes = std::min(ABytes, kMaxRoom);
    if (ABytes < 4 * kLargePage) return;
    char* const end = HeapEnd();
    if (end == reinterpret_cast<char*>(-1)) return;
    // While the room lives the heap keeps that much free at its top (it grows by as much at once, and
    // frees down to it); small blocks are taken until it grows, and given back.
    mallopt(M_TOP_PAD, int(ABytes));
    FTaken = true;
    if (FreeTop() < ABytes) {
        // Once the heap's free blocks and its free top are taken the allocator must extend the heap; when
        // it cannot (it maps memory elsewhere instead), the room is given up.
        const size_t tries = mallinfo2().fordblks / kProbe + 2;
        std::vector<void*> probes;
        while (HeapEnd() == end && probes.size() < tries) {
            void* probe = malloc(kProbe);
            if (!probe) break;
            probes.push_back(probe);
        }
        for (void* probe : probes)
            free(probe);
    }
    const uintptr_t top = reinterpret_cast<uintptr_t>(HeapEnd());
    const uintptr_t first = (top - FreeTop() + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    const uintptr_t last = top & ~uintptr_t(kLargePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

TXpgHeapRoom::~TXpgHeapRoom() {
    if (FTaken) mallopt(M_TOP_PAD, kDefaultTopPad);
}

#else

TXpgHeapRoom::TXpgHeapRoom(size_t) {}

TXpgHeapRoom::~TXpgHeapRoom() = default;

#endif
