// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pointer events for tests, sent straight to a widget as the window system
// would deliver them.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testing {

inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint pixel,
                      Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(pixel.x() + 0.5, pixel.y() + 0.5);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void move(QWidget *widget, QPoint pixel, Qt::MouseButtons buttons = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(widget, QEvent::MouseMove, pixel, Qt::NoButton, buttons, modifiers);
}

inline void click(QWidget *widget, QPoint pixel)
{
    sendMouse(widget, QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton);
}

} // namespace testing
