// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Has the screen reader speak line now, without moving keyboard focus: what just happened, or
// what comes next. Any widget of the window serves as within. A line announced before the window
// is shown is spoken when the window first becomes active. On Windows the line is a UI Automation
// notification raised from the window, queued behind whatever is being spoken.
void announce(QWidget *within, const QString &line);

} // namespace toolkit
