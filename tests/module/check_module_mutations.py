#!/usr/bin/python3
"""Shows that each check of check_module.py catches what it guards: copies the
built Framewright.vqx, changes one thing in the copy, and expects exactly the
named checks to fail (the others still pass, the unchanged copy passes all).
With --executable, the same for the checks of the release's executables on
a copy of padhost.exe.
Usage: check_module_mutations.py PATH/Framewright.vqx | --executable PATH/padhost.exe
"""

import os
import struct
import sys
import tempfile

import pefile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_module  # noqa: E402

TLS_INDEX = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_TLS"]
BASERELOC_INDEX = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]


def replace_once(data, old, new):
    """data with the one occurrence of old replaced; None if not exactly one."""
    if data.count(old) != 1 or len(old) != len(new):
        return None
    return data.replace(old, new)


def resource_offset(pe, rtype, name):
    for key_type in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for key_name in key_type.directory.entries:
            if (key_type.id, key_name.id) == (rtype, name):
                lang = key_name.directory.entries[0]
                return lang, pe.get_offset_from_rva(lang.data.struct.OffsetToData)
    raise LookupError(f"resource {rtype}/{name}")


def patch_resource(data, rtype, name, at, new):
    """Overwrites bytes at offset `at` inside a resource's data."""
    pe = pefile.PE(data=data)
    _, offset = resource_offset(pe, rtype, name)
    out = bytearray(data)
    out[offset + at:offset + at + len(new)] = new
    return bytes(out)


def with_pe(data, change):
    pe = pefile.PE(data=data)
    change(pe)
    return bytes(pe.write())


def clear_dll_flag(pe):
    pe.FILE_HEADER.Characteristics &= ~0x2000  # IMAGE_FILE_DLL


def set_tls(pe):
    tls = pe.OPTIONAL_HEADER.DATA_DIRECTORY[TLS_INDEX]
    tls.VirtualAddress, tls.Size = pe.sections[0].VirtualAddress, 24


def rename_last_section(pe):
    pe.sections[-1].Name = b".tls\0\0\0\0"


def manifest_in_english_uk(pe):
    lang, _ = resource_offset(pe, check_module.RT_MANIFEST, 2)
    lang.struct.Name = 0x0809


def fixed_version_ls(data):
    pe = pefile.PE(data=data)
    _, offset = resource_offset(pe, check_module.RT_VERSION, 1)
    at = data.index(struct.pack("<I", check_module.VS_FFI_SIGNATURE), offset) - offset
    other = struct.pack("<I", check_module.VERSION_LS ^ 1)
    return patch_resource(data, check_module.RT_VERSION, 1, at + 12, other)


def clear_dll_characteristic(bit):
    def change(pe):
        pe.OPTIONAL_HEADER.DllCharacteristics &= ~bit
    return lambda d: with_pe(d, change)


def make_executable(name):
    def change(pe):
        for section in pe.sections:
            if section.Name.rstrip(b"\0") == name:
                section.Characteristics |= check_module.SCN_MEM_EXECUTE
    return lambda d: with_pe(d, change)


def drop_relocation_directory(pe):
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[BASERELOC_INDEX]
    entry.VirtualAddress, entry.Size = 0, 0


def mark_relocations_stripped(pe):
    pe.FILE_HEADER.Characteristics |= 0x0001  # IMAGE_FILE_RELOCS_STRIPPED


def stamp_header(pe):
    pe.FILE_HEADER.TimeDateStamp = 0x6B2C7081


def stamp_exports(pe):
    pe.DIRECTORY_ENTRY_EXPORT.struct.TimeDateStamp = 0x6B2C7081


def other_version_text():
    """The version text with its last digit changed, as long as the original."""
    text = check_module.VERSION_TEXT
    return text[:-1] + str((int(text[-1]) + 1) % 10)


def utf16(text):
    return text.encode("utf-16-le")


# (label, change of the file's bytes, checks expected to fail)
ROWS = [
    ("unchanged", lambda d: d, set()),
    ("an export renamed", lambda d: replace_once(d, b"VQXGetName\0", b"VQXGetNamf\0"),
     {"exports"}),
    ("IMAGE_FILE_DLL cleared", lambda d: with_pe(d, clear_dll_flag), {"PE header"}),
    ("USER32 import renamed", lambda d: replace_once(d, b"USER32.dll", b"USER33.dll"),
     {"imports"}),
    ("an import not allowed", lambda d: replace_once(d, b"lstrcpynA\0", b"lstrcpynW\0"),
     {"imports"}),
    ("a TLS directory", lambda d: with_pe(d, set_tls), {"no TLS"}),
    ("the last section (.reloc) renamed .tls", lambda d: with_pe(d, rename_last_section),
     {"sections", "relocations"}),
    ("manifest language 0x0809", lambda d: with_pe(d, manifest_in_english_uk),
     {"resource list"}),
    ("icon bit depth 8", lambda d: patch_resource(d, 3, 1, 14, struct.pack("<H", 8)),
     {"icon", "icon source"}),
    ("group icon names image 2", lambda d: patch_resource(d, 14, 101, 18, struct.pack("<H", 2)),
     {"icon"}),
    ("version strings " + other_version_text(),
     lambda d: d.replace(utf16(check_module.VERSION_TEXT), utf16(other_version_text())),
     {"version resource"}),
    ("fixed file version LS changed", fixed_version_ls, {"version resource"}),
    ("DYNAMIC_BASE cleared", clear_dll_characteristic(check_module.DLL_DYNAMIC_BASE),
     {"ASLR and DEP"}),
    ("NX_COMPAT cleared", clear_dll_characteristic(check_module.DLL_NX_COMPAT),
     {"ASLR and DEP"}),
    ("NO_SEH cleared", clear_dll_characteristic(check_module.DLL_NO_SEH),
     {"no exception handlers"}),
    (".rsrc (writable) made executable", make_executable(b".rsrc"), {"no writable code"}),
    ("relocation directory dropped", lambda d: with_pe(d, drop_relocation_directory),
     {"relocations"}),
    ("marked relocations stripped", lambda d: with_pe(d, mark_relocations_stripped),
     {"relocations"}),
    ("link time in the PE header", lambda d: with_pe(d, stamp_header), {"no time stamps"}),
    ("link time in the export directory", lambda d: with_pe(d, stamp_exports),
     {"no time stamps"}),
    ("a source file name in the texts",
     lambda d: replace_once(d, b"Framewright Plugin.", b"style/pad_menu.cpp\0"),
     {"no build paths"}),
    ("manifestVersion 2.0",
     lambda d: replace_once(d, b'manifestVersion="1.0"', b'manifestVersion="2.0"'),
     {"manifest"}),
]


def name_debug_section(pe):
    pe.sections[-1].Name = b"/4\0\0\0\0\0\0"


# The same for padhost.exe and the checks it shares with the module.
EXECUTABLE_ROWS = [
    ("unchanged", lambda d: d, set()),
    ("IMAGE_FILE_DLL set", lambda d: with_pe(d, lambda pe: setattr(
        pe.FILE_HEADER, "Characteristics", pe.FILE_HEADER.Characteristics | 0x2000)),
     {"PE header"}),
    ("DYNAMIC_BASE cleared", clear_dll_characteristic(check_module.DLL_DYNAMIC_BASE),
     {"ASLR and DEP"}),
    ("NX_COMPAT cleared", clear_dll_characteristic(check_module.DLL_NX_COMPAT),
     {"ASLR and DEP"}),
    (".data (writable) made executable", make_executable(b".data"), {"no writable code"}),
    ("relocation directory dropped", lambda d: with_pe(d, drop_relocation_directory),
     {"relocations"}),
    ("link time in the PE header", lambda d: with_pe(d, stamp_header), {"no time stamps"}),
    ("the last section named /4, as DWARF's are", lambda d: with_pe(d, name_debug_section),
     {"no debug information", "relocations"}),
    ("a source file name in the texts",
     lambda d: replace_once(d, b"padhost: done, ", b"host/pads.cpp\0\0"), {"no build paths"}),
    ("an import of a DLL of its own", lambda d: replace_once(d, b"VERSION.dll", b"VERSIOX.dll"),
     {"system DLLs only"}),
    ("a console program, which Explorer opens a console window for",
     lambda d: with_pe(d, lambda pe: setattr(pe.OPTIONAL_HEADER, "Subsystem",
                                             check_module.SUBSYSTEM_CONSOLE)),
     {"subsystem"}),
]


def run_row(number, label, change, expected, original, folder, checks=None):
    data = change(original)
    if data is None or (expected and data == original):
        print(f"FAIL row {number} {label}: the change could not be made to this file")
        return False
    name = "padhost.exe" if checks else check_module.FILE_NAME
    path = os.path.join(folder, f"row{number}", name)
    os.makedirs(os.path.dirname(path))
    with open(path, "wb") as f:
        f.write(data)
    results, _ = check_module.run_checks(path, checks)
    failed = {name for name, failures in results if failures}
    if failed != expected:
        print(f"FAIL row {number} {label}: expected failing checks {sorted(expected)}, "
              f"found {sorted(failed)}")
        for name, failures in results:
            for line in failures:
                print(f"       {name}: {line}")
        return False
    print(f"ok   row {number} {label}: failing checks {sorted(failed)}")
    return True


def main(argv):
    if len(argv) == 3 and argv[1] == "--executable":
        rows, checks = EXECUTABLE_ROWS, check_module.EXECUTABLE_CHECKS
    elif len(argv) == 2:
        rows, checks = ROWS, None
    else:
        print("usage: check_module_mutations.py PATH/Framewright.vqx | --executable "
              "PATH/padhost.exe", file=sys.stderr)
        return 2
    with open(argv[-1], "rb") as f:
        original = f.read()
    passed = 0
    with tempfile.TemporaryDirectory() as folder:
        for number, (label, change, expected) in enumerate(rows):
            passed += run_row(number, label, change, expected, original, folder, checks)
    print(f"{passed} of {len(rows)} rows as expected")
    return 0 if passed == len(rows) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
