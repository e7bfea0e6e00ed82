// librate: the Moon's physical libration from Eckhardt's theory.  Telling values, the ranges of
// the angles over four centuries, the body orientation against DE405's libration angles, the
// compiled-in tables and bad dates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/rotation.h"
#include "data_dir.h"
#include "jpl_test_support.h"
#include "planets/libration.h"
#include "planets/lunar_theory.h"
#include "qarn.h"

namespace {

const double kPi = 3.141592653589793;
const double kDegree = kPi / 180.0;
const double kArcsec = 4.84813681109536e-6;  // radians

double toDegrees(double radians) { return radians / kDegree; }

TEST(Libration, TellingValues) {
    // Reference values of the theory at two dates, phi and psi to 1e-4 degree and theta to
    // 1e-5 degree: the computed angles must round to them.
    struct Case {
        double jd, phi, theta, psi;  // degrees
    };
    const Case cases[] = {
        {2448724.5, 93.9167, 1.52982, -139.5408},
        {2451545.0, -55.6283, 1.54641, 94.0095},
    };
    for (const Case& c : cases) {
        double angles[3];
        librate(c.jd, angles);
        std::printf("JD %.1f: phi %.6f, theta %.6f, psi %.6f degrees\n", c.jd, toDegrees(angles[0]),
                    toDegrees(angles[1]), toDegrees(angles[2]));
        EXPECT_NEAR(toDegrees(angles[0]), c.phi, 5e-5) << c.jd;
        EXPECT_NEAR(toDegrees(angles[1]), c.theta, 5e-6) << c.jd;
        EXPECT_NEAR(toDegrees(angles[2]), c.psi, 5e-5) << c.jd;
    }
}

TEST(Libration, SubEarthPointWithTheLunarTheory) {
    // The Earth seen from the Moon (the lunar theory's direction of date, reversed) turned into
    // the Moon's body frame: at JD 2448724.5 the sub-Earth point lies near lunar longitude
    // -1.2905 degrees and latitude 4.1963 degrees (reference values of the two theories).
    const double jd = 2448724.5;
    double moon[6], angles[3];
    qarn::evaluateLunarTheory(moon, true, (jd - 2451545.0) / 36525.0);
    librate(jd, angles);
    const double earth[3] = {-std::cos(moon[1]) * std::cos(moon[0]), -std::cos(moon[1]) * std::sin(moon[0]),
                             -std::sin(moon[1])};
    double R1[3][3], R3phi[3][3], R3psi[3][3], M[3][3];
    qarn::axisRotationMatrix('Z', angles[0], R3phi);
    qarn::axisRotationMatrix('X', angles[1], R1);
    qarn::axisRotationMatrix('Z', angles[2], R3psi);
    qarn::multiplyMatrix(R1, R3phi, M);
    qarn::multiplyMatrix(R3psi, M, M);
    double body[3];
    for (int i = 0; i < 3; ++i) body[i] = M[i][0] * earth[0] + M[i][1] * earth[1] + M[i][2] * earth[2];
    const double longitude = toDegrees(std::atan2(body[1], body[0]));
    const double latitude = toDegrees(std::asin(body[2]));
    std::printf("sub-Earth point at JD %.1f: longitude %.5f, latitude %.5f degrees\n", jd, longitude, latitude);
    EXPECT_NEAR(longitude, -1.2905, 5e-5);
    EXPECT_NEAR(latitude, 4.1963, 5e-5);
}

TEST(Libration, AnglesKeepTheirRangesAndCassiniGeometryFrom1800To2200) {
    // Every 3 days from 1800 January 1 to 2200 January 1.  Measured at every day: theta differs
    // from the mean inclination 1.5424 degrees by -0.057 to +0.064 degrees; phi differs from the
    // orbit's node plus 180 degrees by -2.31 to +2.28 degrees (the node libration sigma, I sigma
    // divided by I).
    double thetaLow = 1e9, thetaHigh = -1e9, nodeLow = 1e9, nodeHigh = -1e9;
    for (double jd = 2378496.5; jd <= 2524593.5; jd += 3.0) {
        double angles[3];
        librate(jd, angles);
        const double phi = angles[0], theta = angles[1], psi = angles[2];
        ASSERT_TRUE(phi > -kPi && phi <= kPi) << jd << " phi " << phi;
        ASSERT_TRUE(psi > -kPi && psi <= kPi) << jd << " psi " << psi;

        // The mean node of the lunar orbit from the mean equinox of date: the lunar theory's node
        // plus the general precession in longitude (arcseconds).
        const double T = (jd - 2451545.0) / 36525.0;
        const double node = 450160.39816 - 6967919.3622 * T + 6.3622 * T * T + 0.007625 * T * T * T -
                            0.00003586 * T * T * T * T;
        const double pA = 5029.0966 * T + 1.112 * T * T + 0.000077 * T * T * T - 0.00002353 * T * T * T * T;
        const double offset = std::remainder(phi - (node + pA) * kArcsec - kPi, 2 * kPi);

        thetaLow = std::fmin(thetaLow, toDegrees(theta));
        thetaHigh = std::fmax(thetaHigh, toDegrees(theta));
        nodeLow = std::fmin(nodeLow, toDegrees(offset));
        nodeHigh = std::fmax(nodeHigh, toDegrees(offset));
    }
    std::printf("1800-2200: theta %.4f .. %.4f degrees, phi - (node + 180) %.3f .. %.3f degrees\n", thetaLow,
                thetaHigh, nodeLow, nodeHigh);
    EXPECT_GT(thetaLow, 1.5424 - 0.08);
    EXPECT_LT(thetaHigh, 1.5424 + 0.08);
    EXPECT_GT(nodeLow, -2.5);
    EXPECT_LT(nodeHigh, 2.5);
    // Both signs occur: the node libration swings about the opposite of the orbit's node.
    EXPECT_LT(nodeLow, -1.5);
    EXPECT_GT(nodeHigh, 1.5);
}

// ---- Against DE405 ---------------------------------------------------------------------------

typedef double Matrix[3][3];

// R3(psi) R1(theta) R3(phi): the body frame from Euler angles z, x, z.
void bodyMatrix(double phi, double theta, double psi, Matrix out) {
    Matrix a, b;
    qarn::axisRotationMatrix('Z', psi, a);
    qarn::axisRotationMatrix('X', theta, b);
    qarn::multiplyMatrix(a, b, out);
    qarn::axisRotationMatrix('Z', phi, a);
    qarn::multiplyMatrix(out, a, out);
}

void transpose(const Matrix m, Matrix out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = m[j][i];
}

// From the equator and equinox of J2000 to the mean ecliptic and equinox of date, T Julian
// centuries from J2000.0, with the lunar theory's frame: its J2000 ecliptic to FK5 equator
// matrix C, Laskar's P, Q for the ecliptic of date, and the general precession pA that moves
// the origin of longitudes from the J2000 departure point to the equinox of date:
// R3(-pA) PQ^T C^T.  (Against ERFA's IAU 2006 ecliptic of date, eraEcm06, this differs by
// 0.09" at J2000 and 0.15" in 2020.)
void eclipticOfDate(double T, Matrix out) {
    const Matrix C = {{1.0, 0.000000437913, -0.00000018985859},
                      {-0.000000477299, 0.917482137607, -0.397776981701},
                      {0.0, 0.397776981701, 0.917482137607}};
    const double P = T * (1.0180391e-5 + T * (4.7020439e-7 + T * (-5.417367e-10 + T * (-2.507948e-12 + T * 4.63486e-15))));
    const double Q = T * (-1.13469002e-4 + T * (1.2372674e-7 + T * (1.265417e-9 + T * (-1.371808e-12 - T * 3.20334e-15))));
    const double s = std::sqrt(1.0 - P * P - Q * Q);
    // The ecliptic of date to the ecliptic of J2000.
    const Matrix PQ = {{1 - 2 * P * P, 2 * P * Q, 2 * P * s},
                       {2 * P * Q, 1 - 2 * Q * Q, -2 * Q * s},
                       {-2 * P * s, 2 * Q * s, 1 - 2 * P * P - 2 * Q * Q}};
    const double pA = (5029.0966 * T + 1.112 * T * T + 0.000077 * T * T * T - 0.00002353 * T * T * T * T) * kArcsec;
    Matrix Ct, PQt, R;
    transpose(C, Ct);
    transpose(PQ, PQt);
    qarn::axisRotationMatrix('Z', -pA, R);
    qarn::multiplyMatrix(PQt, Ct, out);
    qarn::multiplyMatrix(R, out, out);
}

// The rotation vector (radians; direction the axis, length the angle) of A B^T: the turn that
// carries B's frame onto A's, in A's coordinates.
void rotationBetween(const Matrix A, const Matrix B, double* w) {
    Matrix Bt, D;
    transpose(B, Bt);
    qarn::multiplyMatrix(A, Bt, D);
    const double v[3] = {D[1][2] - D[2][1], D[2][0] - D[0][2], D[0][1] - D[1][0]};  // 2 sin(angle) axis
    const double twoSin = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double angle = std::atan2(twoSin, D[0][0] + D[1][1] + D[2][2] - 1.0);
    for (int k = 0; k < 3; ++k) w[k] = twoSin > 0 ? v[k] / twoSin * angle : 0.0;
}

// The DE405 pair copied to a folder of this process and the ephemeris opened; the folder is
// removed after the test.
class LibrationAgainstDe405 : public ::testing::Test {
protected:
    jpl_test::TempFolder folder;

    void SetUp() override {
        REQUIRE_DATA_FOLDER();
        ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder)) << "cannot copy the DE405 pair";
        ASSERT_FALSE(JPLopen((folder / "UNIX.405").c_str())) << qarn_error;
    }
};

TEST_F(LibrationAgainstDe405, BodyOrientation) {
    // DE405's libration angles (target 15) are Euler angles z, x, z of the lunar mantle from the
    // ICRF equator and equinox; librate's are from the mean ecliptic and equinox of date.  Both
    // give the turn from J2000 equatorial coordinates to the body frame, and the rotation between
    // the two body frames is the disagreement of the models.  (The 20 mas between FK5 J2000 and
    // the ICRF do not matter here.)
    //
    // Measured every day of the file, JD 2444208.5 to 2459216.5 (1979 to 2021): at most 155.05"
    // (JD 2451713.5).  Nearly all of it is a constant turn about the lunar pole, 149.6" to
    // 154.8" (mean 152.2"): the two models place the prime meridian differently (Eckhardt's
    // libration in longitude carries a constant 214.17").  The lunar pole itself is tilted
    // from DE405's by at most 9.8".
    const double kFirstJD = 2444208.5, kLastJD = 2459216.5, kStep = 1.0;
    double worst = 0, worstJD = 0, tiltWorst = 0, spinLow = 1e9, spinHigh = -1e9;
    for (double jd = kFirstJD; jd <= kLastJD; jd += kStep) {
        TimeVector t = {jd, 0.0};
        double jpl[6], angles[3];
        ASSERT_FALSE(JPLeph(t, 15, 0, jpl)) << qarn_error;
        librate(jd, angles);

        Matrix E, body, theory, ephemeris;
        eclipticOfDate((jd - 2451545.0) / 36525.0, E);
        bodyMatrix(angles[0], angles[1], angles[2], body);
        qarn::multiplyMatrix(body, E, theory);
        bodyMatrix(jpl[0], jpl[1], jpl[2], ephemeris);

        double w[3];
        rotationBetween(theory, ephemeris, w);
        const double angle = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]) / kArcsec;
        if (angle > worst) worst = angle, worstJD = jd;
        tiltWorst = std::fmax(tiltWorst, std::hypot(w[0], w[1]) / kArcsec);
        spinLow = std::fmin(spinLow, w[2] / kArcsec);
        spinHigh = std::fmax(spinHigh, w[2] / kArcsec);
    }
    std::printf("librate against DE405: at most %.2f\" (JD %.1f); about the pole %.2f\" .. %.2f\", pole tilt at "
                "most %.2f\"\n",
                worst, worstJD, spinLow, spinHigh, tiltWorst);
    EXPECT_LT(worst, 160.0);
    EXPECT_GT(spinLow, 148.0);
    EXPECT_LT(spinHigh, 157.0);
    EXPECT_LT(tiltWorst, 11.0);
}

// ---- Tables and bad dates ----------------------------------------------------------------------

TEST(LibrationTables, CountsAndIdentifyingRows) {
    using qarn::LibrationMainTerm;
    using qarn::LibrationPlanetaryTerm;
    EXPECT_EQ(sizeof qarn::librationMainTerms / sizeof(LibrationMainTerm), 63u);
    EXPECT_EQ(sizeof qarn::librationPlanetaryTerms / sizeof(LibrationPlanetaryTerm), 77u);

    // Main series: multipliers of l, l', F, D; the six amplitudes (0.001").
    struct MainRow {
        int index, multiplier[4], amplitude[6];
    };
    const MainRow mainRows[] = {
        {0, {0, 0, 0, 1}, {100, 0, 0, 98, 112, 0}},                    // first
        {15, {0, 1, 0, 0}, {90705, 6, -1, 226, 138, 1}},               // the largest tau term
        {35, {1, 0, 0, 0}, {-16795, -9, 88, -99080, -101389, -85}},    // the largest rho, I sigma
        {62, {3, 0, 0, 0}, {-22, 0, 0, 0, -11, 0}},                    // last
    };
    for (const MainRow& r : mainRows) {
        const LibrationMainTerm& t = qarn::librationMainTerms[r.index];
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t.multiplier[k], r.multiplier[k]) << "main row " << r.index;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(t.amplitude[k], r.amplitude[k]) << "main row " << r.index;
    }
    // The rows of zeros are left out.
    for (const LibrationMainTerm& t : qarn::librationMainTerms) {
        bool any = false;
        for (int a : t.amplitude) any = any || a != 0;
        EXPECT_TRUE(any) << "an all-zero row in the main series";
    }

    // Planetary series: multipliers of Mercury .. Saturn, L, D, l, F; phase (degrees); A, B, C.
    struct PlanetaryRow {
        int index, multiplier[10];
        double phase;
        int amplitude[3];
    };
    const PlanetaryRow planetaryRows[] = {
        {0, {0, -10, 3, 0, 0, 0, 0, 0, 1, 0}, 26.69, {-579, -15, 0}},       // first
        {5, {0, 18, -16, 0, 0, 0, 0, 0, -1, 0}, 26.54, {14403, 391, -35}},  // the largest A
        {29, {0, 0, 0, 0, 0, 0, -1, 0, 0, 1}, 180.0, {8183, 8188, -8095}},  // the largest B, C
        {69, {0, 0, 1, 0, -1, 0, 0, 0, 0, 0}, 1.229, {-110, 0, -1}},        // three decimals
        {76, {0, 0, 1, 0, 0, 0, 0, 1, -1, 1}, 95.13, {0, -12, 12}},         // last
    };
    for (const PlanetaryRow& r : planetaryRows) {
        const LibrationPlanetaryTerm& t = qarn::librationPlanetaryTerms[r.index];
        for (int k = 0; k < 10; ++k) EXPECT_EQ(t.multiplier[k], r.multiplier[k]) << "planetary row " << r.index;
        EXPECT_EQ(t.phase, r.phase) << "planetary row " << r.index;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(t.amplitude[k], r.amplitude[k]) << "planetary row " << r.index;
    }
}

TEST(Libration, BadDatesReturnPromptlyAndWriteExactlyThreeValues) {
    const double kFill = -7777.0, nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double jd;
        bool finite;
    };
    const Case cases[] = {{nan, false}, {inf, false}, {-inf, false}, {1e300, true}, {-1e300, true}};
    for (const Case& c : cases) {
        double cells[5] = {kFill, kFill, kFill, kFill, kFill};
        librate(c.jd, cells + 1);
        EXPECT_EQ(cells[0], kFill) << c.jd;
        EXPECT_EQ(cells[4], kFill) << c.jd;
        for (int k = 1; k <= 3; ++k) {
            if (c.finite) {
                EXPECT_NE(cells[k], kFill) << c.jd << " angle " << k - 1;  // written, whatever it holds
            } else {
                EXPECT_TRUE(std::isnan(cells[k])) << c.jd << " angle " << k - 1;
            }
        }
    }
}

}  // namespace
