#!/usr/bin/python3
"""Makes the release's test kit framewright-tests-<version>.zip in OUT, beside
the release archive, and writes SHA256SUMS for both: one top-level folder with
run-tests.cmd and its note (code page 932, CRLF), kit-runner.exe and probe.exe,
kit-tests.txt (every test of the suite: each Windows program with the desktop
it was written for and its arguments, and each test that runs on the build
machine only), and in tests/ the folder of each Windows test program as the
build leaves it (its programs, plug-ins and tour files). Entries are made as
make_package.py makes the release's, so the same sources give the same bytes.
Usage: make_test_kit.py PATH/kit-manifest.txt OUT
"""

import glob
import hashlib
import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_package  # noqa: E402

TEXTS = [
    ("run-tests.cmd", os.path.join("packaging", "tests", "run-tests.cmd")),
    ("readme-tests.txt", os.path.join("packaging", "tests", "readme-tests.txt")),
]
LIST_NAME = "kit-tests.txt"
# What a test program's folder holds that the program needs beside it.
FOLDER_FILES = ("*.exe", "*.vqx", "*.txt")
USAGE = "usage: make_test_kit.py PATH/kit-manifest.txt OUT"


def kit_name(version):
    return f"framewright-tests-{version}"


def read_manifest(path):
    """[(kind, name, path, monitors, dpi, arguments, needs)] in the order
    listed; a tool has only (kind, name, path)."""
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    for row in rows:
        if row[0] not in ("tool", "test", "other") or len(row) != (3 if row[0] == "tool" else 7):
            make_package.fail(f"{path}: a line of the wrong form: {row}")
    return rows


def tests_root(manifest):
    """The build tree's tests folder, which holds the manifest's folder and
    every test program's."""
    return os.path.dirname(os.path.dirname(os.path.abspath(manifest)))


def kit_files(manifest, version):
    """{name inside the top folder: bytes}."""
    rows = read_manifest(manifest)
    root = tests_root(manifest)
    files = {}
    listed = []
    folders = set()
    for row in rows:
        if row[0] == "tool":
            with open(row[2], "rb") as f:
                files[row[1]] = f.read()
        elif row[0] == "test":
            relative = os.path.relpath(row[2], root)
            folders.add(os.path.dirname(relative))
            listed.append("\t".join([row[0], row[1], relative.replace("/", "\\"), *row[3:]]))
        else:
            listed.append("\t".join(row))
    for folder in sorted(folders):
        for pattern in FOLDER_FILES:
            for path in sorted(glob.glob(os.path.join(root, folder, pattern))):
                with open(path, "rb") as f:
                    files["tests/" + os.path.relpath(path, root)] = f.read()
    files[LIST_NAME] = "".join(line + "\r\n" for line in listed).encode("ascii")
    # The note's contact is the module's own, as in the release's readme.
    modules = [files[n] for n in sorted(files) if n.endswith("/" + make_package.MODULE_NAME)]
    if not modules:
        make_package.fail(f"{manifest}: no test program has {make_package.MODULE_NAME} beside it")
    contact = make_package.module_contact(modules[0])
    for name, source in TEXTS:
        files[name] = make_package.windows_text(os.path.join(make_package.ROOT, source), version,
                                                contact)
    return files


def write_sums(out, zip_names):
    """SHA256SUMS for those of the archives that are in out (the release's is
    made first, by make_package.py), in sorted order."""
    lines = []
    for name in sorted(n for n in zip_names if os.path.exists(os.path.join(out, n))):
        with open(os.path.join(out, name), "rb") as f:
            lines.append(f"{hashlib.sha256(f.read()).hexdigest()}  {name}\n")
    with open(os.path.join(out, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as f:
        f.write("".join(lines))


def main(argv):
    if len(argv) != 3:
        print(USAGE, file=sys.stderr)
        return 2
    manifest, out = argv[1], argv[2]
    version = make_package.read_version()
    folder = kit_name(version)
    files = kit_files(manifest, version)
    os.makedirs(out, exist_ok=True)
    zip_path = os.path.join(out, folder + ".zip")
    make_package.write_archive(zip_path, folder, files, make_package.source_time())
    write_sums(out, [f"framewright-{version}.zip", folder + ".zip"])
    print(f"{zip_path}: {os.path.getsize(zip_path)} bytes, {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
