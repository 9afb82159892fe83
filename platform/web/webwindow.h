// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A toolkit window in a page: a canvas that shows the window's picture and
// reports pointer input. The game window's canvas is the page's; another
// window is a window drawn inside the page, with its title bar and close box.
#pragma once

#include "toolkit/platform.h"

#include <cstdint>
#include <vector>

namespace web {

class WebPlatform;

class WebWindow : public tk::NativeWindow
{
public:
    WebWindow(WebPlatform &platform, const tk::WindowDesign &design, tk::Units units,
              tk::WindowEvents &events);
    ~WebWindow() override;
    WebWindow(const WebWindow &) = delete;
    WebWindow &operator=(const WebWindow &) = delete;

    tk::Picture picture(tk::Size size) override;
    void update(const tk::Rect &area) override;
    void show() override;
    void hide() override;
    int frameHeight() const override;
    void setClientHeight(int pixels) override;
    void setPointer(const tk::Pointer &pointer) override;
    std::unique_ptr<tk::NativeTextBox> addTextBox(const tk::TextBoxDesign &design,
                                                  const tk::Rect &area, tk::StringView text) override;

    WebPlatform &platform() const { return m_platform; }
    //! Draws what changed and puts it on the canvas.
    void paint();

    // What the page reports, in pixels of the picture.
    void pointerMoved(tk::Point pixel, tk::PointerState state);
    void pointerPressed(tk::Point pixel);
    void pointerDoubleClicked(tk::Point pixel);
    void pointerReleased(tk::Point pixel);
    void closeRequested();

private:
    void updateToolTip(tk::Point pixel);

    WebPlatform &m_platform;
    tk::WindowEvents *m_events;
    tk::Units m_units;
    tk::Size m_size;
    std::vector<tk::Rgb32> m_pixels; // the picture's memory, lent to the core
    std::vector<std::uint32_t> m_staging; // changed pixels in canvas order
    tk::Rect m_changed;              // not yet on the canvas
    tk::String m_toolTip;
    tk::Rect m_toolTipArea;
};

} // namespace web
