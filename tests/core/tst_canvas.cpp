// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's picture: drawing order and read-back, the drawing rule, what a
// change draws again, and the frame and picture box drawn into it.
#include "windowtest.h"

#include "toolkit/frame.h"
#include "toolkit/picturebox.h"

#include <gtest/gtest.h>

namespace {

using namespace testing;
using tk::Colour;

struct Sample
{
    const char *name;
    tk::Point pixel;
    Colour colour;
};

constexpr Sample DrawingOrder[] = {
    { "field", { 5, 5 }, Blue },
    { "label only", { 25, 22 }, Pink },
    { "line over label", { 40, 40 }, Yellow },
    { "line over field", { 150, 40 }, Yellow },
    { "line's round end", { 3, 40 }, Yellow },
    { "circle over line", { 104, 40 }, Red },
    { "circle's edge", { 100, 40 }, Red },
    { "circle's corner is not circle", { 100, 36 }, Yellow },
    { "top label", { 160, 80 }, Green },
};

TEST_F(WindowTest, DrawingOrder)
{
    for (const Sample &s : DrawingOrder)
        EXPECT_EQ(form.at(s.pixel.x, s.pixel.y), s.colour) << s.name;
}

TEST_F(WindowTest, HiddenControlsUncover)
{
    handle([&] { form.Shape1->setVisible(false); });
    EXPECT_EQ(form.at(104, 40), Yellow);
    handle([&] { form.Line1->setVisible(false); });
    EXPECT_EQ(form.at(104, 40), Blue);
    EXPECT_EQ(form.at(40, 40), Pink);
    handle([&] { form.Label1->setVisible(false); });
    EXPECT_EQ(form.at(40, 40), Blue);
    // Showing again draws it again, under what lies above it.
    handle([&] {
        form.Shape1->setVisible(true);
        form.Label1->setVisible(true);
    });
    EXPECT_EQ(form.at(104, 40), Red);
    EXPECT_EQ(form.at(40, 40), Pink);
}

TEST_F(WindowTest, ReadBackOutside)
{
    const struct
    {
        const char *name;
        double x, y;
    } outside[] = { { "left of the window", -0.75, 10.0 },
                    { "above", 10.0, -0.01 },
                    { "right edge", 150.0, 10.0 },
                    { "bottom edge", 10.0, 75.0 },
                    { "far away", 1e6, -1e6 } };
    for (const auto &o : outside)
        EXPECT_EQ(form.point(o.x, o.y), Colour::none()) << o.name;
    // The last pixel inside still reads the field.
    EXPECT_EQ(form.point(149.25, 74.25), Blue);
}

TEST_F(WindowTest, ChangesShowWhenHandlerReturns)
{
    Colour inside;
    handle([&] {
        form.Shape1->setVisible(false);
        inside = form.at(104, 40);
    });
    EXPECT_EQ(inside, Red) << "still the picture as last drawn";
    EXPECT_EQ(form.at(104, 40), Yellow);

    // A move's handler sees what the previous handler changed.
    form.onMove = [&] { inside = form.at(104, 40); };
    handle([&] { form.Shape1->setVisible(true); });
    form.events().pointerMoved({ 104, 40 }, {});
    EXPECT_EQ(inside, Red);
}

TEST_F(WindowTest, PaintDrawsWhatAHandlerLeftUndrawn)
{
    // A change made outside any handler waits for the window's next paint.
    form.Shape1->setVisible(false);
    EXPECT_EQ(form.at(104, 40), Red);
    form.events().render();
    EXPECT_EQ(form.at(104, 40), Yellow);
}

TEST_F(WindowTest, ChangedAreasAreShownAnew)
{
    TestWindow &native = *platform.windows.back();
    native.updates.clear();
    handle([&] { form.Shape1->setVisible(false); });
    ASSERT_FALSE(native.updates.empty()) << "the window is told what to show anew";
    for (const tk::Rect &r : native.updates)
        EXPECT_TRUE(r.intersects({ 100, 36, 9, 9 }));
    // Nothing changes: nothing is shown anew, and nothing drawn.
    native.updates.clear();
    handle([&] { form.Shape1->setVisible(false); });
    EXPECT_TRUE(native.updates.empty());
}

TEST_F(WindowTest, OnlyWhatChangedIsDrawnAgain)
{
    // Paint over the picture behind the toolkit's back: what is drawn again
    // shows, what is not keeps the paint.
    tk::Picture &picture = const_cast<tk::Picture &>(form.window()->picture());
    picture.fill(picture.rect(), 0xff123456);
    handle([&] { form.Shape1->setVisible(false); });
    EXPECT_EQ(form.at(104, 40), Yellow) << "the circle's square is drawn again";
    EXPECT_EQ(form.at(5, 5), Colour::fromRgb32(0xff123456)) << "far from it nothing is";
}

constexpr tk::FrameDesign FrameDesign { .rect = { 1500, 150, 1350, 1200 } }; // 100..189 x 10..89

class FramedForm : public TestForm
{
public:
    using TestForm::TestForm;
    tk::Frame *Frame1 = nullptr;
    tk::Label *Inner = nullptr;
    tk::PictureBox *Picture1 = nullptr;

protected:
    void createControls(tk::Window &w) override
    {
        TestForm::createControls(w);
        Picture1 = &w.addPictureBox(u"Picture1", { .rect = { 150, 150, 150, 150 },
                                                   .picture = u"face.png",
                                                   .toolTip = u"a face" });
        Frame1 = &w.addFrame(u"Frame1", FrameDesign);
        // 10 pixels in, and reaching past the frame's right edge.
        Inner = &w.addLabel(u"Inner", { .rect = { 150, 150, 1500, 300 }, .caption = u"", .back = Pink },
                            Frame1);
    }
};

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tk::Image face { { 8, 6 }, {} };
        for (int i = 0; i < 48; ++i)
            face.pixels.push_back(0xff000000u | tk::Rgb32(i));
        platform.pictures[u"face.png"] = face;
        form.show();
        ASSERT_TRUE(form.isLoaded());
    }
    TestPlatform platform;
    tk::Program program { platform, tk::Units(15) };
    FramedForm form { program };
};

TEST_F(FrameTest, FrameLiesAboveTheWindowsLabelsWithItsOwnInside)
{
    const tk::Rect f = form.Frame1->bounds();
    EXPECT_EQ(f, (tk::Rect { 100, 10, 90, 80 }));
    const tk::Rgb32 shadow = platform.systemColour(Colour::System::ButtonShadow);
    const tk::Rgb32 highlight = platform.systemColour(Colour::System::ButtonHighlight);
    const tk::Picture &p = form.window()->picture();
    // Etched: shadow outside, highlight inside, at the top and the left;
    // highlight at the bottom and the right.
    EXPECT_EQ(p.pixel({ 140, 10 }), shadow);
    EXPECT_EQ(p.pixel({ 140, 11 }), highlight);
    EXPECT_EQ(p.pixel({ 100, 50 }), shadow);
    EXPECT_EQ(p.pixel({ 101, 50 }), highlight);
    EXPECT_EQ(p.pixel({ 140, 89 }), highlight);
    EXPECT_EQ(p.pixel({ 189, 50 }), highlight);
    EXPECT_EQ(p.pixel({ 150, 60 }), platform.systemColour(Colour::System::ButtonFace))
            << "inside: button face over the line and the label below the frame";
    // The label in it is placed from the frame's corner and cut at its edge.
    EXPECT_EQ(form.Inner->bounds(), (tk::Rect { 110, 20, 100, 20 }));
    EXPECT_EQ(form.at(150, 25), Pink);
    EXPECT_EQ(form.at(195, 25), Blue) << "a label in a frame stays inside it";
}

TEST_F(FrameTest, PointerOverTheFrameIsTheFrames)
{
    form.Inner->click = [] {};
    tk::WindowEvents &events = *form.window();
    events.pointerMoved({ 150, 60 }, {});
    EXPECT_TRUE(form.moves.empty()) << "the frame takes the move, not the window";
    EXPECT_EQ(form.window()->canvas().controlAt({ 150, 25 }), form.Inner);
    EXPECT_EQ(form.window()->canvas().controlAt({ 150, 60 }), form.Frame1);
    EXPECT_EQ(form.window()->canvas().controlAt({ 195, 25 }), nullptr)
            << "a label in a frame takes no pointer where the frame cuts it off";
    events.pointerMoved({ 50, 95 }, {});
    EXPECT_EQ(form.moves.size(), 1u);
}

TEST_F(FrameTest, PictureBoxDrawsThePictureInItsBorder)
{
    const tk::PictureBox &box = *form.Picture1;
    EXPECT_EQ(box.bounds(), (tk::Rect { 10, 10, 10, 10 }));
    EXPECT_EQ(box.inside(), (tk::Rect { 12, 12, 6, 6 }));
    const tk::Picture &p = form.window()->picture();
    // The picture from the top-left inside the border, cut off at the right.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(p.pixel({ 12 + x, 12 + y }), 0xff000000u | tk::Rgb32(y * 8 + x)) << x << ", " << y;
    // The sunken border.
    EXPECT_EQ(p.pixel({ 10, 10 }), platform.systemColour(Colour::System::ButtonShadow));
    EXPECT_EQ(p.pixel({ 11, 11 }), platform.systemColour(Colour::System::DarkShadow));
    EXPECT_EQ(p.pixel({ 19, 19 }), platform.systemColour(Colour::System::ButtonHighlight));
    EXPECT_EQ(p.pixel({ 18, 18 }), platform.systemColour(Colour::System::ButtonLight));
    EXPECT_EQ(form.window()->toolTipAt({ 15, 15 }).text, tk::StringView(u"a face"));
}

TEST_F(FrameTest, PictureIsReadOncePerProgram)
{
    form.unload();
    platform.pictures.clear(); // read again, it would be missing
    form.show();
    ASSERT_TRUE(form.isLoaded()) << "the second load takes the picture read the first time";
    EXPECT_EQ(form.window()->picture().pixel({ 13, 12 }), 0xff000001u);
}

TEST(PictureBox, MissingPictureFailsTheLoad)
{
    TestPlatform platform;
    tk::Program program { platform, tk::Units(15) };
    FramedForm form { program };
    try {
        form.show();
        ADD_FAILURE() << "a design whose picture is missing cannot load";
    } catch (const tk::Error &e) {
        EXPECT_EQ(e.code(), tk::Error::OperationFailed);
        EXPECT_NE(std::string(e.what()).find("face.png"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(program.loadedWindows(), 0);
}

} // namespace
