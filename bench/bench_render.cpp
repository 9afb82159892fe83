// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing and read-back: the whole stage-20 picture drawn from scratch, and
// one pixel read in the window's scale unit.
#include "gamefixture.h"

#include "game/course.h"
#include "game/form1design.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

void BM_RenderAllStage20(benchmark::State &state)
{
    GameFixture game;
    game.reachStage(game::GoalIndex);
    const QPointF goal = GameFixture::targetPoint(game::GoalIndex);
    if (game.form().point(goal.x(), goal.y()) != game::GoalGreen) {
        state.SkipWithError("the goal does not read green at stage 20");
        return;
    }
    for (auto _ : state) {
        game.window().canvas().renderAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderAllStage20)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The same picture with the start label's caption empty, as the ticks at
// stage 20 leave it: the share of the caption's text.
void BM_RenderAllStage20NoCaption(benchmark::State &state)
{
    GameFixture game;
    game.reachStage(game::GoalIndex);
    // Each tick at stage 20 empties the caption; two leave the goal shown.
    game.tick();
    game.tick();
    if (!game.form().label1().caption().empty() || !game.form().shape1(game::GoalIndex).visible()) {
        state.SkipWithError("two ticks at stage 20 did not leave the goal shown and the caption empty");
        return;
    }
    for (auto _ : state) {
        game.window().canvas().renderAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderAllStage20NoCaption)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_PointRead(benchmark::State &state)
{
    GameFixture game;
    game.reachStage(game::GoalIndex);
    const QPointF goal = GameFixture::targetPoint(game::GoalIndex);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.form().point(goal.x(), goal.y()));
}
BENCHMARK(BM_PointRead)->Repetitions(5)->DisplayAggregatesOnly(true);

} // namespace
} // namespace bench
