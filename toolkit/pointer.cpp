// Mouse pointers from pointer pictures.
#include "pointer.h"

#include <QPixmap>
#include <QString>

namespace tk {

QCursor cursorFor(const Pointer &pointer)
{
    if (pointer.isDefault())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap(pointer.picture.toString()), pointer.hotX, pointer.hotY);
}

} // namespace tk
