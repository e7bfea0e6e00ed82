#include "planets/minor_planets.h"

#include "core/errors.h"

namespace qarn {

bool minorPlanetState(const MinorPlanetTable& table, double jd, double* out) {
    // Written so that a NaN date fails too; every later index then stays inside the table.
    if (!(jd >= kMinorPlanetFirstJD && jd <= kMinorPlanetLastJD))
        return reportFailure("MINOR PLANETS Date out of range");

    int b = static_cast<int>(jd - kMinorPlanetFirstJD) / static_cast<int>(kMinorPlanetIntervalDays);
    if (b > kMinorPlanetIntervals - 1) b = kMinorPlanetIntervals - 1;  // the last date ends the last interval
    const double s0 = kMinorPlanetFirstJD + kMinorPlanetIntervalDays * b;
    const double s1 = s0 + kMinorPlanetIntervalDays;
    const double x = (2.0 * jd - s0 - s1) / (s1 - s0);
    const double* c = table.coefficients + 24 * b;

    for (int i = 0; i < 3; ++i) {
        // Position by Clenshaw's recurrence over c(7, i) .. c(1, i).
        double b1 = 0.0, b2 = 0.0;
        for (int k = 7; k >= 1; --k) {
            const double bk = 2.0 * x * b1 - b2 + c[3 * k + i];
            b2 = b1;
            b1 = bk;
        }
        out[i] = x * b1 - b2 + c[i];

        // The coefficients of the derivative series, then the same recurrence over them.
        double d[7];
        d[6] = 14.0 * c[3 * 7 + i];
        d[5] = 12.0 * c[3 * 6 + i];
        d[4] = 10.0 * c[3 * 5 + i] + d[6];
        d[3] = 8.0 * c[3 * 4 + i] + d[5];
        d[2] = 6.0 * c[3 * 3 + i] + d[4];
        d[1] = 4.0 * c[3 * 2 + i] + d[3];
        d[0] = (2.0 * c[3 * 1 + i] + d[2]) / 2.0;
        b1 = 0.0;
        b2 = 0.0;
        for (int k = 6; k >= 1; --k) {
            const double bk = 2.0 * x * b1 - b2 + d[k];
            b2 = b1;
            b1 = bk;
        }
        out[3 + i] = (x * b1 - b2 + d[0]) * 0.02;  // d/dx to d/djd: 2 / 100 days
    }
    return false;
}

}  // namespace qarn
