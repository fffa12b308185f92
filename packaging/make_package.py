#!/usr/bin/python3
"""Makes the release archive framewright-<version>.zip and SHA256SUMS in OUT:
one top-level folder named after the archive with Framewright.vqx, readme.txt,
LICENSE.txt and CHANGES.txt, and the checker kit in checker/: padhost.exe,
padhost-bare.exe, check-plugins.cmd, its note and pad_plugin.h, the header
for authors. The texts become code page
932 with CRLF line ends, what Japanese Windows tools (cmd.exe too) expect. The same sources give the same
bytes: entry times are the commit's time (or SOURCE_DATE_EPOCH), entries are
sorted and their modes fixed.
Usage: make_package.py PATH/Framewright.vqx PATH/padhost.exe PATH/padhost-bare.exe OUT
"""

import hashlib
import os
import re
import subprocess
import sys
import time
import unicodedata
import zipfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# (name in the archive, source in the tree); the module is given on the command line.
TEXTS = [
    ("CHANGES.txt", os.path.join("packaging", "CHANGES.txt")),
    ("LICENSE.txt", "LICENSE"),
    ("readme.txt", os.path.join("packaging", "readme.txt")),
    ("checker/check-plugins.cmd", os.path.join("packaging", "checker", "check-plugins.cmd")),
    ("checker/readme-checker.txt", os.path.join("packaging", "checker", "readme-checker.txt")),
    ("checker/pad_plugin.h", os.path.join("include", "pad_plugin.h")),
]
MODULE_NAME = "Framewright.vqx"
# The built files given on the command line, in that order.
BUILT = [MODULE_NAME, "checker/padhost.exe", "checker/padhost-bare.exe"]
USAGE = "usage: make_package.py PATH/Framewright.vqx PATH/padhost.exe PATH/padhost-bare.exe OUT"
# The readme's contact lines are the module's own: its explanation's lines
# (each opened by an ideographic space, code page 932), which the build takes
# from the CMake cache (FRAMEWRIGHT_HOME_PAGE, FRAMEWRIGHT_EMAIL).
CONTACT_LINES = {"HOME_PAGE": b"\x81\x40URL    : ", "EMAIL": b"\x81\x40E-Mail : "}
# The reserved example domains (RFC 2606) name no one: a placeholder.
PLACEHOLDER = re.compile(r"[@./]example(\.(com|net|org))?(/|$)")
FILE_MODE, FOLDER_MODE = 0o100644, 0o040755
MSDOS_FOLDER = 0x10
ZIP_EPOCH = 315532800  # 1980-01-01, the earliest time a zip entry can hold


def fail(message):
    sys.exit(f"make_package: {message}")


def read_version(root=ROOT):
    """The version text from res/version.h, the one place it is written."""
    with open(os.path.join(root, "res", "version.h"), encoding="ascii") as f:
        found = re.search(r'#define FRAMEWRIGHT_VERSION_TEXT "([0-9.]+)"', f.read())
    if found is None:
        fail("res/version.h has no FRAMEWRIGHT_VERSION_TEXT")
    return found.group(1)


def source_time(root=ROOT):
    """Seconds since 1970 for every entry: SOURCE_DATE_EPOCH when set, else the
    time of the commit checked out."""
    given = os.environ.get("SOURCE_DATE_EPOCH")
    if given is not None:
        if not given.isdigit():
            fail(f"SOURCE_DATE_EPOCH={given!r} is not a number of seconds")
        return int(given)
    try:
        out = subprocess.run(["git", "-C", root, "log", "-1", "--format=%ct"], check=True,
                             capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        out = ""
    if not out.isdigit():
        fail(f"{root} is not a git clone: set SOURCE_DATE_EPOCH to the sources' time")
    return int(out)


def module_contact(module):
    """{name: value} of the contact lines the module's explanation gives."""
    found = {}
    for name, label in CONTACT_LINES.items():
        match = re.search(re.escape(label) + rb"([!-~]+)\r\n", module)
        if match is None:
            fail(f"the module's explanation has no line {label.decode('cp932')!r}")
        found[name] = match.group(1).decode("ascii")
    return found


def windows_text(path, version, contact):
    """The UTF-8 file as code page 932 with CRLF line ends, @VERSION@ and the
    contact lines (@HOME_PAGE@, @EMAIL@, from `contact`) filled in. A
    character code page 932 cannot hold stops the build, with its place."""
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        fail(f"{path}: not UTF-8 at byte {error.start}")
    if "\r" in text:
        fail(f"{path}: keep LF line ends in the tree; CRLF is made here")
    if not text.endswith("\n"):
        fail(f"{path}: the last line has no line end")
    text = text.replace("@VERSION@", version)
    for name, value in contact.items():
        text = text.replace(f"@{name}@", value)
    lines = text.split("\n")[:-1]
    return b"".join(cp932_line(path, number, line) + b"\r\n"
                    for number, line in enumerate(lines, 1))


def cp932_line(path, number, line):
    """The line in code page 932. Python's codec also takes a few look-alikes
    (U+301C WAVE DASH becomes the bytes of U+FF5E); those come back as another
    character, so they count as having no form too."""
    try:
        encoded = line.encode("cp932")
    except UnicodeEncodeError as error:
        bad = error.start
    else:
        back = encoded.decode("cp932")
        if back == line:
            return encoded
        bad = next(i for i, (a, b) in enumerate(zip(line, back)) if a != b)
    char = line[bad]
    fail(f"{path}:{number}:{bad + 1}: U+{ord(char):04X} {unicodedata.name(char, 'unnamed')} "
         "has no code page 932 form")


def first_version_heading(markdown):
    found = re.search(r"^## ([0-9.]+)\s*$", markdown, re.MULTILINE)
    return found.group(1) if found else None


def first_history_entry(text):
    """(version, date) of the first entry of the user's history, a line
    "0.1.0.16  2026-12-25"; None when there is none."""
    found = re.search(r"^([0-9]+(?:\.[0-9]+){3})  ([0-9]{4}-[0-9]{2}-[0-9]{2})$", text,
                      re.MULTILINE)
    return found.groups() if found else None


def check_history(version):
    """Both histories start with the version being released."""
    with open(os.path.join(ROOT, "CHANGELOG.md"), encoding="utf-8") as f:
        top = first_version_heading(f.read())
    if top != version:
        fail(f"CHANGELOG.md starts at {top}, res/version.h says {version}: "
             "write the new version's entry first")
    with open(os.path.join(ROOT, "packaging", "CHANGES.txt"), encoding="utf-8") as f:
        entry = first_history_entry(f.read())
    if entry is None or entry[0] != version:
        fail(f"packaging/CHANGES.txt starts at {entry}, res/version.h says {version}: "
             "write the new version's entry first, as \"VERSION  YYYY-MM-DD\"")


def entry(name, mode, when):
    # A zip entry holds even seconds only; rounding here keeps the time exact.
    info = zipfile.ZipInfo(name, date_time=time.gmtime(max(when, ZIP_EPOCH) // 2 * 2)[:6])
    info.create_system = 3  # Unix, whatever the machine, so the modes mean the same
    info.external_attr = mode << 16
    if name.endswith("/"):
        info.external_attr |= MSDOS_FOLDER
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def archive_files(built_paths, version):
    """{name inside the top folder: bytes}; built_paths in the order of BUILT."""
    files = {}
    for name, path in zip(BUILT, built_paths):
        with open(path, "rb") as f:
            files[name] = f.read()
    contact = module_contact(files[MODULE_NAME])
    placeholders = [value for value in contact.values() if PLACEHOLDER.search(value)]
    if placeholders:
        print(f"make_package: this release names placeholders as its contact "
              f"({', '.join(placeholders)}): set FRAMEWRIGHT_HOME_PAGE and FRAMEWRIGHT_EMAIL "
              "for scripts/package.sh", file=sys.stderr)
    for name, source in TEXTS:
        files[name] = windows_text(os.path.join(ROOT, source), version, contact)
    return files


def folders_of(names):
    """Every folder that holds one of the names, parents first."""
    found = set()
    for name in names:
        parts = name.split("/")[:-1]
        found.update("/".join(parts[:i + 1]) for i in range(len(parts)))
    return sorted(found)


def write_archive(path, folder, files, when):
    partial = path + ".partial"
    entries = [(f"{folder}/", None)] + [(f"{folder}/{f}/", None) for f in folders_of(files)]
    entries += [(f"{folder}/{name}", files[name]) for name in files]
    with zipfile.ZipFile(partial, "w") as archive:
        for name, data in sorted(entries):
            if data is None:
                archive.writestr(entry(name, FOLDER_MODE, when), b"")
            else:
                archive.writestr(entry(name, FILE_MODE, when), data, compresslevel=9)
    os.replace(partial, path)


def main(argv):
    if len(argv) != 2 + len(BUILT):
        print(USAGE, file=sys.stderr)
        return 2
    built_paths, out = argv[1:-1], argv[-1]
    version = read_version()
    check_history(version)
    folder = f"framewright-{version}"
    files = archive_files(built_paths, version)
    os.makedirs(out, exist_ok=True)
    zip_path = os.path.join(out, folder + ".zip")
    write_archive(zip_path, folder, files, source_time())
    with open(zip_path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(os.path.join(out, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as f:
        f.write(f"{digest}  {folder}.zip\n")
    print(f"{zip_path}\n{os.path.join(out, 'SHA256SUMS')}: {digest}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
