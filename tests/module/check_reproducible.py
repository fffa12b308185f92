#!/usr/bin/python3
"""Proves that the same commit gives the same release bytes wherever and
whenever it is built:
- the release (module, both executables, archive) is built a second time, as
  a second person would from a clean copy of their own: in a folder of
  another name, under another umask, with the documented command
  (scripts/package.sh --release-only), at build time beside the rest of the
  build (--build-copy, a target of the build tree); at test time it must
  equal the build the tests ran, packaged again by the same packager later;
- the test kit, whose programs are the rest of the build, is packaged twice
  from the tested build, at two times and under two umasks, and must come
  out the same; what could make its compiled bytes differ is refused where
  it arises (-Wdate-time makes __DATE__ and __TIME__ a build error) or seen
  here (no build path in any file of either archive);
- each SHA256SUMS matches its archives.
The test's scratch folder is removed afterwards; the copy stays in the build
tree, and is built again only when the sources differ from those it was
built from.
Usage: check_reproducible.py --build-copy SOURCE_FOLDER COPY_FOLDER
       check_reproducible.py SOURCE_FOLDER PATH/Framewright.vqx PATH/padhost.exe
                             PATH/padhost-bare.exe COPY_FOLDER SCRATCH_FOLDER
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

# The copy's folder and umask: a name of another length than any checkout's
# build folder, and modes that differ on disk from the usual 022.
COPY_NAME, COPY_UMASK = "second-clean-copy", 0o077
SKIPPED_TOP = {".git", "build", "dist"}
# The built files of the release, where package.sh leaves them in a copy.
BUILT = [("Framewright.vqx", os.path.join("plugin", "Framewright.vqx")),
         ("padhost.exe", os.path.join("host", "padhost.exe")),
         ("padhost-bare.exe", os.path.join("host", "padhost-bare.exe"))]
USAGE = ("usage: check_reproducible.py --build-copy SOURCE_FOLDER COPY_FOLDER\n"
         "       check_reproducible.py SOURCE_FOLDER PATH/Framewright.vqx PATH/padhost.exe "
         "PATH/padhost-bare.exe COPY_FOLDER SCRATCH_FOLDER")
# Seconds between two packagings: more than a zip entry's two-second step.
ZIP_TIME_STEP = 2.1
# What the copy was built from, written in COPY_FOLDER once its build is done.
FINGERPRINT = "sources.sha256"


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


def package_tested(source, tested, folder, umask):
    """The release and the test kit of the files the tests ran, packaged as
    package.sh packages them, under umask; answers ({built file name: bytes},
    {archive name: bytes}, SHA256SUMS)."""
    dist = os.path.join(folder, "dist")
    paths = [tested[name][0] for name, _ in BUILT]
    # The test kit of the same build tree, made after the release, as package.sh does.
    manifest = os.path.join(os.path.dirname(os.path.dirname(paths[0])), "tests", "kit",
                            "kit-manifest.txt")
    old = os.umask(umask)
    try:
        for script, arguments in (("make_package.py", paths), ("make_test_kit.py", [manifest])):
            done = subprocess.run([sys.executable, os.path.join(source, "packaging", script),
                                   *arguments, dist], env=without_source_date_epoch(),
                                  capture_output=True, text=True)
            if done.returncode != 0:
                print(done.stdout + done.stderr)
                sys.exit(f"{script} failed on the tested files")
    finally:
        os.umask(old)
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
        done = subprocess.run(["bash", os.path.join(folder, "scripts", "package.sh"),
                               "--release-only"], env=env,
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


def fingerprint(source, names):
    """One digest of what a copy is built from: the commit time the release
    takes and every source file's name, mode bit and bytes."""
    digest = hashlib.sha256(str(make_package.source_time(source)).encode())
    for name in names:
        path = os.path.join(source, name)
        digest.update(f"\0{name}\0{int(os.access(path, os.X_OK))}\0".encode())
        with open(path, "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()


def stamped_fingerprint(folder):
    """The fingerprint of the sources the copy in `folder` was built from, or
    None where no build of it was finished."""
    stamp = os.path.join(folder, FINGERPRINT)
    if not os.path.exists(stamp):
        return None
    with open(stamp, encoding="ascii") as f:
        return f.read().strip()


def build_copy_if_stale(source, folder):
    """The clean copy's build, made again unless the sources are those it was
    built from; the build tree's target runs this beside the rest of the build."""
    names = source_files(source)
    wanted = fingerprint(source, names)
    if stamped_fingerprint(folder) == wanted:
        print(f"the clean copy in {folder} is of these sources")
        return 0
    shutil.rmtree(folder, ignore_errors=True)
    build_copy(source, names, os.path.join(folder, COPY_NAME), COPY_UMASK,
               make_package.source_time(source))
    with open(os.path.join(folder, FINGERPRINT), "w", encoding="ascii") as f:
        f.write(wanted + "\n")
    return 0


def built_copy(source, folder):
    """What the build tree's clean copy made: ({built file name: bytes},
    {archive name: bytes}, SHA256SUMS); exits when it is missing or of other
    sources than these."""
    stamped = stamped_fingerprint(folder)
    if stamped is None:
        sys.exit(f"there is no clean copy's build in {folder}: build the tree first")
    if stamped != fingerprint(source, source_files(source)):
        sys.exit(f"the clean copy in {folder} is of other sources: build the tree again")
    copy = os.path.join(folder, COPY_NAME)
    built = {}
    for name, path in BUILT:
        with open(os.path.join(copy, "build", "win32", path), "rb") as f:
            built[name] = f.read()
    return (built, *read_dist(os.path.join(copy, "dist")))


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


def sums_of(archives):
    return "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                   for name, data in sorted(archives.items()))


def compare(label_a, a, label_b, b):
    """Failure lines for two releases (built, archives, sums): every built file
    and archive that both hold must be the same, and the sums of those."""
    failures = []
    for name in sorted(set(a[0]) & set(b[0])):
        if a[0][name] != b[0][name]:
            failures.append(f"{name} differs between {label_a} and {label_b}: "
                            f"{differences(a[0][name], b[0][name])}")
    for name in sorted(set(a[1]) & set(b[1])):
        if a[1][name] != b[1][name]:
            failures.append(f"{name} differs between {label_a} and {label_b}: "
                            f"{differences(a[1][name], b[1][name])}; in "
                            f"{differing_members(a[1][name], b[1][name])}")
    shared = set(a[1]) & set(b[1])
    sums_a = [line for line in a[2].splitlines() if line.split("  ")[-1] in shared]
    sums_b = [line for line in b[2].splitlines() if line.split("  ")[-1] in shared]
    if sums_a != sums_b:
        failures.append(f"SHA256SUMS differs between {label_a} and {label_b}: {(sums_a, sums_b)}")
    return failures


def archive_members(data):
    """(name, bytes) of every file an archive holds, as unpacked."""
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return [(n, archive.read(n)) for n in archive.namelist() if not n.endswith("/")]


def soundness(results, archives_expected, paths):
    """Failure lines for each release on its own: the archives it must make,
    sums that match them, and no build path in any file, as unpacked."""
    failures = []
    for (label, (built, archives, sums)), expected in zip(results, archives_expected):
        if len(archives) != expected:
            failures.append(f"{label} made {sorted(archives)}, not {expected} archives")
        if sums != sums_of(archives):
            failures.append(f"SHA256SUMS of {label} {sums!r} does not match its archives "
                            f"({sums_of(archives)!r})")
        files = list(built.items())
        for name, data in archives.items():
            files += [(f"{name}:{member}", content) for member, content in archive_members(data)]
        for path in paths:
            for name, data in files:
                if path.encode() in data:
                    failures.append(f"{name} of {label} holds the build path {path}")
    return failures


def main(argv):
    if len(argv) == 4 and argv[1] == "--build-copy":
        return build_copy_if_stale(os.path.abspath(argv[2]), os.path.abspath(argv[3]))
    if len(argv) != 7:
        print(USAGE, file=sys.stderr)
        return 2
    source, folder = os.path.abspath(argv[1]), os.path.abspath(argv[5])
    scratch = os.path.abspath(argv[6])
    tested = {}
    for (name, _), path in zip(BUILT, argv[2:5]):
        with open(path, "rb") as f:
            tested[name] = (os.path.abspath(path), f.read())
    copy = os.path.join(folder, COPY_NAME)
    clean_copy = built_copy(source, folder)
    # The tested build is packaged later than the copy was, and twice, each
    # more than two seconds (a zip entry's resolution) after the one before,
    # so that a time stamp would differ.
    copy_packaged = os.path.getmtime(os.path.join(copy, "dist", "SHA256SUMS"))
    time.sleep(max(0.0, copy_packaged + ZIP_TIME_STEP - time.time()))
    shutil.rmtree(scratch, ignore_errors=True)
    try:
        results = []
        for label, umask, place in (("the tested build", 0o022, "tested"),
                                    ("the tested build packaged again", COPY_UMASK,
                                     "tested-again")):
            started = time.time()
            results.append((label, package_tested(source, tested, os.path.join(scratch, place),
                                                  umask)))
            time.sleep(max(0.0, ZIP_TIME_STEP - (time.time() - started)))
        results.append(("the clean copy", clean_copy))
        for label, (built, archives, _) in results:
            sums = ", ".join(f"{name} sha256 {hashlib.sha256(data).hexdigest()}"
                             for name, data in [*built.items(), *archives.items()])
            print(f"{label}: {sums}")
        build_tree = os.path.dirname(os.path.dirname(tested["Framewright.vqx"][0]))
        (label_t, t), (label_p, p), (label_c, c) = results
        failures = (compare(label_t, t, label_p, p) + compare(label_t, t, label_c, c) +
                    soundness(results, [2, 2, 1], [source, copy, build_tree]))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for line in failures:
        print(f"FAIL {line}")
    print("the two builds are byte-identical" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
