// SPDX-License-Identifier: MIT
#include "toolkit/desktop/window_frame.h"

namespace toolkit {

// On Linux the window manager draws the frame in the desktop's own theme, which already follows
// the player's colour scheme.
void setWindowFrameDark(QWidget *, bool) { }

} // namespace toolkit
