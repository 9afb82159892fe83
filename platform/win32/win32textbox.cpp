// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box on Win32.
#include "win32textbox.h"

#include "win32platform.h"

#include "toolkit/font.h"
#include "toolkit/textbox.h"

namespace win32 {

namespace {

DWORD styleFor(const tk::TextBoxDesign &design)
{
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_NOHIDESEL;
    const bool vertical = design.scrollBars == tk::ScrollBars::Vertical
            || design.scrollBars == tk::ScrollBars::Both;
    const bool horizontal = design.scrollBars == tk::ScrollBars::Horizontal
            || design.scrollBars == tk::ScrollBars::Both;
    // Without a horizontal scroll bar the control wraps long lines at its width.
    if (vertical)
        style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (horizontal)
        style |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (design.locked)
        style |= ES_READONLY;
    return style;
}

// An EDIT control breaks lines at CR LF pairs only.
std::wstring withCrLf(tk::StringView text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += L"\r\n";
        } else if (c == u'\n') {
            out += L"\r\n";
        } else {
            out += wchar_t(c);
        }
    }
    return out;
}

} // namespace

Win32TextBox::Win32TextBox(HWND parent, Win32Platform &platform, const tk::TextBoxDesign &design,
                           const tk::Rect &area, tk::Units units, tk::StringView text)
    : m_edit(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", nullptr, styleFor(design), area.left,
                             area.top, area.width, area.height, parent, nullptr,
                             platform.instance(), nullptr))
{
    if (!m_edit)
        return;
    // The default GUI font's face, at the size the screen's units give it.
    SendMessageW(m_edit, WM_SETFONT, WPARAM(platform.win32Fonts().handle(tk::defaultFont(units))),
                 FALSE);
    // The text is the box's whole content, however long.
    SendMessageW(m_edit, EM_SETLIMITTEXT, 0, 0);
    setText(text);
}

Win32TextBox::~Win32TextBox()
{
    if (m_edit && IsWindow(m_edit))
        DestroyWindow(m_edit);
}

tk::String Win32TextBox::text() const
{
    std::wstring text(std::size_t(GetWindowTextLengthW(m_edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(m_edit, text.data(), int(text.size()))));
    return fromWide(text);
}

void Win32TextBox::setText(tk::StringView text)
{
    SetWindowTextW(m_edit, withCrLf(text).c_str());
}

} // namespace win32
