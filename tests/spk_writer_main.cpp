// qarn_spk_writer: write a JPL DE file of the old layout (such as the DE405 excerpt UNIX.405) as an
// SPK kernel of type 2 segments holding the same Chebyshev series (see spk_writer.h), for
// comparing SPK readers with the DE reader.
//
//   qarn_spk_writer DEFILE OUT.bsp [FIRST_JED LAST_JED]
//
// All the DE file's records, or the whole records that hold the TDB dates FIRST_JED..LAST_JED.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "spk_writer.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: qarn_spk_writer DEFILE OUT.bsp [FIRST_JED LAST_JED]\n"
                         "  e.g. qarn_spk_writer UNIX.405 de405.bsp 2451544.5 2451910.5\n");
    return 2;
}

bool julianDate(const char* text, double& jed) {
    char* end = nullptr;
    jed = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(jed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return usage();
    double first = NAN, last = NAN;
    if (argc == 5 && !(julianDate(argv[3], first) && julianDate(argv[4], last))) return usage();
    std::string why;
    spk_writer::Written w;
    if (!spk_writer::write(argv[1], argv[2], &why, &w, first, last)) {
        std::fprintf(stderr, "qarn_spk_writer: %s\n", why.c_str());
        return 1;
    }
    std::printf("%s: DE%d, JED %.1f to %.1f (%lld DE records), %d segments, %lld bytes\n", argv[2], w.deNumber,
                w.firstJed, w.lastJed, static_cast<long long>(w.deRecords), w.segments,
                static_cast<long long>(w.fileBytes));
    return 0;
}
