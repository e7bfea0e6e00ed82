// libFuzzer target of the JPL reader.  An input is a test file and an ephemeris file:
//     2 bytes  L, the length of the test text (little-endian, cut to what follows)
//     L bytes  the TESTPO text
//     the rest the ephemeris, in either byte order
// Both are written to a private folder, the ephemeris is opened, and every export of the
// reader is called on dates around the file's span, split in several ways.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "jpl/jpl_reader.h"
#include "qarn.h"

namespace {

std::string folder, ephemerisPath, testPath;

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

void removeFolder() {
    std::remove(ephemerisPath.c_str());
    std::remove(testPath.c_str());
    rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qarn_fuzz_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) std::abort();
    folder = pattern;
    ephemerisPath = folder + "/UNIX.fuzz";
    testPath = folder + "/TESTPO.fuzz";
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t textLength = 0;
    if (size >= 2) {
        textLength = data[0] | (std::size_t(data[1]) << 8);
        data += 2;
        size -= 2;
    }
    if (textLength > size) textLength = size;
    writeFile(testPath, data, textLength);
    writeFile(ephemerisPath, data + textLength, size - textLength);

    // No file, and the report cut down to one line, before each input.
    JPLopen("");
    Constants();
    JPLopen(ephemerisPath.c_str());
    Constants();

    const qarn::JplHeader& h = qarn::jplReader().header;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double dates[] = {h.firstJed,
                            h.lastJed,
                            0.5 * (h.firstJed + h.lastJed),
                            h.firstJed + 0.5 * h.span,
                            h.firstJed + 1.25 * h.span,
                            h.lastJed - 1e-9,
                            nan};
    for (double date : dates) {
        const double day = std::floor(date);
        TimeVector splits[] = {{day, date - day}, {day + 0.5, date - day - 0.5}, {date + 3.0, -3.0}, {date, 0.0}};
        for (TimeVector& t : splits) {
            double out[6], rows[10][3];
            for (int target = 0; target <= 16; ++target) JPLeph(t, target, target == 12 ? 3 : 12, out);
            JPLeph(t, 10, 3, out);
            JPLeph(t, 3, 13, out);
            blockJPL(t, rows);
        }
    }
    JPLtst();
    return 0;
}
