#!/usr/bin/python3
"""Shows that each check of check_archive.py catches what it guards: makes the
release archive, changes one thing in a copy, and expects exactly the named
checks to fail (the unchanged copy passes all).
Usage: check_archive_mutations.py PATH/Framewright.vqx PATH/padhost.exe PATH/padhost-bare.exe
                                  SCRATCH_FOLDER
"""

import hashlib
import io
import os
import re
import shutil
import sys
import zipfile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_archive  # noqa: E402


def rezip(archive, change, zip_name=None):
    """A new Archive whose entries are change([(ZipInfo, bytes)]), checksums
    made for it, so that only what the change touches can fail."""
    entries = [(copy_info(info), archive.zip.read(info)) for info in archive.zip.infolist()]
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as out:
        for info, data in change(entries):
            out.writestr(info, data)
    zip_bytes = buffer.getvalue()
    name = zip_name or archive.zip_name
    sums = f"{hashlib.sha256(zip_bytes).hexdigest()}  {name}\n"
    return check_archive.Archive(zip_bytes, name, sums, archive.tested, archive.when)


def copy_info(info):
    """A fresh entry with the same name, time, mode and compression, so that a
    change never reaches the good archive's entries."""
    copy = zipfile.ZipInfo(info.filename, date_time=info.date_time)
    copy.external_attr, copy.create_system = info.external_attr, info.create_system
    copy.compress_type = info.compress_type
    return copy


def member(name, change):
    """Changes the data of the entry whose name ends with /name."""
    def apply(entries):
        return [(i, change(d) if i.filename.endswith("/" + name) else d) for i, d in entries]
    return apply


def metadata(name, change):
    def apply(entries):
        for info, _ in entries:
            if info.filename.endswith("/" + name):
                change(info)
        return entries
    return apply


def other_version(version):
    return version[:-1] + str((int(version[-1]) + 1) % 10)


def renamed_version(archive):
    """Archive, folder and entries consistently named after another version."""
    other = f"framewright-{other_version(archive.version)}"

    def apply(entries):
        for info, _ in entries:
            info.filename = other + info.filename[len(archive.folder):]
        return entries
    return rezip(archive, apply, other + ".zip")


def set_mode(mode):
    def change(info):
        info.external_attr = mode << 16
    return change


def later_time(info):
    info.date_time = info.date_time[:5] + ((info.date_time[5] + 2) % 60,)


def flip_last_byte(data):
    return data[:-1] + bytes([data[-1] ^ 1])


def unix_lines(data):
    return data.replace(b"\r\n", b"\n")


def readme_utf8(data):
    return data.decode("cp932").encode("utf-8")


def readme_version(archive):
    return lambda d: d.replace(archive.version.encode(), other_version(archive.version).encode())


def other_windows_version(data):
    text = data.decode("cp932")
    return text.replace("Windows 98 / Windows 2000 以降", "Windows 95 / Windows NT 4.0 以降").encode(
        "cp932")


def without_disclaimer(data):
    text = data.decode("cp932")
    return text[:text.index("■ 免責")].encode("cp932")


def without_history_date(data):
    return re.sub(rb" \(\d{4}-\d\d-\d\d\)", b"", data)


def without_english(data):
    text = data.decode("cp932")
    return text[:text.index("■ English")].encode("cp932")


def rows(archive):
    """(label, altered Archive, checks expected to fail)"""
    good = rezip(archive, lambda e: e)
    wrong_sums = rezip(archive, lambda e: e)
    wrong_sums.sums_text = f"{hashlib.sha256(b'other').hexdigest()}  {archive.zip_name}\n"
    return [
        ("unchanged, rewritten", good, set()),
        ("named after another version", renamed_version(archive), {"archive name"}),
        ("an extra file", rezip(archive, lambda e: e + [(zipfile.ZipInfo(
            archive.folder + "/desktop.ini", e[1][0].date_time), b"")]),
         {"file list", "entry metadata"}),
        ("entries in reverse order", rezip(archive, lambda e: e[::-1]), {"file list"}),
        ("module mode 0755",
         rezip(archive, metadata("Framewright.vqx", set_mode(0o100755))), {"entry metadata"}),
        ("readme 2 s later", rezip(archive, metadata("readme.txt", later_time)),
         {"entry metadata"}),
        ("readme with LF line ends", rezip(archive, member("readme.txt", unix_lines)),
         {"readme"}),
        ("readme with one bare CR",
         rezip(archive, member("readme.txt", lambda d: d.replace(b"\r\n", b"\r", 1))),
         {"readme"}),
        ("readme in UTF-8", rezip(archive, member("readme.txt", readme_utf8)), {"readme"}),
        ("readme naming another version",
         rezip(archive, member("readme.txt", readme_version(archive))), {"readme"}),
        ("readme naming another Windows version",
         rezip(archive, member("readme.txt", other_windows_version)), {"readme"}),
        ("readme saying 版 for a version",
         rezip(archive, member("readme.txt", lambda d: d.replace(
             "バージョン".encode("cp932"), "版".encode("cp932"), 1))), {"readme"}),
        ("kit note without the Windows it needs",
         rezip(archive, member("readme-checker.txt", lambda d: d.replace(
             "Windows Vista or later".encode("cp932"), b"Windows", 1))), {"checker kit"}),
        ("readme naming another e-mail address",
         rezip(archive, member("readme.txt", lambda d: d.replace(b"E-Mail : ", b"E-Mail : x", 1))),
         {"readme"}),
        ("readme without its last section",
         rezip(archive, member("readme.txt", without_disclaimer)), {"readme"}),
        ("CHANGES.txt starting at another version",
         rezip(archive, member("CHANGES.txt", readme_version(archive))), {"changes"}),
        ("CHANGES.txt with a Markdown heading",
         rezip(archive, member("CHANGES.txt", lambda d: b"## " + d)), {"changes"}),
        ("readme history without the date",
         rezip(archive, member("readme.txt", without_history_date)),
         {"readme"}),
        ("LICENSE.txt not naming MIT",
         rezip(archive, member("LICENSE.txt", lambda d: d.replace(b"MIT", b"BSD"))),
         {"licence"}),
        ("module with one byte changed",
         rezip(archive, member("Framewright.vqx", flip_last_byte)), {"built files"}),
        ("padhost-bare.exe with one byte changed",
         rezip(archive, member("padhost-bare.exe", flip_last_byte)), {"built files"}),
        ("check-plugins.cmd with LF line ends",
         rezip(archive, member("check-plugins.cmd", unix_lines)), {"checker kit"}),
        ("kit note without its English half",
         rezip(archive, member("readme-checker.txt", without_english)), {"checker kit"}),
        ("checksum of other bytes", wrong_sums, {"checksums"}),
    ]


def run_row(number, label, altered, expected):
    failed = {name for name, failures in check_archive.run_checks(altered) if failures}
    if failed != expected:
        print(f"FAIL row {number} {label}: expected failing checks {sorted(expected)}, "
              f"found {sorted(failed)}")
        check_archive.print_results(check_archive.run_checks(altered))
        return False
    print(f"ok   row {number} {label}: failing checks {sorted(failed)}")
    return True


def main(argv):
    if len(argv) != 5:
        print("usage: check_archive_mutations.py PATH/Framewright.vqx PATH/padhost.exe "
              "PATH/padhost-bare.exe SCRATCH_FOLDER", file=sys.stderr)
        return 2
    scratch = argv[4]
    shutil.rmtree(scratch, ignore_errors=True)
    try:
        archive = check_archive.make_and_read(argv[1:4], os.path.join(scratch, "dist"))
        table = rows(archive)
        passed = sum(run_row(n, *row) for n, row in enumerate(table))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{passed} of {len(table)} rows as expected")
    return 0 if passed == len(table) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
