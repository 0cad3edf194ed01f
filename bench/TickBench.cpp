// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A tick on screen: the window's tick handler followed by the repaint it causes, on
// the offscreen platform, beside a full repaint of the window. Each benchmark also
// measures, outside the timed loop, the window area one iteration repaints: a tick
// must repaint only the lamps it changed (a lamp is 17 × 17 = 289 pixels).
#include "Form1.h"
#include "TimingPanel.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using carrefour::Commande;
using carrefour::Form1;

Form1* window = nullptr;

// Gathers the window area that paint events cover while it counts: the union, in
// window coordinates, of every widget's painted region.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    void start() {
        m_painted = QRegion();
        m_counting = true;
    }
    // Stops counting and returns the number of window pixels painted since start().
    long long stop() {
        m_counting = false;
        long long pixels = 0;
        for (const QRect& rect : m_painted) {
            pixels += static_cast<long long>(rect.width()) * rect.height();
        }
        return pixels;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_counting && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            m_painted += static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(widget->window(), QPoint(0, 0)));
        }
        return false;
    }

private:
    bool m_counting = false;
    QRegion m_painted;
};

// What the event loop does next after a tick: the repaint of what it changed, into
// the window's backing store and out to the platform.
void repaintNow() {
    QCoreApplication::sendPostedEvents();
}

void press(Commande index) {
    window->panel()->button(index)->click();
    repaintNow();
}

void tickAndRepaint() {
    window->tick();
    repaintNow();
}

// Times `step`, each time after an untimed `prepare` when there is one; then runs
// both 146 more times (two default cycles) and reports the pixels one step paints.
template <typename Step> void measure(benchmark::State& state, Step step, void (*prepare)()) {
    for (auto _ : state) {
        if (prepare != nullptr) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        step();
    }
    constexpr int Counted = 146;
    PaintCounter counter;
    long long painted = 0;
    for (int i = 0; i < Counted; ++i) {
        if (prepare != nullptr) {
            prepare();
        }
        counter.start();
        step();
        painted += counter.stop();
    }
    state.counters["painted_px"] = static_cast<double>(painted) / Counted;
    state.counters["window_px"] = window->width() * window->height();
}

void tickNormal(benchmark::State& state) {
    press(Commande::Appliquer);
    measure(state, tickAndRepaint, nullptr);
}
BENCHMARK(tickNormal)->Name("Tick + repaint (normal cycle mean)")->Unit(benchmark::kMicrosecond);

void tickFlashing(benchmark::State& state) {
    press(Commande::Panne);
    measure(state, tickAndRepaint, nullptr);
}
BENCHMARK(tickFlashing)->Name("Tick + repaint (flashing)")->Unit(benchmark::kMicrosecond);

// The first tick after « Appliquer » changes ten lamps, the most any tick changes.
void tickPhaseChange(benchmark::State& state) {
    measure(state, tickAndRepaint, [] { press(Commande::Appliquer); });
}
BENCHMARK(tickPhaseChange)->Name("Tick + repaint (phase change)")->Unit(benchmark::kMicrosecond);

void fullRepaint(benchmark::State& state) {
    press(Commande::Appliquer);
    measure(
        state, [] { window->repaint(); }, nullptr);
}
BENCHMARK(fullRepaint)->Name("Full repaint of the window")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The offscreen platform, whatever the environment says.
    std::vector<char*> arguments(argv, argv + argc);
    std::string platform = "-platform", offscreen = "offscreen";
    arguments.push_back(platform.data());
    arguments.push_back(offscreen.data());
    int count = static_cast<int>(arguments.size());
    QApplication application(count, arguments.data());

    auto form = std::make_unique<Form1>([] {});
    // The benchmark is the clock.
    form->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    form->show();
    for (int i = 0; i < 100 && !form->isVisible(); ++i) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    window = form.get();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
