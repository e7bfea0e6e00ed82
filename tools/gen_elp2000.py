"""ELP2000-82B lunar theory tables from data set elp2000-82b (the 36 published files ELP1..ELP36).

The selection compiled into the library keeps 10172 terms:
- the main problem (ELP1-3) with its amplitudes corrected to the constants fitted to
  DE200/LE200, kept when |corrected amplitude| reaches 0.0001" (V, U) or 0.00019 km (r);
- the series written with zeta, D, l', l, F, merged per coordinate and power of T: Earth
  figure (ELP4-9), tides (ELP22-27), Moon figure (ELP28-30), relativity (ELP31-33) and the
  solar eccentricity (ELP34-36, in T^2);
- the planetary tables 1 (ELP10-15) and 2 (ELP16-21), their multipliers folded into a phase
  and a frequency, the table-2 distance series in T (ELP21) kept down to 0.0001 km.
Main-problem and zeta groups are stored in increasing amplitude, planetary groups in
decreasing amplitude; ties keep the published order.
"""
import math
import os

from generated_file import BLOCK, banner, block_column, block_count, blocks_of

ARCSEC = 4.84813681109536e-6  # radians

# Linear parts (arcseconds, arcseconds per Julian century) of the arguments that the planetary
# tables multiply: the mean longitudes of the planets and of the Earth-Moon barycentre, and
# the Delaunay arguments.
MEAN_LONGITUDES = {
    "Me": (908103.25986, 538101628.68898),
    "V": (655127.28305, 210664136.43355),
    "T": (361679.22059, 129597742.2758),
    "Ma": (1279559.78866, 68905077.59284),
    "J": (123665.34212, 10925660.42861),
    "S": (180278.89694, 4399609.65932),
    "U": (1130598.01841, 1542481.19393),
    "N": (1095655.19575, 786550.32074),
    "D": (1072260.73512, 1602961601.46024),
    "l'": (1287104.79306, 129596581.0475),
    "l": (485868.28096, 1717915923.47284),
    "F": (335779.55755, 1739527263.09824),
}
TABLE_ARGUMENTS = {
    1: ["Me", "V", "T", "Ma", "J", "S", "U", "N", "D", "l", "F"],
    2: ["Me", "V", "T", "Ma", "J", "S", "U", "D", "l'", "l", "F"],
}

# The correction of the main-problem amplitudes to the fitted constants: the derivative
# columns B1..B5 times the changes of the constants.
NU = 1732559343.73604          # mean motion of the Moon, "/cy
M_RATIO = 0.074801329518       # m = n'/nu
ALPHA = 0.002571881335         # a0/a'
D_NU, D_NPRIME = 0.55604, -0.06424
D_GAMMA, D_E, D_EPRIME = -0.08066, 0.01789, -0.12879
RADIAN = 648000.0 / math.pi    # arcseconds

# Thresholds: a term is kept when its amplitude reaches the threshold.  The corrected
# main-problem amplitudes carry rounding of ~1e-14 on terms published exactly at the
# threshold; the tolerance keeps those and still drops the terms that the correction moves
# down by ~1e-8.
THRESHOLD = {"V": 0.0001, "U": 0.0001, "r": 0.00019}
MAIN_TOLERANCE = 1e-10

COORDINATES = ["V", "U", "r"]

# The files of each group of the selection, in evaluation order; a file's own threshold, where
# it has one, is in FILE_THRESHOLD.
MAIN_GROUPS = [(c, "ELP%d" % (n + 1)) for n, c in enumerate(COORDINATES)]
ZETA_GROUPS = [  # [power][coordinate] -> files
    [["ELP4", "ELP22", "ELP28", "ELP31"], ["ELP5", "ELP23", "ELP29", "ELP32"], ["ELP6", "ELP24", "ELP30", "ELP33"]],
    [["ELP7", "ELP25"], ["ELP8", "ELP26"], ["ELP9", "ELP27"]],
    [["ELP34"], ["ELP35"], ["ELP36"]],
]
PLANETARY_FILES = [  # [table 1, 2][coordinate]
    ["ELP10", "ELP11", "ELP12"],
    ["ELP16", "ELP17", "ELP18"],
]
PLANETARY_T_FILES = [
    ["ELP13", "ELP14", "ELP15"],
    ["ELP19", "ELP20", "ELP21"],
]
FILE_THRESHOLD = {"ELP21": 0.0001}

EXPECTED = {
    "main": [641, 563, 450],
    "zeta": [[158, 128, 100], [6, 5, 5], [12, 1, 6]],
    "planetary": [[3489, 1704, 1981], [67, 56, 43]],
    "planetaryT": [[269, 45, 152], [114, 80, 97]],
}
TOTAL = 10172


def fail(name, message):
    raise SystemExit("elp2000-82b/%s: %s" % (name, message))


def read_records(folder, name):
    """The term records of one file (the title record skipped)."""
    with open(os.path.join(folder, name)) as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        fail(name, "empty file")
    return lines[1:]


def multipliers(name, number, line, count):
    try:
        return [int(line[3 * k:3 * k + 3]) for k in range(count)]
    except ValueError:
        fail(name, "record %d: malformed multipliers" % number)


def number_at(name, number, line, start, end):
    try:
        return float(line[start:end])
    except ValueError:
        fail(name, "record %d: malformed number in columns %d-%d" % (number, start + 1, end))


def corrected_amplitude(a, b, distance):
    """The published main-problem amplitude corrected to the constants fitted to DE200/LE200."""
    bm = b[0] + (2.0 * ALPHA / (3.0 * M_RATIO)) * b[4]
    scale = D_NPRIME / NU - M_RATIO * D_NU / NU
    fitted = (b[1] * D_GAMMA + b[2] * D_E + b[3] * D_EPRIME) / RADIAN
    if distance:
        a = a * (1.0 - (2.0 / 3.0) * D_NU / NU)
    return a + bm * scale + fitted


def read_main(folder, name, distance):
    """(multipliers D, l', l, F; corrected amplitude) of every record of ELP1-3."""
    terms = []
    for number, line in enumerate(read_records(folder, name), 2):
        m = multipliers(name, number, line, 4)
        a = number_at(name, number, line, 14, 27)
        b = [number_at(name, number, line, 29 + 12 * k, 39 + 12 * k) for k in range(6)]
        terms.append((m, corrected_amplitude(a, b, distance)))
    return terms


def read_zeta(folder, name):
    """(multipliers zeta, D, l', l, F; phase in radians; amplitude) of a file of ELP4-9, 22-36."""
    terms = []
    for number, line in enumerate(read_records(folder, name), 2):
        m = multipliers(name, number, line, 5)
        phase = number_at(name, number, line, 16, 25)
        a = number_at(name, number, line, 26, 35)
        if a < 0:
            fail(name, "record %d: negative amplitude" % number)
        terms.append((m, phase * (math.pi / 180.0), a))
    return terms


def read_planetary(folder, name, table):
    """(multipliers; amplitude, folded phase, folded frequency) of a file of ELP10-21."""
    arguments = TABLE_ARGUMENTS[table]
    at_epoch = [MEAN_LONGITUDES[a][0] * ARCSEC for a in arguments]
    rate = [MEAN_LONGITUDES[a][1] * ARCSEC for a in arguments]
    terms = []
    for number, line in enumerate(read_records(folder, name), 2):
        m = multipliers(name, number, line, 11)
        phase = number_at(name, number, line, 34, 43)
        a = number_at(name, number, line, 44, 53)
        if a < 0:
            fail(name, "record %d: negative amplitude" % number)
        phi = phase * (math.pi / 180.0)
        nu = 0.0
        for k in range(11):
            phi += m[k] * at_epoch[k]
            nu += m[k] * rate[k]
        terms.append((m, a, phi, nu))
    return terms


def select(terms, amplitude, threshold, tolerance=0.0):
    return [t for t in terms if abs(amplitude(t)) >= threshold - tolerance]


def ascending(terms, amplitude):
    return sorted(terms, key=lambda t: abs(amplitude(t)))  # stable: ties keep published order


def descending(terms, amplitude):
    return sorted(terms, key=lambda t: -abs(amplitude(t)))


def build(folder):
    """The selection: main[c], zeta[p][c], planetary[k][c], planetaryT[k][c]."""
    tables = {"main": [], "zeta": [], "planetary": [], "planetaryT": []}
    for c, name in MAIN_GROUPS:
        terms = read_main(folder, name, c == "r")
        kept = select(terms, lambda t: t[1], THRESHOLD[c], MAIN_TOLERANCE)
        tables["main"].append(ascending(kept, lambda t: t[1]))
    for power in range(3):
        row = []
        for c, files in zip(COORDINATES, ZETA_GROUPS[power]):
            kept = []
            for name in files:
                kept += select(read_zeta(folder, name), lambda t: t[2], FILE_THRESHOLD.get(name, THRESHOLD[c]))
            row.append(ascending(kept, lambda t: t[2]))
        tables["zeta"].append(row)
    for key, files_of in (("planetary", PLANETARY_FILES), ("planetaryT", PLANETARY_T_FILES)):
        for table, files in enumerate(files_of, 1):
            row = []
            for c, name in zip(COORDINATES, files):
                kept = select(read_planetary(folder, name, table), lambda t: t[1],
                              FILE_THRESHOLD.get(name, THRESHOLD[c]))
                row.append(descending(kept, lambda t: t[1]))
            tables[key].append(row)
    counts = {
        "main": [len(g) for g in tables["main"]],
        "zeta": [[len(g) for g in row] for row in tables["zeta"]],
        "planetary": [[len(g) for g in row] for row in tables["planetary"]],
        "planetaryT": [[len(g) for g in row] for row in tables["planetaryT"]],
    }
    if counts != EXPECTED:
        raise SystemExit("elp2000-82b: the selection has groups of %s terms, expected %s" % (counts, EXPECTED))
    return tables


def literal(x):
    """The shortest text that reads back as the same double."""
    text = repr(float(x))
    return text if ("." in text or "e" in text or "n" in text) else text + ".0"


def ints(values):
    return ", ".join("%d" % v for v in values)


def write_main(path, tables, command):
    with open(path, "w") as f:
        f.write(banner("elp2000-82b", command, "ELP1-ELP9, ELP22-ELP36"))
        f.write("// The main problem and the series written with zeta of ELP2000-82B, and the selection\n"
                "// of 10172 terms that the library evaluates.\n")
        f.write('#include "planets/lunar_theory.h"\n#include "planets/tables/elp2000_tables.h"\n\n')
        f.write("namespace qarn {\nnamespace {\n\n")
        for c, group in zip(COORDINATES, tables["main"]):
            f.write("// Main problem, %s: multipliers of D, l', l, F; increasing amplitude.\n" % c)
            f.write("const LunarMainTerm kMain%s[%d] = {\n" % (c, len(group)))
            for m, _ in group:
                f.write("    {{%s}},\n" % ints(m))
            f.write("};\n")
            f.write("// Corrected amplitudes of the terms above, %s.\n" % ("km" if c == "r" else "arcseconds"))
            f.write("const double kMain%sAmplitudes[%d] = {\n" % (c, len(group)))
            for _, a in group:
                f.write("    %s,\n" % literal(a))
            f.write("};\n\n")
        for power, row in enumerate(tables["zeta"]):
            for c, group in zip(COORDINATES, row):
                stem = "kZeta%s%d" % (c, power)
                f.write("// Series in zeta, D, l', l, F multiplied by T^%d, %s; increasing amplitude.\n" % (power, c))
                f.write("const LunarArgumentTerm %s[%d] = {\n" % (stem, len(group)))
                for m, _, _ in group:
                    f.write("    {{%s}},\n" % ints(m))
                f.write("};\n")
                f.write("// Phase (radians) and amplitude (%s) of the terms above.\n" %
                        ("km" if c == "r" else "arcseconds"))
                f.write("const LunarArgumentCoefficients %sCoefficients[%d] = {\n" % (stem, len(group)))
                for _, phase, a in group:
                    f.write("    {%s, %s},\n" % (literal(phase), literal(a)))
                f.write("};\n\n")
        f.write("// The same terms in blocks of %d, column by column, for the vector kernels: the multipliers\n"
                "// as doubles; each group starts a block, and the places after its last term hold zeros.\n" % BLOCK)
        for c, group in zip(COORDINATES, tables["main"]):
            blocks = blocks_of(group)
            f.write("const FourAngleTermBlock kMain%sBlocks[%d] = {\n" % (c, len(blocks)))
            for block in blocks:
                columns = [block_column(block, lambda t, k=k: "%d.0" % t[0][k]) for k in range(4)]
                f.write("    {{%s,\n      %s,\n      %s,\n      %s},\n" % tuple(columns))
                f.write("     %s},\n" % block_column(block, lambda t: literal(t[1])))
            f.write("};\n")
        for power, row in enumerate(tables["zeta"]):
            for c, group in zip(COORDINATES, row):
                blocks = blocks_of(group)
                f.write("const FiveAngleTermBlock kZeta%s%dBlocks[%d] = {\n" % (c, power, len(blocks)))
                for block in blocks:
                    columns = [block_column(block, lambda t, k=k: "%d.0" % t[0][k]) for k in range(5)]
                    f.write("    {{%s,\n      %s,\n      %s,\n      %s,\n      %s},\n" % tuple(columns))
                    f.write("     %s,\n" % block_column(block, lambda t: literal(t[1])))
                    f.write("     %s},\n" % block_column(block, lambda t: literal(t[2])))
                f.write("};\n")
        f.write("\n}  // namespace\n\n")
        write_selection(f, "LunarTheoryTables elp2000Tables", tables,
                        lambda c, g: "{kMain%s, kMain%sAmplitudes, %d}" % (c, c, len(g)),
                        lambda c, power, g: "{kZeta%s%d, kZeta%s%dCoefficients, %d}" % (c, power, c, power, len(g)),
                        lambda name, g: "{%s, %d}" % (name, len(g)))
        write_selection(f, "LunarTheoryBlocks elp2000Blocks", tables,
                        lambda c, g: "{kMain%sBlocks, %d}" % (c, block_count(g)),
                        lambda c, power, g: "{kZeta%s%dBlocks, %d}" % (c, power, block_count(g)),
                        lambda name, g: "{%sBlocks, %d}" % (name, block_count(g)))
        f.write("}  // namespace qarn\n")


def write_selection(f, declaration, tables, main, zeta, planetary):
    """The structure that gathers every group, in the order of the struct: main[c], zeta[power][c],
    planetary[table][c], planetaryT[table][c]; each entry written by the function of its kind."""
    f.write("const %s = {\n" % declaration)
    f.write("    {%s},\n" % ", ".join(main(c, g) for c, g in zip(COORDINATES, tables["main"])))
    f.write("    {\n")
    for power, row in enumerate(tables["zeta"]):
        f.write("        {%s},\n" % ", ".join(zeta(c, power, g) for c, g in zip(COORDINATES, row)))
    f.write("    },\n")
    for key in ("planetary", "planetaryT"):
        f.write("    {\n")
        for table, row in enumerate(tables[key], 1):
            f.write("        {%s},\n" % ", ".join(planetary(planetary_name(key, table, c), g)
                                             for c, g in zip(COORDINATES, row)))
        f.write("    },\n")
    f.write("};\n\n")



def planetary_name(key, table, c):
    return "elp2000Planetary%s%d%s" % ("T" if key == "planetaryT" else "", table, c)


def write_planetary(path, header, tables, command):
    with open(header, "w") as f:
        f.write(banner("elp2000-82b", command, "ELP10-ELP21"))
        f.write("// The planetary series of ELP2000-82B (tables 1 and 2, and both multiplied by T), as term\n"
                "// arrays and in blocks for the vector kernels.\n")
        f.write("#ifndef QARN_PLANETS_TABLES_ELP2000_TABLES_H\n#define QARN_PLANETS_TABLES_ELP2000_TABLES_H\n\n")
        f.write('#include "planets/lunar_theory.h"\n\nnamespace qarn {\n\n')
        for key in ("planetary", "planetaryT"):
            for table, row in enumerate(tables[key], 1):
                for c, group in zip(COORDINATES, row):
                    f.write("extern const LunarPlanetaryTerm %s[%d];\n" % (planetary_name(key, table, c), len(group)))
                    f.write("extern const SeriesTermBlock %sBlocks[%d];\n" %
                            (planetary_name(key, table, c), block_count(group)))
        f.write("\n}  // namespace qarn\n\n#endif\n")
    with open(path, "w") as f:
        f.write(banner("elp2000-82b", command, "ELP10-ELP21"))
        f.write("// The planetary perturbations of ELP2000-82B: A sin(phi + nu T), the multipliers of the\n"
                "// planetary and Delaunay arguments folded into phi (radians) and nu (radians per\n"
                "// Julian century); A in arcseconds (V, U) or km (r); decreasing amplitude.\n")
        f.write('#include "planets/tables/elp2000_tables.h"\n\nnamespace qarn {\n')
        files = {"planetary": PLANETARY_FILES, "planetaryT": PLANETARY_T_FILES}
        for key in ("planetary", "planetaryT"):
            for table, row in enumerate(tables[key], 1):
                for c, group, name in zip(COORDINATES, row, files[key][table - 1]):
                    f.write("\n// Table %d, %s%s (%s).\n" % (table, c, " times T" if key == "planetaryT" else "", name))
                    f.write("const LunarPlanetaryTerm %s[%d] = {\n" % (planetary_name(key, table, c), len(group)))
                    for _, a, phi, nu in group:
                        f.write("    {%s, %s, %s},\n" % (literal(a), literal(phi), literal(nu)))
                    f.write("};\n")
                    f.write("// The same in blocks of %d for the vector kernels: A, phi, nu column by column.\n" % BLOCK)
                    f.write("const SeriesTermBlock %sBlocks[%d] = {\n" %
                            (planetary_name(key, table, c), block_count(group)))
                    for block in blocks_of(group):
                        columns = [block_column(block, lambda t, k=k: literal(t[k])) for k in (1, 2, 3)]
                        f.write("    {%s,\n     %s,\n     %s},\n" % tuple(columns))
                    f.write("};\n")
        f.write("\n}  // namespace qarn\n")


def print_counts(tables):
    main = tables["main"]
    print("elp2000-82b: main problem V %d, U %d, r %d" % tuple(len(g) for g in main))
    for power, row in enumerate(tables["zeta"]):
        print("elp2000-82b: zeta series x T^%d: V %d, U %d, r %d" % ((power,) + tuple(len(g) for g in row)))
    for table, row in enumerate(tables["planetary"], 1):
        print("elp2000-82b: planetary table %d: V %d, U %d, r %d" % ((table,) + tuple(len(g) for g in row)))
    t1, t2 = tables["planetaryT"]
    print("elp2000-82b: planetary x T: V %d + %d, U %d + %d, r %d + %d" %
          (len(t1[0]), len(t2[0]), len(t1[1]), len(t2[1]), len(t1[2]), len(t2[2])))
    total = sum(len(g) for key in ("main",) for g in tables[key])
    total += sum(len(g) for key in ("zeta", "planetary", "planetaryT") for row in tables[key] for g in row)
    print("elp2000-82b: %d terms" % total)
    if total != TOTAL:
        raise SystemExit("elp2000-82b: %d terms, expected %d" % (total, TOTAL))


def generate(data_dir, root, command):
    tables = build(os.path.join(data_dir, "elp2000-82b"))
    print_counts(tables)
    folder = os.path.join(root, "src", "planets", "tables")
    main = os.path.join(folder, "elp2000_main.cpp")
    planetary = os.path.join(folder, "elp2000_planetary.cpp")
    header = os.path.join(folder, "elp2000_tables.h")
    write_main(main, tables, command)
    write_planetary(planetary, header, tables, command)
    return [main, planetary, header]
