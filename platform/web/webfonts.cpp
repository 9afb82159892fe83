// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text drawn by the browser.
#include "webfonts.h"

#include "canvaspixels.h"
#include "page.h"

#include <cmath>

namespace web {

std::string WebFonts::css(const tk::Font &font)
{
    const bool serif = font.family == u"Times New Roman" || font.family == u"Liberation Serif";
    std::string css = font.italic ? "italic " : "";
    css += std::to_string(font.weight >= 600 ? 700 : 400) + " ";
    css += std::to_string(font.pixelSize) + "px ";
    css += serif ? "'Liberation Serif'" : "'Liberation Sans'";
    return css;
}

const WebFonts::Entry &WebFonts::entry(const tk::Font &font)
{
    for (const Entry &e : m_entries) {
        if (e.font == font)
            return e;
    }
    Entry e { font, std::u16string(font.family), css(font) };
    const int extent = zigun_page_font_extent(e.css.c_str());
    e.ascent = extent >> 16;
    e.descent = extent & 0xffff;
    m_entries.push_back(std::move(e));
    // The key's family points into the entry's own copy: the design's may go.
    m_entries.back().font.family = m_entries.back().family;
    return m_entries.back();
}

double WebFonts::advance(const tk::Font &font, tk::StringView text)
{
    if (text.empty())
        return 0;
    return zigun_page_text_advance(entry(font).css.c_str(), text.data(), int(text.size()));
}

int WebFonts::width(const tk::Font &font, tk::StringView text)
{
    return int(std::lround(advance(font, text)));
}

int WebFonts::lineHeight(const tk::Font &font)
{
    const Entry &e = entry(font);
    return e.ascent + e.descent;
}

void WebFonts::draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
                    tk::StringView text, tk::Rgb32 colour)
{
    if (text.empty())
        return;
    const Entry &e = entry(font);
    const int height = e.ascent + e.descent;
    // An italic line reaches past its advance on the right, and may on the left.
    const tk::Rect line { at.x - height, at.y, width(font, text) + 2 * height, height };
    const tk::Rect area = line.intersected(clip).intersected(picture.rect());
    if (area.isEmpty())
        return;
    // The browser draws over the pixels already there, so that the letters'
    // smoothed edges blend with them.
    toCanvasOrder(picture, area, m_scratch);
    zigun_page_text_draw(m_scratch.data(), area.width, area.height, at.x - area.left,
                         at.y + e.ascent - area.top, e.css.c_str(), text.data(), int(text.size()),
                         colour, font.underline, font.strikeOut);
    fromCanvasOrder(m_scratch, area, picture);
}

} // namespace web
