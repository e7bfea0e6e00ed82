// The osculating orbit of the Moon from the spherical coordinates of the lunar theory and
// their rates, through the eccentricity vector and the eccentric longitude, so that no step
// divides by the eccentricity or by the sine of the inclination.
#include <cmath>

#include "planets/lunar_theory.h"

namespace qarn {
namespace {

// The gravitational parameter of the Earth plus the Moon, km^3 per Julian century squared
// (the rates of the lunar theory are per century).
const double kEarthMoonMu = 4.0184172e24;

// An angle in (0, 2pi]: a value that is not above 0 gets 2pi added.
double aboveZero(double angle) { return angle > 0.0 ? angle : angle + kTwoPi; }

// The remainder of an angle by 2pi, moved up by 2pi when the angle was not above 0.
double remainderAboveZero(double angle) {
    const double r = std::fmod(angle, kTwoPi);
    return angle > 0.0 ? r : r + kTwoPi;
}

}  // namespace

void moonOrbitElements(double jd, double* elements) {
    const double T = (jd - 2451545.0) / kDaysPerCentury;
    double spherical[6];
    evaluateLunarTheory(spherical, true, T);
    const double V = spherical[0], U = spherical[1], r = spherical[2];
    const double Vrate = spherical[3], Urate = spherical[4], rRate = spherical[5];
    const double sinV = std::sin(V), cosV = std::cos(V), sinU = std::sin(U), cosU = std::cos(U);

    // The angular velocity of the Moon's direction; its size n gives the angular momentum r^2 n.
    const double wx = sinV * Urate - sinU * cosU * cosV * Vrate;
    const double wy = -(cosV * Urate + sinU * cosU * sinV * Vrate);
    const double wz = cosU * cosU * Vrate;
    const double n = std::sqrt(wx * wx + wy * wy + wz * wz);

    // Vis-viva.
    const double a = 1.0 / (2.0 / r - ((r * n) * (r * n) + rRate * rRate) / kEarthMoonMu);

    // The orbital plane through the half-angle vector (sin(i/2) cos node, sin(i/2) sin node).
    const double d = std::sqrt(2.0 * n * (n + wz));
    const double p = -wy / d, q = wx / d;
    const double sinHalfI = std::sqrt(p * p + q * q);
    const double cosHalfI = std::sqrt(1.0 - sinHalfI * sinHalfI);
    const double inclination = 2.0 * std::asin(sinHalfI);
    const double node = aboveZero(std::atan2(q, p));

    // The cosine and sine of the true longitude in the orbit.
    const double X = cosU * cosV - q * sinU / cosHalfI;
    const double Y = cosU * sinV + p * sinU / cosHalfI;

    // The eccentricity vector (e cos nu, e sin nu) along and across the radius, turned to
    // k = e cos(perigee longitude), h = e sin(perigee longitude).
    const double eCosNu = r * r * r * n * n / kEarthMoonMu - 1.0;
    const double eSinNu = rRate * r * r * n / kEarthMoonMu;
    const double k = eCosNu * X + eSinNu * Y;
    const double h = eCosNu * Y - eSinNu * X;
    const double e = std::sqrt(h * h + k * k);
    const double perigee = aboveZero(std::atan2(h, k));
    const double argument = remainderAboveZero(perigee - node);

    // The eccentric longitude, then Kepler's equation in longitudes.
    const double beta = std::sqrt(1.0 - e * e);
    const double rho = r / a;
    const double cosF = k + rho * (X - h * eSinNu / (beta * (1.0 + beta)));
    const double sinF = h + rho * (Y + k * eSinNu / (beta * (1.0 + beta)));
    const double F = std::atan2(sinF, cosF);
    const double meanLongitude = remainderAboveZero(F - (k * sinF - h * cosF));

    elements[0] = a;
    elements[1] = e;
    elements[2] = inclination;
    elements[3] = node;
    elements[4] = argument;
    elements[5] = perigee;
    elements[6] = meanLongitude;
}

}  // namespace qarn
