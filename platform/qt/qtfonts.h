// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in Qt's fonts, drawn into the toolkit's pictures.
#pragma once

#include "toolkit/platform.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <vector>

namespace qt {

class QtFonts : public tk::Fonts
{
public:
    double advance(const tk::Font &font, tk::StringView text) override;
    int width(const tk::Font &font, tk::StringView text) override;
    int lineHeight(const tk::Font &font) override;
    void draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
              tk::StringView text, tk::Rgb32 colour) override;

    /*!
        The QFont of \a font. The default font is Liberation Sans, which is as
        wide as Arial and so close to the narrow 8-point system font that
        window designs were laid out with; the platform's own sans serif
        (DejaVu Sans on most Linux desktops) is too wide for that. Where it
        is missing, fontconfig picks the nearest sans serif that has the
        text's letters, Cyrillic included, as it does for any family: the
        character set needs no setting here.
    */
    const QFont &qfont(const tk::Font &font);

private:
    struct Entry
    {
        tk::Font font;   // its family points into family below
        tk::String family;
        QFont qfont;
        QFontMetrics metrics;
        QFontMetricsF metricsF;
    };
    Entry &entry(const tk::Font &font);

    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace qt
