// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box on Qt.
#include "qttextbox.h"

#include "qtplatform.h"

#include "toolkit/textbox.h"

#include <QPlainTextEdit>

namespace qt {

QtTextBox::QtTextBox(QWidget &window, QtPlatform &platform, const tk::TextBoxDesign &design,
                     const QRect &area, tk::Units units, tk::StringView text)
    : m_editor(new QPlainTextEdit(&window))
{
    QPlainTextEdit &e = *m_editor;
    e.setGeometry(area);
    e.setFont(platform.qtFonts().qfont(tk::defaultFont(units)));
    e.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Each scroll bar is either always shown or never, as the design sets. A horizontal bar turns
    // line wrapping off; otherwise lines wrap at the editor's width, at word boundaries where they
    // can.
    const bool vertical = design.scrollBars == tk::ScrollBars::Vertical
            || design.scrollBars == tk::ScrollBars::Both;
    const bool horizontal = design.scrollBars == tk::ScrollBars::Horizontal
            || design.scrollBars == tk::ScrollBars::Both;
    e.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e.setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    e.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A locked box cannot be edited, but its text can still be selected with the mouse and the
    // keyboard.
    if (design.locked) {
        e.setReadOnly(true);
        e.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    e.setFocusPolicy(Qt::StrongFocus);
    // Tab moves the focus instead of inserting a tab character.
    e.setTabChangesFocus(true);
    setText(text);
}

tk::String QtTextBox::text() const
{
    QString text = m_editor->toPlainText();
    // The editor holds LF line breaks and the toolkit's text uses CR LF, so "a\nb" comes back as
    // "a\r\nb".
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return fromQString(text);
}

void QtTextBox::setText(tk::StringView text)
{
    QString plain = toQString(text);
    // CR LF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc" and not a double break.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_editor->setPlainText(plain);
}

} // namespace qt
