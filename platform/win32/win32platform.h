// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 platform: the toolkit's window system on Windows, on the
// Windows API alone.
#pragma once

#include "resources.h"
#include "win32fonts.h"

#include "toolkit/platform.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace win32 {

/*!
    The toolkit's services on Win32: windows that show the picture, timers,
    the message box, links, resources, fonts and the system colours. One per
    program, on the thread that runs its messages.

    Timers and posted tasks go to a hidden top-level window of the
    platform's, which also owns the windows that have no taskbar entry.
    Nothing from outside closes it (keepHidden()).
*/
class Win32Platform : public tk::Platform
{
public:
    //! The assets are \a resources of the program file \a instance.
    Win32Platform(HINSTANCE instance, Resources resources);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform &) = delete;
    Win32Platform &operator=(const Win32Platform &) = delete;

    tk::Units screenUnits() override;
    std::unique_ptr<tk::NativeWindow> createWindow(const tk::WindowDesign &design, tk::Units units,
                                                   tk::WindowEvents &events) override;
    std::unique_ptr<tk::NativeTimer> startTimer(int intervalMs, std::function<void()> tick) override;
    void messageBox(tk::StringView prompt, tk::StringView title) override;
    bool openLink(tk::StringView url) override;
    std::optional<tk::Image> loadPicture(tk::StringView resource) override;
    std::optional<std::string> loadText(tk::StringView resource) override;
    tk::Fonts &fonts() override { return m_fonts; }
    Win32Fonts &win32Fonts() { return m_fonts; }
    tk::Rgb32 systemColour(tk::Colour::System which) override;
    void post(std::function<void()> task) override;
    int exec() override;
    void quit(int status) override;

    HINSTANCE instance() const { return m_instance; }
    //! The program's own icon: the first of its resources.
    tk::StringView programIcon() const { return m_resources.empty() ? tk::StringView() : m_resources.front().asset; }
    //! The hidden window that owns the windows with no taskbar entry.
    HWND hiddenOwner() const { return m_hidden; }
    //! The icon in resource \a name at \a size pixels, loaded once; null if there is none.
    HICON icon(tk::StringView name, int size);
    //! The cursor that shows \a pointer, loaded once; the arrow for the default.
    HCURSOR cursor(const tk::Pointer &pointer);

    //! A number for SetTimer by which tick() finds \a tick; removeTimer() forgets it.
    UINT_PTR addTimer(std::function<void()> *tick);
    void removeTimer(UINT_PTR id);
    //! Ticks a timer of this platform's: \a id is the one SetTimer was given.
    void tick(UINT_PTR id);
    //! Runs the next posted task.
    void runPosted();

private:

    HINSTANCE m_instance;
    Resources m_resources;
    bool m_comTried = false;
    bool m_comReady = false;
    HMODULE m_shell = nullptr; // loaded at the first link
    HWND m_hidden = nullptr;
    Win32Fonts m_fonts;
    std::map<UINT_PTR, std::function<void()> *> m_timers;
    UINT_PTR m_nextTimer = 1;
    std::deque<std::function<void()>> m_posted;
    std::map<std::wstring, HICON> m_icons;
};

//! \a text as Windows takes it: UTF-16 both.
std::wstring wide(tk::StringView text);
tk::String fromWide(std::wstring_view text);
//! A colour of GDI's, 0x00BBGGRR, as a picture's pixel.
tk::Rgb32 fromColorRef(COLORREF colour);
COLORREF toColorRef(tk::Rgb32 pixel);

/*!
    The answer of a window that never shows by itself (the platform's hidden
    window, a tooltip) to \a message if it would activate or close it from
    outside, or nothing. Such requests do reach them: under Wine each has an
    X window, and a script that closes "the program's window" by its class
    or its process may pick one of them; on Windows, a tool that ends a
    program politely may send WM_CLOSE to each of its windows. Closed, the
    hidden window would take the timers and the help window's owner with
    it, and a tooltip would not come back.
*/
std::optional<LRESULT> keepHidden(UINT message);

} // namespace win32
