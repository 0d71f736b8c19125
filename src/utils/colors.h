// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/record.h"
#include "toolkit/desktop/appearance.h"

#include <QColor>
#include <QPalette>

// The players' colours.
class MyColors
{
public:
    static constexpr toolkit::ArgbColor red{0xFFF60C04};
    // Translucent on purpose: alpha 0xAC.
    static constexpr toolkit::ArgbColor blue{0xAC2004F6};
};

// The colours the screen is drawn in, one object per colour scheme; the screen and the button
// factory name them by the part they play. The players' colours above belong to the game's
// records and are drawn nowhere.
struct Palette
{
    // The window's background.
    QColor paper;
    // Text and the menu icon on the background.
    QColor ink;
    // The soft shape behind the title.
    QColor shape;
    // The buttons' fill, and what is drawn on it: the marks in the board's cells, the side menu's
    // button label.
    QColor cellFill;
    QColor mark;
    QColor buttonLabel;
    // A line around every button; none while invalid.
    QColor buttonBorder;
    // The side menu's panel, a line along its open edge (none while invalid), and what dims the
    // body beside it (nothing while invalid).
    QColor panel;
    QColor panelEdge;
    QColor scrim;
    // Tooltips: their background, and their text and outline; the system's own while invalid.
    QColor toolTip;
    QColor toolTipText;
    // The focus ring on a button; the button's label colour while invalid.
    QColor focusRing;
    // Flat: no gradient and no shades of a colour; hover and press show in the highlight pair
    // below (as does the menu icon's focus) instead of shades of the fill.
    bool flat = false;
    QColor highlight;
    QColor highlightedText;

    // The scheme that appearance asks for. In high contrast with the system's colours, they come
    // from system (the application's palette, which Qt fills from the system's own).
    static Palette of(const toolkit::Appearance &appearance, const QPalette &system);
    // As above, with the application's palette.
    static Palette of(const toolkit::Appearance &appearance);

    // The default look.
    static Palette light();
    // For a dark desktop: deep blue-grey, steel cells, pale gold marks.
    static Palette dark();
    // Our own high contrast, for desktops that give no colours: black and white with yellow
    // cells, or navy cells on white.
    static Palette highContrast(bool dark);
    // The system's own pairs: window, button and highlight.
    static Palette systemColors(const QPalette &system);
};
