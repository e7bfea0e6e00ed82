#include "orbits/delta_t.h"

namespace qarn {

double deltaT(double jd) {
    // After the table: the last prediction, held constant.
    if (jd >= 2456658.5) return 73.0;
    if (jd < 2312752.5) {
        // Before 1620: quadratics in Julian centuries from J2000, one from 948 and one before.
        const double T = (jd - 2451545.0) / 36525;
        if (jd >= 2067314.5) return (25.3 * T + 102) * T + 102;
        return (44.1 * T + 497) * T + 2177;
    }
    // Largest i with deltaTDates[i] < jd.  Starting at 243 lets the nine halving steps (511 in
    // all) end at index 754 at most, and a date below the last one never reaches it.
    int i = jd > deltaTDates[512] ? 243 : 0;
    for (int step = 256; step >= 1; step /= 2) {
        if (jd > deltaTDates[i + step]) i += step;
    }
    if (jd == deltaTDates[i]) return deltaTValues[i];
    const double v0 = deltaTValues[i], v1 = deltaTValues[i + 1];
    return v0 + (v1 - v0) * (jd - deltaTDates[i]) / (deltaTDates[i + 1] - deltaTDates[i]);
}

}  // namespace qarn
