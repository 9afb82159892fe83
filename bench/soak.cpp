// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Soak: opens and closes the help window 1,000 times and plays 100 complete
// runs of the game through its windows' own events, as a lesson would: ten
// looks at the help window, then a run, a hundred times over. Reports the
// peak resident memory (VmHWM) after a warm-up of five such rounds and after
// every quarter, and fails when the peak grew by more than a generous bound
// after the warm-up (not in a sanitizer build, whose allocator holds on to
// freed memory on purpose).
//   zigun_soak [ROUNDS]      (QT_QPA_PLATFORM=offscreen; default 100)
#include "tests/gametest.h"

#include "game/course.h"
#include "game/form1.h"
#include "help/about.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/window.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr long GrowthBoundKiB = 2048;
constexpr int HelpWindowsPerRound = 10;
constexpr int WarmUpRounds = 5;

// A line of /proc/self/status in KiB, e.g. VmHWM (peak) or VmRSS.
long statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toLong();
    }
    return -1;
}

void report(const char *when)
{
    std::printf("%-44s VmHWM %7ld KiB   VmRSS %7ld KiB   top-level widgets %d\n", when,
                statusKiB("VmHWM"), statusKiB("VmRSS"), int(QApplication::topLevelWidgets().size()));
    std::fflush(stdout);
}

// Lets the event loop finish what the windows left to it, as it does between
// a person's clicks: the window system's events, paints, and windows
// unloaded from inside their own events.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Soak
{
public:
    Soak()
    {
        // No test is running to take the guard's failures: errors are
        // counted and printed.
        m_game.program.errorSink = [this](const std::string &line) {
            ++m_errors;
            std::fprintf(stderr, "%s\n", line.c_str());
        };
        m_game.form1.show();
        settle();
    }

    //! Errors that ended a handler; a soak expects none.
    int errors() const { return m_errors; }

    //! Opens the help window with the Help label, enlarges it, closes it.
    void helpWindow()
    {
        testing::click(m_game.widget(), testing::Label5Pixels.center());
        help::About &about = m_game.windows.about();
        if (!about.isLoaded())
            throw std::runtime_error("the Help label did not open the help window");
        about.window()->dispatch(u"Label6_Click", [&] { about.Label6_Click(); });
        settle();
        qt::widget(*about.window())->close();
        settle();
        if (about.isLoaded())
            throw std::runtime_error("the help window did not close");
    }

    //! Plays a run from the start label to the win message, as a player
    //! would: along the course, never over blue.
    void run()
    {
        QPoint at = testing::Label1Pixels.center();
        m_game.clickStart();
        if (m_game.form1.running() != 1)
            throw std::runtime_error("the start label did not start a run");
        bool answered = false;
        for (int k = 0; k <= game::GoalIndex; ++k) {
            std::vector<QPoint> &way = m_ways[std::size_t(k)];
            // The course is fixed: the first run finds the ways, later runs
            // take them again.
            if (way.empty())
                way = testing::wayTo(m_game.form1, at, m_game.targetColour());
            if (way.empty())
                throw std::runtime_error("no way to the next target");
            // The win message is closed as soon as it opens, as the player does.
            if (k == game::GoalIndex)
                m_game.guard.expectMessageBox([&](QMessageBox &) { answered = true; });
            for (QPoint p : way)
                m_game.move(p);
            at = way.back();
            if (k < game::GoalIndex && m_game.form1.stage() != k + 1)
                throw std::runtime_error("a target was not reached");
        }
        if (!answered)
            m_game.guard.expectNoMessageBox();
        if (m_game.form1.running() != 0 || !answered)
            throw std::runtime_error("the run did not end with the win message");
        settle();
    }

private:
    testing::Game m_game;
    std::array<std::vector<QPoint>, game::CourseLength> m_ways;
    int m_errors = 0;
};

// Drops the offscreen platform's notes that it cannot raise windows.
void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"This plugin does not support"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? args[1].toInt() : 100;

    try {
        Soak soak;
        auto round = [&] {
            for (int i = 0; i < HelpWindowsPerRound; ++i)
                soak.helpWindow();
            soak.run();
        };
        for (int i = 0; i < WarmUpRounds; ++i)
            round();
        report("after warm-up");
        const long warm = statusKiB("VmHWM");
        for (int i = 1; i <= rounds; ++i) {
            round();
            if (i % std::max(1, rounds / 4) == 0 || i == rounds)
                report(qPrintable(QStringLiteral("after %1 help windows and %2 runs")
                                          .arg(i * HelpWindowsPerRound).arg(i)));
        }

        const long growth = statusKiB("VmHWM") - warm;
        std::printf("peak growth after warm-up: %ld KiB (bound %ld KiB)\n", growth, GrowthBoundKiB);
        if (soak.errors() > 0) {
            std::fprintf(stderr, "zigun_soak: %d handlers ended with an error\n", soak.errors());
            return 1;
        }
#if defined(__SANITIZE_ADDRESS__)
        std::puts("sanitizer build: the bound is not checked");
#else
        if (growth > GrowthBoundKiB) {
            std::fprintf(stderr, "zigun_soak: the peak grew by more than %ld KiB\n", GrowthBoundKiB);
            return 1;
        }
#endif
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zigun_soak: %s\n", e.what());
        return 1;
    }
    return 0;
}
