/*
 * Maps anonymous memory rounded up to whole 2 MiB pages and asks Linux to back it with huge pages;
 * elsewhere it returns nullptr and reports 0 bytes.
 */
#include "component/docx/xml/XpgLargePages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

char* XpgMapLarge(size_t ASize, size_t& AMapped) {
    AMapped = 0;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Rounds the request up to whole large pages: 3 MiB maps 4 MiB.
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
    // A null pointer or a zero size, as XpgMapLarge reports when it maps nothing, unmaps nothing.
    if (AData && AMapped > 0) ::munmap(AData, AMapped);
#else
    (void)AData;
    (void)AMapped;
#endif
}
