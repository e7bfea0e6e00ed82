"""The opening lines of every generated source: where it came from and how to remake it."""


def banner(data_set, command, source=None):
    origin = "data set %s (%s)" % (data_set, source) if source else "data set %s" % data_set
    return ("// Generated from %s by: %s\n"
            "// Do not edit: change the data or the generator and regenerate.\n" % (origin, command))
