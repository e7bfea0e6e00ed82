// The JPL DE ephemeris reader: the one open ephemeris file, its header and its record buffer.
#ifndef QARN_JPL_READER_H
#define QARN_JPL_READER_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace qarn {

// Limits of the reader's tables.  A header that asks for more is refused by JPLopen.
const int kJplMaxConstants = 202;
const int kJplMaxRecordDoubles = 1100;
const int kJplMaxCoefficients = 15;  // per component and sub-interval
const int kJplMaxSubIntervals = 8;

// Blocks of the header's triple table, in file order.
enum JplBlock {
    kJplMercury = 0,
    kJplVenus = 1,
    kJplEarthMoonBarycentre = 2,
    kJplMars = 3,
    kJplJupiter = 4,
    kJplSaturn = 5,
    kJplUranus = 6,
    kJplNeptune = 7,
    kJplPluto = 8,
    kJplMoon = 9,
    kJplSun = 10,
    kJplNutations = 11,
    kJplBlockCount = 12
};

// Where a block lies in a data record.
struct JplBlockLayout {
    std::int32_t firstIndex;        // 1-based index of its first double (the two dates are 1 and 2)
    std::int32_t coefficients;      // per component and sub-interval; 0 (or less) when absent
    std::int32_t subIntervals;      // equal parts of the record span
};

struct JplHeader {
    double firstJed;
    double lastJed;
    double span;  // days covered by one data record
    double au;    // km
    double earthMoonRatio;
    JplBlockLayout blocks[kJplBlockCount];
    std::int32_t deNumber;
    JplBlockLayout libration;
};

// One data record in native byte order, and which record it is.
struct JplRecordBuffer {
    double coefficients[kJplMaxRecordDoubles];
    long offset;  // byte offset in the file of the record held
    bool loaded;  // false: the buffer holds no record
};

struct JplReader {
    std::FILE* file;   // the open ephemeris, or null
    std::string path;  // path of the last successful open
    char titles[3][65];
    char constantNames[kJplMaxConstants][7];
    double constantValues[kJplMaxConstants];
    int constantCount;
    JplHeader header;
    long fileLength;    // bytes
    long recordBytes;   // R
    int recordDoubles;  // N
    long headerLength;  // 2R: records 1 and 2
    long recordCount;   // data records after the header
    JplRecordBuffer record;
};

// The process-wide reader (zero until the first successful open).
JplReader& jplReader();

// Open an ephemeris file and read its header; true on failure (message in qarn_error).
bool jplOpen(const char* path);

// Number of components of a block: two for the nutations, three otherwise.
inline int jplComponents(int block) { return block == kJplNutations ? 2 : 3; }

// Where the date a + b lies: the data record (0-based) and the normalised time in it.
enum JplLocateResult { kJplLocated, kJplOutOfRange, kJplNotPresent, kJplNoRecord };
struct JplRecordPlace {
    long index;
    double tau;
};
JplLocateResult jplLocate(double a, double b, JplRecordPlace& place);

// Make the record buffer hold data record `index`; false when it cannot be read whole (the
// buffer then holds no record).
bool jplLoadRecord(long index);

// Forget the open file and every header field, as before the first open.
void jplCloseReader();

}  // namespace qarn

#endif
