// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in Qt's fonts.
#include "qtfonts.h"

#include "qtplatform.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace qt {

// Finds the entry whose tk::Font compares equal, by a linear search, or builds one on a miss.
// Entries are held through unique_ptr, so a reference handed out earlier stays valid when the
// vector grows.
QtFonts::Entry &QtFonts::entry(const tk::Font &font)
{
    for (const auto &e : m_entries) {
        if (e->font == font)
            return *e;
    }
    const QString family = toQString(font.family);
    QFont f = QApplication::font();
    // An empty family means the default font. In that case the weight, italic, underline and
    // strike-out are not applied; only the pixel size set below is.
    if (font.family.empty()) {
        f.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("Arial") });
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamily(family);
        f.setWeight(QFont::Weight(font.weight));
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        f.setStrikeOut(font.strikeOut);
    }
    f.setPixelSize(font.pixelSize);
    auto e = std::make_unique<Entry>(Entry { font, tk::String(font.family), f, QFontMetrics(f),
                                             QFontMetricsF(f) });
    // The key's family is repointed at the entry's own copy. Because the Entry never moves, that
    // view stays valid after the caller's string is gone.
    e->font.family = e->family;
    m_entries.push_back(std::move(e));
    return *m_entries.back();
}

const QFont &QtFonts::qfont(const tk::Font &font)
{
    return entry(font).qfont;
}

double QtFonts::advance(const tk::Font &font, tk::StringView text)
{
    return entry(font).metricsF.horizontalAdvance(toQString(text));
}

int QtFonts::width(const tk::Font &font, tk::StringView text)
{
    return entry(font).metrics.horizontalAdvance(toQString(text));
}

int QtFonts::lineHeight(const tk::Font &font)
{
    return entry(font).metrics.height();
}

void QtFonts::draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
                   tk::StringView text, tk::Rgb32 colour)
{
    Entry &e = entry(font);
    const tk::Size size = picture.size();
    // The QImage wraps the picture's pixels without copying them, so the painter writes straight
    // into the toolkit's memory. The stride counts Rgb32 values and is turned into bytes per line.
    QImage image(reinterpret_cast<uchar *>(picture.row(0)), size.width, size.height,
                 picture.stride() * qsizetype(sizeof(tk::Rgb32)), QImage::Format_RGB32);
    QPainter p(&image);
    p.setClipRect(QRect(clip.left, clip.top, clip.width, clip.height));
    p.setFont(e.qfont);
    p.setPen(QColor::fromRgb(colour));
    const QString line = toQString(text);
    // The box is exactly one line of the integer metrics, anchored at its top-left corner at the
    // given point. The clip rectangle alone limits what is drawn.
    p.drawText(QRect(at.x, at.y, e.metrics.horizontalAdvance(line), e.metrics.height()),
               Qt::AlignLeft | Qt::AlignTop, line);
}

} // namespace qt
