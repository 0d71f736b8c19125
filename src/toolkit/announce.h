// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Has the screen reader speak line now, without moving keyboard focus: what just happened, or
// what comes next. Any widget of the window serves as within. A line announced before the window
// is shown is spoken when the window first becomes active.
void announce(QWidget *within, const QString &line);

// Gives the toolkit's windows and announcements the roles screen readers expect of them. Called
// once the application object exists (Qt's own choices would win if it came first).
void installAccessibleRoles();

} // namespace toolkit
