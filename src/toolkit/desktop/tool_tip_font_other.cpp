// SPDX-License-Identifier: MIT
#include "toolkit/desktop/tool_tip_font.h"

namespace toolkit {

// The system's tooltip font is the same at every text size the player picks.
qreal toolTipFontScale(qreal textScale)
{
    return textScale;
}

} // namespace toolkit
