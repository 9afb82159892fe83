// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a Windows program under Wine on the current X display and prints
// one line:
//   MAP_MS FRAME_MS PEAK_KIB CPU_MS
// the time from its start until the X window of its client area (the first
// one mapped with the game window's client size) is mapped, until that
// window's centre pixel shows COLOUR (the field's blue), the program's peak
// resident memory (VmHWM of the Windows process, which wine64 becomes) read
// after SETTLE_MS more, just before it is ended with SIGTERM, and the
// processor time that process used in all (user and system).
// Usage: zigun_winewatch SETTLE_MS RRGGBB WINE64 PROGRAM.EXE
#include "watch.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fputs("usage: zigun_winewatch SETTLE_MS RRGGBB WINE64 PROGRAM.EXE\n", stderr);
        return 2;
    }
    using namespace std::chrono_literals;
    // Wine maps no other window of the game window's client size.
    const watch::Options options {
        .name = "zigun_winewatch",
        .timeout = 30s,
        .pixelPoll = 500us,
        .settle = std::chrono::milliseconds(std::atoi(argv[1])),
        .clientSize = watch::Size { 648, 536 },
        .colour = std::uint32_t(std::strtoul(argv[2], nullptr, 16)),
    };
    char *args[] = { argv[3], argv[4], nullptr };
    return watch::measure(options, args);
}
