// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web platform: the toolkit's window system in a browser page, on the
// browser's own interfaces (Canvas 2D, DOM events, timers), compiled with
// Emscripten.
#pragma once

#include "webfonts.h"

#include "toolkit/platform.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

class WebWindow;
class WebTimer;

/*!
    The toolkit's services in a page. The game window is the page itself;
    other windows are windows inside it. One per program.

    Every event the page hands over ends with the changed pixels put on the
    canvases, so that a change is on the screen before the next event.
*/
class WebPlatform : public tk::Platform
{
public:
    WebPlatform() = default;
    WebPlatform(const WebPlatform &) = delete;
    WebPlatform &operator=(const WebPlatform &) = delete;

    //! A CSS pixel is 1/96 inch, whatever the screen or the zoom.
    tk::Units screenUnits() override { return tk::Units(); }
    std::unique_ptr<tk::NativeWindow> createWindow(const tk::WindowDesign &design, tk::Units units,
                                                   tk::WindowEvents &events) override;
    std::unique_ptr<tk::NativeTimer> startTimer(int intervalMs, std::function<void()> tick) override;
    void messageBox(tk::StringView prompt, tk::StringView title) override;
    bool openLink(tk::StringView url) override;
    std::optional<tk::Image> loadPicture(tk::StringView resource) override;
    std::optional<std::string> loadText(tk::StringView resource) override;
    tk::Fonts &fonts() override { return m_fonts; }
    tk::Rgb32 systemColour(tk::Colour::System which) override;
    void post(std::function<void()> task) override;
    int exec() override;
    void quit(int status) override;

    void windowCreated(WebWindow &window);
    void windowDestroyed(const WebWindow &window);
    //! Puts every window's changed pixels on its canvas.
    void paintAll();
    //! Runs the next posted task.
    void runPosted();

private:
    //! Waits, the page's timers and painting going on, until \a done is true.
    void waitUntil(const std::function<bool()> &done);

    WebFonts m_fonts;
    std::vector<WebWindow *> m_windows;
    std::deque<std::function<void()>> m_posted;
};

} // namespace web
