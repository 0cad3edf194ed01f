// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's pictures as C++ source: each file's decoded pixels, so that the program shows
// them without reading an image file, and so without the toolkit's image plugins.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <span>

namespace pictures {

struct CompiledPicture {
    QString resourcePath; // the name the window asks for, ":/pictures/vorpel.jpg"
    QImage image;         // as the toolkit's readers decode the file
};

// The source of ui/CompiledPictures.cpp: each picture as a palette of ARGB values and runs of
// (length, palette index), with its size and whether it has an alpha channel. The text depends
// on the pixels alone.
QByteArray compiledSource(std::span<const CompiledPicture> pictures);

// The source of the build's StyleFramePixels.cpp: `frame`, a picture of the toolkit's own style,
// with the size and modification time (seconds since 1970) of the resource it was decoded from, by
// which the program knows that its toolkit holds the same file.
QByteArray styleFrameSource(const CompiledPicture& frame, qint64 fileSize, qint64 modified);

} // namespace pictures
