#!/usr/bin/env python3
"""Accuracy atlas: draw each theory of the library against its reference and write docs/accuracy.md.

    /usr/bin/python3 tools/accuracy_atlas.py [--library PATH] [--data DIR] [--out DOCS_DIR] [--quick]

--library: the built libqarn.so (default build/libqarn.so of this repository); --data: the folder of
the published data sets (default ../shared/data beside the repository; DE405 is jpl/UNIX.405 in
it); --out: where accuracy.md and accuracy/*.png are written (default docs/ of the repository).
--quick draws every plot from a few dates, into a new temporary folder unless --out is given.

The library is driven through the Python package (python/qarn); the references are DE405 through
the library's own JPL reader, ERFA (liberfa1) and the Swiss Ephemeris with JPL's satellite files
(libswe2.0, swe-sat-data) through ctypes, and the data sets' source files.  Needs numpy and
matplotlib (Debian's python3-numpy and python3-matplotlib): when this Python lacks them, the
command runs itself again under Debian's /usr/bin/python3.
"""
import argparse
import importlib.util
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.dirname(HERE)
SYSTEM_PYTHON = "/usr/bin/python3"

COMMAND = "/usr/bin/python3 tools/accuracy_atlas.py"


def _modules_or_system_python():
    missing = [name for name in ("numpy", "matplotlib") if importlib.util.find_spec(name) is None]
    if missing:
        if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(SYSTEM_PYTHON):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        raise SystemExit("accuracy_atlas: this Python lacks %s; install Debian's python3-numpy and "
                         "python3-matplotlib" % " and ".join(missing))


def parse_arguments(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", default=os.path.join(ROOT, "build", "libqarn.so"),
                        help="the built libqarn.so (default: build/libqarn.so of the repository)")
    parser.add_argument("--data", default=os.path.join(ROOT, "..", "shared", "data"),
                        help="folder of the published data sets (default: ../shared/data beside the repository)")
    parser.add_argument("--out", help="folder for accuracy.md and accuracy/*.png (default: docs/ of the "
                                      "repository; with --quick a new temporary folder)")
    parser.add_argument("--quick", action="store_true", help="a few dates per plot, for a test of the command")
    return parser.parse_args(argv)


def format_value(value):
    if value >= 100:
        return "%.0f" % value
    return "%.3g" % value


UNITS = {"arcsec": "″", "km": " km", "µas": " µas", "mas": " mas"}


def largest_line(plot, years):
    """The largest |difference| of each curve with the year it is reached, then the plot's notes."""
    parts = []
    for panel in plot.panels:
        unit = UNITS.get(panel.unit, " " + panel.unit)
        items = []
        for curve in panel.curves:
            value, jd = curve.largest()
            label = "" if curve.label == panel.title else curve.label + " "
            items.append("%s%s%s (%.1f)" % (label, format_value(value), unit, years(jd)))
        # A panel is named by its title, or by its axis when it holds several curves.
        where = panel.title or (panel.ylabel if len(panel.curves) > 1 else None)
        parts.append("%s: %s" % (where, ", ".join(items)) if where else ", ".join(items))
    text = "; ".join(parts) + "."
    if plot.notes:
        text += " Also: " + "; ".join(plot.notes) + "."
    return text


def write_markdown(path, sections, context, quick, library_version):
    from atlas_figures import years

    lines = [
        "# Accuracy atlas",
        "",
        "Each theory of the library against the reference its tests compare it with, over the reference's span: "
        "the planets, the Sun, Pluto and the Moon against JPL's DE405, the minor planets and the outer satellites "
        "of Jupiter against the source they were fitted to, the nutations against DE405 and ERFA, the Earth's "
        "orientation (the FK5 turns of the original interface against IAU 2006/2000A, the library's IAU "
        "2006/2000A against ERFA), the other satellites against JPL's satellite ephemerides. Every value is the "
        "library minus the reference; a dashed line is a limit that the named test holds on the quantity drawn "
        "(dash-dotted when the test holds it over part of the span only). The sampling, frames and centres are "
        "those of the tests: the theories' states are in the FK5 J2000 equator, DE405 is in the ICRF, and the "
        "DE405 plots show each difference as returned and, as the tests also do, with the small rotation between "
        "the two frames (fitted on the Earth for VSOP87, on the Moon for ELP2000-82B) taken out. The planets are "
        "heliocentric (DE405's body minus its Sun), the Sun barycentric, the Moon geocentric; angles are between "
        "the directions seen from the Earth (from the Sun for the Earth and the Earth-Moon barycentre), each "
        "source with its own Earth. Years are Julian years of TDB (of TT and UT1 for the Earth's orientation).",
        "",
        "Made with library %s and the DE405 excerpt JD %.1f–%.1f%s. To draw it again after building the "
        "library:" % (library_version, context.first, context.last,
                      " (**quick run: a few dates per plot**)" if quick else ""),
        "",
        "```sh",
        "%s [--library build/libqarn.so] [--data ../shared/data] [--out docs] [--quick]" % COMMAND,
        "```",
        "",
        "`--library` is the built `libqarn.so` (default `build/libqarn.so` of the repository), `--data` the folder "
        "of the published data sets (default `../shared/data` beside the repository; DE405 is `jpl/UNIX.405` in "
        "it), `--out` the folder that receives `accuracy.md` and `accuracy/*.png` (default `docs`). `--quick` "
        "draws every plot from a few dates, into a temporary folder unless `--out` is given; the CTest test "
        "`accuracy_atlas_quick` runs it. The command needs Debian's `python3-numpy` and `python3-matplotlib`, "
        "ERFA (`liberfa1`) and the Swiss Ephemeris with JPL's satellite files (`libswe2.0`, `swe-sat-data`), "
        "and takes about a minute.",
        "",
    ]
    for heading, plots in sections:
        lines += ["## " + heading, ""]
        for plot in plots:
            lines += [
                "### " + plot.title,
                "",
                "![%s](accuracy/%s.png)" % (plot.title, plot.name),
                "",
                plot.sentence,
                "",
                "Largest: " + largest_line(plot, years),
                "",
            ]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main(argv=None):
    _modules_or_system_python()
    args = parse_arguments(argv)
    library = os.path.abspath(args.library)
    data_dir = os.path.abspath(args.data)
    if not os.path.isfile(library):
        raise SystemExit("accuracy_atlas: no library at %s (build it, or give --library)" % library)
    de405 = os.path.join(data_dir, "jpl", "UNIX.405")
    if not os.path.isfile(de405):
        raise SystemExit("accuracy_atlas: no DE405 at %s (give --data, the folder of the data sets)" % de405)
    if args.out:
        out = os.path.abspath(args.out)
    elif args.quick:
        out = tempfile.mkdtemp(prefix="qarn-atlas-")
    else:
        out = os.path.join(ROOT, "docs")

    # The package of this source tree, loading the library named.
    os.environ["QARN_LIBRARY"] = library
    sys.path.insert(0, os.path.join(ROOT, "python"))
    sys.path.insert(0, HERE)
    import qarn
    from atlas_comparisons import SECTIONS, Context
    from atlas_figures import draw
    from atlas_references import Erfa, ReferenceMissing, SwissEphemeris

    started = time.time()
    try:
        context = Context(qarn, de405, data_dir, args.quick, Erfa(), SwissEphemeris())
    except ReferenceMissing as missing:
        raise SystemExit("accuracy_atlas: %s" % missing)
    images = os.path.join(out, "accuracy")
    os.makedirs(images, exist_ok=True)
    sections = []
    for heading, comparisons in SECTIONS:
        plots = []
        for comparison in comparisons:
            begun = time.time()
            try:
                made = comparison(context)
            except ReferenceMissing as missing:
                raise SystemExit("accuracy_atlas: %s" % missing)
            for plot in made:
                draw(plot, os.path.join(images, plot.name + ".png"))
            plots += made
            print("%-16s %5.1f s  %s" % (comparison.__name__, time.time() - begun,
                                         ", ".join(p.name + ".png" for p in made)), flush=True)
        sections.append((heading, plots))
    markdown = os.path.join(out, "accuracy.md")
    write_markdown(markdown, sections, context, args.quick, qarn.version())
    print("wrote %s and %d plots in %s (%.0f s)" % (markdown, sum(len(p) for _, p in sections), images,
                                                     time.time() - started))


if __name__ == "__main__":
    main()
