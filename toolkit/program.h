// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The running program: its screen units, its loaded windows, the pictures
// it has read, and the one place where an error that ended a handler is
// reported.
#pragma once

#include "platform.h"
#include "text.h"
#include "units.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class Form;
class Window;

/*!
    One per program. Ends the platform's event loop when its last window is
    unloaded.
*/
class Program
{
public:
    //! \a name, the program's, begins each error report; with none, the report begins with the error.
    Program(Platform &platform, Units units, StringView name = {});
    //! At the screen's own units.
    explicit Program(Platform &platform, StringView name = {})
        : Program(platform, platform.screenUnits(), name)
    {
    }
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Platform &platform() const { return m_platform; }
    Units units() const { return m_units; }

    /*!
        Loads and shows \a start, then delivers events until no window is
        loaded. Returns the exit status.
    */
    int run(Form &start);

    int loadedWindows() const { return m_loaded; }
    void windowLoaded() { ++m_loaded; }
    void windowUnloaded();
    //! Keeps an unloaded window until the event now being handled is over.
    void discard(std::unique_ptr<Window> window);

    //! \a window was shown or brought back; until the next, it is lastShown().
    void windowShown(Window &window);
    //! \a window is going: it is no longer lastShown().
    void windowGone(const Window &window);
    Window *lastShown() const { return m_lastShown; }
    //! How many times windows have been shown: tells whether a handler showed one.
    unsigned long shows() const { return m_shows; }

    //! The picture resource \a name, read once for the whole program; null if it cannot be read.
    const Image *picture(StringView name);

    //! Reports an error that ended \a handler: one line on standard error.
    void reportError(StringView handler, const std::string &message);
    //! Where reports go, one line in UTF-8 each; standard error unless replaced.
    std::function<void(const std::string &line)> errorSink;

private:
    Platform &m_platform;
    Units m_units;
    String m_name;
    int m_loaded = 0;
    bool m_running = false;
    std::vector<std::unique_ptr<Window>> m_discarded;
    Window *m_lastShown = nullptr;
    unsigned long m_shows = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // for tasks posted to the platform
    std::map<String, std::unique_ptr<Image>, std::less<>> m_pictures;
};

} // namespace tk
