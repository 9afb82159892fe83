// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Looks at the program's windows from inside Wine, as Windows sees them,
// and prints what it finds as UTF-8 lines "key=value".
// Usage:
//   winpeek dialogs          every visible message box: title, text, buttons
//   winpeek rect TITLE       the window's frame and client area on the screen
//   winpeek sysmove TITLE    posts WM_SYSCOMMAND SC_MOVE, as the system
//                            menu's Move does, to the window
//   winpeek syscolour INDEX  the system colour GetSysColor(INDEX) as RRGGBB
// Exits with 1 when there is no such window.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

void print(std::wstring_view line)
{
    std::wstring text(line);
    text += L'\n';
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), DWORD(utf8.size()), &written, nullptr);
}

std::wstring windowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Line breaks written out, so that one value stays on one line.
std::wstring escaped(const std::wstring &text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\r')
            out += L"\\r";
        else if (c == L'\n')
            out += L"\\n";
        else if (c == L'\\')
            out += L"\\\\";
        else
            out += c;
    }
    return out;
}

std::wstring rectText(const RECT &r)
{
    return std::to_wstring(r.left) + L' ' + std::to_wstring(r.top) + L' '
            + std::to_wstring(r.right - r.left) + L' ' + std::to_wstring(r.bottom - r.top);
}

std::vector<HWND> visibleDialogs()
{
    std::vector<HWND> found;
    EnumWindows(
            [](HWND window, LPARAM list) -> BOOL {
                if (IsWindowVisible(window) && className(window) == L"#32770")
                    reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
    return found;
}

int dialogs()
{
    const std::vector<HWND> found = visibleDialogs();
    for (HWND dialog : found) {
        print(L"dialog");
        print(L"title=" + escaped(windowText(dialog)));
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child))
                continue;
            const std::wstring kind = className(child);
            if (_wcsicmp(kind.c_str(), L"Button") == 0)
                print(L"button=" + escaped(windowText(child)));
            else if (_wcsicmp(kind.c_str(), L"Static") == 0 && !windowText(child).empty())
                print(L"text=" + escaped(windowText(child)));
        }
    }
    return found.empty() ? 1 : 0;
}

int rect(HWND window)
{
    RECT frame {};
    GetWindowRect(window, &frame);
    RECT client {};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    print(L"frame=" + rectText(frame));
    print(L"client=" + rectText(client));
    return 0;
}

int sysmove(HWND window)
{
    return PostMessageW(window, WM_SYSCOMMAND, SC_MOVE, 0) ? 0 : 1;
}

int sysColour(int index)
{
    const COLORREF c = GetSysColor(index);
    wchar_t text[16];
    wsprintfW(text, L"%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    print(L"colour=" + std::wstring(text));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    if (command == L"dialogs")
        return dialogs();
    if (argc == 3 && command == L"syscolour")
        return sysColour(_wtoi(argv[2]));
    if (argc == 3 && (command == L"rect" || command == L"sysmove")) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window)
            return 1;
        return command == L"rect" ? rect(window) : sysmove(window);
    }
    print(L"usage: winpeek dialogs | rect TITLE | sysmove TITLE | syscolour INDEX");
    return 2;
}
