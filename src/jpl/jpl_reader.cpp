// Opening a JPL DE ephemeris in JPL's export layout, written in either byte order, and reading
// its data records.
#if !defined(_WIN32) && !defined(_FILE_OFFSET_BITS)
// 64-bit file offsets for open, fstat and pread on 32-bit hosts too.
#define _FILE_OFFSET_BITS 64
#endif
#include "jpl/jpl_reader.h"

#include <cmath>
#include <cstring>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "core/errors.h"

namespace qarn {
namespace {

JplReader reader;

const char kOpenFailed[] = "JPLopen: Error opening binary data file\n";
const char kReadFailed[] = "EPHOPN: Error reading binary data file\n";

// The header as far as the reader uses it: three title lines of 84 bytes, 400 six-byte
// constant names, then three dates, the constant count, AU, the mass ratio, twelve block
// triples, the DE number and the libration triple.  With more than 400 constants the names past
// the 400th follow; then come the triples of the Euler-angle rates and of TT - TDB (zero in
// files older than these blocks).
const int kTitleBytes = 84;
const int kNamesOffset = 3 * kTitleBytes;
const int kNamesInFixedPart = 400;
const int kHeaderFieldsOffset = 2652;
const int kHeaderFieldsBytes = 3 * 8 + 4 + 2 * 8 + kJplBlockCount * 12 + 4 + 12;
const int kHeaderBytes = kHeaderFieldsOffset + kHeaderFieldsBytes;
const int kExtraTriplesBytes = 2 * 12;
// The largest header: every name past the 400th, then the two extra triples.
const int kLongestHeaderBytes = kHeaderBytes + 6 * (kJplMaxConstants - kNamesInFixedPart) + kExtraTriplesBytes;

// The file primitives of each system.  readAt reads exactly `bytes` bytes at `offset`, or
// fails: a file that ends before them reads as a failure, not as a short record.
#if defined(_WIN32)

HANDLE handleOf(const JplFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

bool openFile(const char* path, JplFile& file) {
    // The sharing of fopen: other programs may read and write the file meanwhile.
    const HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    file.handle = reinterpret_cast<std::intptr_t>(h);
    file.open = true;
    return true;
}

void closeFile(JplFile& file) { CloseHandle(handleOf(file)); }

bool fileLength(const JplFile& file, std::int64_t& length) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handleOf(file), &size)) return false;
    length = size.QuadPart;
    return true;
}

bool readAt(const JplFile& file, std::int64_t offset, void* buffer, std::size_t bytes) {
    unsigned char* to = static_cast<unsigned char*>(buffer);
    while (bytes > 0) {
        // The offset travels in the OVERLAPPED structure: no shared file position is moved
        // first, and the read is one call.
        OVERLAPPED at = {};
        at.Offset = DWORD(std::uint64_t(offset) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
        DWORD got = 0;
        const DWORD asked = bytes > 0x40000000u ? DWORD(0x40000000u) : DWORD(bytes);  // a 32-bit count
        if (!ReadFile(handleOf(file), to, asked, &got, &at) || got == 0) return false;
        to += got;
        offset += got;
        bytes -= got;
    }
    return true;
}

#else

bool openFile(const char* path, JplFile& file) {
    // Not inherited by programs that the host starts.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    file.handle = fd;
    file.open = true;
    return true;
}

void closeFile(JplFile& file) { ::close(int(file.handle)); }

bool fileLength(const JplFile& file, std::int64_t& length) {
    struct stat status;
    if (::fstat(int(file.handle), &status) != 0) return false;
    length = std::int64_t(status.st_size);
    return true;
}

static_assert(sizeof(off_t) >= 8, "64-bit file offsets");

bool readAt(const JplFile& file, std::int64_t offset, void* buffer, std::size_t bytes) {
    unsigned char* to = static_cast<unsigned char*>(buffer);
    while (bytes > 0) {
        const ssize_t got = ::pread(int(file.handle), to, bytes, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        offset += got;
        bytes -= std::size_t(got);
    }
    return true;
}

#endif

// The numbers of a file are in one byte order, big-endian as JPL first wrote them or
// little-endian as today's files are.  GCC and Clang say how the host orders bytes, and a swap
// is one instruction; elsewhere the value is assembled byte by byte.
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const bool kHostLittleEndian = true;
#elif defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
const bool kHostLittleEndian = false;
#else
#define QARN_JPL_BYTEWISE
#endif

std::uint64_t fileBits64(const unsigned char* p, bool littleEndian) {
    std::uint64_t bits = 0;
#if defined(QARN_JPL_BYTEWISE)
    for (int k = 0; k < 8; ++k) bits = (bits << 8) | p[littleEndian ? 7 - k : k];
#else
    std::memcpy(&bits, p, sizeof bits);
    if (littleEndian != kHostLittleEndian) bits = __builtin_bswap64(bits);
#endif
    return bits;
}

std::uint32_t fileBits32(const unsigned char* p, bool littleEndian) {
    if (littleEndian)
        return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) |
               std::uint32_t(p[0]);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// A double and an int32 of the file, in its byte order.
double jplFileDouble(const unsigned char* p, bool littleEndian) {
    const std::uint64_t bits = fileBits64(p, littleEndian);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::int32_t jplFileInt(const unsigned char* p, bool littleEndian) {
    const std::uint32_t bits = fileBits32(p, littleEndian);
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

JplBlockLayout readTriple(const unsigned char* p, bool littleEndian) {
    return JplBlockLayout{jplFileInt(p, littleEndian), jplFileInt(p + 4, littleEndian), jplFileInt(p + 8, littleEndian)};
}

// A block is present when all three numbers of its triple are above zero; a zero anywhere makes
// it absent (a file without librations may keep their first index and coefficient count and give
// no sub-intervals).  A negative number is no layout at all.
bool blockPresent(const JplBlockLayout& b) { return b.firstIndex > 0 && b.coefficients > 0 && b.subIntervals > 0; }

// Add a block's doubles to the record size, components x coefficients x sub-intervals whether
// it is present or not, or refuse a block that the interpolation could not evaluate inside the
// record buffer.
bool addBlock(const JplBlockLayout& b, int components, std::int64_t& doubles) {
    if (b.firstIndex < 0 || b.coefficients < 0 || b.subIntervals < 0) return false;
    if (blockPresent(b) && (b.coefficients > kJplMaxCoefficients || b.subIntervals > kJplMaxSubIntervals)) return false;
    if (b.coefficients == 0 || b.subIntervals == 0) return true;
    // Bounded before the product, so that no count overflows it.
    if (b.coefficients > kJplMaxRecordDoubles || b.subIntervals > kJplMaxRecordDoubles) return false;
    doubles += std::int64_t(components) * b.coefficients * b.subIntervals;
    return true;
}

// A triple of zeros, or a present block that starts right after the `doubles` before it.
bool followsOn(const JplBlockLayout& b, std::int64_t doubles) {
    if (b.firstIndex == 0 && b.coefficients == 0 && b.subIntervals == 0) return true;
    return blockPresent(b) && b.firstIndex == doubles + 1;
}

bool blockInsideRecord(const JplBlockLayout& b, int components, std::int64_t doubles) {
    if (!blockPresent(b)) return true;
    const std::int64_t end = std::int64_t(b.firstIndex) - 1 + std::int64_t(components) * b.coefficients * b.subIntervals;
    return end <= doubles;
}

// Whether the header's numbers make sense read in one byte order: a record span of a sensible
// number of days, and block triples and a constant count of sensible sizes.  A file written in
// the other order reads as huge or tiny numbers there (3, the first block's index, reads as
// 50331648).
bool plausibleHeader(const unsigned char* fields, bool littleEndian) {
    const double span = jplFileDouble(fields + 16, littleEndian);
    if (!(span >= 1e-3 && span <= 1e6)) return false;
    const std::uint32_t kLargest = 1u << 20;
    if (fileBits32(fields + 24, littleEndian) > kLargest) return false;
    for (int k = 0; k < 3 * kJplBlockCount; ++k)
        if (fileBits32(fields + 44 + 4 * k, littleEndian) > kLargest) return false;
    for (int k = 0; k < 3; ++k)
        if (fileBits32(fields + 48 + 12 * kJplBlockCount + 4 * k, littleEndian) > kLargest) return false;
    return true;
}

// Titles, names, header fields, sizes and constant values.  Every read is checked, and sizes
// beyond the reader's tables are refused.  The fixed part of the header is read in one piece:
// a file too short for any field of it fails as a file too short for that field would.
bool readHeader(JplReader& r) {
    unsigned char header[kLongestHeaderBytes];
    if (!readAt(r.file, 0, header, kHeaderBytes)) return false;
    for (int k = 0; k < 3; ++k) {
        std::memcpy(r.titles[k], header + kTitleBytes * k, 64);
        r.titles[k][64] = '\0';
    }

    // The byte order: the one in which the header makes sense, big-endian (JPL's first layout)
    // unless only little-endian does.
    const unsigned char* fields = header + kHeaderFieldsOffset;
    JplHeader& h = r.header;
    h.littleEndian = plausibleHeader(fields, true) && !plausibleHeader(fields, false);
    const bool little = h.littleEndian;
    h.firstJed = jplFileDouble(fields, little);
    h.lastJed = jplFileDouble(fields + 8, little);
    h.span = jplFileDouble(fields + 16, little);
    const std::int32_t countField = jplFileInt(fields + 24, little);
    h.au = jplFileDouble(fields + 28, little);
    h.earthMoonRatio = jplFileDouble(fields + 36, little);
    for (int b = 0; b < kJplBlockCount; ++b) h.blocks[b] = readTriple(fields + 44 + 12 * b, little);
    h.deNumber = jplFileInt(fields + 44 + 12 * kJplBlockCount, little);
    h.libration = readTriple(fields + 48 + 12 * kJplBlockCount, little);

    // The names in use come first; the first name that starts with a blank ends them.  When all
    // 400 places are used, the int32 count says how many there are, the names past the 400th
    // following the libration triple.
    int count = 0;
    for (const unsigned char* name = header + kNamesOffset; count < kNamesInFixedPart && name[0] != ' '; name += 6)
        ++count;
    if (count == kNamesInFixedPart && countField > kNamesInFixedPart) {
        if (countField > kJplMaxConstants) return false;
        count = countField;
    }
    if (count > kJplMaxConstants) return false;
    r.constantCount = count;
    const int extraNames = count > kNamesInFixedPart ? count - kNamesInFixedPart : 0;

    // N: the two dates, then every block's coefficients.
    std::int64_t doubles = 2;
    for (int b = 0; b < kJplBlockCount; ++b)
        if (!addBlock(h.blocks[b], jplComponents(b), doubles)) return false;
    if (!addBlock(h.libration, 3, doubles)) return false;
    // The extra names and triples, where record 1 holds them (a file of small records may not).
    h.eulerAngleRates = h.ttMinusTdb = JplBlockLayout{0, 0, 0};
    const int extraBytes = 6 * extraNames + kExtraTriplesBytes;
    if (extraNames > 0 || 8 * doubles >= kHeaderBytes + extraBytes) {
        if (!readAt(r.file, kHeaderBytes, header + kHeaderBytes, std::size_t(extraBytes))) return false;
        const unsigned char* triples = header + kHeaderBytes + 6 * extraNames;
        h.eulerAngleRates = readTriple(triples, little);
        h.ttMinusTdb = readTriple(triples + 12, little);
        // In the old layout these bytes were no part of the header: they count only as JPL's
        // writer puts them, each block present right after the one before it, or absent.
        if (extraNames == 0 && !(followsOn(h.eulerAngleRates, doubles) &&
                                 followsOn(h.ttMinusTdb, doubles + (blockPresent(h.eulerAngleRates)
                                                                        ? 3 * std::int64_t(h.eulerAngleRates.coefficients) *
                                                                              h.eulerAngleRates.subIntervals
                                                                        : 0))))
            h.eulerAngleRates = h.ttMinusTdb = JplBlockLayout{0, 0, 0};
        if (!addBlock(h.eulerAngleRates, 3, doubles) || !addBlock(h.ttMinusTdb, 1, doubles)) return false;
        // The names and triples lie in record 1.
        if (8 * doubles < kHeaderBytes + extraBytes) return false;
    }
    for (int k = 0; k < count; ++k) {
        const unsigned char* name =
            k < kNamesInFixedPart ? header + kNamesOffset + 6 * k : header + kHeaderBytes + 6 * (k - kNamesInFixedPart);
        std::memcpy(r.constantNames[k], name, 6);
        r.constantNames[k][6] = '\0';
    }
    if (doubles > kJplMaxRecordDoubles) return false;
    for (int b = 0; b < kJplBlockCount; ++b)
        if (!blockInsideRecord(h.blocks[b], jplComponents(b), doubles)) return false;
    if (!blockInsideRecord(h.libration, 3, doubles) || !blockInsideRecord(h.eulerAngleRates, 3, doubles) ||
        !blockInsideRecord(h.ttMinusTdb, 1, doubles))
        return false;
    // What the evaluation needs of each series.  The converted coefficients follow one another,
    // as JplRecordBuffer lays them out (which kJplMaxConvertedDoubles allows for).
    int converted = 0;
    for (int series = 0; series < kJplSeriesCount; ++series) {
        const JplBlockLayout& b = jplLayout(h, series);
        JplSeries& s = r.series[series];
        s = JplSeries();
        if (!blockPresent(b)) continue;
        s.coefficients = b.coefficients;
        s.subIntervals = b.subIntervals;
        s.components = jplComponents(series);
        s.lanes = s.components == 3 ? 4 : 2;
        s.rawFirst = b.firstIndex - 1;
        s.convertedFirst = converted;
        converted += 2 * s.lanes * s.coefficients * s.subIntervals;
    }
    // A span that is not a positive number of days cannot place a date in a record.
    if (!(h.span > 0.0) || !std::isfinite(h.span)) return false;
    for (JplSeries& s : r.series) s.perDay = 2.0 * s.subIntervals / h.span;
    // A span that is a power of two (32 days in JPL's files) has an exact inverse, and
    // multiplying by it gives the quotient to the last bit, sooner than a division.
    int exponent = 0;
    r.spanIsPowerOfTwo = std::frexp(h.span, &exponent) == 0.5;
    r.inverseSpan = 1.0 / h.span;
    r.perAu = 1.0 / h.au;
    r.earthFraction = 1.0 / (1.0 + h.earthMoonRatio);
    r.moonFraction = h.earthMoonRatio * r.earthFraction;

    if (!fileLength(r.file, r.fileLength)) return false;
    r.recordDoubles = int(doubles);
    r.recordBytes = 8 * std::int64_t(r.recordDoubles);
    r.headerLength = 2 * r.recordBytes;
    if (r.fileLength < r.headerLength) return false;
    r.recordCount = (r.fileLength - r.headerLength) / r.recordBytes;

    unsigned char values[8 * kJplMaxConstants];
    if (!readAt(r.file, r.recordBytes, values, 8 * std::size_t(count))) return false;
    for (int k = 0; k < count; ++k) r.constantValues[k] = jplFileDouble(values + 8 * k, little);
    return true;
}

}  // namespace

JplReader& jplReader() { return reader; }

void jplCloseReader() {
    if (reader.file.open) closeFile(reader.file);
    reader.file = JplFile();
    reader.path.clear();
    std::memset(reader.titles, 0, sizeof reader.titles);
    std::memset(reader.constantNames, 0, sizeof reader.constantNames);
    std::memset(reader.constantValues, 0, sizeof reader.constantValues);
    reader.constantCount = 0;
    reader.header = JplHeader();
    reader.fileLength = reader.recordBytes = reader.headerLength = reader.recordCount = 0;
    reader.recordDoubles = 0;
    for (JplSeries& s : reader.series) s = JplSeries();
    reader.perAu = reader.earthFraction = reader.moonFraction = reader.inverseSpan = 0.0;
    reader.spanIsPowerOfTwo = false;
    reader.record.index = 0;
    reader.record.loaded = false;
}

bool jplOpen(const char* path) {
    // The file already open is not read again.
    if (reader.file.open && path != nullptr && reader.path == path) return false;
    // A different path replaces the open file: until it opens, no file is open at all, so no
    // query answers from the header of the file that was closed.
    jplCloseReader();
    if (path == nullptr || !openFile(path, reader.file)) return reportFailure(kOpenFailed);
    reader.path = path;
    if (!readHeader(reader)) {
        // Close and forget the file, so that the same path is read again by the next open.
        jplCloseReader();
        return reportFailure(kReadFailed);
    }
    return false;
}

bool jplLoadRecord(std::int64_t index, int from) {
    JplRecordBuffer& buffer = reader.record;
    // At least the record's last double, which proves that the file holds the record whole.
    if (from > reader.recordDoubles - 1) from = reader.recordDoubles - 1;
    if (buffer.loaded && buffer.index == index && from >= buffer.rawFrom) return true;
    const std::int64_t offset = (index + 2) * reader.recordBytes;
    // The part before the one held, the end of the record being known to be there; or the
    // record from `from` to its end.  Until the read succeeds the buffer holds no record.
    const int to = buffer.loaded && buffer.index == index ? buffer.rawFrom : reader.recordDoubles;
    if (to == reader.recordDoubles) std::memset(buffer.converted, 0, sizeof buffer.converted);
    buffer.loaded = false;
    if (!reader.file.open ||
        !readAt(reader.file, offset + 8 * from, buffer.raw + 8 * from, 8 * std::size_t(to - from)))
        return false;
    buffer.index = index;
    buffer.rawFrom = from;
    buffer.loaded = true;
    return true;
}

namespace {

// Lay out a sub-interval as JplRecordBuffer describes: `coefficient(i, k)` gives coefficient k of
// component i, from the record's bytes or from doubles.
template <typename Coefficient>
void arrangeSubInterval(Coefficient coefficient, int n, int c, double* to) {
    const int lanes = c == 3 ? 4 : 2, stride = 2 * lanes;
    for (int i = 0; i < c; ++i) {
        // Coefficients of the derivative, from the top: b_{n-1} = 0, b_{k-1} = b_{k+1} + 2 k a_k,
        // and b_0 halved, so that the derivative is the sum of b_k T_k like the value.
        double above = 0.0, b = 0.0, twoK = 2.0 * (n - 1);  // b_{k+1}, b_k and 2 k
        double* degree = to + (n - 1) * stride + i;
        for (int k = n - 1; k >= 0; --k, degree -= stride, twoK -= 2.0) {
            const double a = coefficient(i, k);
            degree[0] = a;
            degree[lanes] = b;
            const double below = above + twoK * a;
            above = b;
            b = below;
        }
        to[lanes + i] *= 0.5;
    }
    // The padding lane of three components.
    if (c == 3)
        for (double* degree = to; degree < to + n * stride; degree += stride) degree[3] = degree[lanes + 3] = 0.0;
}

}  // namespace

void jplArrangeSubInterval(const double* coefficients, int n, int c, double* to) {
    arrangeSubInterval([=](int i, int k) { return coefficients[i * n + k]; }, n, c, to);
}

void jplConvertSubInterval(JplReader& r, int series, int subInterval) {
    JplRecordBuffer& record = r.record;
    const JplSeries& s = r.series[series];
    const int n = s.coefficients;
    const unsigned char* from = record.raw + 8 * (s.rawFirst + subInterval * s.components * n);
    double* to = record.coefficients + s.convertedFirst + subInterval * 2 * s.lanes * n;
    if (r.header.littleEndian)
        arrangeSubInterval([=](int i, int k) { return jplFileDouble(from + 8 * (i * n + k), true); }, n, s.components, to);
    else
        arrangeSubInterval([=](int i, int k) { return jplFileDouble(from + 8 * (i * n + k), false); }, n, s.components,
                           to);
    record.converted[series] = std::uint8_t(record.converted[series] | (1u << subInterval));
}

}  // namespace qarn
