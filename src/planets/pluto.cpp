#include "planets/pluto.h"

#include <cmath>

#include "core/errors.h"

namespace qarn {

bool plutoState(double jd, double* out) {
    const PlutoSeries& p = plutoSeries;
    // Written so that a NaN date fails too: it lies in no interval.
    if (!(jd >= p.firstJD && jd <= p.lastJD)) return reportFailure("PLUTO : Date out of range");

    const double c = 2.0 * (jd - p.firstJD) / p.span - 1.0;  // -1 .. +1 over the interval
    const double tau = p.span * c / 2.0;                       // days from the middle
    const double dcdt = 2.0 / p.span;

    double position[3], velocity[3];
    for (int i = 0; i < 3; ++i) {
        const double* q = p.polynomial[i];
        double x = 0.0;
        x += q[0];
        x += q[1] * c;
        x += q[2] * c * c;
        x += q[3] * c * c * c;
        position[i] = x;
        double v = 0.0;
        v += q[1];
        v += 2.0 * q[2] * c;
        v += 3.0 * q[3] * c * c;
        velocity[i] = v * dcdt;
    }

    // The periodic terms, group by group: those of group alpha are multiplied by c^alpha.
    int first = 0;
    double cAlpha = 1.0, cAlphaBelow = 0.0;  // c^alpha and alpha c^(alpha-1)
    for (int alpha = 0; alpha < 3; ++alpha) {
        const int end = first + p.groupSizes[alpha];
        double W[3] = {0.0, 0.0, 0.0};
        for (int n = first; n < end; ++n) {
            const double nu = p.frequency[n];
            const double s = std::sin(nu * tau);
            const double co = std::cos(nu * tau);
            for (int i = 0; i < 3; ++i) {
                const double C = p.coefficients[2 * i][n];
                const double S = p.coefficients[2 * i + 1][n];
                const double value = S * s + C * co;
                W[i] += value;
                velocity[i] += cAlpha * nu * (S * co - C * s);
                if (alpha > 0) velocity[i] += cAlphaBelow * dcdt * value;
            }
        }
        for (int i = 0; i < 3; ++i) position[i] += cAlpha * W[i];
        cAlphaBelow = (alpha + 1) * cAlpha;
        cAlpha *= c;
        first = end;
    }

    for (int i = 0; i < 3; ++i) {
        out[i] = position[i] / 1e10;
        out[3 + i] = velocity[i] / 1e10;
    }
    return false;
}

}  // namespace qarn
