#!/usr/bin/python3
"""Holds the docs to the checker, which is the truth: the checks that
host/checker/check_list.cpp lists against the table of checks (the README's,
or whichever doc holds it) and the check columns of docs/interface-rules.md
and docs/plugin-interface.md (each name missing from a doc, and each name a
doc gives that the checker lacks, is said with the file); the limits of
check_runner.cpp and check_command.cpp against the table of limits; the
timing rule of checks_life.cpp against the words that state it. Each
comparison is also shown failing on an altered copy of the docs. Prints one
line per check.
Usage: check_docs.py
"""

import glob
import os
import re
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
from check_module import print_results  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECKER = "host/checker"
CHECK_TABLE = "| Check | What it means |"
LIMIT_TABLE = "| Limit | Default | What it bounds |"
# Tables whose second column names the checks that hold each rule.
RULE_TABLES = {"docs/interface-rules.md": "| Rule | Check, or why no host can see it |",
               "docs/plugin-interface.md": "| Rule | Check |"}
CHECK_NAME = re.compile(r"^[a-z][a-z0-9]*(?:-[a-z0-9]+)*$")


def read_tree():
    """{path relative to the root: text} of the checker's sources and the docs."""
    paths = ["README.md"] + [os.path.relpath(p, ROOT)
                             for p in glob.glob(os.path.join(ROOT, "docs", "*.md"))]
    paths += [f"{CHECKER}/{n}" for n in
              ("check_list.cpp", "check_runner.cpp", "check_command.cpp", "checks_life.cpp")]
    files = {}
    for path in paths:
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            files[path] = f.read()
    return files


def constant(files, path, name):
    found = re.search(rf"constexpr \w+ {name} = ([0-9.]+);", files[path])
    if found is None:
        raise SystemExit(f"{path}: no constant {name}")
    value = float(found.group(1))
    return int(value) if value == int(value) else value


def checker_checks(files):
    text = files[f"{CHECKER}/check_list.cpp"]
    table = text[text.index("Checks[] = {"):text.index("};")]
    return re.findall(r'^\s*\{"([^"]+)",', table, flags=re.M)


def table_rows(text, header):
    """The cells of each row of the table that starts with `header`; None when
    there is no such table."""
    at = text.find(header + "\n")
    if at < 0:
        return None
    rows = []
    for line in text[at:].splitlines()[2:]:
        if not line.startswith("|"):
            break
        rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
    return rows


def named_checks(cell):
    return [n for n in re.findall(r"`([^`]+)`", cell) if CHECK_NAME.match(n)]


def compare_names(where, named, checks):
    failures = [f"check `{c}` (in {CHECKER}/check_list.cpp) is missing from {where}"
                for c in checks if c not in named]
    failures += [f"{where} names `{n}`, which {CHECKER}/check_list.cpp does not list"
                 for n in sorted(set(named)) if n not in checks]
    return failures


def holder_of(files, header):
    """The one doc (README.md or docs/*.md) that holds the table, or None."""
    holders = [p for p, t in sorted(files.items()) if p.endswith(".md") and header + "\n" in t]
    return holders[0] if len(holders) == 1 else None


def check_table_agrees(files):
    checks = checker_checks(files)
    holder = holder_of(files, CHECK_TABLE)
    if holder is None:
        return [f"not one doc holds the table of checks ({CHECK_TABLE})"]
    rows = table_rows(files[holder], CHECK_TABLE)
    named = [n for row in rows for n in named_checks(row[0])]
    failures = compare_names(f"{holder}'s table of checks", named, checks)
    order = [n for n in checks if n in named]
    if not failures and sorted(set(named), key=named.index) != order:
        failures.append(f"{holder}'s table of checks is not in the checker's order: {order}")
    return failures


def rule_tables_agree(files):
    checks = checker_checks(files)
    failures = []
    for path, header in RULE_TABLES.items():
        text, named, found = files[path], [], False
        while header + "\n" in text:
            found = True
            named += [n for row in table_rows(text, header) for n in named_checks(row[1])]
            text = text[text.index(header + "\n") + len(header):]
        if not found:
            failures.append(f"{path} has no table headed {header}")
        failures += compare_names(f"{path}'s rule tables", named, checks)
    return failures


def limits_agree(files):
    runner, command = f"{CHECKER}/check_runner.cpp", f"{CHECKER}/check_command.cpp"
    expected = {
        "call limit (`--call-timeout MS`)":
            f"{constant(files, command, 'DefaultCallTimeoutMs') // 1000} s",
        "idle limit": f"{constant(files, runner, 'IdleCallLimits')} × the call limit, at least "
                      f"{constant(files, runner, 'IdleAtLeastMs') // 1000} s",
        "checker-time limit": f"{constant(files, runner, 'HostCallLimits')} × the call limit, at "
                              f"least {constant(files, runner, 'HostAtLeastMs') // 1000} s",
        "after the check's process ends":
            f"{constant(files, runner, 'DrainAfterExitMs') // 1000} s",
    }
    holder = holder_of(files, LIMIT_TABLE)
    if holder is None:
        return [f"not one doc holds the table of limits ({LIMIT_TABLE})"]
    found = {row[0]: row[1] for row in table_rows(files[holder], LIMIT_TABLE)}
    return [f"{holder}'s limit '{limit}': {found.get(limit)!r}, the checker's {value!r}"
            for limit, value in expected.items() if found.get(limit) != value]


def timing_agrees(files):
    life = f"{CHECKER}/checks_life.cpp"
    pads = constant(files, life, "TimingPads")
    rounds = constant(files, life, "TimingRounds")
    slack = constant(files, life, "TimingSlack")
    noticeable = constant(files, life, "NoticeableMs")
    words = [f"at {pads} pads", f"over {slack} times", f"over {noticeable} ms",
             f"{rounds} rounds"]
    failures = []
    holder = holder_of(files, CHECK_TABLE)
    rows = table_rows(files[holder], CHECK_TABLE) if holder else []
    timing = [row[1] for row in rows if named_checks(row[0]) == ["timing"]]
    stated = {f"{holder}'s `timing` row": " ".join(timing),
              f"{CHECKER}/check_list.cpp's timing line":
              re.sub(r'"\s*"', "", files[f"{CHECKER}/check_list.cpp"].split('{"timing",')[-1])}
    for where, text in stated.items():
        failures += [f"{where} does not say '{w}'" for w in words if w not in text]
    # Anywhere else in the docs, a number of milliseconds or times in a
    # paragraph (or list item) on the timing check or its warning is the
    # checker's.
    for path, text in sorted(files.items()):
        if not path.endswith(".md"):
            continue
        for part in re.split(r"\n\s*\n|\n(?=\s*[-|] )", text):
            if "timing" not in part and "warn" not in part:
                continue
            where = f"{path}:{text[:text.index(part)].count(chr(10)) + 1}"
            flat = " ".join(part.split())
            failures += [f"{where} gives {ms} ms where the timing check warns over {noticeable} ms"
                         for ms in re.findall(r"(\d+) ms", flat) if int(ms) != noticeable]
            failures += [f"{where} gives {n} times where the timing check warns over {slack} "
                         "times the host's work"
                         for n in re.findall(r"(\d+) times", flat) if int(n) != slack]
    return failures


COMPARISONS = [
    ("the table of checks is the checker's list", check_table_agrees),
    ("the rule tables name every check and only the checker's", rule_tables_agree),
    ("the table of limits is the checker's", limits_agree),
    ("the timing rule is the checker's wherever it is given", timing_agrees),
]


def altered(files, path, old, new):
    copy = dict(files)
    if old not in copy[path]:
        raise SystemExit(f"{path}: the altered copy needs {old!r}")
    copy[path] = copy[path].replace(old, new, 1)
    return copy


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    files = read_tree()
    results = [(label, compare(files)) for label, compare in COMPARISONS]
    holder = holder_of(files, CHECK_TABLE)
    limits = holder_of(files, LIMIT_TABLE)
    if holder is None or limits is None:
        print_results(results)
        return 1
    mutations = [
        ("a check left out of the table of checks", check_table_agrees,
         altered(files, holder, "| `load` |", "| (none) |"), "check `load`"),
        ("a check the checker lacks in the table of checks", check_table_agrees,
         altered(files, holder, "| `load` |", "| `load`, `unload` |"), "`unload`"),
        ("a rule naming a check the checker lacks", rule_tables_agree,
         altered(files, "docs/interface-rules.md", "| `load` |", "| `loading` |"), "`loading`"),
        ("a limit the checker does not keep", limits_agree,
         altered(files, limits, "| 6 × the call limit", "| 7 × the call limit"),
         "idle limit"),
        ("a timing rule of other milliseconds", timing_agrees,
         altered(files, "docs/plugin-interface.md", "- Every call returns soon",
                 "- Every call returns soon: `timing` warns above 50 ms"), "50 ms"),
    ]
    for label, compare, copy, said in mutations:
        failures = compare(copy)
        results.append((f"refused: {label}", [] if any(said in f for f in failures)
                        else [f"no finding names {said}: {failures}"]))
    return 1 if print_results(results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
