// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The beep as a user hears it on Wayland: the window and its bell built as the program builds
// them, keys typed into « Vert voie A », and the sound measured where ALSA wrote it. Run by
// wayland_bell_test.sh, which starts the compositor and routes ALSA's default device to the
// file named by CARREFOUR_SOUND_FILE.
#include "Bell.h"

#include "Form1.h"
#include "TimingPanel.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace carrefour;

class BellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keys_data();
    void keys();

private:
    qint64 written() const { return QFileInfo(m_soundFile).size(); }
    // Waits for the sound device to fall quiet: the file no longer grows.
    qint64 settled() const;

    QString m_soundFile;
    std::unique_ptr<Bell> m_bell;
    std::unique_ptr<Form1> m_form;
};

void BellTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    m_soundFile = qEnvironmentVariable("CARREFOUR_SOUND_FILE");
    QVERIFY(!m_soundFile.isEmpty());
    m_bell = std::make_unique<Bell>();
    m_form = std::make_unique<Form1>([this] { m_bell->ring(); });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

qint64 BellTest::settled() const {
    qint64 size = written();
    for (;;) {
        QTest::qWait(500);
        const qint64 now = written();
        if (now == size) {
            return now;
        }
        size = now;
    }
}

// Each row after the ones above it, on the same window and bell: digits and Backspace enter
// the field silently, any other character beeps, a digit after a beep too is silent again.
void BellTest::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sounds");
    QTest::newRow("digit 5") << int(Qt::Key_5) << QStringLiteral("5") << false;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b") << false;
    QTest::newRow("letter a") << int(Qt::Key_A) << QStringLiteral("a") << true;
    QTest::newRow("digit 7 after the beep") << int(Qt::Key_7) << QStringLiteral("7") << false;
    QTest::newRow("comma") << int(Qt::Key_Comma) << QStringLiteral(",") << true;
}

void BellTest::keys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, sounds);
    QLineEdit* field = m_form->panel()->field(0);
    QVERIFY(field != nullptr);
    // ALSA's file device starts the file again for every sound: it is emptied before the key.
    settled();
    QVERIFY(QFile::resize(m_soundFile, 0));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
    if (sounds) {
        // However long the sound system takes to open, the sound comes.
        QTRY_VERIFY_WITH_TIMEOUT(written() > 0, 120000);
    } else {
        // The time a beep takes to reach the device on a busy machine, many times over.
        QTest::qWait(3000);
    }
    const qint64 bytes = settled();
    qInfo("%s: %lld bytes written", QTest::currentDataTag(), bytes);
    QCOMPARE(bytes > 0, sounds);
}

QTEST_MAIN(BellTest)
#include "BellTest.moc"
