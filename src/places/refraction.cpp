// Atmospheric refraction: Green's A tan z + B tan^3 z above 15 degrees, Bennett's formula near
// the horizon, a smooth levelling-off below it.
//
// The constants A and B follow the published description of SOFA's refco:
// - the saturation vapour pressure of water, Gill (1982, Atmosphere-Ocean Dynamics, eqs.
//   A4.5-A4.7), and the water-vapour pressure from it and the relative humidity, Crane (1976,
//   eq. 2.5.5);
// - the refractivity n - 1 of Rueger (2002, "Refractive index formulae for radio waves", FIG
//   XXII Congress) in the radio, and in the optical his phase refractivity (the IAG's of 1999),
//   287.6155 + 1.62887/lambda^2 + 0.01360/lambda^4 (x 1e-6) at 273.15 K and 1013.25 hPa, less
//   11.27e-6 of the water-vapour pressure over the temperature: the coefficients below are these
//   times 273.15/1013.25, the refractivity being proportional to the pressures over the
//   temperature;
// - beta, the atmosphere's scale height over the observer's geocentric distance, after Stone
//   (1996, PASP 108, 1051, eq. 9), with a humidity term in the radio;
// - A = (n - 1)(1 - beta), B = -(n - 1)(beta - (n - 1)/2) (Green 1987, eq. 4.31).
// Bennett (1982, Journal of Navigation 35, 255): R = cot(h + 7.31/(h + 4.4)) arcminutes, h the
// observed altitude in degrees.
#include "places/refraction.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "core/errors.h"

namespace qarn {
namespace {

// Where the models meet (observed altitudes, rad): Green's model alone from kGreenFrom up,
// Bennett's alone from kFloor to kBennettTo, a blend between; below kFloor Bennett's formula,
// which would turn back at -1.7 degrees, levels off over kLevelling.
constexpr double kGreenFrom = 15.0 * kDegree;
constexpr double kBennettTo = 5.0 * kDegree;
constexpr double kFloor = -1.0 * kDegree;
constexpr double kLevelling = 1.0 * kDegree;

// The wavelength (um) beyond which the radio refractivity is taken.
constexpr double kRadioFrom = 100.0;

// Refuse a value outside [low, high] (or not finite), naming it with its unit.
bool outside(const char* what, double value, double low, double high, const char* unit) {
    if (std::isfinite(value) && value >= low && value <= high) return false;
    char message[200];
    std::snprintf(message, sizeof message, "refraction: %s %.17g %s outside %g .. %g %s", what, value, unit, low,
                  high, unit);
    return reportFailure(message);
}

// Green's model at an observed altitude, with its slope d R / d h.
double green(double a, double b, double h, double& slope) {
    const double t = std::cos(h) / std::sin(h);  // tan z
    slope = -(a + 3.0 * b * t * t) * (1.0 + t * t);
    return (a + b * t * t) * t;
}

// Bennett's formula at an observed altitude (h >= kFloor), scaled, with its slope.
double bennett(double scale, double h, double& slope) {
    const double hd = h / kDegree;
    const double u = (hd + 7.31 / (hd + 4.4)) * kDegree;
    const double s = std::sin(u);
    const double arcminute = kDegree / 60.0;
    slope = -scale * arcminute * (1.0 - 7.31 / ((hd + 4.4) * (hd + 4.4))) / (s * s);
    return scale * arcminute * std::cos(u) / s;
}

}  // namespace

void refractionConstants(double temperature, double pressure, double humidity, double wavelength, double& a,
                         double& b) {
    const double t = temperature;
    const double kelvin = t + 273.15;
    // Water vapour: Gill's saturation pressure (with his pressure factor), then Crane's partial
    // pressure, which cannot pass the whole pressure (water boiling at the site).
    double pw = 0.0;
    if (pressure > 0.0) {
        const double ps = std::pow(10.0, (0.7859 + 0.03477 * t) / (1.0 + 0.00412 * t)) *
                          (1.0 + pressure * (4.5e-6 + 6e-10 * t * t));
        const double denominator = 1.0 - (1.0 - humidity) * ps / pressure;
        pw = denominator > 0.0 ? std::fmin(humidity * ps / denominator, pressure) : pressure;
    }
    const bool optical = wavelength <= kRadioFrom;
    double gamma;  // n - 1
    if (optical) {
        const double w2 = wavelength * wavelength;
        gamma = ((77.53484e-6 + (4.39108e-7 + 3.666e-9 / w2) / w2) * pressure - 11.2684e-6 * pw) / kelvin;
    } else {
        gamma = (77.6890e-6 * pressure - (6.3938e-6 - 0.375463 / kelvin) * pw) / kelvin;
    }
    double beta = 4.4474e-6 * kelvin;
    if (!optical) beta -= 0.0074 * pw * beta;
    a = gamma * (1.0 - beta);
    b = -gamma * (beta - 0.5 * gamma);
}

bool makeRefraction(double temperature, double pressure, double humidity, double wavelength, Refraction& refraction) {
    if (outside("temperature", temperature, -150.0, 200.0, "C") || outside("pressure", pressure, 0.0, 2000.0, "hPa") ||
        outside("relative humidity", humidity, 0.0, 1.0, "") || outside("wavelength", wavelength, 0.1, 1e6, "um"))
        return true;
    double standardA, standardB;
    refractionConstants(10.0, 1010.0, 0.0, 0.574, standardA, standardB);
    refractionConstants(temperature, pressure, humidity, wavelength, refraction.a, refraction.b);
    refraction.lowScale = refraction.a / standardA;
    return false;
}

double refractionAtObserved(const Refraction& refraction, double observedAltitude, double* slope) {
    const double h = observedAltitude;
    double r, dr;
    if (h >= kGreenFrom) {
        r = green(refraction.a, refraction.b, h, dr);
    } else if (h >= kBennettTo) {
        // A smoothstep weight, flat at both ends: value and slope join both models.
        const double span = kGreenFrom - kBennettTo;
        const double x = (h - kBennettTo) / span;
        const double w = x * x * (3.0 - 2.0 * x), dw = 6.0 * x * (1.0 - x) / span;
        double dg, db;
        const double g = green(refraction.a, refraction.b, h, dg);
        const double n = bennett(refraction.lowScale, h, db);
        r = n + w * (g - n);
        dr = db + w * (dg - db) + dw * (g - n);
    } else if (h >= kFloor) {
        r = bennett(refraction.lowScale, h, dr);
    } else {
        // Below the floor: R_f + s k (1 - exp(-(floor - h)/k)), which leaves the floor with
        // Bennett's slope -s and tends to R_f + s k.
        double df;
        const double f = bennett(refraction.lowScale, kFloor, df);
        const double e = std::exp(-(kFloor - h) / kLevelling);
        r = f - df * kLevelling * (1.0 - e);
        dr = df * e;
    }
    if (slope != nullptr) *slope = dr;
    return r;
}

double geometricAltitude(const Refraction& refraction, double observedAltitude) {
    return observedAltitude - refractionAtObserved(refraction, observedAltitude);
}

double observedAltitude(const Refraction& refraction, double geometricAltitude) {
    // f(h) = h - R(h) - geometric rises with h at a rate 1 - R'(h) >= 1; its root lies between
    // the geometric altitude (f = -R <= 0) and that altitude lifted by its own refraction (f >= 0,
    // R falling with the altitude).
    if (!std::isfinite(geometricAltitude)) return geometricAltitude;
    double low = geometricAltitude;
    double high = geometricAltitude + refractionAtObserved(refraction, geometricAltitude);
    double h = high;
    for (int i = 0; i < 100 && high - low > 0.0; ++i) {
        double slope;
        const double f = h - refractionAtObserved(refraction, h, &slope) - geometricAltitude;
        if (f > 0.0) high = h;
        else if (f < 0.0) low = h;
        else break;
        const double step = f / (1.0 - slope);
        if (std::fabs(step) < 1e-14) return h - step;
        // Newton's step while it stays well inside the bracket; else halve the bracket (steep,
        // curved refraction near the horizon in dense air could make Newton's steps bounce).
        const double next = h - step;
        h = next > low && next < high && std::fabs(step) < 0.5 * (high - low) ? next : 0.5 * (low + high);
    }
    return h;
}

}  // namespace qarn
