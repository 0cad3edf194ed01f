// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The pixmap cache's name for a picture file, as the toolkit's QPixmap::load makes it.
#include "StyleFrame.h"

#include "Picture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>

#include <cstring>

namespace carrefour {

namespace {

// The bytes of `value` in memory order, each as its low then its high hexadecimal digit.
template <typename Value> QString hexBytes(Value value) {
    constexpr char Digits[] = "0123456789abcdef";
    std::array<unsigned char, sizeof(Value)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof(Value));
    QString text;
    for (const unsigned char byte : bytes) {
        text += QLatin1Char(Digits[byte & 0xF]);
        text += QLatin1Char(Digits[byte >> 4]);
    }
    return text;
}

} // namespace

void cacheStyleFrame() {
    const CompiledStyleFrame* frame = compiledStyleFrame();
    if (frame == nullptr) {
        return;
    }
    const QString path = QString::fromLatin1(frame->picture.path.data(),
                                             static_cast<qsizetype>(frame->picture.path.size()));
    const QFileInfo info(path);
    const qint64 modified = info.lastModified().toSecsSinceEpoch();
    if (info.size() != frame->fileSize || modified != frame->modified) {
        return;
    }
    // QPixmap::load's name: the path, the time as 32 bits, the size, the raster pixmap type (0).
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                        hexBytes(static_cast<std::uint32_t>(modified)) +
                        hexBytes(static_cast<std::int64_t>(info.size())) +
                        hexBytes(std::uint32_t{0});
    QPixmapCache::insert(key, QPixmap::fromImage(decodedImage(frame->picture)));
}

} // namespace carrefour
