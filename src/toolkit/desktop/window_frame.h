// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace toolkit {

// Asks the system to draw the frame of window (its title bar and borders) dark or light, to match
// what the window paints inside. Only Windows lets a program ask (Windows 10 version 1809 and
// later); elsewhere, and where the system cannot, this does nothing. window is a top-level
// widget; call it before the window is first shown, so that the frame never flashes light, and
// again whenever the scheme changes.
void setWindowFrameDark(QWidget *window, bool dark);

} // namespace toolkit
