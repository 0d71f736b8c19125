// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Hands line to the screen reader from window, which is shown: each platform in a file of its
// own.
void announceNow(QWidget *window, const QString &line);

} // namespace toolkit
