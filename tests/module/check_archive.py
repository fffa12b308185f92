#!/usr/bin/python3
"""Makes the release archive from the Framewright.vqx and the checker kit the
tests ran, unpacks it and checks what a user gets: the file list in one
folder named after the archive, texts in code page 932 with CRLF line ends
only, the readme naming the version of the module's own version resource,
the module and the kit's executables byte for byte, and the checksums.
Given a Wine command (cmake/wine-run.sh STATE ...), it then does what the
kit's note says: unpacks the archive, copies Framewright.vqx into checker/,
runs check-plugins.cmd under Wine's own cmd.exe and reads the report.
Prints one line per check.
Usage: check_archive.py PATH/Framewright.vqx PATH/padhost.exe PATH/padhost-bare.exe
                        SCRATCH_FOLDER [WINE_RUN...]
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

import pefile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "packaging"))
import make_package  # noqa: E402
from check_module import print_results  # noqa: E402

TEXT_FILES = ["CHANGES.txt", "LICENSE.txt", "readme.txt", "checker/check-plugins.cmd",
              "checker/readme-checker.txt", "checker/pad_plugin.h"]
FILES = sorted(TEXT_FILES + make_package.BUILT)
FOLDERS = ["checker"]
KIT_NOTE_WORDS = ["■ 日本語", "■ English", "check-plugins.cmd", "padhost.exe", "padhost-bare.exe",
                  "report.md", "--strict", "--call-timeout", "--json", "Windows Vista 以降",
                  "Windows Vista or later", "「結果:」の行", "pad_plugin.h"]
# What padhost.exe imports that Windows Vista added, named by the kit's note
# as the reason it does not start on XP or 2000.
VISTA_IMPORTS = ["InitializeProcThreadAttributeList", "UpdateProcThreadAttribute",
                 "QueryFullProcessImageNameW", "SetThreadStackGuarantee"]
# The multiple-monitor functions, which Windows 98 and 2000 added: a module
# that imports one does not load on Windows 95 or NT 4.0, whatever its header says.
MONITOR_IMPORTS = {"MonitorFromRect", "MonitorFromWindow", "MonitorFromPoint", "GetMonitorInfoA"}
USAGE = ("usage: check_archive.py PATH/Framewright.vqx PATH/padhost.exe PATH/padhost-bare.exe "
         "SCRATCH_FOLDER [--console-probe EXE WINE_RUN...]")
README_SECTIONS = ["概要", "動作環境", "インストール", "アップグレード", "アンインストール", "使い方",
                   "設定ファイル", "メニューが表示されないとき", "既知の制限", "履歴",
                   "著作権・ライセンス", "連絡先", "免責"]
# The menu as the host shows it: the access key after "&" is shown underlined,
# which plain text writes as the letter in brackets.
README_WORDS = ["スタイル変更(S)", "標準(S)", "ダイアログ(D)", "細線(B)", "無し(Z)",
                "Wine 8", "15 ピクセル", "9 ピクセルはみ出し", "MIT", "Framewright 開発チーム",
                "64 ビット版のホストでは使えません", "プラグインフォルダ", "すべて展開",
                "padhost.ini", "再起動", "元の位置に戻ります", "[PadStyle] という行", "半角",
                "「プロセス」タブ", "タイトルバーがない", "検査キットは Windows Vista 以降で動きます",
                "白い帯", "角が丸く"]
LICENSE_WORDS = ["MIT License", "Copyright (c) 2026 Framewright 開発チーム",
                 'THE SOFTWARE IS PROVIDED "AS IS"']


_parsed = {}


def parsed(image, directory):
    """The PE image with the one data directory the caller reads parsed: a
    whole parse reads every relocation of padhost.exe, for each of the
    mutations' many archives of the same files."""
    key = (hashlib.sha256(image).digest(), directory)
    if key not in _parsed:
        pe = pefile.PE(data=image, fast_load=True)
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY[directory]])
        _parsed[key] = pe
    return _parsed[key]


def module_version(module):
    """The FileVersion string of the module's version resource, and its fixed
    part as text; None where missing."""
    pe = parsed(module, "IMAGE_DIRECTORY_ENTRY_RESOURCE")
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    numbers = None
    if fixed is not None:
        ms, ls = fixed.FileVersionMS, fixed.FileVersionLS
        numbers = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    return strings.get("FileVersion"), numbers


class Archive:
    """What the checks read: the archive's bytes and entries, the checksum
    file, and the module the tests ran."""

    def __init__(self, zip_bytes, zip_name, sums_text, tested, when):
        self.zip_bytes, self.zip_name, self.sums_text = zip_bytes, zip_name, sums_text
        self.tested, self.when = tested, when  # tested: {name in the archive: bytes}
        self.tested_module = tested[make_package.MODULE_NAME]
        self.zip = zipfile.ZipFile(io.BytesIO(zip_bytes))
        self.folder = zip_name[:-len(".zip")] if zip_name.endswith(".zip") else zip_name
        self.version, _ = module_version(self.tested_module)
        self.failures = []

    def expect(self, what, expected, found):
        if expected != found:
            self.failures.append(f"{what}: expected {expected!r}, found {found!r}")

    def member(self, name):
        path = f"{self.folder}/{name}"
        return self.zip.read(path) if path in self.zip.namelist() else None


def check_name(a):
    ver_text, ver_numbers = module_version(a.tested_module)
    a.expect("the module's version string against its fixed part", ver_numbers, ver_text)
    a.expect("archive name", f"framewright-{a.version}.zip", a.zip_name)


def check_file_list(a):
    names = FILES + [folder + "/" for folder in FOLDERS]
    expected = [a.folder + "/"] + [f"{a.folder}/{name}" for name in sorted(names)]
    a.expect("entries, in order", expected, a.zip.namelist())


def check_entry_metadata(a):
    """Fixed modes and the sources' time, so the same sources give the same bytes."""
    when = time.gmtime(a.when - a.when % 2)[:6]  # zip times count in steps of 2 s
    for info in a.zip.infolist():
        folder = info.filename.endswith("/")
        mode = make_package.FOLDER_MODE if folder else make_package.FILE_MODE
        a.expect(f"{info.filename}: mode", oct(mode), oct(info.external_attr >> 16))
        a.expect(f"{info.filename}: made on (3 = Unix)", 3, info.create_system)
        a.expect(f"{info.filename}: time", when, info.date_time)
        a.expect(f"{info.filename}: extra fields", b"", info.extra)


def windows_lines(a, name):
    """The lines of a text member, after checking code page 932 and CRLF only;
    None when it cannot be read so."""
    data = a.member(name)
    if data is None:
        a.failures.append(f"{name}: missing")
        return None
    bare = data.replace(b"\r\n", b"")
    a.expect(f"{name}: bare LF or CR (CRLF only)", (0, 0), (bare.count(b"\n"), bare.count(b"\r")))
    a.expect(f"{name}: ends with CRLF", True, data.endswith(b"\r\n"))
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as error:
        a.failures.append(f"{name}: not code page 932 at byte {error.start}")
        return None
    return text.split("\r\n")


def check_readme(a):
    lines = windows_lines(a, "readme.txt")
    if lines is None:
        return
    a.expect("readme first line: name and version", f"Framewright {a.version}", lines[0])
    headings = [line[2:] for line in lines if line.startswith("■ ")]
    a.expect("readme sections, in order", README_SECTIONS, headings)
    text = "\n".join(lines)
    a.expect("readme: words missing", [], [w for w in README_WORDS if w not in text])
    contact = make_package.module_contact(a.tested_module)
    a.expect("readme: the module's contact lines", [],
             [f"{label}: {contact[name]}" for name, label in (("HOME_PAGE", "Web    "),
                                                              ("EMAIL", "E-Mail "))
              if f"{label}: {contact[name]}" not in text])
    a.expect("readme: the Windows the module needs", [],
             [w for w in needed_windows(a.tested_module) if w not in text])
    # 「版」 reads as a translation of "version"; an edition (32 ビット版) or
    # a release (公開版) is another word.
    a.expect("readme: 版 for a version", [], re.findall(r".(?<![ト開])版.?", text))
    versions = set(re.findall(r"\b\d+\.\d+\.\d+\.\d+\b", text))
    a.expect("readme: versions named", {a.version}, versions)
    a.expect("readme: placeholders left", [], re.findall(r"@[A-Z_]+@", text))
    a.expect("readme history: this version with the date of CHANGES.txt", True,
             f"\n{a.version} ({history_date(a)})  " in text)


def imported_names(image):
    pe = parsed(image, "IMAGE_DIRECTORY_ENTRY_IMPORT")
    return {i.name.decode() for entry in pe.DIRECTORY_ENTRY_IMPORT for i in entry.imports
            if i.name}


def needed_windows(module):
    """What the readme must say of the Windows the module needs: from its
    imports, and, where its header names an older Windows, that that one
    cannot load it."""
    if not imported_names(module) & MONITOR_IMPORTS:
        return []
    header = parsed(module, "IMAGE_DIRECTORY_ENTRY_IMPORT").OPTIONAL_HEADER
    words = ["Windows 98 / Windows 2000 以降で使えます"]
    if (header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion) < (4, 10):
        words.append("Windows 95 と Windows NT 4.0 では")
    return words


def history_date(a):
    """The date of this version's entry in CHANGES.txt, read as loosely as
    possible (its form is the changes check's)."""
    data = a.member("CHANGES.txt") or b""
    entry = make_package.first_history_entry(data.decode("cp932", "replace").replace("\r", ""))
    return entry[1] if entry else None


def check_changes(a):
    """The user's history in plain text, starting at this version with its date."""
    lines = windows_lines(a, "CHANGES.txt")
    if lines is None:
        return
    entry = make_package.first_history_entry("\n".join(lines))
    a.expect("CHANGES.txt: first version", a.version, entry and entry[0])
    a.expect("CHANGES.txt: Markdown lines (headings, lists, code)", [],
             [line for line in lines if re.match(r"(#|- |\* |```)", line)])


def check_licence(a):
    lines = windows_lines(a, "LICENSE.txt")
    if lines is None:
        return
    text = "\n".join(lines)
    a.expect("LICENSE.txt: words missing", [], [w for w in LICENSE_WORDS if w not in text])


def check_built(a):
    for name, tested in sorted(a.tested.items()):
        a.expect(f"{name} against the one the tests ran", True, a.member(name) == tested)


def check_kit(a):
    """The note in both languages, naming the version; the command checks
    each .vqx beside it and writes its report."""
    note = windows_lines(a, "checker/readme-checker.txt")
    command = windows_lines(a, "checker/check-plugins.cmd")
    if note is None or command is None:
        return
    text = "\n".join(note)
    a.expect("kit note: first line", f"Framewright {a.version} プラグイン検査キット / "
             "plug-in checker kit", note[0])
    a.expect("kit note: words missing", [], [w for w in KIT_NOTE_WORDS if w not in text])
    header = windows_lines(a, "checker/pad_plugin.h")
    with open(os.path.join(ROOT, "include", "pad_plugin.h"), encoding="ascii") as f:
        a.expect("checker/pad_plugin.h is include/pad_plugin.h, line for line", True,
                 header == f.read().split("\n"))
    script = "\n".join(command)
    for words in ("for %%p in (*.vqx) do", 'padhost.exe --check "%name%" --report "%report%.md"'):
        a.expect(f"check-plugins.cmd runs {words!r}", True, words in script)
    a.expect("kit note: the Vista functions it names", [], [f for f in VISTA_IMPORTS if f not in text])
    a.expect("padhost.exe: the Vista functions the kit note names", [],
             [f for f in VISTA_IMPORTS if f not in imported_names(a.tested["checker/padhost.exe"])])


def check_checksums(a):
    digest = hashlib.sha256(a.zip_bytes).hexdigest()
    a.expect("SHA256SUMS", f"{digest}  {a.zip_name}\n", a.sums_text)


CHECKS = [
    ("archive name", check_name),
    ("file list", check_file_list),
    ("entry metadata", check_entry_metadata),
    ("readme", check_readme),
    ("changes", check_changes),
    ("licence", check_licence),
    ("built files", check_built),
    ("checker kit", check_kit),
    ("checksums", check_checksums),
]


def run_checks(archive):
    results = []
    for name, check in CHECKS:
        archive.failures = []
        check(archive)
        results.append((name, archive.failures))
    return results


def make_and_read(built_paths, out):
    """Runs the packager as the release does and reads what it wrote;
    built_paths in the order of make_package.BUILT."""
    subprocess.run([sys.executable, os.path.join(ROOT, "packaging", "make_package.py"),
                    *built_paths, out], check=True)
    zips = sorted(n for n in os.listdir(out) if n.endswith(".zip"))
    if len(zips) != 1:
        sys.exit(f"expected one archive in {out}, found {zips}")
    with open(os.path.join(out, zips[0]), "rb") as f:
        zip_bytes = f.read()
    with open(os.path.join(out, "SHA256SUMS"), encoding="ascii", newline="") as f:
        sums = f.read()
    tested = {}
    for name, path in zip(make_package.BUILT, built_paths):
        with open(path, "rb") as f:
            tested[name] = f.read()
    return Archive(zip_bytes, zips[0], sums, tested, make_package.source_time())


def windows_path(path):
    """The path as Wine shows the Linux file system: drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# A plug-in name cmd would act on outside double quotes: & ends a command,
# ( ) close a block, ^ escapes and ! expands. (Wine's cmd also expands a %
# in a loop's value, which Windows' does not, so none is tried here.)
ODD_NAME = "Pin&Top (a)^b!.vqx"


def run_cmd(wine_run, kit, *arguments):
    """check-plugins.cmd under Wine's cmd.exe, input at its end so that its
    closing pause returns; answers the exit code and what it printed (cmd's
    own lines are code page 932, padhost's UTF-8: read as code page 932)."""
    command = windows_path(os.path.join(kit, "check-plugins.cmd"))
    done = subprocess.run([*wine_run, "cmd", "/c", command, *arguments], stdin=subprocess.DEVNULL,
                          capture_output=True)
    console = done.stdout.decode("cp932", "replace")
    errors = done.stderr.decode("utf-8", "replace")
    print(console + errors)
    return done.returncode, console, errors


def read_text(path, encoding="utf-8"):
    if not os.path.exists(path):
        return ""
    with open(path, encoding=encoding, errors="replace") as f:
        return f.read()


def closing_line(console):
    """The line before the closing pause's prompt: the kit's last word."""
    lines = [line for line in console.replace("\r", "").split("\n") if line.strip()]
    return lines[-2] if len(lines) >= 2 else ""


def check_reports(a, kit, module):
    """The reports of the run with --json --call-timeout 20000: what was
    checked where, and each plug-in's verdict."""
    report = read_text(os.path.join(kit, "Framewright-report.md"))
    a.expect("report title", "# Plug-in check: Framewright.vqx", report.split("\n")[0])
    summary = re.search(r"^\*\*Summary:\*\* (.*)$", report, re.MULTILINE)
    found = summary.group(1) if summary else "no summary"
    a.expect("report summary", "no check failed",
             "no check failed" if ", 0 failed, " in found else found)
    facts = [f"- checker: padhost {a.version}\n",
             f"- plug-in file: Framewright.vqx, {len(module)} bytes, SHA-256 "
             f"{hashlib.sha256(module).hexdigest()}\n",
             f"- version resource: {a.version}\n", "- system: Windows ", ", under Wine ",
             "- run: call limit 20000 ms, "]
    a.expect("report: what was checked where", [], [f for f in facts if f not in report])
    json_report = read_text(os.path.join(kit, "Framewright-report.json"))
    a.expect("JSON report: the call limit and the digest", True,
             '"callTimeoutMs": 20000' in json_report and hashlib.sha256(module).hexdigest()
             in json_report)
    odd = read_text(os.path.join(kit, ODD_NAME[:-4] + "-report.md"))
    a.expect("odd name's report title", f"# Plug-in check: {ODD_NAME}", odd.split("\n")[0])
    a.expect("odd name's report: a failure and no version resource", True,
             ", 1 failed, " in odd and "- version resource: none (warning: " in odd)


def run_in_console(a, wine_run, kit, probe):
    """The kit in a console window of its own, as a double-click gives it:
    the console's code page must be what it was before the kit ran."""
    folder = windows_path(kit)
    command = (f"{windows_path(probe)} > {folder}\\before.txt & {folder}\\check-plugins.cmd "
               f"--strict < nul & {windows_path(probe)} > {folder}\\after.txt")
    subprocess.run([*wine_run, "wineconsole", "cmd", "/c", command], stdin=subprocess.DEVNULL,
                   capture_output=True)
    before = read_text(os.path.join(kit, "before.txt")).strip()
    after = read_text(os.path.join(kit, "after.txt")).strip()
    print(f"console code page before the kit {before!r}, after it {after!r}")
    a.expect("a console's code page before the kit (0: no console)", True,
             before.isdigit() and before != "0")
    a.expect("the console's code page after the kit", before, after)
    odd = read_text(os.path.join(kit, ODD_NAME[:-4] + "-report.md"))
    a.expect("--strict passed on", True, "--strict (a warning counts as a failure)" in odd)


def run_kit(a, wine_run, scratch, probe):
    """What the note tells a user: unpack, copy Framewright.vqx into checker/,
    run check-plugins.cmd, read the reports; then the same with a plug-in
    whose name cmd would act on, with the options passed on, in a console
    window, and with options the kit or padhost refuses. Answers the failure
    lines."""
    a.zip.extractall(scratch)
    kit = os.path.join(scratch, a.folder, "checker")
    module = a.member(make_package.MODULE_NAME)
    shutil.copyfile(os.path.join(scratch, a.folder, make_package.MODULE_NAME),
                    os.path.join(kit, make_package.MODULE_NAME))
    with open(os.path.join(kit, ODD_NAME), "w") as f:
        f.write("not a DLL\n")
    a.failures = []
    code, console, _ = run_cmd(wine_run, kit, "--json", "--call-timeout", "20000")
    a.expect("check-plugins.cmd exit code (one plug-in failed)", 1, code)
    check_reports(a, kit, module)
    a.expect("console: a part of a name run as a command", False, "内部または外部コマンド" in console)
    reports = [f'"Framewright-report.md"', f'"{ODD_NAME[:-4]}-report.md"']
    last = closing_line(console)
    a.expect("console: the closing line in Japanese", True,
             last.startswith(f'結果: 合格 "Framewright.vqx"、不合格 "{ODD_NAME}"、検査できず なし。'
                             "結果ファイル ") and all(r in last for r in reports) and
             last.endswith(f'はフォルダ "{windows_path(kit)}\\" にあります。'))
    made = [n[:-4] + "-report." + kind for n in (make_package.MODULE_NAME, ODD_NAME)
            for kind in ("md", "json")]
    a.expect("kit folder after the run", sorted(made + [make_package.MODULE_NAME, ODD_NAME] +
             [n[len("checker/"):] for n in FILES if n.startswith("checker/")]),
             sorted(os.listdir(kit)))
    for name in made:
        os.remove(os.path.join(kit, name))
    os.remove(os.path.join(kit, make_package.MODULE_NAME))
    if probe is not None:
        run_in_console(a, wine_run, kit, probe)
    # A report of an earlier run is not taken for this one's.
    code, console, errors = run_cmd(wine_run, kit, "--call-timeout", "0")
    a.expect("--call-timeout 0: exit code", 1, code)
    a.expect("--call-timeout 0: padhost's refusal", True,
             "--call-timeout 0: the milliseconds must be a whole number from 1 to 3600000"
             in errors)
    a.expect("--call-timeout 0: the plug-in unchecked, without a report", True,
             closing_line(console) == f'結果: 合格 なし、不合格 なし、検査できず "{ODD_NAME}"。'
             f'結果ファイル なし はフォルダ "{windows_path(kit)}\\" にあります。')
    code, console, _ = run_cmd(wine_run, kit, "--bogus")
    a.expect("an unknown option: exit code and usage", (2, True),
             (code, "usage: check-plugins.cmd [--strict] [--call-timeout MS] [--json]" in console))
    return a.failures


def main(argv):
    if len(argv) < 5:
        print(USAGE, file=sys.stderr)
        return 2
    built_paths, scratch, wine_run = argv[1:4], argv[4], argv[5:]
    probe = None
    if wine_run[:1] == ["--console-probe"]:
        probe, wine_run = wine_run[1], wine_run[2:]
    shutil.rmtree(scratch, ignore_errors=True)
    try:
        archive = make_and_read(built_paths, os.path.join(scratch, "dist"))
        print(f"{archive.zip_name}: {len(archive.zip_bytes)} bytes")
        results = run_checks(archive)
        if wine_run:
            results.append(("checker kit run under cmd.exe",
                            run_kit(archive, wine_run, os.path.join(scratch, "unpacked"), probe)))
        failed = print_results(results)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
