// Failure reporting shared by every subsystem.
#ifndef QARN_CORE_ERRORS_H
#define QARN_CORE_ERRORS_H

namespace qarn {

// Copy a fixed failure message into qarn_error, cut to the buffer if it were ever too long,
// and return true so that a failing path can end with `return reportFailure("...")`.
bool reportFailure(const char* message);

}  // namespace qarn

#endif
