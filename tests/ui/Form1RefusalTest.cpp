// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A refused « Appliquer »: the message, the field it names, what it leaves working,
// and how it goes away.
#include "Form1Fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace carrefour;
using namespace carrefour::test;

// Drives the window into refusing a set of durations and checks what follows: the message text,
// the untouched thresholds and countdown, the field that gets the focus, and the ways the message
// goes away. The tests share one path: too long a yellow is typed, Go(0) is clicked, and refusal()
// then finds the message box. From there they dismiss the box, correct the value, bring on a
// second refusal or stop the program. The box is not modal, so ticks and clicks can be mixed with
// these steps, and results that need the event loop are awaited with the QTRY macros.
class Form1RefusalTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void refusedApplyShowsMessageAndChangesNothing();
    void refusalBlocksNothing();
    void acceptedApplyClosesTheRefusal();
    void endsTheProgramWhileARefusalShows_data();
    void endsTheProgramWhileARefusalShows();
};

void Form1RefusalTest::refusedApplyShowsMessageAndChangesNothing() {
    // Three ticks move the countdown and the lamps off their starting state, so an unwanted
    // restart by the refused click would show.
    for (int i = 0; i < 3; ++i) {
        m_form->tick();
    }
    const Carrefour& c = m_form->carrefour();
    const auto seuils = c.Seuils();
    const auto compteur = c.Compteur();
    auto* yellow = item<QLineEdit>("Valeur(1)");
    applyTooLongYellow();
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    // The limit follows from the other durations: 25 + 20 + 10 = 55, and 55 + 3 × 10904 = 32767,
    // while 10905 would give 32770.
    QCOMPARE(box->text(), QStringLiteral("La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: "
                                         "«\u00A0Jaune\u00A0» ne peut pas dépasser "
                                         "10\u202F904\u00A0s avec les autres durées saisies."));
    QCOMPARE(c.Seuils(), seuils);
    QCOMPARE(c.Compteur(), compteur);
    QCOMPARE(yellow->text(), QStringLiteral("10905"));
    checkLamps(m_form->grab().toImage(), "..V ..V R.. R.. R.. R..");

    // The cycle goes on while the message is open.
    QVERIFY(item<QTimer>("Timer1")->isActive());
    m_form->tick();
    QCOMPARE(c.Compteur(), compteur - 1);

    // Dismissing the box hands the focus to the named field with its text selected, ready to be
    // overtyped.
    box->accept();
    QTRY_COMPARE(QApplication::focusWidget(), yellow);
    QCOMPARE(yellow->selectedText(), QStringLiteral("10905"));
}

void Form1RefusalTest::refusalBlocksNothing() {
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
    // setText goes round the key filter that has just refused the typed minus, which is how a
    // negative duration gets into the field.
    greenG->setText(QStringLiteral("-1"));
    m_form->tick();
    QCOMPARE(m_form->carrefour().Compteur(), 2);

    // A second refusal takes the place of the first and names its own field.
    yellow->setText(QStringLiteral("6"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    QCOMPARE(m_form->findChildren<QMessageBox*>().size(), 1);
    QCOMPARE(refusal(), box);
    // With a yellow of 6 the others take 25 + 20 + 3 × 6 = 63, and 32767 - 63 = 32704.
    QCOMPARE(box->text(), QStringLiteral("La durée «\u00A0Vert voie G\u00A0» est négative\u00A0: "
                                         "saisissez une valeur de 0 à 32\u202F704\u00A0s avec "
                                         "les autres durées saisies."));
    QVERIFY(box->isVisible());

    box->accept();
    QTRY_COMPARE(QApplication::focusWidget(), greenG);
    QCOMPARE(greenG->selectedText(), QStringLiteral("-1"));
    // Once this holds the form no longer has the box as a child, so the box pointer must not be
    // used again.
    QTRY_VERIFY(refusal() == nullptr);
}

void Form1RefusalTest::acceptedApplyClosesTheRefusal() {
    applyTooLongYellow();
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());

    // « Panne ! » mends nothing: the message stays.
    QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
    QVERIFY(box->isVisible());

    item<QLineEdit>("Valeur(1)")->setText(QStringLiteral("6"));
    auto* apply = item<QPushButton>("Go(0)");
    // The focus is set on the button beforehand so that the last check can tell whether closing
    // the message moved it.
    apply->setFocus();
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(m_form->carrefour().Seuils()[0], 73);
    QTRY_VERIFY(refusal() == nullptr);
    // The window's focus stays on the button, not on the field the message named.
    QCOMPARE(m_form->focusWidget(), apply);
}

void Form1RefusalTest::endsTheProgramWhileARefusalShows_data() {
    QTest::addColumn<bool>("byArret");
    QTest::newRow("Arrêt") << true;
    QTest::newRow("closing the window") << false;
}

void Form1RefusalTest::endsTheProgramWhileARefusalShows() {
    QFETCH(bool, byArret);
    type(item<QLineEdit>("Valeur(1)"), QStringLiteral("10905"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    auto* box = refusal();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    // The zero timer fires only once exec runs; a quit requested before the loop starts would have
    // no effect on it.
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

// The class is defined in a .cpp file, so the moc output has to be included below it, where the
// definition is visible.
QTEST_MAIN(Form1RefusalTest)
#include "Form1RefusalTest.moc"
