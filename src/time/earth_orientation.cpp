#include "time/earth_orientation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "time/leap_seconds.h"
#include "time/time_scales.h"

namespace qarn {
namespace {

const double kDay = 86400.0;
const double kMjdZero = 2400000.5;
const double kJ2000 = 2451545.0;
const double kJulianYear = 365.25;
const double kPi = 3.14159265358979323846;
// The series' last units: 1e-7 s and 1e-6 arcseconds (in radians).
const double kTenthMicrosecond = 1e-7;
const double kMicroArcsecond = 1e-6 * kPi / 648000.0;
// UTC is kept within 0.9 s of UT1 by the leap seconds.
const double kMaxUt1MinusUtc = 0.9;
// The splines are moved onto the series over the years before its first day.
const double kSeriesJoinYears = 10.0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const int kLastDay = kIersFirstDay + kIersDays - 1;

// TAI - UTC in seconds at 0h UTC of the day `day` (MJD), which is 1960 or later.
double taiMinusUtcAt0h(double day) {
    double seconds = 0.0;
    taiMinusUtc(day, 0.0, seconds);
    return seconds;
}

// UT1 - TAI in seconds at 0h UTC of row `index` of the series.
double nodeUt1MinusTai(int index) {
    return iersRows[index].ut1MinusUtc * kTenthMicrosecond - taiMinusUtcAt0h(kIersFirstDay + index);
}

// The four rows around a date inside the series, first..first+3, and the date's place p in
// days from row first+1 (from -1 to 2; within 0..1 but on the first and last day).
struct Window {
    int first;
    double p;
};

// The window of the UTC date mjdUtc (MJD, inside the series).
Window windowAt(double mjdUtc) {
    const int day = static_cast<int>(std::floor(mjdUtc - kIersFirstDay));
    const int first = std::min(std::max(day - 1, 0), kIersDays - 4);
    return {first, mjdUtc - (kIersFirstDay + first + 1)};
}

// The cubic through the rows at -1, 0, 1, 2: the weights of the four at p (4-point Lagrange),
// exactly 1 and 0 at a row's own day.
void lagrangeWeights(double p, double w[4]) {
    w[0] = -p * (p - 1.0) * (p - 2.0) / 6.0;
    w[1] = (p + 1.0) * (p - 1.0) * (p - 2.0) / 2.0;
    w[2] = -(p + 1.0) * p * (p - 2.0) / 2.0;
    w[3] = (p + 1.0) * p * (p - 1.0) / 6.0;
}

// The weights' derivatives in p (per day).
void lagrangeSlopes(double p, double w[4]) {
    w[0] = -(3.0 * p * p - 6.0 * p + 2.0) / 6.0;
    w[1] = (3.0 * p * p - 4.0 * p - 1.0) / 2.0;
    w[2] = -(3.0 * p * p - 2.0 * p - 2.0) / 2.0;
    w[3] = (3.0 * p * p - 1.0) / 6.0;
}

// One column of the series interpolated: the weighted sum of member(row) over the window.
template <typename Member>
double interpolate(const Window& at, const double w[4], Member member) {
    double sum = 0.0;
    for (int j = 0; j < 4; ++j) sum += w[j] * member(at.first + j);
    return sum;
}

// UT2 - UT1 in seconds at the UTC date mjd, the IERS seasonal formula (IERS Conventions, Bulletin
// A), t the date in Besselian years; *rate gets its derivative in seconds a day.
double ut2MinusUt1(double mjd, double* rate) {
    const double t = 2000.0 + (mjd - 51544.03) / 365.2422;
    const double a = 2.0 * kPi * t;
    if (rate != nullptr)
        *rate = (2.0 * kPi / 365.2422) * (0.022 * std::cos(a) + 0.012 * std::sin(a) - 0.012 * std::cos(2.0 * a) -
                                          0.014 * std::sin(2.0 * a));
    return 0.022 * std::sin(a) - 0.012 * std::cos(a) - 0.006 * std::sin(2.0 * a) + 0.007 * std::cos(2.0 * a);
}

// The rate of UT2 - TAI in seconds a day over the year to the row `end`.
double ut2Rate(int end) {
    const int start = end - 365;
    return ((nodeUt1MinusTai(end) + ut2MinusUt1(kIersFirstDay + end, nullptr)) -
            (nodeUt1MinusTai(start) + ut2MinusUt1(kIersFirstDay + start, nullptr))) /
           365.0;
}

// The decimal year (Julian years of TT from J2000.0) of the TT Julian date jdTt.
double yearOf(double jdTt) { return 2000.0 + (jdTt - kJ2000) / kJulianYear; }

// The TT Julian date of 0h UTC of the day `day` (MJD), 1960 or later.
double ttOf0hUtc(double day) { return kMjdZero + day + (taiMinusUtcAt0h(day) + kTtMinusTai) / kDay; }

// SMH2020's spline at the decimal year y in -720..2019 in seconds, its rate in seconds a year in
// *rate.
double splineAt(double year, double* rate) {
    const DeltaTSpline* end = smh2020Splines + kSmh2020Rows;
    const DeltaTSpline* row =
        std::upper_bound(smh2020Splines, end, year, [](double y, const DeltaTSpline& s) { return y < s.year0; });
    row = row == smh2020Splines ? row : row - 1;
    const double span = row->year1 - row->year0, t = (year - row->year0) / span;
    *rate = (row->a1 + t * (2.0 * row->a2 + t * 3.0 * row->a3)) / span;
    return row->a0 + t * (row->a1 + t * (row->a2 + t * row->a3));
}

// SMH2020's long-term parabola at the decimal year y in seconds; its rate in seconds a year in
// *rate when that is not null.
double parabolaAt(double year, double* rate) {
    const double u = (year - kSmh2020ParabolaEpoch) / 100.0;
    if (rate != nullptr) *rate = 2.0 * kSmh2020ParabolaCoefficient * u / 100.0;
    return kSmh2020ParabolaOffset + kSmh2020ParabolaCoefficient * u * u;
}

// Morrison and Stephenson (2004): the uncertainty of Delta T, about 0.8 u^2 s with u in centuries
// from 1820.
double historicalError(double year) {
    const double u = (year - 1820.0) / 100.0;
    return 0.8 * u * u;
}

// The long-range Delta T at the decimal year y, joined at `joinYear` to the value `value` (s) and
// rate `rate` (s a year) of the curve it continues; `direction` is +1 after the join, -1 before
// it.  It is the parabola moved by the difference at the join, plus a term whose rate falls from
// the difference of the rates there to nothing over kLongRangeJoinYears as (1 - tau)^2, so that the
// value, the rate and, at the end of the bend, the curvature meet.
double longRange(double year, double joinYear, double value, double rate, double direction) {
    double parabolaRate = 0.0;
    const double shift = value - parabolaAt(joinYear, &parabolaRate);
    const double rateDifference = rate - parabolaRate;
    const double tau = std::min(direction * (year - joinYear) / kLongRangeJoinYears, 1.0);
    const double bend = 1.0 - (1.0 - tau) * (1.0 - tau) * (1.0 - tau);
    return parabolaAt(year, nullptr) + shift + direction * rateDifference * kLongRangeJoinYears * bend / 3.0;
}

// Delta T from the series' last day to the leap-second list's expiry, at the UTC date mjd: from
// UT1 - UTC carried forward, kept within 0.9 s.  *rate (s a year) and *error (s) as for the rest.
double extrapolatedDeltaT(double mjd, double* rate, double* error) {
    const double ut1MinusTai = extrapolatedUt1MinusTai(kLastDay, mjd, error);
    double seasonalRate = 0.0;
    ut2MinusUt1(mjd, &seasonalRate);
    *rate = -(ut2Rate(kIersDays - 1) - seasonalRate) * kJulianYear;
    double tai = 0.0;
    taiMinusUtc(std::floor(mjd), mjd - std::floor(mjd), tai);
    double ut1MinusUtc = ut1MinusTai + tai;
    if (std::fabs(ut1MinusUtc) > kMaxUt1MinusUtc) {
        ut1MinusUtc = std::copysign(kMaxUt1MinusUtc, ut1MinusUtc);
        *rate = 0.0;
    }
    *error = std::min(*error, kMaxUt1MinusUtc + std::fabs(ut1MinusUtc));
    return kTtMinusTai + tai - ut1MinusUtc;
}

// Delta T in seconds over the series at the UTC date mjd (inside it); its rate in seconds a year
// in *rate, and the series' formal error of UT1 at the date (s) in *error.
double seriesDeltaT(double mjd, double* rate, double* error) {
    const Window at = windowAt(mjd);
    double w[4], dw[4];
    lagrangeWeights(at.p, w);
    lagrangeSlopes(at.p, dw);
    *rate = -interpolate(at, dw, nodeUt1MinusTai) * kJulianYear;
    const int row = std::min(static_cast<int>(std::floor(mjd)) - kIersFirstDay, kIersDays - 2);
    *error = std::max(iersRows[row].ut1Error, iersRows[row + 1].ut1Error) * kTenthMicrosecond;
    return kTtMinusTai - interpolate(at, w, nodeUt1MinusTai);
}

// Delta T over the splines at the decimal year y (-720 up to the series), with the difference from
// the series at its first day added over the ten years before it: a cubic that starts from nothing
// and ends at the differences in value and rate.  *added gets the size of the correction.
double splineDeltaT(double year, double* added) {
    double rate = 0.0;
    const double value = splineAt(year, &rate);
    const double startYear = yearOf(ttOf0hUtc(kIersFirstDay));
    const double tau = (year - (startYear - kSeriesJoinYears)) / kSeriesJoinYears;
    *added = 0.0;
    if (tau <= 0.0) return value;
    double seriesRate = 0.0, seriesError = 0.0, splineRate = 0.0;
    const double jump = seriesDeltaT(kIersFirstDay, &seriesRate, &seriesError) - splineAt(startYear, &splineRate);
    const double rateJump = seriesRate - splineRate;
    *added = jump * tau * tau * (3.0 - 2.0 * tau) + rateJump * kSeriesJoinYears * tau * tau * (tau - 1.0);
    return value + *added;
}

}  // namespace

bool iersSeries(double mjdUtc, EarthOrientationValues& v) {
    if (!(mjdUtc >= kIersFirstDay && mjdUtc <= kLastDay)) return false;
    const Window at = windowAt(mjdUtc);
    double w[4];
    lagrangeWeights(at.p, w);
    const double day = std::floor(mjdUtc);
    double tai = 0.0;
    if (!taiMinusUtc(day, mjdUtc - day, tai)) return false;
    v.ut1MinusTai = interpolate(at, w, nodeUt1MinusTai);
    v.ut1MinusUtc = v.ut1MinusTai + tai;
    v.x = interpolate(at, w, [](int i) { return iersRows[i].x * kMicroArcsecond; });
    v.y = interpolate(at, w, [](int i) { return iersRows[i].y * kMicroArcsecond; });
    v.dX = interpolate(at, w, [](int i) { return iersRows[i].dX * kMicroArcsecond; });
    v.dY = interpolate(at, w, [](int i) { return iersRows[i].dY * kMicroArcsecond; });
    const int row = std::min(static_cast<int>(day) - kIersFirstDay, kIersDays - 2);
    v.ut1Error = std::max(iersRows[row].ut1Error, iersRows[row + 1].ut1Error) * kTenthMicrosecond;
    return true;
}

double extrapolatedUt1MinusTai(double endDay, double mjdUtc, double* error) {
    if (!std::isfinite(mjdUtc) || !(endDay >= kIersFirstDay + 365 && endDay <= kLastDay) ||
        endDay != std::floor(endDay))
        return kNaN;
    const int end = static_cast<int>(endDay) - kIersFirstDay;
    const double days = mjdUtc - endDay;
    if (error != nullptr)
        *error = kUt1ExtrapolationErrorScale * std::pow(std::fmax(days, 0.0), kUt1ExtrapolationErrorPower);
    // Drawn as UT2 (smooth) and turned back into UT1.
    return nodeUt1MinusTai(end) + ut2MinusUt1(endDay, nullptr) + ut2Rate(end) * days - ut2MinusUt1(mjdUtc, nullptr);
}

double smh2020DeltaT(double year) {
    if (!std::isfinite(year)) return kNaN;
    if (year < smh2020Splines[0].year0 || year >= smh2020Splines[kSmh2020Rows - 1].year1)
        return parabolaAt(year, nullptr);
    double rate = 0.0;
    return splineAt(year, &rate);
}

double modernDeltaT(double jdTt, DeltaTSource* source) {
    if (!std::isfinite(jdTt)) return kNaN;
    DeltaTSource found{DeltaTKind::Series, 0.0};
    double deltaT = 0.0, rate = 0.0;
    const double year = yearOf(jdTt);
    const double expiryTt = ttOf0hUtc(kLeapSecondListExpiry);
    if (jdTt > expiryTt) {
        double error = 0.0;
        const double joinValue = extrapolatedDeltaT(kLeapSecondListExpiry, &rate, &error);
        deltaT = longRange(year, yearOf(expiryTt), joinValue, rate, 1.0);
        // The rate of the coming decades is unknown: the extrapolation's law of error, carried on
        // (some 30 s by 2100), is the larger there.
        const double days = (jdTt - kMjdZero) - kLastDay;
        const double carried = kUt1ExtrapolationErrorScale * std::pow(days, kUt1ExtrapolationErrorPower);
        found = {DeltaTKind::LongRange, std::fmax(error, std::fmax(carried, historicalError(year)))};
    } else if (jdTt >= ttOf0hUtc(kIersFirstDay)) {
        // Which side of the series' last day is decided in TT, where a date is given; its UTC may
        // round to either side of that 0h.
        const bool inSeries = jdTt <= ttOf0hUtc(kLastDay);
        double utc1 = 0.0, utc2 = 0.0;
        if (taiToUtc(jdTt, -kTtMinusTai / kDay, utc1, utc2)) return kNaN;
        const double mjd = (utc1 - kMjdZero) + utc2;
        if (inSeries) {
            deltaT = seriesDeltaT(std::min(std::max(mjd, static_cast<double>(kIersFirstDay)),
                                           static_cast<double>(kLastDay)),
                                  &rate, &found.expectedError);
        } else {
            deltaT = extrapolatedDeltaT(std::max(mjd, static_cast<double>(kLastDay)), &rate, &found.expectedError);
            found.kind = DeltaTKind::Extrapolated;
        }
    } else if (year >= smh2020Splines[0].year0) {
        double added = 0.0;
        deltaT = splineDeltaT(year, &added);
        found = {DeltaTKind::Splines, historicalError(year) + std::fabs(added)};
    } else {
        const DeltaTSpline& first = smh2020Splines[0];
        deltaT = longRange(year, first.year0, first.a0, first.a1 / (first.year1 - first.year0), -1.0);
        found = {DeltaTKind::LongRange, historicalError(year)};
    }
    if (source != nullptr) *source = found;
    return deltaT;
}

double modernDeltaTAtUt1(double jdUt1, DeltaTSource* source) {
    if (!std::isfinite(jdUt1)) return kNaN;
    // Delta T changes by less than 1e-5 s a second even in the far past: each pass gains five
    // digits or more, and four reach the last.
    double deltaT = modernDeltaT(jdUt1, nullptr);
    for (int pass = 0; pass < 4; ++pass) deltaT = modernDeltaT(jdUt1 + deltaT / kDay, source);
    return deltaT;
}

}  // namespace qarn
