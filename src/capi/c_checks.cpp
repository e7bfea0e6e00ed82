// What every function of the C interface checks and reports.
#include "capi/c_checks.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/errors.h"
#include "qarn_c.h"
#include "validity/validity.h"

namespace qarn {
namespace capi {
namespace {

// A date against the range of a theory: outside it a warning, beyond ten times it (or not
// finite) a failure.  A tabulated theory refuses dates outside its tables itself.
int checkDate(const char* function, const char* body, const ValidityRange& range, double jd) {
    if (range.tabulated) return QARN_OK;
    switch (validityOf(range, jd)) {
        case Validity::Inside:
            return QARN_OK;
        case Validity::Outside: {
            char text[256];
            std::snprintf(text, sizeof text, "%s: JD %.9g (year %lld) is outside the range of %s%s%s (years %lld to %lld)",
                          function, jd, approximateYear(jd), range.theory, body[0] ? " for " : "", body,
                          approximateYear(range.first), approximateYear(range.last));
            reportWarning(text);
            return QARN_OK;
        }
        case Validity::Refused:
            break;
    }
    if (!std::isfinite(jd)) return fail(QARN_FAILED, "%s: the date is not finite", function);
    return fail(QARN_FAILED, "%s: JD %.9g is too far outside the range of %s%s%s (years %lld to %lld): refused",
                function, jd, range.theory, body[0] ? " for " : "", body, approximateYear(range.first),
                approximateYear(range.last));
}

}  // namespace

// A failure of this interface: its text for qarn_last_error (formatted; qarn_error gets its start) and the
// status returned.
int fail(int status, const char* format, ...) {
    char message[kFailureTextSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    reportFailure(message);
    return status;
}

int nullArgument(const char* function) { return fail(QARN_BAD_ARGUMENT, "%s: a required pointer is NULL", function); }

bool allFinite(const double* values, int count) {
    for (int k = 0; k < count; ++k)
        if (!std::isfinite(values[k])) return false;
    return true;
}

int notFinite(const char* function, double jd) {
    return fail(QARN_FAILED, "%s: the theories give no finite value at JD %.9g", function, jd);
}

// A date against the range of a body's theory (codes of the places in the sky).
int checkBodyDate(const char* function, int body, double jd) {
    ValidityRange range;
    const char* name = "";
    if (!bodyValidity(body, range, name)) return QARN_OK;
    return checkDate(function, name, range, jd);
}

int checkEarthOrientation(const char* function, double jd) {
    return checkDate(function, "", earthOrientationValidity, jd);
}

}  // namespace capi
}  // namespace qarn
