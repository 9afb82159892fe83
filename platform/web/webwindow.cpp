// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas that shows a toolkit window's picture.
#include "webwindow.h"

#include "canvaspixels.h"
#include "page.h"
#include "webplatform.h"
#include "webtextbox.h"

#include "toolkit/window.h"

namespace web {

WebWindow::WebWindow(WebPlatform &platform, const tk::WindowDesign &design, tk::Units units,
                     tk::WindowEvents &events)
    : m_platform(platform), m_events(&events), m_units(units)
{
    // The design's client area is turned into pixels with this window's units. The page keys the
    // window by this object's address, which its events later hand back.
    const tk::Rect client = units.pixels(design.client);
    zigun_page_window_create(this, design.showInTaskbar, design.caption.data(),
                             int(design.caption.size()), client.left, client.top, client.width,
                             client.height,
                             design.placement == tk::WindowDesign::Placement::CentreScreen);
    // From here on paintAll reaches this window.
    platform.windowCreated(*this);
}

WebWindow::~WebWindow()
{
    // Cleared first, so that any event or paint arriving while the window goes away finds no
    // events object and does nothing. The platform then drops it from paintAll's list before the
    // page's canvas is removed.
    m_events = nullptr;
    m_platform.windowDestroyed(*this);
    zigun_page_window_destroy(this);
}

tk::Picture WebWindow::picture(tk::Size size)
{
    m_size = size;
    // Each call replaces the picture with opaque black pixels of the new size and marks all of it
    // changed, so the next paint puts the whole picture on the canvas. The returned Picture points
    // into m_pixels, which the next call may reallocate.
    m_pixels.assign(std::size_t(size.width) * std::size_t(size.height), 0xff000000u);
    m_changed = { 0, 0, size.width, size.height };
    return tk::Picture(size, m_pixels.data(), size.width);
}

void WebWindow::update(const tk::Rect &area)
{
    // Areas gather into one rectangle until the next paint. Only the first change asks the page
    // for a paint, since one request covers every later change.
    const bool first = m_changed.isEmpty();
    m_changed = first ? area : m_changed.united(area);
    // Changes that no event of the page's made (none so far) still show.
    if (first)
        zigun_page_window_request_paint(this);
}

void WebWindow::paint()
{
    // The core draws first, and its drawing may widen m_changed through update.
    if (m_events)
        m_events->render();
    // Clipping to the picture keeps the copy inside m_pixels. m_changed is cleared before the put,
    // and an empty area puts nothing.
    const tk::Rect area = m_changed.intersected({ 0, 0, m_size.width, m_size.height });
    m_changed = {};
    if (area.isEmpty())
        return;
    // The changed rectangle is copied into m_staging in canvas order and handed to the page with
    // its position.
    toCanvasOrder(tk::Picture(m_size, m_pixels.data(), m_size.width), area, m_staging);
    zigun_page_window_put(this, m_staging.data(), area.left, area.top, area.width, area.height);
}

void WebWindow::show()
{
    // Painting before showing means the canvas holds the picture when it appears.
    paint();
    zigun_page_window_show(this);
}

void WebWindow::hide()
{
    zigun_page_window_hide(this);
}

int WebWindow::frameHeight() const
{
    return zigun_page_window_frame_height(this);
}

void WebWindow::setClientHeight(int pixels)
{
    zigun_page_window_set_client_height(this, pixels);
}

void WebWindow::setPointer(const tk::Pointer &pointer)
{
    zigun_page_window_set_pointer(this, pointer.picture.data(), int(pointer.picture.size()),
                                  pointer.hotX, pointer.hotY);
}

std::unique_ptr<tk::NativeTextBox> WebWindow::addTextBox(const tk::TextBoxDesign &design,
                                                         const tk::Rect &area, tk::StringView text)
{
    return std::make_unique<WebTextBox>(this, design, area, text);
}

void WebWindow::pointerMoved(tk::Point pixel, tk::PointerState state)
{
    if (!m_events)
        return;
    m_events->pointerMoved(pixel, state);
    // The tool tip is looked at again on every move.
    updateToolTip(pixel);
}

void WebWindow::pointerPressed(tk::Point pixel)
{
    if (m_events)
        m_events->pointerPressed(pixel);
}

void WebWindow::pointerDoubleClicked(tk::Point pixel)
{
    if (m_events)
        m_events->pointerDoubleClicked(pixel);
}

void WebWindow::pointerReleased(tk::Point pixel)
{
    if (m_events)
        m_events->pointerReleased(pixel);
}

void WebWindow::closeRequested()
{
    // Letting it go unloads the toolkit window, which destroys this one once
    // the event is over; till then it is only hidden.
    if (m_events && m_events->closeRequested())
        hide();
}

void WebWindow::updateToolTip(tk::Point pixel)
{
    if (!m_events)
        return;
    const tk::ToolTip tip = m_events->toolTipAt(pixel);
    // A tip with no text counts as having an empty area, so two tipless positions compare equal.
    // The page hears only of a change in text or area; moving inside the same tip's area sends
    // nothing.
    const tk::Rect area = tip.text.empty() ? tk::Rect() : tip.area;
    if (tip.text == m_toolTip && area == m_toolTipArea)
        return;
    m_toolTip = tk::String(tip.text);
    m_toolTipArea = area;
    zigun_page_window_set_tooltip(this, m_toolTip.data(), int(m_toolTip.size()));
}

} // namespace web
