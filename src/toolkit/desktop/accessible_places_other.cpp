// SPDX-License-Identifier: MIT
#include "toolkit/desktop/accessible_places.h"

namespace toolkit {

// UI Automation on Windows turns Qt's device-independent pixels into the screen's own, and
// elsewhere there is no bridge of Qt's that hands them on unconverted.
QRect accessiblePlace(const QWidget *, const QRect &reported)
{
    return reported;
}

void installAccessiblePlaces(QAccessible::InterfaceFactory) { }

} // namespace toolkit
