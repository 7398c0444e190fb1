/*
 * Reads a whole stream into a string without passing a byte limit. A seekable stream is measured
 * first, refused from its size if too large, and otherwise read into a buffer reserved once. An
 * unseekable stream is checked chunk by chunk as it grows.
 */
#include "component/common/StreamBytes.h"

#include "component/common/LoadBudget.h"

namespace {

// The bytes from the read position to the end, or -1 when the stream cannot seek.
int64_t RestOf(std::istream& AStream) {
    const std::istream::pos_type here = AStream.tellg();
    // tellg gives -1 for a stream that cannot report its position, so its size is unknown.
    if (here == std::istream::pos_type(-1)) return -1;
    AStream.seekg(0, std::ios::end);
    const std::istream::pos_type end = AStream.tellg();
    AStream.seekg(here);
    // A failed seek or tell leaves the stream in a failed state; it is cleared and put back at its
    // old position before the plain read.
    if (end == std::istream::pos_type(-1) || !AStream) {
        AStream.clear();
        AStream.seekg(here);
        return -1;
    }
    return end > here ? static_cast<int64_t>(end - here) : 0;
}

} // namespace

std::string ReadStreamWithin(std::istream& AStream, uint64_t ALimit) {
    std::string bytes;
    if (const int64_t rest = RestOf(AStream); rest >= 0) {
        if (static_cast<uint64_t>(rest) > ALimit) TLoadBudget::RaiseExceeded(ALimit);
        bytes.reserve(static_cast<size_t>(rest));
    }
    char chunk[65536];
    // A short final read fails but still sets gcount. The second test keeps that last partial
    // chunk, and the loop ends only when a read returns nothing.
    while (AStream.read(chunk, sizeof chunk) || AStream.gcount() > 0) {
        const size_t got = static_cast<size_t>(AStream.gcount());
        // The check runs even when the size was measured, so a stream longer than it reported
        // still stops at ALimit.
        if (bytes.size() + got > ALimit) TLoadBudget::RaiseExceeded(ALimit);
        bytes.append(chunk, got);
    }
    return bytes;
}
