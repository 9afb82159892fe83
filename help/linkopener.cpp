// The desktop's link opener.
#include "linkopener.h"

#include "toolkit/error.h"

#include <QDesktopServices>
#include <QUrl>

namespace help {

void DesktopLinkOpener::Navigate(const QString &url, std::int16_t)
{
    const QUrl link(url, QUrl::StrictMode);
    if (!link.isValid() || !QDesktopServices::openUrl(link))
        throw tk::Error(tk::Error::OperationFailed,
                        QStringLiteral("Method 'Navigate' failed: no program opens '%1'")
                                .arg(url));
}

std::unique_ptr<LinkOpener> makeDesktopLinkOpener()
{
    return std::make_unique<DesktopLinkOpener>();
}

} // namespace help
