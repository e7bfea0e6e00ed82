"""The element series of Phobos (ESAPHO) and Deimos (ESADE) from data set mars-satellites
(leading_terms.txt), as parallel multiplier and amplitude arrays with one count per series."""
import os

from generated_file import as_double, banner

SATELLITES = ["phobos", "deimos"]
# The six element series of a satellite in the order the evaluator reads them.
SERIES = ["a", "e", "i", "node", "varpi", "lambda"]
INT16 = (-32768, 32767)


def read_terms(path):
    """{(satellite, series): [(multipliers, sine, cosine), ...]} in file order."""
    terms = {(s, e): [] for s in SATELLITES for e in SERIES}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            where = "leading_terms.txt line %d" % number
            if len(words) != 11 or (words[0], words[1]) not in terms:
                raise SystemExit("%s: expected satellite, series, row, six multipliers, two amplitudes" % where)
            rows = terms[(words[0], words[1])]
            if int(words[2]) != len(rows) + 1:
                raise SystemExit("%s: row out of sequence" % where)
            multipliers = [int(w) for w in words[3:9]]
            if any(not INT16[0] <= k <= INT16[1] for k in multipliers):
                raise SystemExit("%s: a multiplier does not fit 16 bits" % where)
            rows.append((multipliers, as_double(words[9]), as_double(words[10])))
    for key, rows in terms.items():
        if not rows:
            raise SystemExit("leading_terms.txt: no %s %s series" % key)
    # The node of Deimos is a sine series; a cosine amplitude there would be silently dropped.
    if any(float(cosine) != 0.0 for _, _, cosine in terms[("deimos", "node")]):
        raise SystemExit("leading_terms.txt: the deimos node series has a cosine amplitude")
    return terms


def write_satellite(f, satellite, terms):
    counts = [len(terms[(satellite, e)]) for e in SERIES]
    f.write("namespace {\n\n")
    f.write("const MartianSeriesTerm::Multipliers %sMultipliers[] = {\n" % satellite)
    for e in SERIES:
        f.write("    // %s\n" % e)
        for multipliers, _, _ in terms[(satellite, e)]:
            f.write("    {{%s}},\n" % ", ".join("%d" % k for k in multipliers))
    f.write("};\n\n")
    f.write("const MartianSeriesTerm::Amplitudes %sAmplitudes[] = {\n" % satellite)
    for e in SERIES:
        f.write("    // %s\n" % e)
        for _, sine, cosine in terms[(satellite, e)]:
            f.write("    {%s, %s},\n" % (sine, cosine))
    f.write("};\n\n")
    f.write("}  // namespace\n\n")
    f.write("const MartianSeries %sSeries = {{%s}, %sMultipliers, %sAmplitudes};\n\n"
            % (satellite, ", ".join(map(str, counts)), satellite, satellite))
    return counts


def generate(data_dir, root, command):
    terms = read_terms(os.path.join(data_dir, "mars-satellites", "leading_terms.txt"))
    out = os.path.join(root, "src", "satellites", "tables", "mars_satellite_tables.cpp")
    counts = {}
    with open(out, "w") as f:
        f.write(banner("mars-satellites", command, "leading_terms.txt"))
        f.write('#include "satellites/martian.h"\n\nnamespace qarn {\n\n')
        f.write("// Chapront-Touze's element series of Phobos (ESAPHO) and Deimos (ESADE): the terms the data\n"
                "// set holds, in its order, series after series (a, e, i, node, pericentre, mean longitude).\n"
                "// Multipliers of theta, g, D, F, l, M'; amplitudes (sine, cosine) in km for a, in\n"
                "// 1/206264.8 for e, in arcseconds for the angles.\n\n")
        for satellite in SATELLITES:
            counts[satellite] = write_satellite(f, satellite, terms)
        f.write("}  // namespace qarn\n")
    print("mars-satellites: %s" % ", ".join("%s %d terms (%s)" % (s, sum(counts[s]), " ".join(map(str, counts[s])))
                                            for s in SATELLITES))
    return [out]
