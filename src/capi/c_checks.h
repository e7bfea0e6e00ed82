// What every function of the C interface checks and reports: failures with their text, null
// pointers, results that are not finite, and dates against the ranges of validity.
#ifndef QARN_CAPI_C_CHECKS_H
#define QARN_CAPI_C_CHECKS_H

namespace qarn {
namespace capi {

// A failure: its text for qarn_last_error (formatted; qarn_error gets its start), and the status
// returned.
int fail(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

// QARN_BAD_ARGUMENT for a required pointer that is NULL.
int nullArgument(const char* function);

bool allFinite(const double* values, int count);

// QARN_FAILED for a result that is not finite at the date jd.
int notFinite(const char* function, double jd);

// A date against the range of a body's theory (the codes of the places in the sky): outside it a
// warning, beyond ten times it (or not finite) a failure.  Tabulated theories refuse dates
// outside their tables themselves.
int checkBodyDate(const char* function, int body, double jd);

// A date against the range of the models of the Earth's orientation.
int checkEarthOrientation(const char* function, double jd);

}  // namespace capi
}  // namespace qarn

#endif
