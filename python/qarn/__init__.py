"""Qarn: positional astronomy from the Qarn library (libqarn.so, qarn.dll), through its plain C
interface (qarn_c.h) with ctypes.

Dates are Julian dates in dynamical time (TDB/TT): a float gives one result, an array of dates
(any shape) gives one row of results a date, computed by the library's batch functions where it
has them.  A second part ``jd2`` may be given with any date, added to it (2451545.0 + 0.125
keeps the fraction's precision best).  States are x, y, z, vx, vy, vz in AU and AU/day unless a
function says otherwise; matrices are 3 x 3 numpy arrays acting on column vectors.  Qarn converts
no time scale but for :func:`apparent` with ``ut=True``: :func:`delta_t` gives TT - UT for dates
in UT.

Failures reported by the library raise :class:`QarnError` with its message.  The library is
single-threaded: every call goes through one lock, so the package may be used from several
threads.

The library is found through the environment variable ``QARN_LIBRARY`` (a path), else beside the
package's files, else in the ``build`` folder of the source tree the package is imported from.

>>> import qarn
>>> qarn.planet("earth", 2451545.0)[:3]          # heliocentric, AU, FK5 J2000 equator
array([-0.17713503,  0.88742855,  0.38474288])
"""

from __future__ import annotations

from ._library import LOCK as _LOCK
from ._library import LibraryNotFoundError, QarnError, library, library_path
from .bodies import BODIES, JPL_BODIES, PLACE_BODIES, SATELLITES
from .earth import (PRECESSION_QUANTITIES, ecliptic_nutation_matrix, ecliptic_precession_matrix,
                    equatorial_nutation_matrix, equatorial_precession_matrix, equatorial_to_ecliptic_j2000,
                    fk5_to_true, mean_obliquity, nutation, obliquity, precess_orbit, precession_quantities,
                    true_obliquity)
from .jpl import JplEphemeris
from .orbits import delta_t, delta_t_table, elements_to_state, propagate, state_to_elements
from .places import Place, apparent
from .planets import librate, moon_orbit, planet
from .satellites import satellite

__version__ = "0.1.0"

# The exceptions are shown as the package's own.
QarnError.__module__ = LibraryNotFoundError.__module__ = __name__

__all__ = [
    "QarnError", "LibraryNotFoundError", "version", "library_path",
    "BODIES", "JPL_BODIES", "SATELLITES", "PLACE_BODIES", "PRECESSION_QUANTITIES",
    "planet", "moon_orbit", "librate",
    "JplEphemeris",
    "nutation", "mean_obliquity", "true_obliquity", "obliquity", "equatorial_nutation_matrix",
    "ecliptic_nutation_matrix", "precession_quantities", "equatorial_precession_matrix",
    "ecliptic_precession_matrix", "precess_orbit", "fk5_to_true", "equatorial_to_ecliptic_j2000",
    "satellite",
    "apparent", "Place",
    "propagate", "state_to_elements", "elements_to_state", "delta_t", "delta_t_table",
]


def version() -> str:
    """Version of the loaded library, "major.minor.patch" (this package's is ``__version__``)."""
    with _LOCK:
        return library().qarn_version().decode("ascii")
