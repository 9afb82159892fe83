// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' own platform.
#include "testplatform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace testing {

namespace {

// Holds only its text: text() returns what the constructor or the last setText() gave.
class TestTextBox : public tk::NativeTextBox
{
public:
    explicit TestTextBox(tk::StringView text) : m_text(text) { }
    tk::String text() const override { return m_text; }
    void setText(tk::StringView text) override { m_text = text; }

private:
    tk::String m_text;
};

} // namespace

// Shares its slot with the platform's timer list, so the slot outlives this object; destroying the
// timer marks the slot dead, which advance() skips and then drops.
class TestTimer : public tk::NativeTimer
{
public:
    explicit TestTimer(std::shared_ptr<TestPlatform::TimerSlot> slot) : m_slot(std::move(slot)) { }
    ~TestTimer() override { m_slot->alive = false; }

private:
    std::shared_ptr<TestPlatform::TimerSlot> m_slot;
};

double BoxFonts::advance(const tk::Font &font, tk::StringView text)
{
    return double(width(font, text));
}

// Every character counts, blanks included: at pixel size 16 and glyphPercent 50 each glyph is 8
// wide, so "abc" is 24 pixels.
int BoxFonts::width(const tk::Font &font, tk::StringView text)
{
    return int(text.size()) * glyphWidth(font);
}

int BoxFonts::lineHeight(const tk::Font &font)
{
    // Two pixels more than the font, e.g. 18 for pixel size 16.
    return font.pixelSize + 2;
}

void BoxFonts::draw(tk::Picture &picture, const tk::Rect &clip, tk::Point at, const tk::Font &font,
                    tk::StringView text, tk::Rgb32 colour)
{
    const int w = glyphWidth(font);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u' ')
            continue;
        // For character i = 2 at (10, 5) with glyphs 8 wide and pixel size 16, the box starts at
        // (26, 6) and is 7 by 16, leaving a one-pixel gap before the next letter.
        const tk::Rect box { at.x + int(i) * w, at.y + 1, w - 1, font.pixelSize };
        picture.fill(box.intersected(clip), colour);
    }
}

TestWindow::TestWindow(TestPlatform &p, const tk::WindowDesign &design, tk::WindowEvents &e)
    : platform(p), events(e), caption(design.caption)
{
    // The platform's list of windows holds each window from its construction to its destructor.
    platform.windows.push_back(this);
}

TestWindow::~TestWindow()
{
    std::erase(platform.windows, this);
}

tk::Picture TestWindow::picture(tk::Size size)
{
    // Each call zero-fills a fresh width × height buffer with a stride of one row, and the client
    // height follows the requested size.
    memory.assign(std::size_t(size.width) * std::size_t(size.height), 0);
    clientHeight = size.height;
    return tk::Picture(size, memory.data(), size.width);
}

void TestWindow::show()
{
    visible = true;
    ++shows;
}

std::unique_ptr<tk::NativeTextBox> TestWindow::addTextBox(const tk::TextBoxDesign &,
                                                          const tk::Rect &, tk::StringView text)
{
    return std::make_unique<TestTextBox>(text);
}

TestPlatform::TestPlatform()
    : unexpected([](const std::string &what) {
          std::fprintf(stderr, "test platform: %s\n", what.c_str());
          std::abort();
      })
{
}

TestPlatform::~TestPlatform() = default;

std::unique_ptr<tk::NativeWindow> TestPlatform::createWindow(const tk::WindowDesign &design,
                                                             tk::Units, tk::WindowEvents &events)
{
    return std::make_unique<TestWindow>(*this, design, events);
}

std::unique_ptr<tk::NativeTimer> TestPlatform::startTimer(int intervalMs, std::function<void()> tick)
{
    // The slot starts with no time elapsed, so its first tick comes a full interval after it
    // starts.
    auto slot = std::make_shared<TimerSlot>(TimerSlot { intervalMs, 0, std::move(tick) });
    m_timers.push_back(slot);
    return std::make_unique<TestTimer>(slot);
}

void TestPlatform::messageBox(tk::StringView prompt, tk::StringView title)
{
    messages.emplace_back(prompt, title);
    // The answer is taken out before the call, so each answer serves one box only; the message is
    // recorded even when no answer was set.
    auto answer = std::exchange(answerMessageBox, nullptr);
    if (!answer) {
        unexpected("a message box nobody expects: " + tk::toUtf8(prompt));
        return;
    }
    answer();
}

bool TestPlatform::openLink(tk::StringView url)
{
    links.emplace_back(url);
    return linksWork;
}

std::optional<tk::Image> TestPlatform::loadPicture(tk::StringView resource)
{
    const auto it = pictures.find(resource);
    if (it == pictures.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> TestPlatform::loadText(tk::StringView resource)
{
    const auto it = texts.find(resource);
    if (it == texts.end())
        return std::nullopt;
    return it->second;
}

tk::Rgb32 TestPlatform::systemColour(tk::Colour::System which)
{
    using S = tk::Colour::System;
    switch (which) {
    case S::WindowBackground: return 0xffffffff;
    case S::WindowText: return 0xff000000;
    case S::ButtonFace: return 0xffc0c0c0;
    case S::ButtonText: return 0xff000000;
    case S::ButtonShadow: return 0xff808080;
    case S::ButtonHighlight: return 0xffffffff;
    case S::DarkShadow: return 0xff404040;
    case S::ButtonLight: return 0xffe3e3e3;
    }
    // Any system colour the switch does not list reads as opaque black.
    return 0xff000000;
}

int TestPlatform::exec()
{
    // A quit left over from an earlier run does not end this one; quit() is only seen after
    // runPosted() has emptied the queue.
    m_quit.reset();
    while (!m_quit) {
        if (m_posted.empty())
            return -1;
        runPosted();
    }
    return *m_quit;
}

void TestPlatform::advance(int ms)
{
    // Each millisecond adds one to every living timer's count: with an interval of 20, advance(50)
    // ticks at 20 and 40 and leaves 10 elapsed.
    for (int t = 0; t < ms; ++t) {
        // A tick may start or stop timers: go over a copy.
        const auto timers = m_timers;
        for (const auto &slot : timers) {
            // A timer stopped by an earlier tick in the same millisecond is still in the copy, so
            // it is skipped here.
            if (!slot->alive)
                continue;
            if (++slot->elapsed >= slot->interval) {
                slot->elapsed = 0;
                slot->tick();
            }
        }
    }
    // Dead slots stay in the list until here; timers() does not count them.
    std::erase_if(m_timers, [](const auto &slot) { return !slot->alive; });
}

void TestPlatform::runPosted()
{
    while (!m_posted.empty()) {
        // Tasks posted while these run go to the emptied queue and run in the next round, until a
        // round posts nothing.
        auto tasks = std::move(m_posted);
        m_posted.clear();
        for (auto &task : tasks)
            task();
    }
}

std::size_t TestPlatform::timers() const
{
    return std::size_t(std::count_if(m_timers.begin(), m_timers.end(),
                                     [](const auto &slot) { return slot->alive; }));
}

} // namespace testing
