// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace toolkit {

// Watches every window's input, as browsers do for focus-visible, so that a focus ring shows
// only to keyboard players. Installed once for the application's life; needs the application.
void installKeyWatch();

// Whether the window's last input was a key (Tab, an arrow, a shortcut) rather than a pointer
// press.
bool keyboardUsedIn(const QWidget *window);

} // namespace toolkit
