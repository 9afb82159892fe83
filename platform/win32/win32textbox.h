// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box on Win32: a multi-line EDIT control.
#pragma once

#include "toolkit/platform.h"

#include <windows.h>

namespace tk {
struct TextBoxDesign;
}

namespace win32 {

class Win32Platform;

class Win32TextBox : public tk::NativeTextBox
{
public:
    Win32TextBox(HWND parent, Win32Platform &platform, const tk::TextBoxDesign &design,
                 const tk::Rect &area, tk::Units units, tk::StringView text);
    ~Win32TextBox() override;
    Win32TextBox(const Win32TextBox &) = delete;
    Win32TextBox &operator=(const Win32TextBox &) = delete;

    tk::String text() const override;
    void setText(tk::StringView text) override;
    HWND handle() const { return m_edit; }

private:
    HWND m_edit;
};

} // namespace win32
