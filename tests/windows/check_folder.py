#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""The Windows zip holds one folder with exactly the files the programs need: every DLL that one
of its programs or DLLs imports and Windows does not bring, none that nothing loads but the four
Qt plugins, every binary stripped, the French catalogue, a qt.conf pointing Qt at them and
choosing DirectWrite, and the licences. Read with Debian's python3-pefile.

Usage: check_folder.py path/to/carrefour-<version>-win64.zip
"""

import io
import sys
import zipfile

import pefile

EXPECTED_FILES = """
carrefour.exe
carrefour-trace.exe
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
libgcc_s_seh-1.dll
libssp-0.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
imageformats/qico.dll
imageformats/qjpeg.dll
styles/qwindowsvistastyle.dll
translations/qtbase_fr.qm
qt.conf
SOURCES.txt
licences/Carrefour.txt
licences/gcc-mingw-w64-runtime.copyright
licences/mingw-w64.copyright
licences/qt6-translations-l10n.copyright
licences/Qt/build-options.txt
licences/Qt/copyright
""".split()
# Qt's licence texts come as its source has them; these are the ones the shipped code is under.
REQUIRED_LICENCES = ["LGPL-3.0-only.txt", "GPL-3.0-only.txt", "GPL-2.0-only.txt"]
LICENCE_FOLDER = "licences/Qt/LICENSES/"

# What Qt reads from qt.conf, section by section, keys compared without case.
EXPECTED_QT_CONF = {
    "Paths": {"prefix": ".", "plugins": ".", "translations": "translations"},
    "Platforms": {"windowsarguments": "fontengine=directwrite"},
}

# The plugins Qt loads by itself, which no binary imports.
PLUGINS = {"platforms/qwindows.dll", "imageformats/qico.dll", "imageformats/qjpeg.dll",
           "styles/qwindowsvistastyle.dll"}


class Failure(Exception):
    pass


def is_system_dll(name):
    """A DLL of Windows itself: its API sets and the system folder's libraries, which the
    programs' MinGW and Qt code link against by these names."""
    system = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "ole32.dll",
              "oleaut32.dll", "advapi32.dll", "msvcrt.dll", "ws2_32.dll", "comdlg32.dll",
              "imm32.dll", "winmm.dll", "uxtheme.dll", "dwmapi.dll", "d3d11.dll", "dxgi.dll",
              "d3d9.dll", "d3d12.dll", "dwrite.dll", "shlwapi.dll", "version.dll", "netapi32.dll",
              "userenv.dll", "mpr.dll", "authz.dll", "setupapi.dll", "wtsapi32.dll",
              "comctl32.dll", "shcore.dll", "usp10.dll", "uiautomationcore.dll", "bcrypt.dll",
              "crypt32.dll", "secur32.dll", "ntdll.dll", "rpcrt4.dll", "d2d1.dll",
              "dcomp.dll", "gdiplus.dll", "opengl32.dll", "iphlpapi.dll", "winspool.drv",
              "ucrtbase.dll", "synchronization.dll"}
    name = name.lower()
    return name in system or name.startswith("api-ms-win-")


def section_names(pe):
    """The sections' names; a name longer than eight bytes is "/N", the offset N of the name in
    the string table that follows the symbol table."""
    header = pe.FILE_HEADER
    strings = header.PointerToSymbolTable + 18 * header.NumberOfSymbols
    names = []
    for section in pe.sections:
        name = section.Name.rstrip(b"\0")
        if name.startswith(b"/") and header.PointerToSymbolTable:
            start = strings + int(name[1:])
            name = pe.__data__[start:pe.__data__.find(b"\0", start)]
        names.append(name.decode())
    return names


def check(archive):
    names = [name for name in archive.namelist() if not name.endswith("/")]
    tops = {name.split("/", 1)[0] for name in names}
    if len(tops) != 1:
        raise Failure(f"the zip holds {sorted(tops)}, not one folder")
    top = tops.pop() + "/"
    files = sorted(name[len(top):] for name in names)
    licences = [name for name in files if name.startswith(LICENCE_FOLDER)]
    missing = sorted(set(EXPECTED_FILES) - set(files))
    extra = sorted(set(files) - set(EXPECTED_FILES) - set(licences))
    if missing or extra:
        raise Failure(f"missing {missing}, unexpected {extra}")
    for licence in REQUIRED_LICENCES:
        if LICENCE_FOLDER + licence not in licences:
            raise Failure(f"no {LICENCE_FOLDER}{licence}")

    binaries = [name for name in files if name.endswith((".exe", ".dll"))]
    present = {name.lower() for name in binaries if "/" not in name}
    imported_by = {}
    for name in binaries:
        pe = pefile.PE(data=archive.read(top + name))
        if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
            raise Failure(f"{name} is not a 64-bit x86 binary")
        debug = [section for section in section_names(pe) if section.startswith(".debug")]
        if debug or pe.FILE_HEADER.NumberOfSymbols:
            raise Failure(f"{name} is not stripped: {debug or 'symbol table'}")
        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
            dll = entry.dll.decode().lower()
            if dll not in present and not is_system_dll(dll):
                raise Failure(f"{name} imports {dll}, which the folder lacks")
            imported_by.setdefault(dll, []).append(name)
    unused = sorted(name for name in present if name.endswith(".dll") and name not in imported_by)
    if unused:
        raise Failure(f"nothing imports {unused}")
    if any(name.endswith("d.dll") and name[:-5] + ".dll" in present for name in present):
        raise Failure("a debug build of a DLL is shipped")

    conf = {}
    section = None
    for line in io.TextIOWrapper(archive.open(top + "qt.conf"), encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith(("#", ";")):
            continue
        if line.startswith("["):
            section = line.strip("[]")
            conf[section] = {}
        else:
            key, value = (part.strip() for part in line.split("=", 1))
            conf[section][key.lower()] = value
    if conf != EXPECTED_QT_CONF:
        raise Failure(f"qt.conf reads {conf}")
    return files


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with zipfile.ZipFile(sys.argv[1]) as archive:
            files = check(archive)
    except Failure as failure:
        print(f"windows_folder: FAIL: {failure}", file=sys.stderr)
        return 1
    for name in files:
        print(f"  {name}")
    print(f"windows_folder: {len(files)} files, every import found; PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
