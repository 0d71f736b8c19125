// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

namespace toolkit {

// Where screen readers and magnifiers are told that widget is, in the pixels the platform's
// accessibility bridge hands on as they are. reported is what Qt's own interface says
// (QAccessibleWidget::rect(): device-independent pixels, empty while hidden); where the bridge
// needs screen pixels the place is measured again from the widget itself.
QRect accessiblePlace(const QWidget *widget, const QRect &reported);

// Makes the toolkit's widgets tell their places through accessiblePlace, where the platform needs
// it. Call once the application object exists: a factory installed before Qt's own is never asked.
void installAccessiblePlaces();

} // namespace toolkit
