// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// 16-colour icon files, written field by field so the result does not depend on Qt's icon
// writer (which only writes 32-bit icons).
//
// Layout: icon directory (6 bytes), one directory entry (16 bytes), then the image itself:
// bitmap info header (40 bytes), 16 colour table entries (blue, green, red, 0), the 4-bit colour
// bitmap and the 1-bit transparency mask. Both bitmaps are stored bottom row first, each row
// padded to a multiple of 4 bytes, and the header's height counts both of them.
#include "IcoFile.h"

#include <cstdint>

namespace pictures {

namespace {

constexpr std::uint32_t directorySize = 6;
constexpr std::uint32_t directoryEntrySize = 16;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t colourTableSize = 4 * vgaColourCount;
constexpr std::uint16_t bitsPerPixel = 4;

void appendLittleEndian(QByteArray& bytes, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

constexpr std::uint32_t paddedRowBytes(int width, int bits) {
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits) + 31) / 32) * 4;
}

// The directory stores 256 as 0 since a size field is one byte.
char directoryDimension(int size) {
    return static_cast<char>(size == 256 ? 0 : size);
}

} // namespace

QByteArray encodeIco(const Canvas& canvas) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::uint32_t colourRowBytes = paddedRowBytes(width, bitsPerPixel);
    const std::uint32_t maskRowBytes = paddedRowBytes(width, 1);
    const std::uint32_t bitmapsSize =
        (colourRowBytes + maskRowBytes) * static_cast<std::uint32_t>(height);
    const std::uint32_t imageSize = infoHeaderSize + colourTableSize + bitmapsSize;

    QByteArray bytes;
    bytes.reserve(qsizetype{directorySize} + qsizetype{directoryEntrySize} + qsizetype{imageSize});

    appendLittleEndian(bytes, 0, 2); // reserved
    appendLittleEndian(bytes, 1, 2); // resource type: icon
    appendLittleEndian(bytes, 1, 2); // image count

    bytes.append(directoryDimension(width));
    bytes.append(directoryDimension(height));
    bytes.append(static_cast<char>(vgaColourCount));
    bytes.append('\0');              // reserved
    appendLittleEndian(bytes, 1, 2); // colour planes
    appendLittleEndian(bytes, bitsPerPixel, 2);
    appendLittleEndian(bytes, imageSize, 4);
    appendLittleEndian(bytes, directorySize + directoryEntrySize, 4);

    appendLittleEndian(bytes, infoHeaderSize, 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(2 * height), 4);
    appendLittleEndian(bytes, 1, 2); // planes
    appendLittleEndian(bytes, bitsPerPixel, 2);
    appendLittleEndian(bytes, 0, 4); // uncompressed
    appendLittleEndian(bytes, bitmapsSize, 4);
    appendLittleEndian(bytes, 0, 4); // horizontal resolution, unused in icons
    appendLittleEndian(bytes, 0, 4); // vertical resolution, unused in icons
    appendLittleEndian(bytes, vgaColourCount, 4);
    appendLittleEndian(bytes, 0, 4); // all colours important

    for (const QRgb rgb : vgaRgb) {
        bytes.append(static_cast<char>(qBlue(rgb)));
        bytes.append(static_cast<char>(qGreen(rgb)));
        bytes.append(static_cast<char>(qRed(rgb)));
        bytes.append('\0');
    }

    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(static_cast<qsizetype>(colourRowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const Vga colour = canvas.at(x, y);
            const auto index = colour == Vga::Transparent ? 0u : indexOf(colour);
            const int shift = x % 2 == 0 ? 4 : 0; // first pixel in the high nibble
            row[x / 2] = static_cast<char>(static_cast<unsigned char>(row[x / 2]) | index << shift);
        }
        bytes.append(row);
    }

    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(static_cast<qsizetype>(maskRowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            if (canvas.at(x, y) == Vga::Transparent) {
                row[x / 8] = static_cast<char>(static_cast<unsigned char>(row[x / 8]) |
                                               0x80u >> (x % 8)); // leftmost pixel in the top bit
            }
        }
        bytes.append(row);
    }

    return bytes;
}

} // namespace pictures
