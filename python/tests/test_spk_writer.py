"""The SPK kernel that qarn_spk_writer makes from the DE405 excerpt, read by jplephem and Skyfield
(Debian's python3-jplephem and python3-skyfield, peers that never enter the library): its
segments, its states beside the library's DE reader on UNIX.405, a kernel of a range of dates,
and the writer's refusals.  The tests that later compare the library with Skyfield read such a
kernel, so a fault here would pass for a fault of the library."""

from __future__ import annotations

import os
import subprocess
from pathlib import Path
from typing import List, Tuple

import jplephem.spk as jplephem_spk  # Debian's python3-jplephem and python3-skyfield: the peers, never skipped
import numpy as np
import pytest
import skyfield.api as skyfield_api

import qarn

FIRST, LAST, SPAN = 2444208.5, 2459216.5, 32.0  # UNIX.405's records
AU = 149597870.691  # km, the DE405 header's: the library's states are in it
DAY = 86400.0


@pytest.fixture(scope="module")
def writer() -> Path:
    path = os.environ.get("QARN_SPK_WRITER")
    if not path:
        pytest.skip("QARN_SPK_WRITER is unset: set it to the built qarn_spk_writer to run this test")
    return Path(path)


def write(writer: Path, de: Path, out: Path, *dates: str) -> subprocess.CompletedProcess:
    return subprocess.run([str(writer), str(de), str(out), *dates], capture_output=True, text=True, timeout=120)


@pytest.fixture(scope="module")
def kernel(writer: Path, de405_path: Path, tmp_path_factory: pytest.TempPathFactory) -> Path:
    out = tmp_path_factory.mktemp("spk") / "de405.bsp"
    run = write(writer, de405_path, out)
    assert run.returncode == 0, run.stderr
    return out


def test_segments_hold_one_record_per_de_sub_interval(kernel: Path) -> None:
    # (centre, target, days per SPK record, coefficients per component): the DE405 triples, and
    # the Moon's 4-day sub-intervals kept for the Earth and the Moon about their barycentre.  The
    # planets' offsets from their barycentres are zero, one record for the whole file.
    expected = {(0, 1): (8, 14), (0, 2): (16, 10), (0, 3): (16, 13), (0, 4): (32, 11), (0, 5): (32, 8),
                (0, 6): (32, 7), (0, 7): (32, 6), (0, 8): (32, 6), (0, 9): (32, 6), (0, 10): (16, 11),
                (3, 301): (4, 13), (3, 399): (4, 13), (1, 199): (LAST - FIRST, 1), (2, 299): (LAST - FIRST, 1)}
    with jplephem_spk.SPK.open(str(kernel)) as spk:
        assert spk.daf.locfmt == b"LTL-IEEE" and (spk.daf.nd, spk.daf.ni) == (2, 6)
        assert sorted(spk.pairs) == sorted(expected)
        for segment in spk.segments:
            days, n = expected[segment.center, segment.target]
            assert (segment.data_type, segment.frame) == (2, 1)
            assert (segment.start_jd, segment.end_jd) == (FIRST, LAST)
            init, intlen, coefficients = segment.load_array()  # jplephem gives the dates in days
            assert (init, intlen) == (FIRST, days)
            assert coefficients.shape == (3, round((LAST - FIRST) / days), n)


def de405_dates() -> Tuple[np.ndarray, np.ndarray]:
    """TDB dates as (whole, fraction), all exact binary fractions: the file's ends, a record's
    start, the Earth-Moon barycentre's and the Moon's sub-interval boundaries inside it, J2000,
    and dates spread over the file."""
    record = FIRST + SPAN * 235
    whole = [FIRST, LAST - 1.0, record, record + 16.0, record + 4.0, record + 28.0, 2451544.5]
    fraction = [0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.5]
    spread = np.random.default_rng(405)
    whole += list(FIRST + np.floor(spread.uniform(0.0, LAST - FIRST - 1.0, 40)))
    fraction += list(np.round(spread.uniform(0.0, 1.0, 40) * 1024.0) / 1024.0)
    return np.array(whole), np.array(fraction)


# (Skyfield's body, its centre (0 the solar-system barycentre), the library's target and centre).
BODIES: List[Tuple[str, int, int, int, int]] = [
    ("Mars barycentre", 4, 0, 4, 12),
    ("the Earth", 399, 0, 3, 12),
    ("the Moon", 301, 0, 10, 12),
    ("the Sun", 10, 0, 11, 12),
    # The Moon from the Earth: the two scaled copies of the DE's geocentric Moon added back.
    ("the geocentric Moon", 301, 399, 10, 3),
]


def states_apart(kernel: Path, de405: qarn.JplEphemeris, whole: np.ndarray, fraction: np.ndarray,
                 body: int, centre: int, target: int, origin: int) -> Tuple[float, float]:
    """The largest differences in position (km) and velocity (km/s) between Skyfield's reading
    of the kernel and the library's of UNIX.405."""
    planets = skyfield_api.load_file(str(kernel))
    t = skyfield_api.load.timescale(builtin=True).tdb_jd(whole, fraction)
    seen = planets[body] - planets[centre] if centre else planets[body]
    at = seen.at(t)
    library = de405.state(target, origin, whole, jd2=fraction, scale="tdb")
    position = np.abs(at.position.km.T - library[:, :3] * AU).max()
    velocity = np.abs(at.velocity.km_per_s.T - library[:, 3:] * (AU / DAY)).max()
    return float(position), float(velocity)


@pytest.mark.parametrize("name, body, centre, target, origin", BODIES, ids=[b[0] for b in BODIES])
def test_states_agree_with_the_de_reader(kernel: Path, de405: qarn.JplEphemeris, name: str, body: int,
                                         centre: int, target: int, origin: int) -> None:
    # Same coefficients, same Chebyshev argument (the dates are exact binary fractions): what is
    # left is rounding, a unit or two in the last place of a position of up to 2.5e8 km and the one
    # rounding of the scaled lunar coefficients: measured 3.0e-8 km and 1.1e-14 km/s (Mars, the
    # Earth, the Moon), 8e-9 km for the geocentric Moon.  A wrong record, sub-interval, time origin
    # or mass ratio would be off by kilometres.
    whole, fraction = de405_dates()
    position, velocity = states_apart(kernel, de405, whole, fraction, body, centre, target, origin)
    assert position <= 2e-7, name
    assert velocity <= 5e-14, name


def test_states_at_any_fraction_of_a_day(kernel: Path, de405: qarn.JplEphemeris) -> None:
    # Fractions of a day that are no binary fractions: jplephem and the library form the Chebyshev
    # argument from the two parts each its own way, measured up to 1.9e-6 km and 3.5e-13 km/s apart
    # (some 8e-8 s at 24 km/s), while jplephem's sums on the kernel agree with numpy's Chebyshev
    # sums on the same series, at the same argument, to 3e-8 km: the difference is in the time.
    spread = np.random.default_rng(2000)
    whole = FIRST + np.floor(spread.uniform(0.0, LAST - FIRST - 1.0, 200))
    fraction = spread.uniform(0.0, 1.0, 200)
    for name, body, centre, target, origin in BODIES:
        position, velocity = states_apart(kernel, de405, whole, fraction, body, centre, target, origin)
        assert position <= 5e-6, name
        assert velocity <= 1e-12, name


def test_a_range_of_dates_gives_the_records_that_hold_it(writer: Path, de405_path: Path, kernel: Path,
                                                        tmp_path: Path) -> None:
    # From inside record 10 to the end of record 20 exactly: records 10..20, each series the same
    # numbers as in the whole kernel.
    start, end = FIRST + SPAN * 10 + 7.25, FIRST + SPAN * 21
    out = tmp_path / "part.bsp"
    run = write(writer, de405_path, out, repr(start), repr(end))
    assert run.returncode == 0, run.stderr
    with jplephem_spk.SPK.open(str(out)) as part, jplephem_spk.SPK.open(str(kernel)) as whole:
        assert sorted(part.pairs) == sorted(whole.pairs)
        for segment in part.segments:
            assert (segment.start_jd, segment.end_jd) == (FIRST + SPAN * 10, end)
            init, intlen, coefficients = segment.load_array()
            assert init == FIRST + SPAN * 10
            _, whole_intlen, whole_coefficients = whole[segment.center, segment.target].load_array()
            if segment.target in (199, 299):
                assert intlen == 11 * SPAN and not coefficients.any()
                continue
            per_record = round(SPAN / intlen)
            assert intlen == whole_intlen
            np.testing.assert_array_equal(coefficients, whole_coefficients[:, 10 * per_record:21 * per_record])
        # The records' times too: states inside agree with the whole kernel's, to a unit in the
        # last place of the Chebyshev argument (jplephem counts it from each kernel's start).
        dates = np.array([FIRST + SPAN * 10, start, FIRST + SPAN * 15 + 0.375, end])
        for segment in part.segments:
            np.testing.assert_allclose(segment.compute(dates),
                                       whole[segment.center, segment.target].compute(dates), rtol=1e-15)
        with pytest.raises(ValueError):
            part[0, 4].compute(FIRST + SPAN * 10 - 0.5)


@pytest.mark.parametrize("source, dates, status, message", [
    ("TESTPO.405", (), 1, "holds no JPL header of the old layout"),
    ("UNIX.405", ("2444200.5", "2444300.5"), 1, "not an interval within the file's"),
    ("UNIX.405", ("2450000.5", "2449000.5"), 1, "not an interval within the file's"),
    ("UNIX.405", ("2450000.5", "tomorrow"), 2, "usage: qarn_spk_writer"),
    ("UNIX.405", ("2450000.5",), 2, "usage: qarn_spk_writer"),
], ids=["not a DE file", "dates before the file", "dates reversed", "a date that is no number", "one date"])
def test_refusals(writer: Path, data_dir: Path, tmp_path: Path, source: str, dates: Tuple[str, ...],
                  status: int, message: str) -> None:
    out = tmp_path / "refused.bsp"
    run = write(writer, data_dir / "jpl" / source, out, *dates)
    assert run.returncode == status
    assert message in run.stderr
    assert not out.exists()
