"""Nutation, obliquity, precession and the changes of frame: reference values, the agreement of
the functions with one another, and arrays of dates and epochs."""

from __future__ import annotations

from typing import Any

import numpy as np
import pytest

import qarn

J2000 = 2451545.0
LATER = 2488070.0  # 2100 January 1.5
ARCSEC = np.pi / 648000.0
MODELS = ["iau", "iers"]


def r1(a: float) -> np.ndarray:
    c, s = np.cos(a), np.sin(a)
    return np.array([[1, 0, 0], [0, c, s], [0, -s, c]])


def r2(a: float) -> np.ndarray:
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, 0, -s], [0, 1, 0], [s, 0, c]])


def r3(a: float) -> np.ndarray:
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, s, 0], [-s, c, 0], [0, 0, 1]])


def test_reference_values() -> None:
    # The values of tests/windows/windows_exports_test.cpp (the Linux build's): the IAU 1980
    # nutation of the original exports, by name since IAU 2006 is the default.
    n = qarn.nutation(J2000, model="iau")
    assert n.shape == (4,)
    assert n[0] == pytest.approx(-6.7502344311597075e-05, abs=1e-18)
    assert n[1] == pytest.approx(-2.7992221244513347e-05, abs=1e-18)
    assert n[2] == pytest.approx(3.6882550305245901e-08, abs=1e-20)

    values, rates = qarn.precession_quantities(J2000, LATER, first=5, last=8)
    assert values.shape == rates.shape == (3,)
    assert values[0] == pytest.approx(0.0097143749785555417, abs=1e-17)  # theta_A
    assert values[2] == pytest.approx(0.01118564296143167, abs=1e-17)  # z_A
    assert rates[2] == pytest.approx(3.0639643211555728e-07, abs=1e-20)

    state = qarn.fk5_to_true([1, 2, 3, 0.1, 0.2, 0.3], LATER, model="iers")
    assert state[0] == pytest.approx(0.92578769875019862, abs=1e-14)
    assert state[5] == pytest.approx(0.3009444034917842, abs=1e-15)

    i, node, peri = qarn.precess_orbit(J2000, LATER, 0.5, 1.0, 2.0, model="IERS")
    assert (i, node, peri) == pytest.approx((0.50010459512404304, 1.0240156449210822, 2.000421800267647),
                                            abs=1e-14)

    # At J2000.0 the mean obliquity is the constant term of both models, 84381.412".
    for model in MODELS:
        assert qarn.mean_obliquity(J2000, model=model) == pytest.approx(84381.412 * ARCSEC, abs=1e-16)

    # The ecliptic of J2000 is the equator turned by 84381.412" about the x axis.
    earth = qarn.planet("earth", J2000)
    ecliptic = qarn.equatorial_to_ecliptic_j2000(earth)
    turn = r1(84381.412 * ARCSEC)
    np.testing.assert_allclose(ecliptic[:3], turn @ earth[:3], rtol=0, atol=3e-16)
    np.testing.assert_allclose(ecliptic[3:], turn @ earth[3:], rtol=0, atol=1e-17)
    assert abs(ecliptic[2]) < 1e-5  # the Earth lies in the ecliptic


@pytest.mark.parametrize("model", MODELS)
def test_the_functions_agree_with_one_another(model: str) -> None:
    t = 2460000.5
    dpsi, deps = qarn.nutation(t, model=model)[:2]
    together = qarn.obliquity(t, model=model)
    mean, true = qarn.mean_obliquity(t, model=model), qarn.true_obliquity(t, model=model)
    assert isinstance(mean, float) and isinstance(true, float)
    assert together[0] == mean and together[1] == true
    assert np.array_equal(together[4:], qarn.nutation(t, model=model))
    assert true == pytest.approx(mean + deps, abs=1e-16)

    # The matrices are the rotations they are documented to be.
    nutation = qarn.equatorial_nutation_matrix(t, model=model)
    np.testing.assert_allclose(nutation, r1(-true) @ r3(-dpsi) @ r1(mean), rtol=0, atol=1e-15)
    np.testing.assert_allclose(qarn.ecliptic_nutation_matrix(t, model=model), r1(-deps) @ r3(-dpsi),
                               rtol=0, atol=1e-15)
    values, _ = qarn.precession_quantities(J2000, t, model=model)
    assert values.shape == (12,)
    q = dict(zip(qarn.PRECESSION_QUANTITIES, values))
    precession = qarn.equatorial_precession_matrix(J2000, t, model=model)
    np.testing.assert_allclose(precession, r3(-q["z_A"]) @ r2(q["theta_A"]) @ r3(-q["zeta_A"]), rtol=0,
                               atol=1e-15)
    for m in (nutation, precession, qarn.ecliptic_precession_matrix(J2000, t, model=model)):
        assert m.shape == (3, 3)
        np.testing.assert_allclose(m @ m.T, np.eye(3), rtol=0, atol=1e-15)

    # FK5 J2000 to the true equator of date is nutation times precession.
    state = np.array([0.3, -1.2, 0.5, 0.01, 0.002, -0.003])
    converted = qarn.fk5_to_true(state, t, model=model)
    np.testing.assert_allclose(converted[:3], nutation @ precession @ state[:3], rtol=0, atol=1e-15)
    np.testing.assert_allclose(converted[3:], nutation @ precession @ state[3:], rtol=0, atol=1e-17)

    # A range of quantities is the same slice of the twelve.
    part_values, part_rates = qarn.precession_quantities(J2000, t, model=model, first=3, last=9)
    all_values, all_rates = qarn.precession_quantities(J2000, t, model=model)
    assert np.array_equal(part_values, all_values[3:9]) and np.array_equal(part_rates, all_rates[3:9])


@pytest.mark.parametrize("model", MODELS)
def test_arrays_of_dates_and_epochs(model: str) -> None:
    dates = np.array([J2000, 2440000.5, 2470000.25, J2000])
    parts = np.array([0.0, 0.25, -0.125, 0.5])
    nutations = qarn.nutation(dates, jd2=parts, model=model)
    obliquities = qarn.obliquity(dates.reshape(2, 2), jd2=parts.reshape(2, 2), model=model)
    means = qarn.true_obliquity(dates, jd2=parts, model=model)
    matrices = qarn.equatorial_nutation_matrix(dates, jd2=parts, model=model)
    assert nutations.shape == (4, 4) and obliquities.shape == (2, 2, 8)
    assert means.shape == (4,) and matrices.shape == (4, 3, 3)
    for k in range(len(dates)):
        assert np.array_equal(nutations[k], qarn.nutation(dates[k], jd2=parts[k], model=model))
        assert np.array_equal(obliquities.reshape(4, 8)[k], qarn.obliquity(dates[k], jd2=parts[k], model=model))
        assert means[k] == qarn.true_obliquity(dates[k], jd2=parts[k], model=model)
        assert np.array_equal(matrices[k], qarn.equatorial_nutation_matrix(dates[k], jd2=parts[k], model=model))

    # Two epochs broadcast together, with the orbits' elements.
    ends = np.array([LATER, 2440000.5, J2000])
    matrices = qarn.equatorial_precession_matrix(J2000, ends, to_jd2=0.5, model=model)
    values, rates = qarn.precession_quantities(ends[:, None], ends[None, :], model=model, first=6, last=8)
    i, node, peri = qarn.precess_orbit(J2000, ends, [0.5, 0.6, 0.7], 1.0, 2.0, model=model)
    assert matrices.shape == (3, 3, 3) and values.shape == rates.shape == (3, 3, 2) and i.shape == (3,)
    for k, end in enumerate(ends):
        assert np.array_equal(matrices[k], qarn.equatorial_precession_matrix(J2000, end, to_jd2=0.5, model=model))
        single = qarn.precession_quantities(ends[1], end, model=model, first=6, last=8)
        assert np.array_equal(values[1, k], single[0]) and np.array_equal(rates[1, k], single[1])
        assert (i[k], node[k], peri[k]) == qarn.precess_orbit(J2000, end, 0.5 + 0.1 * k, 1.0, 2.0, model=model)
    # Precession from an epoch to itself is no rotation.
    assert np.array_equal(qarn.equatorial_precession_matrix(LATER, LATER, model=model), np.eye(3))

    # States broadcast with the dates.
    states = np.arange(12.0).reshape(2, 6)
    converted = qarn.fk5_to_true(states, dates[:, None], model=model)
    assert converted.shape == (4, 2, 6)
    assert np.array_equal(converted[1, 1], qarn.fk5_to_true(states[1], dates[1], model=model))
    ecliptic = qarn.equatorial_to_ecliptic_j2000(states)
    assert ecliptic.shape == (2, 6)
    assert np.array_equal(ecliptic[1], qarn.equatorial_to_ecliptic_j2000(states[1]))


def test_arguments_refused() -> None:
    with pytest.raises(ValueError, match="unknown Earth model"):
        qarn.nutation(J2000, model="iau2000")
    for first, last in [(-1, 3), (5, 5), (6, 3), (0, 13)]:
        with pytest.raises(ValueError, match="0 <= first < last <= 12"):
            qarn.precession_quantities(J2000, LATER, first=first, last=last)
    with pytest.raises(ValueError, match="6 numbers"):
        qarn.fk5_to_true([1.0, 2.0, 3.0], J2000)


@pytest.mark.parametrize("first, last, shown", [
    (True, 3, "True"),
    (0, 3.0, "3.0"),
    (0.5, 3, "0.5"),
    (float("nan"), 3, "nan"),
    (2**32, 3, "4294967296"),  # a C int would wrap it to 0
    (0, 2**32 + 3, "4294967299"),
    ("0", 3, "'0'"),
])
def test_quantities_that_are_not_c_ints_are_refused(first: object, last: object, shown: str) -> None:
    with pytest.raises(qarn.QarnError) as refused:
        qarn.precession_quantities(J2000, LATER, first=first, last=last)  # type: ignore[arg-type]
    assert refused.value.status == 2 and shown in refused.value.message


def test_numpy_integers_choose_the_quantities() -> None:
    plain = qarn.precession_quantities(J2000, LATER, first=2, last=5)
    assert np.array_equal(qarn.precession_quantities(J2000, LATER, first=np.int64(2), last=np.uint8(5)), plain)


@pytest.mark.parametrize("call, shown", [
    (lambda: qarn.nutation(J2000, model=b"iau"), "b'iau'"),
    (lambda: qarn.nutation(J2000, model="iau\0"), "'iau\\x00'"),
    (lambda: qarn.mean_obliquity(J2000, model=None), "None"),
    (lambda: qarn.fk5_to_true([1.0, 0.0, 0.0, 0.0, 0.0, 1j], J2000), "1j"),  # a double would drop the 1j
    (lambda: qarn.fk5_to_true([True] * 6, J2000), "True"),
    (lambda: qarn.fk5_to_true(["1"] * 6, J2000), "'1'"),
    (lambda: qarn.precess_orbit(J2000, LATER, 0.1 + 0.5j, 1.0, 2.0), "0.5j"),
    (lambda: qarn.precess_orbit(J2000, LATER, 0.1, [True, False], 2.0), "True"),
    (lambda: qarn.equatorial_to_ecliptic_j2000(np.ones(6, dtype=complex)), "+0.j"),
])
def test_values_a_double_or_a_model_would_change_are_refused(call: Any, shown: str) -> None:
    with pytest.raises(qarn.QarnError) as refused:
        call()
    assert refused.value.status == 2 and shown in refused.value.message
