// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's five pictures on high-density screens, on the offscreen platform at the scale
// QT_SCALE_FACTOR gives (run at 1, 1.5 and 2): each @2x version is the same design drawn with
// twice the pixels, the window paints it pixel for pixel at scale 2, paints it scaled down at
// 1.5, and at scale 1 paints the pictures at their natural size exactly as before.
#include "Form1.h"
#include "IntersectionView.h"
#include "Layout.h"
#include "Picture.h"
#include "Strings.h"
#include "Surface.h"

#include <QIcon>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace carrefour;

namespace {

// The five pictures as the window shows them: the item that shows each (none for the window
// icon) and the committed file; the @2x version sits beside it.
struct PictureUse {
    const char* item;
    const char* file;
    const char* denseFile;
};

constexpr std::array<PictureUse, 5> Pictures = {{
    {nullptr, ":/pictures/carrefour.ico", ":/pictures/carrefour@2x.ico"},
    {"DegagementDroit", ":/pictures/degagement-droit.ico", ":/pictures/degagement-droit@2x.ico"},
    {"DegagementGauche", ":/pictures/degagement-gauche.ico", ":/pictures/degagement-gauche@2x.ico"},
    {"FlecheJaune", ":/pictures/fleche-jaune.png", ":/pictures/fleche-jaune@2x.png"},
    {"Vorpel", ":/pictures/vorpel.jpg", ":/pictures/vorpel@2x.jpg"},
}};

// JPEG keeps colours only roughly; every other file holds exact palette colours.
bool isJpeg(const QString& file) {
    return file.endsWith(QLatin1String(".jpg"));
}

bool similar(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// How many aligned 2 × 2 blocks of image hold more than one colour: none for an image that is
// a smaller one with each pixel enlarged.
int mixedBlocks(const QImage& image) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first) {
                ++mixed;
            }
        }
    }
    return mixed;
}

// Compares painted with reference pixel for pixel where the reference is opaque (transparent
// pixels let the window's background through); describes the first difference, if any.
QString opaqueDifference(const QImage& painted, const QImage& reference) {
    if (painted.size() != reference.size()) {
        return QStringLiteral("%1 x %2 painted, %3 x %4 expected")
            .arg(painted.width())
            .arg(painted.height())
            .arg(reference.width())
            .arg(reference.height());
    }
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb expected = reference.pixel(x, y);
            if (qAlpha(expected) == 255 && painted.pixel(x, y) != expected) {
                return QStringLiteral("pixel (%1, %2) is #%3, not #%4")
                    .arg(x)
                    .arg(y)
                    .arg(painted.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

// Mean difference per channel between painted and reference over the pixels where reference
// is opaque.
double meanDifference(const QImage& painted, const QImage& reference) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = painted.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            if (qAlpha(b) == 255) {
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
                ++count;
            }
        }
    }
    return count == 0 ? 0 : sum / (3 * count);
}

QImage argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadPicture_data();
    void loadPicture();
    void denseVersions_data();
    void denseVersions();
    void windowIcon();
    void paintedPictures_data();
    void paintedPictures();

private:
    qreal scale() const { return m_form->devicePixelRatio(); }
    // Where the window shows the picture of `item`, in window pixels, the frame of Vorpel
    // left out: a label's contents, or a clearance arrow's place in its head.
    QRect shownAt(const QString& item) const;
    // The device pixels the window painted there.
    QImage painted(const QRect& shown) const;

    std::unique_ptr<Form1> m_form;
};

void HighDensityTest::init() {
    m_form = std::make_unique<Form1>([] {});
    m_form->view()->SetArrowsVisible(true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void HighDensityTest::cleanup() {
    m_form.reset();
}

QRect HighDensityTest::shownAt(const QString& item) const {
    for (std::size_t i = 0; i < layout::Arrows.size(); ++i) {
        if (item == toQString(layout::Arrows[i].name)) {
            return m_form->view()->arrowRect(i);
        }
    }
    if (item == QLatin1String("FlecheJaune")) {
        return Surface::itemRect({SurfaceItem::Kind::TurnArrows, 0});
    }
    const auto* label = m_form->findChild<QLabel*>(item);
    if (label == nullptr) {
        return {};
    }
    const QRect content = label->contentsRect();
    return {label->mapTo(m_form.get(), content.topLeft()), content.size()};
}

QImage HighDensityTest::painted(const QRect& shown) const {
    // From the window, which is what shows: the surface paints the arrows and the turn arrows.
    return argb(m_form->grab(shown).toImage());
}

void HighDensityTest::loadPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("pixmapRatio");
    QTest::addColumn<QRgb>("colour");
    // "pair.png" is 12 x 8 red with a 24 x 16 blue "pair@2x.png"; "single.png" has no @2x.
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    QTest::newRow("ratio 1") << "pair.png" << 1.0 << QSize(12, 8) << 1.0 << red;
    QTest::newRow("below 1") << "pair.png" << 0.75 << QSize(12, 8) << 1.0 << red;
    QTest::newRow("ratio 2") << "pair.png" << 2.0 << QSize(24, 16) << 2.0 << blue;
    QTest::newRow("ratio 1.25") << "pair.png" << 1.25 << QSize(15, 10) << 1.25 << blue;
    QTest::newRow("ratio 3") << "pair.png" << 3.0 << QSize(24, 16) << 2.0 << blue;
    QTest::newRow("no @2x") << "single.png" << 2.0 << QSize(12, 8) << 1.0 << red;
    QTest::newRow("missing") << "missing.png" << 2.0 << QSize() << 1.0 << red;
}

// The high-density rule on its own, with files made for the test.
void HighDensityTest::loadPicture() {
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    QFETCH(qreal, pixmapRatio);
    QFETCH(QRgb, colour);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&dir](const char* file, QSize imageSize, QRgb fill) {
        QImage image(imageSize, QImage::Format_RGB32);
        image.fill(fill);
        return image.save(dir.filePath(QString::fromLatin1(file)));
    };
    QVERIFY(write("pair.png", {12, 8}, qRgb(255, 0, 0)));
    QVERIFY(write("pair@2x.png", {24, 16}, qRgb(0, 0, 255)));
    QVERIFY(write("single.png", {12, 8}, qRgb(255, 0, 0)));

    const QPixmap pixmap = carrefour::loadPicture(dir.filePath(name), ratio);
    if (!size.isValid()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.devicePixelRatio(), pixmapRatio);
    const QImage image = pixmap.toImage();
    QCOMPARE(image.pixel(size.width() / 2, size.height() / 2), colour);
}

void HighDensityTest::denseVersions_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("denseFile");
    for (const PictureUse& picture : Pictures) {
        QTest::newRow(picture.file)
            << QString::fromLatin1(picture.file) << QString::fromLatin1(picture.denseFile);
    }
    // The desktop's icons of the program, each of these sizes beside the one twice as large.
    const auto icon = [](int size) {
        return QStringLiteral("../../ui/pictures/carrefour-%1.png").arg(size);
    };
    for (const int size : {32, 64, 128}) {
        QTest::newRow(qPrintable(icon(size)))
            << QFINDTESTDATA(icon(size)) << QFINDTESTDATA(icon(2 * size));
    }
}

// Each @2x file, and each desktop icon, is the same design as the picture half its size: twice
// the size, every pixel of the smaller one found again in its 2 × 2 block nearly everywhere,
// and drawn with finer steps than enlarged pixels would give.
void HighDensityTest::denseVersions() {
    QFETCH(QString, file);
    QFETCH(QString, denseFile);
    const QImage natural = argb(QImage(file));
    const QImage dense = argb(QImage(denseFile));
    QVERIFY(!natural.isNull());
    QCOMPARE(dense.size(), natural.size() * 2);
    QVERIFY2(mixedBlocks(dense) > 0, "the @2x version is the picture with its pixels enlarged");

    const int tolerance = isJpeg(file) ? 48 : 0;
    int found = 0;
    for (int y = 0; y < natural.height(); ++y) {
        for (int x = 0; x < natural.width(); ++x) {
            const QRgb colour = natural.pixel(x, y);
            bool inBlock = false;
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb other = dense.pixel(2 * x + d.x(), 2 * y + d.y());
                inBlock = inBlock || (qAlpha(colour) == 0 ? qAlpha(other) == 0
                                                          : similar(other, colour, tolerance));
            }
            found += inBlock ? 1 : 0;
        }
    }
    const double share = static_cast<double>(found) / (natural.width() * natural.height());
    QVERIFY2(share > 0.95, qPrintable(QStringLiteral("only %1 % alike").arg(100 * share)));
}

// The window's icon, as the window system takes it for the window's 32 pixels at its scale:
// like the other pictures, the @2x version at scale 2 and scaled down from it at 1.5.
void HighDensityTest::windowIcon() {
    QTRY_VERIFY(!m_form->windowIcon().isNull());
    const QPixmap pixmap = m_form->windowIcon().pixmap(QSize(32, 32), scale());
    const QImage icon = argb(pixmap.toImage());
    QCOMPARE(pixmap.devicePixelRatio(), scale());
    const QImage natural = argb(QImage(QString::fromLatin1(Pictures[0].file)));
    const QImage dense = argb(QImage(QString::fromLatin1(Pictures[0].denseFile)));
    if (scale() == 1) {
        QCOMPARE(icon, natural);
    } else if (scale() == 2) {
        QCOMPARE(icon, dense);
    } else {
        const QSize size = (QSizeF(natural.size()) * scale()).toSize();
        QCOMPARE(icon.size(), size);
        const double difference = meanDifference(
            icon, dense.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(difference < 3,
                 qPrintable(QStringLiteral("%1 from the @2x version scaled down").arg(difference)));
    }
}

void HighDensityTest::paintedPictures_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("denseFile");
    for (const PictureUse& picture : Pictures) {
        if (picture.item != nullptr) {
            QTest::newRow(picture.item)
                << QString::fromLatin1(picture.item) << QString::fromLatin1(picture.file)
                << QString::fromLatin1(picture.denseFile);
        }
    }
}

// What the window paints for each picture: at scale 1 the picture itself and at scale 2 the @2x
// version, pixel for pixel, and at 1.5 the @2x version scaled down.
void HighDensityTest::paintedPictures() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QString, denseFile);
    const QRect shown = shownAt(item);
    QVERIFY(!shown.isEmpty());
    const QImage natural = argb(QImage(file));
    const QImage dense = argb(QImage(denseFile));
    const QImage image = painted(shown);
    QCOMPARE(image.devicePixelRatio(), scale());
    QCOMPARE(shown.size(), natural.size());
    if (scale() == 1) {
        QCOMPARE(opaqueDifference(image, natural), QString());
    } else if (scale() == 2) {
        QCOMPARE(opaqueDifference(image, dense), QString());
    } else {
        const QSize size = (QSizeF(natural.size()) * scale()).toSize();
        QCOMPARE(image.size(), size);
        const QImage fromDense =
            dense.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Positions at this scale fall between device pixels, so the painting resamples the
        // pixmap a little; the picture enlarged instead differs by 7 to 15 on average.
        const double difference = meanDifference(image, fromDense);
        QVERIFY2(difference < 3,
                 qPrintable(QStringLiteral("%1 from the @2x version scaled down").arg(difference)));
    }
}

QTEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
