// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A loaded window: its picture and controls, its native window, its timers
// and the handlers its events run.
#pragma once

#include "canvas.h"
#include "colour.h"
#include "figure.h"
#include "frame.h"
#include "label.h"
#include "picturebox.h"
#include "platform.h"
#include "text.h"
#include "textbox.h"
#include "units.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tk {

class Program;
class Window;

struct WindowDesign
{
    enum class Border { FixedSingle, FixedDialog };
    enum class Placement { Design, CentreScreen };

    StringView caption;
    Colour back = Colour::system(Colour::System::ButtonFace);
    TwipsRect client;         // left and top count with Placement::Design
    int twipsPerScaleUnit = TwipsPerTwip;
    Border border = Border::FixedSingle;
    Placement placement = Placement::Design;
    bool minButton = true;
    bool maxButton = false;
    bool showInTaskbar = true;
    bool movable = true;
    StringView icon;          // resource name; empty: the program's icon
};

//! A timer with a design-time interval; it ticks while its window is loaded.
class Timer
{
public:
    Timer(Window &window, String name, int intervalMs);
    ~Timer();

    //! The Timer event: bound by the window's design.
    std::function<void()> tick;
    int interval() const { return m_interval; }
    //! Runs the Timer event now, as a tick does (tests).
    void fire();

private:
    Window &m_window;
    String m_handler;
    int m_interval;
    std::unique_ptr<NativeTimer> m_native;
};

/*!
    The window of a loaded form. It draws its controls into its picture,
    which its native window shows and read-back reads; it routes pointer
    input to the topmost control that takes it, or to the window's own
    MouseMove; and it runs every handler through dispatch().
*/
class Window : public WindowEvents
{
public:
    Window(Program &program, String formName, const WindowDesign &design);
    ~Window() override;

    Program &program() const { return m_program; }
    const String &formName() const { return m_formName; }
    Units units() const { return m_canvas.units(); }
    int twipsPerScaleUnit() const { return m_twipsPerScaleUnit; }

    Label &addLabel(StringView name, const LabelDesign &design, const Frame *in = nullptr);
    Line &addLine(StringView name, const LineDesign &design);
    Shape &addShape(StringView name, const ShapeDesign &design);
    Frame &addFrame(StringView name, const FrameDesign &design);
    //! Raises Error::OperationFailed when the picture cannot be read.
    PictureBox &addPictureBox(StringView name, const PictureBoxDesign &design);
    //! Raises Error::OperationFailed when the text cannot be read.
    TextBox &addTextBox(StringView name, const TextBoxDesign &design);
    Timer &addTimer(StringView name, int intervalMs);

    /*!
        The colour of the displayed pixel at (x, y) in the window's scale
        unit, exactly as drawn; Colour::none() outside the drawing area.
        Sees the picture as last drawn, not the running handler's changes.
    */
    Colour point(double x, double y) const;
    const Picture &picture() const { return m_canvas.picture(); }
    Canvas &canvas() { return m_canvas; }
    NativeWindow &native() const { return *m_native; }

    //! The window's MouseMove event: button, shift, X, Y in its scale unit.
    std::function<void(std::int16_t, std::int16_t, double, double)> mouseMove;
    //! Asked when the user closes the window; false keeps it open.
    std::function<bool()> closing;

    /*!
        Runs a handler as the toolkit runs every event: an error it raises
        ends it and is reported with \a handler's name, and its changes are
        then drawn.
    */
    void dispatch(StringView handler, const std::function<void()> &body);

    //! Shows the window, or brings it back and raises it if it is shown.
    void show();
    //! Makes the client area \a pixels high; the picture grows or shrinks with it.
    void setClientHeight(int pixels);
    //! Hides the window and stops its timers and input for good: it is being unloaded.
    void retire();
    bool retired() const { return m_retired; }

    // WindowEvents
    void render() override;
    void pointerMoved(Point pixel, PointerState state) override;
    void pointerPressed(Point pixel) override;
    void pointerDoubleClicked(Point pixel) override;
    void pointerReleased(Point pixel) override;
    bool closeRequested() override;
    ToolTip toolTipAt(Point pixel) override;

private:
    Control *inputAt(Point pixel) const;

    Program &m_program;
    String m_formName;
    int m_twipsPerScaleUnit;
    Canvas m_canvas;
    std::unique_ptr<NativeWindow> m_native;
    std::vector<std::unique_ptr<TextBox>> m_textBoxes;
    std::vector<std::unique_ptr<Timer>> m_timers;
    Control *m_pressed = nullptr;
    unsigned long m_showsByLastClick = 0; // the show the last Click made, or 0
    Pointer m_pointer; // the pointer now shown over the window
    bool m_retired = false;
};

} // namespace tk
