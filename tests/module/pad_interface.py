"""The pad interface's two lists as include/pad_plugin.h writes them, for the
checks that compare files with them: the nine entry points and the host's
five queries, each as (result, name, parameters, argument bytes)."""

import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADER = os.path.join(ROOT, "include", "pad_plugin.h")
ROW = re.compile(r"X\((\w+), (\w+), \(([^)]*)\), (\d+)\)")


def read_list(macro, path=HEADER):
    """The rows of the X-macro list `macro` (PAD_PLUGIN_ENTRIES or PAD_HOST_QUERIES)."""
    with open(path, encoding="ascii") as f:
        text = f.read()
    start = text.find(f"#define {macro}(X)")
    if start < 0:
        raise SystemExit(f"{path}: no #define {macro}(X)")
    body = []
    for line in text[start:].splitlines():
        body.append(line)
        if not line.rstrip().endswith("\\"):
            break
    rows = [(r, n, p, int(b)) for r, n, p, b in ROW.findall("\n".join(body))]
    if not rows:
        raise SystemExit(f"{path}: {macro} lists nothing")
    return rows


def entry_names():
    return [name for _, name, _, _ in read_list("PAD_PLUGIN_ENTRIES")]


def query_names():
    return [name for _, name, _, _ in read_list("PAD_HOST_QUERIES")]


def exports_by_ordinal():
    """The plug-in's exports as its .def files number them: alphabetical, from 1."""
    return [(name, i + 1) for i, name in enumerate(sorted(entry_names()))]
