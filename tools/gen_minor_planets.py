"""Chebyshev tables of Ceres, Pallas, Juno and Vesta from data set minor-planets
(minor_planets_cheb.txt), in the MinorPlanetTable layout: element 24*b + 3*k + i."""
import os

from generated_file import banner

BODIES = ["Ceres", "Pallas", "Juno", "Vesta"]
INTERVALS = 293


def read_tables(path):
    rows = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != 26:
                raise SystemExit("minor_planets_cheb.txt line %d: expected 26 fields" % number)
            key = (int(words[0]), int(words[1]))
            if key in rows or not (0 <= key[0] < len(BODIES) and 0 <= key[1] < INTERVALS):
                raise SystemExit("minor_planets_cheb.txt line %d: bad or repeated body and interval" % number)
            for w in words[2:]:
                float(w)
            rows[key] = words[2:]
    if len(rows) != len(BODIES) * INTERVALS:
        raise SystemExit("minor_planets_cheb.txt: %d rows, expected %d" % (len(rows), len(BODIES) * INTERVALS))
    return rows


def generate(data_dir, root, command):
    rows = read_tables(os.path.join(data_dir, "minor-planets", "minor_planets_cheb.txt"))
    out = os.path.join(root, "src", "planets", "tables", "minor_planet_tables.cpp")
    with open(out, "w") as f:
        f.write(banner("minor-planets", command, "minor_planets_cheb.txt"))
        f.write('#include "planets/minor_planets.h"\n\nnamespace qarn {\n\n')
        f.write("// Degree-7 Chebyshev coefficients per 100-day interval from JD 2444200.5, heliocentric,\n")
        f.write("// mean equator and equinox of J2000, AU.  One line per interval:\n")
        f.write("// c(0,x) c(0,y) c(0,z) c(1,x) ... c(7,z).\n")
        f.write("const MinorPlanetTable minorPlanetTables[kMinorPlanetCount] = {\n")
        for body, name in enumerate(BODIES):
            f.write("    {{  // %s\n" % name)
            for b in range(INTERVALS):
                f.write("        %s,\n" % ", ".join(rows[(body, b)]))
            f.write("    }},\n")
        f.write("};\n\n}  // namespace qarn\n")
    return [out]
