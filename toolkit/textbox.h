// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A multi-line text box: a control of the window system.
#pragma once

#include "text.h"
#include "units.h"

#include <memory>

namespace tk {

class NativeTextBox;

enum class ScrollBars { None, Horizontal, Vertical, Both };

struct TextBoxDesign
{
    TwipsRect rect;           // in the window's client area
    StringView textResource;  // the text: a UTF-8 resource, lines ended by CR LF
    ScrollBars scrollBars = ScrollBars::None;
    bool locked = false;      // read-only: scroll and select, never edit
};

/*!
    A multi-line text box in the default font, with the system's window
    colours and a sunken border. Without a horizontal scroll bar long lines
    wrap at the box's width. A locked box can be scrolled, and its text
    selected and copied, but no key or mouse action changes it. It lies above
    every control drawn into the window's picture.
*/
class TextBox
{
public:
    TextBox(String name, std::unique_ptr<NativeTextBox> native);
    ~TextBox();

    const String &name() const { return m_name; }
    //! The text as shown, every line break a CR LF pair.
    String text() const;
    //! Takes effect at once; a CR LF pair, a CR or an LF each break a line.
    void setText(StringView text);
    NativeTextBox &native() const { return *m_native; }

private:
    String m_name;
    std::unique_ptr<NativeTextBox> m_native;
};

} // namespace tk
