/* qarn_c.h alone, compiled as C99 with -pedantic -Werror (and header_check.cpp as C++): the
 * header is valid in both languages without a warning. */
#include "qarn_c.h"

int qarn_header_check_c(void);

int qarn_header_check_c(void) {
    const int codes[] = {QARN_OK, QARN_FAILED, QARN_BAD_ARGUMENT, QARN_BUFFER_TOO_SMALL, QARN_NO_EPHEMERIS,
                         QARN_MARS_SATELLITES, QARN_URANUS_SATELLITES};
    int (*planet)(double, double, int, double*) = qarn_planet;
    return codes[0] + (planet != NULL);
}
