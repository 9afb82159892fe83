// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core alone, on the tests' platform (no Qt, no screen): a move that
// advances a stage, with the rules and the redraw of what they changed. Set
// beside BM_AdvanceMove, it shows what of a move is the core's and what Qt's.
#include "core/gamedriver.h"

#include "game/course.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {
namespace {

void BM_CoreAdvanceMove(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    testing::GameDriver game;
    std::string trouble;
    game.platform.unexpected = [&](const std::string &what) { trouble = what; };
    game.form1.show();
    game.reachStage(0);
    int k = 0;
    for (auto _ : state) {
        const tk::Point target = game.targetCentre(k);
        const auto t0 = Clock::now();
        game.move(target);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (game.form1.stage() != k + 1 || !trouble.empty()) {
            state.SkipWithError(trouble.empty() ? "a move onto the target did not advance the stage"
                                                : trouble.c_str());
            break;
        }
        if (++k == game::GoalIndex) {
            game.move({ 5, 5 }); // the field ends the run; not timed
            game.reachStage(0);
            k = 0;
        }
    }
}
BENCHMARK(BM_CoreAdvanceMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
} // namespace bench
