// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in GDI's fonts.
#include "win32fonts.h"

#include "win32platform.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace win32 {

namespace {

struct FaceFamily
{
    std::wstring_view face;
    BYTE family;
};

// The kind of each face the designs and Windows' default GUI font name, so
// that where a face is missing GDI's font mapper picks one of the same
// kind: a serif for Times New Roman, not the system's sans-serif.
constexpr std::array<FaceFamily, 8> FaceFamilies = { {
        { L"Times New Roman", FF_ROMAN },
        { L"Arial", FF_SWISS },
        { L"MS Sans Serif", FF_SWISS },
        { L"Microsoft Sans Serif", FF_SWISS },
        { L"MS Shell Dlg", FF_SWISS },
        { L"MS Shell Dlg 2", FF_SWISS },
        { L"Tahoma", FF_SWISS },
        { L"Courier New", FF_MODERN },
} };

//! The family \a face belongs to; FF_DONTCARE for a face not in the table.
BYTE familyOf(std::wstring_view face)
{
    const auto same = [face](const FaceFamily &f) {
        return CompareStringOrdinal(f.face.data(), int(f.face.size()), face.data(), int(face.size()),
                                    TRUE) == CSTR_EQUAL;
    };
    const auto it = std::find_if(FaceFamilies.begin(), FaceFamilies.end(), same);
    return it == FaceFamilies.end() ? BYTE(FF_DONTCARE) : it->family;
}

} // namespace

Win32Fonts::Win32Fonts() : m_dc(CreateCompatibleDC(nullptr))
{
    LOGFONTW gui {};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui) == sizeof gui)
        m_defaultFace = gui.lfFaceName;
    else
        m_defaultFace = L"MS Shell Dlg";
    SetBkMode(m_dc, TRANSPARENT);
    SetTextAlign(m_dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

Win32Fonts::~Win32Fonts()
{
    if (m_firstFont)
        SelectObject(m_dc, m_firstFont);
    if (m_firstBitmap)
        SelectObject(m_dc, m_firstBitmap);
    for (const Entry &e : m_entries)
        DeleteObject(e.handle);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

Win32Fonts::Entry &Win32Fonts::entry(const tk::Font &font)
{
    for (Entry &e : m_entries) {
        tk::Font key = e.font;
        key.family = font.family;
        if (key == font && e.family == font.family)
            return e;
    }
    LOGFONTW lf {};
    lf.lfHeight = -font.pixelSize; // the em square, as a size in points gives it
    lf.lfWeight = font.weight;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfStrikeOut = font.strikeOut;
    lf.lfCharSet = BYTE(font.charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = font.family.empty() ? m_defaultFace : wide(font.family);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfPitchAndFamily = DEFAULT_PITCH | familyOf(face);

    Entry e { font, std::u16string(font.family), CreateFontIndirectW(&lf), 0 };
    if (!e.handle)
        e.handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    e.font.family = {};
    HGDIOBJ old = SelectObject(m_dc, e.handle);
    if (!m_firstFont)
        m_firstFont = old;
    TEXTMETRICW tm {};
    GetTextMetricsW(m_dc, &tm);
    e.height = tm.tmHeight;
    m_entries.push_back(std::move(e));
    return m_entries.back();
}

HFONT Win32Fonts::handle(const tk::Font &font)
{
    return entry(font).handle;
}

HDC Win32Fonts::select(const Entry &e)
{
    HGDIOBJ old = SelectObject(m_dc, e.handle);
    if (!m_firstFont)
        m_firstFont = old;
    return m_dc;
}

double Win32Fonts::advance(const tk::Font &font, tk::StringView text)
{
    // GDI places glyphs on whole pixels: the fractions Qt counts are not there.
    return width(font, text);
}

int Win32Fonts::width(const tk::Font &font, tk::StringView text)
{
    if (text.empty())
        return 0;
    HDC dc = select(entry(font));
    SIZE size {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t *>(text.data()), int(text.size()), &size);
    return size.cx;
}

int Win32Fonts::lineHeight(const tk::Font &font)
{
    return entry(font).height;
}

void Win32Fonts::reserve(tk::Size size)
{
    if (m_bitmap && m_size.width >= size.width && m_size.height >= size.height)
        return;
    const tk::Size grown { std::max(size.width, m_size.width), std::max(size.height, m_size.height) };
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = grown.width;
    info.bmiHeader.biHeight = -grown.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return;
    HGDIOBJ old = SelectObject(m_dc, bitmap);
    if (!m_firstBitmap)
        m_firstBitmap = old;
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    m_bits = static_cast<tk::Rgb32 *>(bits);
    m_size = grown;
}

// GDI draws into bitmaps of its own, and the picture may be any memory: the
// pixels under the line are copied into the scratch bitmap, the text drawn
// over them (so that smoothed edges blend with what lies beneath), and the
// result copied back.
void Win32Fonts::draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at,
                      const tk::Font &font, tk::StringView text, tk::Rgb32 colour)
{
    if (text.empty())
        return;
    const Entry &e = entry(font);
    const int w = width(font, text);
    // An italic line reaches past its advance on the right, and may on the left.
    const tk::Rect line { at.x - e.height, at.y, w + 2 * e.height, e.height };
    const tk::Rect area = line.intersected(clip).intersected(picture.rect());
    if (area.isEmpty())
        return;
    reserve(area.size());
    if (!m_bitmap || m_size.width < area.width || m_size.height < area.height)
        return;
    GdiFlush();
    for (int y = 0; y < area.height; ++y)
        std::copy_n(picture.row(area.top + y) + area.left, area.width, m_bits + y * m_size.width);

    HDC dc = select(e);
    SetTextColor(dc, toColorRef(colour));
    const RECT r { 0, 0, area.width, area.height };
    ExtTextOutW(dc, at.x - area.left, at.y - area.top, ETO_CLIPPED, &r,
                reinterpret_cast<const wchar_t *>(text.data()), UINT(text.size()), nullptr);
    GdiFlush();

    // GDI leaves the fourth byte of what it drew at 0; the picture's pixels are opaque.
    for (int y = 0; y < area.height; ++y) {
        const tk::Rgb32 *from = m_bits + y * m_size.width;
        tk::Rgb32 *to = picture.row(area.top + y) + area.left;
        for (int x = 0; x < area.width; ++x)
            to[x] = from[x] | 0xff000000u;
    }
}

} // namespace win32
