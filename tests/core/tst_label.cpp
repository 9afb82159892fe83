// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Labels: how a caption breaks into lines, where its letters go, how a
// disabled one looks, when a label is drawn again, its pointer and tooltip.
#include "windowtest.h"

#include <gtest/gtest.h>

namespace {

using namespace testing;
using tk::Colour;

// 12 points at 96 dpi are 16 pixels: each letter of the tests' font is 8
// pixels wide and a line 18 pixels high.
constexpr tk::FontDesign Font12 { .family = u"Test", .points = 12 };

struct LinesCase
{
    const char *name;
    tk::StringView caption;
    int widthPixels;
    std::vector<tk::String> lines;
};

// With 8-pixel letters, "aaa bbb" is 56 pixels and fits a 56-pixel label exactly, while "aaa bbb
// ccc" at 88 pixels breaks before ccc. "  ab" (32 pixels) keeps its indent in 60 pixels, but "
// abcdef" (72 pixels) would pass the edge, so its blanks are dropped.
const LinesCase LinesCases[] = {
    { "fits", u"ab cd", 150, { u"ab cd" } },
    { "CR LF breaks", u"ab\r\ncd", 150, { u"ab", u"cd" } },
    { "doubled blank kept", u"a.  b", 150, { u"a.  b" } },
    { "long word stays whole", u"WWWWWWWWWWWW", 20, { u"WWWWWWWWWWWW" } },
    { "breaks at the blank before the word that passes the edge", u"aaa bbb ccc", 56,
      { u"aaa bbb", u"ccc" } },
    { "leading blanks indent", u"  ab", 60, { u"  ab" } },
    { "leading blanks never break a line by themselves", u"   abcdef", 60, { u"abcdef" } },
    { "an empty caption is one empty line", u"", 60, { u"" } },
    { "a line ended by CR LF leaves an empty one", u"ab\r\n", 60, { u"ab", u"" } },
};

class LabelTest : public WindowTest
{
protected:
    // The label is added inside handle and reached through the pointer the lambda sets, so the
    // returned reference names the window's own label.
    tk::Label &add(const tk::LabelDesign &design)
    {
        tk::Label *label = nullptr;
        handle([&] { label = &form.window()->addLabel(u"L", design); });
        return *label;
    }
    // Reads the window's drawn picture, so checks see what was actually rendered, not the label's
    // properties.
    tk::Rgb32 at(int x, int y) const { return form.window()->picture().pixel({ x, y }); }
};

TEST_F(LabelTest, Lines)
{
    for (const LinesCase &c : LinesCases) {
        SCOPED_TRACE(c.name);
        // Widths are in twips, 15 to a pixel at 96 dpi, so widthPixels * 15 gives the label that
        // many pixels; 840 twips give 56 pixels of height.
        const tk::Label &label =
                add({ .rect = { 0, 0, c.widthPixels * 15, 840 }, .caption = c.caption, .font = Font12 });
        EXPECT_EQ(label.lines(), c.lines);
    }
}

struct TextBoxesCase
{
    const char *name;
    tk::StringView caption;
    int widthPixels;
    tk::Alignment alignment;
    tk::StringView part;
    std::vector<tk::Rect> boxes; // in the window's picture; the label at (0, 0)
};

// 8-pixel letters, 18-pixel lines.
const TextBoxesCase TextBoxesCases[] = {
    { "a word on the first line", u"ab cd", 150, tk::Alignment::Left, u"cd", { { 24, 0, 16, 18 } } },
    { "a word on a line of its own", u"ab\r\ncd ef", 150, tk::Alignment::Left, u"ef",
      { { 24, 18, 16, 18 } } },
    { "words across a break: one box a line", u"aaa bbb ccc", 56, tk::Alignment::Left, u"bbb ccc",
      { { 32, 0, 24, 18 }, { 0, 18, 24, 18 } } },
    { "the blank a line breaks at is drawn nowhere", u"aaa bbb ccc", 56, tk::Alignment::Left, u" ccc",
      { { 0, 18, 24, 18 } } },
    { "the leading blanks indent", u"  ab", 60, tk::Alignment::Left, u"b", { { 24, 0, 8, 18 } } },
    { "indent dropped where it would pass the edge", u"   abcdef", 60, tk::Alignment::Left, u"a",
      { { 0, 0, 8, 18 } } },
    { "centred", u"ab", 100, tk::Alignment::Centre, u"b", { { 50, 0, 8, 18 } } },
    { "right-aligned", u"ab\r\nc", 100, tk::Alignment::Right, u"c", { { 92, 18, 8, 18 } } },
    { "lines below the label's rectangle count too", u"a\r\nb\r\nc\r\nd", 100, tk::Alignment::Left,
      u"d", { { 0, 54, 8, 18 } } },
    { "a part the caption has not", u"ab", 100, tk::Alignment::Left, u"x", {} },
};

TEST_F(LabelTest, TextBoxesAreWhereTheLettersAreDrawn)
{
    for (const TextBoxesCase &c : TextBoxesCases) {
        SCOPED_TRACE(c.name);
        // 40 pixels high: two lines; the label is transparent over the blue window.
        tk::Label &label = add({ .rect = { 0, 0, c.widthPixels * 15, 600 }, .caption = c.caption,
                                       .fore = Red, .backStyle = tk::BackStyle::Transparent,
                                       .alignment = c.alignment, .font = Font12 });
        const std::vector<tk::Rect> boxes = label.textBoxes(c.part);
        EXPECT_EQ(boxes, c.boxes);
        // Each box holds the part's letters as drawn: red from its first
        // column to its last letter's last, where the label shows it.
        for (const tk::Rect &box : boxes) {
            // Boxes that start at or below the label's 40-pixel height are never drawn, so only
            // their positions are checked.
            if (box.top >= 40)
                continue;
            EXPECT_EQ(at(box.left, box.top + 1), Red.toRgb32()) << "the first letter's first column";
            EXPECT_EQ(at(box.right() - 1, box.top + 1), Red.toRgb32()) << "the last letter's last column";
            // Column box.right() is the first pixel past the box, so it must show the blue window
            // through the transparent label.
            EXPECT_EQ(at(box.right(), box.top + 1), Blue.toRgb32()) << "the gap after the last letter";
        }
        // Hiding the label keeps its red letters from showing under the next case's transparent
        // label, which lies at the same place.
        handle([&] { label.setVisible(false); });
    }
}

TEST_F(LabelTest, FontSizeChangesTheLines)
{
    // 56 pixels wide, so "aaa bbb ccc" (88 pixels) breaks into two lines; at 6 points the letters
    // are 4 pixels and the 44-pixel text fits on one line.
    tk::Label &label = add({ .rect = { 0, 0, 56 * 15, 840 }, .caption = u"aaa bbb ccc", .font = Font12 });
    EXPECT_EQ(label.lines().size(), 2u);
    handle([&] { label.setFontSize(6); }); // 4-pixel letters
    EXPECT_EQ(label.lines(), std::vector<tk::String> { u"aaa bbb ccc" });
    EXPECT_EQ(label.fontSize(), 6);
    // 6 points at 96 dpi are 6 * 96 / 72 = 8 pixels, half of 12 points' 16.
    EXPECT_EQ(label.font().pixelSize, 8);
}

TEST_F(LabelTest, FontSizeOutsideItsRangeRaises)
{
    tk::Label &label = add({ .rect = { 0, 0, 900, 300 }, .font = Font12 });
    // Zero, a negative size and 2049 points all lie outside the accepted range, and each must
    // raise InvalidPropertyValue.
    for (double bad : { 0.0, -1.0, 2049.0 }) {
        try {
            label.setFontSize(bad);
            ADD_FAILURE() << bad << " points";
        } catch (const tk::Error &e) {
            EXPECT_EQ(e.code(), tk::Error::InvalidPropertyValue);
        }
    }
    // A rejected size leaves the earlier 12 points in place.
    EXPECT_EQ(label.fontSize(), 12);
}

TEST_F(LabelTest, CaptionIsDrawnInItsForeColourAligned)
{
    // 100 x 40 pixels at (0, 60); "ab" is 16 pixels wide.
    const struct
    {
        const char *name;
        tk::Alignment alignment;
        int x;
    } cases[] = { { "left", tk::Alignment::Left, 0 },
                  { "centre", tk::Alignment::Centre, 42 },
                  { "right", tk::Alignment::Right, 84 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // {0, 900, 1500, 600} twips are 100 x 40 pixels at (0, 60) at 15 twips a pixel.
        add({ .rect = { 0, 900, 1500, 600 }, .caption = u"ab", .back = Pink, .fore = Red,
              .alignment = c.alignment, .font = Font12 });
        // A letter's ink starts one row below the label's top and spans columns 0 to 6, so column
        // 7 is the gap and column 15 lies after the second letter (columns 8 to 14).
        EXPECT_EQ(at(c.x, 61), Red.toRgb32()) << "the first letter's first pixel";
        EXPECT_EQ(at(c.x + 6, 76), Red.toRgb32()) << "and its last";
        EXPECT_EQ(at(c.x + 7, 70), Pink.toRgb32()) << "the gap between the letters";
        EXPECT_EQ(at(c.x, 60), Pink.toRgb32()) << "above the letters";
        EXPECT_EQ(at(c.x + 15, 70), Pink.toRgb32()) << "after them";
    }
}

TEST_F(LabelTest, DisabledCaptionIsEmbossed)
{
    tk::Label &label = add({ .rect = { 0, 900, 1500, 600 }, .caption = u"a", .back = Yellow,
                             .fore = Colour(0), .font = Font12 });
    EXPECT_EQ(at(0, 61), 0xff000000u);
    handle([&] { label.setEnabled(false); });
    const tk::Rgb32 shadow = platform.systemColour(Colour::System::ButtonShadow);
    const tk::Rgb32 highlight = platform.systemColour(Colour::System::ButtonHighlight);
    // The letter (columns 0..6, rows 61..76) in the shadow colour over a
    // copy in the highlight colour one pixel right and down.
    EXPECT_EQ(at(0, 61), shadow);
    EXPECT_EQ(at(6, 76), shadow);
    // The highlight copy covers columns 1 to 7 and rows 62 to 77, so (7, 62) and (1, 77) show it
    // and the shadow letter does not.
    EXPECT_EQ(at(7, 62), highlight) << "the copy shows right of the letter";
    EXPECT_EQ(at(1, 77), highlight) << "and below it";
    EXPECT_EQ(at(7, 61), Yellow.toRgb32()) << "the copy begins a row lower";
    EXPECT_EQ(at(0, 77), Yellow.toRgb32()) << "and a column further right";
    // Enabled again: the fore colour, no trace of the copy.
    handle([&] { label.setEnabled(true); });
    EXPECT_EQ(at(0, 61), 0xff000000u);
    EXPECT_EQ(at(7, 62), Yellow.toRgb32());
}

TEST_F(LabelTest, EveryPropertyRedrawsTheLabel)
{
    tk::Label &label = add({ .rect = { 0, 900, 1500, 600 }, .caption = u"a", .back = Pink, .fore = Red,
                             .font = Font12 });
    const std::function<void()> changes[] = {
        [&] { label.setCaption(u"ab"); },         [&] { label.setBackColour(Yellow); },
        [&] { label.setForeColour(Green); },     [&] { label.setFontSize(6); },
        [&] { label.setEnabled(false); },        [&] { label.setVisible(false); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        // Each snapshot is taken right before its change, so every change is compared with the
        // look left by the one before it.
        const std::vector<tk::Rgb32> before(form.window()->picture().row(60),
                                            form.window()->picture().row(60) + 200 * 40);
        handle(changes[i]);
        const std::vector<tk::Rgb32> after(form.window()->picture().row(60),
                                           form.window()->picture().row(60) + 200 * 40);
        EXPECT_NE(before, after) << "the picture shows the change";
    }
    // Setting what a label already has changes nothing, not even the pointer's look.
    TestWindow &native = *platform.windows.back();
    native.updates.clear();
    handle([&] {
        label.setCaption(u"ab");
        label.setBackColour(Yellow);
        label.setVisible(false);
    });
    // No updates means that writing the same caption, colour and visibility drew nothing and did
    // not touch the pointer.
    EXPECT_TRUE(native.updates.empty());
}

TEST_F(LabelTest, LabelGoingBackAndForthShowsEachLook)
{
    // As the start label does between the start and a run: the looks it
    // keeps must never show one for the other.
    tk::Label &label = add({ .rect = { 0, 900, 1500, 600 }, .caption = u"a", .back = Pink, .fore = Red,
                             .font = Font12 });
    auto snapshot = [&] {
        return std::vector<tk::Rgb32>(form.window()->picture().row(60),
                                      form.window()->picture().row(60) + 200 * 40);
    };
    const auto start = snapshot();
    handle([&] {
        label.setCaption(u"a b");
        label.setBackColour(Yellow);
        label.setEnabled(false);
    });
    const auto run = snapshot();
    ASSERT_NE(start, run);
    // Going back and forth three times shows that each time the label shows the look it now has,
    // never a look kept from a switch before.
    for (int i = 0; i < 3; ++i) {
        handle([&] {
            label.setCaption(u"a");
            label.setBackColour(Pink);
            label.setEnabled(true);
        });
        EXPECT_EQ(snapshot(), start) << "back at the start, time " << i;
        handle([&] {
            label.setCaption(u"a b");
            label.setBackColour(Yellow);
            label.setEnabled(false);
        });
        EXPECT_EQ(snapshot(), run) << "in a run, time " << i;
    }
    // A third look is drawn anew, not taken for either.
    handle([&] { label.setCaption(u"ab"); });
    EXPECT_NE(snapshot(), run);
    EXPECT_NE(snapshot(), start);
}

TEST_F(LabelTest, TransparentLabelShowsWhatLiesBeneath)
{
    // {0, 450, 3000, 600} twips are 200 x 40 pixels at (0, 30), so the letter's ink starts at row
    // 31.
    add({ .rect = { 0, 450, 3000, 600 }, .caption = u"a", .fore = Colour(0),
          .backStyle = tk::BackStyle::Transparent, .font = Font12 });
    EXPECT_EQ(at(0, 31), 0xff000000u) << "its letter";
    EXPECT_EQ(at(40, 40), Yellow.toRgb32()) << "the line beneath it";
    EXPECT_EQ(at(25, 55), Pink.toRgb32()) << "the label beneath it";
}

TEST_F(LabelTest, PointerAndToolTip)
{
    const tk::Pointer hand { .picture = u"hand.png", .hotX = 12, .hotY = 1 };
    // {0, 1200, 600, 300} twips put the label at (0, 80), 40 x 20 pixels, so (5, 85) lies on it
    // and (5, 5) does not.
    tk::Label &link = add({ .rect = { 0, 1200, 600, 300 }, .caption = u"x", .toolTip = u" a tip ",
                            .pointer = hand });
    TestWindow &native = *platform.windows.back();
    tk::WindowEvents &events = form.events();
    events.pointerMoved({ 5, 85 }, {});
    EXPECT_EQ(native.pointer, hand);
    EXPECT_TRUE(form.moves.empty()) << "the label has the move";
    const tk::ToolTip tip = events.toolTipAt({ 5, 85 });
    // The tip's text is compared with its blanks intact, so it is passed on as set, not trimmed.
    EXPECT_EQ(tip.text, tk::StringView(u" a tip "));
    EXPECT_EQ(tip.area, link.bounds());
    events.pointerMoved({ 5, 5 }, {});
    EXPECT_TRUE(native.pointer.isDefault()) << "off the label: the default pointer";
    EXPECT_TRUE(events.toolTipAt({ 5, 5 }).text.empty());
    // A disabled label shows neither.
    handle([&] { link.setEnabled(false); });
    events.pointerMoved({ 5, 85 }, {});
    EXPECT_TRUE(native.pointer.isDefault());
    EXPECT_TRUE(events.toolTipAt({ 5, 85 }).text.empty());
}

} // namespace
