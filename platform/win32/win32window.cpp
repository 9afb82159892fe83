// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window that shows a toolkit window's picture.
#include "win32window.h"

#include "win32platform.h"
#include "win32textbox.h"

#include "toolkit/window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace win32 {

namespace {

constexpr wchar_t ClassName[] = L"ZigunWindow";
constexpr UINT_PTR ToolId = 1;
// Puts an immovable window back where it belongs, once a refused move is over.
constexpr UINT PinBack = WM_APP + 1;

tk::Point pixelOf(LPARAM at)
{
    return { GET_X_LPARAM(at), GET_Y_LPARAM(at) };
}

tk::PointerState stateOf(WPARAM keys)
{
    return { std::int16_t((keys & MK_LBUTTON ? 1 : 0) | (keys & MK_RBUTTON ? 2 : 0)
                          | (keys & MK_MBUTTON ? 4 : 0)),
             std::int16_t((keys & MK_SHIFT ? 1 : 0) | (keys & MK_CONTROL ? 2 : 0)
                          | (GetKeyState(VK_MENU) < 0 ? 4 : 0)) };
}

// A tooltip stays as long as its window, whoever asks it to close. Every
// tooltip has the class's procedure, which this one calls for the rest.
WNDPROC toolTipProc = nullptr;

LRESULT CALLBACK keptToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = keepHidden(message))
        return *answer;
    return CallWindowProcW(toolTipProc, hwnd, message, wParam, lParam);
}

RECT workArea()
{
    RECT work {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    return work;
}

} // namespace

bool Win32Window::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = ClassName;
    return RegisterClassExW(&wc) != 0;
}

Win32Window::Win32Window(Win32Platform &platform, const tk::WindowDesign &design, tk::Units units,
                         tk::WindowEvents &events)
    : m_platform(platform),
      m_events(&events),
      m_units(units),
      m_style(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN),
      m_exStyle(0),
      m_memory(CreateCompatibleDC(nullptr)),
      m_cursor(platform.cursor({}))
{
    if (design.minButton)
        m_style |= WS_MINIMIZEBOX;
    if (design.maxButton)
        m_style |= WS_MAXIMIZEBOX;
    if (design.border == tk::WindowDesign::Border::FixedDialog)
        m_exStyle |= WS_EX_DLGMODALFRAME;
    // An owned window has no taskbar button: the owner is the platform's
    // hidden window, never the game window, so it is not minimised with it.
    HWND owner = design.showInTaskbar ? nullptr : platform.hiddenOwner();

    const tk::Rect client = units.pixels(design.client);
    RECT frame { 0, 0, client.width, client.height };
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const RECT work = workArea();
    POINT at;
    if (design.placement == tk::WindowDesign::Placement::Design) {
        // The client area where the design puts it, but the title bar on the
        // screen: a wide Windows 10 frame would lift it off the top.
        at = { std::max<LONG>(client.left + frame.left, work.left),
               std::max<LONG>(client.top + frame.top, work.top) };
    } else {
        at = { work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2 };
    }

    CreateWindowExW(m_exStyle, ClassName, wide(design.caption).c_str(), m_style, at.x, at.y, width,
                    height, owner, nullptr, platform.instance(), this);
    if (!m_hwnd)
        return;

    const tk::StringView icon = design.icon.empty() ? platform.programIcon() : design.icon;
    if (HICON big = platform.icon(icon, GetSystemMetrics(SM_CXICON)))
        SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, LPARAM(big));
    if (HICON small = platform.icon(icon, GetSystemMetrics(SM_CXSMICON)))
        SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, LPARAM(small));

    if (!design.movable) {
        m_pinnedAt = at;
        DeleteMenu(GetSystemMenu(m_hwnd, FALSE), SC_MOVE, MF_BYCOMMAND);
    }

    m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr,
                                platform.instance(), nullptr);
    if (m_toolTip) {
        toolTipProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(m_toolTip, GWLP_WNDPROC, LONG_PTR(keptToolTipProc)));
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hwnd;
        tool.uId = ToolId;
        tool.lpszText = m_tipText.data();
        SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, LPARAM(&tool));
    }
}

Win32Window::~Win32Window()
{
    m_events = nullptr;
    if (m_toolTip)
        DestroyWindow(m_toolTip);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    if (m_firstBitmap)
        SelectObject(m_memory, m_firstBitmap);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    DeleteDC(m_memory);
}

tk::Picture Win32Window::picture(tk::Size size)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height; // top-down, as the picture's rows run
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return {};
    HGDIOBJ old = SelectObject(m_memory, bitmap);
    if (!m_firstBitmap)
        m_firstBitmap = old;
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    auto *pixels = static_cast<tk::Rgb32 *>(bits);
    std::fill_n(pixels, std::size_t(size.width) * std::size_t(size.height), 0xff000000u);
    return tk::Picture(size, pixels, size.width);
}

void Win32Window::update(const tk::Rect &area)
{
    if (!m_hwnd)
        return; // a null window would mean every window of the desktop
    const RECT r { area.left, area.top, area.left + area.width, area.top + area.height };
    InvalidateRect(m_hwnd, &r, FALSE);
}

void Win32Window::show()
{
    if (!IsWindowVisible(m_hwnd)) {
        ShowWindow(m_hwnd, SW_SHOWNORMAL);
        UpdateWindow(m_hwnd);
        return;
    }
    if (IsIconic(m_hwnd))
        ShowWindow(m_hwnd, SW_RESTORE);
    BringWindowToTop(m_hwnd);
    SetForegroundWindow(m_hwnd);
}

void Win32Window::hide()
{
    ShowWindow(m_hwnd, SW_HIDE);
}

bool Win32Window::isVisible() const
{
    return IsWindowVisible(m_hwnd);
}

int Win32Window::frameHeight() const
{
    RECT window {}, client {};
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    return (window.bottom - window.top) - (client.bottom - client.top);
}

void Win32Window::setClientHeight(int pixels)
{
    RECT client {};
    GetClientRect(m_hwnd, &client);
    RECT frame { 0, 0, client.right - client.left, pixels };
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::setPointer(const tk::Pointer &pointer)
{
    m_cursor = m_platform.cursor(pointer);
    // Set at once: the move that changed it came over the client area.
    POINT p {};
    if (GetCursorPos(&p) && WindowFromPoint(p) == m_hwnd)
        SetCursor(m_cursor);
}

std::unique_ptr<tk::NativeTextBox> Win32Window::addTextBox(const tk::TextBoxDesign &design,
                                                           const tk::Rect &area, tk::StringView text)
{
    return std::make_unique<Win32TextBox>(m_hwnd, m_platform, design, area, m_units, text);
}

LRESULT CALLBACK Win32Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<Win32Window *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
    auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return self ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the picture covers the whole client area
    case WM_MOUSEMOVE:
        onMouseMove(wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        onButtonDown(lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(lParam);
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(lParam);
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_SETCURSOR:
        if (HWND(wParam) == m_hwnd && onSetCursor(lParam))
            return TRUE;
        break;
    case WM_WINDOWPOSCHANGING:
        onWindowPosChanging(*reinterpret_cast<WINDOWPOS *>(lParam));
        break;
    case PinBack:
        onPinBack();
        return 0;
    case WM_SYSCOMMAND:
        if (onSysCommand(wParam))
            return 0;
        break;
    case WM_CTLCOLORSTATIC:
        return onControlColour(HDC(wParam));
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void Win32Window::onPaint()
{
    // Draws what changed first: it becomes part of the area painted now.
    if (m_events)
        m_events->render();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    const RECT &r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_memory, r.left, r.top, SRCCOPY);
    EndPaint(m_hwnd, &ps);
}

void Win32Window::onMouseMove(WPARAM keys, LPARAM at)
{
    const tk::Point pixel = pixelOf(at);
    if (m_events)
        m_events->pointerMoved(pixel, stateOf(keys));
    updateToolTip(pixel);
}

void Win32Window::onButtonDown(LPARAM at)
{
    // Like a press on any window, it holds the pointer till the release.
    SetCapture(m_hwnd);
    m_tracking = true;
    relay(WM_LBUTTONDOWN, pixelOf(at));
    if (m_events)
        m_events->pointerPressed(pixelOf(at));
}

void Win32Window::onDoubleClick(LPARAM at)
{
    SetCapture(m_hwnd);
    m_tracking = true;
    if (m_events)
        m_events->pointerDoubleClicked(pixelOf(at));
}

void Win32Window::onButtonUp(LPARAM at)
{
    if (m_tracking)
        ReleaseCapture();
    relay(WM_LBUTTONUP, pixelOf(at));
    if (m_events)
        m_events->pointerReleased(pixelOf(at));
}

void Win32Window::onClose()
{
    // Letting it go unloads the toolkit window, which destroys this one once
    // the message is over; till then it is only hidden.
    if (!m_events || m_events->closeRequested())
        ShowWindow(m_hwnd, SW_HIDE);
}

bool Win32Window::onSetCursor(LPARAM hit)
{
    if (LOWORD(hit) != HTCLIENT)
        return false;
    SetCursor(m_cursor);
    return true;
}

void Win32Window::onWindowPosChanging(WINDOWPOS &pos)
{
    // An immovable window keeps its place whoever moves it; minimising and
    // restoring are not moves.
    if (!m_pinnedAt || (pos.flags & SWP_NOMOVE) || IsIconic(m_hwnd) || pos.x <= -32000)
        return;
    if (pos.x == m_pinnedAt->x && pos.y == m_pinnedAt->y)
        return;
    pos.x = m_pinnedAt->x;
    pos.y = m_pinnedAt->y;
    // Where a window manager of its own moved the window on the screen
    // already (Wine on X11), refusing leaves Windows' idea of the place
    // right but the screen's wrong: the place is shown again afterwards.
    if (!m_pinBackPosted)
        m_pinBackPosted = PostMessageW(m_hwnd, PinBack, 0, 0);
}

void Win32Window::onPinBack()
{
    m_pinBackPosted = false;
    if (!m_pinnedAt || IsIconic(m_hwnd))
        return;
    SetWindowPos(m_hwnd, nullptr, m_pinnedAt->x, m_pinnedAt->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool Win32Window::onSysCommand(WPARAM command) const
{
    // Dragging the title bar and the keyboard's move both come as SC_MOVE.
    return m_pinnedAt && (command & 0xfff0) == SC_MOVE;
}

LRESULT Win32Window::onControlColour(HDC dc)
{
    // A read-only edit control asks for the dialog colours; the text box
    // keeps the window colours, as when it could be edited.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return LRESULT(GetSysColorBrush(COLOR_WINDOW));
}

// One tool covers the area of the control under the pointer, with that
// control's text; the move is relayed after it is set, so that the tooltip
// times its showing from the control the pointer is now over.
void Win32Window::updateToolTip(tk::Point pixel)
{
    if (!m_toolTip || !m_events)
        return;
    const tk::ToolTip tip = m_events->toolTipAt(pixel);
    const tk::Rect area = tip.text.empty() ? tk::Rect() : tip.area;
    const std::wstring text = wide(tip.text);
    if (area != m_tipArea || text != m_tipText) {
        SendMessageW(m_toolTip, TTM_POP, 0, 0);
        m_tipArea = area;
        m_tipText = text;
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hwnd;
        tool.uId = ToolId;
        tool.rect = { area.left, area.top, area.left + area.width, area.top + area.height };
        SendMessageW(m_toolTip, TTM_NEWTOOLRECTW, 0, LPARAM(&tool));
        tool.lpszText = m_tipText.data();
        SendMessageW(m_toolTip, TTM_UPDATETIPTEXTW, 0, LPARAM(&tool));
    }
    relay(WM_MOUSEMOVE, pixel);
}

void Win32Window::relay(UINT message, tk::Point pixel)
{
    if (!m_toolTip)
        return;
    MSG msg {};
    msg.hwnd = m_hwnd;
    msg.message = message;
    msg.lParam = MAKELPARAM(pixel.x, pixel.y);
    msg.time = DWORD(GetMessageTime());
    const DWORD at = GetMessagePos();
    msg.pt = { GET_X_LPARAM(at), GET_Y_LPARAM(at) };
    SendMessageW(m_toolTip, TTM_RELAYEVENT, 0, LPARAM(&msg));
}

} // namespace win32
