// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's link opener.
#include "linkopener.h"

#include "toolkit/error.h"
#include "toolkit/platform.h"

namespace help {

void DesktopLinkOpener::Navigate(tk::StringView url, std::int16_t)
{
    if (!m_platform.openLink(url))
        throw tk::Error(tk::Error::OperationFailed,
                        "Method 'Navigate' failed: no program opens '" + tk::toUtf8(url) + "'");
}

} // namespace help
