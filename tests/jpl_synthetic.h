// Synthetic JPL ephemeris files with known coefficients, written in JPL's export layout (big-endian
// by default, or little-endian as today's files), for the reader's tests and the fuzz seeds.
//
// Every block of the default file moves linearly in time: component i of block b is
//     base(b, i) + rate(b, i) * (t - firstJed) + recordMark * k        (k the data record)
// which a Chebyshev series holds exactly (c0 and c1 of each sub-interval), so values and rates
// are known to rounding.  recordMark makes each record's values differ, which shows which
// record answered a query.
#ifndef QARN_TESTS_JPL_SYNTHETIC_H
#define QARN_TESTS_JPL_SYNTHETIC_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "jpl_bytes.h"

namespace jpl_synthetic {

struct Triple {
    std::int32_t first, coefficients, subIntervals;
};

// Blocks 0..11 (Mercury .. nutations), the librations as 12, and the two blocks of JPL's "t"
// ephemerides that follow the names past the 400th: the rates of the lunar Euler angles (13,
// three components) and TT - TDB (14, one).
const int kLibration = 12;
const int kEulerAngleRates = 13;
const int kTtMinusTdb = 14;
const int kSeriesCount = 15;
// Names that the header holds in its fixed part; the rest follow the libration triple.
const int kFixedNames = 400;

// DE405's layout: N = 1018 doubles a record.
inline std::vector<Triple> de405Layout() {
    return {{3, 14, 4},  {171, 10, 2}, {231, 13, 2}, {309, 11, 1}, {342, 8, 1},  {366, 7, 1}, {387, 6, 1},
            {405, 6, 1}, {423, 6, 1},  {441, 13, 8}, {753, 11, 2}, {819, 10, 4}, {899, 10, 4}};
}

inline int components(int block) { return block == 11 ? 2 : block == kTtMinusTdb ? 1 : 3; }

// The linear motion of the default file.
inline double base(int block, int component) {
    if (block == 11) return 1.0e-5 * (component + 1);  // nutations, rad
    if (block == kLibration) return 0.5 + component;   // librations, rad
    if (block == kEulerAngleRates) return 2.0e-4 * (component + 1);  // rad/day
    if (block == kTtMinusTdb) return 1.0e-3;                         // s
    const double sign = (block + component) % 2 == 0 ? 1.0 : -1.0;
    return sign * (1.0e7 * (block + 1) + 1.0e6 * component);  // km
}
inline double rate(int block, int component) {
    if (block == 11) return 1.0e-7 * (component + 1);
    if (block == kLibration) return 0.01 * (component + 1);
    if (block == kEulerAngleRates) return 1.0e-9 * (component + 1);
    if (block == kTtMinusTdb) return 1.0e-8;
    return 1.0e4 * (block + 2) - 3.0e3 * component;  // km/day
}

struct File {
    std::string titles[3] = {"JPL Planetary Ephemeris DE405/DE405 (synthetic)", "Start Epoch: JED=  2451536.5",
                             "Final Epoch: JED=  2451664.5"};
    // Names past the 400th follow the libration triple, 6 bytes each.
    std::vector<std::string> names = {"DENUM ", "AU    ", "EMRAT "};
    std::vector<double> values = {405.0, 149597870.691, 81.30056};
    int nameSlots = 400;            // names in use, then blank names up to this many (at most 400)
    std::int32_t countField = -1;   // the int32 at byte 2676; -1: the number of names
    bool littleEndian = false;      // every int and double of the file in this byte order
    double firstJed = 2451536.5;
    double span = 32.0;
    int records = 4;
    double lastJed = NAN;  // NaN: firstJed + span * records
    double au = 149597870.691;
    double emrat = 81.30056;
    std::int32_t de = 405;
    std::vector<Triple> blocks = de405Layout();  // 13 triples, the librations last
    // The triples after the names past the 400th (at byte 2856 with 400 names or fewer); written
    // only when some number of theirs is nonzero or there are names past the 400th.
    Triple eulerAngleRates = {0, 0, 0};
    Triple ttMinusTdb = {0, 0, 0};
    double recordMark = 0.0;
    // Coefficient k of component i in sub-interval l of block b in record r; empty: the linear
    // motion above.
    std::function<double(int r, int b, int l, int i, int k)> coefficient;
    long truncateTo = -1;  // cut the file to this many bytes

    double last() const { return std::isnan(lastJed) ? firstJed + span * records : lastJed; }

    // Series 0..14: the 13 triples of `blocks`, then the two after the names.
    const Triple& triple(int b) const {
        return b == kEulerAngleRates ? eulerAngleRates : b == kTtMinusTdb ? ttMinusTdb : blocks[std::size_t(b)];
    }
    Triple& triple(int b) {
        return b == kEulerAngleRates ? eulerAngleRates : b == kTtMinusTdb ? ttMinusTdb : blocks[std::size_t(b)];
    }

    int extraNames() const { return std::max(0, int(names.size()) - kFixedNames); }
    bool writesExtraTriples() const {
        auto zero = [](const Triple& t) { return t.first == 0 && t.coefficients == 0 && t.subIntervals == 0; };
        return extraNames() > 0 || !zero(eulerAngleRates) || !zero(ttMinusTdb);
    }
    // Bytes of record 1 that the header uses: the fixed part, the names past the 400th, the two
    // triples.  A sound file's record 1 (8 N bytes) holds them, as DE405's layout does even with
    // 1000 names; build() writes a file at least this long whatever N is, but leaves N alone.
    long headerEnd() const { return 2856 + 6L * extraNames() + (writesExtraTriples() ? 24 : 0); }

    // The record length in doubles, from the blocks (computed here independently of the reader):
    // c n s of every triple with coefficients and sub-intervals, whatever its first index.
    long recordDoubles() const {
        long n = 2;
        for (int b = 0; b < kSeriesCount; ++b) {
            const Triple& t = triple(b);
            if (t.coefficients > 0 && t.subIntervals > 0) n += long(components(b)) * t.coefficients * t.subIntervals;
        }
        return n;
    }

    // The value of the linear motion at date t0 + t1 (the two parts kept apart for precision).
    double value(int block, int component, double t0, double t1 = 0.0) const {
        const double days = (t0 - firstJed) + t1;
        const long k = long(std::floor(days / span));
        return base(block, component) + rate(block, component) * days + recordMark * double(k);
    }
};

// Give the blocks that have coefficients first indexes one after the other, after the dates (the
// two triples after the names last).
inline void pack(File& f) {
    int first = 3;
    for (int b = 0; b < kSeriesCount; ++b) {
        Triple& t = f.triple(b);
        if (t.coefficients <= 0) continue;
        t.first = first;
        first += components(b) * t.coefficients * t.subIntervals;
    }
}

// Numbers in either byte order, most significant byte first unless littleEndian.  Values that
// would fall outside the file (blocks of a deliberately broken layout) are dropped.
inline void putInt(std::string& out, std::size_t at, std::int32_t v, bool littleEndian = false) {
    if (at + 4 > out.size()) return;
    jpl_bytes::putInt(reinterpret_cast<unsigned char*>(&out[at]), v, littleEndian);
}
inline void putDouble(std::string& out, std::size_t at, double v, bool littleEndian = false) {
    if (at + 8 > out.size()) return;
    jpl_bytes::putDouble(reinterpret_cast<unsigned char*>(&out[at]), v, littleEndian);
}
inline void putText(std::string& out, std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t k = 0; k < width; ++k) out[at + k] = k < text.size() ? text[k] : ' ';
}

// The file's bytes.  A file whose records are shorter than the header still holds the whole
// header (its data records then overlap it, as a broken file may).
inline std::string build(const File& f) {
    const bool le = f.littleEndian;
    const long n = f.recordDoubles();
    const long bytesPerRecord = 8 * n;
    const std::size_t recordOne = std::size_t(std::max<long>(bytesPerRecord, f.headerEnd()));
    std::string out(std::size_t(2 * bytesPerRecord + f.records * bytesPerRecord), '\0');
    if (out.size() < recordOne) out.resize(recordOne, '\0');
    for (int k = 0; k < 3; ++k) putText(out, 84 * std::size_t(k), f.titles[k], 84);
    for (int k = 0; k < std::min(f.nameSlots, kFixedNames); ++k)
        putText(out, 252 + 6 * std::size_t(k), k < int(f.names.size()) ? f.names[k] : "", 6);
    putDouble(out, 2652, f.firstJed, le);
    putDouble(out, 2660, f.last(), le);
    putDouble(out, 2668, f.span, le);
    putInt(out, 2676, f.countField >= 0 ? f.countField : std::int32_t(f.names.size()), le);
    putDouble(out, 2680, f.au, le);
    putDouble(out, 2688, f.emrat, le);
    auto putTriple = [&](std::size_t at, const Triple& t) {
        putInt(out, at, t.first, le);
        putInt(out, at + 4, t.coefficients, le);
        putInt(out, at + 8, t.subIntervals, le);
    };
    for (int b = 0; b < 12; ++b) putTriple(2696 + 12 * std::size_t(b), f.blocks[b]);
    putInt(out, 2840, f.de, le);
    putTriple(2844, f.blocks[kLibration]);
    for (int k = kFixedNames; k < int(f.names.size()); ++k)
        putText(out, 2856 + 6 * std::size_t(k - kFixedNames), f.names[k], 6);
    if (f.writesExtraTriples()) {
        const std::size_t at = 2856 + 6 * std::size_t(f.extraNames());
        putTriple(at, f.eulerAngleRates);
        putTriple(at + 12, f.ttMinusTdb);
    }
    for (std::size_t k = 0; k < f.values.size(); ++k)
        putDouble(out, std::size_t(bytesPerRecord) + 8 * k, f.values[k], le);

    for (int r = 0; r < f.records; ++r) {
        const std::size_t at = std::size_t((r + 2) * bytesPerRecord);
        const double start = f.firstJed + f.span * r;
        putDouble(out, at, start, le);
        putDouble(out, at + 8, start + f.span, le);
        for (int b = 0; b < kSeriesCount; ++b) {
            const Triple& t = f.triple(b);
            if (t.coefficients <= 0 || t.first < 1) continue;
            const int c = components(b);
            for (int l = 0; l < t.subIntervals; ++l) {
                const double half = f.span / (2.0 * t.subIntervals);
                const double middle = start + (2 * l + 1) * half;
                for (int i = 0; i < c; ++i) {
                    for (int k = 0; k < t.coefficients; ++k) {
                        double v = 0.0;
                        if (f.coefficient) {
                            v = f.coefficient(r, b, l, i, k);
                        } else if (k == 0) {
                            v = base(b, i) + rate(b, i) * (middle - f.firstJed) + f.recordMark * r;
                        } else if (k == 1) {
                            v = rate(b, i) * half;
                        }
                        const long index = t.first - 1 + (long(l) * c + i) * t.coefficients + k;
                        putDouble(out, at + 8 * std::size_t(index), v, le);
                    }
                }
            }
        }
    }
    if (f.truncateTo >= 0 && std::size_t(f.truncateTo) < out.size()) out.resize(std::size_t(f.truncateTo));
    return out;
}

inline bool writeBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

inline bool write(const std::string& path, const File& f) { return writeBytes(path, build(f)); }

}  // namespace jpl_synthetic

#endif
