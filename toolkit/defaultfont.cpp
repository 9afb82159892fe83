// The default user-interface font.
#include "defaultfont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

namespace tk {

// Starts from the application font so its other settings carry over; only family, style hint and
// pixel size are replaced.
QFont defaultFont(Units units, double points)
{
    QFont f = QApplication::font();
    f.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("Arial") });
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(units.fontPixels(points));
    return f;
}

int defaultLineTwips(Units units)
{
    // The line height in pixels times twips per pixel: a 13-pixel line at 15 twips per pixel gives
    // 195 twips.
    return QFontMetrics(defaultFont(units)).height() * units.twipsPerPixel();
}

} // namespace tk
