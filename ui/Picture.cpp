// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Finding and reading the high-density version of a picture.
#include "Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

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

} // namespace

QPixmap loadPicture(const QString& path, qreal devicePixelRatio) {
    QString file = path;
    int fileRatio = 1;
    for (auto ratio = static_cast<int>(std::ceil(devicePixelRatio)); ratio > 1; --ratio) {
        const QString variant = densityVariant(path, ratio);
        if (QFile::exists(variant)) {
            file = variant;
            fileRatio = ratio;
            break;
        }
    }

    QImageReader reader(file);
    QImage image = reader.read();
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
