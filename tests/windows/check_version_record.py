#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""The resources of carrefour.exe as Windows reads them, through Debian's python3-pefile: the
version record, 1,0,0,0 for file and product, its strings in French (France), Windows-1252, and
the icon group, whose one icon is the window's 32 x 32, 16-colour picture, byte for byte.
Reads carrefour.exe from the Windows zip; prints the version record as pefile shows it.

Usage: check_version_record.py path/to/carrefour.ico path/to/carrefour-<version>-win64.zip
"""

import struct
import sys
import zipfile

import pefile

FRENCH_FRANCE = 0x040C
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16

EXPECTED_STRINGS = {
    "CompanyName": "Equipe Carrefour",
    "FileDescription": "Simulation feux de signalisation",
    "FileVersion": "1.00",
    "InternalName": "carrefour",
    "OriginalFilename": "carrefour.exe",
    "ProductName": "Carrefour",
    "ProductVersion": "1.00",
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


def check_version(pe):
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
    if [table.LangID for table in tables] != [b"040C04E4"]:
        raise Failure(f"string tables {[table.LangID for table in tables]}, expected [b'040C04E4']")
    strings = {key.decode(): value.decode() for key, value in tables[0].entries.items()}
    if strings != EXPECTED_STRINGS:
        raise Failure(f"strings {strings}")
    if translations != [{b"Translation": "0x040c 0x04e4"}]:
        raise Failure(f"translations {translations}")
    languages = [language for _, language, _ in resources(pe, RT_VERSION)]
    if languages != [FRENCH_FRANCE]:
        raise Failure(f"version record in languages {[hex(x) for x in languages]}")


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


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as ico_file:
        ico = ico_file.read()
    with zipfile.ZipFile(sys.argv[2]) as archive:
        program = [name for name in archive.namelist() if name.endswith("/carrefour.exe")]
        if len(program) != 1:
            print(f"windows_version_record: FAIL: {len(program)} carrefour.exe in the zip",
                  file=sys.stderr)
            return 1
        pe = pefile.PE(data=archive.read(program[0]))
    try:
        if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
            raise Failure("not a 64-bit x86 program")
        if pe.OPTIONAL_HEADER.Subsystem != pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]:
            raise Failure("not a windowed program")
        check_version(pe)
        check_icon(pe, ico)
    except Failure as failure:
        print(f"windows_version_record: FAIL: {failure}", file=sys.stderr)
        return 1
    # The version record as pefile's own dump shows it.
    dump = pe.dump_info().splitlines()
    start = next(i for i, line in enumerate(dump) if "Version Information" in line)
    end = next((i for i in range(start + 2, len(dump)) if dump[i].startswith("-----")), len(dump))
    print("\n".join(dump[start:end]).rstrip())
    print("windows_version_record: the icon group holds the window's 32 x 32, 16-colour icon")
    print("windows_version_record: PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
