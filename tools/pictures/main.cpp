// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-pictures OUTDIR: writes the application's icons and pictures into OUTDIR, then reads
// each file back through Qt's image readers to make sure the application will see exactly the
// pixels that were drawn. The output is the same, byte for byte, every time the tool is run.
// carrefour-pictures --compiled PICTUREDIR FILE: reads those pictures from PICTUREDIR and writes
// FILE, the C++ source that holds them as the pixels Qt's readers decode (ui/CompiledPictures.cpp).
// carrefour-pictures --style-frame FILE: writes the Fusion style's group-box frame, from the Qt
// the tool is built with, as the C++ source the build compiles into the window
// (StyleFramePixels.cpp).
#include "Canvas.h"
#include "CompiledPixels.h"
#include "Drawings.h"
#include "IcoFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <QStyleFactory>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

using pictures::Canvas;

enum class Format { Ico, Png, Jpeg };

struct Picture {
    std::string_view fileName;
    Format format;
    Canvas (*draw)(double scale);
    double scale;
    bool compiled; // shown by the window, and so compiled into it as pixels
};

// The window's five pictures at their natural size, then the same designs drawn at twice the
// pixels under the names that Qt's high-density rule looks for (the name with "@2x" before the
// extension). The PNG copies of the window icon are the program's icons in the desktop's hicolor
// theme, which takes PNG files only, at every size a desktop commonly shows; the window's icon
// takes them all but the 32 pixels, which it has from carrefour.ico.
constexpr std::array<Picture, 16> outputs{{
    {"carrefour.ico", Format::Ico, pictures::signalIcon, 1, true},
    {"degagement-droit.ico", Format::Ico, pictures::clearanceArrowRight, 1, true},
    {"degagement-gauche.ico", Format::Ico, pictures::clearanceArrowLeft, 1, true},
    {"fleche-jaune.png", Format::Png, pictures::turnArrows, 1, true},
    {"vorpel.jpg", Format::Jpeg, pictures::emblem, 1, true},
    {"carrefour@2x.ico", Format::Ico, pictures::signalIcon, 2, true},
    {"degagement-droit@2x.ico", Format::Ico, pictures::clearanceArrowRight, 2, true},
    {"degagement-gauche@2x.ico", Format::Ico, pictures::clearanceArrowLeft, 2, true},
    {"fleche-jaune@2x.png", Format::Png, pictures::turnArrows, 2, true},
    {"vorpel@2x.jpg", Format::Jpeg, pictures::emblem, 2, true},
    {"carrefour-16.png", Format::Png, pictures::signalIcon, 0.5, true},
    {"carrefour-32.png", Format::Png, pictures::signalIcon, 1, false},
    {"carrefour-48.png", Format::Png, pictures::signalIcon, 1.5, true},
    {"carrefour-64.png", Format::Png, pictures::signalIcon, 2, true},
    {"carrefour-128.png", Format::Png, pictures::signalIcon, 4, true},
    {"carrefour-256.png", Format::Png, pictures::signalIcon, 8, true},
}};

constexpr int jpegQuality = 95;
// JPEG is lossy and halves the colour resolution, so along the edges of the shapes a decoded
// pixel may come closer to another palette colour; elsewhere it must come back as drawn.
constexpr double jpegMinMatchingShare = 0.97;

QString writePicture(const QString& path, Format format, const Canvas& canvas) {
    if (format == Format::Ico) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(pictures::encodeIco(canvas)) < 0) {
            return file.errorString();
        }
        return {};
    }
    if (format == Format::Jpeg && canvas.hasTransparency()) {
        return QStringLiteral("a JPEG file cannot hold transparent pixels");
    }
    QImageWriter writer(path, format == Format::Png ? "png" : "jpeg");
    if (format == Format::Jpeg) {
        writer.setQuality(jpegQuality);
    }
    const bool written =
        writer.write(format == Format::Png ? canvas.toIndexedImage() : canvas.toArgbImage());
    return written ? QString() : writer.errorString();
}

QString checkReadBack(const QString& path, Format format, const Canvas& canvas) {
    const QImage image(path);
    if (image.isNull()) {
        return QStringLiteral("Qt cannot read it back");
    }
    if (image.width() != canvas.width() || image.height() != canvas.height()) {
        return QStringLiteral("read back as %1 x %2").arg(image.width()).arg(image.height());
    }
    if (format == Format::Jpeg) {
        if (image.hasAlphaChannel()) {
            return QStringLiteral("read back with an alpha channel");
        }
        int matching = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                matching += pictures::nearestVga(image.pixel(x, y)) == canvas.at(x, y) ? 1 : 0;
            }
        }
        const double share = static_cast<double>(matching) / (canvas.width() * canvas.height());
        if (share < jpegMinMatchingShare) {
            return QStringLiteral("only %1 % of the pixels read back as drawn").arg(100 * share);
        }
        return {};
    }
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb expected = pictures::argbOf(canvas.at(x, y));
            const QRgb actual = image.pixel(x, y);
            const bool same = qAlpha(expected) == 0 ? qAlpha(actual) == 0 : actual == expected;
            if (!same) {
                return QStringLiteral("pixel (%1, %2) read back as #%3 instead of #%4")
                    .arg(x)
                    .arg(y)
                    .arg(actual, 8, 16, QLatin1Char('0'))
                    .arg(expected, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

QString fileName(const Picture& picture) {
    return QString::fromUtf8(picture.fileName.data(),
                             static_cast<qsizetype>(picture.fileName.size()));
}

// The pictures in `pictureDir` written as compiled pixels to `output`, replaced whole or not at
// all.
int writeCompiled(const QString& pictureDir, const QString& output) {
    std::vector<pictures::CompiledPicture> compiled;
    for (const Picture& picture : outputs) {
        if (!picture.compiled) {
            continue;
        }
        const QString path = QDir(pictureDir).filePath(fileName(picture));
        const QImage image(path);
        if (image.isNull()) {
            std::cerr << "carrefour-pictures: cannot read " << qPrintable(path) << '\n';
            return EXIT_FAILURE;
        }
        compiled.push_back({QStringLiteral(":/pictures/") + fileName(picture), image});
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(pictures::compiledSource(compiled)) < 0 ||
        !file.commit()) {
        std::cerr << "carrefour-pictures: " << qPrintable(output) << ": "
                  << qPrintable(file.errorString()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// The Fusion style's group-box frame, which the style reads from a PNG file of the toolkit's.
int writeStyleFrame(const QString& output) {
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    // Makes sure the widgets library, which holds the file, is loaded.
    QStyleFactory::keys();
    const QFileInfo info(path);
    const QImage image(path);
    if (image.isNull()) {
        std::cerr << "carrefour-pictures: cannot read " << qPrintable(path) << '\n';
        return EXIT_FAILURE;
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(pictures::styleFrameSource({path, image}, info.size(),
                                              info.lastModified().toSecsSinceEpoch())) < 0 ||
        !file.commit()) {
        std::cerr << "carrefour-pictures: " << qPrintable(output) << ": "
                  << qPrintable(file.errorString()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object lets Qt find its image format plugins for the read-back check.
    const QCoreApplication application(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "--compiled") {
        return writeCompiled(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && std::string_view(argv[1]) == "--style-frame") {
        return writeStyleFrame(QString::fromLocal8Bit(argv[2]));
    }
    if (argc != 2) {
        std::cerr << "usage: carrefour-pictures OUTDIR\n"
                     "       carrefour-pictures --compiled PICTUREDIR FILE\n"
                     "       carrefour-pictures --style-frame FILE\n";
        return EXIT_FAILURE;
    }
    const QDir outputDir(QString::fromLocal8Bit(argv[1]));
    if (!outputDir.mkpath(QStringLiteral("."))) {
        std::cerr << "carrefour-pictures: cannot create " << argv[1] << '\n';
        return EXIT_FAILURE;
    }

    bool allWritten = true;
    for (const Picture& picture : outputs) {
        const QString path = outputDir.filePath(fileName(picture));
        const Canvas canvas = picture.draw(picture.scale);
        QString error = writePicture(path, picture.format, canvas);
        if (error.isEmpty()) {
            error = checkReadBack(path, picture.format, canvas);
        }
        if (!error.isEmpty()) {
            std::cerr << "carrefour-pictures: " << qPrintable(path) << ": " << qPrintable(error)
                      << '\n';
            allWritten = false;
        }
    }
    return allWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}
