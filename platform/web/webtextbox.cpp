// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box in a page.
#include "webtextbox.h"

#include "page.h"

#include "toolkit/textbox.h"

namespace web {

namespace {

// True when the design's bars are exactly the asked-for bar or are Both. For example, Both gives
// true for Vertical and for Horizontal, while Vertical alone gives false for Horizontal.
bool has(tk::ScrollBars bars, tk::ScrollBars which)
{
    return bars == which || bars == tk::ScrollBars::Both;
}

} // namespace

// The page makes the box over the window's canvas from the area's pixels, the two scroll bar flags
// and the locked flag. The number it returns names the box in every later call, up to destroy.
WebTextBox::WebTextBox(const void *window, const tk::TextBoxDesign &design, const tk::Rect &area,
                       tk::StringView text)
    : m_box(zigun_page_textbox_create(window, area.left, area.top, area.width, area.height,
                                      has(design.scrollBars, tk::ScrollBars::Vertical),
                                      has(design.scrollBars, tk::ScrollBars::Horizontal),
                                      design.locked))
{
    setText(text);
}

WebTextBox::~WebTextBox()
{
    zigun_page_textbox_destroy(m_box);
}

tk::String WebTextBox::text() const
{
    // The string is sized to the length the page reports and then filled in place by the page. An
    // empty box gives an empty string.
    tk::String text(std::size_t(zigun_page_textbox_length(m_box)), u'\0');
    zigun_page_textbox_text(m_box, text.data());
    return text;
}

void WebTextBox::setText(tk::StringView text)
{
    zigun_page_textbox_set_text(m_box, text.data(), int(text.size()));
}

} // namespace web
