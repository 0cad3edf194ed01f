// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-soak-watch: follows the eighteen lamps of a running window on the X
// display and compares them, second by second, with a prediction of the heads
// after each tick (the trace tool's, one line per tick). It finds the first tick by
// watching for it, then reads the lamps in the middle of every second after it, so
// that a tick a little early or late is never caught half-way; and at every tick
// whose lamps change it watches closely, from 400 ms before the tick is due to 450 ms
// after, to locate the moment the change appears, which gives the timer's drift; a
// change already there when the watch begins, or not there when it ends, is counted
// as unseen.
//
// Usage: carrefour-soak-watch WINDOW PREDICTION SECONDS [LAUNCH_EPOCH_NS]
//   WINDOW      the window id (decimal or 0x hexadecimal), or its exact name, which is
//               then waited for
//   PREDICTION  a file whose line k is the heads after tick k ("..V ..V R.. R.. R.. R..");
//               line 0 is the start pattern, before the first tick
//   SECONDS     how many seconds to follow after the first tick
//   LAUNCH_EPOCH_NS  when the program was launched (date +%s%N), to report the first
//               tick's delay
// Exits 0 when every sample matched, 1 when some did not, 2 on a usage error.
#include "LampPoints.h"
#include "X11Display.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace carrefour::bench;
using Clock = X11Display::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto PollInterval = std::chrono::milliseconds(2);
// A change is looked for from this long before the tick is due to this long after.
constexpr auto SearchBefore = std::chrono::milliseconds(400);
constexpr auto SearchAfter = std::chrono::milliseconds(450);

class LampReader {
public:
    LampReader(X11Display& display, X11Display::WindowId window)
        : m_display(display)
        , m_window(window) {
        const std::array<LampPoint, 18> lamps = lampPoints();
        for (const LampPoint& lamp : lamps) {
            m_points.push_back(lamp.centre);
        }
        m_points.push_back(darkReference());
    }

    // The heads as shown now, or nothing when the window cannot be read.
    std::optional<std::string> heads() {
        const std::optional<std::vector<std::uint32_t>> colours =
            m_display.pixels(m_window, m_points);
        if (!colours) {
            return std::nullopt;
        }
        std::array<std::uint32_t, 18> lamps{};
        std::copy_n(colours->begin(), lamps.size(), lamps.begin());
        return headsOf(lamps, colours->back());
    }

private:
    X11Display& m_display;
    X11Display::WindowId m_window;
    std::vector<ScreenPoint> m_points;
};

std::optional<unsigned long> parseNumber(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

double ms(Clock::duration d) {
    return Milliseconds(d).count();
}

struct Drift {
    long tick;
    double lateMs; // when the change appeared, after the time the tick was due
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "Usage: carrefour-soak-watch WINDOW PREDICTION SECONDS [LAUNCH_EPOCH_NS]\n";
        return 2;
    }
    const std::optional<unsigned long> seconds = parseNumber(argv[3]);
    const std::optional<unsigned long> launchNs =
        argc == 5 ? parseNumber(argv[4]) : std::optional<unsigned long>(0);
    std::vector<std::string> prediction;
    {
        std::ifstream file(argv[2]);
        for (std::string line; std::getline(file, line);) {
            prediction.push_back(line);
        }
    }
    if (!seconds || !launchNs || *seconds == 0 || prediction.size() < *seconds + 2) {
        std::cerr << "carrefour-soak-watch: bad duration or launch time, or a "
                     "prediction shorter than SECONDS + 2 lines\n";
        return 2;
    }
    if (prediction[0] == prediction[1]) {
        std::cerr << "carrefour-soak-watch: the first tick changes no lamp, it cannot be seen\n";
        return 2;
    }

    X11Display display;
    std::optional<X11Display::WindowId> window = parseNumber(argv[1]);
    for (int i = 0; !window && i < 3000; ++i) {
        window = display.find(argv[1]);
        if (!window) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!window) {
        std::cerr << "carrefour-soak-watch: no window named « " << argv[1] << " » within 30 s\n";
        return 1;
    }
    LampReader reader(display, *window);

    // The first tick: the start pattern gives way to the first tick's pattern.
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
    Clock::time_point lastStart{};
    Clock::time_point firstTick{};
    for (;;) {
        const std::optional<std::string> heads = reader.heads();
        const Clock::time_point now = Clock::now();
        if (heads == prediction[0]) {
            lastStart = now;
        } else if (heads == prediction[1]) {
            firstTick = now;
            break;
        } else if (heads) {
            std::cout << "before the first tick: unexpected lamps " << *heads << "\n";
        }
        if (now > giveUp) {
            std::cerr << "carrefour-soak-watch: the first tick was not seen within 30 s\n";
            return 1;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    if (lastStart == Clock::time_point{}) {
        std::cerr << "carrefour-soak-watch: the start pattern was never seen: watching began "
                     "after the first tick\n";
        return 1;
    }
    const auto epochNow = std::chrono::system_clock::now().time_since_epoch();
    const double sinceLaunch =
        *launchNs == 0
            ? -1.0
            : static_cast<double>(
                  std::chrono::duration_cast<std::chrono::nanoseconds>(epochNow).count() -
                  static_cast<long long>(*launchNs)) /
                      1e6 -
                  ms(Clock::now() - firstTick);
    std::printf("first tick seen %.1f ms after launch (the start pattern was last seen %.1f ms "
                "before)\n",
                sinceLaunch, ms(firstTick - lastStart));
    std::fflush(stdout);

    // Tick k is due at firstTick + (k - 1) s; its state is read half a second later.
    const auto due = [&](long k) {
        return firstTick + std::chrono::seconds(k - 1);
    };
    long samples = 0, mismatches = 0, adjacent = 0, unreadable = 0, unseenChanges = 0;
    std::vector<Drift> drifts;
    const auto total = static_cast<long>(*seconds);
    for (long k = 1; k <= total; ++k) {
        std::this_thread::sleep_until(due(k) + std::chrono::milliseconds(500));
        const std::optional<std::string> heads = reader.heads();
        ++samples;
        if (!heads) {
            ++unreadable;
        } else if (*heads != prediction[static_cast<std::size_t>(k)]) {
            ++mismatches;
            const bool nextDoor = *heads == prediction[static_cast<std::size_t>(k - 1)] ||
                                  *heads == prediction[static_cast<std::size_t>(k + 1)];
            adjacent += nextDoor ? 1 : 0;
            std::printf("tick %ld: shows %s, predicted %s%s\n", k, heads->c_str(),
                        prediction[static_cast<std::size_t>(k)].c_str(),
                        nextDoor ? " (the state of the tick before or after)" : "");
        }

        // Where the next tick changes lamps, the moment the change appears.
        const std::string& next = prediction[static_cast<std::size_t>(k + 1)];
        if (k < total && next != prediction[static_cast<std::size_t>(k)]) {
            std::this_thread::sleep_until(due(k + 1) - SearchBefore);
            // A change counts only when the state before it was seen first in the window.
            const std::string& current = prediction[static_cast<std::size_t>(k)];
            bool before = false;
            std::optional<Clock::time_point> seen;
            while (!seen && Clock::now() < due(k + 1) + SearchAfter) {
                const std::optional<std::string> now = reader.heads();
                if (before && now == next) {
                    seen = Clock::now();
                } else {
                    before = before || now == current;
                    std::this_thread::sleep_for(PollInterval);
                }
            }
            if (seen) {
                drifts.push_back({k + 1, ms(*seen - due(k + 1))});
            } else {
                ++unseenChanges;
            }
        }

        if (k % 60 == 0 || k == total) {
            std::printf("minute %ld: %ld samples, %ld mismatches, drift %+.1f ms at tick %ld\n",
                        (k + 59) / 60, samples, mismatches,
                        drifts.empty() ? 0.0 : drifts.back().lateMs,
                        drifts.empty() ? 0L : drifts.back().tick);
            std::fflush(stdout);
        }
    }

    std::printf("samples=%ld mismatches=%ld adjacent=%ld unreadable=%ld\n", samples, mismatches,
                adjacent, unreadable);
    if (!drifts.empty()) {
        const auto [low, high] =
            std::minmax_element(drifts.begin(), drifts.end(),
                                [](const Drift& a, const Drift& b) { return a.lateMs < b.lateMs; });
        std::printf("changes located=%zu unseen=%ld; drift at tick %ld %+.1f ms, at tick %ld "
                    "%+.1f ms (min %+.1f, max %+.1f)\n",
                    drifts.size(), unseenChanges, drifts.front().tick, drifts.front().lateMs,
                    drifts.back().tick, drifts.back().lateMs, low->lateMs, high->lateMs);
        std::printf("drift after %ld s: %+.3f s\n", drifts.back().tick - 1,
                    drifts.back().lateMs / 1000.0);
    }
    return mismatches == 0 && unreadable == 0 && unseenChanges == 0 ? 0 : 1;
}
