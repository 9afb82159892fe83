// Pictures from the program's resources.
#pragma once

#include <QIcon>
#include <QImage>
#include <QStringView>

namespace tk {

/*!
    The picture at resource \a path, read in the format its name ends with.
    Qt would otherwise load every image plugin installed to guess the format,
    which costs milliseconds at start-up.
*/
QImage loadPicture(QStringView path);
QIcon loadIcon(QStringView path);

} // namespace tk
