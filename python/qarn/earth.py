"""The Earth's orientation: nutation, obliquity, precession, sidereal time and the changes of frame.

Two families of models.  Today's IAU models, the default wherever a function has a meaning in
them: ``model="iau2006"``, the IAU 2006 precession (Hilton et al. 2006) with the IAU 2000A
nutation (Mathews, Herring and Buffett 2002) in its IAU 2006 form, the frame bias, the Earth
rotation angle and the sidereal times, all in the ICRS; ``"iau2000a"`` names the IAU 2000A
nutation as published.  And the FK5-based models of the original exports, named: ``"iau"`` (the
IAU 1980 nutation, mean obliquity with 468.0927"/millennium, the IAU precession quantities) and
``"iers"`` (the IERS Conventions (1996) nutation, 468.09555"/millennium, the IERS precession
quantities).  The functions that those models define (Simon et al.'s precession quantities
between two epochs, the nutation and precession matrices, :func:`fk5_to_true`) keep ``"iau"`` as
their default and refuse ``"iau2006"``; :func:`precession_nutation_matrix` and
:func:`icrs_to_true` are their IAU 2006 counterparts.

Dates: Julian dates in ``scale``, a float or an array, each with an optional second part
(``jd2``, ``from_jd2``, ``to_jd2``) added to it for full precision; or ``datetime.datetime``
(naive: UTC), ``datetime.date`` (0h UTC), ``numpy.datetime64`` (UTC), texts
("2025-01-01T20:00:00Z" is UTC; "2025-01-01", "J2000", "MJD60676.5" are in ``scale``), "now",
"today", and arrays or sequences of them; arrays broadcast together.  ``scale`` ("tt" by default,
"tdb", "ut1", "utc", "tai") names the scale of Julian dates and texts without Z, and of both
epochs of the precession functions.  The models take TT: Julian dates in TT reach the library
unchanged, dates in any other scale are converted to TT by the library.  The Earth's rotation
(:func:`earth_rotation_angle`, :func:`sidereal_time`) takes UT1: there ``scale`` is "ut1" by
default.

The models hold over the years -4000 .. 8000: outside, a QarnWarning; beyond ten times as far from
J2000 (years -58000 .. 62000), and for a date that is not finite, QarnError.
"""

from __future__ import annotations

import ctypes
from typing import Optional, Tuple, Union

import numpy as np

from ._calls import (OLD_MODELS, ArrayLike, DateLike, Dates, FloatArray, c_int, flag, model_key, real_numbers,
                     rows_of, run_batch, run_each, run_values, vectors)
from ._library import LOCK, OK, QarnValueError, last_error, library, raise_failure
from ._dates import TT, UT1, date_parts

__all__ = ["PRECESSION_QUANTITIES", "nutation", "mean_obliquity", "true_obliquity", "obliquity",
           "equatorial_nutation_matrix", "ecliptic_nutation_matrix", "precession_quantities",
           "equatorial_precession_matrix", "ecliptic_precession_matrix", "precess_orbit", "fk5_to_true",
           "equatorial_to_ecliptic_j2000", "frame_bias_matrix", "precession_nutation_matrix", "icrs_to_true",
           "icrs_to_ecliptic_matrix", "earth_rotation_angle", "sidereal_time"]

#: The twelve precession quantities of Simon et al. (1994), in the library's order.
PRECESSION_QUANTITIES: Tuple[str, ...] = ("P_A", "Q_A", "pi_A", "Pi_A", "p_A", "theta_A", "zeta_A", "z_A",
                                          "eps_A", "omega_A", "psi_A", "chi_A")

# The models of each kind of function, the default first.
_NUTATION_MODELS = ("iau2006", "iau2000a", "iau", "iers")
_OBLIQUITY_MODELS = ("iau2006", "iau", "iers")
_SIDEREAL_MODELS = ("iau2006", "iau")
# Why IAU 2006 is refused by the functions of the original exports.
_FK5_ONLY = "Simon et al.'s precession and the FK5 turn belong to 'iau' and 'iers'; for IAU 2006 see " \
            "precession_nutation_matrix and icrs_to_true"
_NUTATION_ALONE = "'iau2000a' is a nutation alone: 'iau2006' is the model that holds it"

# Options of qarn_sidereal_time (enum qarn_sidereal_option in qarn_c.h).
_SIDEREAL_MEAN, _SIDEREAL_IAU1982 = 1, 2


def _dates(jd: DateLike, jd2: Optional[DateLike], scale: str, *more: ArrayLike,
           with_shape: Tuple[int, ...] = ()) -> Dates:
    """The dates in TT as parts 0 and 1, then `more`."""
    first, second, named, _ = date_parts(jd, jd2, scale, TT)
    return Dates(first, second, *more, with_shape=with_shape, named=named)


def nutation(jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau2006",
             scale: str = "tt") -> FloatArray:
    """Nutation of the date: dpsi (in longitude) and deps (in obliquity) in radians, then their
    rates in radians per day.  Shape (4,) or the dates' shape + (4,).  Dates and ``scale`` as the
    module says (TT by default).

    model: "iau2006" (the default: the IAU 2000A nutation in the form that goes with the IAU 2006
    precession, dpsi times 1 + 0.4697e-6 + f and deps times 1 + f, f = -2.7774e-6 t in Julian
    centuries), "iau2000a" (as published), "iau" (IAU 1980) or "iers" (IERS Conventions 1996, whose
    rates are those of the luni-solar series alone)."""
    m = model_key(model, _NUTATION_MODELS)
    dates = _dates(jd, jd2, scale)
    if dates.scalar:
        a, b = dates.value(0, 0), dates.value(1, 0)
        return run_each(lambda lib, k, out: getattr(lib, f"qarn_{m}_nutation")(a, b, out), dates, (4,), warns=True)
    return run_batch(lambda lib, out, failure: getattr(lib, f"qarn_{m}_nutation_batch")(
        dates.address(0), dates.address(1), dates.size, out, failure), dates, (4,), warns=True)


def _iau2006_obliquity(dates: Dates) -> FloatArray:
    """The IAU 2006 obliquity in the layout of qarn_iau_obliquity: the precession's mean obliquity
    eps_A and the true one (eps_A + deps), their rates, then the IAU 2006 nutation.  One call of
    each function a date: the precession angles into the row's first eight places, the nutation
    after them."""
    first, second = dates.part(0), dates.part(1)

    def single(lib: ctypes.CDLL, k: int, row: int) -> int:
        status = int(lib.qarn_iau2006_precession_angles(first[k], second[k], row))
        return status if status != OK else int(lib.qarn_iau2006_nutation(first[k], second[k], row + 64))

    rows = run_each(single, dates, (12,), warns=True)
    mean, mean_rate, nut = rows[..., 3], rows[..., 7], rows[..., 8:]
    return np.concatenate([np.stack([mean, mean + nut[..., 1], mean_rate, mean_rate + nut[..., 3]], axis=-1), nut],
                          axis=-1)


def _obliquity_value(kind: str, jd: DateLike, jd2: Optional[DateLike], model: str,
                     scale: str) -> Union[float, FloatArray]:
    m = model_key(model, _OBLIQUITY_MODELS, _NUTATION_ALONE)
    dates = _dates(jd, jd2, scale)
    if m == "iau2006" and kind == "true":
        values = _iau2006_obliquity(dates)[..., 1]
        return float(values) if dates.scalar else values
    name = f"qarn_{m}_{kind}_obliquity"
    first, second = dates.part(0), dates.part(1)
    return run_values(lambda lib, k: getattr(lib, name)(first[k], second[k]), dates, warns=True)


def mean_obliquity(jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau2006",
                   scale: str = "tt") -> Union[float, FloatArray]:
    """Mean obliquity of the ecliptic of the date (radians): IAU 2006 (the default, 84381.406" -
    46.836769" T - ..., Hilton et al. 2006), or 84381.412" - E1 tau - ..., with E1 468.0927"
    ("iau") or 468.09555" ("iers") per millennium.  A float for one date, else an array of the
    dates' shape."""
    return _obliquity_value("mean", jd, jd2, model, scale)


def true_obliquity(jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau2006",
                   scale: str = "tt") -> Union[float, FloatArray]:
    """True obliquity of the date (radians): the mean obliquity plus the model's deps (for
    "iau2006" the IAU 2006 form of the IAU 2000A nutation)."""
    return _obliquity_value("true", jd, jd2, model, scale)


def _per_date(name: str, jd: DateLike, jd2: Optional[DateLike], scale: str,
              row_shape: Tuple[int, ...]) -> FloatArray:
    dates = _dates(jd, jd2, scale)
    first, second = dates.part(0), dates.part(1)
    return run_each(lambda lib, k, out: getattr(lib, name)(first[k], second[k], out), dates, row_shape, warns=True)


def obliquity(jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau2006",
              scale: str = "tt") -> FloatArray:
    """Obliquity and nutation together: mean and true obliquity (rad), their rates (rad/day), then
    the nutation as :func:`nutation` gives it.  Shape (8,) or the dates' shape + (8,)."""
    m = model_key(model, _OBLIQUITY_MODELS, _NUTATION_ALONE)
    if m == "iau2006":
        return _iau2006_obliquity(_dates(jd, jd2, scale))
    return _per_date(f"qarn_{m}_obliquity", jd, jd2, scale, (8,))


def equatorial_nutation_matrix(jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau",
                               scale: str = "tt") -> FloatArray:
    """Nutation matrix from the mean to the true equator and equinox of the date:
    x_true = m @ x_mean, "iau" or "iers" (for IAU 2006 see :func:`precession_nutation_matrix`).
    Shape (3, 3) or the dates' shape + (3, 3)."""
    return _per_date(f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_equatorial_nutation_matrix", jd, jd2, scale,
                     (3, 3))


def ecliptic_nutation_matrix(jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau",
                             scale: str = "tt") -> FloatArray:
    """Ecliptic nutation matrix R1(-deps) R3(-dpsi) of the date, "iau" or "iers".  Shape (3, 3) or
    the dates' shape + (3, 3)."""
    return _per_date(f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_ecliptic_nutation_matrix", jd, jd2, scale,
                     (3, 3))


def _epochs(from_jd: DateLike, to_jd: DateLike, from_jd2: Optional[DateLike], to_jd2: Optional[DateLike],
            scale: str, *more: ArrayLike) -> Tuple[Dates, FloatArray, FloatArray, FloatArray, FloatArray]:
    a1, a2, named, _ = date_parts(from_jd, from_jd2, scale, TT)
    b1, b2, _, _ = date_parts(to_jd, to_jd2, scale, TT)
    dates = Dates(a1, a2, b1, b2, *more, named=named)
    return dates, dates.part(0), dates.part(1), dates.part(2), dates.part(3)


def precession_quantities(from_jd: DateLike, to_jd: DateLike, *, from_jd2: Optional[DateLike] = None,
                          to_jd2: Optional[DateLike] = None, model: str = "iau", first: int = 0,
                          last: int = 12, scale: str = "tt") -> Tuple[FloatArray, FloatArray]:
    """Precession quantities first..last-1 of :data:`PRECESSION_QUANTITIES` (0 P_A, 1 Q_A, 2 pi_A,
    3 Pi_A, 4 p_A, 5 theta_A, 6 zeta_A, 7 z_A, 8 eps_A, 9 omega_A, 10 psi_A, 11 chi_A) from the
    epoch from_jd to the epoch to_jd, Simon et al. (1994).  Both epochs are dates as the module
    says, in ``scale`` (TT by default) when Julian dates.

    Returns (values, rates): the quantities in radians and their rates in radians per day, each
    of shape (last - first,), or the epochs' shape + (last - first,).  Raises QarnError (a
    ValueError) unless first and last are integers with 0 <= first < last <= 12.
    """
    first, last = c_int(first, "first"), c_int(last, "last")
    if not (0 <= first < last <= 12):
        raise QarnValueError(f"precession quantities {first}..{last - 1}: expected 0 <= first < last <= 12")
    name = f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_precession"
    n = last - first
    dates, a1, a2, b1, b2 = _epochs(from_jd, to_jd, from_jd2, to_jd2, scale)
    out = run_each(lambda lib, k, row: getattr(lib, name)(a1[k], a2[k], b1[k], b2[k], row, 2 * n, first, last),
                   dates, (2, n), warns=True)
    return out[..., 0, :], out[..., 1, :]


def equatorial_precession_matrix(from_jd: DateLike, to_jd: DateLike, *, from_jd2: Optional[DateLike] = None,
                                 to_jd2: Optional[DateLike] = None, model: str = "iau",
                                 scale: str = "tt") -> FloatArray:
    """Equatorial precession matrix R3(-z_A) R2(theta_A) R3(-zeta_A) from the mean equator and
    equinox of from_jd to those of to_jd: x(to) = m @ x(from).  Shape (3, 3) or the epochs' shape
    + (3, 3)."""
    name = f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_equatorial_precession_matrix"
    dates, a1, a2, b1, b2 = _epochs(from_jd, to_jd, from_jd2, to_jd2, scale)
    return run_each(lambda lib, k, m: getattr(lib, name)(a1[k], a2[k], b1[k], b2[k], m), dates, (3, 3), warns=True)


def ecliptic_precession_matrix(from_jd: DateLike, to_jd: DateLike, *, from_jd2: Optional[DateLike] = None,
                               to_jd2: Optional[DateLike] = None, model: str = "iau",
                               scale: str = "tt") -> FloatArray:
    """Ecliptic precession matrix from the ecliptic and equinox of from_jd to those of to_jd.
    Shape (3, 3) or the epochs' shape + (3, 3)."""
    name = f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_ecliptic_precession_matrix"
    dates, a1, a2, b1, b2 = _epochs(from_jd, to_jd, from_jd2, to_jd2, scale)
    return run_each(lambda lib, k, m: getattr(lib, name)(a1[k], a2[k], b1[k], b2[k], m), dates, (3, 3), warns=True)


def precess_orbit(from_jd: DateLike, to_jd: DateLike, inclination: ArrayLike, node: ArrayLike,
                  perihelion: ArrayLike, *, from_jd2: Optional[DateLike] = None, to_jd2: Optional[DateLike] = None,
                  model: str = "iau", scale: str = "tt") -> Tuple[Union[float, FloatArray], Union[float, FloatArray],
                                               Union[float, FloatArray]]:
    """Reduce an orbit's inclination, longitude of the ascending node and argument of perihelion
    (radians, ecliptic elements) from the ecliptic and equinox of from_jd to those of to_jd.

    Returns (inclination, node, perihelion) in radians, the node and the argument in (0, 2pi]:
    floats, or arrays of the broadcast shape of the epochs and elements.
    """
    name = f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_precess_orbit"
    elements = (real_numbers(inclination, "inclination"), real_numbers(node, "node"),
                real_numbers(perihelion, "perihelion"))
    dates, a1, a2, b1, b2 = _epochs(from_jd, to_jd, from_jd2, to_jd2, scale, *elements)
    orbit = np.ascontiguousarray(np.stack([dates.part(4), dates.part(5), dates.part(6)], axis=1))
    out = run_each(lambda lib, k, row: getattr(lib, name)(a1[k], a2[k], b1[k], b2[k], row, row + 8, row + 16),
                   dates, (3,), out=orbit, warns=True)
    if dates.scalar:
        return float(out[0]), float(out[1]), float(out[2])
    return out[..., 0], out[..., 1], out[..., 2]


def fk5_to_true(state: ArrayLike, jd: DateLike, *, jd2: Optional[DateLike] = None, model: str = "iau",
                scale: str = "tt") -> FloatArray:
    """A state from the mean equator and equinox of J2000 (FK5) to the true equator and equinox
    of the date: nutation times precession, position and velocity turned alike, units kept.

    state: six numbers (x, y, z, vx, vy, vz) or an array (..., 6), broadcast with the dates.
    Returns the states, shape (6,) or the broadcast shape + (6,).
    """
    name = f"qarn_{model_key(model, OLD_MODELS, _FK5_ONLY)}_fk5_to_true"
    given = vectors(state, 6, "state")
    dates = _dates(jd, jd2, scale, with_shape=given.shape[:-1])
    rows = rows_of(given, dates.shape)
    base = rows.ctypes.data
    first, second = dates.part(0), dates.part(1)
    return run_each(lambda lib, k, out: getattr(lib, name)(first[k], second[k], base + 48 * k, out), dates, (6,),
                    warns=True)


def equatorial_to_ecliptic_j2000(state: ArrayLike) -> FloatArray:
    """A state from the equator to the ecliptic of J2000 (obliquity 84381.412"), units kept.
    state: six numbers or an array (..., 6); the result has its shape."""
    given = vectors(state, 6, "state")
    dates = Dates(with_shape=given.shape[:-1])
    rows = rows_of(given, dates.shape)
    base = rows.ctypes.data
    return run_each(lambda lib, k, out: lib.qarn_equatorial_to_ecliptic_j2000(base + 48 * k, out), dates, (6,))


# ---- Today's IAU models: the ICRS, the equator of date and the Earth's rotation ----------------


def frame_bias_matrix() -> FloatArray:
    """The frame bias matrix (3, 3), from the ICRS to the mean equator and equinox of J2000 (IAU
    2006: dpsi_bias = -0.041775", deps_bias = -0.0068192", dalpha_0 = -0.0146"): x_J2000 = m @ x_ICRS."""
    m = np.empty((3, 3), dtype=np.float64)
    with LOCK:
        status = library().qarn_frame_bias_matrix(m.ctypes.data)
        message = last_error() if status != OK else ""
    if status != OK:
        raise_failure(status, message)
    return m


def precession_nutation_matrix(jd: DateLike, *, jd2: Optional[DateLike] = None, scale: str = "tt",
                               pole_offsets: Optional[ArrayLike] = None) -> FloatArray:
    """The bias-precession-nutation matrix of IAU 2006/2000A, from the ICRS (GCRS) to the true
    equator and equinox of the date: x_true = m @ x_ICRS (the frame bias, the IAU 2006 precession,
    the IAU 2006 form of the IAU 2000A nutation; ERFA's eraPnm06a).

    pole_offsets: None for the model alone, or the celestial-pole offsets (dX, dY) in radians that
        the IERS publishes against the IAU 2006/2000A model (its Bulletins give milliarcseconds:
        multiply by pi / 648e6), two numbers or an array (..., 2) broadcast with the dates.

    Returns shape (3, 3), or the broadcast shape of the dates and offsets + (3, 3).
    """
    if pole_offsets is None:
        return _per_date_offsets(jd, jd2, scale, None)
    return _per_date_offsets(jd, jd2, scale, vectors(pole_offsets, 2, "pole_offsets"))


def _per_date_offsets(jd: DateLike, jd2: Optional[DateLike], scale: str,
                      offsets: Optional[FloatArray]) -> FloatArray:
    dates = _dates(jd, jd2, scale, with_shape=() if offsets is None else offsets.shape[:-1])
    first, second = dates.part(0), dates.part(1)
    if offsets is None:
        return run_each(lambda lib, k, m: lib.qarn_iau2006_npb_matrix(first[k], second[k], None, m), dates, (3, 3),
                        warns=True)
    rows = rows_of(offsets, dates.shape)
    base = rows.ctypes.data
    return run_each(lambda lib, k, m: lib.qarn_iau2006_npb_matrix(first[k], second[k], base + 16 * k, m), dates,
                    (3, 3), warns=True)


def icrs_to_true(state: ArrayLike, jd: DateLike, *, jd2: Optional[DateLike] = None, scale: str = "tt") -> FloatArray:
    """A state from the ICRS to the true equator and equinox of the date by IAU 2006/2000A (the
    matrix of :func:`precession_nutation_matrix`), the frame's own turning added to the velocity:
    the position keeps its unit, the velocity must be in that unit per day.

    state: six numbers (x, y, z, vx, vy, vz) or an array (..., 6), broadcast with the dates.
    Returns the states, shape (6,) or the broadcast shape + (6,).
    """
    given = vectors(state, 6, "state")
    dates = _dates(jd, jd2, scale, with_shape=given.shape[:-1])
    rows = rows_of(given, dates.shape)
    base = rows.ctypes.data
    first, second = dates.part(0), dates.part(1)
    return run_each(lambda lib, k, out: lib.qarn_icrs_to_true(first[k], second[k], base + 48 * k, out), dates, (6,),
                    warns=True)


def icrs_to_ecliptic_matrix(jd: DateLike, true: bool = False, *, jd2: Optional[DateLike] = None,
                            scale: str = "tt") -> FloatArray:
    """The matrix from the ICRS to the ecliptic and equinox of the date (IAU 2006 obliquity and
    precession): the mean ecliptic and equinox, or with ``true=True`` the true ones, nutation
    included.  x_ecliptic = m @ x_ICRS; shape (3, 3) or the dates' shape + (3, 3)."""
    which = 1 if flag(true, "true") else 0
    dates = _dates(jd, jd2, scale)
    first, second = dates.part(0), dates.part(1)
    return run_each(lambda lib, k, m: lib.qarn_icrs_to_ecliptic_matrix(first[k], second[k], which, m), dates, (3, 3),
                    warns=True)


def earth_rotation_angle(jd_ut1: DateLike, *, jd2: Optional[DateLike] = None,
                         scale: str = "ut1") -> Union[float, FloatArray]:
    """The Earth rotation angle (IAU 2000), radians 0 .. 2 pi: 2 pi (0.7790572732640 +
    1.00273781191135448 (JD_UT1 - 2451545.0)).

    jd_ut1: the date(s), Julian dates in ``scale`` ("ut1" by default) or any date of the module
        (a datetime is UTC, turned into UT1 by the library's leap seconds and Delta T).
    A float for one date, else an array of the dates' shape.
    """
    first, second, named, _ = date_parts(jd_ut1, jd2, scale, UT1)
    dates = Dates(first, second, named=named)
    a, b = dates.part(0), dates.part(1)
    out = run_each(lambda lib, k, angle: lib.qarn_earth_rotation_angle(a[k], b[k], angle), dates, (), warns=True)
    return float(out) if dates.scalar else out


def sidereal_time(jd_ut1: DateLike, *, jd2: Optional[DateLike] = None, jd_tt: Optional[DateLike] = None,
                  jd_tt2: Optional[DateLike] = None, model: str = "iau2006", apparent: bool = True,
                  scale: str = "ut1") -> Union[float, FloatArray]:
    """Greenwich sidereal time, radians 0 .. 2 pi.  Add the east longitude for a local time.

    jd_ut1: the date(s) of the Earth's rotation: Julian dates in ``scale`` ("ut1" by default),
        with ``jd2`` a second part, or any date of the module (a datetime is UTC, turned into UT1
        and TT by the library's leap seconds and Delta T).
    jd_tt: the TT of the same instants (Julian dates, ``jd_tt2`` a second part), for the
        precession and nutation; None: from the dates by the library's conversion (UT1 + Delta T
        for UT1).  A TT given with the UT1 of IERS Bulletin A is the exact pair.
    model: "iau2006" (the default: GMST 2006 and the equation of the equinoxes with its
        complementary terms, IAU 2000A nutation; IERS Conventions 2010) or "iau" (GMST 1982 and
        the equation of the equinoxes 1994, IAU 1980 nutation).
    apparent: the apparent sidereal time (the default), or with False the mean one.

    A float for one date, else an array of the broadcast shape of the dates.
    """
    m = model_key(model, _SIDEREAL_MODELS, "the sidereal times are those of IAU 2006/2000A and of IAU 1982")
    options = (0 if flag(apparent, "apparent") else _SIDEREAL_MEAN) | (_SIDEREAL_IAU1982 if m == "iau" else 0)
    u1, u2, named, _ = date_parts(jd_ut1, jd2, scale, UT1)
    if jd_tt is None:
        t1, t2, _, _ = date_parts(jd_ut1, jd2, scale, TT)
    else:
        t1, t2, _, _ = date_parts(jd_tt, jd_tt2, "tt", TT)
    dates = Dates(u1, u2, t1, t2, named=named)
    return _sidereal(dates, options)


def _sidereal(dates: Dates, options: int) -> Union[float, FloatArray]:
    out = run_batch(lambda lib, out, failure: lib.qarn_sidereal_time_batch(
        dates.address(0), dates.address(1), dates.address(2), dates.address(3), dates.size, options, out, failure),
        dates, (), warns=True)
    return float(out) if dates.scalar else out
