// qarn_jpl_convert: write a JPL DE file of the old layout (such as the DE405 excerpt UNIX.405) in
// the layout of JPL's current files, for trying a reader on them (see jpl_convert.h).
//
//   qarn_jpl_convert FROM TO [--big-endian] [--extra-blocks] [--past-2gb] [--constants N]
//                    [--title TEXT]
//
// Little-endian with 572 constants unless told otherwise; --extra-blocks adds the Euler-angle
// rates and TT - TDB blocks, --past-2gb empty leading records (holes) that put the real data
// past 2 GiB, --title replaces the first title line (Project Pluto's reader reads the extra
// blocks of files titled DE430 or later only).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "jpl_convert.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: qarn_jpl_convert FROM TO [--big-endian] [--extra-blocks] [--past-2gb] [--constants N]\n       "
                 "                 [--title TEXT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string paths[2];
    int pathCount = 0;
    jpl_convert::Options options;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--big-endian") {
            options.bigEndian = true;
        } else if (arg == "--extra-blocks") {
            options.extraBlocks = true;
        } else if (arg == "--past-2gb") {
            options.pastTwoGiB = true;
        } else if (arg == "--title" && k + 1 < argc) {
            options.firstTitle = argv[++k];
        } else if (arg == "--constants" && k + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++k], &end, 10);
            if (*end != '\0' || n < 0 || n > jpl_convert::kMostConstants) return usage();
            options.constants = int(n);
        } else if (arg.compare(0, 2, "--") != 0 && pathCount < 2) {
            paths[pathCount++] = arg;
        } else {
            return usage();
        }
    }
    if (pathCount != 2) return usage();
    std::string why;
    jpl_convert::Written w;
    if (!jpl_convert::convert(paths[0], paths[1], options, &why, &w)) {
        std::fprintf(stderr, "qarn_jpl_convert: %s\n", why.c_str());
        return 1;
    }
    std::printf(
        "%s: %s, %d constants, %d doubles a record, %lld empty and %lld data records, %lld bytes, "
        "JED %.1f to %.1f\n",
        paths[1].c_str(), options.bigEndian ? "big-endian" : "little-endian", options.constants, w.recordDoubles,
        static_cast<long long>(w.leadingRecords), static_cast<long long>(w.realRecords),
        static_cast<long long>(w.fileBytes), w.firstJed, w.lastJed);
    return 0;
}
