// SPDX-License-Identifier: MIT
#include "toolkit/desktop/tool_tip_font.h"

namespace toolkit {

// Qt takes the tooltip's font from the system's (NONCLIENTMETRICS' lfStatusFont), which Windows'
// Text size already makes larger: applied again, it would count twice.
qreal toolTipFontScale(qreal)
{
    return 1;
}

} // namespace toolkit
