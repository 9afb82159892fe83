// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window's labels over Label5's text, in faces of three widths:
// Label6 on the words it repeats, each link label after the last word of
// its paragraph, as wide as its own text, covering no other word, and a
// click on its first or last letter hands over its own link.
#include "testplatform.h"

#include "help/about.h"
#include "help/aboutdesign.h"

#include "toolkit/program.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

using namespace testing;

// Where a label lies: Label5's drawn line and the letters before it there;
// none where Label5 does not show that line.
struct Place
{
    int line;
    int letters;
};

struct LayoutCase
{
    const char *name;
    int glyphPercent; // of the default font's 11 pixels
    std::optional<Place> label6, label9, label10, label4;
};

// Label5's paragraphs have 39, 34 and 40 letters, its rectangle is 233
// pixels wide and shows three 13-pixel lines (and one row of a fourth).
const LayoutCase LayoutCases[] = {
    { "narrower face, 4-pixel letters", 40, Place { 1, 0 }, Place { 0, 40 }, Place { 1, 35 },
      Place { 2, 41 } },
    { "the designed widths, 5-pixel letters", 50, Place { 1, 0 }, Place { 0, 40 }, Place { 1, 35 },
      Place { 2, 41 } },
    // The first and the last paragraph break before their last word: the
    // e-mail address follows "на" on a line of its own, the words Label6
    // repeats come a line later, and the number's line is below what
    // Label5 shows.
    { "wider face, 6-pixel letters", 55, Place { 2, 0 }, Place { 1, 3 }, Place { 2, 35 }, std::nullopt },
};

struct Row
{
    const char *name;
    tk::Label *help::About::*label;
    std::optional<Place> LayoutCase::*place;
    tk::StringView link; // empty: Label6, which enlarges the window
};

const std::array<Row, 4> Rows = { {
        { "Label6", &help::About::Label6, &LayoutCase::label6, {} },
        { "Label9", &help::About::Label9, &LayoutCase::label9, help::link::Mail },
        { "Label10", &help::About::Label10, &LayoutCase::label10, help::link::WebSite },
        { "Label4", &help::About::Label4, &LayoutCase::label4, help::link::Messenger },
} };

class HelpLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override
    {
        platform.boxFonts().glyphPercent = GetParam().glyphPercent;
        platform.pictures.emplace(u"pictures/portrait.jpg",
                                  tk::Image { { 4, 4 }, std::vector<tk::Rgb32>(16, 0xff808080) });
        platform.texts.emplace(u"texts/programs.txt", "programs");
        program.errorSink = [](const std::string &line) { ADD_FAILURE() << "handler error: " << line; };
        about.show();
        ASSERT_TRUE(about.isLoaded());
    }

    TestPlatform platform;
    tk::Program program { platform, tk::Units(15) };
    help::About about { program };
};

TEST_P(HelpLayoutTest, LabelsLieOnTheTextAsDrawn)
{
    const int letter = platform.boxFonts().glyphWidth(tk::defaultFont(tk::Units(15)));
    const int line = platform.fonts().lineHeight(tk::defaultFont(tk::Units(15)));
    const tk::Rect label5 = about.Label5->bounds();
    const std::vector<tk::Rect> words = about.Label5->textBoxes(0, about.Label5->caption().size());
    const tk::Rect enlarged = about.window()->picture().rect();

    for (const Row &row : Rows) {
        SCOPED_TRACE(row.name);
        tk::Label &label = *(about.*row.label);
        const std::optional<Place> place = GetParam().*row.place;
        if (!place) {
            EXPECT_EQ(label.bounds().height, 0) << "on a line Label5 does not show, not shown either";
            continue;
        }
        const tk::Rect text { label5.left + place->letters * letter, label5.top + place->line * line,
                              int(label.caption().size()) * letter, line };
        EXPECT_EQ(label.bounds(), text) << "covers exactly its own text";
        EXPECT_EQ(label.lines(), std::vector<tk::String> { label.caption() }) << "on one line";
        if (row.link.empty()) {
            EXPECT_EQ(about.Label5->textBoxes(help::text::Label6), std::vector<tk::Rect> { text })
                    << "on the words Label5 draws";
        } else {
            for (const tk::Rect &box : words)
                EXPECT_FALSE(box.intersects(text)) << "covers none of Label5's words";
        }

        const std::array<tk::Point, 2> letters = { { { text.left, text.top + 2 },
                                                     { text.right() - 1, text.bottom() - 2 } } };
        for (const tk::Point at : letters) {
            SCOPED_TRACE("a click at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            platform.links.clear();
            click(*about.window(), at);
            if (row.link.empty()) {
                EXPECT_TRUE(platform.links.empty());
                EXPECT_GT(platform.windows.back()->clientHeight, enlarged.height) << "the window grew";
            } else {
                EXPECT_EQ(platform.links, std::vector<tk::String> { tk::String(row.link) });
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, HelpLayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto &param) { return std::to_string(param.param.glyphPercent); });

} // namespace
