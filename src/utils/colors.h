// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/record.h"

#include <QRgb>

// The players' colours.
class MyColors
{
public:
    static constexpr toolkit::ArgbColor red{0xFFF60C04};
    // Translucent on purpose: alpha 0xAC.
    static constexpr toolkit::ArgbColor blue{0xAC2004F6};
};

// The colours the screen is drawn in, each defined here once; the screen and the button factory
// name them by the part they play. The players' colours above belong to the game's records and
// are drawn nowhere.
class Palette
{
public:
    // The window's background, and text on the buttons' dark fill.
    static constexpr QRgb paper = 0xFFF5F1E8;
    // Text and the menu icon on the background, and the buttons' fill.
    static constexpr QRgb ink = 0xFF1F3B4D;
    // The soft shape behind the title.
    static constexpr QRgb shape = 0xFFD5E5DF;
    // The marks in the board's cells.
    static constexpr QRgb mark = 0xFFF2C14E;
};
