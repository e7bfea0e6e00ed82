"""Calls from several threads at once: the lock keeps each failure's message with its call and
each result with its own inputs."""

from __future__ import annotations

import threading
from typing import Callable, List

import numpy as np

import qarn

J2000 = 2451545.0


def test_threads_get_their_own_messages_and_results() -> None:
    dates = J2000 + np.arange(0.0, 400.0, 7.3)
    expected_states = {body: qarn.planet(body, dates) for body in ("earth", "moon", "sun")}
    problems: List[str] = []
    start = threading.Barrier(6)

    def failing(call: Callable[[], object], message: str) -> Callable[[], None]:
        def run() -> None:
            start.wait()
            for _ in range(300):
                try:
                    call()
                    problems.append(f"no failure where {message!r} was expected")
                except qarn.QarnError as error:
                    if error.message != message:
                        problems.append(f"{error.message!r} where {message!r} was expected")
        return run

    def computing(body: str) -> Callable[[], None]:
        def run() -> None:
            start.wait()
            for k in range(300):
                date = dates[k % len(dates)]
                if not np.array_equal(qarn.planet(body, date), expected_states[body][k % len(dates)]):
                    problems.append(f"{body} at {date}: another result")
        return run

    work = [failing(lambda: qarn.planet("pluto", 2500000.5), "PLUTO : Date out of range"),
            failing(lambda: qarn.planet(999, J2000), "qarn_planet: no body has the code 999"),
            failing(lambda: qarn.satellite(("uranus", 6), J2000), "qarn_uranus_sat: satellite 6 is not one of 1..5"),
            computing("earth"), computing("moon"), computing("sun")]
    threads = [threading.Thread(target=run) for run in work]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert problems == []
