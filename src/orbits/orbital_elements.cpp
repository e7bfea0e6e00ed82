// Classical orbital elements from a two-body state and back.
#include <cmath>

#include "core/angles.h"
#include "orbits/two_body.h"

namespace qarn {
namespace {

// Angles that must lie in (0, 2pi]: a zero angle is returned as 2pi.
double normalisePositive(double angle) {
    return angle > 0 ? std::fmod(angle, kTwoPi) : std::fmod(angle, kTwoPi) + kTwoPi;
}

}  // namespace

void stateToElements(const double* state, double* elements, double mu) {
    const double rv[3] = {state[0], state[1], state[2]};
    const double vv[3] = {state[3], state[4], state[5]};
    const double r = std::sqrt(rv[0] * rv[0] + rv[1] * rv[1] + rv[2] * rv[2]);
    const double v2 = vv[0] * vv[0] + vv[1] * vv[1] + vv[2] * vv[2];
    const double rdotv = rv[0] * vv[0] + rv[1] * vv[1] + rv[2] * vv[2];
    const double h[3] = {rv[1] * vv[2] - rv[2] * vv[1], rv[2] * vv[0] - rv[0] * vv[2],
                         rv[0] * vv[1] - rv[1] * vv[0]};
    const double node[3] = {-h[1], h[0], 0.0};
    const double hNorm = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    const double nodeNorm = std::sqrt(node[0] * node[0] + node[1] * node[1]);

    double ev[3];
    for (int k = 0; k < 3; ++k) ev[k] = (v2 / mu - 1 / r) * rv[k] - (rdotv / mu) * vv[k];
    const double inverseA = 2 / r - v2 / mu;
    const double e = std::sqrt(ev[0] * ev[0] + ev[1] * ev[1] + ev[2] * ev[2]);
    const double p = hNorm * hNorm / mu;

    elements[1] = e;
    elements[2] = std::acos(h[2] / hNorm);
    double bigOmega = std::acos(node[0] / nodeNorm);
    if (node[1] < 0) bigOmega = kTwoPi - bigOmega;
    elements[3] = bigOmega;
    double omega = std::acos((node[0] * ev[0] + node[1] * ev[1] + node[2] * ev[2]) / (nodeNorm * e));
    if (ev[2] < 0) omega = kTwoPi - omega;
    elements[4] = omega;

    const double rCosNu = (p - r) / e;
    const double rSinNu = std::sqrt(p / mu) * rdotv / e;

    if (e < 1) {
        const double a = 1 / inverseA;
        const double cosE = e + rCosNu / a;
        const double sinE = rSinNu / (a * std::sqrt(1 - e * e));
        const double E = std::atan2(sinE, cosE);
        elements[0] = a;
        elements[5] = normalisePositive(E - e * std::sin(E));
        elements[6] = std::sqrt(mu / (a * a * a));
        const double nu = std::atan2(std::sqrt(1 - e * e) * std::sin(E), std::cos(E) - e);
        elements[7] = normalisePositive(nu + omega);
    } else {
        // A parabola has no hyperbolic anomaly: nudge e off 1 for the anomaly only.
        const double eh = (e == 1.0) ? e + 1e-14 : e;
        const double a = 1 / inverseA;
        const double sinhF = rSinNu / (-a * std::sqrt(eh * eh - 1));
        const double F = std::log(sinhF + std::sqrt(sinhF * sinhF + 1));
        elements[0] = a;
        elements[5] = eh * sinhF - F;
        elements[6] = std::sqrt(mu / ((-a) * (-a) * (-a)));
    }
}

void elementsToState(const double* elements, double* state, double mu) {
    const double a = elements[0], e = elements[1], inc = elements[2];
    const double bigOmega = elements[3], omega = elements[4], M = elements[5];

    double xp, yp, vxp, vyp;
    if (e < 1) {
        double E = M;
        for (int update = 0; update < 100; ++update) {
            const double f = E - e * std::sin(E) - M;
            if (std::fabs(f) < 1e-15) break;
            E = E - f / (1 - e * std::cos(E));
        }
        const double r = a * (1 - e * std::cos(E));
        const double Edot = std::sqrt(mu / a) / r;
        const double b = a * std::sqrt(1 - e * e);
        xp = a * (std::cos(E) - e);
        yp = b * std::sin(E);
        vxp = -a * std::sin(E) * Edot;
        vyp = b * std::cos(E) * Edot;
    } else {
        double F = M;
        for (int update = 0; update < 100; ++update) {
            const double f = e * std::sinh(F) - F - M;
            if (std::fabs(f) < 1e-15) break;
            F = F - f / (e * std::cosh(F) - 1);
        }
        const double r = a * (1 - e * std::cosh(F));
        const double Fdot = std::sqrt(std::fabs(mu / a)) / r;
        const double b = -a * std::sqrt(e * e - 1);
        xp = a * (std::cosh(F) - e);
        yp = b * std::sinh(F);
        vxp = a * std::sinh(F) * Fdot;
        vyp = b * std::cosh(F) * Fdot;
    }

    const double cO = std::cos(bigOmega), sO = std::sin(bigOmega);
    const double cw = std::cos(omega), sw = std::sin(omega);
    const double ci = std::cos(inc), si = std::sin(inc);
    const double P[3] = {cO * cw - ci * sO * sw, sO * cw + ci * cO * sw, si * sw};
    const double Q[3] = {-cO * sw - ci * sO * cw, ci * cO * cw - sO * sw, si * cw};
    for (int k = 0; k < 3; ++k) {
        state[k] = xp * P[k] + yp * Q[k];
        state[k + 3] = vxp * P[k] + vyp * Q[k];
    }
}

}  // namespace qarn
