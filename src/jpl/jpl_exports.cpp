// Exported entry points of the JPL ephemeris reader.
#include "qarn.h"

#include "jpl/jpl_reader.h"
#include "jpl/jpl_report.h"
#include "jpl/jpl_state.h"

extern "C" {

QARN_API bool JPLopen(const char* path) { return qarn::jplOpen(path); }

QARN_API bool JPLeph(TimeVector& t, int target, int centre, double* out) {
    return qarn::jplEphemeris(t, target, centre, out);
}

QARN_API bool blockJPL(TimeVector& t, double (*rows)[3]) { return qarn::jplBlocks(t, rows); }

QARN_API const char* Constants(void) { return qarn::jplConstantsReport(); }

QARN_API const char* JPLtst(void) { return qarn::jplSelfTest(); }

}  // extern "C"
