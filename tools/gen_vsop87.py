"""VSOP87 series tables from data set vsop87: VSOP87A for the nine planetary bodies, VSOP87E for
the Sun.

Every term of every file is kept, group by group in file order.  The amplitude A, phase B and
frequency C are copied as the file prints them, so the compiler turns the published decimal
digits into the nearest doubles.
"""
import os

from generated_file import BLOCK, banner, block_column, block_count, blocks_of

# (identifier stem, file, description, term counts X T^0..T^5, Y T^0..T^5, Z T^0..T^5)
SERIES = [
    ("Sun", "VSOP87E.sun", "VSOP87E Sun: barycentric", 5, 9,
     [1293, 816, 461, 206, 84, 34, 1291, 814, 470, 206, 87, 34, 376, 243, 123, 61, 26, 9]),
    ("Mercury", "VSOP87A.mer", "VSOP87A Mercury: heliocentric", 1, 1,
     [1449, 792, 299, 54, 15, 10, 1438, 782, 299, 59, 15, 10, 598, 351, 143, 28, 10, 7]),
    ("Venus", "VSOP87A.ven", "VSOP87A Venus: heliocentric", 1, 2,
     [548, 338, 99, 5, 4, 3, 565, 325, 99, 5, 4, 3, 190, 108, 45, 10, 3, 3]),
    ("Earth", "VSOP87A.ear", "VSOP87A Earth: heliocentric", 1, 3,
     [843, 491, 204, 18, 15, 6, 854, 496, 202, 17, 15, 6, 178, 120, 53, 12, 6, 2]),
    ("EarthMoon", "VSOP87A.emb", "VSOP87A Earth-Moon barycentre: heliocentric", 1, 9,
     [793, 478, 185, 18, 10, 6, 804, 482, 184, 17, 10, 6, 154, 113, 46, 10, 4, 2]),
    ("Mars", "VSOP87A.mar", "VSOP87A Mars: heliocentric", 1, 4,
     [1584, 956, 387, 135, 41, 21, 1612, 969, 384, 136, 44, 21, 355, 232, 122, 51, 16, 7]),
    ("Jupiter", "VSOP87A.jup", "VSOP87A Jupiter: heliocentric", 1, 5,
     [1055, 488, 255, 140, 58, 11, 1037, 499, 259, 136, 60, 11, 216, 104, 65, 27, 10, 3]),
    ("Saturn", "VSOP87A.sat", "VSOP87A Saturn: heliocentric", 1, 6,
     [1652, 892, 481, 215, 87, 31, 1658, 917, 465, 201, 88, 32, 420, 217, 87, 44, 19, 6]),
    ("Uranus", "VSOP87A.ura", "VSOP87A Uranus: heliocentric", 1, 7,
     [1464, 649, 249, 84, 12, 0, 1447, 659, 255, 80, 12, 0, 235, 98, 33, 12, 0, 0]),
    ("Neptune", "VSOP87A.nep", "VSOP87A Neptune: heliocentric", 1, 8,
     [772, 330, 102, 33, 7, 0, 746, 325, 97, 34, 7, 0, 133, 37, 11, 2, 0, 0]),
]

GROUP_NAMES = ["%s T^%d" % (c, k) for c in "XYZ" for k in range(6)]


def fail(path, message):
    raise SystemExit("%s: %s" % (os.path.basename(path), message))


def read_series(path, version, body):
    """The terms of one file as 18 groups of (A, B, C) strings, in file order."""
    groups = [[] for _ in range(18)]
    declared = [0] * 18
    current = None
    last_group = -1
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith(" VSOP87"):
                # Fortran 17x,i1,4x,a7,12x,i1,17x,i1,i7: version, body, coordinate, power, count.
                if int(line[17]) != version:
                    fail(path, "line %d: version %s, expected %d" % (number, line[17], version))
                coordinate, power, count = int(line[41]), int(line[59]), int(line[60:67])
                current = 6 * (coordinate - 1) + power
                if not (0 <= current < 18) or current <= last_group:
                    fail(path, "line %d: group out of order" % number)
                last_group = current
                declared[current] = count
                continue
            if current is None:
                fail(path, "line %d: term before the first header" % number)
            # Fortran 1x,4i1,i5,12i3,f15.11,2f18.11,f14.11,f20.11: version, body, coordinate,
            # power, rank, multipliers, S, K, then A (columns 80-97), B (98-111), C (112-131).
            if (int(line[1]), int(line[2]), 6 * (int(line[3]) - 1) + int(line[4])) != (version, body, current):
                fail(path, "line %d: term does not belong to its group" % number)
            if int(line[5:10]) != len(groups[current]) + 1:
                fail(path, "line %d: rank out of sequence" % number)
            a, b, c = line[79:97].strip(), line[97:111].strip(), line[111:131].strip()
            for text in (a, b, c):
                float(text)
            groups[current].append((a, b, c))
    for g in range(18):
        if len(groups[g]) != declared[g]:
            fail(path, "%s: %d terms under a header of %d" % (GROUP_NAMES[g], len(groups[g]), declared[g]))
    return groups


def write_blocks(f, stem, groups):
    """The same terms in blocks of eight, column by column, for the vector kernels."""
    block_counts = [block_count(g) for g in groups]
    f.write("// The same terms in blocks of %d, column by column (A, B, C), for the vector kernels;\n" % BLOCK)
    f.write("// each group starts a block, and the places after its last term hold zeros.\n")
    f.write("const SeriesTermBlock vsop87%sBlocks[%d] = {\n" % (stem, sum(block_counts)))
    for g, terms in enumerate(groups):
        if terms:
            f.write("    // %s: %d blocks\n" % (GROUP_NAMES[g], block_counts[g]))
        for block in blocks_of(terms):
            columns = [block_column(block, lambda t, k=k: t[k]) for k in range(3)]
            f.write("    {%s,\n     %s,\n     %s},\n" % tuple(columns))
    f.write("};\n")
    f.write("const PlanetSeriesBlocks vsop87%sBlockSeries = {vsop87%sBlocks, {%s}};\n\n" %
            (stem, stem, ", ".join(map(str, block_counts))))


def generate(data_dir, root, command):
    out_dir = os.path.join(root, "src", "planets", "tables")
    written = []
    declarations = []
    for stem, name, description, version, body, counts in SERIES:
        path = os.path.join(data_dir, "vsop87", name)
        groups = read_series(path, version, body)
        found = [len(g) for g in groups]
        if found != counts:
            fail(path, "term counts %s, expected %s" % (found, counts))
        total = sum(counts)
        out = os.path.join(out_dir, "vsop87_%s.cpp" % stem.lower())
        with open(out, "w") as f:
            f.write(banner("vsop87", command, name))
            f.write('#include "planets/tables/vsop87_tables.h"\n\nnamespace qarn {\n\n')
            f.write("// %s, rectangular, ecliptic and equinox J2000; %d terms.\n" % (description, total))
            f.write("// Terms in the groups X T^0..T^5, Y T^0..T^5, Z T^0..T^5.\n")
            f.write("const PlanetSeriesCounts vsop87%sCounts = {{%s}};\n\n" % (stem, ", ".join(map(str, counts))))
            f.write("// A (AU), B (rad), C (rad per Julian millennium), the groups one after the other.\n")
            f.write("const PlanetSeriesTerm vsop87%sTerms[%d] = {\n" % (stem, total))
            for g, terms in enumerate(groups):
                if terms:
                    f.write("    // %s: %d terms\n" % (GROUP_NAMES[g], len(terms)))
                for a, b, c in terms:
                    f.write("    {%s, %s, %s},\n" % (a, b, c))
            f.write("};\n\n")
            write_blocks(f, stem, groups)
            f.write("}  // namespace qarn\n")
        written.append(out)
        declarations.append((stem, description, total))

    header = os.path.join(out_dir, "vsop87_tables.h")
    with open(header, "w") as f:
        f.write(banner("vsop87", command))
        f.write("// The ten VSOP87 series: each a term array with its counts per group, and the same terms\n"
                "// in blocks for the vector kernels.\n")
        f.write("#ifndef QARN_PLANETS_TABLES_VSOP87_TABLES_H\n#define QARN_PLANETS_TABLES_VSOP87_TABLES_H\n\n")
        f.write('#include "planets/planet_series.h"\n\nnamespace qarn {\n\n')
        for stem, description, total in declarations:
            f.write("// %s.\n" % description)
            f.write("extern const PlanetSeriesCounts vsop87%sCounts;\n" % stem)
            f.write("extern const PlanetSeriesTerm vsop87%sTerms[%d];\n" % (stem, total))
            f.write("extern const PlanetSeriesBlocks vsop87%sBlockSeries;\n" % stem)
        f.write("\n}  // namespace qarn\n\n#endif\n")
    written.append(header)
    return written
