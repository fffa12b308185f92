#!/usr/bin/python3
"""The release script's text conversion: UTF-8 with LF in the tree becomes
code page 932 with CRLF, and a text that cannot make that trip stops the
release with its place instead of reaching a user garbled.
Usage: check_packager_texts.py SCRATCH_FOLDER
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
import make_package  # noqa: E402

# (label, UTF-8 source bytes, code page 932 bytes expected, or the words the
# refusal must name)
ROWS = [
    ("Japanese and ASCII, version filled in", "版 @VERSION@\n概要\n".encode(),
     "版 1.2.3.4\r\n概要\r\n".encode("cp932"), None),
    ("an empty line kept", b"a\n\nb\n", b"a\r\n\r\nb\r\n", None),
    ("WAVE DASH, which the codec maps to another character", "a\n1〜2\n".encode(), None,
     [":2:2:", "U+301C"]),
    ("EM DASH, which code page 932 lacks", "—\n".encode(), None, [":1:1:", "U+2014"]),
    ("CRLF in the tree", b"a\r\nb\r\n", None, ["LF line ends"]),
    ("no line end at the end", b"a\nb", None, ["last line"]),
    ("not UTF-8", "概要\n".encode("cp932"), None, ["not UTF-8"]),
    ("contact lines from the release's settings", b"Web : @HOME_PAGE@\nE-Mail : @EMAIL@\n",
     b"Web : https://example.net/fw/\r\nE-Mail : fw@example.net\r\n", None),
]
# The contact lines as the module gives them.
CONTACT = {"HOME_PAGE": "https://example.net/fw/", "EMAIL": "fw@example.net"}


def convert(path):
    """(bytes or None, what was printed) of the conversion in a child process,
    since a refusal ends the script."""
    code = ("import sys; sys.path.insert(0, sys.argv[1]); import make_package; "
            "sys.stdout.buffer.write(make_package.windows_text(sys.argv[2], '1.2.3.4', "
            f"{CONTACT!r}))")
    done = subprocess.run([sys.executable, "-B", "-c", code,
                           os.path.dirname(make_package.__file__), path], capture_output=True)
    return (done.stdout if done.returncode == 0 else None), done.stderr.decode(errors="replace")


def run_row(number, folder, label, source, expected, refusal):
    path = os.path.join(folder, f"row{number}.txt")
    with open(path, "wb") as f:
        f.write(source)
    made, printed = convert(path)
    if refusal is None:
        good = made == expected
    else:
        good = made is None and all(w in printed for w in refusal)
    found = made if made is not None else printed.strip()
    want = expected if refusal is None else f"a refusal naming {refusal}"
    print(f"{'ok  ' if good else 'FAIL'} row {number} {label}"
          + ("" if good else f": expected {want!r}, found {found!r}"))
    return good


def main(argv):
    if len(argv) != 2:
        print("usage: check_packager_texts.py SCRATCH_FOLDER", file=sys.stderr)
        return 2
    shutil.rmtree(argv[1], ignore_errors=True)
    os.makedirs(argv[1])
    try:
        passed = sum(run_row(n, argv[1], *row) for n, row in enumerate(ROWS))
    finally:
        shutil.rmtree(argv[1], ignore_errors=True)
    print(f"{passed} of {len(ROWS)} rows as expected")
    return 0 if passed == len(ROWS) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
