#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""Reads a Windows shortcut (.lnk, the Shell Link binary format) and prints what Windows starts
from it and the icon it shows, one line each: "target PATH" (the link information's local path)
and "icon PATH,INDEX" ("icon none" when the shortcut names no icon of its own).

Usage: read_shortcut.py FILE.lnk
"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_ICON_LOCATION, IS_UNICODE = 0x1, 0x2, 0x40, 0x80
# The strings that may follow the link information, in their order, by the flag of each.
STRING_FLAGS = [0x4, 0x8, 0x10, 0x20, HAS_ICON_LOCATION]


def c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    return data[offset:data.index(b"\0", offset)].decode("cp1252")


def read(data):
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        raise ValueError("not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    offset = header_size
    if flags & HAS_ID_LIST:
        id_list_size, = struct.unpack_from("<H", data, offset)
        offset += 2 + id_list_size
    target = None
    if flags & HAS_LINK_INFO:
        info_size, info_header_size, _, _, base_offset = struct.unpack_from("<IIIII", data, offset)
        if info_header_size >= 0x24:
            wide_offset, = struct.unpack_from("<I", data, offset + 28)
            target = c_string(data, offset + wide_offset, True)
        else:
            target = c_string(data, offset + base_offset, False)
        offset += info_size
    strings = {}
    for flag in STRING_FLAGS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            width = 2 if flags & IS_UNICODE else 1
            raw = data[offset:offset + count * width]
            # Some writers count a terminating null in the length.
            strings[flag] = raw.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0")
            offset += count * width
    icon = strings.get(HAS_ICON_LOCATION)
    return target, (f"{icon},{icon_index}" if icon else "none")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as file:
        target, icon = read(file.read())
    print(f"target {target}")
    print(f"icon {icon}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
