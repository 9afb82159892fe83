// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading, showing and unloading a window object's window.
#include "form.h"

#include "error.h"
#include "program.h"

namespace tk {

Form::Form(Program &program, String name)
    : m_program(program), m_name(std::move(name))
{
}

Form::~Form()
{
    if (m_window) {
        m_window->retire();
        controlsUnloaded();
        m_window.reset();
    }
}

void Form::load()
{
    m_window = std::make_unique<Window>(m_program, m_name, design());
    Window &w = *m_window;
    w.closing = [this] {
        unload();
        return !isLoaded();
    };
    try {
        createControls(w);
    } catch (...) {
        // A design that cannot be built leaves the window unloaded.
        controlsUnloaded();
        m_window.reset();
        throw;
    }
    m_program.windowLoaded();
    w.canvas().renderAll();
    if (onLoad)
        w.dispatch(u"Form_Load", onLoad);
}

void Form::show()
{
    if (!m_window)
        load();
    if (!m_window) // the Load handler unloaded it
        return;
    m_window->show();
}

void Form::unload()
{
    if (!m_window)
        return;
    std::int16_t cancel = 0;
    if (onUnload)
        m_window->dispatch(u"Form_Unload", [&] { onUnload(cancel); });
    if (cancel != 0 || !m_window)
        return;
    destroyWindow();
}

void Form::destroyWindow()
{
    m_window->retire();
    controlsUnloaded();
    // The window may be in the middle of one of its own events: it goes
    // once that is over.
    m_program.discard(std::move(m_window));
    m_program.windowUnloaded();
}

void Form::setOuterHeight(int twips)
{
    if (!m_window)
        throw Error(Error::OperationFailed, "Window is not loaded");
    const int client = m_program.units().pixels(twips) - m_window->native().frameHeight();
    if (client < 0)
        throw Error(Error::InvalidPropertyValue, "Invalid property value");
    m_window->setClientHeight(client);
}

Colour Form::point(double x, double y) const
{
    return m_window ? m_window->point(x, y) : Colour::none();
}

void Form::msgBox(StringView prompt, StringView title) const
{
    m_program.platform().messageBox(prompt, title);
}

} // namespace tk
