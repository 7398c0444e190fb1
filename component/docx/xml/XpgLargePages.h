// Memory in large pages, for what a load builds by the megabyte.
//
// A first load builds tens of megabytes in a fresh process, and on a virtual machine every 4 KiB page it
// touches for the first time costs a trap into the system. Where the system backs memory with large pages
// on request (Linux with transparent huge pages), big blocks are mapped and marked for them, so they are
// touched in 2 MiB pages: the inflated parts and the blocks of the binding trees. Elsewhere, or when the
// system has no mapping to give, the blocks come from the heap as usual.
#pragma once

#include <cstddef>

// Blocks of at least this size are worth a mapping of their own.
inline constexpr size_t kXpgLargePage = size_t(2) << 20;

// A mapping of at least ASize bytes (AMapped: its size) marked for large pages; nullptr when there is
// none (the caller takes heap memory instead). Freed with XpgUnmapLarge.
char* XpgMapLarge(size_t ASize, size_t& AMapped);
void XpgUnmapLarge(void* AData, size_t AMapped);
