"""Chapront's Pluto series from data set pluto (chapront1995_pluto.txt), in the PlutoSeries layout."""
import os

from generated_file import as_double, banner

GROUP_SIZES = [82, 19, 5]
FIRST_JD, LAST_JD, SPAN = "2341972.5", "2488092.5", "146120.0"


def read_series(path):
    poly = {}
    terms = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "POLY" and len(words) == 6 and words[1] in "xyz":
                poly[words[1]] = [as_double(w) for w in words[2:]]
            elif words[0] == "TERM" and len(words) == 10:
                if int(words[1]) != len(terms) + 1:
                    raise SystemExit("chapront1995_pluto.txt line %d: term out of sequence" % number)
                terms.append((int(words[2]), as_double(words[3]), [as_double(w) for w in words[4:]]))
            else:
                raise SystemExit("chapront1995_pluto.txt line %d: not a POLY or TERM line" % number)
    if sorted(poly) != ["x", "y", "z"]:
        raise SystemExit("chapront1995_pluto.txt: expected POLY lines for x, y and z")
    sizes = [sum(1 for alpha, _, _ in terms if alpha == a) for a in range(3)]
    alphas = [alpha for alpha, _, _ in terms]
    if sizes != GROUP_SIZES or alphas != sorted(alphas):
        raise SystemExit("chapront1995_pluto.txt: groups of %s terms, expected %s in order" % (sizes, GROUP_SIZES))
    return poly, terms


def generate(data_dir, root, command):
    poly, terms = read_series(os.path.join(data_dir, "pluto", "chapront1995_pluto.txt"))
    out = os.path.join(root, "src", "planets", "tables", "pluto_series.cpp")
    names = ["Cx", "Sx", "Cy", "Sy", "Cz", "Sz"]
    with open(out, "w") as f:
        f.write(banner("pluto", command, "chapront1995_pluto.txt"))
        f.write('#include "planets/pluto.h"\n\nnamespace qarn {\n\n')
        f.write("// J. Chapront (1995): heliocentric Pluto, mean equator and equinox of J2000.\n")
        f.write("// Polynomial and periodic coefficients in 1e-10 AU, frequencies in rad/day.\n")
        f.write("const PlutoSeries plutoSeries = {\n")
        f.write("    // terms with time power 0, 1, 2\n")
        f.write("    {%s},\n" % ", ".join(map(str, GROUP_SIZES)))
        f.write("    // first JD, last JD, span (days)\n")
        f.write("    %s, %s, %s,\n" % (FIRST_JD, LAST_JD, SPAN))
        f.write("    // polynomial c^0..c^3 for x, y, z\n    {\n")
        for c in "xyz":
            f.write("        {%s},\n" % ", ".join(poly[c]))
        f.write("    },\n    // frequencies, one per term\n    {\n")
        for _, nu, _ in terms:
            f.write("        %s,\n" % nu)
        f.write("    },\n    // cosine and sine coefficients: Cx, Sx, Cy, Sy, Cz, Sz\n    {\n")
        for column, name in enumerate(names):
            f.write("        {  // %s\n" % name)
            for _, _, values in terms:
                f.write("            %s,\n" % values[column])
            f.write("        },\n")
        f.write("    },\n};\n\n}  // namespace qarn\n")
    return [out]
