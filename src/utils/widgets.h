// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "utils/colors.h"

// Makes the game's buttons from a button parameter record ("textButton": the label, a string;
// "onPressed": the handler). The caller decides label and reaction; the factory fixes the look,
// in the colours of its palette. A press calls the handler the record holds at that moment.
class Widgets
{
public:
    explicit Widgets(Palette palette = Palette::light());

    const Palette &palette() const { return m_palette; }

    // A round cell of the board: 100 x 100 at the least, label 25 px.
    // Throws toolkit::RecordError naming "textButton" when the label is not a string.
    toolkit::Element btnRaya(toolkit::Record record) const;

    // The side menu's button: 88 x 36 at the least, corner radius 5, the default label size.
    // Throws toolkit::RecordError naming "textButton" when the label is not a string.
    toolkit::Element buttonMenu(toolkit::Record record) const;

private:
    // The colours both kinds share: the fill, its border, focus, hover and press; label is what
    // is drawn on the fill.
    toolkit::ButtonStyle coloured(QColor label) const;
    static toolkit::Element button(const toolkit::ButtonStyle &style, toolkit::Record record);

    Palette m_palette;
};
