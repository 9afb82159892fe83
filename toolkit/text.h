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
/*!
    \a text from UTF-8. Each ill-formed part becomes one U+FFFD: a byte that
    begins no sequence (80–C1, F5–FF), and the longest beginning of a
    sequence that cannot be completed (cut off, overlong, a surrogate, past
    U+10FFFF); decoding goes on with the byte after it.
*/
String fromUtf8(std::string_view text);
//! \a text as digits, e.g. for a control array element's name.
String number(long value);

} // namespace tk
