// The user-interface font of every control that has no font of its own.
#pragma once

#include "units.h"

#include <QFont>

namespace tk {

//! The default font's size in points, as the classic window designs count on.
inline constexpr int DefaultFontPoints = 8;

/*!
    The default user-interface font at \a points on a screen of \a units:
    Liberation Sans, which is as wide as Arial and so close to the narrow
    8-point system font that window designs were laid out with. A caption
    measured for that font fits its control here too; the platform's own
    sans serif (DejaVu Sans on most Linux desktops) is too wide for that.
    Where Liberation Sans is missing, fontconfig picks the nearest sans
    serif that has the text's letters, Cyrillic included.
*/
QFont defaultFont(Units units, double points = DefaultFontPoints);

//! The height of one line of text in the default font, in twips.
int defaultLineTwips(Units units);

} // namespace tk
