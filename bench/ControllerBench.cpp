// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The controller's two operations on the tests' checking board, which only keeps
// each lamp's colour after checking the call: a tick in the normal cycle (averaged
// over whole cycles) and in flashing mode, and the commands of the two buttons.
// The board's calls stay virtual calls into another translation unit, as in the
// program; each step starts the board's step, as the tests do.
#include "Carrefour.h"
#include "CheckingBoard.h"

#include <benchmark/benchmark.h>

namespace {

using carrefour::Carrefour;
using carrefour::Commande;
using carrefour::test::CheckingBoard;

const Carrefour::Texts DefaultPlan = {"25", "6", "20", "10"};
// Refused: the cycle would last 32787 s.
const Carrefour::Texts LongPlan = {"25", "10912", "20", "6"};

void battement(benchmark::State& state) {
    CheckingBoard board;
    Carrefour carrefour(board);
    if (!carrefour.Go(Commande::Appliquer, DefaultPlan).accepted()) {
        state.SkipWithError("the default plan was refused");
        return;
    }
    for (auto _ : state) {
        board.beginStep();
        benchmark::DoNotOptimize(carrefour.Battement());
    }
}
BENCHMARK(battement)->Name("Battement (normal cycle)");

void battementFlashing(benchmark::State& state) {
    CheckingBoard board;
    Carrefour carrefour(board);
    benchmark::DoNotOptimize(carrefour.Go(Commande::Panne, DefaultPlan));
    for (auto _ : state) {
        board.beginStep();
        benchmark::DoNotOptimize(carrefour.Battement());
    }
}
BENCHMARK(battementFlashing)->Name("Battement (flashing)");

void appliquer(benchmark::State& state) {
    CheckingBoard board;
    Carrefour carrefour(board);
    for (auto _ : state) {
        board.beginStep();
        benchmark::DoNotOptimize(carrefour.Go(Commande::Appliquer, DefaultPlan));
    }
}
BENCHMARK(appliquer)->Name("Go(0) 25|6|20|10");

void appliquerRefused(benchmark::State& state) {
    CheckingBoard board;
    Carrefour carrefour(board);
    for (auto _ : state) {
        board.beginStep();
        benchmark::DoNotOptimize(carrefour.Go(Commande::Appliquer, LongPlan));
    }
}
BENCHMARK(appliquerRefused)->Name("Go(0) refused plan");

void panne(benchmark::State& state) {
    CheckingBoard board;
    Carrefour carrefour(board);
    for (auto _ : state) {
        board.beginStep();
        benchmark::DoNotOptimize(carrefour.Go(Commande::Panne, DefaultPlan));
    }
}
BENCHMARK(panne)->Name("Go(1)");

} // namespace

BENCHMARK_MAIN();
