// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the current X display and prints one line:
//   MAP_MS FRAME_MS PEAK_KIB CPU_MS
// the time from its start until its first window is mapped, until the
// centre pixel of that window is first painted (no longer black: run the X
// server with a black root, Xvfb -br), its peak resident memory (VmHWM)
// read after SETTLE_MS more, just before it is ended with SIGTERM, and the
// processor time it used in all (user and system), which other load on the
// machine disturbs less than the times.
// Usage: zigun_startwatch SETTLE_MS PROGRAM [ARG...]
#include "watch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: zigun_startwatch SETTLE_MS PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    using namespace std::chrono_literals;
    const watch::Options options {
        .name = "zigun_startwatch",
        .timeout = 20s,
        .pixelPoll = 200us,
        .settle = std::chrono::milliseconds(std::atoi(argv[1])),
    };
    return watch::measure(options, argv + 2);
}
