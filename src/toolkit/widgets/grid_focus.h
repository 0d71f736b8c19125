// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <vector>

class QWidget;

namespace toolkit {

// Moves keyboard focus within a grid of buttons with the arrow keys, stopping at its edges. What
// is no button in the rows is left out. Lives as long as owner.
void installGridFocus(const std::vector<std::vector<QWidget *>> &rows, QObject *owner);

} // namespace toolkit
