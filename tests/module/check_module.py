#!/usr/bin/python3
"""Reads the built Framewright.vqx and checks the module file: PE header,
sections, exports, imports, TLS and every resource, byte for byte where the
format is fixed. With --executable it checks one of the release's
executables (padhost.exe, padhost-bare.exe) for what they share with the
module: hardening, no time stamps, no debug information or build paths.
Prints one line per check and, for each failure, what was expected and what
was found.
Usage: check_module.py PATH/Framewright.vqx | --executable PATH/NAME.exe
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import pefile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
import pad_interface  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RES_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "res"))

FILE_NAME = "Framewright.vqx"
MACHINE_I386 = 0x14C  # IMAGE_FILE_MACHINE_I386
PE32_MAGIC = 0x10B  # IMAGE_NT_OPTIONAL_HDR32_MAGIC
LANG_JAPANESE = 0x0411
LANG_ENGLISH_US = 0x0409
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
DLL_DYNAMIC_BASE, DLL_NX_COMPAT, DLL_NO_SEH = 0x0040, 0x0100, 0x0400
SCN_MEM_EXECUTE, SCN_MEM_WRITE = 0x20000000, 0x80000000

EXPORTS = pad_interface.exports_by_ordinal()  # the nine of include/pad_plugin.h
ALLOWED_IMPORTS = {
    "KERNEL32.DLL": {
        "GetModuleHandleA", "GetProcAddress", "GetPrivateProfileIntA",
        "WritePrivateProfileStringA", "GetProcessHeap", "HeapAlloc", "HeapFree",
        "lstrcpynA", "GetPrivateProfileStringA",
        # dwmapi.dll from the system folder, loaded and freed around restyles.
        "GetSystemDirectoryA", "LoadLibraryExA", "FreeLibrary",
    },
    "USER32.DLL": {
        "AdjustWindowRectEx", "ClientToScreen", "GetClientRect", "GetMenu",
        "GetMonitorInfoA", "GetWindowLongA", "GetWindowPlacement", "GetWindowRect",
        "MonitorFromRect", "SetWindowLongA", "SetWindowPlacement", "SetWindowPos",
        "MessageBoxA",
    },
}
# What a DLL without the C runtime needs: code, constants, zeroed state, the
# export and import tables, resources and relocations.
ALLOWED_SECTIONS = {".text", ".rdata", ".data", ".bss", ".edata", ".idata", ".rsrc", ".reloc"}
RESOURCES = [
    (RT_ICON, 1, LANG_JAPANESE),
    (RT_GROUP_ICON, 101, LANG_JAPANESE),
    (RT_VERSION, 1, LANG_JAPANESE),
    (RT_MANIFEST, 2, LANG_ENGLISH_US),
]



def read_version_header():
    """(numbers, text) as res/version.h, the one place they are written, says."""
    with open(os.path.join(RES_DIR, "version.h"), encoding="ascii") as f:
        text = f.read()
    numbers = re.search(r"#define FRAMEWRIGHT_VERSION_NUMBERS (\d+), (\d+), (\d+), (\d+)", text)
    quoted = re.search(r'#define FRAMEWRIGHT_VERSION_TEXT "([0-9.]+)"', text)
    if numbers is None or quoted is None:
        sys.exit("res/version.h: expected FRAMEWRIGHT_VERSION_NUMBERS and FRAMEWRIGHT_VERSION_TEXT")
    return tuple(int(n) for n in numbers.groups()), quoted.group(1)


VERSION_NUMBERS, VERSION_TEXT = read_version_header()
VERSION_MS = (VERSION_NUMBERS[0] << 16) | VERSION_NUMBERS[1]
VERSION_LS = (VERSION_NUMBERS[2] << 16) | VERSION_NUMBERS[3]
VS_FFI_SIGNATURE = 0xFEEF04BD
VS_FFI_STRUCVERSION = 0x00010000
VS_FFI_FILEFLAGSMASK = 0x3F
VS_FF_PRERELEASE = 0x2
VOS_NT_WINDOWS32 = 0x40004
VFT_DLL = 0x2
EXACT_STRINGS = {
    "InternalName": "Framewright",
    "ProductName": "Framewright",
    "OriginalFilename": FILE_NAME,
    "FileVersion": VERSION_TEXT,
    "ProductVersion": VERSION_TEXT,
}
# Strings whose wording is ours, in Japanese as their language says: the
# words each must contain (plug-in file, host application, the maker).
WORDED_STRINGS = {
    "FileDescription": ["プラグインファイル", "ホストアプリケーション"],
    "Comments": ["Framewright", "ホストアプリケーション"],
    "LegalCopyright": ["Copyright", "Framewright 開発チーム", "https://"],
}
ICON_SIZE, ICON_BPP, ICON_COLOURS = 32, 4, 16
ICON_IMAGE_BYTES = 40 + 4 * ICON_COLOURS + ICON_SIZE * ICON_SIZE // 2 + ICON_SIZE * ICON_SIZE // 8
MANIFEST_TAG = "{urn:schemas-microsoft-com:asm.v1}assembly"


class Context:
    """What the checks read: the file, its parsed PE image and the resources."""

    def __init__(self, path):
        self.path = path
        self.pe = pefile.PE(path)
        self.resources = read_resources(self.pe)
        self.failures = []

    def expect(self, what, expected, found):
        if expected != found:
            self.failures.append(f"{what}: expected {expected!r}, found {found!r}")

    def resource(self, rtype, name):
        """The data of the first resource of that type and name, or None."""
        for key, data in self.resources.items():
            if key[:2] == (rtype, name):
                return data
        return None


def read_resources(pe):
    """{(type, name, language): bytes}; names that are strings stay strings."""
    found = {}
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for rtype in root.entries if root else []:
        for rname in rtype.directory.entries:
            for rlang in rname.directory.entries:
                entry = rlang.data.struct
                key = (entry_id(rtype), entry_id(rname), rlang.id)
                found[key] = pe.get_data(entry.OffsetToData, entry.Size)
    return found


def entry_id(entry):
    return str(entry.name) if entry.name is not None else entry.id


def section_of(pe, rva):
    section = pe.get_section_by_rva(rva)
    return section.Name.rstrip(b"\0").decode("latin-1") if section else None


def check_header(ctx):
    pe = ctx.pe
    ctx.expect("file name", FILE_NAME, os.path.basename(ctx.path))
    ctx.expect("machine", hex(MACHINE_I386), hex(pe.FILE_HEADER.Machine))
    ctx.expect("optional header magic (PE32)", hex(PE32_MAGIC), hex(pe.OPTIONAL_HEADER.Magic))
    ctx.expect("IMAGE_FILE_DLL flag", True, pe.FILE_HEADER.IMAGE_FILE_DLL)
    entry = pe.OPTIONAL_HEADER.AddressOfEntryPoint
    ctx.expect("section of the entry point", ".text", section_of(pe, entry) if entry else None)


def check_sections(ctx):
    names = [s.Name.rstrip(b"\0").decode("latin-1") for s in ctx.pe.sections]
    extra = sorted(set(names) - ALLOWED_SECTIONS)
    ctx.expect("sections outside the allowed set", [], extra)
    ctx.expect("duplicate sections", [], sorted({n for n in names if names.count(n) > 1}))
    debug = ctx.pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DEBUG"]]
    ctx.expect("debug directory (rva, size)", (0, 0), (debug.VirtualAddress, debug.Size))


def check_aslr_dep(ctx):
    flags = ctx.pe.OPTIONAL_HEADER.DllCharacteristics
    ctx.expect("IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE (ASLR)", True,
               bool(flags & DLL_DYNAMIC_BASE))
    ctx.expect("IMAGE_DLLCHARACTERISTICS_NX_COMPAT (DEP)", True, bool(flags & DLL_NX_COMPAT))


def check_no_seh(ctx):
    """The image has no exception handlers, and says so, so no SafeSEH table is
    asked of it."""
    flags = ctx.pe.OPTIONAL_HEADER.DllCharacteristics
    ctx.expect("IMAGE_DLLCHARACTERISTICS_NO_SEH", True, bool(flags & DLL_NO_SEH))
    ctx.expect("exception directory (rva, size)", (0, 0), directory(ctx.pe, "EXCEPTION"))


def check_write_xor_execute(ctx):
    both = [s.Name.rstrip(b"\0").decode("latin-1") for s in ctx.pe.sections
            if s.Characteristics & SCN_MEM_WRITE and s.Characteristics & SCN_MEM_EXECUTE]
    ctx.expect("sections both writable and executable", [], both)


def check_relocations(ctx):
    """A DLL whose preferred base is taken loads only where its relocations say."""
    pe = ctx.pe
    ctx.expect("IMAGE_FILE_RELOCS_STRIPPED", False, pe.FILE_HEADER.IMAGE_FILE_RELOCS_STRIPPED)
    rva, size = directory(pe, "BASERELOC")
    ctx.expect("base relocation directory is not empty", True, size > 0)
    ctx.expect("section of the base relocations", ".reloc", section_of(pe, rva) if size else None)
    blocks = getattr(pe, "DIRECTORY_ENTRY_BASERELOC", [])
    ctx.expect("relocation entries", True, sum(len(b.entries) for b in blocks) > 0)


def check_time_stamps(ctx):
    """The same sources give the same bytes: no link time in the file."""
    pe = ctx.pe
    ctx.expect("PE header time stamp", 0, pe.FILE_HEADER.TimeDateStamp)
    exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    ctx.expect("export directory time stamp", 0, exports.struct.TimeDateStamp if exports else 0)


def directory(pe, name):
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_" + name]]
    return entry.VirtualAddress, entry.Size


def check_no_build_paths(ctx, folders=("plugin", "style")):
    """Nothing of the machine that built it: not the source folder, not a
    source file's name (as __FILE__ or debug information would leave)."""
    with open(ctx.path, "rb") as f:
        data = f.read()
    root = os.path.dirname(RES_DIR)
    names = sorted(n for folder in folders if os.path.isdir(os.path.join(root, folder))
                   for n in os.listdir(os.path.join(root, folder)) if n.endswith((".cpp", ".h")))
    ctx.expect("source file names in the module", [], [n for n in names if n.encode() in data])
    ctx.expect("source folder path in the module", False, root.encode() in data)


def check_exports(ctx):
    pe = ctx.pe
    exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    if exports is None:
        ctx.failures.append("export directory: expected one, found none")
        return
    ctx.expect("export module name", FILE_NAME.encode(), exports.name)
    ctx.expect("ordinal base", 1, exports.struct.Base)
    ctx.expect("number of functions", len(EXPORTS), exports.struct.NumberOfFunctions)
    found = [(s.name.decode("latin-1") if s.name else None, s.ordinal) for s in exports.symbols]
    ctx.expect("export names and ordinals", EXPORTS, found)
    for s in exports.symbols:
        label = s.name.decode("latin-1") if s.name else f"ordinal {s.ordinal}"
        ctx.expect(f"{label} forwarded", None, s.forwarder)
        ctx.expect(f"section of {label}", ".text", section_of(pe, s.address))


def check_imports(ctx):
    pe = ctx.pe
    found_dlls = []
    for dll in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        name = dll.dll.decode("latin-1")
        found_dlls.append(name)
        allowed = ALLOWED_IMPORTS.get(name.upper())
        if allowed is None:
            continue
        functions = [i.name.decode("latin-1") if i.name else f"#{i.ordinal}" for i in dll.imports]
        ctx.expect(f"functions from {name} outside the allowed list", [],
                   sorted(set(functions) - allowed))
        # The list is exact: a call the module no longer makes leaves it.
        ctx.expect(f"functions of the allowed list not imported from {name}", [],
                   sorted(allowed - set(functions)))
    ctx.expect("imported DLLs outside KERNEL32.dll and USER32.dll", [],
               [n for n in found_dlls if n.upper() not in ALLOWED_IMPORTS])
    ctx.expect("delay-load imports", [],
               [d.dll for d in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])])


def check_tls(ctx):
    tls = ctx.pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_TLS"]]
    ctx.expect("TLS directory (rva, size)", (0, 0), (tls.VirtualAddress, tls.Size))


def check_resource_list(ctx):
    ctx.expect("resources (type, name, language)", sorted(RESOURCES), sorted(ctx.resources))


def check_icon(ctx):
    image = ctx.resource(RT_ICON, 1)
    group = ctx.resource(RT_GROUP_ICON, 101)
    if image is None or group is None:
        ctx.failures.append("icon: expected RT_ICON 1 and RT_GROUP_ICON 101, one is missing")
        return
    header = struct.unpack_from("<IiiHHIIiiII", image)
    ctx.expect("icon image header (size, width, height, planes, bpp, compression)",
               (40, ICON_SIZE, 2 * ICON_SIZE, 1, ICON_BPP, 0), header[:6])
    ctx.expect("icon image colours used (0 means all 16)", True, header[9] in (0, ICON_COLOURS))
    ctx.expect("icon image bytes", ICON_IMAGE_BYTES, len(image))
    ctx.expect("group icon bytes (6 + one 14-byte entry)", 6 + 14, len(group))
    ctx.expect("group icon header (reserved, type, count)", (0, 1, 1),
               struct.unpack_from("<HHH", group))
    if len(group) >= 20:
        ctx.expect("group icon entry (w, h, colours, reserved, planes, bpp, bytes, image id)",
                   (ICON_SIZE, ICON_SIZE, ICON_COLOURS, 0, 1, ICON_BPP, len(image), 1),
                   struct.unpack_from("<BBBBHHIH", group, 6))


def ico_image(data):
    """The one image of an .ico file."""
    count = struct.unpack_from("<H", data, 4)[0]
    if count != 1:
        return None
    size, offset = struct.unpack_from("<II", data, 6 + 8)
    return data[offset:offset + size]


def check_icon_source(ctx):
    """The module carries the committed .ico, and the committed .ico is what
    make_icon.py draws."""
    ico_path = os.path.join(RES_DIR, "framewright.ico")
    with open(ico_path, "rb") as f:
        committed = f.read()
    ctx.expect("icon image against res/framewright.ico", True,
               ctx.resource(RT_ICON, 1) == ico_image(committed))
    with tempfile.TemporaryDirectory() as tmp:
        drawn_path = os.path.join(tmp, "drawn.ico")
        subprocess.run([sys.executable, os.path.join(RES_DIR, "make_icon.py"), drawn_path],
                       check=True)
        with open(drawn_path, "rb") as f:
            drawn = f.read()
    ctx.expect("res/framewright.ico against a fresh make_icon.py drawing", True,
               committed == drawn)


def version_node(data, offset):
    """One node of a version resource: (key, value bytes, wType, children, end)."""
    length, value_length, wtype = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if wtype == 1 else value_length
    value = data[value_start:value_start + value_bytes]
    children = []
    child = (value_start + value_bytes + 3) & ~3
    while child < end:
        node = version_node(data, child)
        children.append(node)
        child = (node[4] + 3) & ~3
    return key, value, wtype, children, end


def check_version_fixed(ctx, value):
    fields = struct.unpack_from("<13I", value) if len(value) >= 52 else None
    ctx.expect("VS_FIXEDFILEINFO bytes", 52, len(value))
    if fields is None:
        return
    names = ["signature", "struct version", "file version MS", "file version LS",
             "product version MS", "product version LS", "flags mask", "flags", "OS",
             "file type", "file subtype"]
    expected = [VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, VERSION_MS, VERSION_LS, VERSION_MS,
                VERSION_LS, VS_FFI_FILEFLAGSMASK, VS_FF_PRERELEASE, VOS_NT_WINDOWS32, VFT_DLL, 0]
    for name, want, got in zip(names, expected, fields):
        ctx.expect(f"version fixed part: {name}", hex(want), hex(got))


def check_version_strings(ctx, string_file_info):
    tables = string_file_info[3]
    ctx.expect("string tables", ["041104B0"], [t[0] for t in tables])
    if not tables:
        return
    strings = {}
    for key, value, wtype, _, _ in tables[0][3]:
        ctx.expect(f"string {key}: wType (1 = text)", 1, wtype)
        strings[key] = value.decode("utf-16-le").rstrip("\0")
    ctx.expect("string names", sorted(list(EXACT_STRINGS) + list(WORDED_STRINGS)),
               sorted(strings))
    for key, want in EXACT_STRINGS.items():
        ctx.expect(f"string {key}", want, strings.get(key))
    for key, words in WORDED_STRINGS.items():
        text = strings.get(key, "")
        missing = [w for w in words if w.lower() not in text.lower()]
        ctx.expect(f"words missing from {key} {text!r}", [], missing)


def check_version(ctx):
    data = ctx.resource(RT_VERSION, 1)
    if data is None:
        ctx.failures.append("version resource: expected RT_VERSION 1, found none")
        return
    key, value, _, children, end = version_node(data, 0)
    ctx.expect("version root key", "VS_VERSION_INFO", key)
    ctx.expect("version root length", len(data), end)
    ctx.expect("res/version.h text against its numbers", VERSION_TEXT,
               ".".join(str(n) for n in VERSION_NUMBERS))
    check_version_fixed(ctx, value)
    blocks = {child[0]: child for child in children}
    ctx.expect("version blocks", ["StringFileInfo", "VarFileInfo"], sorted(blocks))
    if "StringFileInfo" in blocks:
        check_version_strings(ctx, blocks["StringFileInfo"])
    if "VarFileInfo" in blocks:
        variables = [(v[0], v[1]) for v in blocks["VarFileInfo"][3]]
        ctx.expect("VarFileInfo", [("Translation", struct.pack("<HH", LANG_JAPANESE, 0x04B0))],
                   variables)


def check_manifest(ctx):
    data = ctx.resource(RT_MANIFEST, 2)
    if data is None:
        ctx.failures.append("manifest: expected RT_MANIFEST 2, found none")
        return
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        ctx.failures.append(f"manifest: expected well-formed XML, found {error}")
        return
    ctx.expect("manifest root element", MANIFEST_TAG, root.tag)
    ctx.expect("manifest root attributes", {"manifestVersion": "1.0"}, dict(root.attrib))
    ctx.expect("manifest child elements", [], [child.tag for child in root])
    ctx.expect("manifest root text", "", (root.text or "").strip())


def check_executable_header(ctx):
    pe = ctx.pe
    ctx.expect("machine", hex(MACHINE_I386), hex(pe.FILE_HEADER.Machine))
    ctx.expect("optional header magic (PE32)", hex(PE32_MAGIC), hex(pe.OPTIONAL_HEADER.Magic))
    ctx.expect("IMAGE_FILE_EXECUTABLE_IMAGE flag", True, pe.FILE_HEADER.IMAGE_FILE_EXECUTABLE_IMAGE)
    ctx.expect("IMAGE_FILE_DLL flag", False, pe.FILE_HEADER.IMAGE_FILE_DLL)


def check_no_debug_information(ctx):
    """No debug directory and no DWARF sections (long names such as /4 or
    .debug_info): they hold build paths and make the file ten times larger."""
    names = [s.Name.rstrip(b"\0").decode("latin-1") for s in ctx.pe.sections]
    ctx.expect("debug sections", [], [n for n in names if n.startswith(("/", ".debug"))])
    ctx.expect("debug directory (rva, size)", (0, 0), directory(ctx.pe, "DEBUG"))


# The kit needs nothing beside its two files: every DLL they import comes
# with Windows itself.
SYSTEM_DLLS = {"ADVAPI32.DLL", "GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "OLE32.DLL",
               "OLEAUT32.DLL", "SHELL32.DLL", "USER32.DLL", "VERSION.DLL", "WINDOWSCODECS.DLL"}


def check_system_imports(ctx):
    found = [d.dll.decode("latin-1") for d in getattr(ctx.pe, "DIRECTORY_ENTRY_IMPORT", [])]
    ctx.expect("imported DLLs that do not come with Windows", [],
               [n for n in found if n.upper() not in SYSTEM_DLLS])


# padhost.exe is a GUI program (started from Explorer it opens no console
# window); padhost-bare.exe, the checker's child, a console one.
GUI_EXECUTABLES = {"padhost.exe"}
SUBSYSTEM_GUI, SUBSYSTEM_CONSOLE = 2, 3


def check_subsystem(ctx):
    name = os.path.basename(ctx.path).lower()
    expected = SUBSYSTEM_GUI if name in GUI_EXECUTABLES else SUBSYSTEM_CONSOLE
    ctx.expect(f"{name}: subsystem (2 GUI, 3 console)", expected, ctx.pe.OPTIONAL_HEADER.Subsystem)


def check_executable_build_paths(ctx):
    check_no_build_paths(ctx, ("host", os.path.join("host", "checker"), "plugin", "style"))


# What the release's executables share with the module: hardened as programs
# that load someone else's code, and the same bytes from the same sources.
EXECUTABLE_CHECKS = [
    ("PE header", check_executable_header),
    ("ASLR and DEP", check_aslr_dep),
    ("no writable code", check_write_xor_execute),
    ("relocations", check_relocations),
    ("no time stamps", check_time_stamps),
    ("no debug information", check_no_debug_information),
    ("no build paths", check_executable_build_paths),
    ("system DLLs only", check_system_imports),
    ("subsystem", check_subsystem),
]

CHECKS = [
    ("PE header", check_header),
    ("sections", check_sections),
    ("ASLR and DEP", check_aslr_dep),
    ("no exception handlers", check_no_seh),
    ("no writable code", check_write_xor_execute),
    ("relocations", check_relocations),
    ("no time stamps", check_time_stamps),
    ("no build paths", check_no_build_paths),
    ("exports", check_exports),
    ("imports", check_imports),
    ("no TLS", check_tls),
    ("resource list", check_resource_list),
    ("icon", check_icon),
    ("icon source", check_icon_source),
    ("version resource", check_version),
    ("manifest", check_manifest),
]


def run_checks(path, checks=None):
    """[(check name, [failure lines])] for the module at path."""
    results = []
    ctx = Context(path)
    for name, check in checks or CHECKS:
        ctx.failures = []
        check(ctx)
        results.append((name, ctx.failures))
    return results, ctx


def print_layout(ctx):
    """The sections and resources with their sizes: a measurement, not a check."""
    print(f"file {os.path.getsize(ctx.path)} bytes")
    for s in ctx.pe.sections:
        name = s.Name.rstrip(b"\0").decode("latin-1")
        rights = "".join(letter if s.Characteristics & bit else "-" for letter, bit in
                         (("R", 0x40000000), ("W", SCN_MEM_WRITE), ("X", SCN_MEM_EXECUTE)))
        print(f"  section {name:8} virtual {s.Misc_VirtualSize:6} raw {s.SizeOfRawData:6} {rights}")
    for (rtype, name, lang), data in sorted(ctx.resources.items()):
        print(f"  resource type {rtype:2} name {name:3} lang 0x{lang:04x} {len(data):5} bytes")


def print_results(results):
    """Prints one line for each check and its failures; answers how many failed."""
    failed = 0
    for name, failures in results:
        print(f"{'FAIL' if failures else 'ok  '} {name}")
        for line in failures:
            print(f"       {line}")
        failed += bool(failures)
    print(f"{len(results) - failed} of {len(results)} checks passed")
    return failed


def main(argv):
    if len(argv) == 3 and argv[1] == "--executable":
        results, ctx = run_checks(argv[2], EXECUTABLE_CHECKS)
    elif len(argv) == 2:
        results, ctx = run_checks(argv[1])
    else:
        print("usage: check_module.py PATH/Framewright.vqx | --executable PATH/NAME.exe",
              file=sys.stderr)
        return 2
    print_layout(ctx)
    return 1 if print_results(results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
