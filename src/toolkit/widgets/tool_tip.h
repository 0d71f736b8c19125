// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace toolkit {

// The colours every tooltip of the application shows in from now on: its background and its text
// (with its outline). While either is invalid, the system's own, as the platform gave them.
// Qt keeps one tooltip palette for the whole application and puts the system's back whenever the
// system's theme changes, so the colours are set again just before each tooltip shows.
void setToolTipColors(const QColor &background, const QColor &text);

// Every tooltip's text is textScale times as large as the system's tooltip font, except on
// Windows, where the system's tooltip font already carries the player's text size.
void setToolTipTextScale(qreal textScale);

} // namespace toolkit
