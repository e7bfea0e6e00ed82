// Atmospheric refraction: the angle by which the air lifts a direction, from the conditions at
// the observer.
//
// Above 15 degrees it is the classical model R = A tan z + B tan^3 z (Green 1987, Spherical
// Astronomy, eq. 4.31), z the observed zenith distance, with A and B from the refractivity of
// the air (Rueger 2002, optical and radio) and the atmosphere's scale height (Stone 1996), as
// SOFA and ERFA (refco) describe them: good to about 1" there.  Near the horizon that model
// grows without bound, so below 15 degrees it blends into Bennett's formula (1982; good to
// 0.07' from the zenith to the horizon), scaled by the conditions' A; a degree below the
// horizon that formula in turn levels off smoothly.  The whole is continuous in value and
// slope, and the refraction grows steadily from the zenith down, so that the observed and the
// geometric altitudes map one onto the other.
//
// Units: altitudes and refraction in radians; temperature in degrees Celsius, pressure in hPa,
// relative humidity 0 .. 1, wavelength in micrometres (up to 100 um the optical/infrared
// refractivity, beyond it the radio one).
#ifndef QARN_PLACES_REFRACTION_H
#define QARN_PLACES_REFRACTION_H

namespace qarn {

// The refraction of one set of conditions.
struct Refraction {
    double a, b;       // A and B of A tan z + B tan^3 z (rad)
    double lowScale;   // Bennett's formula's factor: A over A of its standard air (10 C, 1010 hPa, dry, 0.574 um)
};

// The A and B of the conditions, without checks.
void refractionConstants(double temperature, double pressure, double humidity, double wavelength, double& a,
                         double& b);

// Prepare the refraction of temperature (-150 .. 200 C), pressure (0 .. 2000 hPa; 0 is no air),
// relative humidity (0 .. 1) and wavelength (0.1 .. 1e6 um).  Returns true on failure (a value
// outside its range or not finite), with the reason in qarn_error, refraction untouched.
bool makeRefraction(double temperature, double pressure, double humidity, double wavelength, Refraction& refraction);

// The refraction (rad, >= 0) at an observed altitude (rad), and its rate with the altitude
// (<= 0) when slope is not null.
double refractionAtObserved(const Refraction& refraction, double observedAltitude, double* slope = nullptr);

// The geometric (vacuum) altitude of an observed one: observed - R(observed).
double geometricAltitude(const Refraction& refraction, double observedAltitude);

// The observed altitude of a geometric one, by Newton's iteration kept within the bracket
// [geometric, geometric + R(geometric)]: to 1e-14 rad.
double observedAltitude(const Refraction& refraction, double geometricAltitude);

}  // namespace qarn

#endif
