// SPDX-License-Identifier: MIT
#include "utils/widgets.h"

toolkit::Element Widgets::btnRaya(toolkit::Record record) const
{
    toolkit::ButtonStyle style;
    style.minimumSize = QSize(100, 100);
    style.cornerRadius = 50;
    style.labelPixelSize = 25;
    style.fill = QColor::fromRgba(fillColor);
    style.label = QColor::fromRgba(cellLabelColor);
    return button(style, std::move(record));
}

toolkit::Element Widgets::buttonMenu(toolkit::Record record) const
{
    toolkit::ButtonStyle style;
    style.minimumSize = QSize(88, 36);
    style.cornerRadius = 5;
    style.fill = QColor::fromRgba(fillColor);
    style.label = QColor::fromRgba(contentColor);
    return button(style, std::move(record));
}

toolkit::Element Widgets::button(const toolkit::ButtonStyle &style, toolkit::Record record)
{
    // A label that is no string is a mistake of the caller's: refused here, where it is made.
    record.get<QString>(toolkit::buttonLabelKey);
    return {.look = toolkit::ButtonElement{style, std::move(record)}};
}
