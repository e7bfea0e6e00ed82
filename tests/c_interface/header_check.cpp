// qarn_c.h alone, compiled as C++ with -pedantic -Werror: its declarations have C linkage and
// the same types as from C.
#include "qarn_c.h"

int qarn_header_check_cpp();

int qarn_header_check_cpp() {
    const qarn_status ok = QARN_OK;
    const qarn_satellite_family family = QARN_SATURN_SATELLITES;
    int (*planet)(double, double, int, double*) = qarn_planet;
    int (*batch)(int, int, const double*, size_t, double*, size_t*) = qarn_satellite_batch;
    return ok + family + (planet != 0) + (batch != 0);
}
