// Kepler's equation in the universal variable s with the Stumpff functions (Danby's
// formulation): quartic-convergent Newton steps, then Laguerre-Conway as the fallback.
#include <cmath>

#include "core/angles.h"
#include "orbits/two_body.h"

namespace qarn {
namespace {

double signOf(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// The Kepler function of s and its first three derivatives.
struct KeplerTerms {
    double g1, g2, g3;
    double f, fp, fpp, fppp;
};

KeplerTerms keplerTerms(double s, double r0, double u, double alpha, double beta, double mu, double dt) {
    const StumpffValues c = stumpffFunctions(s * s * alpha);
    KeplerTerms k;
    k.g1 = s * c.c1;
    k.g2 = s * s * c.c2;
    k.g3 = s * s * s * c.c3;
    k.f = r0 * k.g1 + u * k.g2 + mu * k.g3 - dt;
    k.fp = r0 * c.c0 + u * k.g1 + mu * k.g2;
    k.fpp = u * c.c0 + beta * k.g1;
    k.fppp = beta * c.c0 - alpha * u * k.g1;
    return k;
}

// Newton's correction has converged when it is below 1e-15, or below the rounding noise of s
// itself: f is a difference of terms of the size of dt, so for |s| of order one or more its
// rounding error keeps |delta| above an absolute 1e-15 for ever (a circular orbit carried
// back over one period never met that test).
bool correctionConverged(double delta, double s) {
    return std::fabs(delta) < 1e-15 || std::fabs(delta) < 1e-13 * std::fabs(s);
}

}  // namespace

StumpffValues stumpffFunctions(double x) {
    StumpffValues c;
    if (!std::isfinite(x)) {
        c.c0 = c.c1 = c.c2 = c.c3 = std::nan("");
        return c;
    }
    int n = 0;
    while (std::fabs(x) >= 0.1) {
        x = x / 4;
        ++n;
    }
    c.c2 = (1 - x * (1 - x * (1 - x * (1 - x * (1 - x * (1 - x / 182) / 132) / 90) / 56) / 30) / 12) / 2;
    c.c3 = (1 - x * (1 - x * (1 - x * (1 - x * (1 - x * (1 - x / 210) / 156) / 110) / 72) / 42) / 20) / 6;
    c.c1 = 1 - x * c.c3;
    c.c0 = 1 - x * c.c2;
    // Undo the reduction with the quadruple-argument formulas.
    while (n-- > 0) {
        c.c3 = (c.c2 + c.c0 * c.c3) / 4;
        c.c2 = c.c1 * c.c1 / 2;
        c.c1 = c.c0 * c.c1;
        c.c0 = 2 * c.c0 * c.c0 - 1;
    }
    return c;
}

bool propagateUniversal(double t, double t0, double mu, const double* state0, double* state) {
    // Read the whole input first so that the output may share its storage.
    const double x = state0[0], y = state0[1], z = state0[2];
    const double vx = state0[3], vy = state0[4], vz = state0[5];
    const double r0 = std::sqrt(x * x + y * y + z * z);
    const double u = x * vx + y * vy + z * vz;
    const double alpha = 2 * mu / r0 - (vx * vx + vy * vy + vz * vz);
    const double beta = mu - alpha * r0;
    double dt = t - t0;

    double s0;
    if (std::fabs(dt / r0) <= 0.2) {
        s0 = dt / r0 - dt * dt * u / (2 * r0 * r0 * r0);
    } else if (alpha > 0) {
        const double a = mu / alpha;
        const double n = std::sqrt(mu / (a * a * a));
        const double ec = 1 - r0 / a;
        const double es = u / (n * a * a);
        const double e = std::sqrt(ec * ec + es * es);
        // Only the time since the last pericentre-like phase matters on an ellipse.
        dt = std::fmod(dt, kTwoPi / n);
        const double yAngle = n * dt - es;
        const double sigma = signOf(ec * std::sin(yAngle) + es * std::cos(yAngle));
        s0 = (yAngle + 0.85 * sigma * e) / std::sqrt(alpha);
    } else {
        const double a = mu / alpha;
        const double n = std::sqrt(-mu / (a * a * a));
        const double ch = 1 - r0 / a;
        const double sh = u / std::sqrt(-a * mu);
        const double e = std::sqrt(ch * ch - sh * sh);
        const double dm = n * dt;
        if (dm >= 0)
            s0 = std::log((2 * dm + 1.8 * e) / (ch + sh)) / std::sqrt(-alpha);
        else
            s0 = -std::log((1.8 * e - 2 * dm) / (ch - sh)) / std::sqrt(-alpha);
    }

    KeplerTerms k{};
    bool converged = false;
    double s = s0, lastDelta = 0.0;
    for (int step = 0; step < 10 && !converged; ++step) {
        k = keplerTerms(s, r0, u, alpha, beta, mu, dt);
        double delta = -k.f / k.fp;
        delta = -k.f / (k.fp + delta * k.fpp / 2);
        delta = -k.f / (k.fp + delta * k.fpp / 2 + delta * delta * k.fppp / 6);
        s += delta;
        converged = correctionConverged(delta, s);
        lastDelta = delta;
    }
    if (!converged) {
        s = s0;
        for (int step = 0; step < 25 && !converged; ++step) {
            k = keplerTerms(s, r0, u, alpha, beta, mu, dt);
            const double delta =
                -5 * k.f / (k.fp + signOf(k.fp) * std::sqrt(std::fabs(16 * k.fp * k.fp - 20 * k.f * k.fpp)));
            s += delta;
            converged = correctionConverged(delta, s);
            lastDelta = delta;
        }
    }
    if (!converged) return false;
    // A correction that met only the relative test is too large to reuse the terms of the
    // step before it: evaluate them at the converged s.
    if (!(std::fabs(lastDelta) < 1e-15)) k = keplerTerms(s, r0, u, alpha, beta, mu, dt);

    const double r = k.fp;
    const double F = 1 - (mu / r0) * k.g2;
    const double G = dt - mu * k.g3;
    const double Fdot = -mu * k.g1 / (r * r0);
    const double Gdot = 1 - (mu / r) * k.g2;
    state[0] = F * x + G * vx;
    state[3] = Fdot * x + Gdot * vx;
    state[1] = F * y + G * vy;
    state[4] = Fdot * y + Gdot * vy;
    state[2] = F * z + G * vz;
    state[5] = Fdot * z + Gdot * vz;
    return true;
}

}  // namespace qarn
