// Little-endian numbers of the containers read here (zip records, compound-file sectors); the caller has
// checked that the bytes are there.
#pragma once

#include <cstdint>

namespace zip {

inline uint16_t Le16(const char* p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}
inline uint32_t Le32(const char* p) {
    return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16;
}
inline uint64_t Le64(const char* p) {
    return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

} // namespace zip
