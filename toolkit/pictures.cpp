// Pictures from the program's resources.
#include "pictures.h"

#include <QImageReader>
#include <QPixmap>

namespace tk {

QImage loadPicture(QStringView path)
{
    const QString file = path.toString();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // The format is the text after the last dot, e.g. "png" for "icons/a.png". A name with no dot
    // passes an empty format. With auto-detection off, the reader does not try other formats.
    QImageReader reader(file, dot >= 0 ? file.mid(dot + 1).toLatin1() : QByteArray());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon loadIcon(QStringView path)
{
    return QIcon(QPixmap::fromImage(loadPicture(path)));
}

} // namespace tk
