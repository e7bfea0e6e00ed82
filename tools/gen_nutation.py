"""Nutation series from data set nutation: the IAU 1980 theory (106 terms) and the model of the
IERS Conventions (1996) (263 luni-solar terms, 112 planetary terms, the free-core-nutation
amplitudes).  Every term in the published order and units, and the three series again in blocks
of eight terms for the vector kernels.
"""
import os

from generated_file import as_double, banner, block_column, block_count, blocks_of, read_columns

FILES = [
    # file, columns per row, rows
    ("iau1980_nutation.txt", 9, 106),
    ("iers1996_lunisolar.txt", 11, 263),
    ("iers1996_planetary.txt", 14, 112),
    ("iers1996_fcn.txt", 3, 7),
]


def write_nutation_blocks(f, name, angles, terms):
    """A NutationTermBlock<angles> table (core/series_kernel.h) of terms (multipliers,
    [S, S', C, E, E', F]) in blocks of eight, column by column; gen_iau2000a writes its blocks
    with it too."""
    f.write("const NutationTermBlock<%d> %s[%d] = {\n" % (angles, name, block_count(terms)))
    for block in blocks_of(terms):
        rows = [block_column(block, lambda t, k=k: "%d.0" % t[0][k]) for k in range(angles)]
        rows += [block_column(block, lambda t, k=k: "%d.0" % t[1][k]) for k in range(6)]
        f.write("    {{%s},\n     %s},\n" % (",\n      ".join(rows[:angles]), ",\n     ".join(rows[angles:])))
    f.write("};\n\n")


def generate(data_dir, root, command):
    folder = os.path.join(data_dir, "nutation")
    iau, lunisolar, planetary = [read_columns(os.path.join(folder, f), c, n, int) for f, c, n in FILES[:3]]
    fcn = read_columns(os.path.join(folder, FILES[3][0]), 3, 7, as_double)
    if any(not -128 <= m <= 127 for row in iau for m in row[:5]):
        raise SystemExit("iau1980_nutation.txt: a multiplier does not fit in 8 bits")

    out = os.path.join(root, "src", "earth", "tables", "nutation_tables.cpp")
    with open(out, "w") as f:
        f.write(banner("nutation", command, ", ".join(name for name, _, _ in FILES)))
        f.write('#include "earth/nutation.h"\n\nnamespace qarn {\n\n')
        f.write("// IAU 1980 theory of nutation, in the order of the published table: multipliers of l, l', F,\n"
                "// D, Omega.\n")
        f.write("const Iau1980NutationTerm iau1980Multipliers[kIau1980TermCount] = {\n")
        for row in iau:
            f.write("    {{%s}},\n" % ", ".join("%d" % v for v in row[:5]))
        f.write("};\n\n// A, A1, B, B1 of the terms above: 0.0001\" and 0.0001\" per Julian millennium.\n")
        f.write("const Iau1980NutationCoefficients iau1980Coefficients[kIau1980TermCount] = {\n")
        for row in iau:
            f.write("    {%s},\n" % ", ".join("%d" % v for v in row[5:]))
        f.write("};\n\n")
        f.write("// IERS Conventions (1996) luni-solar series, by decreasing amplitude: multipliers of l, l',\n"
                "// F, D, Omega; S, Sdot, C, Cdot, Cpsi, Seps in microarcseconds (per Julian century).\n")
        f.write("const Iers1996LunisolarTerm iers1996Lunisolar[kIers1996LunisolarCount] = {\n")
        for row in lunisolar:
            f.write("    {{%s}, %s},\n" % (", ".join("%d" % v for v in row[:5]), ", ".join("%d" % v for v in row[5:])))
        f.write("};\n\n")
        f.write("// IERS Conventions (1996) planetary series: multipliers of the mean longitudes of Venus, the\n"
                "// Earth, Mars, Jupiter, Saturn, of pA, D, F, l, Omega; sine and cosine coefficients of dpsi\n"
                "// and of deps in microarcseconds.\n")
        f.write("const Iers1996PlanetaryTerm iers1996Planetary[kIers1996PlanetaryCount] = {\n")
        for row in planetary:
            f.write("    {{%s}, %s},\n" % (", ".join("%d" % v for v in row[:10]), ", ".join("%d" % v for v in row[10:])))
        f.write("};\n\n")
        f.write("// Free-core-nutation amplitudes X, Y (milliarcseconds) at their epochs (Julian dates).\n")
        f.write("const FreeCoreNutationEpoch iers1996FreeCore[kFreeCoreEpochCount] = {\n")
        for row in fcn:
            f.write("    {%s},\n" % ", ".join(row))
        f.write("};\n\n")

        f.write("// The three series again in blocks of eight, column by column, for the vector kernels, in\n"
                "// the order above (zeros after the last term): the rows S, S', C of dpsi = (S + S' t) sin +\n"
                "// C cos and E, E', F of deps = (E + E' t) cos + F sin, in the units of each table (t in Julian\n"
                "// millennia for IAU 1980, centuries for the IERS luni-solar series).\n")
        write_nutation_blocks(f, "iau1980Blocks", 5, [(r[:5], [r[5], r[6], 0, r[7], r[8], 0]) for r in iau])
        # The file's columns S, Sdot, C, Cdot, Cpsi, Seps: dpsi = (S + Sdot T) sin + Cpsi cos,
        # deps = (C + Cdot T) cos + Seps sin.
        write_nutation_blocks(f, "iers1996LunisolarBlocks", 5,
                              [(r[:5], [r[5], r[6], r[9], r[7], r[8], r[10]]) for r in lunisolar])
        # The file's columns: the sine and cosine coefficients of dpsi, then of deps.
        write_nutation_blocks(f, "iers1996PlanetaryBlocks", 10,
                              [(r[:10], [r[10], 0, r[11], r[13], 0, r[12]]) for r in planetary])
        f.write("}  // namespace qarn\n")
    print("nutation: IAU 1980 %d terms; IERS 1996 luni-solar %d, planetary %d, free core %d epochs" %
          (len(iau), len(lunisolar), len(planetary), len(fcn)))
    return [out]
