// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box.
#include "textbox.h"

#include "platform.h"

namespace tk {

TextBox::TextBox(String name, std::unique_ptr<NativeTextBox> native)
    : m_name(std::move(name)), m_native(std::move(native))
{
}

TextBox::~TextBox() = default;

String TextBox::text() const
{
    return m_native->text();
}

void TextBox::setText(StringView text)
{
    m_native->setText(text);
}

} // namespace tk
