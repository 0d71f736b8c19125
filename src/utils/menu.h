// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/screen/page.h"

// The game page's side menu.
class Menu
{
public:
    Menu() = delete;

    // One button, "3 en raya", in the middle of the menu. Pressing it opens a new game on top of
    // the page that context names; the menu is left as it is, open, on the page below.
    static toolkit::Element getDrawer(const toolkit::PageContext &context);
};
