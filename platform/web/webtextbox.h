// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box in a page: a <textarea> over the window's canvas.
#pragma once

#include "toolkit/platform.h"

namespace web {

class WebTextBox : public tk::NativeTextBox
{
public:
    WebTextBox(const void *window, const tk::TextBoxDesign &design, const tk::Rect &area,
               tk::StringView text);
    ~WebTextBox() override;
    WebTextBox(const WebTextBox &) = delete;
    WebTextBox &operator=(const WebTextBox &) = delete;

    tk::String text() const override;
    void setText(tk::StringView text) override;

private:
    int m_box;
};

} // namespace web
