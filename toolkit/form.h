// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window object: made on first use, it lives for the whole program, while
// its window is loaded from its design, shown and unloaded, maybe again.
#pragma once

#include "colour.h"
#include "text.h"
#include "window.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tk {

class Program;

class Form
{
public:
    Form(Program &program, String name);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    const String &name() const { return m_name; }
    Program &program() const { return m_program; }

    /*!
        Shows the window modeless and with no owner. A window not loaded is
        first loaded from its design (its Load event runs); a shown window
        is brought back if minimised and raised, and nothing in it changes.
    */
    void show();
    /*!
        Raises the Unload event and, unless it cancels, closes the window
        and drops its controls. Unloading a window that is not loaded does
        nothing. The program ends with its last loaded window.
    */
    void unload();
    bool isLoaded() const { return m_window != nullptr; }

    //! Sets the window's outer height, title bar and borders included.
    void setOuterHeight(int twips);

    //! The colour displayed at (x, y) in the window's scale unit (Window::point).
    Colour point(double x, double y) const;

    /*!
        Shows \a prompt (a CR LF pair is a line break) with an OK button, no
        icon and the title \a title; returns when it is dismissed. Meanwhile
        no window takes input, but timers tick and windows paint.
    */
    void msgBox(StringView prompt, StringView title) const;

    //! The loaded window, or null.
    Window *window() const { return m_window.get(); }

    //! Events of the window: bound by the window's design or by its owner.
    std::function<void()> onLoad;
    std::function<void(std::int16_t &cancel)> onUnload;

protected:
    virtual const WindowDesign &design() const = 0;
    //! Creates the window's controls on a freshly loaded window.
    virtual void createControls(Window &window) = 0;
    //! The window's controls are gone; drop any reference to them.
    virtual void controlsUnloaded() { }

private:
    void load();
    void destroyWindow();

    Program &m_program;
    String m_name;
    std::unique_ptr<Window> m_window;
};

/*!
    The one object of a window class, made on first use and kept.
*/
template <class F>
class Instance
{
public:
    explicit Instance(Program &program) : m_program(program) { }
    F &operator()()
    {
        if (!m_form)
            m_form = std::make_unique<F>(m_program);
        return *m_form;
    }
    bool exists() const { return m_form != nullptr; }
    F *get() const { return m_form.get(); }

private:
    Program &m_program;
    std::unique_ptr<F> m_form;
};

} // namespace tk
