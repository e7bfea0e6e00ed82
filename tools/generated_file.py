"""What every table generator shares: the opening lines of a generated source (where it came
from and how to remake it), decimal literals carried over digit for digit, and the reading of
the data sets' tab-separated tables."""
import os


def banner(data_set, command, source=None):
    origin = "data set %s (%s)" % (data_set, source) if source else "data set %s" % data_set
    return ("// Generated from %s by: %s\n"
            "// Do not edit: change the data or the generator and regenerate.\n" % (origin, command))


def as_double(text):
    """A decimal literal of the file as a C++ double literal with the same digits."""
    float(text)
    return text if ("." in text or "e" in text.lower()) else text + ".0"


def read_tsv(path, columns):
    """The rows of a tab-separated file after its comment lines and its header line, which must
    name `columns`: a list of (line number, list of fields)."""
    name = os.path.basename(path)
    rows, header = [], None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            words = line.rstrip("\n").split("\t")
            if header is None:
                header = words
                if header != columns:
                    raise SystemExit("%s line %d: header %s, expected %s" % (name, number, header, columns))
                continue
            if len(words) != len(columns):
                raise SystemExit("%s line %d: %d fields, expected %d" % (name, number, len(words), len(columns)))
            rows.append((number, words))
    return rows


def read_columns(path, columns, count, convert=str):
    """The rows of a whitespace-separated table after its comment lines (#): `count` rows of
    `columns` numbers each, every field convert(text) (the text itself by default, once it is
    known to be a number)."""
    name = os.path.basename(path)
    rows = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != columns:
                raise SystemExit("%s line %d: %d columns, expected %d" % (name, number, len(words), columns))
            try:
                for w in words:
                    float(w)
                rows.append([convert(w) for w in words])
            except ValueError:
                raise SystemExit("%s line %d: not a number" % (name, number))
    if len(rows) != count:
        raise SystemExit("%s: %d rows, expected %d" % (name, len(rows), count))
    return rows


# Terms per block of the tables that the vector kernels read (kSeriesBlockTerms).
BLOCK = 8


def block_count(terms):
    """Blocks that a group of terms fills."""
    return (len(terms) + BLOCK - 1) // BLOCK


def blocks_of(terms):
    """A group's terms in blocks of BLOCK; the places after the last term are None."""
    return [terms[k:k + BLOCK] + [None] * (BLOCK - len(terms[k:k + BLOCK])) for k in range(0, len(terms), BLOCK)]


def block_column(block, value):
    """One column of a block as a C++ initializer: value(term) of each term, 0.0 in the places
    after the last."""
    return "{%s}" % ", ".join("0.0" if t is None else value(t) for t in block)
