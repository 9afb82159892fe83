// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start label's latency as a pupil sees it: from the pointer's move onto
// the blue field during a run until the label reads pale pink on the X
// server. Starts the programs given on the current X display (no window
// manager; each puts its window at the game window's place) and keeps them
// running; each round brings one program's window to the top, in turns, and
//   - clicks the start label and waits for it to read pale yellow (a run);
//   - moves the pointer onto the path beside the label, where the window
//     shows one (the game's segment 0; the bare window has none);
//   - moves the pointer with XTest onto the blue field and times, from just
//     before that move until a pixel of the label's background reads pale
//     pink, polled with GetImage on the root window.
// Prints for each program the median, 10th and 90th percentile in ms and
// the ratio of its median to the bare window's (zigun_bare_label), then
// every round's figure.
// Usage: zigun_xlatency ROUNDS [NAME=]PROGRAM...
#include "watch.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using watch::Clock;
using watch::Reply;
using namespace std::chrono_literals;

struct Point
{
    int x = 0, y = 0;
};

struct Rect
{
    int left = 0, top = 0, width = 0, height = 0;
};

// The game window's client area on the screen and, inside it, the start
// label, the point clicked on it, the pixel of its background that is timed
// (away from both captions) and a point of the blue field.
constexpr Point ClientOrigin { 3, 22 };
constexpr Rect Label { 377, 186, 150, 56 };
constexpr Point LabelCentre { 452, 214 };
constexpr Point LabelProbe { 380, 240 };
constexpr Point OnField { 50, 500 };
// A screen point outside every window: the pointer waits there while a
// window is brought to the top.
constexpr Point OffWindow { 1000, 750 };
// The path is looked for in the columns this far left of the label, from
// the nearest one on: far enough that the pointer is clearly off the label.
constexpr int PathNearest = 12;
constexpr int PathFarthest = 100;

constexpr std::uint32_t PalePink = 0xffc0ff;
constexpr std::uint32_t PaleYellow = 0xffffc0;
constexpr std::uint32_t FieldBlue = 0x0000ff;

constexpr auto StartTimeout = 20s;
constexpr auto StepTimeout = 3s;
// Between two reads of the timed pixel; each read is a round trip to the
// server as well, so this is about the resolution of a figure.
constexpr auto PixelPoll = 100us;
// Lets the program finish with the pointer's move onto the path (and any
// expose) before the timed move.
constexpr auto Settle = 30ms;
// Two clicks on one program closer than this would make a double click.
constexpr auto ClickGap = 700ms;
constexpr int FailuresInARow = 3;

Point onScreen(Point client)
{
    return { ClientOrigin.x + client.x, ClientOrigin.y + client.y };
}

struct Program
{
    std::string name;
    std::string path;
    pid_t pid = -1;
    xcb_window_t window = XCB_NONE;
    Clock::time_point lastClick;
    std::vector<double> samples;
    int onPath = 0;   // measured rounds that moved onto the path first
    int failures = 0; // rounds given up, in all
};

bool exited(Program &program)
{
    int status = 0;
    if (program.pid > 0 && waitpid(program.pid, &status, WNOHANG) == program.pid) {
        program.pid = -1;
        return true;
    }
    return program.pid <= 0;
}

// The X connection: the screen read back, the pointer moved with XTest, and
// a black override-redirect curtain over the game window's place. Brought
// to the top, the curtain blacks out what the last program showed there, so
// that a program's window raised above it reads right only once that
// program has repainted it.
class Screen
{
public:
    Screen() : m_c(xcb_connect(nullptr, nullptr)) { }
    ~Screen() { xcb_disconnect(m_c); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    std::optional<std::string> open()
    {
        if (xcb_connection_has_error(m_c))
            return "cannot open the X display";
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!xtest || !xtest->present)
            return "the X server has no XTEST extension";
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);

        m_curtain = xcb_generate_id(m_c);
        const std::uint32_t values[] = { screen->black_pixel, 1 };
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_curtain, m_root,
                          std::int16_t(ClientOrigin.x), std::int16_t(ClientOrigin.y), 648, 536, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(m_c, m_curtain);
        sync();
        return std::nullopt;
    }

    bool broken() const { return xcb_connection_has_error(m_c) != 0; }

    // A round trip: the server has handled every request sent before.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    // The first top-level window that \a program maps.
    std::optional<xcb_window_t> waitForMap(Program &program, Clock::time_point deadline)
    {
        return watch::waitForMap(
                m_c, deadline, [](xcb_window_t) { return true; }, [&] { return exited(program); });
    }

    // The screen's pixels in \a area of the client area, row by row, as
    // 0xRRGGBB; empty if they cannot be read.
    std::vector<std::uint32_t> read(const Rect &area)
    {
        const Point at = onScreen({ area.left, area.top });
        Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
                m_c,
                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(at.x),
                              std::int16_t(at.y), std::uint16_t(area.width),
                              std::uint16_t(area.height), ~0u),
                nullptr));
        const std::size_t count = std::size_t(area.width) * std::size_t(area.height);
        if (!image || image->depth != 24
            || std::size_t(xcb_get_image_data_length(image.get())) < count * 4)
            return {};
        std::vector<std::uint32_t> pixels(count);
        std::memcpy(pixels.data(), xcb_get_image_data(image.get()), count * 4);
        for (auto &p : pixels)
            p &= 0xffffffu;
        return pixels;
    }

    std::optional<std::uint32_t> pixel(Point client)
    {
        const auto pixels = read({ client.x, client.y, 1, 1 });
        if (pixels.empty())
            return std::nullopt;
        return pixels.front();
    }

    // Sent, not waited for: the move reaches the server with the next flush.
    void movePointer(Point screen)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            std::int16_t(screen.x), std::int16_t(screen.y), 0);
    }

    void click()
    {
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    void flush() { xcb_flush(m_c); }

    // The curtain, then \a window above it.
    void bringToTop(xcb_window_t window)
    {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_c, m_curtain, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_curtain = XCB_NONE;
};

bool waitUntil(const std::function<bool()> &ready, std::chrono::nanoseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Whether most of the label reads \a colour: its caption covers the rest.
bool labelShows(Screen &screen, std::uint32_t colour)
{
    const auto pixels = screen.read(Label);
    return !pixels.empty()
            && std::size_t(std::count(pixels.begin(), pixels.end(), colour)) * 2 > pixels.size();
}

// The start label pale pink and the field blue: the window is on top,
// painted and not in a run.
bool showsStart(Screen &screen)
{
    return labelShows(screen, PalePink) && screen.pixel(OnField) == FieldBlue;
}

// A pixel of the path left of the label, in the middle of the path's width:
// one that the program reads pale yellow, not the label's.
std::optional<Point> findPath(Screen &screen)
{
    const Rect area { Label.left - PathFarthest, Label.top, PathFarthest - PathNearest + 1,
                      Label.height };
    const auto pixels = screen.read(area);
    if (pixels.empty())
        return std::nullopt;
    for (int x = area.width - 1; x >= 0; --x) {
        std::vector<int> rows;
        for (int y = 0; y < area.height; ++y) {
            if (pixels[std::size_t(y * area.width + x)] == PaleYellow)
                rows.push_back(y);
        }
        if (!rows.empty())
            return Point { area.left + x, area.top + rows[rows.size() / 2] };
    }
    return std::nullopt;
}

bool start(Screen &screen, Program &program)
{
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("zigun_xlatency: fork");
        return false;
    }
    if (pid == 0) {
        execl(program.path.c_str(), program.path.c_str(), static_cast<char *>(nullptr));
        std::perror("zigun_xlatency: exec");
        _exit(127);
    }
    program.pid = pid;
    const auto window = screen.waitForMap(program, Clock::now() + StartTimeout);
    if (!window) {
        std::fprintf(stderr, "zigun_xlatency: %s mapped no window\n", program.name.c_str());
        return false;
    }
    program.window = *window;
    if (!waitUntil([&] { return showsStart(screen); }, StartTimeout)) {
        std::fprintf(stderr, "zigun_xlatency: %s never showed the start label\n",
                     program.name.c_str());
        return false;
    }
    return true;
}

// One round on \a program: the time in ms from the move onto the field until
// the label's pixel reads pale pink, or a reason it could not be timed.
struct Round
{
    double ms = 0;
    bool onPath = false;
    const char *failure = nullptr;
};

Round round(Screen &screen, Program &program)
{
    screen.movePointer(OffWindow);
    screen.bringToTop(program.window);
    screen.flush();
    if (!waitUntil([&] { return showsStart(screen); }, StepTimeout))
        return { .failure = "the window did not show the start label on top" };

    std::this_thread::sleep_until(program.lastClick + ClickGap);
    screen.movePointer(onScreen(LabelCentre));
    screen.click();
    screen.flush();
    program.lastClick = Clock::now();
    if (!waitUntil([&] { return labelShows(screen, PaleYellow); }, StepTimeout))
        return { .failure = "a click on the label started no run" };

    Round result;
    if (const auto path = findPath(screen)) {
        screen.movePointer(onScreen(*path));
        screen.flush();
        result.onPath = true;
    }
    std::this_thread::sleep_for(Settle);
    if (screen.pixel(LabelProbe) != PaleYellow)
        return { .failure = "the run ended before the pointer reached the field" };

    const auto t0 = Clock::now();
    screen.movePointer(onScreen(OnField));
    screen.flush();
    const auto deadline = t0 + StepTimeout;
    while (screen.pixel(LabelProbe) != PalePink) {
        if (Clock::now() > deadline || screen.broken())
            return { .failure = "the label did not turn pale pink" };
        std::this_thread::sleep_for(PixelPoll);
    }
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return result;
}

// The \a q quantile of \a sorted, interpolated between neighbours.
double quantile(const std::vector<double> &sorted, double q)
{
    if (sorted.empty())
        return 0;
    const double at = q * double(sorted.size() - 1);
    const auto below = std::size_t(std::floor(at));
    const auto above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return quantile(samples, 0.5);
}

bool isBareWindow(const Program &program)
{
    const auto slash = program.path.rfind('/');
    return program.path.substr(slash == std::string::npos ? 0 : slash + 1) == "zigun_bare_label";
}

void report(const std::vector<Program> &programs, int rounds)
{
    const auto bare = std::find_if(programs.begin(), programs.end(), isBareWindow);
    const double floor = bare != programs.end() ? median(bare->samples) : 0;

    std::printf("start label's latency over %d rounds each: ms from the XTest move onto the\n"
                "field until the label's pixel reads pale pink on the X server\n",
                rounds);
    std::printf("%-10s %8s %8s %8s %8s %8s %8s\n", "program", "median", "p10", "p90",
                "ratio", "on path", "failed");
    for (const Program &p : programs) {
        std::vector<double> sorted = p.samples;
        std::sort(sorted.begin(), sorted.end());
        char ratio[32] = "-";
        if (floor > 0 && !sorted.empty())
            std::snprintf(ratio, sizeof ratio, "%.2f", quantile(sorted, 0.5) / floor);
        std::printf("%-10s %8.3f %8.3f %8.3f %8s %8d %8d\n", p.name.c_str(),
                    quantile(sorted, 0.5), quantile(sorted, 0.1), quantile(sorted, 0.9), ratio,
                    p.onPath, p.failures);
    }
    if (bare != programs.end())
        std::printf("ratio: a program's median to the bare window's (%s)\n", bare->name.c_str());
    std::printf("all rounds (ms):\n");
    for (const Program &p : programs) {
        std::printf("  %s:", p.name.c_str());
        for (const double ms : p.samples)
            std::printf(" %.3f", ms);
        std::printf("\n");
    }
}

void stop(std::vector<Program> &programs)
{
    for (Program &p : programs) {
        if (p.pid > 0) {
            kill(p.pid, SIGTERM);
            waitpid(p.pid, nullptr, 0);
            p.pid = -1;
        }
    }
}

Program programFrom(const std::string &arg)
{
    Program p;
    const auto equals = arg.find('=');
    p.path = equals == std::string::npos ? arg : arg.substr(equals + 1);
    if (equals != std::string::npos) {
        p.name = arg.substr(0, equals);
    } else {
        const auto slash = p.path.rfind('/');
        p.name = p.path.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    return p;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fputs("usage: zigun_xlatency ROUNDS [NAME=]PROGRAM...\n", stderr);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    // Sleeps between reads of the pixel end when asked, not up to 50 us
    // later: the figures' resolution.
    prctl(PR_SET_TIMERSLACK, 1UL);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i)
        programs.push_back(programFrom(argv[i]));

    Screen screen;
    if (const auto error = screen.open()) {
        std::fprintf(stderr, "zigun_xlatency: %s\n", error->c_str());
        return 1;
    }
    for (Program &p : programs) {
        if (!start(screen, p)) {
            stop(programs);
            return 1;
        }
    }

    // One round of each unrecorded: the first run draws the instruction's
    // glyphs and fills the caches.
    int result = 0;
    for (int r = -1; r < rounds && result == 0; ++r) {
        for (Program &p : programs) {
            int inARow = 0;
            Round one;
            while ((one = round(screen, p)).failure) {
                ++p.failures;
                std::fprintf(stderr, "zigun_xlatency: %s: %s\n", p.name.c_str(), one.failure);
                // A program left in a run ends it on the field.
                screen.movePointer(onScreen(OnField));
                screen.flush();
                std::this_thread::sleep_for(200ms);
                if (++inARow == FailuresInARow || exited(p)) {
                    std::fprintf(stderr, "zigun_xlatency: giving up on %s\n", p.name.c_str());
                    result = 1;
                    break;
                }
            }
            if (result != 0)
                break;
            if (r >= 0) {
                p.samples.push_back(one.ms);
                p.onPath += one.onPath ? 1 : 0;
            }
        }
    }
    stop(programs);
    if (result == 0)
        report(programs, rounds);
    return result;
}
