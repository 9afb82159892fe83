// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's input and handlers, and the form life cycle: pointer routing,
// clicks, errors, timers, the message box, loading and unloading, and the
// program's end.
#include "windowtest.h"

#include <gtest/gtest.h>

namespace {

using namespace testing;
using tk::Colour;

// Describes one pointer move. pixel is where it happens, the two flags set Label1's state
// beforehand, and toWindow says whether the form's own move handler should receive the event
// rather than the label.
struct Routing
{
    const char *name;
    tk::Point pixel;
    bool label1Enabled;
    bool label1Visible;
    bool toWindow;
};

// An enabled, visible label takes the move itself; a disabled or hidden one lets it through to the
// window. At (40, 40) the line lies over the label without catching the pointer, so the label
// beneath decides where the move goes.
constexpr Routing Routings[] = {
    { "field", { 5, 5 }, true, true, true },
    { "enabled label", { 25, 22 }, true, true, false },
    { "disabled label", { 25, 22 }, false, true, true },
    { "hidden label", { 25, 22 }, true, false, true },
    { "line over enabled label", { 40, 40 }, true, true, false },
    { "line over disabled label", { 40, 40 }, false, true, true },
    { "circle", { 104, 40 }, true, true, true },
};

TEST_F(WindowTest, PointerRouting)
{
    for (const Routing &r : Routings) {
        SCOPED_TRACE(r.name);
        // Label1's state would carry over from the previous row, so both flags are set again for
        // each row and the recorded moves are cleared first.
        form.moves.clear();
        form.Label1->setEnabled(r.label1Enabled);
        form.Label1->setVisible(r.label1Visible);
        form.events().pointerMoved(r.pixel, { 1, 2 });
        ASSERT_EQ(form.moves.size(), std::size_t(r.toWindow ? 1 : 0));
        if (r.toWindow) {
            // Coordinates reach the handler scaled by 0.75, so pixel (5, 5) arrives as (3.75,
            // 3.75) and (104, 40) arrives as (78, 30). The button and shift values pass through
            // unchanged.
            EXPECT_EQ(form.moves.front().x, r.pixel.x * 0.75);
            EXPECT_EQ(form.moves.front().y, r.pixel.y * 0.75);
            EXPECT_EQ(form.moves.front().button, 1);
            EXPECT_EQ(form.moves.front().shift, 2);
        }
    }
}


struct ClickCase
{
    const char *name;
    tk::Point press, release;
    bool enabled, visible;
    int clicks;
};

// A click needs both the press and the release on an enabled, visible label. The release may move
// within the label, as from (25, 22) to (26, 23), but a press or release at (5, 5), outside the
// label, gives no click.
constexpr ClickCase Clicks[] = {
    { "on the label", { 25, 22 }, { 26, 23 }, true, true, 1 },
    { "through the line", { 40, 40 }, { 40, 40 }, true, true, 1 },
    { "disabled", { 25, 22 }, { 25, 22 }, false, true, 0 },
    { "hidden", { 25, 22 }, { 25, 22 }, true, false, 0 },
    { "released outside", { 25, 22 }, { 5, 5 }, true, true, 0 },
    { "pressed outside", { 5, 5 }, { 25, 22 }, true, true, 0 },
};

TEST_F(WindowTest, Clicks)
{
    for (const ClickCase &c : Clicks) {
        SCOPED_TRACE(c.name);
        int count = 0;
        // The click handler is replaced on each row, so count always starts at 0 for that row.
        form.Label1->click = [&] { ++count; };
        form.Label1->setEnabled(c.enabled);
        form.Label1->setVisible(c.visible);
        form.events().pointerPressed(c.press);
        form.events().pointerReleased(c.release);
        EXPECT_EQ(count, c.clicks);
    }
}

TEST_F(WindowTest, DoubleClickIsOneClick)
{
    int count = 0;
    form.Label1->click = [&] { ++count; };
    tk::WindowEvents &events = form.events();
    // As a window system delivers a double click: press, release, the
    // second press as a double click, release.
    events.pointerPressed({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    events.pointerDoubleClicked({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    // The double-click event stands in for the second press and is not counted as another click,
    // so the four events give exactly one click.
    EXPECT_EQ(count, 1);
    // A click after it clicks again.
    click(events, { 25, 22 });
    EXPECT_EQ(count, 2);
}

// As the Help label does: a Click shows another window. The second press of
// a double click has the window system raise the clicked window over it.
TEST_F(WindowTest, DoubleClickBringsBackTheWindowTheClickShowed)
{
    TestForm help(program);
    form.Label1->click = [&] { help.show(); };
    tk::WindowEvents &events = form.events();
    events.pointerPressed({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    // If the first click showed nothing, ASSERT stops here, because the next line takes the newest
    // platform window to be the help window's.
    ASSERT_TRUE(help.isLoaded());
    TestWindow &helpNative = *platform.windows.back();
    EXPECT_EQ(helpNative.shows, 1);
    events.pointerPressed({ 25, 22 });
    events.pointerDoubleClicked({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    EXPECT_EQ(helpNative.shows, 2) << "the window the first click showed comes back on top";
    EXPECT_EQ(help.loads, 1) << "and is not loaded again";
}

TEST_F(WindowTest, DoubleClickBringsBackNothingElse)
{
    TestForm other(program);
    other.show();
    // other is shown before any click, so its native window is the last in platform.windows and
    // the form's own window is the first.
    TestWindow &otherNative = *platform.windows.back();
    TestWindow &native = *platform.windows.front();
    int clicks = 0;
    form.Label1->click = [&] { ++clicks; };
    tk::WindowEvents &events = form.events();
    // The first click shows no window: the double click shows none either.
    events.pointerPressed({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    events.pointerPressed({ 25, 22 });
    events.pointerDoubleClicked({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherNative.shows, 1);
    EXPECT_EQ(native.shows, 1);

    // A window the click showed and that is gone since is left alone.
    form.Label1->click = [&] { other.show(); };
    click(events, { 25, 22 });
    EXPECT_EQ(otherNative.shows, 2);
    // After the unload, the double click must neither reload other nor show its native window
    // again; shows staying at 2 checks the second part.
    other.unload();
    events.pointerPressed({ 25, 22 });
    events.pointerDoubleClicked({ 25, 22 });
    events.pointerReleased({ 25, 22 });
    EXPECT_FALSE(other.isLoaded());
    EXPECT_EQ(otherNative.shows, 2);
}

TEST_F(WindowTest, ErrorEndsHandlerAndIsReported)
{
    // expectErrors tells the fixture that reported errors are expected here, and errors collects
    // each report as one string.
    expectErrors = true;
    bool after = false;
    form.Label1->click = [&] {
        form.Shape1->setVisible(false);
        form.Shapes(1).setVisible(false); // no element 1
        after = true;
    };
    click(form.events(), { 25, 22 });
    EXPECT_FALSE(after) << "the error ends the handler";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("TestForm.Label1_Click"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("'1'"), std::string::npos) << errors.front();
    EXPECT_EQ(errors.front().find('\n'), std::string::npos) << "one line";
    // rfind starting from position 0 can only match at index 0, which makes this a prefix test.
    EXPECT_EQ(errors.front().rfind(tk::toUtf8(ProgramName) + ": error in ", 0), 0u)
            << "the program's name begins it: " << errors.front();
    // What the handler did before the error is drawn; the program goes on.
    EXPECT_EQ(form.at(104, 40), Yellow);
    // A fresh handler then runs normally, which shows the error left nothing behind that blocks
    // later clicks.
    form.Label1->click = [&] { after = true; };
    click(form.events(), { 25, 22 });
    EXPECT_TRUE(after);

    // An overflow and a bad property value end a handler the same way.
    form.Label1->click = [&] {
        std::int16_t v = 32767;
        v = tk::add16(v, 1);
    };
    click(form.events(), { 25, 22 });
    form.Label1->click = [&] { form.Label1->setFontSize(0); };
    click(form.events(), { 25, 22 });
    // By now errors holds three reports in click order: the bad index, the overflow, and the font
    // size of 0.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors.at(1).find("Overflow"), std::string::npos) << errors.at(1);
    EXPECT_NE(errors.at(2).find("Invalid property value"), std::string::npos) << errors.at(2);
}

TEST_F(WindowTest, ControlArrayIndexes)
{
    EXPECT_EQ(&form.Shapes(0), form.Shape1);
    // Only element 0 exists, so -1, 1 and the largest std::int16_t are all out of range. Each must
    // throw NoSuchElement with the index quoted in its message.
    for (std::int16_t bad : { std::int16_t(-1), std::int16_t(1), std::int16_t(32767) }) {
        try {
            form.Shapes(bad);
            ADD_FAILURE() << "element " << bad << " does not exist";
        } catch (const tk::Error &e) {
            EXPECT_EQ(e.code(), tk::Error::NoSuchElement);
            EXPECT_NE(std::string(e.what()).find("'" + std::to_string(bad) + "'"), std::string::npos);
        }
    }
}

TEST_F(WindowTest, TimerTicksWhileLoaded)
{
    int ticks = 0;
    form.Timer1->tick = [&] {
        ++ticks;
        form.Shape1->setVisible(!form.Shape1->visible());
    };
    // The interval is in milliseconds. After 19 ms there is no tick; 41 more bring the total to 60
    // ms, giving ticks at 20, 40 and 60.
    EXPECT_EQ(form.Timer1->interval(), 20);
    platform.advance(19);
    EXPECT_EQ(ticks, 0);
    platform.advance(1 + 40);
    EXPECT_EQ(ticks, 3) << "every 20 ms";
    // Each tick's change is drawn when the tick is over.
    EXPECT_EQ(form.at(104, 40), form.Shape1->visible() ? Red : Yellow);
    form.unload();
    EXPECT_EQ(platform.timers(), 0u) << "an unloaded window's timers stop";
    // Once the form is unloaded, advancing the clock another 100 ms must add no ticks.
    platform.advance(100);
    EXPECT_EQ(ticks, 3);
}

TEST_F(WindowTest, MessageBoxShowsPromptAndTitle)
{
    bool answered = false;
    // The platform calls answerMessageBox when it shows the box, so answered proves that msgBox
    // went through the platform.
    platform.answerMessageBox = [&] { answered = true; };
    // The prompt keeps its CR LF pairs and leading spaces, and the empty title is passed on as an
    // empty string.
    form.msgBox(u"one\r\n\r\n   two", u"");
    EXPECT_TRUE(answered);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, tk::String(u"one\r\n\r\n   two"));
    EXPECT_EQ(platform.messages[0].second, tk::String());
}

TEST_F(WindowTest, ProgramEndsWithLastWindow)
{
    EXPECT_EQ(program.loadedWindows(), 1);
    TestForm second(program);
    second.show();
    EXPECT_EQ(program.loadedWindows(), 2);
    second.show(); // shown again: no second window
    EXPECT_EQ(program.loadedWindows(), 2);
    EXPECT_EQ(second.loads, 1);
    EXPECT_EQ(platform.windows.size(), 2u);
    TestWindow &secondNative = *platform.windows.back();
    second.unload();
    EXPECT_FALSE(secondNative.visible) << "an unloaded window leaves the screen at once";
    second.unload(); // not loaded: nothing
    EXPECT_EQ(program.loadedWindows(), 1);
    EXPECT_FALSE(second.isLoaded());

    // The user's close box unloads too.
    EXPECT_TRUE(form.events().closeRequested());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(program.loadedWindows(), 0);
    // Unloaded native windows stay in platform.windows until the posted events run and remove
    // them.
    platform.runPosted();
    EXPECT_TRUE(platform.windows.empty()) << "unloaded windows go once their events are over";
}

TEST(Program, RunEndsWhenTheLastWindowUnloads)
{
    TestPlatform platform;
    tk::Program program(platform, tk::Units(15));
    TestForm form(program);
    // The unload is posted rather than done inside onLoad, so run must process posted events and
    // then return 0 once no window is loaded.
    form.onLoad = [&] { platform.post([&] { form.unload(); }); };
    EXPECT_EQ(program.run(form), 0);
    EXPECT_FALSE(form.isLoaded());
}

TEST(Program, LoadHandlerThatUnloadsEndsTheRunAtOnce)
{
    TestPlatform platform;
    tk::Program program(platform, tk::Units(15));
    TestForm form(program);
    // Unloading inside onLoad leaves no loaded window, so run returns at once. The native window
    // remains until its posted removal runs.
    form.onLoad = [&] { form.unload(); };
    EXPECT_EQ(program.run(form), 0);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(platform.windows.size(), 1u) << "kept until its event is over";
    platform.runPosted();
    EXPECT_TRUE(platform.windows.empty());
}

TEST_F(WindowTest, UnloadCanBeCancelled)
{
    // A nonzero cancel, written back through the reference, keeps the window loaded.
    // closeRequested then returns false, whereas it returns true when the window actually unloads.
    std::int16_t cancel = 1;
    form.onUnload = [&](std::int16_t &c) { c = cancel; };
    EXPECT_FALSE(form.events().closeRequested());
    EXPECT_TRUE(form.isLoaded()) << "a cancelled unload keeps the window";
    cancel = 0;
    form.unload();
    EXPECT_FALSE(form.isLoaded());
    // Loading again rebuilds the window from its design.
    form.show();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.loads, 2);
    // Red at (104, 40) shows that Shape1 is back as it was designed.
    EXPECT_EQ(form.at(104, 40), Red);
}

TEST_F(WindowTest, UnloadFromItsOwnHandler)
{
    // The window goes while its own click runs; what follows in the handler
    // and in the window's event is safe, and the window is gone afterwards.
    int after = 0;
    form.Label1->click = [&] {
        form.unload();
        ++after;
    };
    // The handler runs to its end even though it unloaded its own form, and the native window
    // stays in platform.windows until runPosted.
    click(form.events(), { 25, 22 });
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(program.loadedWindows(), 0);
    EXPECT_EQ(platform.windows.size(), 1u);
    platform.runPosted();
    EXPECT_TRUE(platform.windows.empty());
}

TEST_F(WindowTest, RetiredWindowTakesNoInput)
{
    TestWindow &native = *platform.windows.back();
    // events is taken before the unload, and the same reference is used afterwards to deliver the
    // late release and move.
    tk::WindowEvents &events = form.events();
    const std::size_t updatesBefore = native.updates.size();
    int clicks = 0;
    form.Label1->click = [&] { ++clicks; };
    events.pointerPressed({ 25, 22 });
    form.unload();
    // Events that were under way when it went.
    events.pointerReleased({ 25, 22 });
    events.pointerMoved({ 5, 5 }, {});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(form.moves.empty());
    // A retired window answers tooltip queries with empty text.
    EXPECT_EQ(events.toolTipAt({ 25, 22 }).text, tk::StringView());
    EXPECT_FALSE(native.visible) << "the retired window is hidden";
    EXPECT_EQ(native.updates.size(), updatesBefore)
            << "and draws nothing more";
}

TEST_F(WindowTest, OuterHeight)
{
    // 100 pixels of client; the test window's frame is 25 pixels high.
    form.setOuterHeight(200 * 15);
    // The outer height is given in twips: 200 * 15 is 200 pixels at 15 twips per pixel, and taking
    // off the 25-pixel frame leaves 175 client pixels.
    EXPECT_EQ(platform.windows.back()->clientHeight, 175);
    EXPECT_EQ(form.window()->picture().size(), (tk::Size { 200, 175 }));
    EXPECT_EQ(form.at(5, 150), Blue) << "the window shows more of its field";
    EXPECT_EQ(form.at(104, 40), Red) << "and its controls as before";
    try {
        // 10 * 15 twips is 10 pixels, less than the 25-pixel frame, so no client area would
        // remain.
        form.setOuterHeight(10 * 15);
        ADD_FAILURE() << "an outer height smaller than the frame";
    } catch (const tk::Error &e) {
        EXPECT_EQ(e.code(), tk::Error::InvalidPropertyValue);
    }
    form.unload();
    try {
        // 3000 twips would fit a loaded window, so the OperationFailed error here comes from the
        // window being unloaded, not from the value.
        form.setOuterHeight(3000);
        ADD_FAILURE() << "a window that is not loaded";
    } catch (const tk::Error &e) {
        EXPECT_EQ(e.code(), tk::Error::OperationFailed);
    }
}

TEST_F(WindowTest, ShowingAShownWindowBringsItBack)
{
    TestWindow &native = *platform.windows.back();
    EXPECT_EQ(native.shows, 1);
    // Showing a window that is already shown must not load it again.
    form.show();
    EXPECT_EQ(native.shows, 2) << "the platform brings a shown window back and raises it";
    EXPECT_EQ(form.loads, 1) << "nothing in it is loaded again";
}

} // namespace
