// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A toolkit window on Qt: a widget that shows the window's picture and
// reports pointer input, clicks and the close box.
#pragma once

#include "toolkit/platform.h"

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace qt {

class QtPlatform;

class PictureWidget : public QWidget
{
public:
    PictureWidget(QtPlatform &platform, tk::WindowEvents &events);

    //! The picture shown: the toolkit draws into its memory.
    QImage &image() { return m_image; }
    //! Keeps the window's client area at \a pos, or just below it where the
    //! title bar would leave the screen: where the window manager lets the
    //! user drag it away, it goes back.
    void pinAt(QPoint pos) { m_pinnedAt = pos; }
    //! Stops reporting anything: the toolkit window is gone.
    void detach() { m_events = nullptr; }

protected:
    bool event(QEvent *event) override; // a control's tooltip
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QPoint home() const;
    void goHome();

    QtPlatform &m_platform;
    tk::WindowEvents *m_events;
    QImage m_image;
    std::optional<QPoint> m_pinnedAt;
    QTimer m_homeLook;       // the next look at whether the window is back
    int m_homeTries = 0;     // requests to go back since it was last seen there
    bool m_goingHome = false; // inside the program's own request
};

class QtWindow : public tk::NativeWindow
{
public:
    QtWindow(QtPlatform &platform, const tk::WindowDesign &design, tk::Units units,
             tk::WindowEvents &events);
    ~QtWindow() override;

    tk::Picture picture(tk::Size size) override;
    void update(const tk::Rect &area) override;
    void show() override;
    void hide() override;
    int frameHeight() const override;
    void setClientHeight(int pixels) override;
    void setPointer(const tk::Pointer &pointer) override;
    std::unique_ptr<tk::NativeTextBox> addTextBox(const tk::TextBoxDesign &design,
                                                  const tk::Rect &area, tk::StringView text) override;

    PictureWidget *widget() const { return m_widget; }

private:
    QtPlatform &m_platform;
    tk::Units m_units;
    PictureWidget *m_widget; // owned; deleted with the window
};

} // namespace qt
