// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a window system supplies to the toolkit: the narrow interface that
// the Qt platform (Linux) and the Win32 platform (Windows) implement.
#pragma once

#include "colour.h"
#include "font.h"
#include "geometry.h"
#include "picture.h"
#include "pointer.h"
#include "text.h"
#include "units.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

struct TextBoxDesign;
struct WindowDesign;

//! Mouse buttons held (1 left, 2 right, 4 middle) and keys held (1 Shift, 2 Ctrl, 4 Alt).
struct PointerState
{
    std::int16_t buttons = 0;
    std::int16_t shift = 0;
};

//! A tooltip: its text and the pixels it belongs to.
struct ToolTip
{
    StringView text;
    Rect area;
};

/*!
    What a native window reports. Positions are pixels of the window's
    picture. The window system calls these one at a time, on its one thread.
*/
class WindowEvents
{
public:
    virtual ~WindowEvents() = default;

    //! Draws what changed into the picture: called before the picture is shown.
    virtual void render() = 0;
    virtual void pointerMoved(Point pixel, PointerState state) = 0;
    //! The left button went down.
    virtual void pointerPressed(Point pixel) = 0;
    //! The left button went down the second time of a double click.
    virtual void pointerDoubleClicked(Point pixel) = 0;
    //! The left button went up.
    virtual void pointerReleased(Point pixel) = 0;
    //! The user asks to close the window; true lets it go.
    virtual bool closeRequested() = 0;
    //! The tooltip at \a pixel; an empty text for none.
    virtual ToolTip toolTipAt(Point pixel) = 0;
};

//! A read-only or editable multi-line text box, a control of the window system.
class NativeTextBox
{
public:
    virtual ~NativeTextBox() = default;
    //! The text as shown, every line break a CR LF pair.
    virtual String text() const = 0;
    //! A CR LF pair, a CR or an LF each break a line.
    virtual void setText(StringView text) = 0;
};

/*!
    A top-level window that shows a picture: it keeps the design's border,
    buttons and place, shows the picture's pixels exactly, and reports input.
*/
class NativeWindow
{
public:
    virtual ~NativeWindow() = default;

    //! Memory for a picture of \a size, shown by this window; the last one given is shown.
    virtual Picture picture(Size size) = 0;
    //! The pixels of \a area changed: they are shown anew soon.
    virtual void update(const Rect &area) = 0;
    //! Shows the window; a shown one is brought back if minimised, raised and activated.
    virtual void show() = 0;
    //! Takes the window off the screen: it is being unloaded.
    virtual void hide() = 0;
    //! The height of the title bar and borders, in pixels.
    virtual int frameHeight() const = 0;
    //! Makes the client area \a pixels high; the picture follows by picture().
    virtual void setClientHeight(int pixels) = 0;
    virtual void setPointer(const Pointer &pointer) = 0;
    //! A text box at \a area of the client area, showing \a text.
    virtual std::unique_ptr<NativeTextBox> addTextBox(const TextBoxDesign &design, const Rect &area,
                                                      StringView text) = 0;
};

//! A timer that ticks until it is destroyed.
class NativeTimer
{
public:
    virtual ~NativeTimer() = default;
};

//! Measures and draws text in the window system's fonts.
class Fonts
{
public:
    virtual ~Fonts() = default;
    //! The width of \a text in pixels, with fractions, as line breaking measures it.
    virtual double advance(const Font &font, StringView text) = 0;
    //! The width of \a text in whole pixels, as alignment places it.
    virtual int width(const Font &font, StringView text) = 0;
    //! The height of one line.
    virtual int lineHeight(const Font &font) = 0;
    //! Draws one line of \a text, its line box's top-left at \a at, inside \a clip only.
    virtual void draw(Picture &picture, const Rect &clip, Point at, const Font &font,
                      StringView text, Rgb32 colour) = 0;
};

//! A decoded picture resource.
struct Image
{
    Size size;
    std::vector<Rgb32> pixels; // rows top first, no gaps
};

/*!
    One per program: the window system's services. Resources are named by
    their path under assets/, e.g. "pictures/portrait.jpg".
*/
class Platform
{
public:
    virtual ~Platform() = default;

    //! The units of the primary screen (15 twips per pixel at 96 dpi).
    virtual Units screenUnits() = 0;
    virtual std::unique_ptr<NativeWindow> createWindow(const WindowDesign &design, Units units,
                                                       WindowEvents &events) = 0;
    virtual std::unique_ptr<NativeTimer> startTimer(int intervalMs, std::function<void()> tick) = 0;
    /*!
        Shows \a prompt (a CR LF pair is one line break) with an OK button,
        no icon and the title \a title. Returns when it is dismissed; while
        it is open no window takes input, but timers tick and windows paint.
    */
    virtual void messageBox(StringView prompt, StringView title) = 0;
    //! Hands \a url to the desktop's browser or mail program; false when nothing takes it.
    virtual bool openLink(StringView url) = 0;
    virtual std::optional<Image> loadPicture(StringView resource) = 0;
    //! A text resource's bytes.
    virtual std::optional<std::string> loadText(StringView resource) = 0;
    virtual Fonts &fonts() = 0;
    virtual Rgb32 systemColour(Colour::System which) = 0;
    //! Runs \a task once the event now being handled is over.
    virtual void post(std::function<void()> task) = 0;
    //! Delivers events until quit(); returns its status.
    virtual int exec() = 0;
    virtual void quit(int status) = 0;

    //! \a colour as the picture holds it, a system colour resolved.
    Rgb32 resolve(Colour colour)
    {
        return colour.isRgb() ? colour.toRgb32() : systemColour(colour.systemColour());
    }
};

} // namespace tk
