"""Shared fixtures: the data folder of the published data sets and the DE405 ephemeris."""

from __future__ import annotations

import os
from pathlib import Path

import pytest

import qarn

REPOSITORY = Path(__file__).resolve().parents[2]


def data_folder() -> Path:
    """QARN_DATA_DIR, by default ../shared/data beside the repository (as the C++ tests)."""
    return Path(os.environ.get("QARN_DATA_DIR") or REPOSITORY.parent / "shared" / "data")


@pytest.fixture(scope="session")
def data_dir() -> Path:
    """The data folder; the test is skipped only when the folder is absent altogether (a file
    missing inside it then fails the test)."""
    folder = data_folder()
    if not folder.is_dir():
        pytest.skip(f"data folder {folder} is absent: set QARN_DATA_DIR to the folder of the published "
                    "data sets to run this test")
    return folder


@pytest.fixture(scope="session")
def de405_path(data_dir: Path) -> Path:
    path = data_dir / "jpl" / "UNIX.405"
    assert path.is_file(), f"missing {path}"
    return path


@pytest.fixture()
def de405(de405_path: Path) -> qarn.JplEphemeris:
    return qarn.JplEphemeris(de405_path)
