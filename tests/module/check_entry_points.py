#!/usr/bin/python3
"""Holds the tree's other writings of the interface to include/pad_plugin.h:
every .def file exports the header's names (in the plug-ins' numbering), and
the header compiles as an author uses it, in C and C++, with mingw-w64 and
with clang-cl where given, while an entry point defined without WINAPI does
not compile in C. Each .def check is also shown failing on an altered copy.
Prints one line per check.
Usage: check_entry_points.py SCRATCH_FOLDER C_COMPILER CXX_COMPILER [CLANG_CL]
"""

import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
import pad_interface  # noqa: E402
from check_module import print_results  # noqa: E402

ROOT = pad_interface.ROOT
INCLUDE = os.path.join(ROOT, "include")
MINGW_INCLUDE = "/usr/i686-w64-mingw32/include"
# .def file: (what it must export, whether with the plug-ins' ordinals, names beyond the list)
DEF_FILES = {
    "plugin/Framewright.def": ("entries", True, []),
    "examples/pad_pin/pad_pin.def": ("entries", True, []),
    "tests/wine/checker/sample_plugin.def": ("entries", False, ["Linger"]),
    "host/pad_host.def": ("queries", False, []),
}
# A plug-in that exports only some of the nine, on purpose.
PARTIAL_DEF_FILES = ["tests/wine/host/partial_plugin.def"]
EXPORT_LINE = re.compile(r"^\s+(\S+)(?:\s+@(\d+))?\s*$")


def def_exports(text):
    """[(name, ordinal or None)] of a .def file's EXPORTS section."""
    found, inside = [], False
    for line in text.splitlines():
        line = line.split(";")[0].rstrip()
        if not line:
            continue
        if not line[0].isspace():
            inside = line.strip() == "EXPORTS"
            continue
        match = EXPORT_LINE.match(line)
        if inside and match:
            found.append((match.group(1), int(match.group(2)) if match.group(2) else None))
    return found


def wanted(kind, numbered, extra):
    names = pad_interface.entry_names() if kind == "entries" else pad_interface.query_names()
    if numbered:
        return sorted(pad_interface.exports_by_ordinal() + [(n, None) for n in extra])
    return sorted((n, None) for n in names + extra)


def check_def(text, kind, numbered, extra):
    found = def_exports(text)
    if not numbered:
        found = [(n, None) for n, _ in found]
    expected = wanted(kind, numbered, extra)
    failures = []
    for name, ordinal in sorted(set(expected) - set(found)):
        failures.append(f"missing: {name}" + (f" @{ordinal}" if ordinal else ""))
    for name, ordinal in sorted(set(found) - set(expected)):
        failures.append(f"not in pad_plugin.h's list: {name}" + (f" @{ordinal}" if ordinal else ""))
    if len(found) != len(set(found)):
        failures.append("a name is exported twice")
    return failures


def check_partial_def(text):
    names = pad_interface.entry_names()
    found = [n for n, _ in def_exports(text)]
    return [f"not one of pad_plugin.h's entry points: {n}" for n in found if n not in names] or \
        ([] if found else ["exports nothing"])


def read(relative):
    with open(os.path.join(ROOT, relative), encoding="ascii") as f:
        return f.read()


def def_checks():
    results = []
    for relative, (kind, numbered, extra) in DEF_FILES.items():
        text = read(relative)
        results.append((f"{relative} exports pad_plugin.h's {kind}",
                        check_def(text, kind, numbered, extra)))
        # The same check on copies that lose a name, gain a decorated one and
        # renumber one must fail.
        first = def_exports(text)[0][0]
        altered = {
            "without its first name": re.sub(rf"^\s+{first}\b.*$", "", text, count=1, flags=re.M),
            "with a decorated name": text + "    _VQXGetName@8\n",
        }
        if numbered:
            altered["with an ordinal moved"] = text.replace("@1\n", "@10\n", 1)
        for label, copy in altered.items():
            results.append((f"{relative} {label} is refused",
                            [] if check_def(copy, kind, numbered, extra)
                            else ["the altered copy passed"]))
    for relative in PARTIAL_DEF_FILES:
        text = read(relative)
        results.append((f"{relative} exports only names of pad_plugin.h", check_partial_def(text)))
        results.append((f"{relative} with a misspelt name is refused",
                        [] if check_partial_def(text + "    VQXGetNames\n")
                        else ["the altered copy passed"]))
    return results


def compile_result(command, cwd):
    run = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def definitions(with_winapi):
    """C definitions of the nine entry points as the header gives them."""
    lines = []
    for result, name, parameters, _ in pad_interface.read_list("PAD_PLUGIN_ENTRIES"):
        used = "".join(f" (void){p.split()[-1].lstrip('*')};"
                       for p in parameters.split(",") if p.strip() != "void")
        convention = " WINAPI" if with_winapi else ""
        lines.append(f"{result}{convention} {name}({parameters}) {{{used} return 1; }}")
    return "\n".join(lines) + "\n"


def compile_checks(scratch, c_compiler, cxx_compiler, clang_cl):
    results = []
    include = '#include "pad_plugin.h"\n'
    sources = {"good.c": include + definitions(True), "bad.c": include + definitions(False),
               "good.cpp": include + 'extern "C" {\n' + definitions(True) + "}\n"}
    for name, text in sources.items():
        with open(os.path.join(scratch, name), "w", encoding="ascii") as f:
            f.write(text)
    strict = ["-Wall", "-Wextra", "-Werror", "-pedantic", f"-I{INCLUDE}", "-c", "-o", os.devnull]
    for label, command in [
        ("the header's entry points compile in C99 with mingw-w64",
         [c_compiler, "-std=c99", *strict, "good.c"]),
        ("the header's entry points compile in C++11 with mingw-w64",
         [cxx_compiler, "-std=c++11", *strict, "good.cpp"]),
    ]:
        code, output = compile_result(command, scratch)
        results.append((label, [] if code == 0 else [output.strip()]))
    code, output = compile_result([c_compiler, "-std=c99", *strict, "bad.c"], scratch)
    missing = [n for n in pad_interface.entry_names()
               if not re.search(rf"conflicting types for .{n}.", output)]
    results.append(("an entry point without WINAPI does not compile in C",
                     (["it compiled"] if code == 0 else []) +
                     [f"no error names {n}" for n in missing]))
    if clang_cl:
        cl = [clang_cl, "--target=i686-pc-windows-msvc", "/nologo", "/c", "/W4", "/WX",
              "-D_X86_", "/clang:-ffreestanding", "/clang:-fgnuc-version=4.2.1",
              "-imsvc", MINGW_INCLUDE, f"-I{INCLUDE}", "/Fo" + os.path.join(scratch, "cl.obj")]
        for source in ["good.c", "good.cpp"]:
            code, output = compile_result(cl + ["--", source], scratch)
            results.append((f"the header's entry points compile with clang-cl ({source})",
                            [] if code == 0 else [output.strip()]))
    return results


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    scratch = argv[1]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    try:
        results = def_checks() + compile_checks(scratch, argv[2], argv[3],
                                                argv[4] if len(argv) == 5 else None)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if print_results(results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
