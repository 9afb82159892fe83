// Mouse pointers from pointer pictures.
#include "pointer.h"

#include "pictures.h"

#include <QPixmap>
#include <QString>

namespace tk {

QCursor cursorFor(const Pointer &pointer)
{
    if (pointer.isDefault())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(loadPicture(pointer.picture)), pointer.hotX, pointer.hotY);
}

} // namespace tk
