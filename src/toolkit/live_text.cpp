// SPDX-License-Identifier: MIT
#include "toolkit/live_text.h"

#include <QAccessible>

namespace toolkit {

void LiveText::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (accessibleName().isEmpty())
        return;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace toolkit
