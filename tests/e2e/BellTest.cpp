// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The beep as a user hears it on Wayland: the window and its bell built as the program builds
// them, keys typed into « Vert voie A », and the sound measured where ALSA wrote it. Run by
// wayland_bell_test.sh, which starts the compositor, routes ALSA's default device to the file
// named by CARREFOUR_SOUND_FILE and gives the test a private session bus, on which the test
// plays the desktop portal and its event-sounds setting.
#include "Bell.h"

#include "Form1.h"
#include "TimingPanel.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace carrefour;

// What the desktop portal's settings say of the event sounds.
enum class Portal { Absent, SoundsOn, SoundsOff, NotHeld };
// Declared before the first use of the type in a test's data, as the toolkit requires.
Q_DECLARE_METATYPE(Portal)

// The portal's settings interface, answering for the event-sounds setting as `m_state` says;
// registered on the bus once the portal is no longer absent.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    Portal m_state = Portal::Absent;

public slots:
    // As the portal answers: the setting's value wrapped in one variant more.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (m_state == Portal::NotHeld || group != QLatin1String("org.gnome.desktop.sound") ||
            key != QLatin1String("event-sounds")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(m_state == Portal::SoundsOn)));
    }
};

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
    FakePortal m_portal;
    std::unique_ptr<Bell> m_bell;
    std::unique_ptr<Form1> m_form;
};

void BellTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    m_soundFile = qEnvironmentVariable("CARREFOUR_SOUND_FILE");
    QVERIFY(!m_soundFile.isEmpty());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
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
// the field silently, any other character beeps, a digit after a beep too is silent again;
// the beep follows the portal's event-sounds setting, and sounds where the portal has none.
void BellTest::keys_data() {
    QTest::addColumn<Portal>("portal");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sounds");
    const auto row = [](const char* name, Portal portal, Qt::Key key, const char* text,
                        bool sounds) {
        QTest::newRow(name) << portal << int(key) << QString::fromLatin1(text) << sounds;
    };
    row("no portal, digit 5", Portal::Absent, Qt::Key_5, "5", false);
    row("no portal, backspace", Portal::Absent, Qt::Key_Backspace, "\b", false);
    row("no portal, letter a", Portal::Absent, Qt::Key_A, "a", true);
    row("no portal, digit 7 after the beep", Portal::Absent, Qt::Key_7, "7", false);
    row("event sounds off, letter a", Portal::SoundsOff, Qt::Key_A, "a", false);
    row("event sounds on, comma", Portal::SoundsOn, Qt::Key_Comma, ",", true);
    row("event sounds on, digit 3", Portal::SoundsOn, Qt::Key_3, "3", false);
    row("setting not held, letter z", Portal::NotHeld, Qt::Key_Z, "z", true);
}

void BellTest::keys() {
    QFETCH(Portal, portal);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, sounds);
    QLineEdit* field = m_form->panel()->field(0);
    QVERIFY(field != nullptr);
    if (portal != Portal::Absent && m_portal.m_state == Portal::Absent) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    m_portal.m_state = portal;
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
