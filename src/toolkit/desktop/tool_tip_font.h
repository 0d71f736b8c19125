// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace toolkit {

// How many times as large as the system's tooltip font (as Qt has it) a tooltip's text is drawn
// at the player's text size textScale: the factor the system's font does not carry already.
qreal toolTipFontScale(qreal textScale);

} // namespace toolkit
