// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window on the offscreen platform: layout, texts, rendering, the key filter,
// focus, the buttons, repaints, and how the program stops.
#include "Form1.h"

#include "Colours.h"
#include "IntersectionView.h"
#include "LampWidget.h"
#include "Surface.h"
#include "TimingPanel.h"
#include "TranslationFr.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace carrefour;

namespace {

// Runs the real window and checks it from outside, through its named child widgets, its rendered
// image, its accessibility interfaces and the state that carrefour() gives. A fresh form is built
// and shown before a test or data row and destroyed after it, so nothing carries over but
// application-wide settings such as the palette and the clipboard. Tests act by key events, mouse
// clicks and direct calls of tick(), then compare texts, counts or pixels. Lamp checks go from a
// short pattern string to expected colours, then to sampled pixels of a grabbed image. Focus,
// painting and program end depend on the event loop, so those tests wait for it or run it.
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Green = qRgb(0, 128, 0);
// qRgb sets the alpha byte to 255, so 0 can't be equal to one of the three lamp colours above.
// checkLamps swaps it for the live palette colour.
constexpr QRgb Dark = 0; // stands for the palette's button face

// Lamp centres in window pixels: frame position + lamp position + 8.
struct LampCentre {
    // The object name, used only to tell which lamp failed; the check itself goes by position in
    // the image.
    const char* name;
    QPoint centre;
};

// Heads follow one another, each as red, yellow, green, because expectedColours fills its array by
// the same index. Example: Jaune(20) lies at (17, 7) in Feux(2), which is at (368, 120), so its
// centre is 368 + 17 + 8 = 393 and 120 + 7 + 8 = 135. A change of layout in geometry_data needs
// the same change here.
constexpr std::array<LampCentre, 18> LampCentres = {{
    {"Rouge(0)", {376, 247}},
    {"Jaune(0)", {376, 263}},
    {"Vert(0)", {376, 280}},
    {"Rouge(10)", {155, 134}},
    {"Jaune(10)", {155, 118}},
    {"Vert(10)", {155, 102}},
    {"Rouge(20)", {376, 135}},
    {"Jaune(20)", {393, 135}},
    {"Vert(20)", {409, 135}},
    {"Rouge(30)", {153, 240}},
    {"Jaune(30)", {137, 240}},
    {"Vert(30)", {120, 240}},
    {"Rouge(40)", {274, 247}},
    {"Jaune(40)", {274, 263}},
    {"Vert(40)", {274, 280}},
    {"Rouge(50)", {256, 128}},
    {"Jaune(50)", {256, 112}},
    {"Vert(50)", {256, 95}},
}};

// The colours of the eighteen lamps, in LampCentres order, for a pattern of six
// heads written as "R", "J", "V" or "." for red, yellow, green lamps.
std::array<QRgb, 18> expectedColours(const char* heads) {
    // A head takes three characters and a separator, hence the step of 4 in the text against 3 in
    // the result. The text must have at least 23 characters, since the last index read is 5 × 4 +
    // 2 = 22.
    std::array<QRgb, 18> colours{};
    for (std::size_t h = 0; h < 6; ++h) {
        for (std::size_t a = 0; a < 3; ++a) {
            // Only the dot is tested; the place of the character, not its letter, selects the
            // colour. In "..V ..V R.." the character at 8 is lit with h = 2 and a = 0, so entry 6,
            // Rouge(20), becomes red.
            const bool lit = heads[h * 4 + a] != '.';
            colours[h * 3 + a] = lit ? std::array{Red, Yellow, Green}[a] : Dark;
        }
    }
    return colours;
}

// Takes a position in window pixels, whatever the scale of the image, so callers can use layout
// coordinates directly.
QColor pixel(const QImage& image, QPoint at) {
    // The middle of the device pixels that make up one window pixel.
    const qreal ratio = image.devicePixelRatio();
    // At a ratio of 1 the added half is cut off and x stays x. At 2, window pixel 376 covers
    // device pixels 752 and 753, and 376 × 2 + 1 reads 753.
    return image.pixelColor(static_cast<int>(at.x() * ratio + ratio / 2),
                            static_cast<int>(at.y() * ratio + ratio / 2));
}

// The image of `widget` as the window shows it, in device pixels.
QImage shotOf(QWidget* window, QWidget* widget) {
    // The whole window is grabbed and then cropped, so siblings and parents that overlap the
    // widget appear as they do on screen. Grabbing the widget alone would leave them out.
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect rect(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
    return image.copy(rect);
}

// The most frequent colour of an image, its background.
QRgb commonest(const QImage& image) {
    // Needs an image with at least one pixel, because the result is read from the largest entry of
    // the map. When two colours are equally frequent, the one with the smaller numeric value wins,
    // as the map is ordered by it.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The largest contrast of a pixel of `image` inside `area` against `background`: the
// contrast of the text, whose strokes reach its full colour.
double textContrast(const QImage& image, const QRect& area, QRgb background) {
    // Starting at 1.0 sets the floor of the result: an empty area, or one filled with the
    // background alone, reports no contrast. The loops include bottom() and right(), which QRect
    // counts as part of the area.
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, contrast(QColor(image.pixel(x, y)), QColor(background)));
        }
    }
    return best;
}

} // namespace

// Qt Test finds the private slots by name: initTestCase runs once, init and cleanup run around
// each test function and each of its data rows, and a slot ending in _data fills the table for its
// namesake. A renamed test must therefore take its _data slot with it.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsLoaded();
    void geometry_data();
    void geometry();
    void properties_data();
    void properties();
    void surfaceOrder();
    void rendering();
    void paletteChangeRecoloursOnlyDarkLamps();
    void keyFilter_data();
    void keyFilter();
    void inputMethodIsFiltered();
    void pasteIsNotFiltered();
    void enterDoesNotApply();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnOnArretEndsTheProgram();
    void toolkitTextsAreFrench();
    void captionsReadable();
    void focusIsVisible_data();
    void focusIsVisible();
    void lampOutline();
    void tabCycle();
    void appliquerAppliesEditedTexts();
    void panneFlashes();
    void refusedApplyShowsMessageAndChangesNothing();
    void refusalBlocksNothing();
    void acceptedApplyClosesTheRefusal();
    void endsTheProgramWhileARefusalShows_data();
    void endsTheProgramWhileARefusalShows();
    void tickRepaintsOnlyWhatItWrote();
    void accessibility();
    void arretEndsTheProgram();
    void closingEndsTheProgram();

private:
    // Searches the form's descendants by object name and type, QWidget unless told otherwise. The
    // result is never null: a missing name or a wrong type ends the whole run through qFatal, so
    // callers use the pointer unchecked. The form itself isn't found this way.
    template <typename T = QWidget> T* item(const char* name) const {
        T* found = m_form->findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no item %s", name);
        }
        return found;
    }
    // Read from the form at the time of the call, so the checks follow whatever palette the
    // platform style supplies.
    QRgb buttonFace() const { return m_form->palette().color(QPalette::Button).rgb(); }
    void checkLamps(const QImage& image, const char* heads) const;
    void type(QLineEdit* field, const QString& text) const;
    // Types a yellow of 10905 s, one more than the cycle holds, and presses « Appliquer ».
    void applyTooLongYellow() const;
    // The refusal message, or null while none shows.
    QMessageBox* refusal() const;

    // Owned here and replaced for every test run; pointers obtained from item() or refusal() don't
    // outlive it.
    std::unique_ptr<Form1> m_form;
    // Counts the calls of the callback handed to the form. It is a running total within one test,
    // so later checks in the same test include the earlier beeps.
    int m_beeps = 0;
};

// Runs before the first form exists. toolkitTextsAreFrench depends on it both for Qt's own menu
// texts and for the default locale.
void Form1Test::initTestCase() {
    // As the program does, whatever the test's own locale.
    QVERIFY(installFrench(*QCoreApplication::instance()));
}

// The counter is cleared before the form is built, as the callback refers to it from then on.
// Waiting for exposure lets the tests begin with a window that is really on screen, which painting
// and focus need.
void Form1Test::init() {
    m_beeps = 0;
    m_form = std::make_unique<Form1>([this] { ++m_beeps; });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Destroys the form while the test object still lives, since the form's callback holds a pointer
// to it.
void Form1Test::cleanup() {
    m_form.reset();
}

// Compares the centre pixel of the eighteen lamps with the pattern and stops at the first
// difference, naming the lamp and both colours. QFAIL leaves only this helper: the test is marked
// as failed, but the calling function carries on with its next line.
void Form1Test::checkLamps(const QImage& image, const char* heads) const {
    const std::array<QRgb, 18> expected = expectedColours(heads);
    for (std::size_t i = 0; i < LampCentres.size(); ++i) {
        const QRgb want = expected[i] == Dark ? buttonFace() : expected[i];
        const QRgb got = pixel(image, LampCentres[i].centre).rgb();
        if (got != want) {
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3 (%4)")
                                 .arg(LampCentres[i].name, QColor(got).name(), QColor(want).name(),
                                      QString::fromUtf8(heads))));
        }
    }
}

// Replaces the field's content as a user would, so the text goes through the key filter and
// refused characters never arrive: typing "-" leaves the field empty. Tests that need such a text
// use setText instead. An empty text just clears the field.
void Form1Test::type(QLineEdit* field, const QString& text) const {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// With the default greens, three yellows of 10905 make 55 + 32715 = 32770, which is over the 32767
// the message names as the limit. The click is synchronous, so refusal() can be asked right after.
void Form1Test::applyTooLongYellow() const {
    type(item<QLineEdit>("Valeur(1)"), QStringLiteral("10905"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
}

// Looks the box up anew at each call instead of keeping a pointer, so tests can poll it until the
// box has gone.
QMessageBox* Form1Test::refusal() const {
    return m_form->findChild<QMessageBox*>(QStringLiteral("Refus"));
}

// Pins the state that the other tests take as their starting point, such as the countdown of 21
// and the six thresholds; a new default duration would change the figures in many of them.
void Form1Test::startsLoaded() {
    const Carrefour& c = m_form->carrefour();
    // The thresholds are running sums of the default durations, read from the end: 20, then + 6 =
    // 26, + 10 = 36, + 6 = 42, + 25 = 67 and + 6 = 73, the whole cycle.
    QCOMPARE(c.Seuils(), (std::array<std::int16_t, 6>{73, 67, 42, 36, 26, 20}));
    // One above the lowest threshold, 20, so the very first tick reaches it and turns the first
    // two heads green.
    QCOMPARE(c.Compteur(), 21);
    QCOMPARE(c.Mode(), 0);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Simulation feux de signalisation (Vorpel78)"));
    QVERIFY(!m_form->windowIcon().isNull());
    // The window's own 32 pixels first, then every size the desktop's icons come in.
    QList<QSize> iconSizes = m_form->windowIcon().availableSizes();
    QCOMPARE(iconSizes.value(0), QSize(32, 32));
    // std::unique drops only neighbours that are equal, so the sizes are sorted first; the
    // window's own 32 pixels and the desktop's 32 then count once.
    std::sort(iconSizes.begin(), iconSizes.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    iconSizes.erase(std::unique(iconSizes.begin(), iconSizes.end()), iconSizes.end());
    QCOMPARE(iconSizes,
             (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    QCOMPARE(m_form->geometry(), QRect(4, 37, 646, 393));
    auto* timer = item<QTimer>("Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Qt's default coarse timer may be off by up to 5 percent, which on a one-second beat would be
    // 50 ms.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!item("DegagementDroit")->isVisible());
    QVERIFY(!item("DegagementGauche")->isVisible());
    // QApplication::focusWidget() gives a widget only while one of the program's windows is
    // active, so the focus can't be checked sooner.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), item("Valeur(0)"));
}

// The row's tag is the name of the widget under test, which geometry() reads back, and the
// rectangle is relative to the named container. Tags must therefore stay exact object names.
void Form1Test::geometry_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("rect");

    const auto row = [](const char* name, const char* container, QRect rect) {
        QTest::newRow(name) << QString::fromUtf8(container) << rect;
    };
    row("Feux(0)", "Form1", {368, 232, 20, 73});
    row("Feux(1)", "Form1", {147, 72, 17, 73});
    row("Feux(2)", "Form1", {368, 120, 53, 25});
    row("Feux(3)", "Form1", {112, 225, 53, 25});
    row("Feux(4)", "Form1", {266, 232, 17, 57});
    row("Feux(5)", "Form1", {248, 80, 17, 57});
    row("Rouge(0)", "Feux(0)", {0, 7, 17, 17});
    row("Jaune(0)", "Feux(0)", {0, 23, 17, 17});
    row("Vert(0)", "Feux(0)", {0, 40, 17, 17});
    row("DegagementDroit", "Feux(0)", {2, 56, 16, 16});
    row("DegagementGauche", "Feux(1)", {0, 7, 16, 16});
    row("Vert(10)", "Feux(1)", {0, 22, 17, 17});
    row("Jaune(10)", "Feux(1)", {0, 38, 17, 17});
    row("Rouge(10)", "Feux(1)", {0, 54, 17, 17});
    row("Rouge(20)", "Feux(2)", {0, 7, 17, 17});
    row("Jaune(20)", "Feux(2)", {17, 7, 17, 17});
    row("Vert(20)", "Feux(2)", {33, 7, 17, 17});
    row("Vert(30)", "Feux(3)", {0, 7, 17, 17});
    row("Jaune(30)", "Feux(3)", {17, 7, 17, 17});
    row("Rouge(30)", "Feux(3)", {33, 7, 17, 17});
    row("Rouge(40)", "Feux(4)", {0, 7, 17, 17});
    row("Jaune(40)", "Feux(4)", {0, 23, 17, 17});
    row("Vert(40)", "Feux(4)", {0, 40, 17, 17});
    row("Vert(50)", "Feux(5)", {0, 7, 17, 17});
    row("Jaune(50)", "Feux(5)", {0, 24, 17, 17});
    row("Rouge(50)", "Feux(5)", {0, 40, 17, 17});
    row("Shape1(0)", "Form1", {352, 216, 177, 9});
    row("Shape1(1)", "Form1", {0, 216, 177, 9});
    row("Shape1(2)", "Form1", {352, 152, 177, 9});
    row("Shape1(3)", "Form1", {0, 152, 177, 9});
    row("Shape1(4)", "Form1", {168, 216, 9, 177});
    row("Shape1(5)", "Form1", {352, 216, 9, 177});
    // Starts 16 pixels above the window, so of its 177 rows only the lower 161 can be seen.
    row("Shape1(6)", "Form1", {352, -16, 9, 177});
    row("Shape1(7)", "Form1", {168, -16, 9, 177});
    row("Shape1(8)", "Form1", {264, 224, 3, 177});
    row("Shape1(9)", "Form1", {264, -24, 3, 177});
    row("FlecheJaune", "Form1", {237, 157, 70, 74});
    row("Label1(0)", "Form1", {256, 360, 25, 37});
    row("Label1(1)", "Form1", {464, 168, 25, 37});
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

// Measures a widget in the coordinates of its frame, then enlarges the window and measures again,
// which would reveal a layout that stretches or moves things.
void Form1Test::geometry() {
    QFETCH(QString, container);
    QFETCH(QRect, rect);
    QWidget* widget = item(QTest::currentDataTag());
    // "Form1" stands for the window itself, which item() can't return because it looks only among
    // the window's descendants.
    QWidget* frame =
        container == QLatin1String("Form1") ? m_form.get() : item(qPrintable(container));
    // mapTo is valid only towards an ancestor, so this has to be settled before the positions are
    // compared.
    QVERIFY(frame->isAncestorOf(widget));
    QCOMPARE(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()), rect);

    // Nothing moves when the window is resized.
    m_form->resize(900, 600);
    QCOMPARE(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()), rect);
}

// One widget fills several rows, so the tag joins the widget and property names while the separate
// columns carry the values that the test uses.
void Form1Test::properties_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    const auto row = [](const char* name, const char* property, const QVariant& value) {
        QTest::addRow("%s %s", name, property)
            << QString::fromUtf8(name) << QByteArray(property) << value;
    };
    // Alignments are wrapped as Qt::Alignment, the type of the widgets' property, so that they
    // compare as flags and not as plain numbers.
    const QVariant right = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant left = QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    row("Tempo", "title", QStringLiteral("Tempo (seconde)"));
    const std::array<const char*, 4> captions = {"Vert voie A", "Jaune", "Vert voie B",
                                                 "Vert voie G"};
    const std::array<const char*, 5> defaults = {"25", "6", "20", "10", "1"};
    const std::array<const char*, 5> tips = {
        "Durée du vert voie A", "Durée du jaune", "Durée du vert voie B",
        "Durée du vert dégagement gauche", "Durée du vert dégagement gauche"};
    // 32767 is the maximum length a QLineEdit has by default, so only the first field has a limit
    // of its own. pasteIsNotFiltered shows that limit at work.
    const std::array<int, 5> limits = {4, 32767, 32767, 32767, 32767};
    for (std::size_t i = 0; i < 5; ++i) {
        const QByteArray field = QStringLiteral("Valeur(%1)").arg(i).toUtf8();
        row(field, "text", QString::fromUtf8(defaults[i]));
        row(field, "toolTip", QString::fromUtf8(tips[i]));
        row(field, "maxLength", limits[i]);
        row(field, "enabled", true);
        row(field, "alignment", left);
        // The fifth field holds a default text like the others but is hidden, and it has no
        // caption box, which is why the caption rows stop at i = 3.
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
    // With both off, Return in a field can't set off a button through Qt's default-button
    // handling.
    for (const char* button : {"Go(0)", "Go(1)", "Arret"}) {
        row(button, "default", false);
        row(button, "autoDefault", false);
    }
    row("Label1(0)", "text", QStringLiteral("A"));
    row("Label1(1)", "text", QStringLiteral("B"));
    row("Label1(0)", "alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)));
    row("Feux(0)", "frameShape", QVariant::fromValue(QFrame::Box));
    for (const char* unfocusable : {"Feux(0)", "Tempo", "Label1(0)", "FlecheJaune", "Shape1(0)"}) {
        row(unfocusable, "focusPolicy", QVariant::fromValue(Qt::NoFocus));
    }
}

// Goes through Qt's property system, so one function serves widgets and properties of quite
// different types.
void Form1Test::properties() {
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    const QVariant actual = item(qPrintable(name))->property(property.constData());
    // An unknown property name gives an invalid QVariant, so a misspelt row fails here with the
    // name in the message.
    QVERIFY2(actual.isValid(), property.constData());
    // The type a property reports can differ from that of the expected value, for example with
    // enums. The actual value is then converted to the expected type, because variants of
    // different types may not compare equal.
    if (value.metaType() != actual.metaType() && actual.canConvert(value.metaType())) {
        QVariant converted = actual;
        QVERIFY(converted.convert(value.metaType()));
        QCOMPARE(converted, value);
    } else {
        QCOMPARE(actual, value);
    }
}

// Reads the order from back to front: the last name in the list is the item drawn on top.
void Form1Test::surfaceOrder() {
    const auto names = [](const Surface& surface) {
        QStringList list;
        for (const QWidget* w : surface.drawingOrder()) {
            list << w->objectName();
        }
        return list;
    };
    QStringList markings;
    for (int i = 0; i < 10; ++i) {
        markings << QStringLiteral("Shape1(%1)").arg(i);
    }
    const QStringList above = {"Label1(0)", "Label1(1)", "FlecheJaune"};

    // As laid out the markings lie below; the load step raised them one by one.
    Surface fresh(nullptr);
    QCOMPARE(names(fresh), markings + above);
    // Raising the ten markings in turn puts them over the letters and the arrow but keeps their
    // own order, so the two groups simply change places.
    QCOMPARE(names(*m_form->view()->surface()), above + markings);

    // Raising is a real change of order, not a fixed paint order.
    fresh.bringToFront(fresh.marking(3));
    QCOMPARE(names(fresh).last(), QStringLiteral("Shape1(3)"));
}

// Samples single pixels where items overlap, so a wrong stacking order or a missing outline shows
// even if the layout is right. The coordinates come from the rectangles in geometry_data.
void Form1Test::rendering() {
    QImage image = m_form->grab().toImage();
    // Run also with QT_SCALE_FACTOR=2, where every window pixel is 2 × 2 device pixels.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    // Settled first, because pixel() uses this ratio to turn window coordinates into device
    // pixels.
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
    // The middle column and the top row of Rouge(20), where the circle touches the edge of its
    // square.
    QCOMPARE(pixel(image, {368 + 8, 120 + 7}).rgb(), qRgb(0, 0, 0));

    // The countdown goes from 21 to 20 and reaches the first threshold: two heads turn green and
    // the other four red.
    m_form->tick();
    image = m_form->grab().toImage();
    checkLamps(image, "..V ..V R.. R.. R.. R..");
}

// Unlit lamps are drawn in the palette's button colour and must follow a change of it, while lit
// lamps and the grey ground keep their own fixed colours.
void Form1Test::paletteChangeRecoloursOnlyDarkLamps() {
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x33, 0x66, 0x99));
    QApplication::setPalette(changed);
    // Qt passes the new palette on to the widgets through events, so the grab has to wait until a
    // lamp has it.
    QTRY_COMPARE(m_form->findChild<LampWidget*>("Rouge(0)")->palette().color(QPalette::Button),
                 changed.color(QPalette::Button));
    const QImage image = m_form->grab().toImage();
    // The palette belongs to the application, not to the form, so cleanup doesn't restore it. It
    // is put back before the pixel checks because a failing QCOMPARE returns at once and would
    // leave the changed one to later tests.
    QApplication::setPalette(original);

    const QRgb face = qRgb(0x33, 0x66, 0x99);
    QCOMPARE(pixel(image, {376, 247}).rgb(), face);   // Rouge(0), dark
    QCOMPARE(pixel(image, {393, 135}).rgb(), Yellow); // Jaune(20), lit
    QCOMPARE(pixel(image, {375, 295}).rgb(), face);   // Feux(0), where its hidden arrow is
    QCOMPARE(pixel(image, {50, 50}).rgb(), qRgb(224, 224, 224));
}

// A row sends one key with an explicit text. The results show that ASCII digits, Backspace, Delete
// and keys without text such as the arrows pass, while other characters and the Ctrl shortcuts
// beep and change nothing.
void Form1Test::keyFilter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");

    // Valeur(1) holds "6"; each key is typed with the cursor at the given place.
    const auto row = [](const char* tag, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        const QString& text, int cursor, const char* result, int beeps) {
        QTest::newRow(tag) << int(key) << int(modifiers) << text << cursor
                           << QString::fromUtf8(result) << beeps;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    row("digit", Qt::Key_5, none, "5", 1, "65", 0);
    row("digit before", Qt::Key_0, none, "0", 0, "06", 0);
    row("keypad digit", Qt::Key_7, Qt::KeypadModifier, "7", 1, "67", 0);
    row("letter", Qt::Key_A, none, "a", 1, "6", 1);
    row("space", Qt::Key_Space, none, " ", 1, "6", 1);
    row("minus", Qt::Key_Minus, none, "-", 1, "6", 1);
    row("point", Qt::Key_Period, none, ".", 1, "6", 1);
    row("comma", Qt::Key_Comma, none, ",", 1, "6", 1);
    row("accented", Qt::Key_Eacute, none, "é", 1, "6", 1);
    // This character counts as a digit in Unicode, so a filter built on QChar::isDigit would let
    // it in; only 0 to 9 are wanted.
    row("other script digit", Qt::Key_unknown, none, "١", 1, "6", 1);
    row("backspace", Qt::Key_Backspace, none, "\b", 1, "", 0);
    row("delete", Qt::Key_Delete, none, "\x7f", 0, "", 0);
    row("left", Qt::Key_Left, none, "", 1, "6", 0);
    row("home", Qt::Key_Home, none, "", 1, "6", 0);
    row("end", Qt::Key_End, none, "", 0, "6", 0);
    row("enter", Qt::Key_Return, none, "\r", 1, "6", 1);
    row("keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 1, "6", 1);
    row("escape", Qt::Key_Escape, none, "\x1b", 1, "6", 1);
    row("ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01", 1, "6", 1);
    // Sent with an empty text as well, since a filter that looked only at the text would take it
    // for a harmless key like an arrow and let the shortcut act.
    row("ctrl+a without text", Qt::Key_A, Qt::ControlModifier, "", 1, "6", 1);
    row("ctrl+c", Qt::Key_C, Qt::ControlModifier, "\x03", 1, "6", 1);
    row("ctrl+x", Qt::Key_X, Qt::ControlModifier, "\x18", 1, "6", 1);
    row("ctrl+z", Qt::Key_Z, Qt::ControlModifier, "\x1a", 1, "6", 1);
    row("ctrl+v", Qt::Key_V, Qt::ControlModifier, "\x16", 1, "6", 1);
    row("ctrl+v without text", Qt::Key_V, Qt::ControlModifier, "", 1, "6", 1);
}

void Form1Test::keyFilter() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, result);
    QFETCH(int, beeps);

    // Gives the paste rows something to insert: if Ctrl+V got through, "99" would appear in the
    // field.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    auto* field = item<QLineEdit>("Valeur(1)");
    field->setFocus();
    // Setting the cursor also clears a selection, so a digit is inserted beside the "6" and
    // doesn't replace it.
    field->setCursorPosition(cursor);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), result);
    // Shows that Ctrl+A was stopped: the text alone would look the same with everything selected.
    QCOMPARE(field->selectedText(), QString());
    QCOMPARE(m_beeps, beeps);
    // The same filter serves every field.
    auto* other = item<QLineEdit>("Valeur(3)");
    other->setCursorPosition(0);
    QTest::sendKeyEvent(QTest::Click, other, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    // The counter isn't reset between the two fields, so a refused key brings it to 2 and an
    // accepted one leaves it at 0. Only the beeps are compared here, not the second field's text.
    QCOMPARE(m_beeps, 2 * beeps);
}

// Input methods deliver text without key events, so they need a check of their own. Field and
// counter carry over from one round to the next: "é" is refused with one beep, then "4" is added
// to "20" and the total stays at 1.
void Form1Test::inputMethodIsFiltered() {
    auto* field = item<QLineEdit>("Valeur(2)");
    field->setFocus();
    for (const auto& [commit, result, beeps] :
         {std::tuple{QStringLiteral("é"), QStringLiteral("20"), 1},
          std::tuple{QStringLiteral("4"), QStringLiteral("204"), 1}}) {
        QInputMethodEvent event;
        event.setCommitString(commit);
        QApplication::sendEvent(field, &event);
        QCOMPARE(field->text(), result);
        QCOMPARE(m_beeps, beeps);
    }
}

// Text pasted without a key press reaches the field as it is and without a beep, so the fields can
// hold text that isn't a number.
void Form1Test::pasteIsNotFiltered() {
    auto* field = item<QLineEdit>("Valeur(1)");
    QApplication::clipboard()->setText(QStringLiteral("2.5 x"));
    field->selectAll();
    field->paste(); // what the context menu's "Paste" does
    QCOMPARE(field->text(), QStringLiteral("2.5 x"));
    QCOMPARE(m_beeps, 0);

    auto* limited = item<QLineEdit>("Valeur(0)");
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    limited->selectAll();
    limited->paste();
    // Only the field's length limit of 4 applies, which cuts "123456" down to its first four
    // characters.
    QCOMPARE(limited->text(), QStringLiteral("1234"));
}

// Return and Escape are swallowed with a beep each, hence 2. Had the 30 been applied, the cycle
// would be 30 + 20 + 10 + 3 × 6 = 78 and no longer 73.
void Form1Test::enterDoesNotApply() {
    auto* field = item<QLineEdit>("Valeur(0)");
    type(field, QStringLiteral("30"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(m_form->carrefour().Seuils()[0], 73);
    QCOMPARE(field->text(), QStringLiteral("30"));
    QCOMPARE(m_beeps, 2);
}

// Follows the whole ring once from Valeur(0) back to itself, then one step backwards. The order
// isn't that of the layout: Arret comes before Go(0), and Valeur(3) after it.
void Form1Test::tabCycle() {
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), item("Valeur(0)"));
    const QStringList expected = {"Valeur(1)", "Valeur(2)", "Arret", "Go(0)",
                                  "Valeur(3)", "Vorpel",    "Go(1)", "Valeur(0)"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // The key has to go to whichever widget has the focus at that moment, so it is asked for
        // again in every round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), item("Go(1)"));
    QCOMPARE(m_beeps, 0);
}

// Edited texts count only from the click on, which also restarts the countdown at 21 and the lamps
// at the opening yellow.
void Form1Test::appliquerAppliesEditedTexts() {
    type(item<QLineEdit>("Valeur(0)"), QStringLiteral("30"));
    type(item<QLineEdit>("Valeur(3)"), QStringLiteral("5"));
    for (int i = 0; i < 10; ++i) {
        m_form->tick();
    }
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    const Carrefour& c = m_form->carrefour();
    // Five seconds move from one green to the other, so the total stays 30 + 20 + 5 + 3 × 6 = 73
    // and only the two middle sums drop by 5, from 42 to 37 and from 36 to 31.
    QCOMPARE(c.Seuils(), (std::array<std::int16_t, 6>{73, 67, 37, 31, 26, 20}));
    QCOMPARE(c.Compteur(), 21);
    QCOMPARE(item<QLineEdit>("Valeur(0)")->text(), QStringLiteral("30"));
    checkLamps(m_form->grab().toImage(), "... ... .J. .J. .J. .J.");
}

// The click changes the mode but leaves the fields alone; the ticks that follow light the yellow
// of all six heads, then put them out again.
void Form1Test::panneFlashes() {
    QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
    QCOMPARE(m_form->carrefour().Mode(), 1);
    QCOMPARE(item<QLineEdit>("Valeur(0)")->text(), QStringLiteral("25"));
    m_form->tick();
    checkLamps(m_form->grab().toImage(), ".J. .J. .J. .J. .J. .J.");
    m_form->tick();
    checkLamps(m_form->grab().toImage(), "... ... ... ... ... ...");
}

// Takes a snapshot before the refused click and compares it afterwards, then ticks on and
// dismisses the box to see where the focus goes.
void Form1Test::refusedApplyShowsMessageAndChangesNothing() {
    for (int i = 0; i < 3; ++i) {
        m_form->tick();
    }
    const Carrefour& c = m_form->carrefour();
    // auto without a reference makes a copy, so these values stay put while c goes on reflecting
    // the running form.
    const auto seuils = c.Seuils();
    const auto compteur = c.Compteur();
    auto* yellow = item<QLineEdit>("Valeur(1)");
    applyTooLongYellow();
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    // The figures are grouped with a narrow no-break space and the units and quotes set off with a
    // no-break space, so the literal must use the same characters to match.
    QCOMPARE(box->text(), QStringLiteral("La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: "
                                         "«\u00A0Jaune\u00A0» ne peut pas dépasser "
                                         "10\u202F904\u00A0s avec les autres durées saisies."));
    QCOMPARE(c.Seuils(), seuils);
    QCOMPARE(c.Compteur(), compteur);
    QCOMPARE(yellow->text(), QStringLiteral("10905"));
    // After the earlier ticks the first pair is green; a restart would have brought back the
    // opening yellows.
    checkLamps(m_form->grab().toImage(), "..V ..V R.. R.. R.. R..");

    // The cycle goes on while the message is open.
    QVERIFY(item<QTimer>("Timer1")->isActive());
    m_form->tick();
    QCOMPARE(c.Compteur(), compteur - 1);

    box->accept();
    // The focus moves through the event loop after the box closes, so it is awaited before the
    // selection is read.
    QTRY_COMPARE(QApplication::focusWidget(), yellow);
    QCOMPARE(yellow->selectedText(), QStringLiteral("10905"));
}

// Compares the painted region with the rectangles of the lamps that change, so a repaint of a
// whole head or of the window fails the test just as a missing lamp does.
void Form1Test::tickRepaintsOnlyWhatItWrote() {
    // Records the regions the window paints, in window coordinates.
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                auto* widget = static_cast<QWidget*>(watched);
                painted += static_cast<QPaintEvent*>(event)->region().translated(
                    widget->mapTo(widget->window(), QPoint(0, 0)));
            }
            // Returning false lets the event go on to the widget, which still paints as usual.
            return false;
        }
    } spy;
    // Lets the painting that follows showing the window finish first, so the spy doesn't record
    // it.
    QTest::qWait(50);
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        w->installEventFilter(&spy);
    }
    // findChildren doesn't include the form itself, so it needs a filter of its own.
    m_form->installEventFilter(&spy);

    m_form->tick(); // the first pair turns green, the others red
    QRegion expected;
    // Heads 0 and 1 were dark and gain only their green; heads 2 to 5 go from yellow to red, which
    // changes two lamps each. That makes 2 + 4 × 2 = 10.
    for (const char* changed : {"Vert(0)", "Vert(10)", "Rouge(20)", "Jaune(20)", "Rouge(30)",
                                "Jaune(30)", "Rouge(40)", "Jaune(40)", "Rouge(50)", "Jaune(50)"}) {
        QWidget* lamp = item(changed);
        expected += QRect(lamp->mapTo(m_form.get(), QPoint(0, 0)), lamp->size());
    }
    QTRY_COMPARE(spy.painted, expected);
    // QTRY_COMPARE stops at the first match, so a further wait is needed to catch a repaint that
    // comes late.
    QTest::qWait(50);
    QCOMPARE(spy.painted, expected);

    // A tick that writes no lamp paints nothing.
    spy.painted = QRegion();
    m_form->tick();
    QTest::qWait(50);
    QCOMPARE(spy.painted, QRegion());
}

// Follows one form through its phases and reads what assistive technology would be told: names,
// lamp descriptions, hidden states and the tree of children.
void Form1Test::accessibility() {
    const auto text = [](QWidget* widget, QAccessible::Text kind) {
        return QAccessible::queryAccessibleInterface(widget)->text(kind);
    };
    // Builds the list afresh at each call, so the same helper shows the state before and after a
    // tick.
    const auto descriptions = [&] {
        QStringList list;
        for (int h = 0; h < 6; ++h) {
            list << text(item(qPrintable(QStringLiteral("Feux(%1)").arg(h))),
                         QAccessible::Description);
        }
        return list;
    };
    QCOMPARE(text(item("Feux(3)"), QAccessible::Name), QStringLiteral("Feu 3"));
    QCOMPARE(descriptions(),
             (QStringList{"Feu 0\u00A0: éteint", "Feu 1\u00A0: éteint", "Feu 2\u00A0: jaune",
                          "Feu 3\u00A0: jaune", "Feu 4\u00A0: jaune", "Feu 5\u00A0: jaune"}));
    m_form->tick();
    QCOMPARE(descriptions(),
             (QStringList{"Feu 0\u00A0: vert", "Feu 1\u00A0: vert", "Feu 2\u00A0: rouge",
                          "Feu 3\u00A0: rouge", "Feu 4\u00A0: rouge", "Feu 5\u00A0: rouge"}));

    // The arrows show after tick 60 (the countdown 35, during the left-turn green).
    QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(item("DegagementDroit"));
    QCOMPARE(arrow->text(QAccessible::Name), QStringLiteral("Flèche de dégagement vers la droite"));
    QVERIFY(arrow->state().invisible);
    // Starts at 2 because one tick has already been made above, which brings the total to 60.
    for (int t = 2; t <= 60; ++t) {
        m_form->tick();
    }
    QVERIFY(!arrow->state().invisible);
    QCOMPARE(descriptions().mid(0, 2),
             (QStringList{"Feu 0\u00A0: rouge, flèche de dégagement allumée",
                          "Feu 1\u00A0: rouge, flèche de dégagement allumée"}));
    // A single further tick hides the arrow while the head stays red, and the description must
    // drop the arrow with it.
    m_form->tick();
    QVERIFY(arrow->state().invisible);
    QCOMPARE(descriptions()[0], QStringLiteral("Feu 0\u00A0: rouge"));

    // A head with two lamps lit: "Vert voie A" of 0 keeps its green under red.
    type(item<QLineEdit>("Valeur(0)"), QStringLiteral("0"));
    // Accepting the new values restarts the countdown at 21, so the 33 ticks are counted from here
    // and not from the 61 before.
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    for (int t = 1; t <= 33; ++t) {
        m_form->tick();
    }
    QCOMPARE(descriptions()[2], QStringLiteral("Feu 2\u00A0: rouge et vert"));

    for (int i = 0; i < 4; ++i) {
        // Compared with the caption box and not with a fixed text, so that field and caption can't
        // drift apart.
        QCOMPARE(text(item(qPrintable(QStringLiteral("Valeur(%1)").arg(i))), QAccessible::Name),
                 item<QLineEdit>(qPrintable(QStringLiteral("Texte(%1)").arg(i)))->text());
    }
    QCOMPARE(text(item("Valeur(1)"), QAccessible::Name), QStringLiteral("Jaune"));
    QCOMPARE(text(item("Vorpel"), QAccessible::Name), QStringLiteral("Emblème"));

    // Each caption box by its own caption, not by the panel's.
    for (int i = 0; i < 4; ++i) {
        auto* caption = item<QLineEdit>(qPrintable(QStringLiteral("Texte(%1)").arg(i)));
        QCOMPARE(text(caption, QAccessible::Name), caption->text());
    }
    QCOMPARE(text(item("FlecheJaune"), QAccessible::Name),
             QStringLiteral("Flèches de tourne-à-gauche du carrefour"));

    // The surface offers its named items only, not the ten road markings.
    QAccessibleInterface* surface =
        QAccessible::queryAccessibleInterface(m_form->view()->surface());
    QStringList offered;
    for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* child = surface->child(i);
        // The two directions must agree: asking for child i and then for that child's index has to
        // give i again, and the child's parent has to be the surface. Otherwise a screen reader
        // could lose its place.
        QCOMPARE(surface->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), m_form->view()->surface());
        offered << child->text(QAccessible::Name);
    }
    QCOMPARE(offered, (QStringList{"A", "B", "Flèches de tourne-à-gauche du carrefour"}));
    // -1 is the answer for an object that isn't among the children offered, although the marking
    // is a child widget of the window.
    QCOMPARE(surface->indexOfChild(QAccessible::queryAccessibleInterface(item("Shape1(0)"))), -1);

    // A head offers its arrow, not its lamps, which its description reads.
    QAccessibleInterface* head = QAccessible::queryAccessibleInterface(item("Feux(0)"));
    QCOMPARE(head->childCount(), 1);
    QCOMPARE(head->child(0)->object(), item("DegagementDroit"));
    // Feux(2) has no arrow, so with its lamps left out nothing remains.
    QCOMPARE(QAccessible::queryAccessibleInterface(item("Feux(2)"))->childCount(), 0);
}

// The click is queued with a zero timer and so runs inside exec, where it can end the loop. If it
// didn't, exec wouldn't return and the test would hang until Qt Test's own time limit.
void Form1Test::arretEndsTheProgram() {
    auto* timer = item<QTimer>("Timer1");
    QTimer::singleShot(0, this,
                       [this] { QTest::mouseClick(item<QPushButton>("Arret"), Qt::LeftButton); });
    QCOMPARE(QApplication::exec(), 0);
    // The timer belongs to the form, which lives until cleanup, so the pointer is still valid
    // after the loop has ended.
    QVERIFY(!timer->isActive());
    QVERIFY(!m_form->isVisible());
}

void Form1Test::closingEndsTheProgram() {
    auto* timer = item<QTimer>("Timer1");
    // With the form as its context object, the call is dropped should the form be destroyed first.
    QTimer::singleShot(0, m_form.get(), &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timer->isActive());
    QVERIFY(!m_form->isVisible());
}

// Corrects the value while the message is open and applies again, which must take the message away
// without anyone dismissing it.
void Form1Test::acceptedApplyClosesTheRefusal() {
    applyTooLongYellow();
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());

    // « Panne ! » mends nothing: the message stays.
    QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
    QVERIFY(box->isVisible());

    // Puts the default yellow back, so the durations add up to 73 again and the click is accepted.
    item<QLineEdit>("Valeur(1)")->setText(QStringLiteral("6"));
    auto* apply = item<QPushButton>("Go(0)");
    apply->setFocus();
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(m_form->carrefour().Seuils()[0], 73);
    QTRY_VERIFY(refusal() == nullptr);
    // The window's focus stays on the button, not on the field the message named.
    QCOMPARE(m_form->focusWidget(), apply);
}

// Works on the form while the box is open, then provokes a second refusal and checks that the same
// box is reused with a new text and a new target field.
void Form1Test::refusalBlocksNothing() {
    auto* yellow = item<QLineEdit>("Valeur(1)");
    applyTooLongYellow();
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!box->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // While it shows, the buttons, the fields and the cycle all work.
    QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
    QCOMPARE(m_form->carrefour().Mode(), 1);
    auto* greenG = item<QLineEdit>("Valeur(3)");
    type(greenG, QStringLiteral("-"));
    QCOMPARE(greenG->text(), QString());
    // Typing can't produce this text, as the line before has shown, so it is set directly.
    greenG->setText(QStringLiteral("-1"));
    m_form->tick();
    // A normal tick from 21 would give 20; the 2 comes from the flashing mode set above and shows
    // that the tick ran in it.
    QCOMPARE(m_form->carrefour().Compteur(), 2);

    // A second refusal takes the place of the first and names its own field.
    yellow->setText(QStringLiteral("6"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    QCOMPARE(m_form->findChildren<QMessageBox*>().size(), 1);
    QCOMPARE(refusal(), box);
    QCOMPARE(box->text(), QStringLiteral("La durée «\u00A0Vert voie G\u00A0» est négative\u00A0: "
                                         "saisissez une valeur de 0 à 32\u202F704\u00A0s avec "
                                         "les autres durées saisies."));
    QVERIFY(box->isVisible());

    box->accept();
    QTRY_COMPARE(QApplication::focusWidget(), greenG);
    QCOMPARE(greenG->selectedText(), QStringLiteral("-1"));
    // Waits until the form no longer has the box among its children; from then on the box pointer
    // must not be used.
    QTRY_VERIFY(refusal() == nullptr);
}

void Form1Test::endsTheProgramWhileARefusalShows_data() {
    QTest::addColumn<bool>("byArret");
    QTest::newRow("Arrêt") << true;
    QTest::newRow("closing the window") << false;
}

// Both ways out must work with a message still open: exec has to return 0, the timer must stop and
// the window must be hidden.
void Form1Test::endsTheProgramWhileARefusalShows() {
    QFETCH(bool, byArret);
    type(item<QLineEdit>("Valeur(1)"), QStringLiteral("10905"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    QTimer::singleShot(0, this, [this, byArret] {
        if (byArret) {
            QTest::mouseClick(item<QPushButton>("Arret"), Qt::LeftButton);
        } else {
            m_form->close();
        }
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!item<QTimer>("Timer1")->isActive());
    QVERIFY(!m_form->isVisible());
}

// The mode column tells whether the press happened. Appliquer leads to mode 0, which is also the
// starting mode, so its rows flash first; only then does 0 prove a press, and the Escape row stays
// at 1.
void Form1Test::returnPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("flashingFirst");
    QTest::addColumn<int>("mode");

    QTest::newRow("Return on Panne") << "Go(1)" << int(Qt::Key_Return) << 0 << false << 1;
    QTest::newRow("Enter on Panne")
        << "Go(1)" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Space on Panne") << "Go(1)" << int(Qt::Key_Space) << 0 << false << 1;
    QTest::newRow("Return on Appliquer") << "Go(0)" << int(Qt::Key_Return) << 0 << true << 0;
    QTest::newRow("Enter on Appliquer")
        << "Go(0)" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << 0;
    QTest::newRow("Escape on Appliquer") << "Go(0)" << int(Qt::Key_Escape) << 0 << true << 1;
}

void Form1Test::returnPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, flashingFirst);
    QFETCH(int, mode);

    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    if (flashingFirst) {
        QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
        // Moves the countdown on, so the 21 checked below can only come from Appliquer having
        // restarted it.
        m_form->tick();
    }
    auto* target = item<QPushButton>(qPrintable(button));
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_form->carrefour().Mode(), mode);
    if (mode == 0) {
        QCOMPARE(m_form->carrefour().Compteur(), 21);
    }
    // The same keys beep in a field but not on a button, so the filter is tied to the fields.
    QCOMPARE(m_beeps, 0);
}

void Form1Test::returnOnArretEndsTheProgram() {
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto* arret = item<QPushButton>("Arret");
    arret->setFocus(Qt::TabFocusReason);
    // The key is sent from inside exec, because the loop has to be running for the button to end
    // it.
    QTimer::singleShot(0, this, [arret] { QTest::keyClick(arret, Qt::Key_Return); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!item<QTimer>("Timer1")->isActive());
}

void Form1Test::toolkitTextsAreFrench() {
    auto* field = item<QLineEdit>("Valeur(1)");
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Removes the mnemonic mark and what follows the tab, which is the shortcut:
            // "&Copier\tCtrl+C" would become "Copier".
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
        }
    }
    QCOMPARE(texts, (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer",
                                 "Tout sélectionner"}));
    QCOMPARE(QLocale().language(), QLocale::French);

    // The catalogue does not open the fields to control characters: Ctrl+V still beeps.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("6"));
    QCOMPARE(m_beeps, 1);
}

// Measures the contrast from the rendered pixels and not from the palette, so it covers what the
// style really draws for a disabled box.
void Form1Test::captionsReadable() {
    for (int i = 0; i < 4; ++i) {
        auto* caption = item<QLineEdit>(qPrintable(QStringLiteral("Texte(%1)").arg(i)));
        QVERIFY(!caption->isEnabled());
        const QImage image = shotOf(m_form.get(), caption);
        // Inside the box's frame.
        const int inset = static_cast<int>(3 * image.devicePixelRatio());
        const QRect inside = image.rect().adjusted(inset, inset, -inset, -inset);
        const QRgb background = commonest(image.copy(inside));
        const double measured = textContrast(image, inside, background);
        QVERIFY2(measured >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                                 .arg(caption->objectName())
                                                 .arg(measured, 0, 'f', 2)
                                                 .arg(QColor(background).name())));
        // Still the disabled look: lighter than the text of an enabled field.
        const QColor text = caption->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor enabled = item<QLineEdit>("Valeur(0)")->palette().color(QPalette::Text);
        // The margin keeps the two colours visibly apart, so the captions can't meet the contrast
        // limit simply by taking the enabled text colour.
        QVERIFY(luminance(text) > luminance(enabled) + 0.05);
    }
}

void Form1Test::focusIsVisible_data() {
    QTest::addColumn<QString>("elsewhere");
    for (const char* name : {"Valeur(0)", "Valeur(1)", "Valeur(2)", "Arret", "Go(0)", "Valeur(3)",
                             "Vorpel", "Go(1)"}) {
        // Names the control that holds the focus for the first picture. It must differ from the
        // one under test, so Go(1) itself gets Valeur(0) in its place.
        QTest::newRow(name) << (QLatin1String(name) == QLatin1String("Go(1)") ? "Valeur(0)"
                                                                              : "Go(1)");
    }
}

// Takes two pictures of the same control, without and with the focus, and counts the pixels that
// differ clearly. Anything else that changed between them would be counted too.
void Form1Test::focusIsVisible() {
    QFETCH(QString, elsewhere);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // No blinking cursor in the way of the comparison.
    QApplication::setCursorFlashTime(0);
    QWidget* target = item(QTest::currentDataTag());
    item(qPrintable(elsewhere))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage before = shotOf(m_form.get(), target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    // Lets the repaints that the focus change has queued take place before the second picture.
    QCoreApplication::processEvents();
    const QImage after = shotOf(m_form.get(), target);

    // Pixels whose colour changes with a contrast of at least 3:1, enough of them to
    // run along half of each edge of the control.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (contrast(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 3.0) {
                ++changed;
            }
        }
    }
    // Scales with the control and with the device pixels: a field of 33 × 19 at ratio 1 needs (33
    // + 19) / 2 = 26 changed pixels.
    const int wanted = (before.width() + before.height()) / 2;
    QVERIFY2(changed >= wanted,
             qPrintable(QStringLiteral("%1 pixels change, %2 wanted").arg(changed).arg(wanted)));
}

// Checks a lit lamp and a dark one in the opening state, Jaune(20) and Rouge(20), so both kinds of
// fill are covered.
void Form1Test::lampOutline() {
    // Run also with QT_SCALE_FACTOR=2: the outline is one window pixel, two device pixels.
    const QColor outline = m_form->palette().color(QPalette::WindowText);
    for (const char* name : {"Jaune(20)", "Rouge(20)"}) {
        auto* lamp = item<LampWidget>(name);
        const QImage image = shotOf(m_form.get(), lamp);
        const int ratio = static_cast<int>(image.devicePixelRatio());
        const QRgb fill = resolve(lamp->colour(), lamp->palette()).rgb();
        // Inside the circle, every pixel is the outline's or the fill's: no smoothing.
        const double radius = image.width() / 2.0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Distances run from pixel centres, hence the added 0.5. A lamp of 17 pixels has a
                // radius of 8.5 and is checked out to 8, which leaves the corners, where the
                // background shows, out of it.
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
            // At ratio 1 the outline is pixel 0 and pixel 16, with fill at 1 and 15. At ratio 2
            // the lamp is 34 wide, so it is pixels 0, 1, 32 and 33, with fill at 2 and 31.
            for (int i = 0; i < ratio; ++i) {
                QCOMPARE(at(i), outline.rgb());
                QCOMPARE(at(last - i), outline.rgb());
            }
            QCOMPARE(at(ratio), fill);
            QCOMPARE(at(last - ratio), fill);
        }
    }
}

// Supplies main(), which creates the QApplication before the test object, as widgets need one. The
// moc output included below has to come after the class it describes.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
