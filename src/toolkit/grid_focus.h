// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <vector>

class QWidget;

namespace toolkit {

// Moves keyboard focus within a grid of controls with the arrow keys, stopping at its edges.
// Lives as long as owner; the controls must live at least as long.
void installGridFocus(const std::vector<std::vector<QWidget *>> &rows, QObject *owner);

} // namespace toolkit
