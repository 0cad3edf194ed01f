// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window tests' fixture: the window, the points file and the lamp check.
#include "Form1Fixture.h"

#include "TranslationFr.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <array>

namespace carrefour::test {

QColor pixel(const QImage& image, QPoint at) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(at.x() * ratio + ratio / 2),
                            static_cast<int>(at.y() * ratio + ratio / 2));
}

QImage shotOf(QWidget* window, QWidget* widget) {
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect rect(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
    return image.copy(rect);
}

void Form1Fixture::initTestCase() {
    // As the program does, whatever the test's own locale.
    QVERIFY(installFrench(*QCoreApplication::instance()));

    QFile file(QStringLiteral(CARREFOUR_WINDOW_POINTS));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), CARREFOUR_WINDOW_POINTS);
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("lamp")) {
            QCOMPARE(words.size(), 5);
            bool ok = false;
            const QRgb lit = words[4].toUInt(&ok, 16);
            QVERIFY(ok);
            m_lamps.push_back({words[1], {words[2].toInt(), words[3].toInt()}, lit | 0xFF000000});
        }
    }
    QCOMPARE(m_lamps.size(), std::size_t{18});
}

void Form1Fixture::init() {
    m_beeps = 0;
    m_form = std::make_unique<Form1>([this] { ++m_beeps; });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void Form1Fixture::cleanup() {
    m_form.reset();
}

QRgb Form1Fixture::buttonFace() const {
    return m_form->palette().color(QPalette::Button).rgb();
}

QPoint Form1Fixture::lampCentre(const QString& name) const {
    for (const LampPoint& lamp : m_lamps) {
        if (lamp.name == name) {
            return lamp.centre;
        }
    }
    qFatal("no lamp %s in the points file", qPrintable(name));
}

void Form1Fixture::checkLamps(const QImage& image, const char* heads) const {
    for (std::size_t i = 0; i < m_lamps.size(); ++i) {
        const bool lit = heads[i / 3 * 4 + i % 3] != '.';
        const QRgb want = lit ? m_lamps[i].lit : buttonFace();
        const QRgb got = pixel(image, m_lamps[i].centre).rgb();
        if (got != want) {
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3 (%4)")
                                 .arg(m_lamps[i].name, QColor(got).name(), QColor(want).name(),
                                      QString::fromUtf8(heads))));
        }
    }
}

void Form1Fixture::type(QLineEdit* field, const QString& text) const {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void Form1Fixture::applyTooLongYellow() const {
    type(item<QLineEdit>("Valeur(1)"), QStringLiteral("10905"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
}

QMessageBox* Form1Fixture::refusal() const {
    return m_form->findChild<QMessageBox*>(QStringLiteral("Refus"));
}

} // namespace carrefour::test
