// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing the game on the screen as a careful pupil would: the picture of
// each stage checked before each step, a way along the path to the next
// target, and at the end to the blinking goal until the message comes. For
// the game window of either build, at any device pixel ratio.
#pragma once

#include "course_look.h"
#include "display.h"
#include "paths.h"

#include "game/course.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace walk {

inline QString where(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

inline QString hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xffffffu, 6, 16, QLatin1Char('0'));
}

/*!
    The game window's client area on the screen: where it begins and how
    many device pixels a logical pixel takes (1, or the program's
    QT_SCALE_FACTOR).
*/
struct Client
{
    QPoint origin;
    double ratio = 1.0;

    QSize deviceSize() const
    {
        const QSize s = layout::game::Size;
        return { int(std::lround(s.width() * ratio)), int(std::lround(s.height() * ratio)) };
    }
    //! The logical pixel that device pixel \a d of the client area shows.
    QPoint logical(QPoint d) const
    {
        const QSize s = layout::game::Size;
        auto l = [this](int v, int size) { return std::clamp(int(std::floor(v / ratio + 0.5)), 0, size - 1); };
        return { l(d.x(), s.width()), l(d.y(), s.height()) };
    }
    //! The first device pixel that shows logical pixel \a l.
    QPoint device(QPoint l) const
    {
        auto d = [this](int v) { return std::max(0, int(std::ceil((v - 0.5) * ratio))); };
        return { d(l.x()), d(l.y()) };
    }
    //! The client area as the screen shows it now, in device pixels.
    QImage grab() const
    {
        const QSize size = deviceSize();
        return QGuiApplication::primaryScreen()
                ->grabWindow(0, origin.x(), origin.y(), size.width(), size.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
    }
};

//! What each logical pixel of the client area shows at stage \a k, or
//! none where the design leaves it open (course_look.h).
inline std::vector<std::optional<QRgb>> stagePicture(int k)
{
    const QSize s = layout::game::Size;
    std::vector<std::optional<QRgb>> picture(std::size_t(s.width() * s.height()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            picture[std::size_t(y * s.width() + x)] = testing::expectedAtStage(k, QPoint(x, y));
    return picture;
}

/*!
    Where \a shot of the client area differs from \a picture, the one of
    stage \a k: the first device pixel that does not show its logical
    pixel's colour, and how many differ; empty when none does. Device
    pixels inside \a except (in device pixels of the client area) are not
    looked at: a window lying over the client area.
*/
inline QString stageDifference(const QImage &shot, const Client &client, int k,
                               const std::vector<std::optional<QRgb>> &picture, QRect except = {})
{
    const int width = layout::game::Size.width();
    const QImage rgb = shot.format() == QImage::Format_RGB32 ? shot : shot.convertToFormat(QImage::Format_RGB32);
    if (rgb.size() != client.deviceSize())
        return QStringLiteral("stage %1: %2 x %3 device pixels of the client area on the screen, not %4 x %5")
                .arg(k).arg(rgb.width()).arg(rgb.height())
                .arg(client.deviceSize().width()).arg(client.deviceSize().height());
    // The logical column and row of each device column and row, once.
    std::vector<int> column(std::size_t(rgb.width())), row(std::size_t(rgb.height()));
    for (int x = 0; x < rgb.width(); ++x)
        column[std::size_t(x)] = client.logical(QPoint(x, 0)).x();
    for (int y = 0; y < rgb.height(); ++y)
        row[std::size_t(y)] = client.logical(QPoint(0, y)).y();
    int wrong = 0;
    QString first;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        const auto *want = picture.data() + std::size_t(row[std::size_t(y)] * width);
        for (int x = 0; x < rgb.width(); ++x) {
            const auto &expected = want[column[std::size_t(x)]];
            if (!expected || (line[x] | 0xff000000u) == *expected || except.contains(x, y))
                continue;
            if (wrong++ == 0)
                first = QStringLiteral("device pixel %1 shows %2, logical pixel %3 is %4")
                                .arg(where(QPoint(x, y)), hex(line[x]),
                                     where(QPoint(column[std::size_t(x)], row[std::size_t(y)])), hex(*expected));
        }
    }
    if (wrong == 0)
        return QString();
    return QStringLiteral("stage %1: %2 device pixels differ; %3").arg(k).arg(wrong).arg(first);
}

//! Waits up to \a timeoutMs until the client area shows stage \a k; empty,
//! or the last difference.
inline QString waitForStage(const Client &client, int k, int timeoutMs = 5000)
{
    const auto picture = stagePicture(k);
    QString difference;
    QDeadlineTimer deadline(timeoutMs);
    do {
        difference = stageDifference(client.grab(), client, k, picture);
        if (difference.isEmpty())
            return difference;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return difference;
}

/*!
    Moves the pointer from \a at along a way over the client area as the
    screen shows it now, never over the field's blue, to the nearest pixel
    of \a goal other than \a at; where it ends, or none when there is no
    way. A hand skips pixels: about every third logical pixel is a move.
*/
inline std::optional<QPoint> walkTo(const Client &client, QPoint at, QRgb goal)
{
    const QImage shot = client.grab();
    const auto way = testing::findWay(
            shot.size(), at - client.origin, [&](QPoint p) { return shot.pixel(p) != display::look::Blue; },
            [&](QPoint p) { return shot.pixel(p) == goal; });
    if (way.empty())
        return std::nullopt;
    const auto step = std::size_t(std::max(1.0, std::round(3 * client.ratio)));
    std::vector<QPoint> moves;
    for (std::size_t i = 0; i < way.size(); i += step)
        moves.push_back(client.origin + way[i]);
    moves.push_back(client.origin + way.back());
    display::movePath(moves);
    return moves.back();
}

//! Where the pointer is after a walk, or why the walk stopped.
struct Walk
{
    std::optional<QPoint> at;
    QString failure;
};

/*!
    Clicks the start label and walks to the first \a targets targets, one
    after the other. Before each step the whole client area must show the
    stage it is at: the next target appears only once the program has
    taken the one just reached, and a picture taken before that still shows
    the old one, which a walk would take for the next. After the last
    target, the picture of the stage reached is waited for as well.
*/
inline Walk startAndWalk(const Client &client, int targets)
{
    QPoint at = client.origin + client.device(layout::game::Label1.center());
    display::click(at);
    for (int k = 0; k < targets; ++k) {
        if (const QString difference = waitForStage(client, k); !difference.isEmpty())
            return { std::nullopt, difference };
        const auto reached = walkTo(client, at, display::look::Red);
        if (!reached)
            return { std::nullopt, QStringLiteral("no way to target %1").arg(k) };
        at = *reached;
    }
    if (const QString difference = waitForStage(client, targets); !difference.isEmpty())
        return { std::nullopt, QStringLiteral("after target %1: %2").arg(targets - 1).arg(difference) };
    return { at, QString() };
}

/*!
    At the goal's stage: walks from \a at to the goal whenever the screen
    shows it (it blinks), then moves on it until \a messageShows; whether
    the message showed within \a timeoutMs. The goal lies inside the start
    label, so a move that lands there while it is hidden is no step off the
    path.
*/
inline bool reachGoal(const Client &client, QPoint at, const std::function<bool()> &messageShows,
                      int timeoutMs = 15000)
{
    bool onGoal = false;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (const auto reached = walkTo(client, at, display::look::Green)) {
            at = *reached;
            onGoal = true;
        }
        if (onGoal) {
            display::moveTo(at + QPoint(1, 0));
            display::moveTo(at);
        }
        if (messageShows())
            return true;
    }
    return false;
}

} // namespace walk
