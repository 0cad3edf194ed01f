// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The beep of a refused key, as the desktop sounds it: the window system's bell where the
// platform has one (X11, Windows); on Wayland, which has none, the sound theme's
// "bell-window-system" event, unless the desktop has turned event sounds off.
#pragma once

#include <QObject>

#include <functional>

namespace carrefour {

class Bell final : public QObject {
public:
    // Chooses the sound for the platform the application runs on; construct it after the
    // QApplication, whose application name and desktop file name it passes to the sound server.
    explicit Bell(QObject* parent = nullptr);

    // Sounds the bell and returns at once; never fails and prints nothing.
    void ring() { m_ring(); }

private:
    std::function<void()> m_ring;
};

} // namespace carrefour
