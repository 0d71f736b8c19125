// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QRect>

class QWidget;

namespace toolkit {

// Where screen readers and magnifiers are told that widget is, in the pixels the platform's
// accessibility bridge hands on as they are. reported is what Qt's own interface says
// (QAccessibleWidget::rect(): device-independent pixels, empty while hidden); where the bridge
// needs screen pixels the place is measured again from the widget itself.
QRect accessiblePlace(const QWidget *widget, const QRect &reported);

// Installs factory, whose interfaces tell their places through accessiblePlace, where the platform
// needs it; elsewhere Qt's own interfaces are left as they are, and factory is never asked. The
// platform knows no widget: the layers above hand it the interfaces of theirs. Call once the
// application object exists (a factory installed before Qt's own is never asked), once a factory.
void installAccessiblePlaces(QAccessible::InterfaceFactory factory);

} // namespace toolkit
