// SPDX-License-Identifier: MIT
#include "utils/widgets.h"

Widgets::Widgets(Palette palette)
    : m_palette(palette)
{
}

// Sets colours and flatness only; minimum size, corner radius and label size keep ButtonStyle's
// defaults until btnRaya or buttonMenu overrides them.
toolkit::ButtonStyle Widgets::coloured(QColor label) const
{
    toolkit::ButtonStyle style;
    style.fill = m_palette.cellFill;
    style.label = label;
    style.border = m_palette.buttonBorder;
    style.focusRing = m_palette.focusRing;
    style.flat = m_palette.flat;
    style.highlight = m_palette.highlight;
    style.highlightedLabel = m_palette.highlightedText;
    return style;
}

toolkit::Element Widgets::btnRaya(toolkit::Record record) const
{
    toolkit::ButtonStyle style = coloured(m_palette.mark);
    style.minimumSize = QSize(100, 100);
    // Half the 100 px minimum side, so a cell at its smallest is a full circle.
    style.cornerRadius = 50;
    style.labelPixelSize = 25;
    return button(style, std::move(record));
}

toolkit::Element Widgets::buttonMenu(toolkit::Record record) const
{
    toolkit::ButtonStyle style = coloured(m_palette.buttonLabel);
    style.minimumSize = QSize(88, 36);
    style.cornerRadius = 5;
    return button(style, std::move(record));
}

toolkit::Element Widgets::button(const toolkit::ButtonStyle &style, toolkit::Record record)
{
    // A label that is no string is a mistake of the caller's: refused here, where it is made.
    record.get<QString>(toolkit::buttonLabelKey);
    // The move has to follow the label check, which reads the record while it is still whole. The
    // handler goes along unchecked.
    return {.look = toolkit::ButtonElement{style, std::move(record)}};
}
