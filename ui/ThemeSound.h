// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// One event of the desktop's sound theme, played on a thread of the program's own so that
// opening the sound system or decoding the file never holds up the window.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace carrefour {

class ThemeSound final {
public:
    // `eventId` names the theme's sound ("bell-window-system"); `applicationName` and
    // `applicationId` (the desktop identity) tell the sound server whose sound it is. The
    // sound system is opened once, on the first play, on the worker thread.
    ThemeSound(std::string eventId, std::string applicationName, std::string applicationId);
    // Stops the worker; a sound still playing is cut off.
    ~ThemeSound();
    ThemeSound(const ThemeSound&) = delete;
    ThemeSound& operator=(const ThemeSound&) = delete;

    // Asks for the sound and returns at once. Requests made while the worker is busy are
    // merged into one. Where no sound system answers, or libcanberra or ALSA (opened by name on
    // the first play) is missing, nothing is played and nothing printed.
    void play();

private:
    void run(const std::stop_token& stop);

    const std::string m_eventId;
    const std::string m_applicationName;
    const std::string m_applicationId;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_pending = false;
    // Last, so that it starts once everything it reads is built and stops before it goes.
    std::jthread m_worker;
};

} // namespace carrefour
