// SPDX-License-Identifier: MIT
#include "toolkit/widgets/grid_focus.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace toolkit {

void installGridFocus(const std::vector<std::vector<QWidget *>> &rows, QObject *owner)
{
    // Qt moves focus between the buttons of one group with the arrow keys, to the nearest on
    // screen in the arrow's direction, and not past the group's edges. None is checkable, so the
    // group checks none.
    auto *group = new QButtonGroup(owner);
    group->setExclusive(false);
    for (const auto &row : rows) {
        for (QWidget *control : row) {
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                group->addButton(button);
        }
    }
}

} // namespace toolkit
