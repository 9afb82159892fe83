// The windowless controls: what each draws and when it asks to be redrawn.
#include "controls.h"

#include "defaultfont.h"
#include "palette.h"
#include "surface.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace tk {

namespace {

// Fills, row by row, the part of each span that falls inside the clipped area, writing \a colour
// straight into the image's memory, so the image must hold 32 bits per pixel. Spans are inclusive
// at both ends: a span 3..10 in an area from x 5 to 8 fills pixels 5, 6, 7 and 8.
void fillSpans(QImage &image, const QRect &clip, const QRect &bounds, QRgb colour,
               const auto &rowOf)
{
    // The area is kept inside bounds as well as clip and image, so rowOf is only asked for rows
    // the shape has and writes stay inside the image.
    const QRect area = clip.intersected(bounds).intersected(image.rect());
    if (area.isEmpty())
        return;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const raster::Span s = rowOf(y);
        const int x0 = std::max(s.x0, area.left());
        const int x1 = std::min(s.x1, area.right());
        // A row whose span lies wholly outside the area, or that has no pixels, is skipped.
        if (x0 > x1)
            continue;
        // Rows are found by bytesPerLine(), not by width times four, as an image's lines may be
        // padded.
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        // The end is x1 + 1 because x1 is the last pixel filled.
        std::fill(line + x0, line + x1 + 1, colour);
    }
}

// The spans of every row of \a raster, top to bottom: worked out once, as
// the shape never changes.
std::vector<raster::Span> rowsOf(const auto &raster)
{
    std::vector<raster::Span> rows;
    const QRect b = raster.bounds();
    // Entry 0 is the top row of bounds(), which is why draw() subtracts bounds().top() before
    // indexing.
    for (int y = b.top(); y <= b.bottom(); ++y)
        rows.push_back(raster.row(y));
    return rows;
}

} // namespace

Control::Control(Surface &surface, QString name, bool visible)
    : m_surface(surface), m_name(std::move(name)), m_visible(visible)
{
}

void Control::setVisible(bool visible)
{
    // An unchanged value returns early, so nothing is invalidated.
    if (m_visible == visible)
        return;
    m_visible = visible;
    // Showing and hiding both change the same pixels, so either way the whole of bounds() is
    // invalidated.
    changed();
}

void Control::changed()
{
    m_surface.invalidate(bounds());
}

// The rectangle is converted from twips once, here; the size comes from the design font or,
// without one, DefaultFontPoints.
Label::Label(Surface &surface, QString name, const LabelDesign &design)
    : Control(surface, std::move(name), design.visible),
      m_rect(surface.units().pixels(design.rect)),
      m_caption(design.caption.toString()),
      m_back(design.back),
      m_fore(design.fore),
      m_backStyle(design.backStyle),
      m_alignment(design.alignment),
      m_fontDesign(design.font),
      m_fontPoints(design.font ? design.font->points : DefaultFontPoints),
      m_enabled(design.enabled),
      m_toolTip(design.toolTip.toString()),
      m_pointer(design.pointer)
{
}

void Label::setCaption(QStringView caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption.toString();
    changed();
}

void Label::setBackColour(Colour colour)
{
    if (m_back == colour)
        return;
    m_back = colour;
    changed();
}

void Label::setForeColour(Colour colour)
{
    if (m_fore == colour)
        return;
    m_fore = colour;
    changed();
}

void Label::setFontSize(double points)
{
    // Written as a negation so that NaN, for which every comparison is false, is rejected too.
    if (!(points >= 1 && points <= 2048))
        throw Error(Error::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    if (m_fontPoints == points)
        return;
    m_fontPoints = points;
    changed();
}

void Label::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed();
}

QFont Label::font() const
{
    // With a design font, the application font is the base and the design overrides its face;
    // without one, the units' default font is used unchanged but for its size.
    QFont f = m_fontDesign ? QApplication::font() : defaultFont(surface().units());
    if (m_fontDesign) {
        f.setFamily(m_fontDesign->family.toString());
        f.setWeight(QFont::Weight(m_fontDesign->weight));
        f.setItalic(m_fontDesign->italic);
        f.setUnderline(m_fontDesign->underline);
        f.setStrikeOut(m_fontDesign->strikeOut);
        // The character set needs no setting: the family is looked up by
        // fontconfig, which only offers faces that cover the text.
    }
    // The pixel size follows the units, so text scales with the surface.
    f.setPixelSize(surface().units().fontPixels(m_fontPoints));
    return f;
}

QStringList Label::lines() const
{
    const QFontMetricsF metrics(font());
    const qreal width = m_rect.width();
    QStringList out;

    QString text = m_caption;
    // After this, a bare LF also starts a new line, while a lone CR stays in the text.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        // Leading blanks indent the paragraph's first line; the line breaks
        // only where its words would pass the right edge.
        qsizetype pos = 0;
        while (pos < paragraph.size() && paragraph[pos] == QLatin1Char(' '))
            ++pos;
        // An all-blank paragraph becomes one line of its blanks.
        QString line = paragraph.left(pos);
        qreal indent = metrics.horizontalAdvance(line);
        bool hasWord = false;

        while (pos < paragraph.size()) {
            // Each pass takes the blanks after pos and the word after them; the blanks are kept
            // only if the word joins the current line.
            qsizetype blanks = pos;
            while (blanks < paragraph.size() && paragraph[blanks] == QLatin1Char(' '))
                ++blanks;
            qsizetype end = blanks;
            while (end < paragraph.size() && paragraph[end] != QLatin1Char(' '))
                ++end;
            const QString gap = paragraph.mid(pos, blanks - pos);
            const QString word = paragraph.mid(blanks, end - blanks);
            const QString candidate = hasWord ? line + gap + word : line + word;
            // The indent is subtracted, so leading blanks don't count against the width: with
            // width 100, indent 20 and a candidate 110 wide, 90 fits. The first word never breaks,
            // so a word wider than the label stays whole. After a break the blanks before the word
            // are dropped.
            if (hasWord && metrics.horizontalAdvance(candidate) - indent > width) {
                out << line;
                line = word;
                indent = 0;
            } else {
                line = candidate;
            }
            hasWord = hasWord || !word.isEmpty();
            pos = end;
        }
        // Blanks that indent a line past the edge would only cut its last
        // letters off: such a line is drawn without them.
        if (indent > 0 && metrics.horizontalAdvance(line) > width) {
            // Only the leading blanks are cut; the words stay.
            qsizetype lead = 0;
            while (lead < line.size() && line[lead] == QLatin1Char(' '))
                ++lead;
            line = line.mid(lead);
        }
        out << line;
    }
    return out;
}

void Label::draw(QImage &image, const QRect &clip) const
{
    // The area is the clip within the label and within the image.
    const QRect area = clip.intersected(m_rect).intersected(image.rect());
    if (area.isEmpty())
        return;
    if (m_backStyle == BackStyle::Transparent) {
        // A transparent label shows what lies beneath, so it is painted each time and nothing is
        // kept.
        QPainter p(&image);
        paint(p, area);
        return;
    }
    // An opaque label hides what lies beneath it: its look is drawn once and
    // copied until something it is drawn from changes. Laying out and
    // drawing the caption costs far more than the copy.
    LookKey key { m_caption, font(), resolve(m_back), resolve(m_fore),
                  QApplication::palette().cacheKey(), QApplication::style(), m_enabled };
    // Colours are compared after resolving, so a change in what a system colour resolves to also
    // redraws the look.
    if (m_look.isNull() || key != m_lookKey) {
        // RGB32 holds 4 bytes per pixel, as the QRgb copy below expects.
        QImage look(m_rect.size(), QImage::Format_RGB32);
        look.setDotsPerMeterX(image.dotsPerMeterX());
        look.setDotsPerMeterY(image.dotsPerMeterY());
        QPainter p(&look);
        // Shifted so paint() works in surface coordinates, m_rect's top-left landing at the look's
        // origin.
        p.translate(-m_rect.topLeft());
        // The whole rectangle is painted, not just the area, so any later clip can be copied from
        // it.
        paint(p, m_rect);
        p.end();
        m_look = std::move(look);
        m_lookKey = std::move(key);
    }
    // Each row copies area.width() pixels, starting area.left() - m_rect.left() into the look's
    // row y - m_rect.top().
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(m_look.constScanLine(y - m_rect.top()));
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::copy_n(from + (area.left() - m_rect.left()), area.width(), to + area.left());
    }
}

void Label::paint(QPainter &p, const QRect &area) const
{
    p.setClipRect(area);
    if (m_backStyle == BackStyle::Opaque)
        p.fillRect(area, QColor(resolve(m_back)));

    const QFont f = font();
    p.setFont(f);
    const QFontMetrics metrics(f);
    // Lines follow each other at this height from the label's top edge.
    const int lineHeight = metrics.height();
    QPalette palette = QApplication::palette();
    // Only the Active and Inactive groups take the fore colour.
    for (auto group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::WindowText, QColor(resolve(m_fore)));
    // The style draws in the palette's current group: disabled text comes
    // out in the platform's look for it.
    palette.setCurrentColorGroup(m_enabled ? QPalette::Active : QPalette::Disabled);

    int y = m_rect.top();
    for (const QString &line : lines()) {
        // Lines below the area are never reached.
        if (y > area.bottom())
            break;
        const int w = metrics.horizontalAdvance(line);
        int x = m_rect.left();
        if (m_alignment == Alignment::Centre)
            x += (m_rect.width() - w) / 2;
        else if (m_alignment == Alignment::Right)
            x += m_rect.width() - w;
        const QRect lineRect(x, y, w, lineHeight);
        // Lines outside the area are skipped; alignment is already in x, so the style draws at the
        // left.
        if (lineRect.intersects(area))
            QApplication::style()->drawItemText(&p, lineRect, Qt::AlignLeft | Qt::AlignTop,
                                                palette, m_enabled, line,
                                                QPalette::WindowText);
        y += lineHeight;
    }
}

// Endpoints scale from twips, but the width stays in pixels, and the rows are worked out once.
Line::Line(Surface &surface, QString name, const LineDesign &design)
    : Control(surface, std::move(name), design.visible),
      m_raster(surface.units().pixels(design.from.x), surface.units().pixels(design.from.y),
               surface.units().pixels(design.to.x), surface.units().pixels(design.to.y),
               design.widthPixels),
      m_rows(rowsOf(m_raster)),
      m_colour(design.colour)
{
}

void Line::draw(QImage &image, const QRect &clip) const
{
    // fillSpans only asks for rows inside bounds(), so the index stays within m_rows.
    fillSpans(image, clip, bounds(), resolve(m_colour),
              [this](int y) { return m_rows[std::size_t(y - bounds().top())]; });
}

// The disc's size comes from the design's width alone; the rectangle's height is not read.
Shape::Shape(Surface &surface, QString name, const ShapeDesign &design)
    : Control(surface, std::move(name), design.visible),
      m_raster(surface.units().pixels(design.rect.left), surface.units().pixels(design.rect.top),
               surface.units().pixels(design.rect.width)),
      m_rows(rowsOf(m_raster)),
      m_colour(design.fill)
{
}

void Shape::draw(QImage &image, const QRect &clip) const
{
    // Same as Line::draw, over the disc's rows.
    fillSpans(image, clip, bounds(), resolve(m_colour),
              [this](int y) { return m_rows[std::size_t(y - bounds().top())]; });
}

} // namespace tk
