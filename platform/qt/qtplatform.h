// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt platform: the toolkit's window system on Linux desktops.
#pragma once

#include "qtfonts.h"

#include "toolkit/platform.h"

#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

namespace tk {
class Form;
class TextBox;
class Window;
} // namespace tk

class QPlainTextEdit;
class QWidget;

namespace qt {

/*!
    The toolkit's services on Qt: windows that show the picture, timers,
    the message box, links, resources, fonts and the palette. A QApplication
    must exist for its whole life.
*/
class QtPlatform : public tk::Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    tk::Units screenUnits() override;
    std::unique_ptr<tk::NativeWindow> createWindow(const tk::WindowDesign &design, tk::Units units,
                                                   tk::WindowEvents &events) override;
    std::unique_ptr<tk::NativeTimer> startTimer(int intervalMs, std::function<void()> tick) override;
    void messageBox(tk::StringView prompt, tk::StringView title) override;
    bool openLink(tk::StringView url) override;
    std::optional<tk::Image> loadPicture(tk::StringView resource) override;
    std::optional<std::string> loadText(tk::StringView resource) override;
    tk::Fonts &fonts() override { return m_fonts; }
    QtFonts &qtFonts() { return m_fonts; }
    tk::Rgb32 systemColour(tk::Colour::System which) override;
    void post(std::function<void()> task) override;
    int exec() override;
    void quit(int status) override;

    //! The icon in resource \a name, made once.
    QIcon icon(tk::StringView name);
    //! The cursor that shows \a pointer, made once.
    QCursor cursor(const tk::Pointer &pointer);


private:
    QtFonts m_fonts;
    QObject m_context; // posted tasks go with the platform
    QHash<QString, QIcon> m_icons;
    QHash<QString, QCursor> m_cursors;
};

//! A resource's path in the Qt resource system.
QString resourcePath(tk::StringView name);
QString toQString(tk::StringView text);
tk::String fromQString(const QString &text);

//! The widget that shows a loaded window (tests, the platform's own use).
QWidget *widget(const tk::Window &window);
//! The editor of a text box (tests).
QPlainTextEdit *editor(const tk::TextBox &box);

} // namespace qt
