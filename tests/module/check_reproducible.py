#!/usr/bin/python3
"""Builds the release twice, as two people would from their own clean copies:
the sources copied into two folders of different names, built one after the
other (so at different times) under different umasks, each with the
documented command, scripts/package.sh. Both copies must give byte-identical
Framewright.vqx, padhost.exe and padhost-bare.exe files, identical to the
ones the tests ran, and identical archives (the release and its test kit)
whose SHA256SUMS match; neither folder's path may show in them. The copies are removed afterwards.
Usage: check_reproducible.py SOURCE_FOLDER PATH/Framewright.vqx PATH/padhost.exe
                             PATH/padhost-bare.exe SCRATCH_FOLDER
"""

import hashlib
import io
import os
import shutil
import subprocess
import sys
import time
import zipfile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
import make_package  # noqa: E402

# (folder name, umask): names of different lengths, and modes that differ on disk.
BUILDS = [("first", 0o022), ("second-clean-copy", 0o077)]
SKIPPED_TOP = {".git", "build", "dist"}
# The built files of the release, where package.sh leaves them in a copy.
BUILT = [("Framewright.vqx", os.path.join("plugin", "Framewright.vqx")),
         ("padhost.exe", os.path.join("host", "padhost.exe")),
         ("padhost-bare.exe", os.path.join("host", "padhost-bare.exe"))]
USAGE = ("usage: check_reproducible.py SOURCE_FOLDER PATH/Framewright.vqx PATH/padhost.exe "
         "PATH/padhost-bare.exe SCRATCH_FOLDER")


def source_files(source):
    """Paths relative to source: what git tracks or would track, as the work
    tree holds them; without git, every file outside the build outputs."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True)
    if listed.returncode == 0:
        names = [n for n in listed.stdout.decode().split("\0") if n]
        return sorted(n for n in names if os.path.isfile(os.path.join(source, n)))
    found = []
    for folder, subfolders, files in os.walk(source):
        if folder == source:
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_TOP]
        subfolders[:] = [s for s in subfolders if s != "__pycache__"]
        found += [os.path.relpath(os.path.join(folder, f), source) for f in files]
    return sorted(found)


def copy_sources(source, names, target):
    for name in names:
        path = os.path.join(target, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(os.path.join(source, name), path)  # new times, no modes
        if os.access(os.path.join(source, name), os.X_OK):
            os.chmod(path, 0o755)


def commit_copy(folder, epoch):
    """Makes the copy a clone-like repository whose one commit has the
    sources' time, so the release takes its time from git as in a real clone,
    and nothing reaches the linker through SOURCE_DATE_EPOCH (GNU ld would
    take it for its time stamps and hide them). False without git."""
    env = dict(os.environ, GIT_AUTHOR_DATE=f"@{epoch} +0000", GIT_COMMITTER_DATE=f"@{epoch} +0000")
    env.pop("SOURCE_DATE_EPOCH", None)
    identity = ["-c", "user.name=Framewright", "-c", "user.email=framewright@example.org"]
    for command in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", "copy"]):
        try:
            done = subprocess.run(["git", *identity, "-C", folder, *command], env=env,
                                  capture_output=True)
        except OSError:
            return False
        if done.returncode != 0:
            return False
    return True


def build(source, names, folder, umask, epoch):
    """Copies the sources into folder and runs the release command there;
    answers ({built file name: bytes}, archive names, {archive name: bytes},
    SHA256SUMS text)."""
    copy_sources(source, names, folder)
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    if not commit_copy(folder, epoch):
        env["SOURCE_DATE_EPOCH"] = str(epoch)
    started = time.time()
    old = os.umask(umask)
    try:
        done = subprocess.run(["bash", os.path.join(folder, "scripts", "package.sh")], env=env,
                              cwd=folder, capture_output=True, text=True)
    finally:
        os.umask(old)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
        sys.exit(f"scripts/package.sh failed in {folder}")
    print(f"built in {folder} in {time.time() - started:.1f} s")
    built = {}
    for name, path in BUILT:
        with open(os.path.join(folder, "build", "win32", path), "rb") as f:
            built[name] = f.read()
    dist = os.path.join(folder, "dist")
    zip_names = sorted(n for n in os.listdir(dist) if n.endswith(".zip"))
    archives = {}
    for name in zip_names:
        with open(os.path.join(dist, name), "rb") as f:
            archives[name] = f.read()
    with open(os.path.join(dist, "SHA256SUMS"), encoding="ascii") as f:
        sums = f.read()
    return built, zip_names, archives, sums


def differences(a, b, limit=12):
    """Like cmp -l: (offset from 1, byte of a, byte of b), the first few."""
    found = [(i + 1, x, y) for i, (x, y) in enumerate(zip(a, b)) if x != y]
    if len(a) != len(b):
        found.append(("length", len(a), len(b)))
    return found[:limit]


def differing_members(a, b):
    """The names of the entries two zip archives hold differently."""
    za, zb = zipfile.ZipFile(io.BytesIO(a)), zipfile.ZipFile(io.BytesIO(b))
    names = sorted(set(za.namelist()) | set(zb.namelist()))
    return [n for n in names if n not in za.namelist() or n not in zb.namelist() or
            za.read(n) != zb.read(n)]


def compare(results, tested, source):
    """Failure lines for two builds [(folder, (built, zip name, zip, sums))];
    tested: {built file name: (path, bytes)} of the files the tests ran."""
    failures = []
    (folder_a, a), (folder_b, b) = results
    for name, _ in BUILT:
        if a[0][name] != b[0][name]:
            failures.append(f"{name} differs between the two builds: "
                            f"{differences(a[0][name], b[0][name])}")
        path, data = tested[name]
        if a[0][name] != data:
            failures.append(f"{name} differs from the one the tests ran ({path}): "
                            f"{differences(data, a[0][name])}")
    if a[1] != b[1]:
        failures.append(f"archive names differ between the two builds: {a[1]} and {b[1]}")
    if len(a[1]) != 2:
        failures.append(f"archives: expected the release and its test kit, found {a[1]}")
    for name in sorted(set(a[1]) & set(b[1])):
        if a[2][name] != b[2][name]:
            failures.append(f"{name} differs between the two builds: "
                            f"{differences(a[2][name], b[2][name])}; in "
                            f"{differing_members(a[2][name], b[2][name])}")
    if a[3] != b[3]:
        failures.append(f"SHA256SUMS differs between the two builds: {(a[3], b[3])}")
    for built, zip_names, archives, sums in (a, b):
        expected = "".join(f"{hashlib.sha256(archives[n]).hexdigest()}  {n}\n" for n in zip_names)
        if sums != expected:
            failures.append(f"SHA256SUMS {sums!r} does not match the archives ({expected!r})")
        for path in (folder_a, folder_b, source):
            for label, data in [*built.items(), *archives.items()]:
                if path.encode() in data:
                    failures.append(f"{label} holds the build path {path}")
    return failures


def build_twice(source, scratch):
    """[(folder, build result)] of the two builds, at least a second apart so
    that a time stamp would differ."""
    epoch = make_package.source_time(source)
    names = source_files(source)
    results, started = [], None
    for name, umask in BUILDS:
        if started is not None:
            time.sleep(max(0.0, 1.1 - (time.time() - started)))
        started = time.time()
        folder = os.path.join(scratch, name)
        results.append((folder, build(source, names, folder, umask, epoch)))
    return results


def main(argv):
    if len(argv) != 6:
        print(USAGE, file=sys.stderr)
        return 2
    source, scratch = os.path.abspath(argv[1]), os.path.abspath(argv[5])
    tested = {}
    for (name, _), path in zip(BUILT, argv[2:5]):
        with open(path, "rb") as f:
            tested[name] = (path, f.read())
    shutil.rmtree(scratch, ignore_errors=True)
    try:
        results = build_twice(source, scratch)
        for folder, (built, _, archives, _) in results:
            sums = ", ".join(f"{name} sha256 {hashlib.sha256(data).hexdigest()}"
                             for name, data in [*built.items(), *archives.items()])
            print(f"{os.path.basename(folder)}: {sums}")
        failures = compare(results, tested, source)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for line in failures:
        print(f"FAIL {line}")
    print("the two builds are byte-identical" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
