// Opening a JPL DE ephemeris in JPL's big-endian export layout, and reading its data records.
#include "jpl/jpl_reader.h"

#include <cmath>
#include <cstring>

#include "core/errors.h"

namespace qarn {
namespace {

JplReader reader;

const char kOpenFailed[] = "JPLopen: Error opening binary data file\n";
const char kReadFailed[] = "EPHOPN: Error reading binary data file\n";

// Header fields after the names: three dates, the constant count, AU, the mass ratio, twelve
// block triples, the DE number and the libration triple.
const long kHeaderFieldsOffset = 2652;
const int kHeaderFieldsBytes = 3 * 8 + 4 + 2 * 8 + kJplBlockCount * 12 + 4 + 12;

// Every number in the file is big-endian; assemble it byte by byte so that the host's own
// byte order does not matter.
double bigEndianDouble(const unsigned char* p) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits = (bits << 8) | p[k];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::int32_t bigEndianInt(const unsigned char* p) {
    const std::uint32_t bits = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                               (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool readExactly(std::FILE* file, void* buffer, std::size_t bytes) {
    return std::fread(buffer, 1, bytes, file) == bytes;
}

JplBlockLayout readTriple(const unsigned char* p) {
    return JplBlockLayout{bigEndianInt(p), bigEndianInt(p + 4), bigEndianInt(p + 8)};
}

// Add a block's doubles to the record size, or refuse a block that the interpolation could
// not evaluate inside the record buffer.  A block with no coefficients is absent, whatever its
// other two numbers.
bool addBlock(const JplBlockLayout& b, int components, std::int64_t& doubles) {
    if (b.coefficients < 0) return false;
    if (b.coefficients == 0) return true;
    if (b.coefficients > kJplMaxCoefficients || b.subIntervals < 1 || b.subIntervals > kJplMaxSubIntervals ||
        b.firstIndex < 1)
        return false;
    doubles += std::int64_t(components) * b.coefficients * b.subIntervals;
    return true;
}

bool blockInsideRecord(const JplBlockLayout& b, int components, std::int64_t doubles) {
    if (b.coefficients == 0) return true;
    const std::int64_t end = std::int64_t(b.firstIndex) - 1 + std::int64_t(components) * b.coefficients * b.subIntervals;
    return end <= doubles;
}

// Steps 4 to 10 of the open: titles, names, header fields, sizes and constant values.  Every
// read is checked, and sizes beyond the reader's tables are refused.
bool readHeader(JplReader& r) {
    std::FILE* f = r.file;
    for (int k = 0; k < 3; ++k) {
        char line[84];
        if (!readExactly(f, line, sizeof line)) return false;
        std::memcpy(r.titles[k], line, 64);
        r.titles[k][64] = '\0';
    }

    // The names in use come first; the first name that starts with a blank ends them.
    int count = 0;
    for (;;) {
        char name[6];
        if (!readExactly(f, name, sizeof name)) return false;
        if (name[0] == ' ') break;
        if (count == kJplMaxConstants) return false;
        std::memcpy(r.constantNames[count], name, 6);
        r.constantNames[count][6] = '\0';
        ++count;
    }
    r.constantCount = count;

    unsigned char fields[kHeaderFieldsBytes];
    if (std::fseek(f, kHeaderFieldsOffset, SEEK_SET) != 0 || !readExactly(f, fields, sizeof fields)) return false;
    JplHeader& h = r.header;
    h.firstJed = bigEndianDouble(fields);
    h.lastJed = bigEndianDouble(fields + 8);
    h.span = bigEndianDouble(fields + 16);
    // The int32 at byte 2676 repeats the constant count; the names are what counts.
    h.au = bigEndianDouble(fields + 28);
    h.earthMoonRatio = bigEndianDouble(fields + 36);
    for (int b = 0; b < kJplBlockCount; ++b) h.blocks[b] = readTriple(fields + 44 + 12 * b);
    h.deNumber = bigEndianInt(fields + 44 + 12 * kJplBlockCount);
    h.libration = readTriple(fields + 48 + 12 * kJplBlockCount);

    // N: the two dates, then every block's coefficients.
    std::int64_t doubles = 2;
    for (int b = 0; b < kJplBlockCount; ++b)
        if (!addBlock(h.blocks[b], jplComponents(b), doubles)) return false;
    if (!addBlock(h.libration, 3, doubles)) return false;
    if (doubles > kJplMaxRecordDoubles) return false;
    for (int b = 0; b < kJplBlockCount; ++b)
        if (!blockInsideRecord(h.blocks[b], jplComponents(b), doubles)) return false;
    if (!blockInsideRecord(h.libration, 3, doubles)) return false;
    // A span that is not a positive number of days cannot place a date in a record.
    if (!(h.span > 0.0) || !std::isfinite(h.span)) return false;

    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    r.fileLength = std::ftell(f);
    r.recordDoubles = int(doubles);
    r.recordBytes = 8L * r.recordDoubles;
    r.headerLength = 2 * r.recordBytes;
    if (r.fileLength < r.headerLength) return false;
    r.recordCount = (r.fileLength - r.headerLength) / r.recordBytes;

    unsigned char values[8 * kJplMaxConstants];
    if (std::fseek(f, r.recordBytes, SEEK_SET) != 0 || !readExactly(f, values, 8 * std::size_t(count)))
        return false;
    for (int k = 0; k < count; ++k) r.constantValues[k] = bigEndianDouble(values + 8 * k);
    return true;
}

}  // namespace

JplReader& jplReader() { return reader; }

void jplCloseReader() {
    if (reader.file != nullptr) std::fclose(reader.file);
    reader.file = nullptr;
    reader.path.clear();
    std::memset(reader.titles, 0, sizeof reader.titles);
    std::memset(reader.constantNames, 0, sizeof reader.constantNames);
    std::memset(reader.constantValues, 0, sizeof reader.constantValues);
    reader.constantCount = 0;
    reader.header = JplHeader();
    reader.fileLength = reader.recordBytes = reader.headerLength = reader.recordCount = 0;
    reader.recordDoubles = 0;
    reader.record.offset = 0;
    reader.record.loaded = false;
}

bool jplOpen(const char* path) {
    // The file already open is not read again.
    if (reader.file != nullptr && path != nullptr && reader.path == path) return false;
    // A different path replaces the open file: until it opens, no file is open at all, so no
    // query answers from the header of the file that was closed.
    jplCloseReader();
    if (path == nullptr) return reportFailure(kOpenFailed);
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return reportFailure(kOpenFailed);
    // Records are read whole, one at a time: without a stream buffer each is one read.
    std::setvbuf(file, nullptr, _IONBF, 0);
    reader.file = file;
    reader.path = path;
    reader.record.loaded = false;
    if (!readHeader(reader)) {
        // Close and forget the file, so that the same path is read again by the next open.
        jplCloseReader();
        return reportFailure(kReadFailed);
    }
    return false;
}

JplLocateResult jplLocate(double a, double b, JplRecordPlace& place) {
    const JplHeader& h = reader.header;
    const double date = a + b;
    if (!(h.firstJed <= date && date <= h.lastJed)) return kJplOutOfRange;
    if (reader.file == nullptr) return kJplNotPresent;

    // The record is chosen by a; a date given exactly at the last JED ends the last record.
    double q = std::floor((a - h.firstJed) / h.span);
    if (a == h.lastJed) q -= 1.0;
    double tau = ((a - (h.firstJed + h.span * q)) + b) / h.span;
    if (!(q >= 0.0 && q < double(reader.recordCount) && tau >= 0.0 && tau <= 1.0)) {
        // The date lies outside the record chosen by a (a before the first record, or a split
        // with b far from 0..1): use the record that holds the date itself.
        const double u = (a - h.firstJed) + b;
        if (!std::isfinite(u)) return kJplOutOfRange;
        q = std::floor(u / h.span);
        // A date at the very end of the data is the end of the last record.
        if (q >= double(reader.recordCount) && u <= h.span * double(reader.recordCount))
            q = double(reader.recordCount) - 1.0;
        tau = (u - h.span * q) / h.span;
        // Only rounding can put tau outside 0..1 here.
        if (tau < 0.0) tau = 0.0;
        if (tau > 1.0) tau = 1.0;
    }
    if (!(tau >= 0.0 && tau <= 1.0)) return kJplOutOfRange;
    if (!(q >= 0.0)) return kJplNotPresent;
    if (!(q < double(reader.recordCount))) return kJplNoRecord;
    place.index = long(q);
    place.tau = tau;
    return kJplLocated;
}

bool jplLoadRecord(long index) {
    JplRecordBuffer& buffer = reader.record;
    const long offset = (index + 2) * reader.recordBytes;
    if (buffer.loaded && buffer.offset == offset) return true;
    // Until the whole record is read, the buffer holds none.
    buffer.loaded = false;
    static unsigned char raw[8 * kJplMaxRecordDoubles];
    const std::size_t n = std::size_t(reader.recordDoubles);
    if (reader.file == nullptr || std::fseek(reader.file, offset, SEEK_SET) != 0 ||
        std::fread(raw, 8, n, reader.file) != n)
        return false;
    for (std::size_t k = 0; k < n; ++k) buffer.coefficients[k] = bigEndianDouble(raw + 8 * k);
    buffer.offset = offset;
    buffer.loaded = true;
    return true;
}

}  // namespace qarn
