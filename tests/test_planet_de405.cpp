// Planet against JPL's DE405, read through the library's own JPLeph: the Earth, Mars, Jupiter,
// the Sun's barycentric state and Pluto over the span of the DE405 excerpt in the data set
// (JD 2444208.5 to 2459216.5, 1979 December to 2021 January).
//
// The VSOP87 states are in the FK5 J2000 frame of the theory, DE405 in the ICRF: the two differ
// by a rotation of some 20 milliarcseconds, 1e-7 AU at the Earth's distance.  The test measures
// that rotation on the Earth, checks its size, and compares every body both as returned and
// with the rotation taken out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data_dir.h"
#include "small_rotation_fit.h"
#include "qarn.h"

namespace {

const double kFirstJD = 2444208.5, kLastJD = 2459216.5, kStep = 5.0;
const double kMas = 4.84813681109536e-9;  // radians

// The ephemeris and its test file copied to a folder of this process, the copy opened; the
// folder is removed after each test.
class PlanetAgainstDe405 : public ::testing::Test {
protected:
    std::string folder = ::testing::TempDir() + "qarn_de405_" + std::to_string(getpid());

    void SetUp() override {
        REQUIRE_DATA_FOLDER();
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        for (const char* name : {"UNIX.405", "TESTPO.405"}) {
            std::ifstream in(dataFile(std::string("jpl/") + name), std::ios::binary);
            ASSERT_TRUE(in) << "missing " << dataFile(std::string("jpl/") + name);
            std::ofstream out(folder + "/" + name, std::ios::binary);
            out << in.rdbuf();
            ASSERT_TRUE(out) << "cannot copy " << name << " to " << folder;
        }
        ASSERT_FALSE(JPLopen((folder + "/UNIX.405").c_str())) << qarn_error;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
};

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The rotation w that best carries the DE405 Earth onto the VSOP87 Earth (least squares over
// the span): Planet - JPLeph = w x JPLeph.
void frameRotation(double* w) {
    frame_fit::SmallRotationFit fit;
    for (double jd = kFirstJD; jd <= kLastJD; jd += kStep) {
        TimeVector t = {jd, 0.0};
        double p[6], j[6];
        Planet(t, 300, p);
        ASSERT_FALSE(JPLeph(t, 3, 11, j)) << qarn_error;
        fit.add(j, p);
    }
    fit.solve(w);
}

struct Worst {
    double position = 0, velocity = 0, jd = 0;
    void add(const double* a, const double* b, double date) {
        const double dp[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]}, dv[3] = {a[3] - b[3], a[4] - b[4], a[5] - b[5]};
        if (norm3(dp) > position) position = norm3(dp), jd = date;
        velocity = std::fmax(velocity, norm3(dv));
    }
};

TEST_F(PlanetAgainstDe405, EarthMarsJupiterAndTheSun) {
    double w[3];
    frameRotation(w);
    // Measured: (-0.0, -12.6, -18.7) mas, 22.5 mas in all.
    std::printf("FK5 J2000 of VSOP87 against the DE405 frame: rotation (%.1f, %.1f, %.1f) mas\n", w[0] / kMas,
                w[1] / kMas, w[2] / kMas);
    EXPECT_LT(norm3(w), 30 * kMas);
    EXPECT_GT(norm3(w), 10 * kMas);

    struct Case {
        const char* name;
        int code, target, centre;
        double raw, rotated, velocity;  // tolerances: AU, AU, AU/day
    };
    // Measured over the span at 5-day steps (largest differences, as returned and in the DE405
    // frame): the Earth 1.45e-7 and 5.4e-8 AU; Mars 2.8e-7 and 1.6e-7 AU; Jupiter 5.5e-6 and
    // 5.7e-6 AU (0.2 arcsec); the Sun's barycentric state 9.4e-6 AU either way, a nearly
    // constant offset.  Velocities 4.5e-9, 3.3e-9, 1.0e-8 and 1.3e-9 AU/day.
    const Case cases[] = {
        {"Earth", 300, 3, 11, 2.0e-7, 7.0e-8, 6e-9},
        {"Mars", 400, 4, 11, 3.5e-7, 2.0e-7, 5e-9},
        {"Jupiter", 500, 5, 11, 7.0e-6, 7.0e-6, 1.5e-8},
        {"Sun", 1, 11, 12, 1.2e-5, 1.2e-5, 2e-9},
    };
    for (const Case& c : cases) {
        Worst raw, rotated;
        for (double jd = kFirstJD; jd <= kLastJD; jd += kStep) {
            TimeVector t = {jd, 0.0};
            double p[6], j[6], jr[6];
            ASSERT_FALSE(Planet(t, c.code, p));
            ASSERT_FALSE(JPLeph(t, c.target, c.centre, j)) << qarn_error;
            frame_fit::rotateSmall(w, j, jr);
            raw.add(p, j, jd);
            rotated.add(p, jr, jd);
        }
        std::printf("%-7s against DE405: %.2e AU as returned (JD %.1f), %.2e AU in the DE405 frame, %.2e AU/day\n",
                    c.name, raw.position, raw.jd, rotated.position, raw.velocity);
        EXPECT_LT(raw.position, c.raw) << c.name;
        EXPECT_LT(rotated.position, c.rotated) << c.name;
        EXPECT_LT(raw.velocity, c.velocity) << c.name;
    }
}

TEST_F(PlanetAgainstDe405, Pluto) {
    // Chapront's series represents the DE200 Pluto (data set pluto, PROVENANCE.md); its distance
    // from DE405's Pluto grows smoothly from 2.8e-4 AU (0.65 arcsec) in 1979 to 1.57e-3 AU
    // (8.4 arcsec) in 2021, most of it along the line of sight from the Sun.  The test holds
    // the series to that, and to the rate 1.6e-7 AU/day.
    Worst worst;
    for (double jd = kFirstJD; jd <= kLastJD; jd += kStep) {
        TimeVector t = {jd, 0.0};
        double p[6], j[6];
        ASSERT_FALSE(Planet(t, 900, p));
        ASSERT_FALSE(JPLeph(t, 9, 11, j)) << qarn_error;
        worst.add(p, j, jd);
    }
    std::printf("Pluto   against DE405: %.2e AU (JD %.1f), %.2e AU/day\n", worst.position, worst.jd, worst.velocity);
    EXPECT_LT(worst.position, 2.0e-3);
    EXPECT_LT(worst.velocity, 2.0e-7);
}

}  // namespace
