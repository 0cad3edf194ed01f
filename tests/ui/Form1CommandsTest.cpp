// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's commands: « Appliquer » with the texts as edited, « Panne ! », and the
// two ways the program ends, « Arrêt » and closing the window.
#include "Form1Fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace carrefour;
using namespace carrefour::test;

class Form1CommandsTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void appliquerAppliesEditedTexts();
    void panneFlashes();
    void arretEndsTheProgram();
    void closingEndsTheProgram();
};

void Form1CommandsTest::appliquerAppliesEditedTexts() {
    type(item<QLineEdit>("Valeur(0)"), QStringLiteral("30"));
    type(item<QLineEdit>("Valeur(3)"), QStringLiteral("5"));
    for (int i = 0; i < 10; ++i) {
        m_form->tick();
    }
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    const Carrefour& c = m_form->carrefour();
    QCOMPARE(c.Seuils(), (std::array<std::int16_t, 6>{73, 67, 37, 31, 26, 20}));
    QCOMPARE(c.Compteur(), 21);
    QCOMPARE(item<QLineEdit>("Valeur(0)")->text(), QStringLiteral("30"));
    checkLamps(m_form->grab().toImage(), "... ... .J. .J. .J. .J.");
}

void Form1CommandsTest::panneFlashes() {
    QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
    QCOMPARE(m_form->carrefour().Mode(), 1);
    QCOMPARE(item<QLineEdit>("Valeur(0)")->text(), QStringLiteral("25"));
    m_form->tick();
    checkLamps(m_form->grab().toImage(), ".J. .J. .J. .J. .J. .J.");
    m_form->tick();
    checkLamps(m_form->grab().toImage(), "... ... ... ... ... ...");
}

void Form1CommandsTest::arretEndsTheProgram() {
    auto* timer = item<QTimer>("Timer1");
    QTimer::singleShot(0, this,
                       [this] { QTest::mouseClick(item<QPushButton>("Arret"), Qt::LeftButton); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timer->isActive());
    QVERIFY(!m_form->isVisible());
}

void Form1CommandsTest::closingEndsTheProgram() {
    auto* timer = item<QTimer>("Timer1");
    QTimer::singleShot(0, m_form.get(), &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timer->isActive());
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(Form1CommandsTest)
#include "Form1CommandsTest.moc"
