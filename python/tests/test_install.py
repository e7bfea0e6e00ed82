"""The package installs with pip without network access or build isolation, and the installed
copy finds the library through QARN_LIBRARY or beside its files, and says so when it finds none."""

from __future__ import annotations

import json
import os
import shutil
import subprocess
import sys
from pathlib import Path
from typing import Dict, Optional

import qarn

PACKAGE_SOURCE = Path(__file__).resolve().parents[1]

PROBE = """
import json, qarn
result = {"file": qarn.__file__, "version": qarn.__version__}
try:
    result["library_version"] = qarn.version()
    result["library"] = qarn.library_path()
    result["x"] = float(qarn.planet("earth", 2451545.0)[0])
except qarn.QarnError as error:
    result["error"] = str(error)
    result["import_error"] = isinstance(error, ImportError)
print(json.dumps(result))
"""


def run_installed(target: Path, library: Optional[str], cwd: Path) -> Dict[str, object]:
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "QARN_LIBRARY")}
    env["PYTHONPATH"] = str(target)
    if library is not None:
        env["QARN_LIBRARY"] = library
    done = subprocess.run([sys.executable, "-c", PROBE], cwd=cwd, env=env, capture_output=True, text=True,
                          timeout=120)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def test_pip_installs_the_package_offline(tmp_path: Path) -> None:
    # pip builds in the source folder: build from a copy, so that the tree stays clean.
    source = tmp_path / "source"
    shutil.copytree(PACKAGE_SOURCE, source, ignore=shutil.ignore_patterns(
        "build", "*.egg-info", "__pycache__", ".pytest_cache", "tests", "libqarn.so", "qarn.dll"))
    target = tmp_path / "target"
    env = dict(os.environ, PIP_DISABLE_PIP_VERSION_CHECK="1", PIP_NO_INPUT="1", PIP_ROOT_USER_ACTION="ignore")
    done = subprocess.run([sys.executable, "-m", "pip", "install", "--no-build-isolation", "--no-index",
                           "--no-deps", "--no-cache-dir", "--target", str(target), str(source)],
                          env=env, capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr
    assert (target / "qarn" / "py.typed").is_file()
    assert (target / f"qarn-{qarn.__version__}.dist-info").is_dir()

    # Away from the source tree and without QARN_LIBRARY nothing is found: the message says
    # where to point.
    alone = run_installed(target, None, tmp_path)
    assert Path(str(alone["file"])).parent == target / "qarn"
    assert alone["import_error"] is True
    assert "QARN_LIBRARY" in str(alone["error"]) and "was not found" in str(alone["error"])

    library = qarn.library_path()
    named = run_installed(target, library, tmp_path)
    assert named["library"] == library
    assert named["version"] == named["library_version"] == qarn.version()
    assert named["x"] == float(qarn.planet("earth", 2451545.0)[0])

    # Beside the package the library goes by its plain name (the build's is versioned).
    beside = target / "qarn" / ("qarn.dll" if os.name == "nt" else "libqarn.so")
    shutil.copyfile(library, beside)
    found = run_installed(target, None, tmp_path)
    assert found["library"] == str(beside)
    assert found["x"] == named["x"]

    # QARN_LIBRARY naming no file is refused, not passed over.
    wrong = run_installed(target, str(tmp_path / "nothing.so"), tmp_path)
    assert "QARN_LIBRARY names" in str(wrong["error"])
