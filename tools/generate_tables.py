#!/usr/bin/env python3
"""Regenerate every compiled-in coefficient table from the published data sets.

    python3 tools/generate_tables.py [--data DIR]

DIR defaults to ../shared/data beside the project.  Each generator reads one data set and
writes one or more C++ sources under src/; the generated files are committed.  --only NAME...
remakes only those (generator names without gen_, e.g. --only jupiter_faint).

The tables of the outer satellites of Jupiter are fitted with numpy and take some minutes: when
this Python lacks numpy, the command runs itself again under Debian's /usr/bin/python3 (install
python3-numpy).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import gen_deltat  # noqa: E402
import gen_earth_orientation  # noqa: E402
import gen_elp2000  # noqa: E402
import gen_galilean  # noqa: E402
import gen_iau2000a  # noqa: E402
import gen_gust86  # noqa: E402
import gen_jupiter_faint  # noqa: E402
import gen_leap_seconds  # noqa: E402
import gen_mars_satellites  # noqa: E402
import gen_minor_planets  # noqa: E402
import gen_nutation  # noqa: E402
import gen_pluto  # noqa: E402
import gen_tass17  # noqa: E402
import gen_vsop87  # noqa: E402

GENERATORS = [gen_deltat, gen_vsop87, gen_elp2000, gen_pluto, gen_minor_planets, gen_nutation, gen_iau2000a, gen_galilean,
              gen_mars_satellites, gen_tass17, gen_gust86, gen_jupiter_faint, gen_leap_seconds,
              gen_earth_orientation]

COMMAND = "python3 tools/generate_tables.py"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(ROOT, "..", "shared", "data"))
    parser.add_argument("--only", nargs="+", metavar="NAME", help="remake only these tables")
    args = parser.parse_args()
    names = [g.__name__[len("gen_"):] for g in GENERATORS]
    for name in args.only or []:
        if name not in names:
            raise SystemExit("unknown table set %s (one of: %s)" % (name, ", ".join(names)))
    chosen = [g for g, name in zip(GENERATORS, names) if not args.only or name in args.only]
    if gen_jupiter_faint in chosen and gen_jupiter_faint.np is None:
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)
        raise SystemExit("the fit of the jupiter-faint tables needs numpy: apt-get install python3-numpy")
    for generator in chosen:
        for path in generator.generate(os.path.abspath(args.data), ROOT, COMMAND):
            print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
