// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pointer path: a move that changes nothing, beside Qt's own floor for
// delivering it, and a move that advances a stage with its redraw.
#include "gamefixture.h"

#include "game/course.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A field pixel away from both labels and the whole course.
constexpr QPoint IdleFieldPixel { 100, 100 };
constexpr QSize GameClientSize { 648, 536 };

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

//! The value below which \a share of \a samples lie (nearest rank).
double quantile(std::vector<double> samples, double share)
{
    if (samples.empty())
        return 0;
    const auto rank = std::size_t(share * double(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(rank), samples.end());
    return samples[rank];
}

//! Qt's floor: a window that only tracks the mouse.
class EmptyWidget
{
public:
    EmptyWidget()
    {
        m_widget.setMouseTracking(true);
        m_widget.setFixedSize(GameClientSize);
        m_widget.show();
        GameFixture::flushPaints();
    }
    QWidget &widget() { return m_widget; }

private:
    QWidget m_widget;
};

void BM_IdleMoveGame(benchmark::State &state)
{
    GameFixture game;
    QMouseEvent move = moveEvent(game.widget(), IdleFieldPixel);
    for (auto _ : state)
        QApplication::sendEvent(&game.widget(), &move);
    if (game.form().running() != 0)
        state.SkipWithError("an idle move started a run");
}
BENCHMARK(BM_IdleMoveGame)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_IdleMoveEmptyWidget(benchmark::State &state)
{
    EmptyWidget empty;
    QMouseEvent move = moveEvent(empty.widget(), IdleFieldPixel);
    for (auto _ : state)
        QApplication::sendEvent(&empty.widget(), &move);
}
BENCHMARK(BM_IdleMoveEmptyWidget)->Repetitions(5)->DisplayAggregatesOnly(true);

// Both deliveries in alternating blocks of 64 moves, so that whatever else
// the machine does weighs on both alike. The time is a block's to the game
// window; game_ns and empty_ns are per move, ratio is the median of the
// blocks' game/empty ratios.
void BM_IdleMovePaired(benchmark::State &state)
{
    constexpr int Block = 64;
    GameFixture game;
    EmptyWidget empty;
    QMouseEvent gameMove = moveEvent(game.widget(), IdleFieldPixel);
    QMouseEvent emptyMove = moveEvent(empty.widget(), IdleFieldPixel);
    std::vector<double> ratios;
    double gameTotal = 0, emptyTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < Block; ++i)
            QApplication::sendEvent(&game.widget(), &gameMove);
        const auto t1 = Clock::now();
        for (int i = 0; i < Block; ++i)
            QApplication::sendEvent(&empty.widget(), &emptyMove);
        const auto t2 = Clock::now();
        const double g = seconds(t1 - t0), e = seconds(t2 - t1);
        gameTotal += g;
        emptyTotal += e;
        ratios.push_back(g / e);
        state.SetIterationTime(g);
    }
    const auto moves = double(state.iterations()) * Block;
    state.counters["game_ns"] = gameTotal / moves * 1e9;
    state.counters["empty_ns"] = emptyTotal / moves * 1e9;
    state.counters["ratio"] = quantile(ratios, 0.5);
}
BENCHMARK(BM_IdleMovePaired)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);

/*
    Moves onto target k during a run at stage k, for k = 0..19 in turn, then
    starts over at stage 0. Only the delivery is timed: the handler, and the
    redraw of the changed areas that the toolkit does before the event
    returns, so the picture is current for the next move. With
    \a withScreen, the paint of the picture onto the window that the event
    loop does next is timed too.
*/
void advanceMoves(benchmark::State &state, bool withScreen)
{
    GameFixture game;
    game.reachStage(0);
    std::vector<double> samples;
    std::int16_t k = 0;
    for (auto _ : state) {
        QMouseEvent move = moveEvent(game.widget(), GameFixture::targetPixel(k));
        const auto t0 = Clock::now();
        QApplication::sendEvent(&game.widget(), &move);
        if (withScreen)
            GameFixture::flushPaints();
        const double t = seconds(Clock::now() - t0);
        state.SetIterationTime(t);
        samples.push_back(t);

        if (game.form().stage() != k + 1) {
            state.SkipWithError("a move onto the target did not advance the stage");
            break;
        }
        GameFixture::flushPaints();
        if (++k == game::GoalIndex) {
            k = 0;
            game.reachStage(k); // not timed: the time is manual
        }
    }
    state.counters["median_us"] = quantile(samples, 0.5) * 1e6;
    state.counters["p99_us"] = quantile(samples, 0.99) * 1e6;
    state.counters["max_us"] = quantile(samples, 1.0) * 1e6;
}

void BM_AdvanceMove(benchmark::State &state)
{
    advanceMoves(state, false);
}
BENCHMARK(BM_AdvanceMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_AdvanceMoveWithScreenPaint(benchmark::State &state)
{
    advanceMoves(state, true);
}
BENCHMARK(BM_AdvanceMoveWithScreenPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20000);

// One stage's advance at a time: where the time of an advance goes.
void BM_AdvanceFromStage(benchmark::State &state)
{
    const auto k = std::int16_t(state.range(0));
    GameFixture game;
    for (auto _ : state) {
        game.reachStage(k); // not timed: the time is manual
        QMouseEvent move = moveEvent(game.widget(), GameFixture::targetPixel(k));
        const auto t0 = Clock::now();
        QApplication::sendEvent(&game.widget(), &move);
        state.SetIterationTime(seconds(Clock::now() - t0));
        if (game.form().stage() != k + 1) {
            state.SkipWithError("a move onto the target did not advance the stage");
            break;
        }
    }
}
BENCHMARK(BM_AdvanceFromStage)
        ->DenseRange(0, game::GoalIndex - 1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(2000);

} // namespace
} // namespace bench
