// A JPL DE file of the old export layout (such as the DE405 excerpt UNIX.405) rewritten as a NAIF
// SPK kernel, so that SPK readers (jplephem and Skyfield, SPICE, our own) can be compared with the
// DE reader on the very same Chebyshev series.
//
// The kernel follows NAIF's "DAF Required Reading" and "SPK Required Reading":
//
// - a DAF of 1024-byte records, little-endian ("LTL-IEEE"): the file record, no comment area,
//   one summary record (ND = 2, NI = 6: start and end in TDB seconds past J2000; target, centre,
//   frame, type, first and last address), its name record, then the element records;
// - one type 2 segment (Chebyshev position only) per body pair, one SPK record per DE
//   sub-interval: MID, RADIUS, then the coefficients of x, y and z, unchanged and in km as the DE
//   file holds them; the segment's directory at its end: INIT, INTLEN, RSIZE, N;
// - the pairs of JPL's own planetary kernels: Mercury..Pluto barycentres (1..9) and the Sun (10)
//   relative to the solar-system barycentre (0), the Earth-Moon barycentre (3) relative to it,
//   the Moon (301) and the Earth (399) relative to the Earth-Moon barycentre, and Mercury (199)
//   and Venus (299) at their barycentres (zero, so that readers which name the planets find them).
//
// The DE file gives the geocentric Moon; relative to the Earth-Moon barycentre the Moon is that
// times mu / (1 + mu) and the Earth that times -1 / (1 + mu), mu the Earth-Moon mass ratio.  Both
// are the Moon's own series scaled, on the Moon's sub-intervals, so no series is refitted: each
// coefficient is rounded once, by the scaling, and the Earth and the Moon relative to the solar-
// system barycentre come out as the DE reader forms them (the barycentre plus the scaled Moon).
//
// The DE's dates are JEDs (TDB); the kernel's are TDB seconds past J2000, exact for the DE's
// record and sub-interval boundaries (multiples of a quarter day past a half day).  The kernel
// covers whole DE records: all of them, or those that hold a given range of dates.
//
// Header-only C++17 with no dependency beyond the standard library, jpl_bytes.h and jpl_convert.h, for the tests
// and the qarn_spk_writer tool.
#ifndef QARN_TESTS_SPK_WRITER_H
#define QARN_TESTS_SPK_WRITER_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "jpl_bytes.h"
#include "jpl_convert.h"

namespace spk_writer {

const double kJ2000 = 2451545.0;  // JED of the SPK's time origin
const double kSecondsPerDay = 86400.0;
const int kJ2000Frame = 1;  // NAIF's code of the ICRF-aligned frame in which JPL writes the DEs
const int kChebyshevPosition = 2;

// One segment: a type 2 array of equal records, each MID, RADIUS (seconds) and the coefficients
// of x, y, z (km), in order of time.
struct Segment {
    int target = 0;
    int centre = 0;
    std::string name;  // at most 40 characters
    double start = 0.0, end = 0.0;  // TDB seconds past J2000
    double init = 0.0, intervalLength = 0.0;  // seconds
    int coefficients = 0;  // per component
    std::vector<double> records;

    int recordSize() const { return 2 + 3 * coefficients; }
    std::int64_t recordCount() const { return std::int64_t(records.size()) / recordSize(); }
};

// What the DE file gave and what was written.
struct Written {
    int deNumber = 0;
    double au = 0.0, earthMoonRatio = 0.0;
    double firstJed = 0.0, lastJed = 0.0;  // the kernel's coverage
    std::int64_t deRecords = 0;  // DE records copied
    int segments = 0;
    std::int64_t fileBytes = 0;
};

namespace detail {

const int kRecordBytes = 1024;
const int kWordsPerRecord = 128;
const int kSummaryDoubles = 2, kSummaryInts = 6;
const int kSummaryWords = kSummaryDoubles + (kSummaryInts + 1) / 2;  // 5
const int kNameChars = 8 * kSummaryWords;                             // 40
const int kSummariesPerRecord = (kWordsPerRecord - 3) / kSummaryWords; // 25, after NEXT, PREV, NSUM

// The string that tells a DAF reader whether the file went through a text-mode transfer (NAIF's
// FTP validation string), at byte 699 of the file record.
const char kFtpString[] = "FTPSTR:\r:\n:\r\n:\r\0:\x81:\x10\xce:ENDFTP";
const int kFtpStringBytes = 28;
static_assert(sizeof kFtpString == kFtpStringBytes + 1, "the validation string is 28 bytes");

// The old layout's header, as the converter of the tests reads it: its offsets, its test of
// each byte order, and the whole file read at once.
using jpl_convert::kDeNumberOffset;
using jpl_convert::kFieldsOffset;
using jpl_convert::kLibrationOffset;
using jpl_convert::detail::fail;
using jpl_convert::detail::plausible;
using jpl_convert::detail::readWhole;

using jpl_bytes::getDouble;
using jpl_bytes::getInt;
using jpl_bytes::putDouble;
using jpl_bytes::putInt;

inline void putText(unsigned char* to, const std::string& text, std::size_t width) {
    std::memset(to, ' ', width);
    std::memcpy(to, text.data(), std::min(text.size(), width));
}

inline double secondsPastJ2000(double jed) { return (jed - kJ2000) * kSecondsPerDay; }

}  // namespace detail

// The DAF image of `segments` (at most 25: one summary record holds them): the bytes of the whole
// kernel.
inline std::vector<unsigned char> dafImage(const std::vector<Segment>& segments, const std::string& internalName) {
    using namespace detail;
    const bool little = true;
    // Records 1 to 3: the file record, the summary record and its name record; the arrays from 4.
    const std::int64_t firstDataWord = 3 * kWordsPerRecord + 1;
    std::int64_t words = 0;
    for (const Segment& s : segments) words += std::int64_t(s.records.size()) + 4;
    const std::int64_t dataRecords = (words + kWordsPerRecord - 1) / kWordsPerRecord;
    std::vector<unsigned char> image(std::size_t(3 + dataRecords) * kRecordBytes, 0);

    unsigned char* file = image.data();
    std::memcpy(file, "DAF/SPK ", 8);
    putInt(file + 8, kSummaryDoubles, little);
    putInt(file + 12, kSummaryInts, little);
    putText(file + 16, internalName, 60);
    putInt(file + 76, 2, little);  // FWARD: the first summary record, no comment records before it
    putInt(file + 80, 2, little);  // BWARD: the last one
    putInt(file + 84, std::int32_t(firstDataWord + words), little);  // FREE: the first unused word
    std::memcpy(file + 88, "LTL-IEEE", 8);
    std::memcpy(file + 699, kFtpString, kFtpStringBytes);

    unsigned char* summaries = image.data() + kRecordBytes;
    unsigned char* names = image.data() + 2 * kRecordBytes;
    std::memset(names, ' ', kRecordBytes);
    putDouble(summaries, 0.0, little);  // NEXT: no further summary record
    putDouble(summaries + 8, 0.0, little);  // PREV
    putDouble(summaries + 16, double(segments.size()), little);  // NSUM
    std::int64_t word = firstDataWord;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        unsigned char* summary = summaries + 24 + 8 * kSummaryWords * k;
        putDouble(summary, s.start, little);
        putDouble(summary + 8, s.end, little);
        const std::int64_t last = word + std::int64_t(s.records.size()) + 3;
        const std::int32_t ints[kSummaryInts] = {s.target, s.centre, kJ2000Frame, kChebyshevPosition,
                                                 std::int32_t(word), std::int32_t(last)};
        for (int i = 0; i < kSummaryInts; ++i) putInt(summary + 16 + 4 * i, ints[i], little);
        putText(names + kNameChars * k, s.name, kNameChars);

        unsigned char* to = image.data() + 8 * (word - 1);
        for (double v : s.records) putDouble(to, v, little), to += 8;
        const double directory[4] = {s.init, s.intervalLength, double(s.recordSize()), double(s.recordCount())};
        for (double v : directory) putDouble(to, v, little), to += 8;
        word = last + 1;
    }
    return image;
}

namespace detail {

// The segments of a DE file of the old layout in byte order `little`, read whole into `de`, for
// its data records first..last (0-based).  False, with the reason in why, when a record lacks the
// dates that the header gives it, or the file lacks a body.
inline bool deSegments(const std::vector<unsigned char>& de, bool little, std::int64_t first, std::int64_t last,
                       std::vector<Segment>& segments, Written& written, std::string& why) {
    const unsigned char* fields = de.data() + kFieldsOffset;
    const double firstJed = getDouble(fields, little), span = getDouble(fields + 16, little);
    std::int32_t triples[13][3];
    for (int b = 0; b < 13; ++b)
        for (int i = 0; i < 3; ++i)
            triples[b][i] =
                getInt(de.data() + (b < 12 ? kFieldsOffset + 44 + 12 * b : kLibrationOffset) + 4 * i, little);
    std::int64_t doubles = 2;
    for (int b = 0; b < 13; ++b) doubles += std::int64_t(b == 11 ? 2 : 3) * triples[b][1] * triples[b][2];
    const std::int64_t recordBytes = 8 * doubles;
    if (std::int64_t(de.size()) < (last + 3) * recordBytes) return fail(&why, "the file ends within its records");

    // The dates of every record, as the reader checks them: a record out of place would give a
    // kernel that looks right and is not.
    for (std::int64_t r = first; r <= last; ++r) {
        const unsigned char* record = de.data() + (r + 2) * recordBytes;
        const double from = firstJed + span * double(r);
        if (getDouble(record, little) != from || getDouble(record + 8, little) != from + span) {
            char text[160];
            std::snprintf(text, sizeof text, "DE record %lld holds JED %.6f to %.6f, not %.6f to %.6f",
                          static_cast<long long>(r), getDouble(record, little), getDouble(record + 8, little),
                          from, from + span);
            return fail(&why, text);
        }
    }

    const double earthFraction = 1.0 / (1.0 + written.earthMoonRatio);
    const double moonFraction = written.earthMoonRatio * earthFraction;
    const double start = secondsPastJ2000(firstJed + span * double(first));
    const double end = secondsPastJ2000(firstJed + span * double(last + 1));
    char deName[16];
    std::snprintf(deName, sizeof deName, "DE-%04d ", written.deNumber);

    // A segment from DE block b, its coefficients times `scale` (1: the DE's km unchanged).
    auto fromBlock = [&](int b, int target, int centre, const char* name, double scale) {
        Segment s;
        s.target = target;
        s.centre = centre;
        s.name = std::string(deName) + name;
        s.start = start;
        s.end = end;
        const int index = triples[b][0] - 1, n = triples[b][1], parts = triples[b][2];
        const double days = span / parts;
        s.init = start;
        s.intervalLength = days * kSecondsPerDay;
        s.coefficients = n;
        s.records.reserve(std::size_t((last - first + 1) * parts * s.recordSize()));
        for (std::int64_t r = first; r <= last; ++r) {
            const unsigned char* record = de.data() + (r + 2) * recordBytes;
            const double recordStart = firstJed + span * double(r);
            for (int l = 0; l < parts; ++l) {
                s.records.push_back(secondsPastJ2000(recordStart + (l + 0.5) * days));
                s.records.push_back(0.5 * days * kSecondsPerDay);
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < n; ++k) {
                        const double v = getDouble(record + 8 * (index + (l * 3 + c) * n + k), little);
                        s.records.push_back(scale == 1.0 ? v : v * scale);
                    }
            }
        }
        segments.push_back(std::move(s));
    };
    // The planet's offset from its barycentre, zero throughout: one record of one coefficient.
    auto zero = [&](int target, int centre, const char* name) {
        Segment s;
        s.target = target;
        s.centre = centre;
        s.name = std::string(deName) + name;
        s.start = s.init = start;
        s.end = end;
        s.intervalLength = end - start;
        s.coefficients = 1;
        s.records = {0.5 * (start + end), 0.5 * (end - start), 0.0, 0.0, 0.0};
        segments.push_back(std::move(s));
    };

    static const char* const kBarycentres[9] = {"MERCURY BARYCENTER", "VENUS BARYCENTER", "EARTH BARYCENTER",
                                                 "MARS BARYCENTER",    "JUPITER BARYCENTER", "SATURN BARYCENTER",
                                                 "URANUS BARYCENTER",  "NEPTUNE BARYCENTER", "PLUTO BARYCENTER"};
    // DE blocks 0..8 are Mercury, Venus, the Earth-Moon barycentre, Mars..Pluto; 9 the geocentric
    // Moon, 10 the Sun.
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        char text[80];
        if (triples[b][1] <= 0 || triples[b][2] <= 0) {
            std::snprintf(text, sizeof text, "the file lacks block %d", b + 1);
            return fail(&why, text);
        }
        if (triples[b][0] < 3 || triples[b][0] - 1 + 3 * std::int64_t(triples[b][1]) * triples[b][2] > doubles) {
            std::snprintf(text, sizeof text, "block %d lies outside the records", b + 1);
            return fail(&why, text);
        }
    }
    for (int b = 0; b < 9; ++b) fromBlock(b, b + 1, 0, kBarycentres[b], 1.0);
    fromBlock(10, 10, 0, "SUN", 1.0);
    fromBlock(9, 301, 3, "MOON", moonFraction);
    fromBlock(9, 399, 3, "EARTH", -earthFraction);
    zero(199, 1, "MERCURY");
    zero(299, 2, "VENUS");
    written.firstJed = firstJed + span * double(first);
    written.lastJed = firstJed + span * double(last + 1);
    written.deRecords = last - first + 1;
    written.segments = int(segments.size());
    return true;
}

}  // namespace detail

// Write the DE file at `from` as an SPK kernel at `to`: all its records, or (when firstJed <=
// lastJed are given) those that hold the dates firstJed..lastJed, which must lie in the file.
// False, with the reason in *why, when the source is no old-layout DE file, the dates lie
// outside it, or the write fails (the partial output is then removed).
inline bool write(const std::string& from, const std::string& to, std::string* why, Written* written = nullptr,
                  double firstJed = NAN, double lastJed = NAN) {
    using namespace detail;
    std::vector<unsigned char> de;
    if (!readWhole(from, de, why)) return false;
    if (de.size() < std::size_t(kLibrationOffset + 12)) return fail(why, from + " is too short for a JPL header");
    const bool bigOk = plausible(de.data(), false), littleOk = plausible(de.data(), true);
    if (bigOk == littleOk)
        return fail(why, from + (bigOk ? ": the byte order is ambiguous" : " holds no JPL header of the old layout"));
    const bool little = littleOk;
    const unsigned char* fields = de.data() + kFieldsOffset;
    const double fileFirst = getDouble(fields, little), fileLast = getDouble(fields + 8, little);
    const double span = getDouble(fields + 16, little);
    Written w;
    w.au = getDouble(fields + 28, little);
    w.earthMoonRatio = getDouble(fields + 36, little);
    w.deNumber = getInt(de.data() + kDeNumberOffset, little);
    const std::int64_t records = std::int64_t(std::llround((fileLast - fileFirst) / span));
    if (records < 1 || fileFirst + span * double(records) != fileLast)
        return fail(why, from + ": the header's dates are not whole records apart");

    std::int64_t first = 0, last = records - 1;
    if (!std::isnan(firstJed) || !std::isnan(lastJed)) {
        if (!(firstJed >= fileFirst && lastJed <= fileLast && firstJed <= lastJed)) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "the dates JED %.6f to %.6f are not an interval within the file's %.6f to %.6f", firstJed,
                          lastJed, fileFirst, fileLast);
            return fail(why, text);
        }
        // The record that holds firstJed, through the one that holds lastJed (the earlier one at a
        // boundary: its end is a date it holds).
        first = std::min(records - 1, std::int64_t(std::floor((firstJed - fileFirst) / span)));
        last = std::max(first, std::int64_t(std::ceil((lastJed - fileFirst) / span)) - 1);
    }

    std::vector<Segment> segments;
    std::string reason;
    if (!deSegments(de, little, first, last, segments, w, reason)) return fail(why, from + ": " + reason);
    if (segments.size() > std::size_t(kSummariesPerRecord))
        return fail(why, "more segments than one summary record holds");
    const std::size_t slash = from.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? from : from.substr(slash + 1);
    char name[64];
    std::snprintf(name, sizeof name, "DE%d from %s by qarn_spk_writer", w.deNumber, base.c_str());
    const std::vector<unsigned char> image = dafImage(segments, name);

    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) return fail(why, "cannot create " + to);
    bool ok = std::fwrite(image.data(), 1, image.size(), out) == image.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::remove(to.c_str());
        return fail(why, "cannot write " + to);
    }
    w.fileBytes = std::int64_t(image.size());
    if (written) *written = w;
    return true;
}

}  // namespace spk_writer

#endif
