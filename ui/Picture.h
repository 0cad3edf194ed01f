// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Loading the window's pictures for the pixel density of the screen, from the pixels compiled in
// for the window's own pictures or else from the file, by the toolkit's rule for high-density
// files: beside "name.ext", a file "name@2x.ext" holds the same picture with twice
// the pixels in each direction ("name@3x.ext" three times, and so on).
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace carrefour {

struct CompiledPicture;

// The picture in the file path, for a device pixel ratio (device pixels per window pixel). At a
// ratio of 1 or below, the file itself. Above 1, the densest version from "@Nx" with N the ratio
// rounded up down to "@2x", or the file itself when there is none; a version denser than the
// ratio is scaled down smoothly to it. The pixmap's device pixel ratio is set so that it paints
// at the picture's natural size. A missing or unreadable file gives a null pixmap. The pictures
// compiled in (compiledPictures()) are found under their resource path without reading a file.
QPixmap loadPicture(const QString& path, qreal devicePixelRatio);

// The picture compiled in for the resource `path`, as ARGB32, or RGB32 where the file has no
// alpha channel, with the pixels reading the file gives; null when `path` is not compiled in.
QImage compiledImage(const QString& path);

// The pixels of `picture`, as compiledImage() gives them.
QImage decodedImage(const CompiledPicture& picture);

} // namespace carrefour
