// The planetary-moon ephemerides of Debian's swe-sat-data (JPL satellite states, CC0), read
// through the Swiss Ephemeris library (libswe-dev) as an independent reference for the
// satellite theories.  Only the tests link it.
#ifndef QARN_TESTS_SWE_SATELLITES_H
#define QARN_TESTS_SWE_SATELLITES_H

#include <swephexp.h>

#include <string>

namespace swe_reference {

// Where Debian installs the moon files (ephe/sat/sepm*.se1).
const char kEphemerisFolder[] = "/usr/share/libswe/ephe";

// Swiss Ephemeris numbers of the moons: 9000 + 100 * planet + moon (9401 Phobos, 9501 Io,
// 9601 Mimas, 9701 Ariel, ...).  Note that its numbering of the moons of Uranus is Ariel 1,
// Umbriel 2, Titania 3, Oberon 4, Miranda 5.
inline int moonNumber(int planet, int moon) { return SE_PLMOON_OFFSET + 100 * planet + moon; }

// The state of a moon relative to the centre of its planet at a Julian date in dynamical
// time: x, y, z in AU and their rates in AU/day, mean equator and equinox of J2000.  Both are
// heliocentric true (geometric) positions, differenced.  Returns false, with the library's
// message in *error, when the date lies outside the moon's file or a file is missing.
// Heliocentric geometric states in the J2000 equator, rectangular, with speeds.
const int kStateFlags =
    SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_J2000 | SEFLG_EQUATORIAL | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_SPEED | SEFLG_NONUT;

inline void useMoonFiles() {
    static bool pathSet = false;
    if (!pathSet) {
        swe_set_ephe_path(const_cast<char*>(kEphemerisFolder));
        pathSet = true;
    }
}

inline bool moonState(double jd, int moon, int planet, double* state, std::string* error) {
    useMoonFiles();
    char message[AS_MAXCH] = "";
    double m[6], p[6];
    if (swe_calc(jd, moon, kStateFlags, m, message) < 0) {
        if (error) *error = message;
        return false;
    }
    if (swe_calc(jd, planet, kStateFlags | SEFLG_CENTER_BODY, p, message) < 0) {
        if (error) *error = message;
        return false;
    }
    for (int k = 0; k < 6; ++k) state[k] = m[k] - p[k];
    return true;
}

// The centre of a planet minus its system's barycentre (AU, AU/day; J2000 equator) at a Julian
// date in dynamical time, from the planet-centre file (sepm9599.se1 for Jupiter).  Both come
// from the same planetary ephemeris, so the difference is the file's offset alone.  False when
// the centre file is missing (the library then quietly drops the flag) or the date is outside.
inline bool planetCentreOffset(double jd, int planet, double* offset) {
    useMoonFiles();
    char message[AS_MAXCH] = "";
    double centre[6], barycentre[6];
    const int done = swe_calc(jd, planet, kStateFlags | SEFLG_CENTER_BODY, centre, message);
    if (done < 0 || !(done & SEFLG_CENTER_BODY) || swe_calc(jd, planet, kStateFlags, barycentre, message) < 0)
        return false;
    for (int k = 0; k < 6; ++k) offset[k] = centre[k] - barycentre[k];
    return true;
}

}  // namespace swe_reference

#endif
