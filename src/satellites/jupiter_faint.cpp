// Evaluation of the piecewise tables of the outer satellites of Jupiter.
#include "satellites/jupiter_faint.h"

#include <cmath>

namespace qarn {

bool faintSatelliteState(double jd, int satellite, double* out) {
    // Dates before the span, NaN among them, leave out untouched.
    if (satellite < 0 || satellite >= kFaintSatellites || !(jd >= kFaintSpanStart)) return false;
    const int intervals = faintSatelliteSpans[satellite].intervals;
    const int length = faintSatelliteSpans[satellite].length;
    int j = 0;
    while (j < intervals && !(jd < kFaintSpanStart + (j + 1) * static_cast<double>(length))) ++j;
    if (j >= intervals) return false;  // at or after the end of the span, or an infinite date

    const int half = length / 2;
    const double h = half;
    const double f = (jd - (kFaintSpanStart + j * static_cast<double>(length))) / h - 1.0;
    const double tau = h * f;  // days from the middle of the interval
    for (int k = 0; k < satellite; ++k) j += faintSatelliteSpans[k].intervals;

    const FaintIntervalPolynomial& polynomial = faintIntervalPolynomials[j];
    const FaintIntervalIndex& index = faintIntervalIndexes[j];
    int term = index.first;
    for (int q = 0; q < 3; ++q) {
        const std::int32_t* c = polynomial.c[q];
        double position = ((c[3] * f + c[2]) * f + c[1]) * f + c[0];
        double velocity = ((3.0 * c[3] * f + 2.0 * c[2]) * f + c[1]) / h;
        double power = 1.0, lowerPower = 0.0;  // f^m and m f^(m-1)
        for (int m = 0; m < 3; ++m) {
            double sum = 0.0, rate = 0.0;
            for (const int end = term + index.count[3 * q + m]; term < end; ++term) {
                const double w = faintSeriesFrequencies[term];
                const double a = faintSeriesTerms[term].a, b = faintSeriesTerms[term].b;
                const double cosine = std::cos(w * tau), sine = std::sin(w * tau);
                sum += a * cosine + b * sine;
                rate += w * (b * cosine - a * sine);
            }
            position += power * sum;
            velocity += power * rate + lowerPower * sum / h;
            lowerPower = (m + 1) * power;
            power *= f;
        }
        out[q] = position / kFaintScale;
        out[3 + q] = velocity / kFaintScale;
    }
    return true;
}

}  // namespace qarn
