// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The theme sound through libcanberra, which finds the theme's file and plays it on the sound
// server (PulseAudio, PipeWire) or straight on ALSA. Both libraries, and the half-dozen they
// bring, are opened on the first sound, not at start: most runs never play one.
#include "ThemeSound.h"

#include <alsa/asoundlib.h>
#include <array>
#include <canberra.h>
#include <dlfcn.h>
#include <memory>

namespace carrefour {

namespace {

// The functions of libcanberra and ALSA the sound needs, found in the libraries opened for them;
// the libraries stay open for the rest of the process.
struct SoundLibraries {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&snd_lib_error_set_handler) setAlsaErrorHandler = nullptr;
};

template <typename Function> bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The libraries, opened on the first call; null when either is missing.
const SoundLibraries* soundLibraries() {
    static const std::unique_ptr<const SoundLibraries> loaded =
        []() -> std::unique_ptr<SoundLibraries> {
        void* canberra = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        auto libraries = std::make_unique<SoundLibraries>();
        if (canberra == nullptr || alsa == nullptr ||
            !find(canberra, "ca_context_create", libraries->create) ||
            !find(canberra, "ca_context_destroy", libraries->destroy) ||
            !find(canberra, "ca_context_set_driver", libraries->setDriver) ||
            !find(canberra, "ca_context_change_props", libraries->changeProps) ||
            !find(canberra, "ca_context_open", libraries->open) ||
            !find(canberra, "ca_context_play", libraries->play) ||
            !find(alsa, "snd_lib_error_set_handler", libraries->setAlsaErrorHandler)) {
            return nullptr;
        }
        return libraries;
    }();
    return loaded.get();
}

struct ContextDeleter {
    void operator()(ca_context* context) const { soundLibraries()->destroy(context); }
};
using Context = std::unique_ptr<ca_context, ContextDeleter>;

// ALSA writes its errors to standard error by default (a machine without a sound card gets a
// dozen lines on the first open); the program has nothing to say about a missing sound.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {
}

// The drivers tried in turn: libcanberra's own choice (its sound-server driver first, or the one
// CANBERRA_DRIVER names), then ALSA, which libcanberra does not fall back to by itself when no
// sound server answers.
constexpr std::array<const char*, 2> Drivers = {nullptr, "alsa"};

Context openContext(const std::string& name, const std::string& id) {
    const SoundLibraries* sound = soundLibraries();
    if (sound == nullptr) {
        return {};
    }
    sound->setAlsaErrorHandler(&ignoreAlsaError);
    for (const char* driver : Drivers) {
        ca_context* raw = nullptr;
        if (sound->create(&raw) != CA_SUCCESS) {
            return {};
        }
        Context context(raw);
        if (driver != nullptr && sound->setDriver(context.get(), driver) != CA_SUCCESS) {
            continue;
        }
        sound->changeProps(context.get(), CA_PROP_APPLICATION_NAME, name.c_str(),
                           CA_PROP_APPLICATION_ID, id.c_str(), CA_PROP_APPLICATION_ICON_NAME,
                           id.c_str(), nullptr);
        if (sound->open(context.get()) == CA_SUCCESS) {
            return context;
        }
    }
    return {};
}

} // namespace

ThemeSound::ThemeSound(std::string eventId, std::string applicationName, std::string applicationId)
    : m_eventId(std::move(eventId))
    , m_applicationName(std::move(applicationName))
    , m_applicationId(std::move(applicationId))
    , m_worker([this](const std::stop_token& stop) { run(stop); }) {
}

ThemeSound::~ThemeSound() {
    m_worker.request_stop();
    m_wake.notify_all();
}

void ThemeSound::play() {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = true;
    }
    m_wake.notify_one();
}

void ThemeSound::run(const std::stop_token& stop) {
    Context context;
    bool opened = false;
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait(lock, stop, [this] { return m_pending; })) {
                return;
            }
            m_pending = false;
        }
        // One attempt: a program started without a sound system stays silent rather than
        // trying again on every key.
        if (!opened) {
            context = openContext(m_applicationName, m_applicationId);
            opened = true;
        }
        if (context) {
            soundLibraries()->play(context.get(), 0, CA_PROP_EVENT_ID, m_eventId.c_str(), nullptr);
        }
    }
}

} // namespace carrefour
