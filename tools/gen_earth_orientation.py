"""The IERS 14 C04 Earth-orientation series (eopc04_IAU2000.62-now) and the Delta T splines and
long-term parabola of Stephenson, Morrison and Hohenkerk (deltat_smh2020.txt), from data set
earth-rotation."""
import os
import re
from decimal import Decimal, InvalidOperation

from generated_file import banner
from gen_leap_seconds import mjd_of

SERIES_FILE = "eopc04_IAU2000.62-now"
SPLINE_FILE = "deltat_smh2020.txt"
SERIES_FORMAT = "FORMAT(3(I4),I7,2(F11.6),2(F12.7),2(F11.6),2(F11.6),2(F11.7),2(F12.6))"
SERIES_DAYS = 22248          # 1962-01-01 .. 2022-11-29, one row a day
SERIES_FIRST_MJD = 37665
SPLINE_ROWS = 58

# The columns kept, with the digits after the point that the series' format gives them: the
# table holds each as a whole number of that last unit, so that no digit is lost.
#   (field index on the line, decimals, name in the table)
KEPT = [(6, 7, "ut1MinusUtc"), (4, 6, "x"), (5, 6, "y"), (8, 6, "dX"), (9, 6, "dY"), (12, 7, "ut1Error")]
DECIMALS = {4: 6, 5: 6, 6: 7, 7: 7, 8: 6, 9: 6, 10: 6, 11: 6, 12: 7, 13: 7, 14: 6, 15: 6}
DATA_LINE = re.compile(r"^\s*\d{4}\s+\d{1,2}\s+\d{1,2}\s+\d+\s")
PARABOLA = re.compile(r"Delta T = (-?[0-9.]+) \+ ([0-9.]+) \(\(y - (-?[0-9.]+)\) / 100\)\^2")


def scaled(text, decimals, where):
    """The decimal `text`, which must have exactly `decimals` digits after its point, as a whole
    number of 10^-decimals."""
    if not re.fullmatch(r"-?\d+\.\d{%d}" % decimals, text):
        raise SystemExit("%s: %r is not a number with %d decimals" % (where, text, decimals))
    try:
        value = Decimal(text).scaleb(decimals)
    except InvalidOperation:
        raise SystemExit("%s: %r is not a number" % (where, text))
    if value != value.to_integral_value() or abs(value) >= 2 ** 31:
        raise SystemExit("%s: %r does not fit the table" % (where, text))
    return int(value)


def read_series(path):
    """The rows of the C04 series: each a list of the KEPT columns in their last unit."""
    name = os.path.basename(path)
    rows, format_seen, expected = [], False, SERIES_FIRST_MJD
    with open(path) as f:
        for number, line in enumerate(f, 1):
            where = "%s line %d" % (name, number)
            if line.strip() == SERIES_FORMAT:
                format_seen = True
            if not DATA_LINE.match(line):
                if rows and line.strip():
                    raise SystemExit("%s: not a row of the series: %r" % (where, line.strip()))
                continue
            if not format_seen:
                raise SystemExit("%s: a row before the format line %s" % (where, SERIES_FORMAT))
            words = line.split()
            if len(words) != 16:
                raise SystemExit("%s: %d fields, expected 16" % (where, len(words)))
            year, month, day, mjd = (int(w) for w in words[:4])
            if mjd != mjd_of(year, month, day):
                raise SystemExit("%s: MJD %d is not %04d-%02d-%02d" % (where, mjd, year, month, day))
            if mjd != expected:
                raise SystemExit("%s: MJD %d, expected the next day %d" % (where, mjd, expected))
            expected += 1
            values = {i: scaled(words[i], d, where) for i, d in DECIMALS.items()}
            rows.append([values[i] for i, _, _ in KEPT])
    if len(rows) != SERIES_DAYS:
        raise SystemExit("%s: %d days, expected %d" % (name, len(rows), SERIES_DAYS))
    return rows


def read_splines(path):
    """The spline rows (year0, year1, a0..a3 as texts) and the parabola (offset, coefficient,
    epoch year as texts)."""
    name = os.path.basename(path)
    rows, parabola = [], None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#"):
                found = PARABOLA.search(line)
                if found:
                    parabola = found.groups()
                continue
            if not line.strip():
                continue
            words = line.split()
            if len(words) != 6:
                raise SystemExit("%s line %d: %d columns, expected year0 year1 a0 a1 a2 a3"
                                 % (name, number, len(words)))
            try:
                [float(w) for w in words]
            except ValueError:
                raise SystemExit("%s line %d: not a number" % (name, number))
            rows.append(words)
    if len(rows) != SPLINE_ROWS:
        raise SystemExit("%s: %d rows, expected %d" % (name, len(rows), SPLINE_ROWS))
    for a, b in zip(rows, rows[1:]):
        if float(a[1]) != float(b[0]) or not float(a[0]) < float(a[1]):
            raise SystemExit("%s: the rows %s-%s and %s-%s do not follow one another" % (name, a[0], a[1], b[0], b[1]))
    if parabola is None:
        raise SystemExit("%s: the line of the long-term parabola is missing" % name)
    return rows, parabola


def literal(text):
    float(text)
    return text if ("." in text or "e" in text.lower()) else text + ".0"


def generate(data_dir, root, command):
    folder = os.path.join(data_dir, "earth-rotation")
    series = read_series(os.path.join(folder, SERIES_FILE))
    splines, parabola = read_splines(os.path.join(folder, SPLINE_FILE))
    out = os.path.join(root, "src", "time", "tables", "earth_orientation_tables.cpp")
    with open(out, "w") as f:
        f.write(banner("earth-rotation", command, "%s, %s" % (SERIES_FILE, SPLINE_FILE)))
        f.write('#include "time/earth_orientation.h"\n\nnamespace qarn {\n\n')
        f.write("// IERS 14 C04, one row a day at 0h UTC from MJD kIersFirstDay: UT1 - UTC and its error in\n"
                "// 1e-7 s, x, y, dX, dY in 1e-6 arcseconds (the last digit of each in the series).\n")
        f.write("const IersRow iersRows[kIersDays] = {\n")
        for row in series:
            f.write("    {%s},\n" % ", ".join(str(v) for v in row))
        f.write("};\n\n")
        f.write("// Delta T (s) for the decimal year y in [year0, year1): a0 + a1 t + a2 t^2 + a3 t^3,\n"
                "// t = (y - year0) / (year1 - year0).\n")
        f.write("const DeltaTSpline smh2020Splines[kSmh2020Rows] = {\n")
        for row in splines:
            f.write("    {%s},\n" % ", ".join(literal(w) for w in row))
        f.write("};\n\n")
        f.write("// The long-term parabola: Delta T = offset + coefficient ((y - epoch) / 100)^2 seconds.\n")
        f.write("const double kSmh2020ParabolaOffset = %s;\n" % literal(parabola[0]))
        f.write("const double kSmh2020ParabolaCoefficient = %s;\n" % literal(parabola[1]))
        f.write("const double kSmh2020ParabolaEpoch = %s;\n\n" % literal(parabola[2]))
        f.write("}  // namespace qarn\n")
    header = os.path.join(root, "src", "time", "earth_orientation.h")
    with open(header) as f:
        text = f.read()
    for expected in ("const int kIersDays = %d;" % len(series), "const int kIersFirstDay = %d;" % SERIES_FIRST_MJD,
                     "const int kSmh2020Rows = %d;" % len(splines)):
        if expected not in text:
            raise SystemExit("src/time/earth_orientation.h must say: %s" % expected)
    return [out]
