// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/element.h"
#include "utils/colors.h"

// Makes the game's buttons from a button parameter record ("textButton": the label, a string;
// "onPressed": the handler). The caller decides label and reaction; the factory fixes the look.
// A press calls the handler the record holds at that moment.
class Widgets
{
public:
    // A round cell of the board: 100 x 100 at the least, label 25 px.
    // Throws toolkit::RecordError naming "textButton" when the label is not a string.
    toolkit::Element btnRaya(toolkit::Record record) const;

    // The side menu's button: 88 x 36 at the least, corner radius 5, the default label size.
    // Throws toolkit::RecordError naming "textButton" when the label is not a string.
    toolkit::Element buttonMenu(toolkit::Record record) const;

    // Shared by both kinds: fill, and content drawn on it (the menu button's label).
    static constexpr QRgb fillColor = Palette::ink;
    static constexpr QRgb contentColor = Palette::paper;
    // The marks in the cells.
    static constexpr QRgb cellLabelColor = Palette::mark;

private:
    static toolkit::Element button(const toolkit::ButtonStyle &style, toolkit::Record record);
};
