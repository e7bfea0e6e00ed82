// Himalia, Elara, Pasiphae and Sinope: a piecewise representation of their motion from 1900 to
// 2048, fitted to a numerically integrated ephemeris (tools/gen_jupiter_faint.py).
#ifndef QARN_SATELLITES_JUPITER_FAINT_H
#define QARN_SATELLITES_JUPITER_FAINT_H

#include <cstdint>

namespace qarn {

constexpr int kFaintSatellites = 4;
constexpr int kFaintIntervals = 32;          // over the four satellites, in the order of the selector
constexpr double kFaintSpanStart = 2415020.5;  // JD of the start of every satellite's span
constexpr double kFaintScale = 1e10;         // the stored integers per AU

// A satellite's span: `intervals` equal intervals of `length` days from kFaintSpanStart.
struct FaintSatelliteSpan {
    std::int16_t intervals;
    std::int16_t length;
};

// The cubic of an interval, for X, Y, Z the coefficients of 1, f, f^2, f^3 (1e-10 AU), f the
// time normalised to [-1, 1) over the interval.
struct FaintIntervalPolynomial {
    std::int32_t c[3][4];
};

// Where an interval's terms start in the term arrays, and how many there are for X (degree 0,
// 1, 2), Y (0, 1, 2), Z (0, 1, 2), stored in that order.
struct FaintIntervalIndex {
    std::int16_t first;
    std::int16_t count[9];
};

// A term f^m (A cos w tau + B sin w tau): A and B in 1e-10 AU; its frequency w (rad/day) is
// the entry of the same number in faintSeriesFrequencies.
struct FaintSeriesTerm {
    std::int32_t a, b;
};

extern const FaintSatelliteSpan faintSatelliteSpans[kFaintSatellites];
extern const FaintIntervalPolynomial faintIntervalPolynomials[kFaintIntervals];
extern const FaintIntervalIndex faintIntervalIndexes[kFaintIntervals];
extern const FaintSeriesTerm faintSeriesTerms[];
extern const double faintSeriesFrequencies[];
extern const int faintSeriesTermCount;

// See the export in qarn.h; true when the state was written, false when out is left as it was
// (a date outside the satellite's span, or a satellite outside 0..3).
bool faintSatelliteState(double jd, int satellite, double* out);

}  // namespace qarn

#endif
