// The modal message box.
#pragma once

#include <QString>

#include <functional>

class QMessageBox;

namespace tk {

/*!
    Shows \a prompt (a CR LF pair is one line break) with an OK button, no
    icon and the title \a title, an empty one really empty in the title bar.
    Returns when the box is dismissed, however that happens. While it is
    open no window takes pointer input; timers keep ticking and windows
    keep painting.
*/
void msgBox(QStringView prompt, QStringView title);

} // namespace tk
