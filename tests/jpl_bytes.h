// Numbers of a JPL DE file in either byte order, read from and written to its bytes: shared by
// the synthetic files of the reader's tests and the converter of DE files.
#ifndef QARN_TESTS_JPL_BYTES_H
#define QARN_TESTS_JPL_BYTES_H

#include <cstdint>
#include <cstring>

namespace jpl_bytes {

// Most significant byte first unless little.
inline std::uint64_t readBits(const unsigned char* p, int bytes, bool little) {
    std::uint64_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | p[little ? bytes - 1 - k : k];
    return v;
}
inline void writeBits(unsigned char* p, std::uint64_t v, int bytes, bool little) {
    for (int k = 0; k < bytes; ++k) p[little ? k : bytes - 1 - k] = static_cast<unsigned char>(v >> (8 * k));
}

inline double getDouble(const unsigned char* p, bool little) {
    const std::uint64_t bits = readBits(p, 8, little);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
inline std::int32_t getInt(const unsigned char* p, bool little) {
    const std::uint32_t bits = static_cast<std::uint32_t>(readBits(p, 4, little));
    std::int32_t v;
    std::memcpy(&v, &bits, 4);
    return v;
}
inline void putDouble(unsigned char* p, double v, bool little) {
    static_assert(sizeof v == 8, "64-bit doubles");
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    writeBits(p, bits, 8, little);
}
inline void putInt(unsigned char* p, std::int32_t v, bool little) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    writeBits(p, bits, 4, little);
}

}  // namespace jpl_bytes

#endif
