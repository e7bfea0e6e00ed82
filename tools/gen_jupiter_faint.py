"""The piecewise tables of Himalia, Elara, Pasiphae and Sinope, fitted to a source ephemeris of
data set jupiter-faint (one gzip text file per satellite: a header line, then JD x y z vx vy vz
in AU and AU/day every 0.5 day, J2000 mean equator and equinox).

    /usr/bin/python3 tools/gen_jupiter_faint.py [--data DIR] [--jobs N]

Needs numpy (Debian's python3-numpy); it runs only when the tables are regenerated, never in the
build, and takes about 20 minutes on two cores.  Any source files of the same layout and span
give a new set.

Each satellite's span, from JD 2415020.5, is cut into equal intervals.  In an interval, each
coordinate is represented as a cubic in the normalised time f in [-1, 1] plus terms
f^m (A cos w tau + B sin w tau), m = 0, 1, 2, with tau = h f the days from the middle of the
interval and h half the interval length.  The frequencies are found one coordinate at a time by
frequency analysis: the peak of the Hann-windowed spectrum of the residual, refined by maximising
the windowed projection, is added with its three Poisson degrees, all amplitudes are solved by
least squares on the positions and, weighted by 3 days, the velocities, and the search repeats
until the largest residual on the source's 0.5-day grid is below the goal (1e-7 AU as a
distance), or stops falling.  A source relative to the Jupiter-system barycentre (its header line
says so) is moved to the centre of Jupiter with JPL's offset of the centre (Debian's swe-sat-data,
read through the Swiss Ephemeris library libswe2.0), whose Galilean periods get terms of their
own in each interval.  Amplitudes are stored as integers in 1e-10 AU, frequencies as
doubles; the report gives per interval the term count and the largest position and velocity
residual of the stored (rounded) tables against the source.
"""
import argparse
import gzip
import multiprocessing
import os

from generated_file import banner

try:
    import numpy as np
except ImportError:  # reported when the fit is asked for, not when the module is merely loaded
    np = None

DATA_SET = "jupiter-faint"
START = 2415020.5
# Name, intervals, interval length (days), in the order of the selector.
SATELLITES = [("himalia", 6, 9060), ("elara", 8, 6800), ("pasiphae", 12, 4520), ("sinope", 6, 9060)]
STEP = 0.5

GOAL = 1e-7             # largest position residual sought on the 0.5-day grid (AU, the distance)
COORDINATE_GOAL = GOAL / 3 ** 0.5  # so that three coordinates at their limit still meet it
VELOCITY_WEIGHT = 3.0   # days: velocity rows count as much as positions after 3 days of motion
FIT_STRIDE = 4          # the least squares use every 4th source row (2 days; frequencies stay far below Nyquist)
HIGHEST_FREQUENCY = 0.35  # rad/day
MAX_FREQUENCIES = 160   # per coordinate and interval: 480 terms
LARGEST_AMPLITUDE = 2.0e9  # 1e-10 AU; a signed 32-bit integer holds 2.147e9
INT16_MAX = 32767
UNIT = 1e10             # amplitudes in 1e-10 AU
# Jupiter's centre about the system barycentre: the Galilean satellites' frequencies (Callisto
# 0.377 to Io 3.55 rad/day), to this accuracy.
GALILEAN_BAND = (0.36, 4.0)
OFFSET_GOAL = 5e-9
SWISS_EPHEMERIS_FOLDER = "/usr/share/libswe/ephe"


def source_path(data_dir, name):
    return os.path.join(data_dir, DATA_SET, "%s_0.5d.txt.gz" % name)


def read_source(path):
    """The header line and the rows (JD, x, y, z, vx, vy, vz) of a source file, checked for
    layout and spacing."""
    if not os.path.exists(path):
        raise SystemExit("%s: missing" % path)
    with gzip.open(path, "rt") as f:
        header = f.readline()
        rows = np.loadtxt(f)
    if rows.ndim != 2 or rows.shape[1] != 7:
        raise SystemExit("%s: expected 7 columns JD x y z vx vy vz" % path)
    if not np.allclose(np.diff(rows[:, 0]), STEP, rtol=0, atol=1e-6):
        raise SystemExit("%s: the dates are not every %g day" % (path, STEP))
    return header, rows


def jupiter_centre_offset(dates):
    """The centre of Jupiter minus the Jupiter-system barycentre (AU, AU/day; J2000 equator) at
    the dates, from JPL's Jupiter-centre file sepm9599.se1 (Debian's swe-sat-data) read through
    the Swiss Ephemeris (libswe2.0).  Both positions come from the same planetary ephemeris, so
    the difference is the file's offset alone."""
    import ctypes
    import ctypes.util
    name = ctypes.util.find_library("swe") or "libswe.so.2"
    try:
        swe = ctypes.CDLL(name)
    except OSError:
        raise SystemExit("gen_jupiter_faint: the source is relative to the Jupiter-system barycentre; moving it "
                         "to the centre of Jupiter needs the Swiss Ephemeris (apt-get install libswe2.0 swe-sat-data)")
    swe.swe_set_ephe_path(SWISS_EPHEMERIS_FOLDER.encode())
    swe.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32, ctypes.POINTER(ctypes.c_double),
                             ctypes.c_char_p]
    swe.swe_calc.restype = ctypes.c_int32
    # Swiss Ephemeris flags: heliocentric, geometric, J2000 equator, rectangular, with speeds.
    flags = 2 | 8 | 16 | 32 | 64 | 256 | 2048 | 4096
    centre_of_body = 1 << 20
    centre, barycentre = (ctypes.c_double * 6)(), (ctypes.c_double * 6)()
    message = ctypes.create_string_buffer(256)
    offset = np.empty((len(dates), 6))
    for k, jd in enumerate(dates):
        done = swe.swe_calc(float(jd), 5, flags | centre_of_body, centre, message)
        if done < 0 or not done & centre_of_body or swe.swe_calc(float(jd), 5, flags, barycentre, message) < 0:
            raise SystemExit("gen_jupiter_faint: no centre of Jupiter at JD %.1f from %s/sat/sepm9599.se1 (%s)"
                             % (jd, SWISS_EPHEMERIS_FOLDER, message.value.decode(errors="replace").strip()))
        offset[k] = np.array(centre[:]) - np.array(barycentre[:])
    return offset


def rate_design(frequencies, tau, h):
    """The time derivatives of the columns of poisson_design."""
    f = tau / h
    columns = [np.zeros_like(f)] + [k * f ** (k - 1) / h for k in range(1, 4)]
    for w in frequencies:
        c, s = np.cos(w * tau), np.sin(w * tau)
        for m in range(3):
            power, rate = f ** m, (m * f ** (m - 1) / h if m else 0.0)
            columns += [rate * c - power * w * s, rate * s + power * w * c]
    return np.column_stack(columns)


def poisson_design(frequencies, tau, h, powers=4, degrees=3):
    """Columns 1, f, .. f^(powers-1), then per frequency f^m cos, f^m sin for m below `degrees`
    (the tables' series: a cubic and degrees 0 to 2)."""
    f = tau / h
    columns = [f ** k for k in range(powers)]
    for w in frequencies:
        c, s = np.cos(w * tau), np.sin(w * tau)
        for m in range(degrees):
            columns += [f ** m * c, f ** m * s]
    return np.column_stack(columns)


def series_terms(frequencies, solution, powers=4, degrees=3):
    """The (m, A, B, w) terms of a solution for poisson_design's columns, ordered by degree, then
    as found; amplitudes as solved."""
    width = 2 * degrees
    return [(m, solution[powers + width * k + 2 * m], solution[powers + width * k + 2 * m + 1], float(w))
            for m in range(degrees) for k, w in enumerate(frequencies)]


def least_squares(design, values):
    """Amplitudes that fit; where near-dependent columns would need amplitudes beyond the 32-bit
    integers of the tables, the smallest singular values are cut until they fit."""
    rcond = 1e-9
    while True:
        solution = np.linalg.lstsq(design, values, rcond=rcond)[0]
        if np.max(np.abs(solution)) * UNIT < LARGEST_AMPLITUDE or rcond > 1e-4:
            return solution
        rcond *= 4


def strongest_frequency(residual, tau, window, lowest, taken, separation, highest=HIGHEST_FREQUENCY):
    """The frequency of the largest peak of the windowed spectrum of the residual that is at
    least `separation` from those taken, refined by maximising the windowed projection."""
    step = tau[1] - tau[0]
    padded = 1 << 18
    spectrum = np.abs(np.fft.rfft(residual * window, padded)) ** 2
    omega = 2 * np.pi * np.fft.rfftfreq(padded, step)
    spectrum[(omega < lowest) | (omega > highest)] = 0.0
    bin_width = omega[1]

    def projection(w):
        return abs(np.dot(np.exp(-1j * w * tau) * window, residual)) ** 2

    for i in np.argsort(spectrum)[::-1][:4096]:
        if spectrum[i] == 0.0:
            return None
        if all(abs(omega[i] - w) > separation for w in taken):
            # Golden-section search over the two bins around the peak.
            a, b = omega[i] - bin_width, omega[i] + bin_width
            g = (np.sqrt(5.0) - 1.0) / 2.0
            c, d = b - g * (b - a), a + g * (b - a)
            pc, pd = projection(c), projection(d)
            for _ in range(40):
                if pc > pd:
                    b, d, pd = d, c, pc
                    c = b - g * (b - a)
                    pc = projection(c)
                else:
                    a, c, pc = c, d, pd
                    d = a + g * (b - a)
                    pd = projection(d)
            return 0.5 * (a + b)
    return None


def evaluate(polynomial, terms, tau, h):
    """Position and velocity of one coordinate from stored integers, as the library evaluates
    them: polynomial c0..c3, terms [(m, A, B, w)]."""
    f = tau / h
    c0, c1, c2, c3 = polynomial
    p = ((c3 * f + c2) * f + c1) * f + c0
    v = ((3 * c3 * f + 2 * c2) * f + c1) / h
    for m, a, b, w in terms:
        c, s = np.cos(w * tau), np.sin(w * tau)
        series, rate = a * c + b * s, w * (b * c - a * s)
        p = p + f ** m * series
        v = v + f ** m * rate + (m * f ** (m - 1) * series / h if m else 0.0)
    return p / UNIT, v / UNIT


def stored(frequencies, solution):
    """The polynomial and the (m, A, B, w) terms as the integers of the tables, terms ordered by
    degree, then as found."""
    polynomial = [int(round(x * UNIT)) for x in solution[:4]]
    terms = [(m, int(round(a * UNIT)), int(round(b * UNIT)), w) for m, a, b, w in series_terms(frequencies, solution)]
    return polynomial, terms


def fit_centre_offset(tau, y, h):
    """One coordinate of the motion of Jupiter's centre about the system barycentre (y, AU) as a
    line plus terms of degree 0 and 1 at the Galilean satellites' frequencies: returns the line's
    c0, c1 and the terms (m, A, B, w), amplitudes in AU."""
    window = 0.5 * (1.0 + np.cos(np.pi * (tau / h)))
    frequencies = []
    while True:
        design = poisson_design(frequencies, tau, h, powers=2, degrees=2)
        solution = np.linalg.lstsq(design, y, rcond=None)[0]
        residual = y - design @ solution
        if np.max(np.abs(residual)) < OFFSET_GOAL or len(frequencies) >= 12:
            break
        w = strongest_frequency(residual, tau, window, GALILEAN_BAND[0], frequencies, np.pi / h, GALILEAN_BAND[1])
        if w is None:
            break
        frequencies.append(w)
    return solution[0], solution[1], series_terms(frequencies, solution, powers=2, degrees=2)


def fit_coordinate(job):
    """Fit one coordinate of one interval: the source's positions and, weighted, velocities by
    the series, and where the source is relative to the system barycentre, the motion of
    Jupiter's centre about it by terms of its own.  Returns the position and velocity residuals
    of the stored integers against the jovicentric source over the interval's 0.5-day grid, the
    polynomial and the terms."""
    rows, coordinate, h, offset = job
    tau_all = rows[:, 0] - rows[0, 0] - h
    x_all, v_all = rows[:, 1 + coordinate], rows[:, 4 + coordinate]
    frequencies, solution = fit_series(tau_all, x_all, v_all, h)
    polynomial, terms = stored(frequencies, solution)
    if offset is not None:
        # Jovicentric = barycentric - (centre - barycentre).
        c0, c1, offset_terms = fit_centre_offset(tau_all, -offset[:, coordinate], h)
        polynomial[0] += int(round(c0 * UNIT))
        polynomial[1] += int(round(c1 * UNIT))
        terms = sorted(terms + [(m, int(round(a * UNIT)), int(round(b * UNIT)), float(w))
                                for m, a, b, w in offset_terms], key=lambda t: t[0])
        x_all, v_all = x_all - offset[:, coordinate], v_all - offset[:, 3 + coordinate]
    p, pv = evaluate(polynomial, terms, tau_all[:-1], h)  # the last row belongs to the next interval
    return p - x_all[:-1], pv - v_all[:-1], polynomial, terms


def fit_series(tau_all, x_all, v_all, h):
    """The frequencies and least-squares solution of one coordinate of an interval."""
    tau, x, v = tau_all[::FIT_STRIDE], x_all[::FIT_STRIDE], v_all[::FIT_STRIDE]
    window = 0.5 * (1.0 + np.cos(np.pi * tau / h))
    lowest = 1.5 * np.pi / h      # one and a half cycles over the interval; slower is the polynomial's
    separation = np.pi / h        # half the resolution of the interval

    def largest_residual(frequencies, solution):
        polynomial, terms = stored(frequencies, solution)
        return np.max(np.abs(evaluate(polynomial, terms, tau_all[:-1], h)[0] - x_all[:-1]))

    frequencies, best, stalled = [], None, 0
    while True:
        design = poisson_design(frequencies, tau, h)
        solution = least_squares(np.vstack([design, VELOCITY_WEIGHT * rate_design(frequencies, tau, h)]),
                                 np.concatenate([x, VELOCITY_WEIGHT * v]))
        residual = x - design @ solution
        largest = np.max(np.abs(residual))
        if best is None or largest < best[0]:
            best, stalled = (largest, list(frequencies), solution), 0
        else:
            stalled += 1
        if len(frequencies) >= MAX_FREQUENCIES or stalled >= 4:
            return best[1], best[2]
        if largest < 0.8 * COORDINATE_GOAL and largest_residual(frequencies, solution) < COORDINATE_GOAL:
            return frequencies, solution
        added = 6 if largest > 3 * COORDINATE_GOAL else 2
        for _ in range(added):
            w = strongest_frequency(residual, tau, window, lowest, frequencies, separation)
            if w is None:
                break
            frequencies.append(w)
            # Take the new line out of the residual before looking for the next one.
            c, s = np.cos(w * tau), np.sin(w * tau)
            amplitude = np.linalg.lstsq(np.column_stack([c, s]) * window[:, None], residual * window, rcond=None)[0]
            residual = residual - np.column_stack([c, s]) @ amplitude


def fit_all(data_dir, jobs):
    """{satellite: [interval: [coordinate: (position and velocity residuals, polynomial, terms)]]}."""
    work, keys, offsets = [], [], {}
    for name, count, length in SATELLITES:
        header, rows = read_source(source_path(data_dir, name))
        end = START + count * length
        if rows[0, 0] > START or rows[-1, 0] < end:
            raise SystemExit("%s: the source must cover JD %.1f to %.1f" % (name, START, end))
        # A source about the system barycentre (its header says so) is moved to Jupiter's centre.
        offset = None
        if "barycentre" in header.lower() or "barycenter" in header.lower():
            key = (float(rows[0, 0]), len(rows))
            if key not in offsets:
                offsets[key] = jupiter_centre_offset(rows[:, 0])
            offset = offsets[key]
        print("jupiter-faint: %s, %s" % (name, "moved from the system barycentre to the centre of Jupiter"
                                         if offset is not None else "taken as relative to the centre of Jupiter"))
        for j in range(count):
            first = START + j * length
            inside = (rows[:, 0] >= first - 1e-6) & (rows[:, 0] <= first + length + 1e-6)
            for q in range(3):
                work.append((rows[inside], q, length // 2, None if offset is None else offset[inside]))
                keys.append((name, j, q))
    # The long intervals first, so that the workers finish together.
    order = sorted(range(len(work)), key=lambda k: -len(work[k][0]))
    with multiprocessing.Pool(jobs) as pool:
        results = pool.map(fit_coordinate, [work[k] for k in order], chunksize=1)
    fits = {name: [[None] * 3 for _ in range(count)] for name, count, _ in SATELLITES}
    for k, result in zip(order, results):
        name, j, q = keys[k]
        fits[name][j][q] = result
    return fits


def write_tables(path, fits, command):
    polynomials, indexes, terms, report = [], [], [], []
    for name, count, length in SATELLITES:
        for j in range(count):
            first = len(terms)
            if first > INT16_MAX:
                raise SystemExit("%s interval %d: term index %d does not fit 16 bits" % (name, j + 1, first))
            counts, rows = [], []
            for q in range(3):
                position, velocity, polynomial, coordinate_terms = fits[name][j][q]
                rows.append(polynomial)
                for m in range(3):
                    degree = [t for t in coordinate_terms if t[0] == m]
                    counts.append(len(degree))
                    terms += [(name, j, "XYZ"[q], m) + t[1:] for t in degree]
            if any(abs(c) > 2 ** 31 - 1 for row in rows for c in row):
                raise SystemExit("%s interval %d: a polynomial coefficient does not fit 32 bits" % (name, j + 1))
            polynomials.append((name, j, rows))
            indexes.append((name, j, first, counts))
            position = np.sqrt(sum(fits[name][j][q][0] ** 2 for q in range(3)))
            velocity = np.sqrt(sum(fits[name][j][q][1] ** 2 for q in range(3)))
            report.append((name, j, length, sum(counts), np.max(position), np.max(velocity)))
    if any(abs(a) > 2 ** 31 - 1 or abs(b) > 2 ** 31 - 1 for *_, a, b, w in terms):
        raise SystemExit("an amplitude does not fit 32 bits")

    with open(path, "w") as f:
        f.write(banner(DATA_SET, command, ", ".join("%s_0.5d.txt.gz" % n for n, _, _ in SATELLITES)))
        f.write('#include "satellites/jupiter_faint.h"\n\nnamespace qarn {\n\n')
        f.write("// The fit against the source at every 0.5-day row: terms per interval, largest position (AU)\n"
                "// and velocity (AU/day) residual of the stored integers, as distances.\n")
        for name, j, length, count, position, velocity in report:
            first = START + j * length
            f.write("//   %-8s %2d  JD %.1f-%.1f  %4d terms  %.1e  %.1e\n"
                    % (name, j + 1, first, first + length, count, position, velocity))
        f.write("\nconst FaintSatelliteSpan faintSatelliteSpans[kFaintSatellites] = {\n")
        for name, count, length in SATELLITES:
            f.write("    {%d, %d},  // %s\n" % (count, length, name))
        f.write("};\n\n// X, Y, Z: c0, c1, c2, c3 in 1e-10 AU.\n"
                "const FaintIntervalPolynomial faintIntervalPolynomials[kFaintIntervals] = {\n")
        for name, j, rows in polynomials:
            f.write("    {{%s}},  // %s %d\n" % (", ".join("{%s}" % ", ".join(map(str, r)) for r in rows), name, j + 1))
        f.write("};\n\n// First term, then the counts X (degree 0, 1, 2), Y (0, 1, 2), Z (0, 1, 2).\n"
                "const FaintIntervalIndex faintIntervalIndexes[kFaintIntervals] = {\n")
        for name, j, first, counts in indexes:
            f.write("    {%d, {%s}},  // %s %d\n" % (first, ", ".join(map(str, counts)), name, j + 1))
        f.write("};\n\n// A, B in 1e-10 AU.\nconst FaintSeriesTerm faintSeriesTerms[] = {\n")
        group = None
        for name, j, axis, m, a, b, w in terms:
            if (name, j, axis, m) != group:
                group = (name, j, axis, m)
                f.write("    // %s %d %s degree %d\n" % (name, j + 1, axis, m))
            f.write("    {%d, %d},\n" % (a, b))
        f.write("};\n\n// Frequencies of the terms above, rad/day.\n"
                "const double faintSeriesFrequencies[] = {\n")
        for *_, w in terms:
            f.write("    %r,\n" % w)
        f.write("};\n\nconst int faintSeriesTermCount = %d;\n\n}  // namespace qarn\n" % len(terms))
    return report, len(terms)


def generate(data_dir, root, command, jobs=None):
    if np is None:
        raise SystemExit("gen_jupiter_faint: needs numpy (apt-get install python3-numpy, then run with /usr/bin/python3)")
    fits = fit_all(data_dir, jobs or os.cpu_count() or 1)
    out = os.path.join(root, "src", "satellites", "tables", "jupiter_faint_tables.cpp")
    report, total = write_tables(out, fits, command)
    for name, j, length, count, position, velocity in report:
        print("jupiter-faint: %-8s interval %2d: %4d terms, position %.2e AU, velocity %.2e AU/day"
              % (name, j + 1, count, position, velocity))
    print("jupiter-faint: %d terms in %d intervals" % (total, len(report)))
    return [out]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--data", default=os.path.join(root, "..", "shared", "data"),
                        help="folder holding jupiter-faint/ (default ../shared/data)")
    parser.add_argument("--jobs", type=int, default=None, help="worker processes (default: one per core)")
    args = parser.parse_args()
    for path in generate(os.path.abspath(args.data), root, "python3 tools/generate_tables.py", args.jobs):
        print("wrote", os.path.relpath(path, root))


if __name__ == "__main__":
    main()
