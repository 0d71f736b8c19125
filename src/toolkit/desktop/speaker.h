// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace toolkit {

// Hands a line to the screen reader from a window that is shown: each platform in a file of its
// own. Made once per window, with its announcer, when its first line is announced.
using Speaker = std::function<void(const QString &line)>;
Speaker speakerFor(QWidget *window);

} // namespace toolkit
