// The link opener: hands a link to the desktop, which opens it in the web
// browser or, for a "mailto:" link, in the mail program.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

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
    virtual void Navigate(const QString &url, std::int16_t flags) = 0;
};

/*!
    Hands links to the desktop's URL handler (xdg-open on Linux desktops) as
    a separate process with the link as its only argument; no shell sees it.
    The browser opens the page in a window or a tab as its user has set it:
    the flags cannot choose that here.
*/
class DesktopLinkOpener : public LinkOpener
{
public:
    void Navigate(const QString &url, std::int16_t flags) override;
};

//! Makes the desktop's link opener.
std::unique_ptr<LinkOpener> makeDesktopLinkOpener();

} // namespace help
