"""The comparisons of the accuracy atlas: each theory of the library against the reference its
tests use, over the reference's span, made into plots (atlas_figures.Plot).

Every comparison follows its C++ test: the same reference, frame, centre, span and step (the
quick mode takes a few dates in the same span instead), and the test's limits drawn as dashed
lines.  The values are differences library minus reference.
"""
import math

import numpy as np

from atlas_figures import COLOURS, JD_J2000, Curve, Limit, Panel, Plot, years
from atlas_references import (SE_JUPITER, SE_MARS, SE_SATURN, SE_URANUS, SwissEphemeris, de405_constant, de405_span,
                              faint_satellite_source, minor_planet_source)

ARCSEC = math.pi / (180 * 3600)
MAS = ARCSEC / 1e3
UAS = ARCSEC / 1e6
KM_PER_AU = 149597870.7       # IAU 2012, for the satellite tests' differences
KM_PER_AU_ELP = 149597870.66  # the lunar theory's astronomical unit
QUICK_POINTS = 40             # dates per comparison in the quick mode

# Spans of the tests (Julian dates).
JD_1800, JD_2200 = 2378496.5, 2524593.5
JD_1900, JD_2100 = 2415020.5, 2488069.5

PLANET_TEST = "`PlanetAgainstDe405` (tests/test_planet_de405.cpp)"


class Context:
    """What every comparison needs: the qarn package, DE405, the peers, the data folder and the
    sampling (full or quick)."""

    def __init__(self, qarn, de405_path, data_dir, quick, erfa, swiss):
        self.qarn = qarn
        self.de405 = qarn.JplEphemeris(de405_path)
        constants = self.de405.constants()
        self.first, self.last = de405_span(constants)
        self.km_per_au = de405_constant(constants, "AU")
        self.data_dir = data_dir
        self.quick = quick
        self.erfa = erfa
        self.swiss = swiss

    def dates(self, first, last, step):
        """The test's grid first, first + step, ... up to last; in the quick mode a few dates
        spread over the same span."""
        if self.quick:
            return np.linspace(first, last, QUICK_POINTS)
        return first + step * np.arange(int(math.floor((last - first) / step + 1e-9)) + 1)

    def stride(self, rows):
        """Every how many rows of a source file to read: all (or `rows` apart) in the full run."""
        return max(1, rows // QUICK_POINTS) if self.quick else 1


# ---- Helpers ---------------------------------------------------------------------------------

def norm(v):
    return np.sqrt(np.sum(np.asarray(v)[..., :3] ** 2, axis=-1))


def angle(a, b):
    """Angle between the directions of the position parts of a and b (rad), row by row."""
    a, b = np.asarray(a)[..., :3], np.asarray(b)[..., :3]
    return np.arctan2(norm(np.cross(a, b)), np.sum(a * b, axis=-1))


def fit_rotation(a, b):
    """The small rotation w (rad) that best carries positions a onto b: b - a = w x a, least
    squares over the rows (as tests/small_rotation_fit.h)."""
    a, b = np.asarray(a)[:, :3], np.asarray(b)[:, :3]
    zero = np.zeros(len(a))
    # w x a = M w with M the matrix of -a x.
    m = np.stack([np.stack([zero, a[:, 2], -a[:, 1]], axis=1),
                  np.stack([-a[:, 2], zero, a[:, 0]], axis=1),
                  np.stack([a[:, 1], -a[:, 0], zero], axis=1)], axis=1)
    w, *_ = np.linalg.lstsq(m.reshape(-1, 3), (b - a).reshape(-1), rcond=None)
    return w


def rotate(w, state):
    """v + w x v for the position and the velocity of each state."""
    state = np.asarray(state)
    out = state.copy()
    out[:, :3] += np.cross(w, state[:, :3])
    if state.shape[1] == 6:
        out[:, 3:] += np.cross(w, state[:, 3:])
    return out


def span_text(first, last):
    """The years of a span of Julian dates, as "1979–2021"."""
    return "%d–%d" % (math.floor(years(first)), math.floor(years(last)))


def mas_text(w):
    return "%.1f mas" % (np.linalg.norm(w) / MAS)


# ---- The planets, the Sun and Pluto against DE405 ------------------------------------------

# key, name, Planet code, JPL target, limits of PlanetAgainstDe405 (AU: as returned, with the
# frame rotation taken out), seen from (the Earth, or the Sun for the Earth itself).
PLANETS = [
    ("mercury", "Mercury", 100, 1, None),
    ("venus", "Venus", 200, 2, None),
    ("earth", "the Earth", 300, 3, (2.0e-7, 7.0e-8)),
    ("emb", "the Earth-Moon barycentre", 302, 13, None),
    ("mars", "Mars", 400, 4, (3.5e-7, 2.0e-7)),
    ("jupiter", "Jupiter", 500, 5, (7.0e-6, 7.0e-6)),
    ("saturn", "Saturn", 600, 6, None),
    ("uranus", "Uranus", 700, 7, None),
    ("neptune", "Neptune", 800, 8, None),
]


def _planet_frame(ctx, jd):
    """The Earth from both, and the rotation from DE405's frame to VSOP87's fitted on it (as the
    test fits it, on the heliocentric positions over the span every 5 days)."""
    earth = ctx.qarn.planet(300, jd, scale="tdb")
    earth_de = ctx.de405.state("earth", "sun", jd, scale="tdb")
    return earth, earth_de, fit_rotation(earth_de, earth)


def planets(ctx):
    jd = ctx.dates(ctx.first, ctx.last, 5.0)
    au = ctx.km_per_au
    earth, earth_de, w = _planet_frame(ctx, jd)
    span = span_text(ctx.first, ctx.last)
    plots = []

    # The Sun: barycentric (VSOP87E) against DE405's Sun minus the solar-system barycentre.
    sun = ctx.qarn.planet("sun", jd, scale="tdb")
    sun_de = ctx.de405.state("sun", "ssb", jd, scale="tdb")
    difference = (sun - sun_de)[:, :3] * au
    plots.append(Plot(
        "planet_sun", "The Sun, barycentric: VSOP87E − DE405, %s" % span,
        [Panel("position difference", "km", [
            Curve("as returned", jd, norm(sun - sun_de) * au),
            Curve("DE405 turned onto FK5 J2000", jd, norm(sun - rotate(w, sun_de)) * au)],
            [Limit("test limit (both)", 1.2e-5 * au, "black")]),
         Panel("component", "km", [Curve(c, jd, difference[:, k], COLOURS[2 + k]) for k, c in enumerate("xyz")])],
        "The Sun's barycentric position from VSOP87E minus DE405's Sun relative to the solar-system barycentre, "
        "as a distance (as returned, and with DE405 turned onto FK5 J2000 by the %s rotation fitted on the Earth) "
        "and per equatorial component, against the limit of %s." % (mas_text(w), PLANET_TEST),
        grid=(2, 1), size=(8.0, 4.6)))

    for key, name, code, target, limits in PLANETS:
        theory = earth if code == 300 else ctx.qarn.planet(code, jd, scale="tdb")
        reference = earth_de if code == 300 else ctx.de405.state(target, "sun", jd, scale="tdb")
        turned = rotate(w, reference)
        km = Panel("position difference", "km", [
            Curve("as returned", jd, norm(theory - reference) * au),
            Curve("DE405 turned onto FK5 J2000", jd, norm(theory - turned) * au)])
        if key in ("earth", "emb"):
            seen, from_where = "seen from the Sun", "heliocentric directions"
            angles = [Curve("as returned", jd, angle(theory, reference) / ARCSEC),
                      Curve("DE405 turned onto FK5 J2000", jd, angle(theory, turned) / ARCSEC)]
        else:
            seen, from_where = "seen from the Earth", "geocentric directions (each source with its own Earth)"
            geo = ctx.de405.state(target, "earth", jd, scale="tdb")
            angles = [Curve("as returned", jd, angle(theory - earth, geo) / ARCSEC),
                      Curve("DE405 turned onto FK5 J2000", jd, angle(theory - earth, rotate(w, geo)) / ARCSEC)]
        if limits:
            km.limits = [Limit("test limit, as returned", limits[0] * au, COLOURS[0]),
                         Limit("test limit, DE405 turned", limits[1] * au, COLOURS[1])]
            against = "dashed: the limits of %s" % PLANET_TEST
        else:
            against = "no test holds a limit on this body"
        title = name[0].upper() + name[1:]
        plots.append(Plot(
            "planet_" + key, "%s: VSOP87 − DE405, heliocentric, %s" % (title, span),
            [km, Panel(seen, "arcsec", angles)],
            "The heliocentric position of %s from VSOP87 (FK5 J2000 equator) minus DE405's (ICRF, target minus "
            "the Sun), as a distance and as the angle between the %s, each as returned and with DE405 turned onto "
            "FK5 J2000 by the %s rotation fitted on the Earth as the test does; %s." % (
                name, from_where, mas_text(w), against),
            grid=(2, 1), size=(8.0, 4.6)))
    return plots


def pluto(ctx):
    """Chapront's series, which follows DE200, against DE405's Pluto."""
    jd = ctx.dates(ctx.first, ctx.last, 5.0)
    au = ctx.km_per_au
    earth, _, w = _planet_frame(ctx, jd)
    span = span_text(ctx.first, ctx.last)
    theory = ctx.qarn.planet("pluto", jd, scale="tdb")
    reference = ctx.de405.state("pluto", "sun", jd, scale="tdb")
    turned = rotate(w, reference)
    geo = ctx.de405.state("pluto", "earth", jd, scale="tdb")
    return [Plot(
        "pluto", "Pluto: Chapront's series − DE405, heliocentric, %s" % span,
        [Panel("position difference", "km", [
            Curve("as returned", jd, norm(theory - reference) * au),
            Curve("DE405 turned onto FK5 J2000", jd, norm(theory - turned) * au)],
            [Limit("test limit, as returned", 2.0e-3 * au, COLOURS[0])]),
         Panel("seen from the Earth", "arcsec", [
             Curve("as returned", jd, angle(theory - earth, geo) / ARCSEC),
             Curve("DE405 turned onto FK5 J2000", jd, angle(theory - earth, rotate(w, geo)) / ARCSEC)])],
        "Pluto's heliocentric position from Chapront's 1995 series (a fit to DE200) minus DE405's, as a distance "
        "and as the angle between the geocentric directions (VSOP87's Earth for the series), growing with time "
        "as the two ephemerides part; dashed: the limit of `PlanetAgainstDe405.Pluto` "
        "(tests/test_planet_de405.cpp).",
        grid=(2, 1), size=(8.0, 4.6))]


# ---- The Moon against DE405 ------------------------------------------------------------------

def moon(ctx):
    jd = ctx.dates(ctx.first, ctx.last, 2.5)
    theory = ctx.qarn.planet("moon", jd, scale="tdb") * KM_PER_AU_ELP
    reference = ctx.de405.state("moon", "earth", jd, scale="tdb") * ctx.km_per_au
    # The rotation between the two frames, fitted on the directions as the test does.
    w = fit_rotation(reference / norm(reference)[:, None], theory / norm(theory)[:, None])
    turned = rotate(w, reference)
    span = span_text(ctx.first, ctx.last)
    return [Plot(
        "moon", "The Moon: ELP2000-82B (10172 terms) − DE405, geocentric, %s" % span,
        [Panel("position difference", "km", [
            Curve("as returned", jd, norm(theory - reference)),
            Curve("DE405 turned onto the theory's frame", jd, norm(theory - turned))],
            [Limit("test limit, as returned", 0.45, COLOURS[0]),
             Limit("test limit, DE405 turned", 0.32, COLOURS[1])]),
         Panel("distance difference", "km", [Curve("Earth-Moon distance", jd, norm(theory) - norm(reference),
                                                                COLOURS[2])],
               [Limit("test limit", 0.07, COLOURS[2], both_signs=True)]),
         Panel("seen from the Earth", "arcsec", [
             Curve("as returned", jd, angle(theory, reference) / ARCSEC),
             Curve("DE405 turned onto the theory's frame", jd, angle(theory, turned) / ARCSEC)],
            [Limit("test limit, as returned", 0.25, COLOURS[0]),
             Limit("test limit, DE405 turned", 0.18, COLOURS[1])])],
        "The geocentric Moon from the library's ELP2000-82B minus DE405's Moon minus Earth, as a distance, as the "
        "difference of the Earth-Moon distances and as the angle seen from the Earth, each as returned and with "
        "the %s rotation between the theory's frame (that of DE200) and DE405's taken out as "
        "`LunarTheory.AgainstDe405` (tests/test_lunar_theory.cpp) does, against that test's limits." % mas_text(w),
        grid=(3, 1), size=(8.0, 6.0))]


# ---- The minor planets against their source --------------------------------------------------

MINOR_PLANETS = [("Ceres", 1000, 5.5e-8), ("Pallas", 1100, 2.5e-8), ("Juno", 1200, 5e-7), ("Vesta", 1300, 5.5e-8)]


def minor_planets(ctx):
    jd, source = minor_planet_source(ctx.data_dir, ctx.stride(29301))
    earth = ctx.qarn.planet("earth", jd, scale="tdb")
    panels, notes = [], []
    for k, (name, code, largest) in enumerate(MINOR_PLANETS):
        theory = ctx.qarn.planet(code, jd, scale="tdb")
        distance = norm(theory[:, :3] - source[:, k]) * ctx.km_per_au
        seen = angle(theory[:, :3] - earth[:, :3], source[:, k] - earth[:, :3]) / ARCSEC
        panels.append(Panel("difference", "km", [Curve(name, jd, distance, COLOURS[k], dots=True)],
                            [Limit("test limit on the largest", largest * ctx.km_per_au, "black")],
                            title=name, log=True))
        notes.append("%s median %.2g m, largest %.3g mas seen from the Earth" % (
            name, np.median(distance) * 1e3, seen.max() * 1e3))
    return [Plot(
        "minor_planets", "Ceres, Pallas, Juno, Vesta: the Chebyshev tables − their source (seas_18.se1), "
        "heliocentric, %s" % span_text(jd[0], jd[-1]),
        panels,
        "The heliocentric positions of the four minor planets from the library's Chebyshev tables minus their "
        "source at every day of the tables' span (minor-planets/minor_planets_daily.txt.gz, the Swiss Ephemeris "
        "asteroid file; both J2000 mean equator), on a logarithmic scale: the fit sits at metres, the spikes of "
        "the source that it leaves out reach tens of km; dashed: the limits of "
        "`MinorPlanets.AgreeWithTheDailyPositionsOfTheirSource` (tests/test_planet.cpp), which also holds each "
        "median below 1e-9 AU (150 m).",
        grid=(2, 2), size=(8.0, 5.0), notes=notes)]


# ---- Nutation ---------------------------------------------------------------------------------

def _nutation_panels(jd, qarn_values, reference, unit, scale, limits, colours=(0, 1)):
    """Two panels, dpsi and deps, of library minus reference in `unit`, with symmetric limits."""
    panels = []
    for k, what in enumerate(("Δψ", "Δε")):
        panel = Panel(what + " difference", unit, [Curve(what, jd, (qarn_values[:, k] - reference[:, k]) / scale,
                                                         COLOURS[colours[k]])])
        if limits:
            panel.limits = [Limit("test limit", limits[k], "black", both_signs=True)]
        panels.append(panel)
    return panels


def nutation(ctx):
    plots = []
    # IAU 1980 against DE405's nutation angles, over the file's span every 1.3 days.
    jd = ctx.dates(ctx.first, ctx.last, 1.3)
    iau = ctx.qarn.nutation(jd, model="iau")
    de = ctx.de405.nutations(jd, scale="tdb")
    plots.append(Plot(
        "nutation_iau_de405",
        "IAU 1980 nutation: IAUnutation − DE405's nutations, %s" % span_text(ctx.first, ctx.last),
        _nutation_panels(jd, iau, de, "µas", UAS, (50, 25)),
        "`IAUnutation` minus the nutation angles fitted into DE405 (the same 106 terms with the IAU 1980 "
        "fundamental arguments where the library takes Simon et al.'s), in Δψ and Δε, against the limits of "
        "`Nutation.IauAgainstDe405` (tests/test_nutation.cpp).",
        grid=(2, 1), size=(8.0, 4.6)))

    # IAU 1980 against ERFA's eraNut80, 1900-2100 every 3.7 days.
    jd = ctx.dates(JD_1900, JD_2100, 3.7)
    iau = ctx.qarn.nutation(jd, model="iau")
    plots.append(Plot(
        "nutation_iau_erfa", "IAU 1980 nutation: IAUnutation − ERFA eraNut80, 1900–2100",
        _nutation_panels(jd, iau, ctx.erfa.nut80(jd), "µas", UAS, (45, 20)),
        "`IAUnutation` minus ERFA's `eraNut80` (the same series, the IAU 1980 fundamental arguments), in Δψ and "
        "Δε, against the limits of `Nutation.IauAgainstErfaNut80` (tests/test_nutation.cpp).",
        grid=(2, 1), size=(8.0, 4.6)))

    # IERS 1996 against ERFA's eraNut00a, as returned and without the precession corrections.
    iers = ctx.qarn.nutation(jd, model="iers")
    iau2000a = ctx.erfa.nut00a(jd)
    t = (jd - 2451545.0) / 36525.0
    corrected = iers.copy()
    corrected[:, 0] += 0.2957 * t * ARCSEC
    corrected[:, 1] += 0.0227 * t * ARCSEC
    raw = _nutation_panels(jd, iers, iau2000a, "mas", MAS, None)
    bare = _nutation_panels(jd, corrected, iau2000a, "mas", MAS, None)
    returned = Panel("difference", "mas", raw[0].curves + raw[1].curves,
                     [Limit("test limit Δψ", 300, COLOURS[0], both_signs=True),
                      Limit("test limit Δε", 26, COLOURS[1], both_signs=True)], title="as returned")
    without = Panel("difference", "mas", bare[0].curves + bare[1].curves,
                    [Limit("test limit Δψ", 3.0, COLOURS[0], both_signs=True),
                     Limit("test limit Δε", 2.5, COLOURS[1], both_signs=True)],
                    title="without the IERS (1996) corrections of the precession")
    plots.append(Plot(
        "nutation_iers_erfa", "IERS 1996 nutation: IERSnutation − ERFA eraNut00a (IAU 2000A), 1900–2100",
        [returned, without],
        "`IERSnutation` minus ERFA's IAU 2000A `eraNut00a`, as returned (dominated by the IERS (1996) "
        "corrections of the precession, −0.2957″ and −0.0227″ per century, which IAU 2000A leaves to its "
        "precession model) and with those corrections taken out, against the limits of "
        "`Nutation.IersAgainstErfaNut00a` (tests/test_nutation.cpp).",
        grid=(2, 1), size=(8.0, 4.6)))
    return plots


# ---- Earth orientation: the FK5 turns and IAU 2006/2000A ---------------------------------------

def _jd_of_year(year):
    """The Julian date of a year (Julian years of TT from J2000), as the tests of IAU 2006 take it."""
    return JD_J2000 + (year - 2000.0) * 365.25


def _over_years(ctx, first, last, step):
    """The dates of tests/test_iau2006.cpp's overYears: the years first..last every `step` days,
    each with a second part (n mod 7) / 8 day, so that both parts of a date are exercised."""
    jd = ctx.dates(_jd_of_year(first), _jd_of_year(last), step)
    return jd, (np.arange(len(jd)) % 7) * 0.125


def _turn(a, b):
    """The rotation vector w (rad) of the turn a b^T, row by row (a = (1 + w x) b), from its
    antisymmetric part as the tests' rotationAngle takes it: small angles keep their digits."""
    r = np.asarray(a) @ np.swapaxes(np.asarray(b), -1, -2)
    return 0.5 * np.stack([r[..., 2, 1] - r[..., 1, 2], r[..., 0, 2] - r[..., 2, 0], r[..., 1, 0] - r[..., 0, 1]],
                          axis=-1)


def _fk5_matrices(ctx, jd, model):
    """(n, 3, 3): the library's turn from FK5 J2000 to the true equator and equinox of date
    (qarn.fk5_to_true), read off by turning the unit vectors as tests/test_nutation.cpp does."""
    units = np.zeros((3, 1, 6))
    units[0, 0, 0] = units[1, 0, 1] = units[2, 0, 2] = 1.0
    turned = ctx.qarn.fk5_to_true(units, jd, model=model, scale="tt")  # (column, date, state)
    return np.transpose(turned[:, :, :3], (1, 2, 0))


def _sidereal_time(ctx, ut1, ut1_part, tt_part, apparent):
    """Greenwich sidereal time, IAU 2006/2000A, at the UT1 dates ut1 + ut1_part with TT = ut1 +
    tt_part."""
    return ctx.qarn.sidereal_time(ut1, jd2=ut1_part, jd_tt=ut1, jd_tt2=tt_part, model="iau2006", apparent=apparent,
                                  scale="ut1")


def _sidereal_difference(a, b):
    """a - b of two angles, brought to -pi .. pi."""
    return np.remainder(np.asarray(a) - np.asarray(b) + math.pi, 2 * math.pi) - math.pi


FK5_MODELS = [("iau", "IAU 1980"), ("iers", "IERS 1996")]


def fk5_turns(ctx):
    """The original interface's turns, FK5 J2000 to the true equator and equinox of date,
    against IAU 2006/2000A from the ICRS (eraPnm06a), 1800-2200 every 30.7 days (the step of
    the test, which holds 1900-2100)."""
    jd = ctx.dates(JD_1800, JD_2200, 30.7)
    erfa = ctx.erfa.pnm06a(jd)
    turns = {model: _turn(_fk5_matrices(ctx, jd, model), erfa) for model, _ in FK5_MODELS}
    bias = ctx.qarn.frame_bias_matrix()

    # Figures at a few dates, whatever the sampling.
    when = np.array([JD_J2000, _jd_of_year(2020.0), _jd_of_year(2100.0)])
    at = {model: np.linalg.norm(_turn(_fk5_matrices(ctx, when, model), ctx.erfa.pnm06a(when)), axis=-1)
          for model, _ in FK5_MODELS}
    biased = {model: np.linalg.norm(_turn(_fk5_matrices(ctx, when[:1], model) @ bias, ctx.erfa.pnm06a(when[:1])),
                                    axis=-1)[0] for model, _ in FK5_MODELS}
    notes = [
        "the frame bias alone (qarn.frame_bias_matrix) %.1f mas" % (np.linalg.norm(_turn(bias, np.eye(3))) / MAS),
        "at J2000 IAU 1980 %.1f mas and IERS 1996 %.1f mas, %.1f mas and %.1f mas with the frame bias put before "
        "them" % (at["iau"][0] / MAS, at["iers"][0] / MAS, biased["iau"] / MAS, biased["iers"] / MAS),
        "IERS 1996 %.0f mas in 2020 and %.0f mas in 2100, IAU 1980 %.0f mas and %.0f mas" % (
            at["iers"][1] / MAS, at["iers"][2] / MAS, at["iau"][1] / MAS, at["iau"][2] / MAS),
    ]

    # The limits of the tests on the angle: FrameConversions.Fk5ToTrueAgainstErfa over
    # 1900-2100, ApparentPlace.ReductionAgreesWithErfaGivenTheSameStates at its 25 dates
    # 1980-2046 (JD 2444300.5 + 1000.37 k).
    late = 2444300.5 + 1000.37 * 24
    angle_panel = Panel("angle between the turns", "mas", [
        Curve(label, jd, np.linalg.norm(turns[model], axis=-1) / MAS, COLOURS[k])
        for k, (model, label) in enumerate(FK5_MODELS)],
        [Limit("test limit IAU 1980, 1900–2100", 56, COLOURS[0], JD_1900, JD_2100),
         Limit("test limit IERS 1996, 1900–2100", 280, COLOURS[1], JD_1900, JD_2100),
         Limit("test limit IAU 1980, places 1980–2046", 50, COLOURS[0], 2444300.5, late),
         Limit("test limit IERS 1996, places 1980–2046", 140, COLOURS[1], 2444300.5, late)],
        title="angle of the turn", log=True, legend_columns=3)
    components = [Panel("rotation vector", "mas", [
        Curve(axis, jd, turns[model][:, k] / MAS, COLOURS[2 + k])
        for k, axis in enumerate(("about x (the equinox)", "about y", "about z (the pole)"))],
        title="%s − IAU 2006/2000A: rotation vector, true equator of date" % label) for model, label in FK5_MODELS]
    return [Plot(
        "orientation_fk5_turns",
        "FK5 J2000 to the true equator of date: IAU 1980 and IERS 1996 − IAU 2006/2000A (ERFA eraPnm06a), "
        "1800–2200",
        [angle_panel] + components,
        "The library's turns from FK5 J2000 to the true equator and equinox of date of the original interface "
        "(`qarn.fk5_to_true`, `qarn_iau_fk5_to_true` and `qarn_iers_fk5_to_true`: Simon et al.'s (1994) "
        "precession with the IAU 1980 or the IERS 1996 nutation, no frame bias), read off as matrices, against "
        "ERFA's IAU 2006/2000A matrix from the ICRS (`eraPnm06a`: frame bias, IAU 2006 precession, IAU 2000A "
        "nutation) every 30.7 days: the angle of the turn between them on a logarithmic scale, then its rotation "
        "vector in the true equator and equinox of date (about x and y: the tilt of the pole; about z: the turn "
        "about the pole, which shifts every right ascension). About J2000 the frame bias sets the size of the "
        "IAU 1980 turn, and the IAU 1980 nutation's errors its wiggles; Simon et al.'s precession parts from IAU "
        "2006's over the centuries. The IERS variant adds the IERS (1996) correction of the precession rate "
        "(−0.2957″ per century in longitude) to a precession that already holds it, and departs linearly in time, "
        "about the ecliptic's pole (y and z). Dash-dotted: the limits of `FrameConversions.Fk5ToTrueAgainstErfa` "
        "(tests/test_nutation.cpp, 1900–2100) and on the turns of "
        "`ApparentPlace.ReductionAgreesWithErfaGivenTheSameStates` (tests/test_apparent_place.cpp, 25 dates "
        "1980–2046).",
        grid=(3, 1), size=(8.0, 6.6), notes=notes)]


def iau2006_erfa(ctx):
    """The library's IAU 2006/2000A against ERFA over 1600-2400, at the dates of the tests."""
    plots = []

    # The nutations: Iau2000aNutation.AgainstErfa, JD 2305447.5-2597641.5 every 37 days, each date
    # with a fraction of the day that wanders (k times the golden ratio, modulo 1).
    jd = ctx.dates(2305447.5, 2597641.5, 37.0)
    part = np.remainder(np.arange(len(jd)) * 0.6180339887498949, 1.0)
    panels = []
    for model, label, erfa in (("iau2000a", "IAU 2000A − eraNut00a", ctx.erfa.nut00a),
                               ("iau2006", "IAU 2006 − eraNut06a", ctx.erfa.nut06a)):
        ours, theirs = ctx.qarn.nutation(jd, jd2=part, model=model, scale="tt"), erfa(jd, part)
        panels.append(Panel("|difference|", "µas", [
            Curve("|%s|" % what, jd, np.abs(ours[:, k] - theirs[:, k]) / UAS, COLOURS[k])
            for k, what in enumerate(("Δψ", "Δε"))],
            [Limit("test limit", 1e-3, "black")], title=label, log=True))
    plots.append(Plot(
        "orientation_iau2000a_nutation",
        "IAU 2000A nutation and its IAU 2006 form − ERFA eraNut00a and eraNut06a, 1600–2400",
        panels,
        "The library's IAU 2000A nutation (`qarn.nutation` with `model=\"iau2000a\"`, `qarn_iau2000a_nutation`: "
        "Mathews, Herring and Buffett's 678 luni-solar and 687 planetary terms) and its IAU 2006 form "
        "(`model=\"iau2006\"`, `qarn_iau2006_nutation`) minus ERFA's `eraNut00a` and `eraNut06a`, the same "
        "published series, every 37 days with the date split in two parts, as |Δψ| and |Δε| on a logarithmic "
        "scale: the rounding of two sums of the same terms and the last digit of two Delaunay constants, against "
        "the limits of `Iau2000aNutation.AgainstErfa` (tests/test_iau2000a_nutation.cpp), a hundredth of the "
        "tables' smallest coefficient (0.1 µas).",
        grid=(2, 1), size=(8.0, 4.6)))

    # The bias-precession-nutation matrix: Iau2006Matrix.NpbAndEclipticOfDateAgainstErfa,
    # 1600-2400 every 29.3 days.
    jd, part = _over_years(ctx, 1600, 2400, 29.3)
    matrix = Panel("angle", "µas", [
        Curve("library − eraPnm06a", jd,
              np.linalg.norm(_turn(ctx.qarn.precession_nutation_matrix(jd, jd2=part, scale="tt"),
                                   ctx.erfa.pnm06a(jd, part)), axis=-1) / UAS,
              COLOURS[0])],
        [Limit("test limit", 1.0, "black")], title="bias-precession-nutation matrix: angle of the turn", log=True)

    # The Earth rotation angle and GMST 2006 every 3.7 days (TT = UT1 + 69.184 s), GAST every
    # 29.3 days (TT = UT1 + 64 s), as SiderealTime.* take them.
    ut, ut_part = _over_years(ctx, 1600, 2400, 3.7)
    tt_part = ut_part + 69.184 / 86400.0
    era = _sidereal_difference(ctx.qarn.earth_rotation_angle(ut, jd2=ut_part, scale="ut1"),
                               ctx.erfa.era00(ut, ut_part))
    gmst = _sidereal_difference(_sidereal_time(ctx, ut, ut_part, tt_part, apparent=False),
                                ctx.erfa.gmst06(ut, ut_part, ut, tt_part))
    gast_ut, gast_part = _over_years(ctx, 1600, 2400, 29.3)
    gast_tt = gast_part + 64.0 / 86400.0
    gast = _sidereal_time(ctx, gast_ut, gast_part, gast_tt, apparent=True)
    gmst06 = ctx.erfa.gmst06(gast_ut, gast_part, gast_ut, gast_tt)
    equinox_based = _sidereal_difference(gast, gmst06 + ctx.erfa.ee_equinox_based(gast_ut, gast_tt))
    cio_based = _sidereal_difference(gast, gmst06 + ctx.erfa.ee06a(gast_ut, gast_tt))
    sidereal = Panel("difference", "µas", [
        Curve("ERA − eraEra00", ut, era / UAS, COLOURS[2]),
        Curve("GMST − eraGmst06", ut, gmst / UAS, COLOURS[3]),
        Curve("GAST − (eraGmst06 + eraEe00)", gast_ut, equinox_based / UAS, COLOURS[4])],
        [Limit("test limit", 1.0, "black", both_signs=True)], title="Earth rotation angle and sidereal times")
    cio = Panel("difference", "µas", [Curve("GAST − (eraGmst06 + eraEe06a)", gast_ut, cio_based / UAS, COLOURS[5])],
                [Limit("test limit 1600–2400", 50.0, "black", both_signs=True),
                 Limit("test limit 1900–2100", 1.0, COLOURS[1], JD_1900, JD_2100, both_signs=True)],
                title="GAST against ERFA's CIO-based equation of the equinoxes (eraEe06a)")
    plots.append(Plot(
        "orientation_iau2006_matrix_sidereal",
        "IAU 2006/2000A matrix and sidereal time − ERFA, 1600–2400",
        [matrix, sidereal, cio],
        "The library's bias-precession-nutation matrix from the ICRS to the true equator and equinox of date "
        "(`qarn.precession_nutation_matrix`, `qarn_iau2006_npb_matrix`, no pole offsets) against ERFA's "
        "`eraPnm06a`, as the angle of the turn between them, every 29.3 days; the Earth rotation angle "
        "(`qarn.earth_rotation_angle`, `qarn_earth_rotation_angle`) against `eraEra00` and the mean sidereal time "
        "(`qarn.sidereal_time`, `qarn_sidereal_time`) against `eraGmst06` every 3.7 days "
        "with TT = UT1 + 69.184 s, and the apparent sidereal time, equinox based, against `eraGmst06` plus "
        "`eraEe00` given `eraObl06` and `eraNut06a`'s Δψ every 29.3 days with TT = UT1 + 64 s; each date split "
        "in two parts. Below, the same apparent sidereal time against `eraGmst06` plus `eraEe06a`, which ERFA "
        "takes from its CIO-based `eraGst06a` (the equation of the origins through the series s06): the two "
        "forms part by tens of µas at the ends of the span. Dashed and dash-dotted: the limits of "
        "`Iau2006Matrix.NpbAndEclipticOfDateAgainstErfa`, "
        "`SiderealTime.EarthRotationAngleAgainstEraEra00AndSplits`, `SiderealTime.Gmst2006AgainstEraGmst06` and "
        "`SiderealTime.EquationOfEquinoxesAndGast2006` (tests/test_iau2006.cpp).",
        grid=(3, 1), size=(8.0, 6.6)))
    return plots


# ---- The satellites against JPL's satellite ephemerides ---------------------------------------

def _satellite_panel(ctx, name, swiss_moon, planet, jd, limits, colour, log=False):
    """One satellite: the library minus the Swiss Ephemeris reading of JPL's file, km."""
    theory = ctx.qarn.satellite(name, jd, scale="tdb")
    reference = ctx.swiss.moon_states(swiss_moon, planet, jd)
    km = norm(theory - reference) * KM_PER_AU
    panel = Panel("difference", "km", [Curve(name.capitalize(), jd, km, colour, dots=True)],
                  [Limit(label, value, "black", first=first, last=last) for label, value, first, last in limits],
                  title=name.capitalize(), log=log)
    return panel, km


def _window_notes(name, jd, km, windows):
    """The median over the span sampled, then the median and the largest inside each shorter
    window of the test."""
    parts = ["median %.0f km" % np.median(km)]
    for label, first, last in windows:
        inside = (jd >= first) & (jd <= last)
        if inside.any() and not inside.all():
            parts.append("over %s median %.0f km and largest %.0f km" % (label, np.median(km[inside]),
                                                                      km[inside].max()))
    return "%s %s" % (name.capitalize(), ", ".join(parts))


def mars_satellites(ctx):
    phobos_jd = ctx.dates(2415020.5, 2462200.5, 1.37)
    deimos_jd = ctx.dates(JD_1800, 2524594.5, 3.37)
    phobos, phobos_km = _satellite_panel(ctx, "phobos", SwissEphemeris.moon_number(SE_MARS, 1), SE_MARS, phobos_jd,
                                         [("test limit 1900–2029", 36.0, 2415020.5, 2462200.5)], COLOURS[0])
    deimos, deimos_km = _satellite_panel(ctx, "deimos", SwissEphemeris.moon_number(SE_MARS, 2), SE_MARS, deimos_jd,
                                         [("test limit 1800–2200", 1420.0, None, None),
                                          ("test limit 1900–2050", 250.0, 2415020.5, 2469807.5)], COLOURS[1],
                                         log=True)
    return [Plot(
        "satellites_mars", "Phobos and Deimos: ESAPHO/ESADE (leading terms) − JPL, areocentric",
        [phobos, deimos],
        "Phobos (1900–2029, every 1.37 days) and Deimos (1800–2200, every 3.37 days) relative to the centre of "
        "Mars from the library minus JPL's satellite ephemerides (swe-sat-data read through the Swiss "
        "Ephemeris, J2000 equator), against the limits on the largest difference of "
        "`MartianReference.AgainstJplSatelliteEphemerides` (tests/test_martian.cpp); Deimos drifts away "
        "quadratically with the theory's own secular acceleration.",
        grid=(2, 1), size=(8.0, 4.6),
        notes=[_window_notes("phobos", phobos_jd, phobos_km, []),
               _window_notes("deimos", deimos_jd, deimos_km, [("1900–2050", 2415020.5, 2469807.5)])])]


# The windows of the Galilean test: label, first and last Julian date, step (days), and per
# satellite the limit on the largest difference (km).
GALILEAN_WINDOWS = [
    ("2000–2030", 2451544.5, 2462502.5, 1.9, {"io": 480, "europa": 1330, "ganymede": 1320, "callisto": 710}),
    ("1950–2000", 2433282.5, 2451544.5, 3.1, {"io": 150, "europa": 820, "ganymede": 550, "callisto": 680}),
    ("1800–2200", JD_1800, JD_2200, 19.1, {"io": 1650, "europa": 1610, "ganymede": 3900, "callisto": 3940}),
]


def galilean(ctx):
    jd = np.unique(np.concatenate([ctx.dates(first, last, step) for _, first, last, step, _ in GALILEAN_WINDOWS]))
    panels, notes = [], []
    for k, name in enumerate(("io", "europa", "ganymede", "callisto")):
        limits = [("test limit " + label, limit[name], first, last)
                  for label, first, last, _, limit in GALILEAN_WINDOWS]
        panel, km = _satellite_panel(ctx, name, SwissEphemeris.moon_number(SE_JUPITER, k + 1), SE_JUPITER, jd,
                                     limits, COLOURS[k], log=True)
        panels.append(panel)
        notes.append(_window_notes(name, jd, km, [(label, first, last)
                                                  for label, first, last, _, _ in GALILEAN_WINDOWS[:2]]))
    return [Plot(
        "satellites_galilean", "Io, Europa, Ganymede, Callisto: Lieske's theory (E5) − JPL, jovicentric",
        panels,
        "The four Galilean satellites relative to the centre of Jupiter from the library (E5's terms with E5's "
        "own constants and frame) minus JPL's satellite ephemerides (swe-sat-data through the Swiss Ephemeris, "
        "J2000 equator), 1800–2200 every 19.1 days, 1950–2000 every 3.1 days and 2000–2030 every 1.9 days, "
        "smallest about the theory's epoch 1976, against the limits of "
        "`GalileanTheory.AgainstJplSatelliteEphemerides` (tests/test_galilean.cpp).",
        grid=(2, 2), size=(8.0, 5.0), notes=notes)]


# Saturn's satellites: name, test span, limit on the largest difference (km).
SATURN = [("mimas", 2415020.5, 2469080.5, 3100), ("enceladus", 2378500.5, 2524590.5, 2800),
          ("tethys", 2378500.5, 2524590.5, 870), ("dione", 2378500.5, 2524590.5, 1200),
          ("rhea", 2378500.5, 2524590.5, 1400), ("titan", 2378500.5, 2524590.5, 1200),
          ("hyperion", 2378500.5, 2524590.5, 31000), ("iapetus", 2378500.5, 2524590.5, 3200)]


def saturn(ctx):
    panels, notes = [], []
    for k, (name, first, last, limit) in enumerate(SATURN):
        jd = ctx.dates(first, last, 7.3)
        panel, km = _satellite_panel(ctx, name, SwissEphemeris.moon_number(SE_SATURN, k + 1), SE_SATURN, jd,
                                     [("test limit", limit, None, None)], COLOURS[k % len(COLOURS)])
        panels.append(panel)
        notes.append(_window_notes(name, jd, km, []))
    return [Plot(
        "satellites_saturn", "Saturn's satellites: TASS 1.7 − JPL, saturnicentric, every 7.3 days",
        panels,
        "The eight satellites of TASS 1.7 relative to the centre of Saturn from the library minus JPL's satellite "
        "ephemerides (swe-sat-data through the Swiss Ephemeris, J2000 equator) over each file's span, smallest "
        "over the decades of the observations TASS was fitted to, against the limits on the largest difference of "
        "`SaturnianReference.AgainstJplSatelliteEphemerides` (tests/test_saturnian.cpp).",
        grid=(4, 2), size=(8.0, 7.0), notes=notes)]


# Uranus's satellites in GUST86's order, the Swiss Ephemeris's numbers, the test's limits on the
# largest difference over 1800-2200 and 1975-1995 (km).
URANUS = [("miranda", 5, 2600, 450), ("ariel", 1, 2200, 270), ("umbriel", 2, 5200, 270), ("titania", 3, 4500, 200),
          ("oberon", 4, 5100, 140)]
JD_1975, JD_1995 = 2442413.5, 2449718.5


def uranus(ctx):
    jd = ctx.dates(2378500.5, 2524500.5, 12.7)
    panels, notes = [], []
    for k, (name, number, whole, near) in enumerate(URANUS):
        panel, km = _satellite_panel(ctx, name, SwissEphemeris.moon_number(SE_URANUS, number), SE_URANUS, jd,
                                     [("test limit 1800–2200", whole, None, None),
                                      ("test limit 1975–1995", near, JD_1975, JD_1995)], COLOURS[k],
                                     log=True)
        panels.append(panel)
        notes.append(_window_notes(name, jd, km, [("1975–1995", JD_1975, JD_1995)]))
    return [Plot(
        "satellites_uranus", "Uranus's satellites: GUST86 − JPL, uranocentric, 1800–2200 every 12.7 days",
        panels,
        "The five satellites of GUST86 relative to the centre of Uranus from the library minus JPL's satellite "
        "ephemerides (swe-sat-data through the Swiss Ephemeris, J2000 equator), tens of km about the Voyager "
        "encounter of 1986 and thousands at the ends of the span, against the limits of "
        "`UranianSatellites.AgainstJplSatelliteEphemerides` (tests/test_uranian.cpp).",
        grid=(3, 2), size=(8.0, 6.0), notes=notes)]


# Himalia, Elara, Pasiphae, Sinope: the source file's name and the end of the tables (excluded).
FAINT = [("himalia", 2469380.5), ("elara", 2469420.5), ("pasiphae", 2469260.5), ("sinope", 2469380.5)]


def jupiter_faint(ctx):
    panels, notes = [], []
    for k, (name, end) in enumerate(FAINT):
        # Every 10th row of the 0.5-day source (5 days) in the full run.
        jd, source = faint_satellite_source(ctx.data_dir, name, ctx.stride(108801) if ctx.quick else 10)
        inside = jd < end
        jd, source = jd[inside], source[inside]
        # The source is relative to the Jupiter-system barycentre: moved to the centre of Jupiter with
        # JPL's offset, as the generator and the test do.
        source = source - ctx.swiss.centre_offsets(SE_JUPITER, jd)
        km = norm(ctx.qarn.satellite(name, jd, scale="tdb") - source) * KM_PER_AU
        panels.append(Panel("difference", "km", [Curve(name.capitalize(), jd, km, COLOURS[k], dots=True)],
                            [Limit("test limit", 1e-7 * KM_PER_AU, "black")], title=name.capitalize()))
        notes.append("%s median %.1f km" % (name.capitalize(), np.median(km)))
    return [Plot(
        "satellites_jupiter_faint", "Himalia, Elara, Pasiphae, Sinope: the tables − their source (jupiter-faint), "
        "jovicentric",
        panels,
        "The four outer satellites of Jupiter from the library's tables minus the numerical integration they were "
        "fitted to (data set jupiter-faint, every 5 days, moved from the Jupiter-system barycentre to the centre "
        "of Jupiter with JPL's offset from swe-sat-data's sepm9599.se1), against the limit of "
        "`JupiterFaint.FollowsItsSourceEphemeris` (tests/test_jupiter_faint.cpp); the source itself is vouched "
        "for to about 150 km from 2000 to 2010 only (jupiter-faint/PROVENANCE.md).",
        grid=(2, 2), size=(8.0, 5.0), notes=notes)]


# The sections of the atlas in order: heading, the comparisons that fill it.
SECTIONS = [
    ("The Sun and the planets: VSOP87 against DE405", [planets]),
    ("Pluto: Chapront's series against DE405", [pluto]),
    ("The Moon: ELP2000-82B against DE405", [moon]),
    ("Ceres, Pallas, Juno and Vesta against their source", [minor_planets]),
    ("Nutation: IAU 1980 against DE405 and ERFA, IERS 1996 against ERFA", [nutation]),
    ("Earth orientation: the FK5 turns against IAU 2006/2000A, IAU 2006/2000A against ERFA",
     [fk5_turns, iau2006_erfa]),
    ("Satellites against JPL's satellite ephemerides and their source", [mars_satellites, galilean, saturn, uranus,
                                                                          jupiter_faint]),
]
