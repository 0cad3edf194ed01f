// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-startup-probe: launches a program on the current X display and measures
// it from outside, the same way whatever the program is: the time from the launch
// until its window is mapped and until its first paint is on the screen, the CPU
// time it used until then and over an idle period after that, and its peak resident
// memory, and the number of shared objects it has mapped at its first paint. Prints one
// line of key=value pairs.
//
// The window is the first top-level window mapped whose _NET_WM_PID is the
// program's. Before its first paint a new window shows what the server filled it
// with; the paint is seen when the probe pixel, read every millisecond, differs from
// the colour it had when the window was mapped.
#include "X11Display.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using carrefour::bench::ScreenPoint;
using carrefour::bench::X11Display;
using Clock = X11Display::Clock;

constexpr std::string_view Usage =
    "Usage: carrefour-startup-probe [--probe X,Y] [--idle SECONDS] [--settle SECONDS]\n"
    "                               [--timeout SECONDS] [--unpainted RRGGBB]\n"
    "                               -- PROGRAM [ARGUMENT]...\n";

struct Options {
    ScreenPoint probe{100, 100};
    double idle = 30.0;
    double settle = 1.0;
    double timeout = 60.0;
    // What an unpainted window shows, when the server's background is known (Xvfb -br: black);
    // else the colour the probe pixel had when the window was mapped.
    std::optional<std::uint32_t> unpainted;
    std::vector<char*> command;
};

std::optional<double> number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (argument == "--probe") {
            const std::size_t comma = value.find(',');
            const auto x = number(value.substr(0, comma));
            const auto y =
                comma == std::string_view::npos ? std::nullopt : number(value.substr(comma + 1));
            if (!x || !y) {
                return std::nullopt;
            }
            options.probe = {static_cast<int>(*x), static_cast<int>(*y)};
        } else if (argument == "--unpainted") {
            std::uint32_t colour = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), colour, 16);
            if (error != std::errc{} || end != value.data() + value.size() || value.size() != 6) {
                return std::nullopt;
            }
            options.unpainted = colour;
        } else if (argument == "--idle" || argument == "--settle" || argument == "--timeout") {
            const auto seconds = number(value);
            if (!seconds) {
                return std::nullopt;
            }
            (argument == "--idle"     ? options.idle
             : argument == "--settle" ? options.settle
                                      : options.timeout) = *seconds;
        } else {
            return std::nullopt;
        }
    }
    for (; i < argc; ++i) {
        options.command.push_back(argv[i]);
    }
    if (options.command.empty()) {
        return std::nullopt;
    }
    options.command.push_back(nullptr);
    return options;
}

// CPU time of every thread of `pid`, in nanoseconds, from the scheduler's account.
std::optional<long long> cpuNanoseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (directory == nullptr) {
        return std::nullopt;
    }
    long long total = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        long long running = 0;
        if (schedstat >> running) {
            total += running;
        }
    }
    closedir(directory);
    return total;
}

// A field of /proc/PID/status in KiB, such as VmHWM, the peak resident memory.
std::optional<long> statusKiB(pid_t pid, std::string_view field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            std::istringstream rest(line.substr(field.size() + 1));
            long value = 0;
            if (rest >> value) {
                return value;
            }
        }
    }
    return std::nullopt;
}

// The shared objects `pid` maps: the distinct files of /proc/PID/maps whose name holds ".so".
std::optional<long> sharedObjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    if (!maps) {
        return std::nullopt;
    }
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos) {
            const std::string file = line.substr(path);
            const std::size_t name = file.rfind('/');
            if (file.find(".so", name) != std::string::npos) {
                files.insert(file);
            }
        }
    }
    return static_cast<long>(files.size());
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

Clock::time_point after(Clock::time_point from, double seconds) {
    return from +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int fail(pid_t child, const std::string& message) {
    std::cerr << "carrefour-startup-probe: " << message << "\n";
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << Usage;
        return 2;
    }
    std::optional<X11Display> x;
    try {
        x.emplace();
    } catch (const std::exception& error) {
        return fail(0, error.what());
    }
    x->watchTopLevels();

    const Clock::time_point launch = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        return fail(0, "fork failed");
    }
    if (child == 0) {
        execvp(options->command[0], options->command.data());
        std::perror("execvp");
        _exit(127);
    }
    const Clock::time_point deadline = after(launch, options->timeout);

    std::optional<X11Display::WindowId> window;
    Clock::time_point mapped;
    while (!window) {
        const std::optional<X11Display::WindowId> candidate = x->nextMapped(deadline);
        if (!candidate) {
            return fail(child, "no window of the program was mapped in time");
        }
        mapped = Clock::now();
        if (x->pid(*candidate) == child) {
            window = candidate;
        }
    }

    const std::array<ScreenPoint, 1> probe = {options->probe};
    const std::optional<std::vector<std::uint32_t>> atMap = x->pixels(*window, probe);
    if (!atMap) {
        return fail(child, "cannot read the window");
    }
    // On a loaded machine the first paint may come before the probe's first read: with the
    // server's background known, that read already counts.
    const std::uint32_t unpainted = options->unpainted.value_or(atMap->front());
    Clock::time_point painted;
    std::uint32_t colour = unpainted;
    for (bool first = true;; first = false) {
        const std::optional<std::vector<std::uint32_t>> now =
            first ? atMap : x->pixels(*window, probe);
        painted = first ? mapped : Clock::now();
        if (now && now->front() != unpainted) {
            colour = now->front();
            break;
        }
        if (painted > deadline) {
            return fail(child, "the window was not painted in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const std::optional<long long> cpuToPaint = cpuNanoseconds(child);
    const std::optional<long> objects = sharedObjects(child);
    std::this_thread::sleep_until(after(painted, options->settle));
    const std::optional<long long> cpuBefore = cpuNanoseconds(child);
    const Clock::time_point idleStart = Clock::now();
    std::this_thread::sleep_until(after(idleStart, options->idle));
    const std::optional<long long> cpuAfter = cpuNanoseconds(child);
    const Clock::time_point idleEnd = Clock::now();
    const std::optional<long> peak = statusKiB(child, "VmHWM");
    const std::optional<long> resident = statusKiB(child, "VmRSS");
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (!cpuToPaint || !objects || !cpuBefore || !cpuAfter || !peak || !resident) {
        return fail(0, "the program ended before it was measured");
    }

    const double idleMs = millisecondsBetween(idleStart, idleEnd);
    const double cpuMs = static_cast<double>(*cpuAfter - *cpuBefore) / 1e6;
    std::array<char, 320> line{};
    std::snprintf(line.data(), line.size(),
                  "map_ms=%.1f painted_ms=%.1f start_cpu_ms=%.1f unpainted=%06x painted=%06x "
                  "peak_rss_kib=%ld rss_kib=%ld objects=%ld idle_cpu_ms=%.2f idle_ms=%.0f "
                  "idle_cpu_pct=%.4f",
                  millisecondsBetween(launch, mapped), millisecondsBetween(launch, painted),
                  static_cast<double>(*cpuToPaint) / 1e6, unpainted, colour, *peak, *resident,
                  *objects, cpuMs, idleMs, 100.0 * cpuMs / idleMs);
    std::cout << line.data() << std::endl;
    return 0;
}
