// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Writing decoded pictures as palettes and runs of C++ tables.
#include "CompiledPixels.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace pictures {

namespace {

constexpr int ValuesPerLine = 8;
// Below this many pixels a run on average, the pixels themselves are smaller and faster to show.
constexpr std::size_t MinimumMeanRun = 4;

// `values` as the body of a braced C++ table, eight to a line.
template <typename Value> QByteArray table(const std::vector<Value>& values, int digits) {
    QByteArray text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += i % ValuesPerLine == 0 ? "\n    " : " ";
        text += "0x" + QByteArray::number(values[i], 16).rightJustified(digits, '0') + ",";
    }
    return text + "\n";
}

// The palette and runs of `picture` as tables named Palette<suffix> and Runs<suffix>, or where
// runs would be short on average (a photograph's many colours) its pixels as Pixels<suffix>, and
// the initialiser of its CompiledPicture.
struct Tables {
    QByteArray definitions;
    QByteArray entry;
};

Tables tables(const CompiledPicture& picture, const QByteArray& suffix) {
    const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> palette;
    QHash<std::uint32_t, std::uint16_t> indexOf;
    std::vector<std::uint16_t> runs;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t pixel = image.pixel(x, y);
            auto found = indexOf.find(pixel);
            if (found == indexOf.end()) {
                found = indexOf.insert(pixel, static_cast<std::uint16_t>(palette.size()));
                palette.push_back(pixel);
            }
            if (!runs.empty() && runs[runs.size() - 1] == *found &&
                runs[runs.size() - 2] < UINT16_MAX) {
                ++runs[runs.size() - 2];
            } else {
                runs.push_back(1);
                runs.push_back(*found);
            }
        }
    }
    const QByteArray head = "{\"" + picture.resourcePath.toUtf8() + "\", " +
                            QByteArray::number(image.width()) + ", " +
                            QByteArray::number(image.height()) + ", " +
                            (picture.image.hasAlphaChannel() ? "true" : "false") + ", ";
    const std::size_t pixelCount =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    if (runs.size() / 2 > pixelCount / MinimumMeanRun) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                pixels.push_back(image.pixel(x, y));
            }
        }
        return {"\nconstexpr std::uint32_t Pixels" + suffix + "[] = {" + table(pixels, 8) + "};\n",
                head + "{}, {}, Pixels" + suffix + "}"};
    }
    return {"\nconstexpr std::uint32_t Palette" + suffix + "[] = {" + table(palette, 8) +
                "};\nconstexpr std::uint16_t Runs" + suffix + "[] = {" + table(runs, 4) + "};\n",
            head + "Palette" + suffix + ", Runs" + suffix + ", {}}"};
}

QByteArray opening(const QByteArray& what, const QByteArray& header) {
    // Split, so that licence scanners read this file's own header and not the one it writes.
    return "// SPDX-"
           "FileCopyrightText: 2026 Équipe Carrefour\n"
           "// SPDX-"
           "License-Identifier: MIT\n"
           "\n"
           "// " +
           what +
           ": do not edit.\n"
           "#include \"" +
           header +
           "\"\n"
           "\n"
           "namespace carrefour {\n"
           "\n"
           "namespace {\n";
}

} // namespace

QByteArray compiledSource(std::span<const CompiledPicture> pictures) {
    QByteArray text = opening("The window's pictures as decoded pixels, written by "
                              "carrefour-pictures --compiled\n// from the files in ui/pictures "
                              "(scripts/pictures.sh)",
                              "CompiledPictures.h");
    QByteArray entries;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const Tables written = tables(pictures[p], QByteArray::number(static_cast<qulonglong>(p)));
        text += written.definitions;
        entries += "    " + written.entry + ",\n";
    }
    text += "\nconstexpr CompiledPicture Pictures[] = {\n" + entries + "};\n";
    text += "\n} // namespace\n"
            "\n"
            "std::span<const CompiledPicture> compiledPictures() {\n"
            "    return Pictures;\n"
            "}\n"
            "\n"
            "} // namespace carrefour\n";
    return text;
}

QByteArray styleFrameSource(const CompiledPicture& frame, qint64 fileSize, qint64 modified) {
    const Tables written = tables(frame, "");
    return opening("The style's group-box frame as decoded pixels, written by the build "
                   "(carrefour-pictures\n// --style-frame) from the toolkit it builds with",
                   "StyleFrame.h") +
           written.definitions + "\nconstexpr CompiledStyleFrame Frame = {" + written.entry + ", " +
           QByteArray::number(fileSize) + ", " + QByteArray::number(modified) +
           "};\n"
           "\n} // namespace\n"
           "\n"
           "const CompiledStyleFrame* compiledStyleFrame() {\n"
           "    return &Frame;\n"
           "}\n"
           "\n"
           "} // namespace carrefour\n";
}

} // namespace pictures
