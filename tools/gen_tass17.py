"""TASS 1.7, the theory of the eight major satellites of Saturn, from data set tass17
(tass17_terms.tsv, tass17_constants.tsv): one table of terms, one of argument multipliers, the
place of each satellite's series in them and the satellites' constants."""
import os
from decimal import Decimal

from generated_file import as_double, banner, read_tsv

SATELLITES = ["Mimas", "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Hyperion", "Iapetus"]
# The series of a satellite in the order the evaluator reads them (Hyperion has no long-period series).
SERIES = ["p", "lp", "lambda", "z", "zeta"]
# Satellites in the order of the theory's file: Hyperion comes last.
FILE_ORDER = [1, 2, 3, 4, 5, 6, 8, 7]
COUNTS = {  # p, lp, lambda, z, zeta
    1: [8, 29, 6, 38, 32], 2: [3, 3, 9, 13, 5], 3: [4, 28, 12, 23, 34], 4: [10, 3, 16, 21, 9],
    5: [11, 11, 16, 21, 9], 6: [7, 18, 18, 35, 22], 7: [109, 0, 230, 195, 61], 8: [100, 22, 219, 184, 80],
}
TERMS = 1674
HYPERION = 7


def read_terms(path):
    """{(satellite, series): [(amplitude, phase, frequency, multipliers), ...]} in file order, and
    the order in which the blocks came."""
    columns = ["sat", "series", "n", "amplitude", "phase", "frequency"] + ["k%d" % j for j in range(1, 9)]
    terms = {}
    order = []
    for number, words in read_tsv(path, columns):
        where = "tass17_terms.tsv line %d" % number
        sat, series = int(words[0]), words[1]
        if sat not in COUNTS or series not in SERIES:
            raise SystemExit("%s: unknown satellite or series" % where)
        key = (sat, series)
        if key not in terms:
            terms[key] = []
            order.append(key)
        elif order[-1] != key:
            raise SystemExit("%s: series %s of satellite %d is split" % (where, series, sat))
        rows = terms[key]
        if int(words[2]) != len(rows) + 1:
            raise SystemExit("%s: term out of sequence" % where)
        multipliers = [int(w) for w in words[6:14]]
        if multipliers[HYPERION - 1] != 0 or any(abs(k) > 9 for k in multipliers):
            raise SystemExit("%s: a multiplier of Hyperion's series or outside -9..9" % where)
        if (sat == HYPERION or series == "lp") and any(multipliers):
            raise SystemExit("%s: a long-period or Hyperion term with multipliers" % where)
        rows.append((as_double(words[3]), as_double(words[4]), as_double(words[5]), multipliers))
    expected = [(s, e) for s in FILE_ORDER for e in SERIES if COUNTS[s][SERIES.index(e)]]
    if order != expected:
        raise SystemExit("tass17_terms.tsv: series in the order %s, expected %s" % (order, expected))
    for (sat, series), rows in terms.items():
        if len(rows) != COUNTS[sat][SERIES.index(series)]:
            raise SystemExit("tass17_terms.tsv: %d terms in series %s of satellite %d" % (len(rows), series, sat))
    return terms


def read_constants(path):
    """{(satellite, quantity): text}."""
    constants = {}
    for number, words in read_tsv(path, ["sat", "name", "quantity", "value"]):
        key = (int(words[0]), words[2])
        if key in constants:
            raise SystemExit("tass17_constants.tsv line %d: %s given twice" % (number, key))
        float(words[3])
        constants[key] = words[3]
    return constants


def mean_motion_per_year(per_day):
    """The header's mean motion in rad/day times 365.25, the product taken exactly and rounded once."""
    return repr(float(Decimal(per_day) * Decimal("365.25")))


def satellite_mass(reciprocal):
    """The mass in Saturn masses.  The header holds the reciprocals, to 13 digits, of masses given
    to at most six significant digits; those masses are recovered and checked against the digits."""
    mass = Decimal(format(1 / Decimal(reciprocal), ".6g"))
    if format(1 / mass, ".12E") != format(Decimal(reciprocal), ".12E"):
        raise SystemExit("tass17_constants.tsv: mass reciprocal %s is not that of a six-digit mass" % reciprocal)
    return repr(float(mass))


def constants_row(constants, sat):
    if sat == HYPERION:
        lambda0, rate = constants[(sat, "lambda0")], constants[(sat, "rate_per_day")]
        p0 = constants[(sat, "p0")]
    else:
        lambda0, rate, p0 = constants[(sat, "lambda0")], constants[(sat, "n_per_year")], "0.0"
    n0 = mean_motion_per_year(constants[(sat, "aam_per_day")])
    mass = satellite_mass(constants[(sat, "mass_reciprocal")])
    return [as_double(lambda0), as_double(rate), n0, mass, as_double(p0)]


def generate(data_dir, root, command):
    folder = os.path.join(data_dir, "tass17")
    terms = read_terms(os.path.join(folder, "tass17_terms.tsv"))
    constants = read_constants(os.path.join(folder, "tass17_constants.tsv"))
    out = os.path.join(root, "src", "satellites", "tables", "tass17_tables.cpp")
    layout = {}
    term_count = multiplier_count = 0
    with open(out, "w") as f:
        f.write(banner("tass17", command, "tass17_terms.tsv, tass17_constants.tsv"))
        f.write('#include "satellites/saturnian.h"\n\nnamespace qarn {\n\n')
        f.write("// TASS 1.7 (Vienne & Duriez 1995; Hyperion, Duriez & Vienne 1997): every term of the\n"
                "// theory in its order, satellite after satellite (Mimas ... Titan, Iapetus, then Hyperion),\n"
                "// each with its series p, long-period, lambda, z, zeta.  Amplitude, phase (rad), frequency\n"
                "// (rad per Julian year from JD 2444240.0; Hyperion rad per day from JD 2451545.0).\n")
        f.write("const SaturnSeriesTerm tass17Terms[kSaturnianTerms] = {\n")
        for sat in FILE_ORDER:
            layout[sat] = (term_count, -1 if sat == HYPERION else multiplier_count)
            for series in SERIES:
                rows = terms.get((sat, series), [])
                if not rows:
                    continue
                f.write("    // %s %s\n" % (SATELLITES[sat - 1], series))
                for amplitude, phase, frequency, _ in rows:
                    f.write("    {%s, %s, %s},\n" % (amplitude, phase, frequency))
                term_count += len(rows)
                if series != "lp" and sat != HYPERION:
                    multiplier_count += len(rows)
        f.write("};\n\n")
        if term_count != TERMS:
            raise SystemExit("tass17_terms.tsv: %d terms, expected %d" % (term_count, TERMS))

        f.write("// The multipliers k1..k8 of the long-period series in the argument of each term of the\n"
                "// p, lambda, z and zeta series of Mimas ... Titan and Iapetus, in the order of the terms.\n")
        f.write("const SaturnMultipliers tass17Multipliers[kSaturnianMultiplierRecords] = {\n")
        for sat in FILE_ORDER:
            if sat == HYPERION:
                continue
            for series in SERIES:
                if series == "lp":
                    continue
                f.write("    // %s %s\n" % (SATELLITES[sat - 1], series))
                for _, _, _, multipliers in terms[(sat, series)]:
                    f.write("    {{%s}},\n" % ", ".join("%d" % k for k in multipliers))
        f.write("};\n\n")

        f.write("// Where each satellite's series lie: first term, first multiplier record (-1: none),\n"
                "// numbers of terms of p, long-period, lambda, z, zeta.  Satellites 1..8.\n")
        f.write("const SaturnianSeriesLayout tass17Layout[8] = {\n")
        for sat in range(1, 9):
            first, first_multiplier = layout[sat]
            f.write("    {%d, %d, {%s}},  // %s\n"
                    % (first, first_multiplier, ", ".join(map(str, COUNTS[sat])), SATELLITES[sat - 1]))
        f.write("};\n\n")

        f.write("// lambda0 (rad) and the mean motion of the mean longitude (rad per Julian year; Hyperion\n"
                "// rad per day); the mean motion for the semi-major axis (rad per Julian year: the header's\n"
                "// rad/day times 365.25); the mass in Saturn masses; the constant of the p series.\n")
        f.write("const SaturnianConstants tass17Constants[8] = {\n")
        for sat in range(1, 9):
            f.write("    {%s},  // %s\n" % (", ".join(constants_row(constants, sat)), SATELLITES[sat - 1]))
        f.write("};\n\n}  // namespace qarn\n")
    if multiplier_count != 965:
        raise SystemExit("tass17_terms.tsv: %d multiplier records, expected 965" % multiplier_count)
    print("tass17: %d terms, %d multiplier records, 8 satellites" % (term_count, multiplier_count))
    return [out]
