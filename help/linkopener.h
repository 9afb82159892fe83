// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The link opener: hands a link to the desktop, which opens it in the web
// browser or, for a "mailto:" link, in the mail program.
#pragma once

#include "toolkit/text.h"

#include <cstdint>
#include <memory>

namespace tk {
class Platform;
}

namespace help {

class LinkOpener
{
public:
    virtual ~LinkOpener() = default;

    /*!
        Hands \a url to be opened, with \a flags asking how (1: in a new
        browser window), and returns without waiting for the page. Raises
        tk::Error when the link cannot be handed over.
    */
    virtual void Navigate(tk::StringView url, std::int16_t flags) = 0;
};

/*!
    Hands links to the desktop's URL handler (xdg-open on Linux desktops,
    the shell on Windows), with the link as its only argument; no command
    line is made of it. The browser opens the page in a window or a tab as
    its user has set it: the flags cannot choose that here.
*/
class DesktopLinkOpener : public LinkOpener
{
public:
    explicit DesktopLinkOpener(tk::Platform &platform) : m_platform(platform) { }
    void Navigate(tk::StringView url, std::int16_t flags) override;

private:
    tk::Platform &m_platform;
};

} // namespace help
