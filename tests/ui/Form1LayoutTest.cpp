// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's layout and rendering on the offscreen platform: where each item
// stands, its properties, the drawing order of the surface, the picture the window
// paints, and what a tick repaints.
#include "Colours.h"
#include "Form1Fixture.h"
#include "IntersectionView.h"
#include "Surface.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace carrefour;
using namespace carrefour::test;

namespace {

constexpr QRgb Yellow = qRgb(255, 255, 0);

} // namespace

class Form1LayoutTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void startsLoaded();
    void geometry_data();
    void geometry();
    void headPlaces_data();
    void headPlaces();
    void lampPlaces_data();
    void lampPlaces();
    void letterPlaces_data();
    void letterPlaces();
    void markingPlaces_data();
    void markingPlaces();
    void properties_data();
    void properties();
    void surfaceOrder();
    void rendering();
    void paletteChangeRecoloursOnlyDarkLamps();
    void lampOutline();
    void tickRepaintsOnlyWhatItWrote();
};

void Form1LayoutTest::startsLoaded() {
    const Carrefour& c = m_form->carrefour();
    QCOMPARE(c.Seuils(), (std::array<std::int16_t, 6>{73, 67, 42, 36, 26, 20}));
    QCOMPARE(c.Compteur(), 21);
    QCOMPARE(c.Mode(), 0);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Simulation feux de signalisation (Vorpel78)"));
    // The icon comes just after the first frame.
    QTRY_VERIFY(!m_form->windowIcon().isNull());
    // The window's own 32 pixels first, then every size the desktop's icons come in.
    QList<QSize> iconSizes = m_form->windowIcon().availableSizes();
    QCOMPARE(iconSizes.value(0), QSize(32, 32));
    std::sort(iconSizes.begin(), iconSizes.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    iconSizes.erase(std::unique(iconSizes.begin(), iconSizes.end()), iconSizes.end());
    QCOMPARE(iconSizes,
             (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    QCOMPARE(m_form->geometry(), QRect(4, 37, 646, 393));
    auto* timer = item<QTimer>("Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!m_form->view()->arrowShown(0));
    QVERIFY(!m_form->view()->arrowShown(1));
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), item("Valeur(0)"));
}

void Form1LayoutTest::geometry_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("rect");

    const auto row = [](const char* name, const char* container, QRect rect) {
        QTest::newRow(name) << QString::fromUtf8(container) << rect;
    };
    row("Vorpel", "Form1", {24, 272, 103, 101});
    row("Tempo", "Form1", {528, 8, 113, 249});
    row("Texte(0)", "Tempo", {8, 40, 65, 19});
    row("Texte(1)", "Tempo", {8, 64, 65, 19});
    row("Texte(2)", "Tempo", {8, 88, 65, 19});
    row("Texte(3)", "Tempo", {8, 112, 65, 19});
    row("Valeur(0)", "Tempo", {72, 40, 33, 19});
    row("Valeur(1)", "Tempo", {72, 64, 33, 19});
    row("Valeur(2)", "Tempo", {72, 88, 33, 19});
    row("Valeur(3)", "Tempo", {72, 112, 33, 19});
    row("Valeur(4)", "Tempo", {72, 136, 33, 19});
    row("Go(1)", "Tempo", {16, 176, 81, 25});
    row("Go(0)", "Tempo", {16, 208, 81, 25});
    row("Arret", "Form1", {552, 264, 65, 25});
}

void Form1LayoutTest::geometry() {
    QFETCH(QString, container);
    QFETCH(QRect, rect);
    QWidget* widget = item(QTest::currentDataTag());
    QWidget* frame =
        container == QLatin1String("Form1") ? m_form.get() : item(qPrintable(container));
    QVERIFY(frame->isAncestorOf(widget));
    QCOMPARE(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()), rect);

    // Nothing moves when the window is resized.
    m_form->resize(900, 600);
    QCOMPARE(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()), rect);
}

void Form1LayoutTest::headPlaces_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("arrow"); // empty for a head without one
    QTest::newRow("Feux(0)") << 0 << QRect(368, 232, 20, 73) << QRect(370, 288, 16, 16);
    QTest::newRow("Feux(1)") << 1 << QRect(147, 72, 17, 73) << QRect(147, 79, 16, 16);
    QTest::newRow("Feux(2)") << 2 << QRect(368, 120, 53, 25) << QRect();
    QTest::newRow("Feux(3)") << 3 << QRect(112, 225, 53, 25) << QRect();
    QTest::newRow("Feux(4)") << 4 << QRect(266, 232, 17, 57) << QRect();
    QTest::newRow("Feux(5)") << 5 << QRect(248, 80, 17, 57) << QRect();
}

// Each head where the surface paints it, in window pixels, with its arrow (at 2, 56 of Feux(0)
// and 0, 7 of Feux(1)): the sunken frame's dark top-left corner and light bottom-right one,
// the button face inside, and the arrow's picture there once the arrows are lit.
void Form1LayoutTest::headPlaces() {
    QFETCH(int, head);
    QFETCH(QRect, rect);
    QFETCH(QRect, arrow);
    const IntersectionView* view = m_form->view();
    const auto h = static_cast<std::size_t>(head);
    QCOMPARE(view->headRect(h), rect);
    const QPalette& palette = m_form->palette();
    QImage image = m_form->grab().toImage();
    QCOMPARE(pixel(image, rect.topLeft()).rgb(), palette.color(QPalette::Dark).rgb());
    QCOMPARE(pixel(image, rect.bottomRight()).rgb(), palette.color(QPalette::Light).rgb());
    QCOMPARE(pixel(image, {rect.left() + 2, rect.top() + 3}).rgb(), buttonFace());
    if (arrow.isEmpty()) {
        QVERIFY(!view->arrowOf(h).has_value());
        return;
    }
    const std::size_t a = view->arrowOf(h).value();
    QCOMPARE(view->arrowRect(a), arrow);
    const QImage before = image.copy(
        QRect(arrow.topLeft() * image.devicePixelRatio(), arrow.size() * image.devicePixelRatio()));
    m_form->view()->SetArrowsVisible(true);
    image = m_form->grab().toImage();
    const QImage after = image.copy(
        QRect(arrow.topLeft() * image.devicePixelRatio(), arrow.size() * image.devicePixelRatio()));
    // Its pixels, at every scale, are the high-density tests' business.
    QVERIFY(before != after);
}

void Form1LayoutTest::lampPlaces_data() {
    QTest::addColumn<int>("array");
    QTest::addColumn<int>("identifier");
    QTest::addColumn<QRect>("rect");
    const auto row = [](const char* name, LampArray array, int identifier, QRect rect) {
        QTest::newRow(name) << static_cast<int>(array) << identifier << rect;
    };
    row("Rouge(0)", LampArray::Rouge, 0, {368, 239, 17, 17});   // Feux(0) at (0, 7)
    row("Jaune(0)", LampArray::Jaune, 0, {368, 255, 17, 17});   // Feux(0) at (0, 23)
    row("Vert(0)", LampArray::Vert, 0, {368, 272, 17, 17});     // Feux(0) at (0, 40)
    row("Vert(10)", LampArray::Vert, 10, {147, 94, 17, 17});    // Feux(1) at (0, 22)
    row("Jaune(10)", LampArray::Jaune, 10, {147, 110, 17, 17}); // Feux(1) at (0, 38)
    row("Rouge(10)", LampArray::Rouge, 10, {147, 126, 17, 17}); // Feux(1) at (0, 54)
    row("Rouge(20)", LampArray::Rouge, 20, {368, 127, 17, 17}); // Feux(2) at (0, 7)
    row("Jaune(20)", LampArray::Jaune, 20, {385, 127, 17, 17}); // Feux(2) at (17, 7)
    row("Vert(20)", LampArray::Vert, 20, {401, 127, 17, 17});   // Feux(2) at (33, 7)
    row("Vert(30)", LampArray::Vert, 30, {112, 232, 17, 17});   // Feux(3) at (0, 7)
    row("Jaune(30)", LampArray::Jaune, 30, {129, 232, 17, 17}); // Feux(3) at (17, 7)
    row("Rouge(30)", LampArray::Rouge, 30, {145, 232, 17, 17}); // Feux(3) at (33, 7)
    row("Rouge(40)", LampArray::Rouge, 40, {266, 239, 17, 17}); // Feux(4) at (0, 7)
    row("Jaune(40)", LampArray::Jaune, 40, {266, 255, 17, 17}); // Feux(4) at (0, 23)
    row("Vert(40)", LampArray::Vert, 40, {266, 272, 17, 17});   // Feux(4) at (0, 40)
    row("Vert(50)", LampArray::Vert, 50, {248, 87, 17, 17});    // Feux(5) at (0, 7)
    row("Jaune(50)", LampArray::Jaune, 50, {248, 104, 17, 17}); // Feux(5) at (0, 24)
    row("Rouge(50)", LampArray::Rouge, 50, {248, 120, 17, 17}); // Feux(5) at (0, 40)
}

// Each lamp, in window pixels, where its head paints it: its square, and the outline at the
// middle of its left and right edges as the window shows them.
void Form1LayoutTest::lampPlaces() {
    QFETCH(int, array);
    QFETCH(int, identifier);
    QFETCH(QRect, rect);
    const auto lampArray = static_cast<LampArray>(array);
    const auto id = static_cast<std::int16_t>(identifier);
    QCOMPARE(m_form->view()->lampRect(lampArray, id), rect);
    const QImage image = m_form->grab().toImage();
    const QColor outline = m_form->palette().color(QPalette::WindowText);
    const int middle = rect.top() + rect.height() / 2;
    QCOMPARE(pixel(image, {rect.left(), middle}), outline);
    QCOMPARE(pixel(image, {rect.right(), middle}), outline);
    QCOMPARE(pixel(image, rect.center()).rgb(),
             resolve(m_form->view()->lampColour(lampArray, id).value(), m_form->palette()).rgb());
}

void Form1LayoutTest::letterPlaces_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Label1(0)") << 0 << QRect(256, 360, 25, 37);
    QTest::newRow("Label1(1)") << 1 << QRect(464, 168, 25, 37);
}

// Each road letter where the surface paints it: on the button face, its text in the button
// text's colour and centred, as far from the left edge as from the right.
void Form1LayoutTest::letterPlaces() {
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QCOMPARE(Surface::itemRect({SurfaceItem::Kind::Letter, static_cast<std::size_t>(index)}), rect);
    QCOMPARE(Surface::itemRect({SurfaceItem::Kind::TurnArrows, 0}), QRect(237, 157, 70, 74));
    const QImage image = m_form->grab().toImage();
    QCOMPARE(pixel(image, rect.topLeft() + QPoint(1, 1)).rgb(), buttonFace());
    const QRgb ink = m_form->palette().color(QPalette::ButtonText).rgb();
    int left = rect.right();
    int right = rect.left();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // The centre line crosses "A": its yellow and black are not the letter's.
            if (pixel(image, {x, y}).rgb() == ink && (index != 0 || x < 264 || x > 266)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY2(left < right, "no letter drawn");
    QVERIFY(std::abs((left - rect.left()) - (rect.right() - right)) <= 1);
}

void Form1LayoutTest::markingPlaces_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    const auto row = [](int index, QRect rect) {
        QTest::newRow(qPrintable(QStringLiteral("Shape1(%1)").arg(index))) << index << rect;
    };
    row(0, {352, 216, 177, 9});
    row(1, {0, 216, 177, 9});
    row(2, {352, 152, 177, 9});
    row(3, {0, 152, 177, 9});
    row(4, {168, 216, 9, 177});
    row(5, {352, 216, 9, 177});
    row(6, {352, -16, 9, 177});
    row(7, {168, -16, 9, 177});
    row(8, {264, 224, 3, 177});
    row(9, {264, -24, 3, 177});
}

// Each road marking where the surface paints it, in window pixels: its outline along its
// edges where the window shows it, its black core inside (the centre lines, 3 pixels wide,
// have a core of one).
void Form1LayoutTest::markingPlaces() {
    QFETCH(int, index);
    QFETCH(QRect, rect);
    const SurfaceItem marking{SurfaceItem::Kind::Marking, static_cast<std::size_t>(index)};
    QCOMPARE(Surface::itemRect(marking), rect);
    const QImage image = m_form->grab().toImage();
    const QRgb outline = index >= 8 ? Yellow : m_form->palette().color(QPalette::WindowText).rgb();
    // A point of the marking that no head, letter or field covers: the visible middle of its
    // length, on its edge and in its core.
    const bool across = rect.width() > rect.height();
    const QRect shown = rect.intersected(QRect(0, 0, 528, 393));
    const QPoint edge =
        across ? QPoint(shown.left() + 4, rect.top()) : QPoint(rect.left(), shown.bottom() - 4);
    const QPoint core = across ? QPoint(shown.left() + 4, rect.top() + rect.height() / 2)
                               : QPoint(rect.left() + rect.width() / 2, shown.bottom() - 4);
    QCOMPARE(pixel(image, edge).rgb(), outline);
    QCOMPARE(pixel(image, core).rgb(), qRgb(0, 0, 0));
}

void Form1LayoutTest::properties_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    const auto row = [](const char* name, const char* property, const QVariant& value) {
        QTest::addRow("%s %s", name, property)
            << QString::fromUtf8(name) << QByteArray(property) << value;
    };
    const QVariant right = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant left = QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    row("Tempo", "title", QStringLiteral("Tempo (seconde)"));
    const std::array<const char*, 4> captions = {"Vert voie A", "Jaune", "Vert voie B",
                                                 "Vert voie G"};
    const std::array<const char*, 5> defaults = {"25", "6", "20", "10", "1"};
    const std::array<const char*, 5> tips = {
        "Durée du vert voie A", "Durée du jaune", "Durée du vert voie B",
        "Durée du vert dégagement gauche", "Durée du vert dégagement gauche"};
    const std::array<int, 5> limits = {4, 32767, 32767, 32767, 32767};
    for (std::size_t i = 0; i < 5; ++i) {
        const QByteArray field = QStringLiteral("Valeur(%1)").arg(i).toUtf8();
        row(field, "text", QString::fromUtf8(defaults[i]));
        row(field, "toolTip", QString::fromUtf8(tips[i]));
        row(field, "maxLength", limits[i]);
        row(field, "enabled", true);
        row(field, "alignment", left);
        row(field, "visible", i < 4);
        if (i < 4) {
            const QByteArray caption = QStringLiteral("Texte(%1)").arg(i).toUtf8();
            row(caption, "text", QString::fromUtf8(captions[i]));
            row(caption, "enabled", false);
            row(caption, "alignment", right);
            row(caption, "toolTip", QString());
        }
    }
    row("Go(0)", "text", QStringLiteral("Appliquer"));
    row("Go(0)", "toolTip", QStringLiteral("Appliquer les valeurs pour un fonctionnement normal"));
    row("Go(1)", "text", QStringLiteral("Panne !"));
    row("Go(1)", "toolTip", QStringLiteral("Passage en clignotant sur toutes les voies"));
    row("Arret", "text", QStringLiteral("Arrêt"));
    row("Arret", "toolTip", QString());
    for (const char* button : {"Go(0)", "Go(1)", "Arret"}) {
        row(button, "default", false);
        row(button, "autoDefault", false);
    }
    for (const char* unfocusable : {"Tempo"}) {
        row(unfocusable, "focusPolicy", QVariant::fromValue(Qt::NoFocus));
    }
}

void Form1LayoutTest::properties() {
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    const QVariant actual = item(qPrintable(name))->property(property.constData());
    QVERIFY2(actual.isValid(), property.constData());
    if (value.metaType() != actual.metaType() && actual.canConvert(value.metaType())) {
        QVariant converted = actual;
        QVERIFY(converted.convert(value.metaType()));
        QCOMPARE(converted, value);
    } else {
        QCOMPARE(actual, value);
    }
}

void Form1LayoutTest::surfaceOrder() {
    std::vector<SurfaceItem> markings;
    for (std::size_t i = 0; i < 10; ++i) {
        markings.push_back({SurfaceItem::Kind::Marking, i});
    }
    const std::vector<SurfaceItem> above = {{SurfaceItem::Kind::Letter, 0},
                                            {SurfaceItem::Kind::Letter, 1},
                                            {SurfaceItem::Kind::TurnArrows, 0}};
    const auto joined = [](std::vector<SurfaceItem> first, const std::vector<SurfaceItem>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };

    // As laid out the markings lie below; the load step raised them one by one.
    Surface fresh(nullptr);
    QVERIFY(fresh.drawingOrder() == joined(markings, above));
    QVERIFY(m_form->view()->surface()->drawingOrder() == joined(above, markings));

    // Raising is a real change of order, not a fixed paint order; an item the surface does not
    // hold changes nothing.
    fresh.bringToFront({SurfaceItem::Kind::Marking, 3});
    QVERIFY(fresh.drawingOrder().back() == (SurfaceItem{SurfaceItem::Kind::Marking, 3}));
    const std::vector<SurfaceItem> before = fresh.drawingOrder();
    fresh.bringToFront({SurfaceItem::Kind::Marking, 10});
    QVERIFY(fresh.drawingOrder() == before);

    // What the order shows: the letter "A" under the centre line Shape1(8) in the window, and
    // over it on a fresh surface, where the letter was laid last.
    fresh.resize(m_form->size());
    const QImage freshImage = fresh.grab().toImage();
    QCOMPARE(pixel(freshImage, {265, 362}).rgb(), buttonFace());
    QCOMPARE(pixel(m_form->grab().toImage(), {265, 362}).rgb(), qRgb(0, 0, 0));
}

void Form1LayoutTest::rendering() {
    QImage image = m_form->grab().toImage();
    // Run also with QT_SCALE_FACTOR=2, where every window pixel is 2 × 2 device pixels.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    QCOMPARE(image.devicePixelRatio(), scale);
    QCOMPARE(image.size(), QSize(646, 393) * scale);
    checkLamps(image, "... ... .J. .J. .J. .J.");

    QCOMPARE(pixel(image, {50, 50}).rgb(), qRgb(224, 224, 224));
    // A kerb: window-text outline, black core.
    QCOMPARE(pixel(image, {400, 216}), m_form->palette().color(QPalette::WindowText));
    QCOMPARE(pixel(image, {400, 220}).rgb(), qRgb(0, 0, 0));
    // The centre line crosses the letter "A": yellow, black core, yellow.
    QCOMPARE(pixel(image, {264, 380}).rgb(), Yellow);
    QCOMPARE(pixel(image, {265, 380}).rgb(), qRgb(0, 0, 0));
    QCOMPARE(pixel(image, {266, 380}).rgb(), Yellow);
    // Beside it, the letter's opaque button-face background.
    QCOMPARE(pixel(image, {258, 362}).rgb(), buttonFace());
    // Feux(4) stands over the centre line's right-hand strip.
    QVERIFY(pixel(image, {266, 245}).rgb() != Yellow);
    // The lamp's outline in the window-text colour (black here).
    QCOMPARE(m_form->palette().color(QPalette::WindowText).rgb(), qRgb(0, 0, 0));
    QCOMPARE(pixel(image, {368 + 8, 120 + 7}).rgb(), qRgb(0, 0, 0));

    m_form->tick();
    image = m_form->grab().toImage();
    checkLamps(image, "..V ..V R.. R.. R.. R..");
}

void Form1LayoutTest::paletteChangeRecoloursOnlyDarkLamps() {
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x33, 0x66, 0x99));
    QApplication::setPalette(changed);
    QTRY_COMPARE(m_form->view()->surface()->palette().color(QPalette::Button),
                 changed.color(QPalette::Button));
    const QImage image = m_form->grab().toImage();
    QApplication::setPalette(original);

    const QRgb face = qRgb(0x33, 0x66, 0x99);
    QCOMPARE(pixel(image, lampCentre("Rouge(0)")).rgb(), face);    // dark
    QCOMPARE(pixel(image, lampCentre("Jaune(20)")).rgb(), Yellow); // lit
    QCOMPARE(pixel(image, {375, 295}).rgb(), face); // Feux(0), where its hidden arrow is
    QCOMPARE(pixel(image, {50, 50}).rgb(), qRgb(224, 224, 224));
}

void Form1LayoutTest::lampOutline() {
    // Run also with QT_SCALE_FACTOR=2: the outline is one window pixel, two device pixels.
    const QColor outline = m_form->palette().color(QPalette::WindowText);
    const IntersectionView* view = m_form->view();
    for (const auto& [name, array] :
         {std::pair{"Jaune(20)", LampArray::Jaune}, std::pair{"Rouge(20)", LampArray::Rouge}}) {
        const QImage window = m_form->grab().toImage();
        const int ratio = static_cast<int>(window.devicePixelRatio());
        const QRect square = view->lampRect(array, 20);
        const QImage image = window.copy(QRect(square.topLeft() * ratio, square.size() * ratio));
        const QRgb fill = resolve(view->lampColour(array, 20).value(), view->palette()).rgb();
        // Inside the circle, every pixel is the outline's or the fill's: no smoothing.
        const double radius = image.width() / 2.0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::hypot(x + 0.5 - radius, y + 0.5 - radius) <= radius - 0.5 &&
                    p != outline.rgb() && p != fill) {
                    QFAIL(qPrintable(QStringLiteral("%1: %2 at (%3, %4)")
                                         .arg(name, QColor(p).name())
                                         .arg(x)
                                         .arg(y)));
                }
            }
        }
        // Across the middle, then down it: the outline, then the fill, on both sides.
        const int middle = image.width() / 2;
        for (const bool across : {true, false}) {
            const auto at = [&](int i) {
                return across ? image.pixel(i, middle) : image.pixel(middle, i);
            };
            const int last = image.width() - 1;
            for (int i = 0; i < ratio; ++i) {
                QCOMPARE(at(i), outline.rgb());
                QCOMPARE(at(last - i), outline.rgb());
            }
            QCOMPARE(at(ratio), fill);
            QCOMPARE(at(last - ratio), fill);
        }
    }
}

void Form1LayoutTest::tickRepaintsOnlyWhatItWrote() {
    // Records the regions the window paints, in window coordinates.
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                auto* widget = static_cast<QWidget*>(watched);
                painted += static_cast<QPaintEvent*>(event)->region().translated(
                    widget->mapTo(widget->window(), QPoint(0, 0)));
            }
            return false;
        }
    } spy;
    QTest::qWait(50);
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        w->installEventFilter(&spy);
    }
    m_form->installEventFilter(&spy);

    m_form->tick(); // the first pair turns green, the others red
    QRegion expected;
    for (const auto& [array, identifier] : {std::pair{LampArray::Vert, 0},
                                            {LampArray::Vert, 10},
                                            {LampArray::Rouge, 20},
                                            {LampArray::Jaune, 20},
                                            {LampArray::Rouge, 30},
                                            {LampArray::Jaune, 30},
                                            {LampArray::Rouge, 40},
                                            {LampArray::Jaune, 40},
                                            {LampArray::Rouge, 50},
                                            {LampArray::Jaune, 50}}) {
        expected += m_form->view()->lampRect(array, static_cast<std::int16_t>(identifier));
    }
    QTRY_COMPARE(spy.painted, expected);
    QTest::qWait(50);
    QCOMPARE(spy.painted, expected);

    // A tick that writes no lamp paints nothing.
    spy.painted = QRegion();
    m_form->tick();
    QTest::qWait(50);
    QCOMPARE(spy.painted, QRegion());
}

QTEST_MAIN(Form1LayoutTest)
#include "Form1LayoutTest.moc"
