// The order in which the Tab key moves the focus through a window's controls.
#pragma once

class QWidget;

namespace tk {

//! Gives \a control its design-time place in its window's tab order.
void setTabIndex(QWidget &control, int index);

/*!
    Chains the controls of \a window that take the focus by Tab in the
    order of their tab indexes; the first of them has the focus when the
    window is shown.
*/
void arrangeTabOrder(QWidget &window);

} // namespace tk
