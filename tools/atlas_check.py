"""The accuracy atlas's command in its quick mode, checked: every plot of the committed atlas
(docs/accuracy/*.png) drawn again, as a non-empty PNG 800 pixels wide, no plot that the committed
atlas lacks, and accuracy.md showing each plot (the committed page too).

    /usr/bin/python3 tools/atlas_check.py --library PATH --data DIR --out DIR --expected DOCS/accuracy

Run by CTest (docs/CMakeLists.txt).  Exits 77, which CTest counts as skipped, when the data folder
is absent; --out is emptied first.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.realpath(__file__))
SKIPPED = 77


def png_size(path):
    """(width, height) of a PNG file, None when it is not one."""
    with open(path, "rb") as image:
        head = image.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def plots_in(folder):
    return sorted(name for name in os.listdir(folder) if name.endswith(".png")) if os.path.isdir(folder) else []


def unshown(markdown_path, names):
    """The plots that a page does not show, or all of them when the page is missing or empty."""
    if not os.path.isfile(markdown_path) or os.path.getsize(markdown_path) == 0:
        return list(names)
    with open(markdown_path, encoding="utf-8") as page:
        text = page.read()
    return [name for name in names if "](accuracy/%s)" % name not in text]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--expected", required=True, help="the committed plots (docs/accuracy)")
    args = parser.parse_args()
    if not os.path.isdir(args.data):
        print("data folder %s is absent: set QARN_DATA_DIR to the folder of the published data sets to run "
              "this test" % args.data)
        return SKIPPED

    shutil.rmtree(args.out, ignore_errors=True)
    command = [sys.executable, os.path.join(HERE, "accuracy_atlas.py"), "--quick", "--library", args.library,
               "--data", args.data, "--out", args.out]
    print(" ".join(command), flush=True)
    if subprocess.call(command) != 0:
        print("FAILED: the atlas command failed")
        return 1

    failures = []
    expected = plots_in(args.expected)
    if not expected:
        failures.append("no committed plots in %s" % args.expected)
    written = plots_in(os.path.join(args.out, "accuracy"))
    for name in expected:
        path = os.path.join(args.out, "accuracy", name)
        if name not in written:
            failures.append("%s was not drawn" % name)
        elif os.path.getsize(path) == 0:
            failures.append("%s is empty" % name)
        else:
            size = png_size(path)
            if size is None:
                failures.append("%s is not a PNG" % name)
            elif size[0] != 800 or size[1] > 800:
                failures.append("%s is %d x %d pixels, not 800 wide and at most 800 high" % (name, size[0], size[1]))
    for name in sorted(set(written) - set(expected)):
        failures.append("%s is drawn but not committed in %s: run the full atlas" % (name, args.expected))
    for name in unshown(os.path.join(args.out, "accuracy.md"), written):
        failures.append("the atlas's accuracy.md does not show %s" % name)
    committed_page = os.path.join(os.path.dirname(os.path.abspath(args.expected)), "accuracy.md")
    for name in unshown(committed_page, expected):
        failures.append("the committed %s does not show %s" % (committed_page, name))

    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("the atlas drew all %d plots and its page shows each" % len(expected))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
