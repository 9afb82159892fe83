// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box on Qt: a plain-text editor.
#pragma once

#include "toolkit/platform.h"

#include <QRect>

class QPlainTextEdit;
class QWidget;

namespace tk {
struct TextBoxDesign;
}

namespace qt {

class QtPlatform;

class QtTextBox : public tk::NativeTextBox
{
public:
    QtTextBox(QWidget &window, QtPlatform &platform, const tk::TextBoxDesign &design,
              const QRect &area, tk::Units units, tk::StringView text);

    tk::String text() const override;
    void setText(tk::StringView text) override;
    QPlainTextEdit *editor() const { return m_editor; }

private:
    QPlainTextEdit *m_editor; // a child of the window, which deletes it
};

} // namespace qt
