// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in GDI's fonts, drawn into the toolkit's pictures.
#pragma once

#include "toolkit/platform.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

/*!
    GDI fonts as the designs name them: family, em height in pixels, weight,
    italic, underline, strike-out and character set (204 picks the Cyrillic
    letters of a face). A font with no family is the default GUI font's face
    at the requested size. Widths are GDI's, whole pixels both for line
    breaking and for alignment; a line is as high as the font's tmHeight.
*/
class Win32Fonts : public tk::Fonts
{
public:
    Win32Fonts();
    ~Win32Fonts() override;
    Win32Fonts(const Win32Fonts &) = delete;
    Win32Fonts &operator=(const Win32Fonts &) = delete;

    double advance(const tk::Font &font, tk::StringView text) override;
    int width(const tk::Font &font, tk::StringView text) override;
    int lineHeight(const tk::Font &font) override;
    void draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
              tk::StringView text, tk::Rgb32 colour) override;

    //! The GDI font of \a font, made once and kept for the platform's life.
    HFONT handle(const tk::Font &font);

private:
    struct Entry
    {
        tk::Font font;
        std::u16string family; // font.family points into the design; this is ours
        HFONT handle;
        int height;
    };
    Entry &entry(const tk::Font &font);
    //! Selects \a e's font into the memory DC.
    HDC select(const Entry &e);
    //! A scratch bitmap of at least \a size selected into the memory DC.
    void reserve(tk::Size size);

    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_firstBitmap = nullptr;
    HGDIOBJ m_firstFont = nullptr;
    tk::Rgb32 *m_bits = nullptr;
    tk::Size m_size;
    std::wstring m_defaultFace;
    std::vector<Entry> m_entries;
};

} // namespace win32
