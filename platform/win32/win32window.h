// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A toolkit window on Win32: a top-level window that shows the window's
// picture from a DIB section and reports pointer input, clicks and the
// close box.
#pragma once

#include "toolkit/platform.h"

#include <windows.h>

#include <optional>
#include <string>

namespace win32 {

class Win32Platform;

class Win32Window : public tk::NativeWindow
{
public:
    Win32Window(Win32Platform &platform, const tk::WindowDesign &design, tk::Units units,
                tk::WindowEvents &events);
    ~Win32Window() override;
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    tk::Picture picture(tk::Size size) override;
    void update(const tk::Rect &area) override;
    void show() override;
    void hide() override;
    bool isVisible() const;
    int frameHeight() const override;
    void setClientHeight(int pixels) override;
    void setPointer(const tk::Pointer &pointer) override;
    std::unique_ptr<tk::NativeTextBox> addTextBox(const tk::TextBoxDesign &design,
                                                  const tk::Rect &area, tk::StringView text) override;

    HWND handle() const { return m_hwnd; }

    //! Registers the window class all toolkit windows share.
    static bool registerClass(HINSTANCE instance);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void onPaint();
    void onMouseMove(WPARAM keys, LPARAM at);
    void onButtonDown(LPARAM at);
    void onDoubleClick(LPARAM at);
    void onButtonUp(LPARAM at);
    void onClose();
    bool onSetCursor(LPARAM hit);
    void onWindowPosChanging(WINDOWPOS &pos);
    void onPinBack();
    bool onSysCommand(WPARAM command) const;
    LRESULT onControlColour(HDC dc);
    void updateToolTip(tk::Point pixel);
    //! Hands a pointer message to the tooltip, which times its showing by them.
    void relay(UINT message, tk::Point pixel);

    Win32Platform &m_platform;
    tk::WindowEvents *m_events;
    tk::Units m_units;
    DWORD m_style;
    DWORD m_exStyle;
    HWND m_hwnd = nullptr;
    HDC m_memory = nullptr;     // holds the DIB section for WM_PAINT's blit
    HBITMAP m_bitmap = nullptr; // the picture's pixels
    HGDIOBJ m_firstBitmap = nullptr;
    HCURSOR m_cursor;
    std::optional<POINT> m_pinnedAt; // where an immovable window stays
    bool m_pinBackPosted = false;
    HWND m_toolTip = nullptr;
    std::wstring m_tipText;
    tk::Rect m_tipArea;
    bool m_tracking = false; // a left button press holds the pointer
};

} // namespace win32
