// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text drawn by the browser's text renderer into the toolkit's pictures.
#pragma once

#include "toolkit/platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace web {

/*!
    The designs' fonts as the page has them: the Liberation faces bundled in
    the page, the same the Linux build draws with. Times New Roman is
    Liberation Serif, every other family and the default font Liberation
    Sans. Widths are the browser's, with fractions for line breaking and
    rounded for alignment; a line is its rounded ascent and descent high.
*/
class WebFonts : public tk::Fonts
{
public:
    double advance(const tk::Font &font, tk::StringView text) override;
    int width(const tk::Font &font, tk::StringView text) override;
    int lineHeight(const tk::Font &font) override;
    void draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
              tk::StringView text, tk::Rgb32 colour) override;

    //! \a font as a CSS font, e.g. "italic 700 24px 'Liberation Serif'".
    static std::string css(const tk::Font &font);

private:
    struct Entry
    {
        tk::Font font;     // its family points into family below
        std::u16string family;
        std::string css;
        int ascent = 0;
        int descent = 0;
    };
    const Entry &entry(const tk::Font &font);

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_scratch; // the pixels under a line, in canvas order
};

} // namespace web
