// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build's soak: the game and the help window on the Win32
// platform, driven through their windows' own messages as a lesson would
// drive them: ten looks at the help window (opened with the Help label,
// enlarged with "Другие мои программы", closed with its close box), then a
// run from the start label to the win message, a hundred times over.
// Reports the process's GDI and USER objects and its private bytes after a
// warm-up of five such rounds and after every quarter, and fails when an
// object count grew at all or the private bytes by more than 2 MiB.
//   soak_win32.exe [ROUNDS]      (default 100)
#include "game/course.h"
#include "app/gamewindows.h"
#include "app/resources.h"
#include "game/form1.h"
#include "help/about.h"
#include "help/aboutdesign.h"
#include "platform/win32/win32platform.h"
#include "platform/win32/win32window.h"
#include "toolkit/program.h"
#include "toolkit/text.h"
#include "toolkit/window.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr long long GrowthBoundBytes = 2 * 1024 * 1024;
constexpr int HelpWindowsPerRound = 10;
constexpr int WarmUpRounds = 5;

// One entry of the GDI handle table the system shares with each process
// (the PEB's GdiSharedHandleTable, the same layout on Windows and Wine).
struct GdiHandleEntry
{
    std::uint64_t object;
    std::uint16_t processId;
    std::uint16_t count;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t GdiHandleCount = 0x10000;

// The GDI objects of this process, from the shared table: GetGuiResources
// is not there under Wine.
DWORD gdiObjectsInTable()
{
    PROCESS_BASIC_INFORMATION basic {};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic,
                                  nullptr) != 0)
        return 0;
    const auto *peb = reinterpret_cast<const std::uint8_t *>(basic.PebBaseAddress);
    // GdiSharedHandleTable lies at 0xf8 in the 64-bit PEB.
    const auto *table = *reinterpret_cast<const GdiHandleEntry *const *>(peb + 0xf8);
    if (!table)
        return 0;
    // Wine's table is the process's own and names no owner.
    const auto self = std::uint16_t(GetCurrentProcessId());
    DWORD n = 0;
    for (std::size_t i = 0; i < GdiHandleCount; ++i)
        n += table[i].type != 0 && (table[i].processId == self || table[i].processId == 0);
    return n;
}

BOOL CALLBACK countWindow(HWND hwnd, LPARAM counter)
{
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != GetCurrentProcessId())
        return TRUE;
    ++*reinterpret_cast<DWORD *>(counter);
    EnumChildWindows(hwnd, countWindow, counter);
    return TRUE;
}

// The windows of this process, top-level, message-only and children: under
// Wine the USER objects that GetGuiResources would count.
DWORD windowsOfProcess()
{
    DWORD n = 0;
    EnumWindows(countWindow, LPARAM(&n));
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        countWindow(w, LPARAM(&n));
    return n;
}

struct Figures
{
    DWORD gdi = 0;            // GetGuiResources, else the shared table
    DWORD user = 0;           // GetGuiResources, else the windows
    long long privateBytes = 0;
    long long workingSet = 0;
    bool fromGuiResources = false;
    bool privateFromPagefile = false; // Wine: the Linux process's RssAnon and swap
};

Figures measure()
{
    Figures f;
    SetLastError(0);
    f.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    f.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    f.fromGuiResources = f.gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
    if (!f.fromGuiResources) {
        f.gdi = gdiObjectsInTable();
        f.user = windowsOfProcess();
    }
    PROCESS_MEMORY_COUNTERS_EX memory {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory),
                             sizeof memory)) {
        f.privateBytes = static_cast<long long>(memory.PrivateUsage);
        f.workingSet = static_cast<long long>(memory.WorkingSetSize);
        // Wine leaves PrivateUsage at 0 and counts the process's anonymous
        // resident memory (and swap) as its page file use, which is what
        // Windows counts both as.
        if (f.privateBytes == 0) {
            f.privateBytes = static_cast<long long>(memory.PagefileUsage);
            f.privateFromPagefile = true;
        }
    }
    return f;
}

void report(const char *when, const Figures &f)
{
    static const ULONGLONG start = GetTickCount64();
    std::printf("%-40s GDI %5lu   USER %4lu   private %8lld KiB   working set %8lld KiB   %4llu s\n",
                when, f.gdi, f.user, f.privateBytes / 1024, f.workingSet / 1024,
                (GetTickCount64() - start) / 1000);
    std::fflush(stdout);
}

// Delivers every message waiting now, as the program's loop does.
void deliverPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Delivers messages for \a ms milliseconds.
void settle(int ms)
{
    const ULONGLONG end = GetTickCount64() + ULONGLONG(ms);
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        deliverPending();
    }
}

HWND handleOf(const tk::Window &window)
{
    return dynamic_cast<const win32::Win32Window &>(window.native()).handle();
}

// The win message is answered as soon as it shows, as the player does.
LRESULT CALLBACK answerMessageBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        wchar_t name[16] = {};
        GetClassNameW(HWND(wParam), name, 16);
        if (std::wstring(name) == L"#32770")
            PostMessageW(HWND(wParam), WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A window that takes no input: the calibration's.
class QuietEvents : public tk::WindowEvents
{
public:
    void render() override { }
    void pointerMoved(tk::Point, tk::PointerState) override { }
    void pointerPressed(tk::Point) override { }
    void pointerDoubleClicked(tk::Point) override { }
    void pointerReleased(tk::Point) override { }
    bool closeRequested() override { return true; }
    tk::ToolTip toolTipAt(tk::Point) override { return {}; }
};

class Soak
{
public:
    Soak()
    {
        m_program.errorSink = [this](const std::string &line) {
            ++m_errors;
            std::fprintf(stderr, "%s\n", line.c_str());
        };
        m_hook = SetWindowsHookExW(WH_CBT, answerMessageBox, nullptr, GetCurrentThreadId());
        m_form1.show();
        deliverPending();
        if (!m_form1.isLoaded())
            throw std::runtime_error("the game window did not load");
    }
    ~Soak()
    {
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
    }

    int errors() const { return m_errors; }

    /*!
        The private bytes the system keeps for each text box made and
        destroyed: the help window's, with its text, in a window of its own,
        made by the platform as the help window makes it. Windows keeps
        none; Wine 8's EDIT control keeps some on every destruction.
    */
    long long bytesKeptPerTextBox()
    {
        const auto bytes = m_platform.loadText(help::Text1Design.textResource);
        if (!bytes)
            throw std::runtime_error("the programs text is not there");
        const tk::String text = tk::fromUtf8(*bytes);
        const tk::Units units = m_program.units();
        QuietEvents events;
        auto make = [&](int n) {
            for (int i = 0; i < n; ++i) {
                auto window = m_platform.createWindow(help::WindowDesign, units, events);
                auto box = window->addTextBox(help::Text1Design, units.pixels(help::Text1Design.rect), text);
                window->show();
                deliverPending();
                box.reset();
                window.reset();
                deliverPending();
            }
        };
        constexpr int Boxes = 100;
        make(10);
        const long long before = measure().privateBytes;
        make(Boxes);
        return std::max(0LL, (measure().privateBytes - before) / Boxes);
    }

    //! Opens the help window with the Help label, enlarges it, closes it.
    void helpWindow()
    {
        click(*m_form1.window(), m_form1.label5().bounds());
        help::About &about = m_windows.about();
        if (!about.isLoaded())
            throw std::runtime_error("the Help label did not open the help window");
        const HWND hwnd = handleOf(*about.window());
        // A person looks at the window before clicking in it; meanwhile a
        // window manager has placed it. A resize before that may be undone
        // by the window manager's answer to the window's mapping.
        settle(100);
        click(*about.window(), about.Label6->bounds());
        // A window manager answers the new size a little later.
        const int enlarged = m_program.units().pixels(5280);
        const ULONGLONG end = GetTickCount64() + 5000;
        RECT frame {};
        while (GetWindowRect(hwnd, &frame) && frame.bottom - frame.top != enlarged && GetTickCount64() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            deliverPending();
        }
        if (frame.bottom - frame.top != enlarged)
            throw std::runtime_error("Label6 did not enlarge the help window: its frame is "
                                     + std::to_string(frame.bottom - frame.top) + " pixels high");
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        deliverPending();
        if (about.isLoaded())
            throw std::runtime_error("the help window did not close");
        settle(20);
    }

    //! Plays a run from the start label to the win message, along the
    //! course, never over blue.
    void run()
    {
        const tk::Rect start = m_form1.label1().bounds();
        settle(100);
        click(*m_form1.window(), start);
        if (m_form1.running() != 1)
            throw std::runtime_error("the start label did not start a run");
        tk::Point at { start.left + start.width / 2, start.top + start.height / 2 };
        const HWND hwnd = handleOf(*m_form1.window());
        for (int k = 0; k <= game::GoalIndex; ++k) {
            std::vector<tk::Point> &way = m_ways[std::size_t(k)];
            // The course is fixed: the first run finds the ways, later runs
            // take them again.
            if (way.empty())
                way = wayTo(at, k == game::GoalIndex ? 0xff00ff00u : 0xffff0000u);
            if (way.empty())
                throw std::runtime_error("no way to target " + std::to_string(k));
            // Each move goes to the window procedure at once, as the system
            // hands over the moves it has queued, and what it leaves to do
            // (a paint, a timer) is delivered before the next. Posted, each
            // would cost two more trips to Wine's server: a fifth of the
            // soak's time, for the system's work, not the program's.
            for (const tk::Point p : way) {
                SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
                deliverPending();
            }
            at = way.back();
            // The goal blinks: where the move found it hidden, the player
            // waits on it for the next tick that shows it.
            const ULONGLONG end = GetTickCount64() + 5000;
            while (k == game::GoalIndex && m_form1.running() != 0 && GetTickCount64() < end) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
                deliverPending();
            }
            if (k < game::GoalIndex && m_form1.stage() != k + 1)
                throw std::runtime_error("target " + std::to_string(k) + " was not reached");
        }
        if (m_form1.running() != 0)
            throw std::runtime_error("the run did not end with the win message");
    }

private:
    void click(tk::Window &window, const tk::Rect &on)
    {
        const HWND hwnd = handleOf(window);
        const LPARAM at = MAKELPARAM(on.left + on.width / 2, on.top + on.height / 2);
        // The pointer itself goes there too, as a hand's would: the press
        // takes the capture, and the system then reports where the pointer
        // really is (Wine 10 does at once).
        POINT screen { on.left + on.width / 2, on.top + on.height / 2 };
        ClientToScreen(hwnd, &screen);
        SetCursorPos(screen.x, screen.y);
        PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
        deliverPending();
    }

    // The shortest 4-connected way over anything but the field to the
    // nearest pixel of colour \a goal, as the game window shows it now.
    std::vector<tk::Point> wayTo(tk::Point from, tk::Rgb32 goal) const
    {
        const tk::Picture &picture = m_form1.window()->picture();
        const tk::Rgb32 field = m_form1.window()->picture().pixel({ 5, 100 });
        const int w = picture.size().width, h = picture.size().height;
        std::vector<int> parent(std::size_t(w * h), -1);
        const int first = from.y * w + from.x;
        parent[std::size_t(first)] = first;
        std::deque<int> queue { first };
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            for (const tk::Point d : { tk::Point { 1, 0 }, tk::Point { -1, 0 }, tk::Point { 0, 1 },
                                       tk::Point { 0, -1 } }) {
                const tk::Point q { i % w + d.x, i / w + d.y };
                if (q.x < 0 || q.y < 0 || q.x >= w || q.y >= h)
                    continue;
                const int qi = q.y * w + q.x;
                if (parent[std::size_t(qi)] >= 0 || picture.pixel(q) == field)
                    continue;
                parent[std::size_t(qi)] = i;
                if (picture.pixel(q) == goal) {
                    std::vector<tk::Point> way;
                    for (int j = qi; j != first; j = parent[std::size_t(j)])
                        way.push_back({ j % w, j / w });
                    std::reverse(way.begin(), way.end());
                    return way;
                }
                queue.push_back(qi);
            }
        }
        return {};
    }

    win32::Win32Platform m_platform { GetModuleHandleW(nullptr), app::Win32Resources };
    tk::Program m_program { m_platform };
    app::GameWindows m_windows { m_program };
    game::Form1 &m_form1 = m_windows.form1;
    std::array<std::vector<tk::Point>, game::CourseLength> m_ways;
    HHOOK m_hook = nullptr;
    int m_errors = 0;
};

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 100;
    try {
        Soak soak;
        auto round = [&] {
            for (int i = 0; i < HelpWindowsPerRound; ++i)
                soak.helpWindow();
            soak.run();
        };
        for (int i = 0; i < WarmUpRounds; ++i)
            round();
        const Figures warm = measure();
        std::printf("objects counted by %s; private bytes %s\n",
                    warm.fromGuiResources ? "GetGuiResources"
                                          : "the GDI handle table and the process's windows "
                                            "(GetGuiResources is not implemented here)",
                    warm.privateFromPagefile ? "as the page file use (Wine counts no private bytes)"
                                             : "as GetProcessMemoryInfo's PrivateUsage");
        report("after warm-up", warm);
        Figures last = warm;
        for (int i = 1; i <= rounds; ++i) {
            round();
            if (i % std::max(1, rounds / 4) == 0 || i == rounds) {
                last = measure();
                const std::string when = "after " + std::to_string(i * HelpWindowsPerRound)
                        + " help windows and " + std::to_string(i) + " runs";
                report(when.c_str(), last);
            }
        }
        // What the system keeps for the help windows' text boxes is not the
        // program's: it is measured after the soak and allowed for on top
        // of the bound.
        const long long keptPerTextBox = soak.bytesKeptPerTextBox();
        const long long systems = keptPerTextBox * rounds * HelpWindowsPerRound;
        const long long growth = last.privateBytes - warm.privateBytes;
        const long long own = growth - systems;
        std::printf("the system keeps %lld bytes for each text box destroyed: %lld KiB for %d help windows\n",
                    keptPerTextBox, systems / 1024, rounds * HelpWindowsPerRound);
        std::printf("growth after warm-up: GDI %+ld, USER %+ld, private bytes %+lld KiB, "
                    "the program's own %+lld KiB (bound %lld KiB)\n",
                    long(last.gdi) - long(warm.gdi), long(last.user) - long(warm.user), growth / 1024,
                    own / 1024, GrowthBoundBytes / 1024);
        if (soak.errors() > 0) {
            std::fprintf(stderr, "soak_win32: %d handlers ended with an error\n", soak.errors());
            return 1;
        }
        if (last.gdi > warm.gdi || last.user > warm.user) {
            std::fprintf(stderr, "soak_win32: the GDI or USER objects grew\n");
            return 1;
        }
        if (own > GrowthBoundBytes) {
            std::fprintf(stderr, "soak_win32: the private bytes grew by more than %lld KiB\n",
                         GrowthBoundBytes / 1024);
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "soak_win32: %s\n", e.what());
        return 1;
    }
    return 0;
}
