// Tab order from the controls' tab indexes.
#include "taborder.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace tk {

namespace {

// Each control's tab index is kept under this dynamic property; arrangeTabOrder only considers
// controls that carry it.
constexpr char TabIndexProperty[] = "tk_tabIndex";

} // namespace

void setTabIndex(QWidget &control, int index)
{
    control.setProperty(TabIndexProperty, index);
}

void arrangeTabOrder(QWidget &window)
{
    std::vector<std::pair<int, QWidget *>> order;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        const QVariant index = control->property(TabIndexProperty);
        if (index.isValid() && (control->focusPolicy() & Qt::TabFocus))
            order.emplace_back(index.toInt(), control);
    }
    // With no such control, no tab order is set and no focus is given.
    if (order.empty())
        return;
    // Stable, so controls with equal indexes keep their findChildren order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Chains neighbours: indexes 2, 0, 1 sort to 0, 1, 2, linking 0 to 1 and 1 to 2.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    order.front().second->setFocus(Qt::OtherFocusReason);
}

} // namespace tk
