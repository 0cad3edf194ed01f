// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The pictures compiled in as pixels: each the same, pixel for pixel, as the committed file it
// was made from (ui/CompiledPictures.cpp is written again by scripts/pictures.sh when a picture
// changes), and the style's group-box frame drawn from the compiled pixels without an image
// plugin, as it is drawn from the toolkit's file.
#include "CompiledPictures.h"

#include "Picture.h"
#include "Strings.h"
#include "StyleFrame.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace carrefour;

namespace {

// The image plugins the process has loaded, from its memory map.
QStringList imagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(no memory map)")};
    }
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        }
    }
    plugins.removeDuplicates();
    return plugins;
}

// A group box with a title in the Fusion style, as the timing panel is drawn.
QImage groupBox() {
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QGroupBox box(QStringLiteral("Tempo (seconde)"));
    box.setStyle(style.get());
    box.resize(113, 249);
    return box.grab().toImage();
}

} // namespace

class CompiledPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // First, while no picture file has been read in this process.
    void frameDrawnWithoutImagePlugins();
    void sameAsTheFiles_data();
    void sameAsTheFiles();
    void windowPicturesNeedNoFile();
};

void CompiledPicturesTest::frameDrawnWithoutImagePlugins() {
    QVERIFY2(compiledStyleFrame() != nullptr, "the build compiled no style frame");
    cacheStyleFrame();
    const QImage fromPixels = groupBox();
    QCOMPARE(imagePlugins(), QStringList());
    // The same frame from the toolkit's own file.
    QPixmapCache::clear();
    const QImage fromFile = groupBox();
    QCOMPARE(fromPixels, fromFile);
}

void CompiledPicturesTest::sameAsTheFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QSize>("size");
    for (const CompiledPicture& picture : compiledPictures()) {
        const QString path = toQString(picture.path);
        QTest::newRow(qPrintable(path))
            << path << picture.alpha << QSize(picture.width, picture.height);
    }
    const CompiledStyleFrame* frame = compiledStyleFrame();
    QVERIFY(frame != nullptr);
    QTest::newRow("style frame") << toQString(frame->picture.path) << frame->picture.alpha
                                 << QSize(frame->picture.width, frame->picture.height);
}

// Every pixel, and whether the picture has an alpha channel, as the toolkit reads the file.
void CompiledPicturesTest::sameAsTheFiles() {
    QFETCH(QString, path);
    QFETCH(bool, alpha);
    QFETCH(QSize, size);
    QImage file(path);
    QVERIFY(!file.isNull());
    // The toolkit gives an "@2x" file its ratio; the compiled pixels leave that to loadPicture.
    file.setDevicePixelRatio(1);
    QCOMPARE(size, file.size());
    QCOMPARE(alpha, file.hasAlphaChannel());
    const CompiledStyleFrame* frame = compiledStyleFrame();
    const QImage compiled = frame != nullptr && toQString(frame->picture.path) == path
                                ? decodedImage(frame->picture)
                                : compiledImage(path);
    QCOMPARE(compiled.convertToFormat(QImage::Format_ARGB32),
             file.convertToFormat(QImage::Format_ARGB32));
}

// The window's five pictures and the icon's sizes are all compiled in; a file that is not gives
// no compiled image, and loadPicture still reads it.
void CompiledPicturesTest::windowPicturesNeedNoFile() {
    for (const char* path :
         {":/pictures/carrefour.ico", ":/pictures/carrefour@2x.ico",
          ":/pictures/degagement-droit.ico", ":/pictures/degagement-gauche@2x.ico",
          ":/pictures/fleche-jaune.png", ":/pictures/vorpel.jpg", ":/pictures/vorpel@2x.jpg",
          ":/pictures/carrefour-16.png", ":/pictures/carrefour-256.png"}) {
        QVERIFY2(!compiledImage(QString::fromLatin1(path)).isNull(), path);
    }
    QVERIFY(compiledImage(QStringLiteral(":/pictures/absent.png")).isNull());
    QVERIFY(compiledImage(QStringLiteral("vorpel.jpg")).isNull());
}

QTEST_MAIN(CompiledPicturesTest)
#include "CompiledPicturesTest.moc"
