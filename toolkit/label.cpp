// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windowless label: its caption's lines and how it is drawn.
#include "label.h"

#include "canvas.h"
#include "error.h"
#include "platform.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

std::size_t leadingBlanks(StringView s)
{
    std::size_t n = 0;
    while (n < s.size() && s[n] == u' ')
        ++n;
    return n;
}

} // namespace

Label::Label(Canvas &canvas, String name, const LabelDesign &design, const Rect &rect,
             const Rect &clip)
    : Control(canvas, std::move(name), design.visible),
      m_rect(rect),
      m_clip(clip.intersected(rect)),
      m_caption(design.caption),
      m_back(design.back),
      m_fore(design.fore),
      m_backStyle(design.backStyle),
      m_alignment(design.alignment),
      m_fontDesign(design.font),
      m_fontPoints(design.font ? design.font->points : DefaultFontPoints),
      m_enabled(design.enabled),
      m_toolTip(design.toolTip),
      m_pointer(design.pointer)
{
}

void Label::setCaption(StringView caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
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
    if (!(points >= 1 && points <= 2048))
        throw Error(Error::InvalidPropertyValue, "Invalid property value");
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

Font Label::font() const
{
    const Units units = canvas().units();
    return m_fontDesign ? fontFor(*m_fontDesign, m_fontPoints, units)
                        : defaultFont(units, m_fontPoints);
}

// Breaks the caption into lines as the label draws them; each line is one
// stretch of the caption.
std::vector<Label::LineSpan> Label::layout() const
{
    Fonts &fonts = canvas().platform().fonts();
    const Font f = font();
    const double width = m_rect.width;
    const StringView text = m_caption;
    std::vector<LineSpan> out;

    std::size_t start = 0;
    while (true) {
        // A paragraph ends at an LF, or at the CR LF pair it is part of.
        const std::size_t stop = std::min(text.find(u'\n', start), text.size());
        std::size_t end = stop;
        if (stop < text.size() && end > start && text[end - 1] == u'\r')
            --end;
        const StringView paragraph = text.substr(start, end - start);
        // Leading blanks indent the paragraph's first line; the line breaks
        // only where its words would pass the right edge.
        std::size_t pos = leadingBlanks(paragraph);
        LineSpan line { start, pos };
        double indent = fonts.advance(f, paragraph.substr(0, pos));
        bool hasWord = false;

        while (pos < paragraph.size()) {
            const std::size_t blanks = pos + leadingBlanks(paragraph.substr(pos));
            std::size_t wordEnd = blanks;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != u' ')
                ++wordEnd;
            // The line so far, the blanks and the word.
            const LineSpan candidate { line.start, start + wordEnd - line.start };
            if (hasWord && fonts.advance(f, text.substr(candidate.start, candidate.size)) - indent > width) {
                out.push_back(line);
                line = { start + blanks, wordEnd - blanks };
                indent = 0;
            } else if (hasWord) {
                line = candidate;
            } else {
                // Before the first word the line is only its indent, which
                // ends where this word begins.
                line.size = start + wordEnd - line.start;
            }
            hasWord = hasWord || wordEnd > blanks;
            pos = wordEnd;
        }
        // Blanks that indent a line past the edge would only cut its last
        // letters off: such a line is drawn without them.
        if (indent > 0 && fonts.advance(f, text.substr(line.start, line.size)) > width) {
            const std::size_t cut = leadingBlanks(text.substr(line.start, line.size));
            line.start += cut;
            line.size -= cut;
        }
        out.push_back(line);
        if (stop == text.size())
            break;
        start = stop + 1;
    }
    return out;
}

std::vector<String> Label::lines() const
{
    std::vector<String> out;
    for (const LineSpan &line : layout())
        out.emplace_back(StringView(m_caption).substr(line.start, line.size));
    return out;
}

int Label::lineLeft(int left, int width) const
{
    if (m_alignment == Alignment::Centre)
        return left + (m_rect.width - width) / 2;
    if (m_alignment == Alignment::Right)
        return left + m_rect.width - width;
    return left;
}

std::vector<Rect> Label::textBoxes(std::size_t from, std::size_t count) const
{
    Fonts &fonts = canvas().platform().fonts();
    const Font f = font();
    const int lineHeight = fonts.lineHeight(f);
    const std::size_t to = from + std::min(count, m_caption.size() - std::min(from, m_caption.size()));
    std::vector<Rect> out;
    int top = m_rect.top;
    for (const LineSpan &span : layout()) {
        const std::size_t first = std::max(from, span.start);
        const std::size_t last = std::min(to, span.start + span.size);
        if (first < last) {
            const StringView line = StringView(m_caption).substr(span.start, span.size);
            const int x = lineLeft(m_rect.left, fonts.width(f, line));
            const int left = x + int(std::floor(fonts.advance(f, line.substr(0, first - span.start))));
            const int right = x + int(std::ceil(fonts.advance(f, line.substr(0, last - span.start))));
            out.push_back({ left, top, right - left, lineHeight });
        }
        top += lineHeight;
    }
    return out;
}

std::vector<Rect> Label::textBoxes(StringView part) const
{
    const std::size_t at = m_caption.find(part);
    if (at == String::npos)
        return {};
    return textBoxes(at, part.size());
}

void Label::draw(Picture &picture, const Rect &clip) const
{
    const Rect area = clip.intersected(m_clip).intersected(picture.rect());
    if (area.isEmpty())
        return;
    if (m_backStyle == BackStyle::Transparent) {
        paint(picture, area, m_rect.topLeft());
        return;
    }
    // An opaque label hides what lies beneath it: its look is drawn once and
    // copied until something it is drawn from changes. Laying out and
    // drawing the caption costs far more than the copy. The last two looks
    // are kept, as a label often goes back and forth between two (the start
    // label between a run and the start).
    Platform &platform = canvas().platform();
    const LookKey key { m_fontPoints, platform.resolve(m_back), platform.resolve(m_fore),
                        platform.systemColour(Colour::System::ButtonShadow),
                        platform.systemColour(Colour::System::ButtonHighlight), m_enabled };
    auto matches = [&](const Look &look) {
        return !look.picture.isNull() && look.key == key && look.caption == m_caption;
    };
    if (!matches(m_looks[0])) {
        std::swap(m_looks[0], m_looks[1]);
        if (!matches(m_looks[0])) {
            Look &look = m_looks[0];
            if (look.picture.isNull())
                look.picture = Picture(m_rect.size());
            paint(look.picture, look.picture.rect(), { 0, 0 });
            look.key = key;
            look.caption = m_caption;
        }
    }
    picture.copy(m_looks[0].picture, m_looks[0].picture.rect(), m_rect.topLeft(), area);
}

// Draws the label's pixels inside \a area into \a picture, the label's
// top-left corner at \a origin.
void Label::paint(Picture &picture, const Rect &area, Point origin) const
{
    Platform &platform = canvas().platform();
    const Rect box { origin.x, origin.y, m_rect.width, m_rect.height };
    if (m_backStyle == BackStyle::Opaque)
        picture.fill(area, platform.resolve(m_back));

    Fonts &fonts = platform.fonts();
    const Font f = font();
    const int lineHeight = fonts.lineHeight(f);
    const Rgb32 fore = platform.resolve(m_fore);
    const Rgb32 shadow = platform.systemColour(Colour::System::ButtonShadow);
    const Rgb32 highlight = platform.systemColour(Colour::System::ButtonHighlight);

    int y = box.top;
    for (const String &line : lines()) {
        if (y > area.bottom())
            break;
        const int w = fonts.width(f, line);
        const int x = lineLeft(box.left, w);
        const Rect lineRect { x, y, w + 1, lineHeight + 1 };
        if (lineRect.intersects(area)) {
            if (m_enabled) {
                fonts.draw(picture, area, { x, y }, f, line, fore);
            } else {
                fonts.draw(picture, area, { x + 1, y + 1 }, f, line, highlight);
                fonts.draw(picture, area, { x, y }, f, line, shadow);
            }
        }
        y += lineHeight;
    }
}

} // namespace tk
