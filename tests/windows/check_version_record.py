#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""The resources of the Windows files as Windows reads them, through Debian's python3-pefile:
each one's version record, 1,0,0,0 for file and product, its strings in French (France) and
Unicode (code page 1200), « Équipe Carrefour » with its accent; its manifest (per-monitor DPI
awareness and the Windows versions it knows; UTF-8 as the programs' code page); and for
carrefour.exe the icon group, whose one icon is the window's 32 x 32, 16-colour picture, byte for
byte. Prints each version record as pefile shows it.

Usage: check_version_record.py path/to/carrefour.ico programs path/to/carrefour-<version>-win64.zip
       check_version_record.py path/to/carrefour.ico installer|uninstaller path/to/file.exe
"""

import struct
import sys
import zipfile

import pefile

FRENCH_FRANCE = 0x040C
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

COMMON_STRINGS = {
    "CompanyName": "Équipe Carrefour",
    "FileVersion": "1.00",
    "LegalCopyright": "© 2026 Équipe Carrefour, licence MIT",
    "ProductName": "Carrefour",
    "ProductVersion": "1.00",
}
# Per file: the strings of its version record beyond the common ones, its subsystem, whether it
# carries the window's icon, and what its manifest must say.
PROGRAM_MANIFEST = [
    "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
    "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
]
INSTALLER_MANIFEST = [
    "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2,System</dpiAwareness>",
]
WINDOWS_VERSIONS = [  # Vista, 7, 8, 8.1, 10 and 11
    "e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
    "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
    "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",
]
FILES = {
    "carrefour.exe": ({"FileDescription": "Simulation feux de signalisation",
                       "InternalName": "carrefour", "OriginalFilename": "carrefour.exe"},
                      "IMAGE_SUBSYSTEM_WINDOWS_GUI", True, PROGRAM_MANIFEST),
    "carrefour-trace.exe": ({"FileDescription": "Carrefour sans fenêtre : traces, diagrammes, plans",
                             "InternalName": "carrefour-trace",
                             "OriginalFilename": "carrefour-trace.exe"},
                            "IMAGE_SUBSYSTEM_WINDOWS_CUI", False, PROGRAM_MANIFEST),
    "installer": ({"FileDescription": "Installation de Carrefour"},
                  "IMAGE_SUBSYSTEM_WINDOWS_GUI", False, INSTALLER_MANIFEST),
    "uninstaller": ({"FileDescription": "Installation de Carrefour"},
                    "IMAGE_SUBSYSTEM_WINDOWS_GUI", False, INSTALLER_MANIFEST),
}


class Failure(Exception):
    pass


def resources(pe, type_id):
    """The (name, language, bytes) of every resource of one type."""
    found = []
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != type_id:
            continue
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.append((name.id, language.id,
                              pe.get_data(data.OffsetToData, data.Size)))
    return found


def check_version(pe, expected_strings):
    fixed = pe.VS_FIXEDFILEINFO[0]
    for what, high, low in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                            ("product", fixed.ProductVersionMS, fixed.ProductVersionLS)):
        numbers = (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)
        if numbers != (1, 0, 0, 0):
            raise Failure(f"{what} version {numbers}, expected (1, 0, 0, 0)")
    tables, translations = [], []
    for info in pe.FileInfo[0]:
        if info.name == "StringFileInfo":
            tables = info.StringTable
        elif info.name == "VarFileInfo":
            translations = [var.entry for var in info.Var]
    if [table.LangID.upper() for table in tables] != [b"040C04B0"]:
        raise Failure(f"string tables {[table.LangID for table in tables]}, expected [b'040C04B0']")
    strings = {key.decode(): value.decode() for key, value in tables[0].entries.items()}
    if strings != expected_strings:
        raise Failure(f"strings {strings}, expected {expected_strings}")
    if translations != [{b"Translation": "0x040c 0x04b0"}]:
        raise Failure(f"translations {translations}")
    languages = [language for _, language, _ in resources(pe, RT_VERSION)]
    if languages != [FRENCH_FRANCE]:
        raise Failure(f"version record in languages {[hex(x) for x in languages]}")


def check_manifest(pe, expected):
    manifests = resources(pe, RT_MANIFEST)
    if [name for name, _, _ in manifests] != [1]:
        raise Failure(f"manifests {[name for name, _, _ in manifests]}, expected one, number 1")
    text = manifests[0][2].decode("utf-8")
    missing = [line for line in expected if line not in text]
    missing += [f"supportedOS {guid}" for guid in WINDOWS_VERSIONS
                if f'<supportedOS Id="{{{guid}}}"/>' not in text]
    if missing:
        raise Failure(f"the manifest lacks {missing}")


def ico_images(ico):
    """The (width, height, colours, bit count, bytes) of each image of an .ico file."""
    _, kind, count = struct.unpack_from("<HHH", ico)
    if kind != 1:
        raise Failure("carrefour.ico is not an icon file")
    images = []
    for i in range(count):
        width, height, colours, _, _, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", ico, 6 + 16 * i)
        images.append((width or 256, height or 256, colours, bits, ico[offset:offset + size]))
    return images


def check_icon(pe, ico):
    groups = resources(pe, RT_GROUP_ICON)
    if len(groups) != 1 or groups[0][1] != FRENCH_FRANCE:
        raise Failure(f"icon groups {[(name, hex(language)) for name, language, _ in groups]}")
    group = groups[0][2]
    _, kind, count = struct.unpack_from("<HHH", group)
    if kind != 1 or count != 1:
        raise Failure(f"icon group of type {kind} with {count} icons, expected one icon")
    width, height, colours, _, _, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6)
    if (width, height, colours, bits) != (32, 32, 16, 4):
        raise Failure(f"icon of {width} x {height}, {colours} colours, {bits} bits a pixel")
    icons = {name: data for name, _, data in resources(pe, RT_ICON)}
    if icon_id not in icons or len(icons[icon_id]) != size:
        raise Failure(f"the group's icon {icon_id} of {size} bytes is missing")
    window_icons = [image[4] for image in ico_images(ico) if image[:4] == (32, 32, 16, 4)]
    if window_icons != [icons[icon_id]]:
        raise Failure("the program's icon is not the window's 32 x 32, 16-colour picture")


def check_file(what, data, ico):
    strings, subsystem, has_icon, manifest = FILES[what]
    pe = pefile.PE(data=data)
    try:
        if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
            raise Failure("not a 64-bit x86 program")
        if pe.OPTIONAL_HEADER.Subsystem != pefile.SUBSYSTEM_TYPE[subsystem]:
            raise Failure(f"not of the subsystem {subsystem}")
        check_version(pe, {**COMMON_STRINGS, **strings})
        check_manifest(pe, manifest)
        if has_icon:
            check_icon(pe, ico)
    except Failure as failure:
        print(f"windows_version_record: FAIL: {what}: {failure}", file=sys.stderr)
        return False
    # The version record as pefile's own dump shows it.
    dump = pe.dump_info().splitlines()
    start = next(i for i, line in enumerate(dump) if "Version Information" in line)
    end = next((i for i in range(start + 2, len(dump)) if dump[i].startswith("-----")), len(dump))
    print(f"{what}:")
    print("\n".join(dump[start:end]).rstrip())
    if has_icon:
        print(f"windows_version_record: {what}'s icon group holds the window's 32 x 32, 16-colour icon")
    return True


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ("programs", "installer", "uninstaller"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as ico_file:
        ico = ico_file.read()
    files = {}
    if sys.argv[2] == "programs":
        with zipfile.ZipFile(sys.argv[3]) as archive:
            for program in ("carrefour.exe", "carrefour-trace.exe"):
                found = [name for name in archive.namelist() if name.endswith("/" + program)]
                if len(found) != 1:
                    print(f"windows_version_record: FAIL: {len(found)} {program} in the zip",
                          file=sys.stderr)
                    return 1
                files[program] = archive.read(found[0])
    else:
        with open(sys.argv[3], "rb") as file:
            files[sys.argv[2]] = file.read()
    passed = [check_file(what, data, ico) for what, data in files.items()]
    if not all(passed):
        return 1
    print("windows_version_record: PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
