// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A platform of the tests' own: windows that only hold their picture, text
// in boxes of a fixed width, timers that tick when told, and every message
// box and link recorded. No window system, no Qt, no test framework: the
// core's tests, the Qt tests and the benchmarks all use it.
#pragma once

#include "toolkit/platform.h"
#include "toolkit/window.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tk {
//! How a failing test shows a rectangle.
inline void PrintTo(const Rect &r, std::ostream *out)
{
    *out << r.width << "x" << r.height << " at (" << r.left << ", " << r.top << ")";
}
} // namespace tk

namespace testing {

/*!
    The letters of its font are boxes: each character is glyphPercent of the
    font's pixel size wide (half of it unless a test says otherwise), whole
    pixels, rounded down, and every one but the blank is drawn as a filled
    box one pixel narrower than that, from one pixel below the line's top,
    the font's pixel size high. A line is the pixel size and two pixels high.
*/
class BoxFonts : public tk::Fonts
{
public:
    //! Each letter's width in per cent of the pixel size: a wider or a narrower face.
    int glyphPercent = 50;
    int glyphWidth(const tk::Font &font) const { return font.pixelSize * glyphPercent / 100; }

    double advance(const tk::Font &font, tk::StringView text) override;
    int width(const tk::Font &font, tk::StringView text) override;
    int lineHeight(const tk::Font &font) override;
    void draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
              tk::StringView text, tk::Rgb32 colour) override;
};

class TestPlatform;

class TestWindow : public tk::NativeWindow
{
public:
    TestWindow(TestPlatform &platform, const tk::WindowDesign &design, tk::WindowEvents &events);
    ~TestWindow() override;

    tk::Picture picture(tk::Size size) override;
    void update(const tk::Rect &area) override { updates.push_back(area); }
    void show() override;
    void hide() override { visible = false; }
    int frameHeight() const override { return FrameHeight; }
    void setClientHeight(int pixels) override { clientHeight = pixels; }
    void setPointer(const tk::Pointer &p) override { pointer = p; }
    std::unique_ptr<tk::NativeTextBox> addTextBox(const tk::TextBoxDesign &design,
                                                  const tk::Rect &area, tk::StringView text) override;

    static constexpr int FrameHeight = 25;

    TestPlatform &platform;
    tk::WindowEvents &events;
    tk::String caption;
    std::vector<tk::Rgb32> memory;
    std::vector<tk::Rect> updates;
    tk::Pointer pointer;
    int clientHeight = 0;
    int shows = 0;
    bool visible = false;
};

/*!
    Timers tick when advance() says so; tasks posted run when runPosted()
    or exec() runs them. A message box calls the answer the test gave, and
    reports itself to unexpected() when it gave none.
*/
class TestPlatform : public tk::Platform
{
public:
    TestPlatform();
    ~TestPlatform() override;

    tk::Units screenUnits() override { return tk::Units(15); }
    std::unique_ptr<tk::NativeWindow> createWindow(const tk::WindowDesign &design, tk::Units units,
                                                   tk::WindowEvents &events) override;
    std::unique_ptr<tk::NativeTimer> startTimer(int intervalMs, std::function<void()> tick) override;
    void messageBox(tk::StringView prompt, tk::StringView title) override;
    bool openLink(tk::StringView url) override;
    std::optional<tk::Image> loadPicture(tk::StringView resource) override;
    std::optional<std::string> loadText(tk::StringView resource) override;
    tk::Fonts &fonts() override { return m_fonts; }
    BoxFonts &boxFonts() { return m_fonts; }
    tk::Rgb32 systemColour(tk::Colour::System which) override;
    void post(std::function<void()> task) override { m_posted.push_back(std::move(task)); }
    //! Runs posted tasks until quit() or until none is left (then returns -1).
    int exec() override;
    void quit(int status) override { m_quit = status; }

    //! Lets \a ms milliseconds pass: each timer ticks as often as its interval fits.
    void advance(int ms);
    void runPosted();
    std::size_t timers() const;

    //! The windows made and not yet destroyed, oldest first.
    std::vector<TestWindow *> windows;
    //! Each message box shown: its prompt and title.
    std::vector<std::pair<tk::String, tk::String>> messages;
    //! Answers the next message box, as the user would; the box then returns.
    std::function<void()> answerMessageBox;
    std::vector<tk::String> links;
    bool linksWork = true;
    //! Pictures and texts by resource name.
    std::map<tk::String, tk::Image, std::less<>> pictures;
    std::map<tk::String, std::string, std::less<>> texts;
    //! Told of what no test expects, e.g. a message box nobody answers:
    //! a test framework fails the test here. By default the process ends.
    std::function<void(const std::string &what)> unexpected;

private:
    friend class TestTimer;
    struct TimerSlot
    {
        int interval = 0;
        int elapsed = 0;
        std::function<void()> tick;
        bool alive = true;
    };
    BoxFonts m_fonts;
    std::vector<std::shared_ptr<TimerSlot>> m_timers;
    std::vector<std::function<void()>> m_posted;
    std::optional<int> m_quit;
};

//! Presses and releases the left button at \a pixel, as a click does.
inline void click(tk::WindowEvents &window, tk::Point pixel)
{
    window.pointerPressed(pixel);
    window.pointerReleased(pixel);
}

} // namespace testing
