"""GUST86 (Laskar and Jacobson 1987) from data set gust86: the secular frequencies, phases,
masses and constant parts of the five satellites (gust86_constants.tsv) and their 196 periodic
terms (gust86_terms.tsv), in the UranianSatellite and UranianTerm layouts.
"""
import os

from generated_file import as_double, banner, read_tsv

SATELLITES = ["Miranda", "Ariel", "Umbriel", "Titania", "Oberon"]
ELEMENTS = ["N", "L", "z", "zeta"]
# Periodic terms per satellite in N, L, z and zeta, as the theory lists them.
COUNTS = [[5, 7, 8, 5], [3, 8, 9, 5], [6, 19, 16, 5], [12, 19, 18, 5], [10, 14, 17, 5]]
CONSTANT_COLUMNS = ["n_rad_per_day", "phase_n", "e_freq_deg_per_year", "phase_e", "i_freq_deg_per_year",
                    "phase_i", "GM", "N0", "L0", "L_rate"]
TERM_COLUMNS = ["sat", "name", "element", "n", "coefficient"] + \
    ["%s%d" % (kind, s) for kind in ("an", "ae", "ai") for s in range(1, 6)]


def read_table(path, columns):
    """The rows of a tab-separated file as (line number, {column: text})."""
    return [(number, dict(zip(columns, words))) for number, words in read_tsv(path, columns)]


def read_constants(path):
    rows = read_table(path, ["sat", "name"] + CONSTANT_COLUMNS)
    if [r["name"] for _, r in rows] != SATELLITES or [r["sat"] for _, r in rows] != ["1", "2", "3", "4", "5"]:
        raise SystemExit("gust86_constants.tsv: expected one row for each of %s in order" % ", ".join(SATELLITES))
    try:
        return [[as_double(r[c]) for c in CONSTANT_COLUMNS] for _, r in rows]
    except ValueError:
        raise SystemExit("gust86_constants.tsv: a constant is not a number")


def read_terms(path):
    """Per satellite, the terms of N, L, z and zeta in that order: (coefficient, 15 multipliers)."""
    terms = [[[] for _ in ELEMENTS] for _ in SATELLITES]
    for number, r in read_table(path, TERM_COLUMNS):
        try:
            sat, n = int(r["sat"]), int(r["n"])
            element = ELEMENTS.index(r["element"])
            coefficient = as_double(r["coefficient"])
            multipliers = [int(r[c]) for c in TERM_COLUMNS[5:]]
        except ValueError:
            raise SystemExit("gust86_terms.tsv line %d: not a satellite, element, index or number" % number)
        if not 1 <= sat <= 5 or r["name"] != SATELLITES[sat - 1]:
            raise SystemExit("gust86_terms.tsv line %d: unknown satellite %s %s" % (number, r["sat"], r["name"]))
        group = terms[sat - 1][element]
        if n != len(group) + 1:
            raise SystemExit("gust86_terms.tsv line %d: term %d of %s %s out of sequence" %
                             (number, n, r["name"], r["element"]))
        if any(not -128 <= m <= 127 for m in multipliers):
            raise SystemExit("gust86_terms.tsv line %d: a multiplier does not fit in 8 bits" % number)
        group.append((coefficient, multipliers))
    found = [[len(g) for g in s] for s in terms]
    if found != COUNTS:
        raise SystemExit("gust86_terms.tsv: term counts %s, expected %s" % (found, COUNTS))
    return terms


def generate(data_dir, root, command):
    folder = os.path.join(data_dir, "gust86")
    constants = read_constants(os.path.join(folder, "gust86_constants.tsv"))
    terms = read_terms(os.path.join(folder, "gust86_terms.tsv"))

    out = os.path.join(root, "src", "satellites", "tables", "gust86_tables.cpp")
    with open(out, "w") as f:
        f.write(banner("gust86", command, "gust86_constants.tsv, gust86_terms.tsv"))
        f.write('#include "satellites/uranian.h"\n\nnamespace qarn {\n\n')
        f.write("// Periodic terms of the mean elements, per satellite the lists of N (A cos, rad/day), L (A sin,\n"
                "// rad), z = k + i h and zeta = q + i p (A exp(i arg)) in the theory's order: coefficient, then\n"
                "// the multipliers of an1..an5, ae1..ae5, ai1..ai5.\n")
        for name, lists in zip(SATELLITES, terms):
            total = sum(len(g) for g in lists)
            f.write("const UranianTerm gust86%sTerms[%d] = {\n" % (name, total))
            for element, group in zip(ELEMENTS, lists):
                f.write("    // %s\n" % element)
                for coefficient, multipliers in group:
                    f.write("    {%s, {%s}},\n" % (coefficient, ", ".join("%d" % m for m in multipliers)))
            f.write("};\n\n")
        f.write("// Per satellite: n (rad/day) and phase (rad) of an; frequency (degrees per Julian year) and\n"
                "// phase (rad) of ae and of ai; GM (km^3/s^2); N0 (rad/day), L0 (rad), rate of L (rad/day);\n"
                "// the term counts of N, L, z, zeta and the terms.\n")
        f.write("const UranianSatellite gust86Satellites[kUranianSatelliteCount] = {\n")
        for name, row, lists in zip(SATELLITES, constants, terms):
            f.write("    {%s,\n     {%s}, gust86%sTerms},  // %s\n" %
                    (", ".join(row), ", ".join("%d" % len(g) for g in lists), name, name))
        f.write("};\n\n}  // namespace qarn\n")
    print("gust86: %d satellites, %d periodic terms" % (len(SATELLITES), sum(sum(c) for c in COUNTS)))
    return [out]
