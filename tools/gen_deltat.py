"""Delta T interpolation table from data set deltat (deltat_table.txt)."""
import os

from generated_file import banner

ROWS = 754


def read_rows(path):
    rows = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            index, date, value, _tag = line.split()
            rows.append((int(index), date, value))
    return rows


def generate(data_dir, root, command):
    rows = read_rows(os.path.join(data_dir, "deltat", "deltat_table.txt"))
    if len(rows) != ROWS or [r[0] for r in rows] != list(range(ROWS)):
        raise SystemExit("deltat_table.txt: expected rows 0..%d" % (ROWS - 1))
    for (_, d0, _), (_, d1, _) in zip(rows, rows[1:]):
        if not float(d0) < float(d1):
            raise SystemExit("deltat_table.txt: dates must increase strictly")
    out = os.path.join(root, "src", "orbits", "delta_t_table.cpp")
    with open(out, "w") as f:
        f.write(banner("deltat", command, "deltat_table.txt"))
        f.write('#include "orbits/delta_t.h"\n\nnamespace qarn {\n\n')
        f.write("// Julian dates (0h UT) of the Delta T values, strictly increasing; index 0 is a sentinel.\n")
        f.write("const double deltaTDates[kDeltaTRows] = {\n")
        for _, date, _ in rows:
            f.write("    %s,\n" % date)
        f.write("};\n\n")
        f.write("// Delta T in seconds at deltaTDates, as 32-bit floats.\n")
        f.write("const float deltaTValues[kDeltaTRows] = {\n")
        for _, _, value in rows:
            if "." not in value and "e" not in value.lower():
                value += ".0"
            f.write("    %sf,\n" % value)
        f.write("};\n\n}  // namespace qarn\n")
    return [out]
