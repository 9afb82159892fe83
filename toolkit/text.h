// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's text type: UTF-16, as both window systems take it.
#pragma once

#include <string>
#include <string_view>

namespace tk {

using String = std::u16string;
using StringView = std::u16string_view;

//! \a text in UTF-8, for error reports and the standard streams.
std::string toUtf8(StringView text);
//! \a text from UTF-8; an invalid sequence becomes U+FFFD.
String fromUtf8(std::string_view text);
//! \a text as digits, e.g. for a control array element's name.
String number(long value);

} // namespace tk
