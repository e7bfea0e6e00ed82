// The small rotation between two realisations of a frame, fitted by least squares: the frame
// offsets between the theories (FK5 J2000) and a JPL ephemeris (ICRF) are some tens of
// milliarcseconds, small enough for b - a = w x a.
#ifndef QARN_TESTS_SMALL_ROTATION_FIT_H
#define QARN_TESTS_SMALL_ROTATION_FIT_H

namespace frame_fit {

// Normal equations of b - a = w x a, gathered pair by pair.
struct SmallRotationFit {
    double A[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    double r[3] = {0, 0, 0};

    // One pair: a in the first frame, b the same vector in the second.
    void add(const double* a, const double* b) {
        // w x a = M w with M the matrix of -a x.
        const double M[3][3] = {{0, a[2], -a[1]}, {-a[2], 0, a[0]}, {a[1], -a[0], 0}};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) {
                for (int j = 0; j < 3; ++j) A[i][j] += M[k][i] * M[k][j];
                r[i] += M[k][i] * (b[k] - a[k]);
            }
    }

    // The rotation vector w (radians), by Cramer's rule.
    void solve(double* w) const {
        auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                   m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double d = det(A);
        for (int c = 0; c < 3; ++c) {
            double B[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) B[i][j] = j == c ? r[i] : A[i][j];
            w[c] = det(B) / d;
        }
    }
};

// v + w x v for each of `halves` three-vectors (1: a position, 2: a state).
inline void rotateSmall(const double* w, const double* v, double* out, int halves = 2) {
    for (int h = 0; h < halves; ++h) {
        const double* a = v + 3 * h;
        out[3 * h + 0] = a[0] + w[1] * a[2] - w[2] * a[1];
        out[3 * h + 1] = a[1] + w[2] * a[0] - w[0] * a[2];
        out[3 * h + 2] = a[2] + w[0] * a[1] - w[1] * a[0];
    }
}

}  // namespace frame_fit

#endif
