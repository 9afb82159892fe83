// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up under Wine: a Win32 program that shows one window
// with the game window's client size and a fixed frame, and paints its
// client blue from a DIB section in WM_PAINT, as the game does.
#include <windows.h>

#include <cstdint>

namespace {

// The bitmap, the blit in onPaint and the client rectangle passed to AdjustWindowRectEx all use
// this size, so all three cover the same 648 by 536 pixels.
constexpr int ClientWidth = 648;
constexpr int ClientHeight = 536;
constexpr std::uint32_t FieldBlue = 0x0000ff; // 0xRRGGBB in a 32-bit DIB

struct Frame
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
};

// Fills the bitmap once so that WM_PAINT only copies it. If CreateDIBSection fails, the returned
// frame has a null dc, which wWinMain treats as a failure.
Frame makeFrame()
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = ClientWidth;
    info.bmiHeader.biHeight = -ClientHeight; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    Frame frame;
    frame.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!frame.bitmap)
        return frame;
    auto *pixels = static_cast<std::uint32_t *>(bits);
    // At 32 bits a row is 648 * 4 = 2592 bytes, already a multiple of four, so rows carry no
    // padding and 347,328 consecutive values cover the whole bitmap.
    for (int i = 0; i < ClientWidth * ClientHeight; ++i)
        pixels[i] = FieldBlue;
    frame.dc = CreateCompatibleDC(nullptr);
    SelectObject(frame.dc, frame.bitmap);
    return frame;
}

// Set by wWinMain before the window class exists, so onPaint never sees a null dc.
Frame g_frame;

void onPaint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // Copies the whole client area whatever the update region is. BeginPaint and EndPaint validate
    // that region; without them WM_PAINT would keep arriving.
    BitBlt(dc, 0, 0, ClientWidth, ClientHeight, g_frame.dc, 0, 0, SRCCOPY);
    EndPaint(window, &ps);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        onPaint(window);
        return 0;
    case WM_DESTROY:
        // Makes GetMessageW return 0, which ends the loop in wWinMain with exit code 0.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    g_frame = makeFrame();
    if (!g_frame.dc)
        return 1;

    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"BareWindow";
    if (!RegisterClassExW(&windowClass))
        return 1;

    // Without WS_THICKFRAME or WS_MAXIMIZEBOX the frame cannot be resized, so the client size
    // stays fixed.
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT rect { 0, 0, ClientWidth, ClientHeight };
    // Grows the rectangle by the caption and borders, so the window's outer size leaves a client
    // area of exactly 648 by 536.
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32 window", style,
                                  0, 0, rect.right - rect.left, rect.bottom - rect.top,
                                  nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    // The > 0 test ends the loop on WM_QUIT (0) and also on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The DC is deleted first because the bitmap is still selected into it, and GDI does not
    // delete a selected bitmap.
    DeleteDC(g_frame.dc);
    DeleteObject(g_frame.bitmap);
    // Holds the code passed to PostQuitMessage.
    return int(message.wParam);
}
