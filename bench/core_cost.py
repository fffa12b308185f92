#!/usr/bin/env python3
"""The core's own cost, exactly: counts the instructions of Begin, End and a
pick at 10, 100 and 1000 pads with valgrind's callgrind, running bench/native
core_cost (the core with the fake host and the in-memory settings file).

    core_cost.py CORE_COST [RESULTS_CSV [RESULTS_MD]] [--out FOLDER]

Each measured call is split by where its instructions ran: the core's own
code (style/), the fakes standing in for the host, windows, heap and settings
file (tests/native/), and the C and C++ runtimes under the fakes. With the
Wine benchmark's results.csv it also gives the share of the real Wine call
that the core's own work accounts for: the native time of the call, scaled
by the core's part of its instructions, over the Wine median. Appends the
table to RESULTS_MD when given. Counts are for the native x86-64 build at -Os.
"""
import csv
import os
import subprocess
import sys

PAD_COUNTS = [10, 100, 1000]
PICKS_PER_RUN = 120  # core_cost.cpp's PickCount
SCENARIOS = [  # (core_cost scenario, label, the Wine benchmark's measure)
    ("begin", "Begin", "VQXBeginPlugin"),
    ("end", "End", "VQXEndPlugin"),
    ("pick", "one pick", "VQXMenuClick (one pick)"),
]


def parse_callgrind(path):
    """Self instruction counts by part: core, fakes, runtime."""
    parts = {"core": 0, "fakes": 0, "runtime": 0}
    file_of_function = current = ""
    skip_next = False
    with open(path, encoding="utf-8", errors="replace") as data:
        for line in data:
            line = line.rstrip("\n")
            if skip_next:  # the inclusive cost of a call, counted at its callee
                skip_next = False
                continue
            if line.startswith("fl="):
                file_of_function = current = line[3:]
            elif line.startswith(("fi=", "fe=")):
                current = line[3:]
            elif line.startswith("fn="):
                current = file_of_function
            elif line.startswith("calls="):
                skip_next = True
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                fields = line.split()
                if len(fields) < 2:
                    continue
                cost = int(fields[1])
                if "/style/" in current:
                    parts["core"] += cost
                elif "/tests/native/" in current:
                    parts["fakes"] += cost
                else:
                    parts["runtime"] += cost
    return parts


def count(core_cost, scenario, pads, out):
    target = os.path.join(out, f"callgrind.{scenario}.{pads}")
    subprocess.run(["valgrind", "--tool=callgrind", "--toggle-collect=MeasuredCall",
                    "--compress-strings=no", "--compress-pos=no",
                    f"--callgrind-out-file={target}", core_cost, scenario, str(pads)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    parts = parse_callgrind(target)
    os.remove(target)
    if scenario == "pick":
        parts = {k: v / PICKS_PER_RUN for k, v in parts.items()}
    return parts


def native_ns(core_cost, scenario, pads):
    result = subprocess.run([core_cost, scenario, str(pads), "--time"], check=True,
                            capture_output=True, text=True)
    return float(result.stdout.strip())


def wine_medians(path):
    medians = {}
    if path and os.path.exists(path):
        with open(path, newline="") as table:
            for row in csv.DictReader(table):
                medians[(row["measure"], int(row["pads"]))] = float(row["plugin_median_us"])
    return medians


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--out")]
    out = "."
    for i, a in enumerate(argv):
        if a == "--out" and i + 1 < len(argv):
            out = argv[i + 1]
            args = [x for x in args if x != out]
    if not args:
        print(__doc__)
        return 2
    core_cost = args[0]
    medians = wine_medians(args[1] if len(args) > 1 else None)
    os.makedirs(out, exist_ok=True)
    rows = []
    for scenario, label, measure in SCENARIOS:
        for pads in PAD_COUNTS:
            parts = count(core_cost, scenario, pads, out)
            total = sum(parts.values())
            ns = native_ns(core_cost, scenario, pads)
            core_ns = ns * parts["core"] / total if total else 0
            wine_us = medians.get((measure, pads))
            share = f"{100 * core_ns / (wine_us * 1000):.3f} %" if wine_us else "-"
            rows.append((label, pads, parts["core"], parts["core"] / pads, parts["fakes"],
                         parts["runtime"], ns, core_ns,
                         f"{wine_us:.1f}" if wine_us else "-", share))
    header = ("| Call | Pads | Core instructions | Per pad | Fakes | Runtime | Native ns (all) | "
              "Core ns (est.) | Wine median us | Core's share of the Wine call |\n"
              "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n")
    lines = "".join(f"| {r[0]} | {r[1]} | {r[2]:,.0f} | {r[3]:,.1f} | {r[4]:,.0f} | {r[5]:,.0f} | "
                    f"{r[6]:,.0f} | {r[7]:,.0f} | {r[8]} | {r[9]} |\n" for r in rows)
    text = ("\n## The core's own cost (callgrind, native x86-64 at -Os)\n\n"
            "Instructions of the core's own code (style/) in one call, exact and the same at "
            "every run; the fakes and runtime columns are what stands in for the host, the "
            "windows and the settings file natively. The core's time is the native time of the "
            "call scaled by its part of the instructions; its share compares that with the "
            "plug-in's median under Wine.\n\n" + header + lines)
    print(text)
    if len(args) > 2:
        with open(args[2], "a", encoding="utf-8") as results:
            results.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
