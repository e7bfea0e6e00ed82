#!/usr/bin/env python3
"""Regenerate every compiled-in coefficient table from the published data sets.

    python3 tools/generate_tables.py [--data DIR]

DIR defaults to ../shared/data beside the project.  Each generator reads one data set and
writes one or more C++ sources under src/; the generated files are committed.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import gen_deltat  # noqa: E402
import gen_elp2000  # noqa: E402
import gen_galilean  # noqa: E402
import gen_gust86  # noqa: E402
import gen_mars_satellites  # noqa: E402
import gen_minor_planets  # noqa: E402
import gen_nutation  # noqa: E402
import gen_pluto  # noqa: E402
import gen_tass17  # noqa: E402
import gen_vsop87  # noqa: E402

GENERATORS = [gen_deltat, gen_vsop87, gen_elp2000, gen_pluto, gen_minor_planets, gen_nutation, gen_galilean,
              gen_mars_satellites, gen_tass17, gen_gust86]

COMMAND = "python3 tools/generate_tables.py"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(ROOT, "..", "shared", "data"))
    args = parser.parse_args()
    for generator in GENERATORS:
        for path in generator.generate(os.path.abspath(args.data), ROOT, COMMAND):
            print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
