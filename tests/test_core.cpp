// Failure reporting and the rotation operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/errors.h"
#include "core/rotation.h"
#include "qarn.h"

namespace {

// Pi to double precision: its cosine of half is about 6.1e-17, not zero, which is why the
// quarter-turn checks below allow 1e-16.
const double kPi = 3.141592653589793;

TEST(FailureReporting, ErrorTextsAndTheStickyMessage) {
    EXPECT_STREQ(qarn_errors[0], "OK");
    EXPECT_STREQ(qarn_errors[1], "No solution found\nin Universal Variables");

    // reportFailure returns true and copies its text into the global qarn_error buffer.
    EXPECT_TRUE(qarn::reportFailure("PLUTO : Date out of range"));
    EXPECT_STREQ(qarn_error, "PLUTO : Date out of range");
    // A successful call leaves the last failure's text in place.
    double state[6] = {1, 0, 0, 0, 1, 0}, out[6];
    UniVar(1.0, 0.0, 1.0, state, out);
    EXPECT_STREQ(qarn_error, "PLUTO : Date out of range");
    // A shorter message replaces the whole text, terminator included.
    qarn::reportFailure("JPL: Date out of range");
    EXPECT_STREQ(qarn_error, "JPL: Date out of range");
}

// The text is 299 'x' characters plus a terminator, longer than qarn_error; the copy keeps sizeof
// qarn_error - 1 characters and still ends in a terminator.
TEST(FailureReporting, OverlongMessageIsCutToTheBuffer) {
    char longText[300];
    std::memset(longText, 'x', sizeof longText - 1);
    longText[sizeof longText - 1] = '\0';
    qarn::reportFailure(longText);
    EXPECT_EQ(std::strlen(qarn_error), sizeof qarn_error - 1);
}

// Checks element by element, so a failure names the row and column that differ.
void expectMatrixNear(const double a[3][3], const double b[3][3], double tol) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[r][k], b[r][k], tol) << "element " << r << "," << k;
}

// Case 'Q' is not an axis letter, and the expected result is the all-zero matrix.
TEST(AxisRotationMatrix, ElementaryRotationsOfTheFrame) {
    struct Case {
        char axis;
        double expected[3][3];
    };
    // Quarter turns: rows of R1, R2, R3 for theta = pi/2; lower-case letters name the same axes.
    const Case cases[] = {
        {'Z', {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {'z', {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {'X', {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        {'y', {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {'Q', {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Labels every failure in this pass with the axis letter of the case.
        SCOPED_TRACE(c.axis);
        double m[3][3];
        qarn::axisRotationMatrix(c.axis, kPi / 2, m);
        expectMatrixNear(m, c.expected, 1e-16);
    }
}

// Row 0 of the Z matrix is (cos, sin, 0), so the point (0, 1, 0) maps to x = sin 0.3 ≈ 0.2955 and
// y = cos 0.3 ≈ 0.9553.
TEST(AxisRotationMatrix, PointOnTheOldYAxisGetsPositiveX) {
    double m[3][3], r[6] = {0, 1, 0, 0, 0, 0};
    qarn::axisRotationMatrix('Z', 0.3, m);
    // The same array is passed as input and output, which the call allows.
    qarn::applyMatrixToState(m, r, r);
    EXPECT_NEAR(r[0], std::sin(0.3), 1e-16);
    EXPECT_NEAR(r[1], std::cos(0.3), 1e-16);
}

TEST(RotateStateAboutAxis, AgreesWithTheMatrixAndTheRateTerm) {
    // For each axis: the position and velocity turn like the matrix does, and the rate adds
    // rate * dR/dtheta * r, taken here by a central difference of the matrix.
    const double state[6] = {0.7, -1.3, 2.1, 0.01, 0.02, -0.03};
    const double theta = 0.4, rate = 0.05;
    for (char axis : {'X', 'Y', 'Z'}) {
        SCOPED_TRACE(axis);
        double m[3][3], mPlus[3][3], mMinus[3][3];
        qarn::axisRotationMatrix(axis, theta, m);
        // A central difference of step h approximates dR/dtheta with an error proportional to h
        // squared.
        const double h = 1e-6;
        qarn::axisRotationMatrix(axis, theta + h, mPlus);
        qarn::axisRotationMatrix(axis, theta - h, mMinus);
        double expected[6];
        qarn::applyMatrixToState(m, state, expected);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) expected[3 + i] += rate * (mPlus[i][j] - mMinus[i][j]) / (2 * h) * state[j];

        double turned[6];
        // rotateStateAboutAxis works on the state in place, so it gets a copy.
        std::memcpy(turned, state, sizeof turned);
        qarn::rotateStateAboutAxis(turned, axis, theta, rate);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(turned[k], expected[k], 1e-11) << "component " << k;
    }
}

// At theta 0 the matrix is the identity, so the position stays (1, 0, 0). The rate term adds omega
// times column 0 of dR3/dtheta, which is (0, -1, 0), giving vy = -0.25.
TEST(RotateStateAboutAxis, TurningFrameSeesAFixedPointMoveBackward) {
    const double omega = 0.25;
    double state[6] = {1, 0, 0, 0, 0, 0};
    qarn::rotateStateAboutAxis(state, 'z', 0.0, omega);
    const double expected[6] = {1, 0, 0, 0, -omega, 0};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(state[k], expected[k]);

    double untouched[6] = {1, 2, 3, 4, 5, 6};
    // An unknown axis leaves all six components exactly as they were.
    qarn::rotateStateAboutAxis(untouched, 'Q', 1.0, 2.0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(untouched[k], k + 1.0);
}

TEST(MatrixProducts, AliasedOutputsGiveTheSameResults) {
    double a[3][3], b[3][3], expected[3][3];
    qarn::axisRotationMatrix('X', 0.3, a);
    qarn::axisRotationMatrix('Z', -1.1, b);
    a[0][1] += 0.2;  // not a rotation, so that the order of the factors shows
    qarn::multiplyMatrix(a, b, expected);
    // Hand-computed row 0: left row 0 times the columns of b.
    EXPECT_NEAR(expected[0][0], a[0][0] * b[0][0] + a[0][1] * b[1][0] + a[0][2] * b[2][0], 1e-16);

    double left[3][3], right[3][3];
    std::memcpy(left, a, sizeof left);
    // The output aliases the left factor, and the tolerance is zero, so the result must match bit
    // for bit.
    qarn::multiplyMatrix(left, b, left);
    expectMatrixNear(left, expected, 0.0);
    std::memcpy(right, b, sizeof right);
    // The output aliases the right factor here.
    qarn::multiplyMatrix(a, right, right);
    expectMatrixNear(right, expected, 0.0);

    const double in[6] = {1.5, -2.5, 0.5, 0.1, 0.2, 0.3};
    double out[6], inPlace[6];
    qarn::applyMatrixToState(a, in, out);
    std::memcpy(inPlace, in, sizeof inPlace);
    qarn::applyMatrixToState(a, inPlace, inPlace);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(inPlace[k], out[k]);
    // The velocity half uses the same matrix: out[4] is row 1 of a times (0.1, 0.2, 0.3).
    EXPECT_NEAR(out[4], a[1][0] * 0.1 + a[1][1] * 0.2 + a[1][2] * 0.3, 1e-16);

    // With the identity, every output component must equal its input exactly.
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    qarn::applyMatrixToState(identity, in, out);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], in[k]);
}

}  // namespace
