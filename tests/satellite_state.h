// What the satellite tests share: lengths of the position part of a state, and a six-double
// output with a guard cell on each side that shows what a call wrote.
#ifndef QARN_TESTS_SATELLITE_STATE_H
#define QARN_TESTS_SATELLITE_STATE_H

#include <algorithm>
#include <cmath>

inline double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

inline double distance3(const double* a, const double* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return norm3(d);
}

struct GuardedState {
    static constexpr double kFill = -7777.0;
    double cells[8];
    GuardedState() { std::fill(cells, cells + 8, kFill); }
    double* data() { return cells + 1; }
    const double* state() const { return cells + 1; }
    bool guardsIntact() const { return cells[0] == kFill && cells[7] == kFill; }
    bool untouched() const {
        return std::all_of(cells, cells + 8, [](double c) { return c == kFill; });
    }
};

#endif
