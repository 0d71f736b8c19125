// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/page.h"

#include <QWidget>

#include <memory>

// The game page's side menu.
class Menu
{
public:
    Menu() = delete;

    // One button, "3 en raya", in the middle of the menu. Pressing it opens a new game on top of
    // the page that context names; the menu is left as it is, open, on the page below.
    static std::unique_ptr<QWidget> getDrawer(const toolkit::PageContext &context);
};
