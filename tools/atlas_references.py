"""The references of the accuracy atlas that do not come through the qarn package: ERFA's
nutations, precession-nutation matrices and sidereal times and the Swiss Ephemeris's
planetary-moon files (Debian's liberfa1, libswe2.0 and swe-sat-data, called through ctypes), and
the source files of the data sets.

These are the peers the C++ tests compare with (tests/test_nutation.cpp,
tests/test_iau2000a_nutation.cpp, tests/test_iau2006.cpp, tests/swe_satellites.h,
tests/test_planet.cpp, tests/test_jupiter_faint.cpp); each function here makes the same calls or
reads the same files as the test it serves.
"""
import ctypes
import ctypes.util
import gzip
import os
import re

import numpy as np

SWISS_EPHEMERIS_FOLDER = "/usr/share/libswe/ephe"

# Swiss Ephemeris flags of tests/swe_satellites.h: Swiss Ephemeris files, heliocentric, J2000,
# equatorial, rectangular, geometric, with speeds, no nutation.
_SEFLG_SWIEPH, _SEFLG_HELCTR, _SEFLG_TRUEPOS, _SEFLG_J2000, _SEFLG_NONUT = 2, 8, 16, 32, 64
_SEFLG_SPEED, _SEFLG_EQUATORIAL, _SEFLG_XYZ, _SEFLG_CENTER_BODY = 256, 2048, 4096, 1 << 20
STATE_FLAGS = (_SEFLG_SWIEPH | _SEFLG_HELCTR | _SEFLG_J2000 | _SEFLG_EQUATORIAL | _SEFLG_XYZ | _SEFLG_TRUEPOS
               | _SEFLG_SPEED | _SEFLG_NONUT)
SE_PLMOON_OFFSET = 9000
SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS = 4, 5, 6, 7


class ReferenceMissing(RuntimeError):
    """A peer library or a reference file is not installed."""


def _load(names, what, packages):
    for name in names:
        if not name:
            continue
        try:
            return ctypes.CDLL(name)
        except OSError:
            pass
    raise ReferenceMissing("%s not found (tried %s): apt-get install %s" % (what, ", ".join(n for n in names if n),
                                                                            packages))


class Erfa:
    """ERFA's Earth orientation (Debian's liberfa1): the IAU 1980, IAU 2000A and IAU 2006
    nutations, the IAU 2006/2000A bias-precession-nutation matrix, the Earth rotation angle and
    the sidereal times.  Dates are Julian dates in two parts, each an array (or a number for
    all); the second part may be omitted (zero)."""

    def __init__(self):
        self.lib = _load(["liberfa.so.1", ctypes.util.find_library("erfa")], "ERFA (liberfa.so.1)", "liberfa1")
        d, p = ctypes.c_double, ctypes.POINTER(ctypes.c_double)
        prototypes = {
            "eraNut80": ([d, d, p, p], None), "eraNut00a": ([d, d, p, p], None), "eraNut06a": ([d, d, p, p], None),
            "eraPnm06a": ([d, d, p], None), "eraObl06": ([d, d], d), "eraEe00": ([d, d, d, d], d),
            "eraEe06a": ([d, d], d), "eraEra00": ([d, d], d), "eraGmst06": ([d, d, d, d], d),
        }
        for name, (arguments, result) in prototypes.items():
            function = getattr(self.lib, name)
            function.argtypes, function.restype = arguments, result

    @staticmethod
    def _parts(jd, jd2):
        jd = np.atleast_1d(np.asarray(jd, dtype=float))
        return jd, np.broadcast_to(np.asarray(0.0 if jd2 is None else jd2, dtype=float), jd.shape)

    def _nutation(self, function, jd, jd2):
        jd, jd2 = self._parts(jd, jd2)
        dpsi, deps = ctypes.c_double(), ctypes.c_double()
        out = np.empty((len(jd), 2))
        for k, (day, part) in enumerate(zip(jd, jd2)):
            function(float(day), float(part), ctypes.byref(dpsi), ctypes.byref(deps))
            out[k] = dpsi.value, deps.value
        return out

    def nut80(self, jd, jd2=None):
        """(n, 2): dpsi, deps (rad) of the IAU 1980 nutation at the Julian dates (TT)."""
        return self._nutation(self.lib.eraNut80, jd, jd2)

    def nut00a(self, jd, jd2=None):
        """(n, 2): dpsi, deps (rad) of the IAU 2000A nutation at the Julian dates (TT)."""
        return self._nutation(self.lib.eraNut00a, jd, jd2)

    def nut06a(self, jd, jd2=None):
        """(n, 2): dpsi, deps (rad) of the IAU 2000A nutation in its IAU 2006 form (eraNut06a)."""
        return self._nutation(self.lib.eraNut06a, jd, jd2)

    def pnm06a(self, jd, jd2=None):
        """(n, 3, 3): the IAU 2006/2000A bias-precession-nutation matrix, GCRS to the true
        equator and equinox of date (eraPnm06a), at the Julian dates (TT)."""
        jd, jd2 = self._parts(jd, jd2)
        m = (ctypes.c_double * 9)()
        out = np.empty((len(jd), 3, 3))
        for k, (day, part) in enumerate(zip(jd, jd2)):
            self.lib.eraPnm06a(float(day), float(part), m)
            out[k] = np.frombuffer(m).reshape(3, 3)
        return out

    def era00(self, ut1, ut2=None):
        """(n,): the Earth rotation angle (rad) at the UT1 dates (eraEra00)."""
        ut1, ut2 = self._parts(ut1, ut2)
        return np.array([self.lib.eraEra00(float(a), float(b)) for a, b in zip(ut1, ut2)])

    def gmst06(self, ut1, ut2, tt1, tt2):
        """(n,): Greenwich mean sidereal time, IAU 2006 (eraGmst06), at the UT1 and TT dates."""
        ut1, ut2 = self._parts(ut1, ut2)
        tt1, tt2 = self._parts(tt1, tt2)
        return np.array([self.lib.eraGmst06(float(a), float(b), float(c), float(e))
                         for a, b, c, e in zip(ut1, ut2, tt1, tt2)])

    def ee_equinox_based(self, tt1, tt2=None):
        """(n,): the equation of the equinoxes, equinox based, as tests/test_iau2006.cpp builds
        it: eraEe00 given eraObl06 and the dpsi of eraNut06a (dpsi cos eps_A plus the
        complementary terms of eraEect00)."""
        tt1, tt2 = self._parts(tt1, tt2)
        dpsi, deps = ctypes.c_double(), ctypes.c_double()
        out = np.empty(len(tt1))
        for k, (a, b) in enumerate(zip(tt1, tt2)):
            a, b = float(a), float(b)
            self.lib.eraNut06a(a, b, ctypes.byref(dpsi), ctypes.byref(deps))
            out[k] = self.lib.eraEe00(a, b, self.lib.eraObl06(a, b), dpsi.value)
        return out

    def ee06a(self, tt1, tt2=None):
        """(n,): ERFA's eraEe06a, the equation of the equinoxes that makes eraGmst06 into the
        CIO-based eraGst06a (the equation of the origins through the series s06)."""
        tt1, tt2 = self._parts(tt1, tt2)
        return np.array([self.lib.eraEe06a(float(a), float(b)) for a, b in zip(tt1, tt2)])


class SwissEphemeris:
    """JPL's planetary-moon ephemerides of Debian's swe-sat-data read through the Swiss Ephemeris
    (libswe2.0), as tests/swe_satellites.h reads them."""

    def __init__(self, folder=SWISS_EPHEMERIS_FOLDER):
        self.lib = _load(["libswe.so.2", ctypes.util.find_library("swe")], "the Swiss Ephemeris (libswe.so.2)",
                         "libswe2.0 swe-sat-data")
        if not os.path.isdir(os.path.join(folder, "sat")):
            raise ReferenceMissing("no planetary-moon files in %s/sat: apt-get install swe-sat-data" % folder)
        self.lib.swe_set_ephe_path.argtypes = [ctypes.c_char_p]
        self.lib.swe_set_ephe_path.restype = None
        self.lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32, ctypes.POINTER(ctypes.c_double),
                                      ctypes.c_char_p]
        self.lib.swe_calc.restype = ctypes.c_int32
        self.lib.swe_set_ephe_path(folder.encode())
        self._a, self._b = (ctypes.c_double * 6)(), (ctypes.c_double * 6)()
        self._message = ctypes.create_string_buffer(256)

    @staticmethod
    def moon_number(planet, moon):
        """The Swiss Ephemeris number of a moon: 9000 + 100 planet + moon (Uranus: Ariel 1, Umbriel 2,
        Titania 3, Oberon 4, Miranda 5)."""
        return SE_PLMOON_OFFSET + 100 * planet + moon

    def _fail(self, what, jd):
        text = self._message.value.decode("latin-1", "replace").strip()
        raise ReferenceMissing("Swiss Ephemeris: no %s at JD %.2f (%s)" % (what, jd, text))

    def moon_states(self, moon, planet, jd):
        """(n, 6): the moon minus the centre of its planet (AU, AU/day, mean equator and equinox of
        J2000) at the Julian dates (TDB): both heliocentric geometric states, differenced."""
        call, a, b, message = self.lib.swe_calc, self._a, self._b, self._message
        out = np.empty((len(jd), 6))
        for k, day in enumerate(jd):
            day = float(day)
            if call(day, moon, STATE_FLAGS, a, message) < 0:
                self._fail("moon %d" % moon, day)
            if call(day, planet, STATE_FLAGS | _SEFLG_CENTER_BODY, b, message) < 0:
                self._fail("centre of planet %d" % planet, day)
            out[k] = np.frombuffer(a) - np.frombuffer(b)
        return out

    def centre_offsets(self, planet, jd):
        """(n, 6): the centre of a planet minus its system's barycentre (AU, AU/day) at the Julian
        dates, from the planet-centre file (sepm9599.se1 for Jupiter)."""
        call, a, b, message = self.lib.swe_calc, self._a, self._b, self._message
        out = np.empty((len(jd), 6))
        for k, day in enumerate(jd):
            day = float(day)
            done = call(day, planet, STATE_FLAGS | _SEFLG_CENTER_BODY, a, message)
            if done < 0 or not done & _SEFLG_CENTER_BODY or call(day, planet, STATE_FLAGS, b, message) < 0:
                self._fail("centre of planet %d (swe-sat-data sepm%d99.se1)" % (planet, 90 + planet), day)
            out[k] = np.frombuffer(a) - np.frombuffer(b)
        return out


def de405_span(constants):
    """(first, last) valid Julian dates of a JPL file, from its Constants report."""
    first = re.search(r"First valid JED in file\s+([0-9.]+)", constants)
    last = re.search(r"Final valid JED in file\s+([0-9.]+)", constants)
    if not first or not last:
        raise ValueError("the JPL Constants report names no valid span")
    return float(first.group(1)), float(last.group(1))


def de405_constant(constants, name):
    """A named constant of a JPL file's Constants report (e.g. AU in km)."""
    found = re.search(r"(?:^|\s)%s\s+([-+0-9.Ee]+)" % re.escape(name), constants)
    if not found:
        raise ValueError("the JPL Constants report has no constant %s" % name)
    return float(found.group(1))


def _rows(path, stride, skip_header):
    """The numeric rows of a gzip text file, every `stride`-th data row from the first."""
    rows = []
    with gzip.open(path, "rt") as text:
        n = 0
        for line in text:
            if skip_header and (line.startswith("#") or not line.strip()):
                continue
            if n % stride == 0:
                rows.append([float(word) for word in line.split()])
            n += 1
    return np.array(rows)


def minor_planet_source(data_dir, stride=1):
    """The daily source of the minor-planet tables (minor-planets/minor_planets_daily.txt.gz):
    (jd (n,), positions (n, 4, 3)) for Ceres, Pallas, Juno and Vesta, heliocentric, AU, J2000
    mean equator; every `stride`-th day."""
    path = os.path.join(data_dir, "minor-planets", "minor_planets_daily.txt.gz")
    if not os.path.isfile(path):
        raise ReferenceMissing("missing " + path)
    rows = _rows(path, stride, True)
    return rows[:, 0], rows[:, 1:13].reshape(-1, 4, 3)


def faint_satellite_source(data_dir, name, stride=1):
    """The source of a faint satellite of Jupiter (jupiter-faint/<name>_0.5d.txt.gz, relative to
    the Jupiter-system barycentre): (jd (n,), states (n, 6)); every `stride`-th row."""
    path = os.path.join(data_dir, "jupiter-faint", name + "_0.5d.txt.gz")
    if not os.path.isfile(path):
        raise ReferenceMissing("missing " + path)
    rows = _rows(path, stride, True)
    return rows[:, 0], rows[:, 1:7]
