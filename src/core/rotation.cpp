#include "core/rotation.h"

#include <cmath>

namespace qarn {
namespace {

// Upper-case axis letter as an index 0..2, or -1 when the character names no axis.
int axisIndex(AxisLetter axis) {
    switch (axis) {
        case 'X': case 'x': return 0;
        case 'Y': case 'y': return 1;
        case 'Z': case 'z': return 2;
        default: return -1;
    }
}

}  // namespace

void applyMatrixToState(const double M[3][3], const double* in, double* out) {
    double turned[6];
    for (int half = 0; half < 6; half += 3) {
        for (int i = 0; i < 3; ++i) {
            turned[half + i] = M[i][0] * in[half] + M[i][1] * in[half + 1] + M[i][2] * in[half + 2];
        }
    }
    for (int k = 0; k < 6; ++k) out[k] = turned[k];
}

void multiplyMatrix(const double left[3][3], const double right[3][3], double out[3][3]) {
    double product[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            product[r][k] = left[r][0] * right[0][k] + left[r][1] * right[1][k] + left[r][2] * right[2][k];
        }
    }
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[r][k] = product[r][k];
}

void axisRotationMatrix(AxisLetter axis, double theta, double out[3][3]) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[r][k] = 0.0;
    const int a = axisIndex(axis);
    if (a < 0) return;
    const double c = std::cos(theta), s = std::sin(theta);
    // The two axes that the rotation turns, in cyclic order after the rotation axis.
    const int p = (a + 1) % 3, q = (a + 2) % 3;
    out[a][a] = 1.0;
    out[p][p] = c;
    out[p][q] = s;
    out[q][p] = -s;
    out[q][q] = c;
}

void rotateStateAboutAxis(double* state, AxisLetter axis, double theta, double rate) {
    const int a = axisIndex(axis);
    if (a < 0) return;
    const double c = std::cos(theta), s = std::sin(theta);
    const int p = (a + 1) % 3, q = (a + 2) % 3;
    const double vp = state[3 + p], vq = state[3 + q];
    state[3 + p] = c * vp + s * vq;
    state[3 + q] = -s * vp + c * vq;
    const double rp = state[p], rq = state[q];
    state[p] = c * rp + s * rq;
    state[q] = -s * rp + c * rq;
    // The turning frame sees a fixed point move backwards.
    state[3 + p] += rate * state[q];
    state[3 + q] -= rate * state[p];
}

}  // namespace qarn
