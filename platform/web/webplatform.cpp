// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's services in a page, and the entry points by which the page
// hands its events to them.
#include "webplatform.h"

#include "page.h"
#include "webwindow.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

namespace web {

class WebTimer : public tk::NativeTimer
{
public:
    WebTimer(WebPlatform &platform, int intervalMs, std::function<void()> tick)
        : m_platform(platform), m_tick(std::move(tick)), m_id(zigun_page_timer_start(this, intervalMs))
    {
    }
    ~WebTimer() override { zigun_page_timer_stop(m_id); }
    WebTimer(const WebTimer &) = delete;
    WebTimer &operator=(const WebTimer &) = delete;

    void tick()
    {
        m_tick();
        m_platform.paintAll();
    }

private:
    WebPlatform &m_platform;
    std::function<void()> m_tick;
    int m_id;
};

namespace {

// How often a wait looks whether it is over, in ms.
constexpr int WaitStep = 10;

} // namespace

std::unique_ptr<tk::NativeWindow> WebPlatform::createWindow(const tk::WindowDesign &design,
                                                            tk::Units units,
                                                            tk::WindowEvents &events)
{
    return std::make_unique<WebWindow>(*this, design, units, events);
}

std::unique_ptr<tk::NativeTimer> WebPlatform::startTimer(int intervalMs, std::function<void()> tick)
{
    return std::make_unique<WebTimer>(*this, intervalMs, std::move(tick));
}

void WebPlatform::waitUntil(const std::function<bool()> &done)
{
    // The handler's frames are put aside (Asyncify) and the page goes on:
    // its timers tick and its windows paint till the wait is over.
    while (!done())
        emscripten_sleep(WaitStep);
}

void WebPlatform::messageBox(tk::StringView prompt, tk::StringView title)
{
    // What the handler changed so far is on the screen behind the box.
    paintAll();
    zigun_page_message_box(prompt.data(), int(prompt.size()), title.data(), int(title.size()));
    waitUntil([] { return zigun_page_message_box_open() == 0; });
}

bool WebPlatform::openLink(tk::StringView url)
{
    return zigun_page_open_link(url.data(), int(url.size())) != 0;
}

std::optional<tk::Image> WebPlatform::loadPicture(tk::StringView resource)
{
    const auto name = resource.data();
    const int length = int(resource.size());
    // The browser decodes pictures on its own time, begun as the page loads;
    // one not ready yet is waited for.
    waitUntil([&] { return zigun_page_picture_state(name, length) != 0; });
    if (zigun_page_picture_state(name, length) < 0)
        return std::nullopt;
    tk::Image image { { zigun_page_picture_width(name, length),
                        zigun_page_picture_height(name, length) },
                      {} };
    image.pixels.resize(std::size_t(image.size.width) * std::size_t(image.size.height));
    zigun_page_picture_copy(name, length, image.pixels.data());
    return image;
}

std::optional<std::string> WebPlatform::loadText(tk::StringView resource)
{
    const int length = zigun_page_resource_length(resource.data(), int(resource.size()));
    if (length < 0)
        return std::nullopt;
    std::string bytes(std::size_t(length), '\0');
    zigun_page_resource_copy(resource.data(), int(resource.size()), bytes.data());
    return bytes;
}

// The colours of the Linux build's default palette, so that both show the
// same pixels.
tk::Rgb32 WebPlatform::systemColour(tk::Colour::System which)
{
    using S = tk::Colour::System;
    switch (which) {
    case S::WindowBackground: return 0xffffffffu;
    case S::WindowText: return 0xff000000u;
    case S::ButtonFace: return 0xffefefefu;
    case S::ButtonText: return 0xff000000u;
    case S::ButtonShadow: return 0xff808080u;
    case S::ButtonHighlight: return 0xffffffffu;
    case S::DarkShadow: return 0xff404040u;
    case S::ButtonLight: return 0xffe3e3e3u;
    }
    return 0xff000000u;
}

void WebPlatform::post(std::function<void()> task)
{
    m_posted.push_back(std::move(task));
    zigun_page_post(this);
}

void WebPlatform::runPosted()
{
    if (m_posted.empty())
        return;
    std::function<void()> task = std::move(m_posted.front());
    m_posted.pop_front();
    task();
    paintAll();
}

int WebPlatform::exec()
{
    // The page delivers the events from now on. main()'s frames stay where
    // they are, and with them the objects it made.
    emscripten_exit_with_live_runtime();
    return 0;
}

void WebPlatform::quit(int)
{
    // A page cannot close its own tab: it only stops taking events, as
    // every window is gone already.
}

void WebPlatform::windowCreated(WebWindow &window)
{
    m_windows.push_back(&window);
}

void WebPlatform::windowDestroyed(const WebWindow &window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), &window), m_windows.end());
}

void WebPlatform::paintAll()
{
    // Painting may unload no window, but a copy keeps the walk safe anyway.
    const std::vector<WebWindow *> windows = m_windows;
    for (WebWindow *w : windows) {
        if (std::find(m_windows.begin(), m_windows.end(), w) != m_windows.end())
            w->paint();
    }
}

} // namespace web

// The page's events. Each names its window, timer or platform by the
// address it was given at creation.
namespace {

// The kinds of pointer event, as page.js numbers them.
enum PointerKind { Move = 0, Press = 1, DoubleClick = 2, Release = 3 };

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zigun_window_pointer(web::WebWindow *window, int kind, int x, int y,
                                               int buttons, int shift)
{
    const tk::Point pixel { x, y };
    switch (kind) {
    case Move:
        window->pointerMoved(pixel, { std::int16_t(buttons), std::int16_t(shift) });
        break;
    case Press:
        window->pointerPressed(pixel);
        break;
    case DoubleClick:
        window->pointerDoubleClicked(pixel);
        break;
    case Release:
        window->pointerReleased(pixel);
        break;
    }
    window->platform().paintAll();
}

EMSCRIPTEN_KEEPALIVE void zigun_window_close(web::WebWindow *window)
{
    window->closeRequested();
    window->platform().paintAll();
}

EMSCRIPTEN_KEEPALIVE void zigun_window_paint(web::WebWindow *window)
{
    window->paint();
}

EMSCRIPTEN_KEEPALIVE void zigun_timer_tick(web::WebTimer *timer)
{
    timer->tick();
}

EMSCRIPTEN_KEEPALIVE void zigun_run_posted(web::WebPlatform *platform)
{
    platform->runPosted();
}

} // extern "C"
