#!/usr/bin/python3
"""Builds the release a second time, as a second person would from a clean
copy of their own, and compares it with the first: the build the tests ran.
The copy lies in a folder of another name and is built later, under another
umask, with the documented command, scripts/package.sh; the tested files are
packaged again by the same packager. Both must give byte-identical
Framewright.vqx, padhost.exe and padhost-bare.exe files and identical archives
whose SHA256SUMS match; neither build's path may show in them. The copy is
removed afterwards. The tested build is one of the two, so the release is
proven with one full build rather than two.
Usage: check_reproducible.py SOURCE_FOLDER PATH/Framewright.vqx PATH/padhost.exe
                             PATH/padhost-bare.exe SCRATCH_FOLDER
"""

import hashlib
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
import make_package  # noqa: E402

# The copy's folder and umask: a name of another length than any checkout's
# build folder, and modes that differ on disk from the usual 022.
COPY_NAME, COPY_UMASK = "second-clean-copy", 0o077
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


def without_source_date_epoch():
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    return env


def read_dist(dist):
    """({archive name: bytes}, SHA256SUMS text) of a release folder."""
    archives = {}
    for name in sorted(os.listdir(dist)):
        if name.endswith(".zip"):
            with open(os.path.join(dist, name), "rb") as f:
                archives[name] = f.read()
    with open(os.path.join(dist, "SHA256SUMS"), encoding="ascii") as f:
        return archives, f.read()


def package_tested(source, tested, folder):
    """The release of the files the tests ran, packaged as package.sh packages
    them; answers ({built file name: bytes}, {archive name: bytes}, SHA256SUMS)."""
    dist = os.path.join(folder, "dist")
    paths = [tested[name][0] for name, _ in BUILT]
    done = subprocess.run([sys.executable, os.path.join(source, "packaging", "make_package.py"),
                           *paths, dist], env=without_source_date_epoch(), capture_output=True,
                          text=True)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
        sys.exit("make_package.py failed on the tested files")
    return ({name: data for name, (_, data) in tested.items()}, *read_dist(dist))


def build_copy(source, names, folder, umask, epoch):
    """Copies the sources into folder and runs the release command there;
    answers ({built file name: bytes}, {archive name: bytes}, SHA256SUMS)."""
    copy_sources(source, names, folder)
    env = without_source_date_epoch()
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
    return (built, *read_dist(os.path.join(folder, "dist")))


def differences(a, b, limit=12):
    """Like cmp -l: (offset from 1, byte of a, byte of b), the first few."""
    found = [(i + 1, x, y) for i, (x, y) in enumerate(zip(a, b)) if x != y]
    if len(a) != len(b):
        found.append(("length", len(a), len(b)))
    return found[:limit]


def sums_of(archives):
    return "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                   for name, data in sorted(archives.items()))


def compare(results, paths):
    """Failure lines for the two releases [(label, (built, archives, sums))];
    paths: the folders that must not show in any file."""
    failures = []
    (label_a, a), (label_b, b) = results
    for name, _ in BUILT:
        if a[0][name] != b[0][name]:
            failures.append(f"{name} differs between {label_a} and {label_b}: "
                            f"{differences(a[0][name], b[0][name])}")
    if sorted(a[1]) != sorted(b[1]):
        failures.append(f"the archives differ: {sorted(a[1])} and {sorted(b[1])}")
    for name in sorted(set(a[1]) & set(b[1])):
        if a[1][name] != b[1][name]:
            failures.append(f"{name} differs between {label_a} and {label_b}: "
                            f"{differences(a[1][name], b[1][name])}")
    if a[2] != b[2]:
        failures.append(f"SHA256SUMS differs between the two builds: {(a[2], b[2])}")
    for label, (built, archives, sums) in results:
        if not archives:
            failures.append(f"{label} made no archive")
        if sums != sums_of(archives):
            failures.append(f"SHA256SUMS of {label} {sums!r} does not match its archives "
                            f"({sums_of(archives)!r})")
        for path in paths:
            for name, data in [*built.items(), *archives.items()]:
                if path.encode() in data:
                    failures.append(f"{name} of {label} holds the build path {path}")
    return failures


def main(argv):
    if len(argv) != 6:
        print(USAGE, file=sys.stderr)
        return 2
    source, scratch = os.path.abspath(argv[1]), os.path.abspath(argv[5])
    tested = {}
    for (name, _), path in zip(BUILT, argv[2:5]):
        with open(path, "rb") as f:
            tested[name] = (os.path.abspath(path), f.read())
    shutil.rmtree(scratch, ignore_errors=True)
    copy = os.path.join(scratch, COPY_NAME)
    try:
        started = time.time()
        results = [("the tested build", package_tested(source, tested,
                                                       os.path.join(scratch, "tested")))]
        # At least a second later, so that a time stamp would differ.
        time.sleep(max(0.0, 1.1 - (time.time() - started)))
        results.append(("the clean copy", build_copy(source, source_files(source), copy,
                                                     COPY_UMASK, make_package.source_time(source))))
        for label, (built, archives, _) in results:
            sums = ", ".join(f"{name} sha256 {hashlib.sha256(data).hexdigest()}"
                             for name, data in [*built.items(), *archives.items()])
            print(f"{label}: {sums}")
        build_tree = os.path.dirname(os.path.dirname(tested["Framewright.vqx"][0]))
        failures = compare(results, [source, copy, build_tree])
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for line in failures:
        print(f"FAIL {line}")
    print("the two builds are byte-identical" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
