// Universal-variable propagation, the Stumpff functions and the element conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "orbits/two_body.h"
#include "qarn.h"

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
const double kDeg = kPi / 180;

TEST(StumpffFunctions, AgreeWithTheirClosedForms) {
    // Closed forms: c0 = cos sqrt(x), c1 = sin sqrt(x)/sqrt(x), c2 = (1 - c0)/x,
    // c3 = (sqrt(x) - sin sqrt(x))/x^(3/2), with cosh/sinh for x < 0.  Arguments below and
    // above 0.1 take the plain series and the reduced one.
    for (double x : {0.05, -0.07, 0.5, 2.5, -3.0, 40.0, -40.0, 400.0}) {
        SCOPED_TRACE(x);
        double c0, c1, c2, c3;
        if (x > 0) {
            const double r = std::sqrt(x);
            c0 = std::cos(r), c1 = std::sin(r) / r, c2 = (1 - c0) / x, c3 = (r - std::sin(r)) / (x * r);
        } else {
            const double r = std::sqrt(-x);
            c0 = std::cosh(r), c1 = std::sinh(r) / r, c2 = (1 - c0) / x, c3 = (std::sinh(r) - r) / (-x * r);
        }
        const qarn::StumpffValues c = qarn::stumpffFunctions(x);
        // The reduction loses a few bits per doubling pass; the closed forms lose more for c3.
        const double tol = 1e-12 * (1 + std::fabs(c0));
        EXPECT_NEAR(c.c0, c0, tol);
        EXPECT_NEAR(c.c1, c1, tol);
        EXPECT_NEAR(c.c2, c2, tol);
        EXPECT_NEAR(c.c3, c3, tol);
    }
    const qarn::StumpffValues zero = qarn::stumpffFunctions(0.0);
    EXPECT_EQ(zero.c0, 1.0);
    EXPECT_EQ(zero.c1, 1.0);
    EXPECT_EQ(zero.c2, 0.5);
    EXPECT_DOUBLE_EQ(zero.c3, 1.0 / 6);
}

void expectStateNear(const double* got, const double* expected, double posTol, double velTol) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], expected[k], posTol) << "position " << k;
    for (int k = 3; k < 6; ++k) EXPECT_NEAR(got[k], expected[k], velTol) << "velocity " << k - 3;
}

TEST(UniVar, ZeroIntervalAndWholeRevolutionsReturnTheStart) {
    const double start[6] = {1, 0, 0, 0, 1, 0};  // circular, mu = 1, period 2 pi
    struct Case {
        double dt;
        double tol;
    };
    // 20 pi takes the period reduction of the elliptic starting value.
    for (Case c : {Case{0.0, 0.0}, Case{kTwoPi, 1e-13}, Case{10 * kTwoPi, 1e-12}, Case{-3 * kTwoPi, 1e-12}}) {
        SCOPED_TRACE(c.dt);
        double out[6];
        UniVar(100.0 + c.dt, 100.0, 1.0, start, out);
        expectStateNear(out, start, c.tol, c.tol);
    }
}

TEST(UniVar, QuarterTurnOfACircularOrbit) {
    const double start[6] = {1, 0, 0, 0, 1, 0};
    double out[6];
    UniVar(kPi / 2, 0.0, 1.0, start, out);
    const double expected[6] = {0, 1, 0, -1, 0, 0};
    expectStateNear(out, expected, 1e-14, 1e-14);
}

TEST(UniVar, ValladoKeplerProblemExample) {
    // D. A. Vallado, Fundamentals of Astrodynamics and Applications, Example 2-4: an Earth
    // orbit propagated 40 minutes; km, km/s, mu = 398600.4418 km^3/s^2.  The book prints the
    // result to 0.1 m and 1 mm/s.
    const double start[6] = {1131.340, -2282.343, 6672.423, -5.64305, 4.30333, 2.42879};
    const double expected[6] = {-4219.7527, 4363.0292, -3958.7666, 3.689866, -1.916735, -6.112511};
    double out[6];
    UniVar(40 * 60.0, 0.0, 398600.4418, start, out);
    expectStateNear(out, expected, 2e-4, 2e-6);
}

// Energy and angular momentum of a state about mu.
void integrals(const double* s, double mu, double& energy, double h[3]) {
    const double r = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    energy = (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]) / 2 - mu / r;
    h[0] = s[1] * s[5] - s[2] * s[4];
    h[1] = s[2] * s[3] - s[0] * s[5];
    h[2] = s[0] * s[4] - s[1] * s[3];
}

TEST(UniVar, AgreesWithKeplerEquationSolvedThroughElements) {
    // Advance the mean anomaly by n dt and convert back: a different algorithm (Kepler's
    // equation in E or F) for the same two-body motion.  Elliptic, highly eccentric and
    // hyperbolic orbits, forwards and backwards (the second hyperbolic starting branch).
    struct Case {
        const char* name;
        double elements[6];
        double dt;
    };
    const double mu = 2.959122082855911e-4;  // the Sun, AU^3/day^2
    const Case cases[] = {
        {"inclined ellipse, 5 revolutions", {1.5, 0.3, 0.4, 1.0, 2.0, 0.5}, 5 * 365.25 * 1.837},
        {"comet-like ellipse near pericentre", {17.8, 0.967, 2.83, 1.0, 1.9, 0.001}, 200.0},
        {"ellipse backwards", {2.7, 0.08, 0.18, 1.4, 1.3, 3.0}, -900.0},
        {"hyperbola forwards", {-1.2, 1.8, 0.7, 0.3, 0.2, 0.4}, 300.0},
        {"hyperbola backwards", {-1.2, 1.8, 0.7, 0.3, 0.2, 0.4}, -300.0},
        {"nearly parabolic hyperbola", {-250.0, 1.004, 1.2, 2.0, 0.5, 0.0}, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double start[6], end[6], propagated[6];
        Posvel(c.elements, start, mu);
        const double a = std::fabs(c.elements[0]);
        double later[6];
        std::memcpy(later, c.elements, sizeof later);
        later[5] += std::sqrt(mu / (a * a * a)) * c.dt;
        Posvel(later, end, mu);
        UniVar(c.dt, 0.0, mu, start, propagated);
        const double r = std::sqrt(end[0] * end[0] + end[1] * end[1] + end[2] * end[2]);
        const double v = std::sqrt(end[3] * end[3] + end[4] * end[4] + end[5] * end[5]);
        expectStateNear(propagated, end, 1e-11 * r, 1e-11 * v);

        double e0, e1, h0[3], h1[3];
        integrals(start, mu, e0, h0);
        integrals(propagated, mu, e1, h1);
        EXPECT_NEAR(e1, e0, 1e-12 * std::fabs(e0));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(h1[k], h0[k], 1e-12 * std::fabs(h0[0] + h0[1] + h0[2]) + 1e-20);
    }
}

TEST(UniVar, InPlaceCallAndUnconvergedOutputUntouched) {
    const double start[6] = {1, 0, 0, 0, 1, 0};
    double separate[6], inPlace[6];
    std::memcpy(inPlace, start, sizeof inPlace);
    UniVar(1.0, 0.0, 1.0, start, separate);
    UniVar(1.0, 0.0, 1.0, inPlace, inPlace);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(inPlace[k], separate[k]);

    // No iteration converges on a NaN: the output keeps its previous contents.
    const double bad[6] = {std::nan(""), 0, 0, 0, 1, 0};
    double out[6] = {7, 7, 7, 7, 7, 7};
    UniVar(1.0, 0.0, 1.0, bad, out);
    for (double v : out) EXPECT_EQ(v, 7.0);
}

TEST(Elements, ValladoStateToElementsExample) {
    // Vallado, Example 2-5 (RV2COE): km, km/s, mu = 398600.4418.  Published: a = 36127.343 km,
    // e = 0.832853, i = 87.870 deg, node = 227.898 deg, argument of perigee = 53.38 deg,
    // true anomaly 92.335 deg.  The book works from more digits than it prints for the state,
    // so the agreement is to about 1e-5 of each value, not to the last printed digit.
    const double state[6] = {6524.834, 6862.875, 6448.296, 4.901327, 5.533756, -1.976341};
    double el[8];
    Classel(state, el, 398600.4418);
    EXPECT_NEAR(el[0], 36127.343, 1e-2);
    EXPECT_NEAR(el[1], 0.832853, 1e-6);
    EXPECT_NEAR(el[2] / kDeg, 87.870, 1.5e-3);
    EXPECT_NEAR(el[3] / kDeg, 227.898, 1e-3);
    EXPECT_NEAR(el[4] / kDeg, 53.38, 1e-2);
    EXPECT_NEAR((el[7] - el[4]) / kDeg, 92.335, 1e-3);
}

TEST(Elements, RoundTripsThroughTheState) {
    const double mu = 2.959122082855911e-4;
    const double elliptic[6] = {2.77, 0.0785, 0.1849, 1.4017, 1.2838, 2.1};
    double state[6], el[8];
    Posvel(elliptic, state, mu);
    Classel(state, el, mu);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(el[k], elliptic[k], 1e-12 * (1 + std::fabs(elliptic[k]))) << k;
    EXPECT_NEAR(el[6], std::sqrt(mu / (2.77 * 2.77 * 2.77)), 1e-15);

    // The true anomaly from the state direction: u is the angle from the node to the position.
    const double nodeDir[3] = {std::cos(el[3]), std::sin(el[3]), 0};
    const double r = std::sqrt(state[0] * state[0] + state[1] * state[1] + state[2] * state[2]);
    const double cosU = (nodeDir[0] * state[0] + nodeDir[1] * state[1]) / r;
    EXPECT_NEAR(std::cos(el[7]), cosU, 1e-12);

    // A hyperbola: a < 0, an unnormalised M, index 7 untouched; Posvel gives the state back.
    const double hyperbolic[6] = {-0.8, 1.5, 2.2, 4.0, 0.7, -3.5};
    double hState[6], hEl[8], back[6];
    Posvel(hyperbolic, hState, mu);
    hEl[7] = 42.0;
    Classel(hState, hEl, mu);
    EXPECT_LT(hEl[0], 0.0);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(hEl[k], hyperbolic[k], 1e-11 * (1 + std::fabs(hyperbolic[k]))) << k;
    EXPECT_EQ(hEl[7], 42.0);
    Posvel(hEl, back, mu);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(back[k], hState[k], 1e-11 * (1 + std::fabs(hState[k]))) << k;
}

TEST(Elements, PericentreAndParabolaConventions) {
    // At pericentre the mean anomaly comes back as 2 pi, never 0.
    const double mu = 1.0;
    const double pericentre[6] = {0.5, 0.0, 0.0, 0.0, 0.0, 1.6};  // speed below escape (2)
    double el[8];
    Classel(pericentre, el, mu);
    EXPECT_EQ(el[5], kTwoPi);

    // A parabola (mu = 2, p = 2, true anomaly 90 deg) has e exactly 1: reported as 1, with the
    // anomaly computed for 1 + 1e-14, which keeps it finite.
    const double parabola[6] = {0, 0, 2, -1, 0, 1};
    double pel[8];
    pel[7] = -1.0;
    Classel(parabola, pel, 2.0);
    EXPECT_EQ(pel[1], 1.0);
    EXPECT_TRUE(std::isfinite(pel[5]));
    EXPECT_EQ(pel[7], -1.0);
}

}  // namespace
