// Room on the heap for what a load is about to build.
//
// A first load builds tens of megabytes of model in a fresh process, and on a virtual machine every 4 KiB
// page it touches for the first time costs a trap into the system. Where the system backs memory with
// large pages on request (Linux with transparent huge pages, and glibc's malloc), the room is taken in
// one step at the top of the heap and marked for large pages while the room lives, so the load touches
// it in 2 MiB pages; what the load does not use is never touched and the heap gives it back once the
// room is gone. Elsewhere, and in builds with sanitizers (which bring their own allocator), it does
// nothing.
#pragma once

#include <cstddef>

class TXpgHeapRoom {
public:
    // About ABytes of heap made ready, unless that little is not worth it.
    explicit TXpgHeapRoom(size_t ABytes);
    ~TXpgHeapRoom();
    TXpgHeapRoom(const TXpgHeapRoom&) = delete;
    TXpgHeapRoom& operator=(const TXpgHeapRoom&) = delete;

private:
    [[maybe_unused]] bool FTaken = false;
};
