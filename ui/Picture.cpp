// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Finding and reading the high-density version of a picture, compiled in or from its file.
#include "Picture.h"

#include "CompiledPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <utility>

namespace carrefour {

namespace {

// "dir/name.ext" becomes "dir/name@2x.ext"; the extension is everything after the first dot.
QString densityVariant(const QString& path, int ratio) {
    const QFileInfo info(path);
    const QString suffix = info.completeSuffix();
    QString variant = path.left(path.size() - suffix.size() - (suffix.isEmpty() ? 0 : 1));
    variant += QStringLiteral("@%1x").arg(ratio);
    if (!suffix.isEmpty()) {
        variant += QLatin1Char('.') + suffix;
    }
    return variant;
}

const CompiledPicture* compiled(const QString& path) {
    for (const CompiledPicture& picture : compiledPictures()) {
        if (QLatin1StringView(picture.path.data(), static_cast<qsizetype>(picture.path.size())) ==
            path) {
            return &picture;
        }
    }
    return nullptr;
}

} // namespace

QImage decodedImage(const CompiledPicture& picture) {
    const QImage::Format format = picture.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const qsizetype count = static_cast<qsizetype>(picture.width) * picture.height;
    if (std::cmp_equal(picture.pixels.size(), count)) {
        // Read in place: the image copies the pixels only if it is written to.
        return {reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                picture.height, static_cast<qsizetype>(picture.width) * 4, format};
    }
    QImage image(picture.width, picture.height, format);
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());
    const QRgb* const end = pixel + count;
    for (std::size_t i = 0; i + 1 < picture.runs.size() && pixel < end; i += 2) {
        const QRgb value = picture.palette[picture.runs[i + 1]];
        pixel = std::fill_n(pixel, std::min<qsizetype>(picture.runs[i], end - pixel), value);
    }
    return image;
}

QImage compiledImage(const QString& path) {
    const CompiledPicture* picture = compiled(path);
    return picture != nullptr ? decodedImage(*picture) : QImage();
}

QPixmap loadPicture(const QString& path, qreal devicePixelRatio) {
    QString file = path;
    int fileRatio = 1;
    for (auto ratio = static_cast<int>(std::ceil(devicePixelRatio)); ratio > 1; --ratio) {
        const QString variant = densityVariant(path, ratio);
        if (compiled(variant) != nullptr || QFile::exists(variant)) {
            file = variant;
            fileRatio = ratio;
            break;
        }
    }

    QImage image = compiledImage(file);
    if (image.isNull()) {
        image = QImageReader(file).read();
    }
    if (image.isNull()) {
        return {};
    }
    qreal ratio = fileRatio;
    if (fileRatio > 1 && fileRatio > devicePixelRatio) {
        const QSizeF natural = QSizeF(image.size()) / fileRatio;
        // Converted first: Qt 6.4 crashes when it smooths an image with a colour table.
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled((natural * devicePixelRatio).toSize(), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
        ratio = devicePixelRatio;
    }
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

} // namespace carrefour
