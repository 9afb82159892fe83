// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line and its display, looked at before Qt starts:
// --help and --version answer on standard output, anything else is
// refused, and with no display to show the game on (the Qt platform's
// probe) the program says so in one line of its own instead of letting Qt
// abort.
#pragma once

#include <optional>
#include <string_view>

namespace app {

//! What --help and --version say about the program.
struct ProgramText
{
    std::u16string_view name;        //!< the program's name (app/identity.h)
    std::u16string_view versionText; //!< the version as the program shows it
};

/*!
    Reads the command line \a argc, \a argv as main() received it and, when
    it asks for the game, checks that the window system Qt will use answers.
    Returns the status to end the program with: 0 after --help or --version
    (printed on standard output), 2 after an unknown option or an argument,
    1 when no display can be opened (one line on standard error each).
    Returns nothing when the game can start, exactly as without this check.
    Needs no QCoreApplication.
*/
std::optional<int> handleCommandLine(int argc, char **argv, const ProgramText &program);

} // namespace app
