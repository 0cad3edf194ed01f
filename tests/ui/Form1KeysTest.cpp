// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The keyboard: the key filter of the duration fields, input methods and pasting,
// the keys that press a button, and the tab order.
#include "Form1Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tuple>

using namespace carrefour;
using namespace carrefour::test;

class Form1KeysTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void keyFilter_data();
    void keyFilter();
    void inputMethodIsFiltered();
    void pasteIsNotFiltered();
    void enterDoesNotApply();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnOnArretEndsTheProgram();
    void tabCycle();
};

void Form1KeysTest::keyFilter_data() {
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
    row("ctrl+a without text", Qt::Key_A, Qt::ControlModifier, "", 1, "6", 1);
    row("ctrl+c", Qt::Key_C, Qt::ControlModifier, "\x03", 1, "6", 1);
    row("ctrl+x", Qt::Key_X, Qt::ControlModifier, "\x18", 1, "6", 1);
    row("ctrl+z", Qt::Key_Z, Qt::ControlModifier, "\x1a", 1, "6", 1);
    row("ctrl+v", Qt::Key_V, Qt::ControlModifier, "\x16", 1, "6", 1);
    row("ctrl+v without text", Qt::Key_V, Qt::ControlModifier, "", 1, "6", 1);
}

void Form1KeysTest::keyFilter() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, result);
    QFETCH(int, beeps);

    QApplication::clipboard()->setText(QStringLiteral("99"));
    auto* field = item<QLineEdit>("Valeur(1)");
    field->setFocus();
    field->setCursorPosition(cursor);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), result);
    QCOMPARE(field->selectedText(), QString());
    QCOMPARE(m_beeps, beeps);
    // The same filter serves every field.
    auto* other = item<QLineEdit>("Valeur(3)");
    other->setCursorPosition(0);
    QTest::sendKeyEvent(QTest::Click, other, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_beeps, 2 * beeps);
}

void Form1KeysTest::inputMethodIsFiltered() {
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

void Form1KeysTest::pasteIsNotFiltered() {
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
    QCOMPARE(limited->text(), QStringLiteral("1234"));
}

void Form1KeysTest::enterDoesNotApply() {
    auto* field = item<QLineEdit>("Valeur(0)");
    type(field, QStringLiteral("30"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(m_form->carrefour().Seuils()[0], 73);
    QCOMPARE(field->text(), QStringLiteral("30"));
    QCOMPARE(m_beeps, 2);
}

void Form1KeysTest::returnPressesTheFocusedButton_data() {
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

void Form1KeysTest::returnPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, flashingFirst);
    QFETCH(int, mode);

    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    if (flashingFirst) {
        QTest::mouseClick(item<QPushButton>("Go(1)"), Qt::LeftButton);
        m_form->tick();
    }
    auto* target = item<QPushButton>(qPrintable(button));
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_form->carrefour().Mode(), mode);
    if (mode == 0) {
        QCOMPARE(m_form->carrefour().Compteur(), 21);
    }
    QCOMPARE(m_beeps, 0);
}

void Form1KeysTest::returnOnArretEndsTheProgram() {
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto* arret = item<QPushButton>("Arret");
    arret->setFocus(Qt::TabFocusReason);
    QTimer::singleShot(0, this, [arret] { QTest::keyClick(arret, Qt::Key_Return); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!item<QTimer>("Timer1")->isActive());
}

void Form1KeysTest::tabCycle() {
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), item("Valeur(0)"));
    const QStringList expected = {"Valeur(1)", "Valeur(2)", "Arret", "Go(0)",
                                  "Valeur(3)", "Vorpel",    "Go(1)", "Valeur(0)"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), item("Go(1)"));
    QCOMPARE(m_beeps, 0);
}

QTEST_MAIN(Form1KeysTest)
#include "Form1KeysTest.moc"
