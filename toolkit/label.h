// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A windowless label.
#pragma once

#include "colour.h"
#include "control.h"
#include "font.h"
#include "units.h"

#include <array>
#include <optional>
#include <vector>

namespace tk {

enum class Alignment { Left, Right, Centre };
enum class BackStyle { Transparent, Opaque };

struct LabelDesign
{
    TwipsRect rect;
    StringView caption;
    Colour back = Colour::system(Colour::System::ButtonFace);
    Colour fore = Colour::system(Colour::System::ButtonText);
    BackStyle backStyle = BackStyle::Opaque;
    Alignment alignment = Alignment::Left;
    std::optional<FontDesign> font; // none: the default user-interface font
    bool enabled = true;
    bool visible = true;
    StringView toolTip;             // empty: none
    Pointer pointer;                // shown while the mouse is over the label
};

/*!
    A windowless label: fills its rectangle with its back colour (unless
    transparent) and draws its caption in lines broken at blanks to fit its
    width, the first line at its top edge, clipped to its rectangle. A CR LF
    pair starts a new line. Leading blanks indent the first line but do not
    by themselves make it break; where they would push it past the right
    edge, the line is drawn without them. A disabled label's caption is
    embossed: in the 3D shadow colour over a copy in the 3D highlight colour
    one pixel right and down. Takes clicks and pointer moves while enabled
    and visible.
*/
class Label : public Control
{
public:
    //! \a rect in pixels of the window's picture; the label is drawn, and takes
    //! the pointer, only inside \a clip (its frame's area).
    Label(Canvas &canvas, String name, const LabelDesign &design, const Rect &rect,
          const Rect &clip);

    const String &caption() const { return m_caption; }
    //! A caption equal to the current one changes nothing.
    void setCaption(StringView caption);
    Colour backColour() const { return m_back; }
    void setBackColour(Colour colour);
    Colour foreColour() const { return m_fore; }
    void setForeColour(Colour colour);
    double fontSize() const { return m_fontPoints; }
    //! Raises Error::InvalidPropertyValue outside 1..2048 points.
    void setFontSize(double points);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    Rect bounds() const override { return m_rect; }
    void draw(Picture &picture, const Rect &clip) const override;
    bool canTakePointer() const override { return true; }
    bool takesPointer(Point pixel) const override { return m_enabled && m_clip.contains(pixel); }
    Pointer pointer() const override { return m_pointer; }
    StringView toolTip() const override { return m_toolTip; }

    //! The caption's lines as drawn.
    std::vector<String> lines() const;
    /*!
        Where the caption's characters [\a from, \a from + \a count) are
        drawn, measured by the platform's fonts: one box for each drawn line
        that holds some of them, the top line first, from the left edge of
        the first of them on that line to the advance of the last, as high
        as the line. In pixels of the window's picture, not clipped: a box
        may lie below the label's rectangle where the caption has more lines
        than it shows. Blanks at which a line breaks are drawn on no line.
    */
    std::vector<Rect> textBoxes(std::size_t from, std::size_t count) const;
    //! textBoxes() of the first \a part in the caption; none when it has no such part.
    std::vector<Rect> textBoxes(StringView part) const;
    Font font() const;

private:
    // One drawn line: characters [start, start + size) of the caption.
    struct LineSpan
    {
        std::size_t start = 0;
        std::size_t size = 0;
    };
    std::vector<LineSpan> layout() const;
    //! Where a line of \a width pixels begins, as the alignment places it.
    int lineLeft(int left, int width) const;
    void paint(Picture &picture, const Rect &area, Point origin) const;

    Rect m_rect;
    Rect m_clip;
    String m_caption;
    Colour m_back;
    Colour m_fore;
    BackStyle m_backStyle;
    Alignment m_alignment;
    std::optional<FontDesign> m_fontDesign;
    double m_fontPoints;
    bool m_enabled;
    StringView m_toolTip;
    Pointer m_pointer;

    // What an opaque label's look is drawn from, besides its fixed design.
    struct LookKey
    {
        double points = 0;
        Rgb32 back = 0;
        Rgb32 fore = 0;
        Rgb32 shadow = 0;
        Rgb32 highlight = 0;
        bool enabled = false;
        bool operator==(const LookKey &) const = default;
    };
    struct Look
    {
        LookKey key;
        String caption;
        Picture picture;
    };
    // The looks last drawn, the latest first: copied, not drawn again.
    mutable std::array<Look, 2> m_looks;
};

} // namespace tk
