// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The bell on Linux: X11's own, or the theme sound on the Wayland platforms. The desktop's
// event-sounds choice is read through the desktop portal's settings, at every ring and without
// waiting for the answer on the window's thread; the portal is what every desktop, and a
// sandbox, offers, and a desktop that does not hold the setting there answers with an error,
// which rings.
#include "Bell.h"

#include "ThemeSound.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <memory>

namespace carrefour {

namespace {

constexpr auto PortalService = "org.freedesktop.portal.Desktop";
constexpr auto PortalPath = "/org/freedesktop/portal/desktop";
constexpr auto PortalSettings = "org.freedesktop.portal.Settings";
constexpr auto SoundGroup = "org.gnome.desktop.sound";
constexpr auto EventSoundsKey = "event-sounds";
constexpr int PortalTimeoutMs = 1000;

// The portal's Read wraps the value in one variant more than the setting holds.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

// Plays `sound` unless the portal's answer says event sounds are off.
void ringUnlessSilenced(QObject* owner, const std::shared_ptr<ThemeSound>& sound) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        sound->play();
        return;
    }
    QDBusMessage read = QDBusMessage::createMethodCall(
        QString::fromLatin1(PortalService), QString::fromLatin1(PortalPath),
        QString::fromLatin1(PortalSettings), QStringLiteral("Read"));
    read << QString::fromLatin1(SoundGroup) << QString::fromLatin1(EventSoundsKey);
    // A portal that is slow to start or hangs answers with a timeout error, and the bell rings
    // then, a moment late, rather than after the bus's own 25 s.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, PortalTimeoutMs), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [sound](QDBusPendingCallWatcher* answered) {
                         const QDBusPendingReply<QDBusVariant> reply = *answered;
                         const QVariant value =
                             reply.isError() ? QVariant() : unwrapped(reply.argumentAt(0));
                         if (value.typeId() != QMetaType::Bool || value.toBool()) {
                             sound->play();
                         }
                         answered->deleteLater();
                     });
}

} // namespace

Bell::Bell(QObject* parent)
    : QObject(parent) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        m_ring = &QApplication::beep;
        return;
    }
    auto sound = std::make_shared<ThemeSound>("bell-window-system",
                                              QCoreApplication::applicationName().toStdString(),
                                              QGuiApplication::desktopFileName().toStdString());
    m_ring = [this, sound] {
        ringUnlessSilenced(this, sound);
    };
}

} // namespace carrefour
