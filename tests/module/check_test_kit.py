#!/usr/bin/python3
"""Makes the release's test kit from the programs the tests ran and checks it
as a user gets it: one folder named after it with run-tests.cmd, its note,
the runner, the probe, the list of tests and every Windows test program of
the suite with the files beside it, byte for byte; texts in code page 932
with CRLF line ends; fixed entry modes and times. Then it does what the note
says, the way a plain Windows machine would: the real zip unpacked, and
run-tests.cmd run by Wine's own cmd.exe in a fresh plain prefix that Wine
makes itself (not the project's Wine harness), on an Xvfb display of its
own, for a few representative tests; the result file must name every test
of the kit once, with the probe's figures. Prints one line per check.
Usage: check_test_kit.py PATH/kit-manifest.txt SCRATCH_FOLDER
"""

import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "packaging"))
import make_package  # noqa: E402
import make_test_kit  # noqa: E402
from check_archive import Archive  # noqa: E402
from check_module import print_results  # noqa: E402

# Tests that show the kit's whole path (a plug-in loaded, a host program, the
# module's resources) and take seconds in a plain prefix; the kit holds all.
CHOSEN = ["test_texts", "test_host_binding", "test_module_resources"]
# The probe's figures, each the start of a line of the result file.
PROBE_LINES = ["windows ", "wine ", "border setting ", "SM_CXSIZEFRAME ", "SM_CXPADDEDBORDER ",
               "SM_CYCAPTION ", "AdjustWindowRectEx standard: ", "AdjustWindowRectEx dialog: ",
               "AdjustWindowRectEx thin line: ", "AdjustWindowRectEx none: ", "screen dpi ",
               "user32 AdjustWindowRectExForDpi ", "user32 GetDpiForWindow ",
               "dpi awareness of this program ", "dwmapi ",
               "frame standard (from none)", "frame dialog (from standard)",
               "frame thin line (from standard)", "frame none (from standard)", "probe done"]
RECTANGLES = re.compile(r"^  (before|after): window -?\d+ -?\d+ -?\d+ -?\d+, client .*, "
                        r"visible 0x[0-9a-f]{8} .*, style 0x[0-9a-f]{8}, exstyle 0x[0-9a-f]{8}, "
                        r"dpi \d+$")
RUN_LIMIT_S = 240  # turns a hang into a failure
USAGE = "usage: check_test_kit.py PATH/kit-manifest.txt SCRATCH_FOLDER"


class Kit:
    def __init__(self, manifest, out):
        self.version = make_package.read_version()
        self.folder = make_test_kit.kit_name(self.version)
        self.rows = make_test_kit.read_manifest(manifest)
        self.root = make_test_kit.tests_root(manifest)
        self.path = os.path.join(out, self.folder + ".zip")
        with open(self.path, "rb") as f:
            self.zip_bytes = f.read()
        self.zip = zipfile.ZipFile(io.BytesIO(self.zip_bytes))
        self.failures = []

    # As the release archive's checks read and judge their entries.
    expect = Archive.expect
    member = Archive.member

    def listed_tests(self):
        return [row[1] for row in self.rows if row[0] != "tool"]


def check_programs(k):
    """The tools and every test's program, byte for byte as built, with the
    plug-ins and files of its folder."""
    for row in k.rows:
        if row[0] == "other":
            continue
        name = row[1] if row[0] == "tool" else "tests/" + os.path.relpath(row[2], k.root)
        with open(row[2], "rb") as f:
            k.expect(f"{name} against the one the tests ran", True, k.member(name) == f.read())
    for folder in sorted({os.path.dirname(r[2]) for r in k.rows if r[0] == "test"}):
        for wanted in ("Framewright.vqx",):
            name = f"tests/{os.path.relpath(folder, k.root)}/{wanted}"
            k.expect(f"{name} in the kit", True, k.member(name) is not None)


def check_list(k):
    data = k.member(make_test_kit.LIST_NAME) or b""
    lines = data.decode("ascii", "replace").split("\r\n")
    k.expect("kit-tests.txt ends with CRLF, no bare LF", (True, 0),
             (data.endswith(b"\r\n"), data.replace(b"\r\n", b"").count(b"\n")))
    names = [line.split("\t")[1] for line in lines if line]
    k.expect("kit-tests.txt: the suite's tests, in order", k.listed_tests(), names)
    for line in lines:
        fields = line.split("\t")
        if fields[0] == "test":
            program = f"tests/{fields[2].replace(chr(92), '/')}"
            k.expect(f"{fields[1]}: its program {program} in the kit", True,
                     k.member(program) is not None)


def check_texts(k):
    for name in ("run-tests.cmd", "readme-tests.txt"):
        data = k.member(name)
        if data is None:
            k.failures.append(f"{name}: missing")
            continue
        k.expect(f"{name}: CRLF only", (0, True),
                 (data.replace(b"\r\n", b"").count(b"\n"), data.endswith(b"\r\n")))
        try:
            data.decode("cp932")
        except UnicodeDecodeError as error:
            k.failures.append(f"{name}: not code page 932 at byte {error.start}")
    note = (k.member("readme-tests.txt") or b"").decode("cp932", "replace")
    k.expect("readme-tests.txt: first line", f"Framewright {k.version} テストキット / test kit",
             note.split("\r\n")[0])
    module = next(k.zip.read(n) for n in sorted(k.zip.namelist())
                  if n.endswith("/" + make_package.MODULE_NAME))
    contact = make_package.module_contact(module)
    for words in ("run-tests.cmd /nopause", "test-results.txt", "windows-latest",
                  contact["EMAIL"]):
        k.expect(f"readme-tests.txt names {words!r}", True, words in note)
    k.expect("readme-tests.txt: placeholders left", [], re.findall(r"@[A-Z_]+@", note))
    script = (k.member("run-tests.cmd") or b"").decode("cp932", "replace")
    k.expect("run-tests.cmd runs the runner", True,
             'kit-runner.exe --results "%~dp0test-results.txt" %*' in script)


def check_entries(k):
    when = time.gmtime(make_package.source_time() // 2 * 2)[:6]
    names = k.zip.namelist()
    k.expect("entries sorted, all in the kit's folder", (sorted(names), True),
             (names, all(n.startswith(k.folder + "/") for n in names)))
    for info in k.zip.infolist():
        mode = make_package.FOLDER_MODE if info.filename.endswith("/") else make_package.FILE_MODE
        k.expect(f"{info.filename}: mode and time", (oct(mode), when),
                 (oct(info.external_attr >> 16), info.date_time))


def check_sums(k):
    with open(os.path.join(os.path.dirname(k.path), "SHA256SUMS"), encoding="ascii") as f:
        sums = f.read()
    digest = hashlib.sha256(k.zip_bytes).hexdigest()
    k.expect("SHA256SUMS lists the kit", True, f"{digest}  {k.folder}.zip\n" in sums)


CHECKS = [("programs", check_programs), ("list of tests", check_list), ("texts", check_texts),
          ("entries", check_entries), ("checksums", check_sums)]


def plain_wine(prefix):
    """The environment of a plain Wine: its own new prefix and nothing of the
    project's harness. Mono and Gecko are left out, as a machine without them.
    The Wine server makes its socket folder under TMPDIR and leaves the folder
    behind: beside the prefix, so that the run leaves nothing in /tmp."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("WINE")}
    server = os.path.join(os.path.dirname(prefix), "tmp")
    os.makedirs(server, exist_ok=True)
    env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
               TMPDIR=server)
    return env


def run_kit(k, scratch):
    """Unpacks the zip, runs run-tests.cmd under Wine's cmd.exe in a plain
    prefix on an Xvfb display of its own; answers the failure lines."""
    k.failures = []
    unpacked = os.path.join(scratch, "unpacked")
    k.zip.extractall(unpacked)
    kit = os.path.join(unpacked, k.folder)
    prefix = os.path.join(scratch, "prefix")
    command = "Z:" + os.path.join(kit, "run-tests.cmd").replace("/", "\\")
    script = ('wine cmd /c "$0" /nopause "$@" </dev/null; code=$?; wineserver -k; exit $code')
    started = time.time()
    try:
        done = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script,
                               command, *CHOSEN], env=plain_wine(prefix), capture_output=True,
                              timeout=RUN_LIMIT_S)
    except subprocess.TimeoutExpired:
        subprocess.run(["wineserver", "-k"], env=plain_wine(prefix))
        k.failures.append(f"run-tests.cmd did not end within {RUN_LIMIT_S} s")
        return k.failures
    print(f"run-tests.cmd in a new plain prefix: {time.time() - started:.1f} s")
    print(done.stdout.decode("cp932", "replace"))
    print(done.stderr.decode("utf-8", "replace"))
    k.expect("run-tests.cmd exit code", 0, done.returncode)
    path = os.path.join(kit, "test-results.txt")
    results = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            results = f.read()
    print(results)
    check_results(k, results.split("\n"), prefix)
    k.expect("kit folder after the run: the zip's files and test-results.txt",
             sorted({n.split("/")[1] for n in k.zip.namelist() if n.count("/") >= 1 and
                     n.split("/")[1]} | {"test-results.txt"}), sorted(os.listdir(kit)))
    return k.failures


def check_results(k, lines, prefix):
    for start in PROBE_LINES:
        k.expect(f"results: the probe's line {start!r}", 1,
                 sum(line.startswith(start) for line in lines))
    k.expect("results: a before and an after line of rectangles for each frame", 8,
             sum(bool(RECTANGLES.match(line)) for line in lines))
    names = k.listed_tests()
    for name in names:
        verdicts = [line for line in lines if re.match(rf"(PASS|FAIL|SKIP) {name}: ", line)]
        k.expect(f"results: one line for {name}", 1, len(verdicts))
        if len(verdicts) != 1:
            continue
        if name in CHOSEN:
            k.expect(f"results: {name} passed", "PASS", verdicts[0][:4])
        else:
            k.expect(f"results: {name} skipped with a reason", True,
                     re.match(rf"SKIP {name}: \S", verdicts[0]) is not None)
    summary = (f"{len(CHOSEN)} passed, 0 failed, {len(names) - len(CHOSEN)} skipped of "
               f"{len(names)} tests (under Wine)")
    k.expect("results: the summary", True, summary in lines)
    scratch = next((line for line in lines if line.startswith("## Tests (run in ")), "")
    found = re.match(r"## Tests \(run in C:\\(.*)\)$", scratch)
    k.expect("results: the scratch folder named", True, found is not None)
    if found:
        folder = os.path.join(prefix, "drive_c", *found.group(1).split("\\"))
        k.expect(f"the scratch folder {folder} removed", False, os.path.exists(folder))


def main(argv):
    if len(argv) != 3:
        print(USAGE, file=sys.stderr)
        return 2
    manifest, scratch = argv[1], os.path.abspath(argv[2])
    shutil.rmtree(scratch, ignore_errors=True)
    try:
        out = os.path.join(scratch, "dist")
        subprocess.run([sys.executable, os.path.join(ROOT, "packaging", "make_test_kit.py"),
                        manifest, out], check=True)
        k = Kit(manifest, out)
        print(f"{k.folder}.zip: {len(k.zip_bytes)} bytes, {len(k.zip.namelist())} entries")
        results = []
        for name, check in CHECKS:
            k.failures = []
            check(k)
            results.append((name, k.failures))
        results.append(("run-tests.cmd under Wine's cmd.exe in a plain prefix",
                        run_kit(k, scratch)))
        failed = print_results(results)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
