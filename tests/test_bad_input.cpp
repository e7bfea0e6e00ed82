// Non-finite and huge arguments: every export returns promptly and writes only its output.
// (Run under the sanitizer build too, which catches any read or write out of bounds; a hang
// shows as the test's timeout.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orbits/two_body.h"
#include "qarn.h"

namespace {

const double kBadValues[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300};

// An output array with guard cells on both sides.
struct GuardedOutput {
    double cells[10];
    GuardedOutput() {
        for (double& c : cells) c = 12345.0;
    }
    double* data() { return cells + 1; }
    bool guardsIntact(int size) const { return cells[0] == 12345.0 && cells[size + 1] == 12345.0; }
};

TEST(BadInput, StumpffFunctionsOfInfinityReturnNaNInsteadOfLooping) {
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        const qarn::StumpffValues c = qarn::stumpffFunctions(x);
        EXPECT_TRUE(std::isnan(c.c0) && std::isnan(c.c1) && std::isnan(c.c2) && std::isnan(c.c3));
    }
    // The largest finite arguments still reduce in a bounded number of steps.
    qarn::stumpffFunctions(std::numeric_limits<double>::max());
}

TEST(BadInput, UniVarEveryArgument) {
    const double good[9] = {10.0, 0.0, 1.0, 1, 0, 0, 0, 1, 0};  // t, t0, mu, state
    for (int arg = 0; arg < 9; ++arg) {
        for (double bad : kBadValues) {
            double a[9];
            for (int k = 0; k < 9; ++k) a[k] = good[k];
            a[arg] = bad;
            GuardedOutput out;
            UniVar(a[0], a[1], a[2], a + 3, out.data());
            EXPECT_TRUE(out.guardsIntact(6)) << "argument " << arg << " = " << bad;
        }
    }
}

TEST(BadInput, ClasselAndPosvelEveryArgument) {
    const double state[7] = {1, 0.1, 0.2, 0.05, 0.9, 0.1, 1.0};  // state, mu
    const double elements[7] = {1.5, 0.3, 0.4, 1.0, 2.0, 0.5, 1.0};  // a..M, mu
    for (int arg = 0; arg < 7; ++arg) {
        for (double bad : kBadValues) {
            double s[7], e[7];
            for (int k = 0; k < 7; ++k) s[k] = state[k], e[k] = elements[k];
            s[arg] = bad;
            e[arg] = bad;
            GuardedOutput el, st;
            Classel(s, el.data(), s[6]);
            Posvel(e, st.data(), e[6]);
            EXPECT_TRUE(el.guardsIntact(8)) << "Classel argument " << arg << " = " << bad;
            EXPECT_TRUE(st.guardsIntact(6)) << "Posvel argument " << arg << " = " << bad;
        }
    }
}

TEST(BadInput, MoonOrbitAndTheMoonOfNonFiniteAndHugeDates) {
    // Not-finite dates give NaN in every element (the header's promise); huge finite dates
    // return promptly with whatever the formulas give, and nothing is written beyond the
    // output.
    for (double jd : kBadValues) {
        GuardedOutput orbit, moon;
        MoonOrbit(jd, orbit.data());
        TimeVector t = {jd, 0.0};
        EXPECT_FALSE(Planet(t, 301, moon.data())) << jd;
        EXPECT_TRUE(orbit.guardsIntact(7)) << jd;
        EXPECT_TRUE(moon.guardsIntact(6)) << jd;
        if (!std::isfinite(jd)) {
            for (int k = 0; k < 7; ++k) EXPECT_TRUE(std::isnan(orbit.data()[k])) << jd << " " << k;
            for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isnan(moon.data()[k])) << jd << " " << k;
        }
    }
}

TEST(BadInput, NewDTOfNonFiniteAndHugeDates) {
    EXPECT_TRUE(std::isnan(newDT(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(newDT(std::numeric_limits<double>::infinity()), 73.0);
    EXPECT_EQ(newDT(1e300), 73.0);
    EXPECT_FALSE(std::isnan(newDT(-1e300)));
    EXPECT_FALSE(std::isnan(newDT(-std::numeric_limits<double>::infinity())));
}

}  // namespace
