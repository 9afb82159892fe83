// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing, read-back and input routing of a loaded window.
#include "window.h"

#include "error.h"
#include "program.h"

#include <utility>

namespace tk {

Timer::Timer(Window &window, String name, int intervalMs)
    : m_window(window), m_handler(std::move(name) + u"_Timer"), m_interval(intervalMs),
      m_native(window.program().platform().startTimer(intervalMs, [this] { fire(); }))
{
}

Timer::~Timer() = default;

void Timer::fire()
{
    if (tick && !m_window.retired())
        m_window.dispatch(m_handler, tick);
}

Window::Window(Program &program, String formName, const WindowDesign &design)
    : m_program(program),
      m_formName(std::move(formName)),
      m_twipsPerScaleUnit(design.twipsPerScaleUnit),
      m_canvas(program.platform(), program.units(), design.back),
      m_native(program.platform().createWindow(design, program.units(), *this))
{
    m_canvas.setPicture(m_native->picture(program.units().pixels(design.client).size()));
    m_canvas.changed = [this](const Rect &area) { m_native->update(area); };
}

Window::~Window()
{
    m_program.windowGone(*this);
    // The controls go before the native window whose text boxes they hold.
    m_timers.clear();
    m_textBoxes.clear();
}

Label &Window::addLabel(StringView name, const LabelDesign &design, const Frame *in)
{
    const Rect rect = in ? in->place(design.rect) : units().pixels(design.rect);
    const Rect clip = in ? in->bounds() : rect;
    return m_canvas.add(std::make_unique<Label>(m_canvas, String(name), design, rect, clip));
}

Line &Window::addLine(StringView name, const LineDesign &design)
{
    return m_canvas.add(std::make_unique<Figure>(m_canvas, String(name), design));
}

Shape &Window::addShape(StringView name, const ShapeDesign &design)
{
    return m_canvas.add(std::make_unique<Figure>(m_canvas, String(name), design));
}

Frame &Window::addFrame(StringView name, const FrameDesign &design)
{
    return m_canvas.add(std::make_unique<Frame>(m_canvas, String(name), design));
}

PictureBox &Window::addPictureBox(StringView name, const PictureBoxDesign &design)
{
    const Image *image = m_program.picture(design.picture);
    if (!image)
        throw Error(Error::OperationFailed, "Cannot read '" + toUtf8(design.picture) + "'");
    return m_canvas.add(std::make_unique<PictureBox>(m_canvas, String(name), design, *image));
}

TextBox &Window::addTextBox(StringView name, const TextBoxDesign &design)
{
    String text;
    if (!design.textResource.empty()) {
        const auto bytes = m_program.platform().loadText(design.textResource);
        if (!bytes)
            throw Error(Error::OperationFailed,
                        "Cannot read '" + toUtf8(design.textResource) + "'");
        text = fromUtf8(*bytes);
    }
    auto native = m_native->addTextBox(design, units().pixels(design.rect), text);
    m_textBoxes.push_back(std::make_unique<TextBox>(String(name), std::move(native)));
    return *m_textBoxes.back();
}

Timer &Window::addTimer(StringView name, int intervalMs)
{
    m_timers.push_back(std::make_unique<Timer>(*this, String(name), intervalMs));
    return *m_timers.back();
}

Colour Window::point(double x, double y) const
{
    const Units u = units();
    return m_canvas.colourAt({ u.toPixel(x, m_twipsPerScaleUnit), u.toPixel(y, m_twipsPerScaleUnit) });
}

void Window::dispatch(StringView handler, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        m_program.reportError(m_formName + u"." + String(handler), e.what());
    }
    if (!m_retired)
        m_canvas.render();
}

void Window::show()
{
    m_native->show();
    m_program.windowShown(*this);
}

void Window::setClientHeight(int pixels)
{
    const Size size { m_canvas.picture().size().width, pixels };
    m_native->setClientHeight(pixels);
    // A window that grows shows more of its back colour and controls.
    m_canvas.setPicture(m_native->picture(size));
    m_canvas.render();
}

void Window::retire()
{
    m_retired = true;
    m_timers.clear();
    m_pressed = nullptr;
    m_native->hide();
}

void Window::render()
{
    m_canvas.render();
}

Control *Window::inputAt(Point pixel) const
{
    return m_retired ? nullptr : m_canvas.controlAt(pixel);
}

void Window::pointerMoved(Point pixel, PointerState state)
{
    if (m_retired)
        return;
    Control *control = inputAt(pixel);
    const Pointer pointer = control ? control->pointer() : Pointer();
    if (pointer != m_pointer) {
        m_pointer = pointer;
        m_native->setPointer(pointer);
    }
    // A control that takes the pointer has the move; its MouseMove has no handler.
    if (control || !mouseMove)
        return;
    const Units u = units();
    const struct
    {
        PointerState state;
        double x, y;
    } move { state, u.toScale(pixel.x, m_twipsPerScaleUnit), u.toScale(pixel.y, m_twipsPerScaleUnit) };
    // Two pointers fit in the std::function itself: no allocation per move.
    dispatch(u"Form_MouseMove",
             [this, &move] { mouseMove(move.state.buttons, move.state.shift, move.x, move.y); });
}

void Window::pointerPressed(Point pixel)
{
    m_pressed = inputAt(pixel);
}

// A double click is one press more, not a second Click: the release that
// follows it clicks nothing. But the window system has raised this window
// with that press: a window that the first click showed (the help window)
// would lie buried under it, with no taskbar entry to find it by, so it
// comes back on top.
void Window::pointerDoubleClicked(Point)
{
    m_pressed = nullptr;
    Window *shown = m_program.lastShown();
    if (m_showsByLastClick != 0 && m_showsByLastClick == m_program.shows() && shown
        && shown != this && !shown->retired())
        shown->show();
    m_showsByLastClick = 0;
}

void Window::pointerReleased(Point pixel)
{
    Control *pressed = std::exchange(m_pressed, nullptr);
    m_showsByLastClick = 0;
    if (m_retired || !pressed || inputAt(pixel) != pressed || !pressed->click)
        return;
    const unsigned long shows = m_program.shows();
    dispatch(pressed->name() + u"_Click", pressed->click);
    if (m_program.shows() != shows)
        m_showsByLastClick = m_program.shows();
}

bool Window::closeRequested()
{
    return !closing || closing();
}

ToolTip Window::toolTipAt(Point pixel)
{
    const Control *control = inputAt(pixel);
    if (!control)
        return {};
    return { control->toolTip(), control->bounds() };
}

} // namespace tk
