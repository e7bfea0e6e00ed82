"""Tables from data set iau2000a: the IAU 2000A nutation (678 luni-solar and 687 planetary terms)
and the complementary terms of the equation of the equinoxes (33 + 1), every term in the
published order and units; and both nutation series again in blocks of eight terms for the
vector kernels (src/earth/tables/iau2000a_blocks.h).
"""
import os

from generated_file import as_double, banner, block_count, read_columns
from gen_nutation import write_nutation_blocks

FILES = [
    # file, columns per row, rows
    ("lunisolar.txt", 11, 678),
    ("planetary.txt", 18, 687),
    ("equinox_complementary.txt", 17, 34),
]


def integers(words):
    return [int(w) for w in words]


def multipliers(words, name):
    values = integers(words)
    if any(not -128 <= m <= 127 for m in values):
        raise SystemExit("%s: a multiplier does not fit in 8 bits" % name)
    return ", ".join("%d" % v for v in values)


# The planetary series has no term in l' (the Sun's mean anomaly): its blocks leave that
# multiplier out, and take the 13 others.
PLANETARY_LPRIME = 1


def write_block_header(root, command, lunisolar_blocks, planetary_blocks):
    out = os.path.join(root, "src", "earth", "tables", "iau2000a_blocks.h")
    with open(out, "w") as f:
        f.write(banner("iau2000a", command, "lunisolar.txt, planetary.txt"))
        f.write("// The IAU 2000A nutation in blocks of eight terms, column by column, for the vector kernels\n"
                "// (src/earth/tables/iau2000a_tables.cpp): the luni-solar series over l, l', F, D, Omega with\n"
                "// its t-dependent amplitudes, the planetary series over l, F, D, Omega, L_Me .. L_Ne, p_A (it\n"
                "// has no term in l'); both in the published order, zeros after the last term.\n")
        f.write("#ifndef QARN_EARTH_TABLES_IAU2000A_BLOCKS_H\n#define QARN_EARTH_TABLES_IAU2000A_BLOCKS_H\n\n")
        f.write('#include "core/series_kernel.h"\n\nnamespace qarn {\n\n')
        f.write("constexpr int kIau2000aLunisolarBlockCount = %d;\n" % lunisolar_blocks)
        f.write("constexpr int kIau2000aPlanetaryBlockCount = %d;\n" % planetary_blocks)
        f.write("extern const NutationTermBlock<5> iau2000aLunisolarBlocks[kIau2000aLunisolarBlockCount];\n")
        f.write("extern const NutationTermBlock<13> iau2000aPlanetaryBlocks[kIau2000aPlanetaryBlockCount];\n")
        f.write("\n}  // namespace qarn\n\n#endif\n")
    return out


def generate(data_dir, root, command):
    folder = os.path.join(data_dir, "iau2000a")
    lunisolar, planetary, equinox = [read_columns(os.path.join(folder, f), c, n) for f, c, n in FILES]

    out = os.path.join(root, "src", "earth", "tables", "iau2000a_tables.cpp")
    with open(out, "w") as f:
        f.write(banner("iau2000a", command, ", ".join(name for name, _, _ in FILES)))
        f.write('#include "earth/iau2000a_tables.h"\n#include "earth/tables/iau2000a_blocks.h"\n\nnamespace qarn {\n\n')
        f.write("// IAU 2000A luni-solar series in the published order: multipliers of l, l', F, D, Omega;\n"
                "// A, A1, A2, B, B1, B2 in 0.1 microarcsecond.\n")
        f.write("const Iau2000aLunisolarTerm iau2000aLunisolar[kIau2000aLunisolarCount] = {\n")
        for row in lunisolar:
            f.write("    {{%s}, %s},\n" % (multipliers(row[:5], FILES[0][0]),
                                          ", ".join("%d" % v for v in integers(row[5:]))))
        f.write("};\n\n")
        f.write("// IAU 2000A planetary series in the published order: multipliers of l, l', F, D, Omega,\n"
                "// L_Me .. L_Ne, p_A; sine and cosine coefficients of dpsi and of deps in 0.1 microarcsecond.\n")
        f.write("const Iau2000aPlanetaryTerm iau2000aPlanetary[kIau2000aPlanetaryCount] = {\n")
        for row in planetary:
            f.write("    {{%s}, %s},\n" % (multipliers(row[:14], FILES[1][0]),
                                          ", ".join("%d" % v for v in integers(row[14:]))))
        f.write("};\n\n")
        f.write("// Complementary terms of the equation of the equinoxes: the power of t, the multipliers of\n"
                "// l, l', F, D, Omega, L_Me .. L_Ne, p_A, and the sine and cosine coefficients in arcseconds.\n")
        f.write("const EquinoxComplementaryTerm equinoxComplementary[kEquinoxComplementaryCount] = {\n")
        for row in equinox:
            f.write("    {%d, {%s}, %s, %s},\n" % (int(row[0]), multipliers(row[1:15], FILES[2][0]),
                                                   as_double(row[15]), as_double(row[16])))
        f.write("};\n\n")

        # A + A1 t (sin), A2 (cos) for dpsi; B + B1 t (cos), B2 (sin) for deps: the block rows
        # S, S', C, E, E', F in that order.
        ls_terms = [([int(w) for w in row[:5]], [int(w) for w in row[5:]]) for row in lunisolar]
        if any(int(row[PLANETARY_LPRIME]) != 0 for row in planetary):
            raise SystemExit("planetary.txt: a term in l'; the blocks leave that multiplier out")
        # The planetary terms have no t-dependent amplitudes: rows S, 0, C, E, 0, F.
        pl_terms = []
        for row in planetary:
            m = [int(w) for k, w in enumerate(row[:14]) if k != PLANETARY_LPRIME]
            ps, pc, es, ec = [int(w) for w in row[14:]]
            pl_terms.append((m, [ps, 0, pc, ec, 0, es]))
        f.write("// Both series again in blocks of eight, column by column, for the vector kernels: the rows\n"
                "// S, S', C of dpsi = (S + S' t) sin + C cos and E, E', F of deps = (E + E' t) cos + F sin,\n"
                "// 0.1 microarcsecond (per Julian century); the planetary blocks without l'.\n")
        write_nutation_blocks(f, "iau2000aLunisolarBlocks", 5, ls_terms)
        write_nutation_blocks(f, "iau2000aPlanetaryBlocks", 13, pl_terms)
        f.write("}  // namespace qarn\n")
    header = write_block_header(root, command, block_count(ls_terms), block_count(pl_terms))
    print("iau2000a: luni-solar %d terms, planetary %d, equation of the equinoxes %d" %
          (len(lunisolar), len(planetary), len(equinox)))
    return [out, header]
