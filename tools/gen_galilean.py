"""The series of the Galilean satellites from data set galilean (e5_galsat_folded_terms.tsv):
Lieske's E5 fit as folded by GALSAT, one row per term with integer amplitudes in 1e-7, in the
GalileanSeries layout.
"""
import os

from generated_file import as_double, banner, read_tsv

FILE = "e5_galsat_folded_terms.tsv"
SATELLITES = ["Io", "Europa", "Ganymede", "Callisto"]
SERIES = ["radius", "longitude", "latitude"]
COUNTS = {"Io": (10, 41, 7), "Europa": (24, 66, 11), "Ganymede": (31, 75, 13), "Callisto": (43, 86, 18)}
COLUMNS = ["satellite", "sat_no", "series", "index", "amplitude_1e7", "amplitude_1e7_rounded", "phase_rad",
           "frequency_rad_per_day", "argument"]


def argument_comment(text):
    """'+2*l1 -2*l2' as '2 l1 - 2 l2'."""
    out = ""
    for word in text.split():
        multiple, name = word.split("*")
        sign, count = multiple[0], multiple[1:]
        factor = "" if count == "1" else count + " "
        out += ("" if not out and sign == "+" else " %s " % sign if out else sign) + factor + name
    return out


def read_terms(path):
    """{(satellite, series): [(amplitude, phase, frequency, argument), ...]} in the file's order."""
    terms = {(s, k): [] for s in SATELLITES for k in SERIES}
    for number, words in read_tsv(path, COLUMNS):
        row = dict(zip(COLUMNS, words))
        key = (row["satellite"], row["series"])
        if key not in terms or int(row["sat_no"]) != SATELLITES.index(row["satellite"]) + 1:
            raise SystemExit("%s line %d: unknown satellite or series %s" % (FILE, number, key))
        if int(row["index"]) != len(terms[key]) + 1:
            raise SystemExit("%s line %d: term out of sequence" % (FILE, number))
        amplitude = int(row["amplitude_1e7_rounded"])
        if abs(amplitude - float(row["amplitude_1e7"])) > 0.5:
            raise SystemExit("%s line %d: the rounded amplitude is not the nearest integer" % (FILE, number))
        terms[key].append((amplitude, as_double(row["phase_rad"]), as_double(row["frequency_rad_per_day"]),
                           argument_comment(row["argument"])))
    for s in SATELLITES:
        counts = tuple(len(terms[(s, k)]) for k in SERIES)
        if counts != COUNTS[s]:
            raise SystemExit("%s: %s has %s terms, expected %s" % (FILE, s, counts, COUNTS[s]))
    return terms


def generate(data_dir, root, command):
    terms = read_terms(os.path.join(data_dir, "galilean", FILE))
    out = os.path.join(root, "src", "satellites", "tables", "galilean_tables.cpp")
    with open(out, "w") as f:
        f.write(banner("galilean", command, FILE))
        f.write('#include "satellites/galilean.h"\n\nnamespace qarn {\n\nnamespace {\n\n')
        f.write("// Lieske's E5 fit (1998), each argument folded into a phase at JD 2443000.5 and a rate.\n"
                "// Amplitude (1e-7), phase (rad), frequency (rad/day); the argument in the fundamental angles.\n")
        for s in SATELLITES:
            for k in SERIES:
                rows = terms[(s, k)]
                f.write("\nconst GalileanSeriesTerm %s%s[%d] = {\n" % (s.lower(), k.capitalize(), len(rows)))
                for amplitude, phase, frequency, argument in rows:
                    f.write("    {%d, %s, %s},  // %s\n" % (amplitude, phase, frequency, argument))
                f.write("};\n")
        f.write("\n}  // namespace\n\n")
        f.write("const GalileanSeries galileanSeries[kGalileanSatellites] = {\n")
        for s in SATELLITES:
            f.write("    {%s},\n" % ", ".join("{%s%s, %d}" % (s.lower(), k.capitalize(), len(terms[(s, k)]))
                                           for k in SERIES))
        f.write("};\n\n}  // namespace qarn\n")
    print("galilean: %d terms, %s (radius/longitude/latitude)" % (
        sum(len(v) for v in terms.values()),
        ", ".join("%s %s" % (s, "/".join(str(c) for c in COUNTS[s])) for s in SATELLITES)))
    return [out]
