// Conversion of a JPL DE file in the old export layout (at most 400 constants, either byte order;
// the DE405 excerpt of the data folder is big-endian) to the layout of JPL's current files:
//
// - little-endian by default, or big-endian;
// - more than 400 constants: the source's, then made-up ones ("XC0157" ...) with distinct values;
//   the first 400 names in their slots from byte 252, the int32 count at byte 2676, the names
//   past the 400th after the libration triple (from byte 2856, six bytes each);
// - after those names the triples of the lunar Euler-angle rates (three components) and TT - TDB
//   (one), zero, or with extra blocks of deterministic coefficients after the source's doubles;
// - the source's data records copied value for value (bytes reordered, never converted through
//   arithmetic), its titles, dates, span, AU, mass ratio and DE number kept;
// - optionally k empty leading records: the first JED moves back k spans and the real records
//   start k records later.  They are left as holes (the writer seeks past them), so a file
//   system with sparse files stores none of their bytes, and the real data can start past 2 GiB
//   at little cost.
//
// Header-only C++17 with no dependency beyond the standard library, 64-bit seeks and jpl_bytes.h,
// for the Linux tests, the Windows test built with MinGW-w64, and the qarn_jpl_convert tool.
#ifndef QARN_TESTS_JPL_CONVERT_H
#define QARN_TESTS_JPL_CONVERT_H

#if !defined(_WIN32) && !defined(_FILE_OFFSET_BITS)
#define _FILE_OFFSET_BITS 64
#endif
#include <stdio.h>
#if !defined(_WIN32)
#include <sys/types.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "jpl_bytes.h"

namespace jpl_convert {

// Offsets of JPL's export layout.
const int kTitleBytes = 84;
const int kNamesOffset = 3 * kTitleBytes;  // 400 names of six bytes
const int kNameSlots = 400;
const int kFieldsOffset = 2652;  // first JED, last JED, span, count, AU, mass ratio, 12 triples
const int kDeNumberOffset = 2840;
const int kLibrationOffset = 2844;
const int kLongNamesOffset = 2856;  // names past the 400th, then the two extra triples
const int kMostConstants = 1000;

struct Options {
    bool bigEndian = false;
    // Constants in all, the source's first and made-up ones after them; at most 400 keeps the
    // old layout of the names.
    int constants = 572;
    // The Euler-angle rates (10 coefficients, 4 sub-intervals) and TT - TDB (13, 8) after the
    // source's doubles: 224 more doubles a record, so 1242 for DE405.
    bool extraBlocks = false;
    // Empty records before the real ones; with pastTwoGiB, enough that the first real record
    // starts past 2^31 bytes (2^31 / R and a margin of 16 records).
    std::int64_t leadingRecords = 0;
    bool pastTwoGiB = false;
    // The first title line in place of the source's, blank padded to 84 characters; empty keeps
    // the source's.  Project Pluto's reader takes the two extra triples only from a file whose
    // first title names DE430 or later ("JPL Planetary Ephemeris DE430/LE430"), as JPL's "t"
    // ephemerides do.
    std::string firstTitle;
};

// What was written.
struct Written {
    int sourceConstants = 0;
    int recordDoubles = 0;  // N
    std::int64_t recordBytes = 0;
    std::int64_t leadingRecords = 0;
    std::int64_t realRecords = 0;
    std::int64_t fileBytes = 0;
    double firstJed = 0.0;  // of the written file, the leading records included
    double lastJed = 0.0;
    double span = 0.0;
};

// The layouts of the extra blocks: coefficients per component and sub-intervals.
const int kEulerCoefficients = 10, kEulerSubIntervals = 4;
const int kTtTdbCoefficients = 13, kTtTdbSubIntervals = 8;
const int kExtraDoubles = 3 * kEulerCoefficients * kEulerSubIntervals + kTtTdbCoefficients * kTtTdbSubIntervals;

// The name and value of made-up constant `number` (1-based, as in "XC0157").  The values are
// exact binary fractions over some 18 decades with both signs, the same bits on every platform.
inline std::string extraName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "XC%04d", number % 10000);
    return name;
}
inline double extraValue(int number) {
    const double sign = number % 2 == 0 ? 1.0 : -1.0;
    return sign * std::ldexp(1.0 + number / 1024.0, number % 61 - 30);
}

// Coefficient k of component `component` in sub-interval `subInterval` of an extra block
// (0 the Euler-angle rates, 1 TT - TDB) of real data record `record`: exact binary fractions
// falling with the degree, with a sign that alternates.
inline double extraCoefficient(std::int64_t record, int block, int component, int subInterval, int k) {
    const double size = 1.0 + double(record % 1000) / 1024.0 + component / 8.0 + subInterval / 64.0;
    const double sign = k % 2 == 0 ? 1.0 : -1.0;
    return sign * std::ldexp(size, -4 * k - (block == 0 ? 3 : 10));
}

namespace detail {

inline bool fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

using jpl_bytes::getDouble;
using jpl_bytes::getInt;
using jpl_bytes::putDouble;
using jpl_bytes::putInt;

// A double of the source in the target's order: the same eight bytes, reversed when the orders
// differ.
inline void copyDouble(unsigned char* to, const unsigned char* from, bool reverse) {
    for (int k = 0; k < 8; ++k) to[k] = from[reverse ? 7 - k : k];
}

// The number of components of triple b: two for the nutations (block 11), three otherwise.
inline int components(int b) { return b == 11 ? 2 : 3; }

// Whether the source's header makes sense in one byte order: a span of days, a count of at most
// 400 constants, and small triples.
inline bool plausible(const unsigned char* file, bool little) {
    const double span = getDouble(file + kFieldsOffset + 16, little);
    if (!(span >= 1e-3 && span <= 1e6)) return false;
    const std::int32_t count = getInt(file + kFieldsOffset + 24, little);
    if (count < 0 || count > kNameSlots) return false;
    for (int b = 0; b < 13; ++b)
        for (int i = 0; i < 3; ++i) {
            const std::int32_t v =
                getInt(file + (b < 12 ? kFieldsOffset + 44 + 12 * b : kLibrationOffset) + 4 * i, little);
            if (v < 0 || v > (1 << 20)) return false;
        }
    return true;
}

inline bool readWhole(const std::string& path, std::vector<unsigned char>& bytes, std::string* why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(why, "cannot open " + path);
    bytes.clear();
    unsigned char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok ? true : fail(why, "cannot read " + path);
}

inline bool seekTo(std::FILE* f, std::int64_t offset) {
#if defined(_WIN32)
    return _fseeki64(f, offset, SEEK_SET) == 0;
#else
    static_assert(sizeof(off_t) >= 8, "64-bit file offsets");
    return fseeko(f, off_t(offset), SEEK_SET) == 0;
#endif
}

}  // namespace detail

// Convert the file at `from` into `to` as `options` ask.  False, with the reason in *why, when
// the source is no old-layout JPL file whose records match its header, or on a failed write
// (the partial output is then removed).
inline bool convert(const std::string& from, const std::string& to, const Options& options, std::string* why,
                    Written* written = nullptr) {
    using namespace detail;
    std::vector<unsigned char> src;
    if (!readWhole(from, src, why)) return false;
    if (src.size() < std::size_t(kLongNamesOffset + 24)) return fail(why, from + " is too short for a JPL header");

    // The source's byte order: the one in which its header makes sense.
    const bool bigOk = plausible(src.data(), false), littleOk = plausible(src.data(), true);
    if (bigOk == littleOk)
        return fail(why, from + (bigOk ? ": the byte order is ambiguous" : " holds no JPL header of the old layout"));
    const bool srcLittle = littleOk;

    const unsigned char* fields = src.data() + kFieldsOffset;
    const double firstJed = getDouble(fields, srcLittle);
    const double lastJed = getDouble(fields + 8, srcLittle);
    const double span = getDouble(fields + 16, srcLittle);
    const int srcCount = getInt(fields + 24, srcLittle);
    std::int32_t triples[13][3];
    for (int b = 0; b < 13; ++b)
        for (int i = 0; i < 3; ++i)
            triples[b][i] =
                getInt(src.data() + (b < 12 ? kFieldsOffset + 44 + 12 * b : kLibrationOffset) + 4 * i, srcLittle);
    for (int k = 0; k < 24; ++k)
        if (src[kLongNamesOffset + k] != 0)
            return fail(why, from + " has triples after the librations: not the old layout");

    // N from the triples, as JPL counts it: components x coefficients x sub-intervals.
    std::int64_t srcDoubles = 2;
    for (int b = 0; b < 13; ++b) srcDoubles += std::int64_t(components(b)) * triples[b][1] * triples[b][2];
    for (int b = 0; b < 13; ++b)
        if (triples[b][1] > 0 && triples[b][2] > 0 &&
            triples[b][0] - 1 + std::int64_t(components(b)) * triples[b][1] * triples[b][2] > srcDoubles)
            return fail(why, from + ": a block reaches past the record");
    const std::int64_t srcRecordBytes = 8 * srcDoubles;
    if (std::int64_t(src.size()) < 2 * srcRecordBytes ||
        (std::int64_t(src.size()) - 2 * srcRecordBytes) % srcRecordBytes != 0)
        return fail(why, from + ": the length is not two header records and whole data records of " +
                             std::to_string(srcRecordBytes) + " bytes");
    const std::int64_t records = (std::int64_t(src.size()) - 2 * srcRecordBytes) / srcRecordBytes;
    if (records == 0) return fail(why, from + " holds no data record");
    // Every record covers the span after the one before, from the first JED to the last.
    for (std::int64_t r = 0; r < records; ++r) {
        const unsigned char* record = src.data() + (r + 2) * srcRecordBytes;
        if (getDouble(record, srcLittle) != firstJed + span * double(r) ||
            getDouble(record + 8, srcLittle) != firstJed + span * double(r + 1))
            return fail(why, from + ": data record " + std::to_string(r) + " does not hold its span");
    }
    if (lastJed != firstJed + span * double(records))
        return fail(why, from + ": the last JED is not the end of the last record");

    const int count = options.constants;
    if (count < srcCount || count > kMostConstants)
        return fail(why, "the constant count must lie between the source's " + std::to_string(srcCount) + " and " +
                             std::to_string(kMostConstants));

    // The written layout.
    const bool little = !options.bigEndian;
    const bool reverse = little != srcLittle;
    const std::int64_t doubles = srcDoubles + (options.extraBlocks ? kExtraDoubles : 0);
    const std::int64_t recordBytes = 8 * doubles;
    const int longNames = count > kNameSlots ? count - kNameSlots : 0;
    if (kLongNamesOffset + 6 * longNames + 24 > recordBytes || 8 * count > recordBytes)
        return fail(why, "the header and constants do not fit records of " + std::to_string(recordBytes) + " bytes");
    std::int64_t leading = options.leadingRecords;
    if (options.pastTwoGiB) leading = (std::int64_t(1) << 31) / recordBytes + 16;
    if (leading < 0) return fail(why, "a negative number of leading records");

    // Record 1: titles, names, header fields, long names, the extra triples.
    std::vector<unsigned char> header(std::size_t(2 * recordBytes), 0);
    unsigned char* h = header.data();
    std::memcpy(h, src.data(), 3 * kTitleBytes);
    if (!options.firstTitle.empty()) {
        std::memset(h, ' ', kTitleBytes);
        std::memcpy(h, options.firstTitle.data(), std::min<std::size_t>(options.firstTitle.size(), kTitleBytes));
    }
    std::memset(h + kNamesOffset, ' ', 6 * kNameSlots);
    const std::int32_t euler[3] = {std::int32_t(srcDoubles + 1), kEulerCoefficients, kEulerSubIntervals};
    const std::int32_t ttTdb[3] = {std::int32_t(srcDoubles + 1 + 3 * kEulerCoefficients * kEulerSubIntervals),
                                   kTtTdbCoefficients, kTtTdbSubIntervals};
    for (int k = 0; k < count; ++k) {
        unsigned char* name = k < kNameSlots ? h + kNamesOffset + 6 * k : h + kLongNamesOffset + 6 * (k - kNameSlots);
        if (k < srcCount)
            std::memcpy(name, src.data() + kNamesOffset + 6 * k, 6);
        else
            std::memcpy(name, extraName(k + 1).data(), 6);
    }
    unsigned char* f = h + kFieldsOffset;
    putDouble(f, firstJed - span * double(leading), little);
    putDouble(f + 8, lastJed, little);
    putDouble(f + 16, span, little);
    putInt(f + 24, count, little);
    putDouble(f + 28, getDouble(fields + 28, srcLittle), little);  // AU
    putDouble(f + 36, getDouble(fields + 36, srcLittle), little);  // mass ratio
    for (int b = 0; b < 12; ++b)
        for (int i = 0; i < 3; ++i) putInt(f + 44 + 12 * b + 4 * i, triples[b][i], little);
    putInt(h + kDeNumberOffset, getInt(src.data() + kDeNumberOffset, srcLittle), little);
    for (int i = 0; i < 3; ++i) putInt(h + kLibrationOffset + 4 * i, triples[12][i], little);
    unsigned char* extraTriples = h + kLongNamesOffset + 6 * longNames;
    if (options.extraBlocks)
        for (int i = 0; i < 3; ++i) {
            putInt(extraTriples + 4 * i, euler[i], little);
            putInt(extraTriples + 12 + 4 * i, ttTdb[i], little);
        }

    // Record 2: the constant values, zeros after them.
    unsigned char* values = h + recordBytes;
    for (int k = 0; k < count; ++k) {
        if (k < srcCount)
            copyDouble(values + 8 * k, src.data() + srcRecordBytes + 8 * k, reverse);
        else
            putDouble(values + 8 * k, extraValue(k + 1), little);
    }

    // The data records: the source's doubles, then the extra blocks.
    std::vector<unsigned char> data(std::size_t(records * recordBytes));
    for (std::int64_t r = 0; r < records; ++r) {
        const unsigned char* in = src.data() + (r + 2) * srcRecordBytes;
        unsigned char* out = data.data() + r * recordBytes;
        for (std::int64_t d = 0; d < srcDoubles; ++d) copyDouble(out + 8 * d, in + 8 * d, reverse);
        if (!options.extraBlocks) continue;
        unsigned char* next = out + 8 * srcDoubles;
        for (int l = 0; l < kEulerSubIntervals; ++l)
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < kEulerCoefficients; ++k, next += 8)
                    putDouble(next, extraCoefficient(r, 0, i, l, k), little);
        for (int l = 0; l < kTtTdbSubIntervals; ++l)
            for (int k = 0; k < kTtTdbCoefficients; ++k, next += 8)
                putDouble(next, extraCoefficient(r, 1, 0, l, k), little);
    }

    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) return fail(why, "cannot create " + to);
    bool ok = std::fwrite(header.data(), 1, header.size(), out) == header.size();
    // The leading records stay holes: the real ones are written past them.
    ok = ok && seekTo(out, (leading + 2) * recordBytes);
    ok = ok && std::fwrite(data.data(), 1, data.size(), out) == data.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::remove(to.c_str());
        return fail(why, "cannot write " + to);
    }
    if (written) {
        written->sourceConstants = srcCount;
        written->recordDoubles = int(doubles);
        written->recordBytes = recordBytes;
        written->leadingRecords = leading;
        written->realRecords = records;
        written->fileBytes = (leading + 2 + records) * recordBytes;
        written->firstJed = firstJed - span * double(leading);
        written->lastJed = lastJed;
        written->span = span;
    }
    return true;
}

}  // namespace jpl_convert

#endif
