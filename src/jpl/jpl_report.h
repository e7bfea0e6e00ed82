// Text reports on the open JPL ephemeris: its header and constants, and JPL's self-test.
#ifndef QARN_JPL_REPORT_H
#define QARN_JPL_REPORT_H

#include <string>

namespace qarn {

// The one report text shared by Constants and JPLtst; each call appends to it.
std::string& jplReport();

// Constants: titles, range, sizes, blocks and every constant, appended to the report.
const char* jplConstantsReport();

// JPLtst: every line of the ephemeris's TESTPO file recomputed, appended to the report.
// Throws std::out_of_range when the ephemeris path holds no "UNIX".
const char* jplSelfTest();

// The same against the test file at testPath.
const char* jplSelfTest(const char* testPath);

}  // namespace qarn

#endif
